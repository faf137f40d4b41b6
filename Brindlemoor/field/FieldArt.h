#pragma once
// Which art the field draws: the paths of units' sprites and animation frames,
// the buildings' art names, and the display heights of props and buildings.
// Pure functions of their arguments.
//
// Static sprites: "troops/<job>.png" for a person, "companions/<job>.png" for
// companions and summons. Animated frames:
// "troops-animated/<art>/<facing>/<frame>.png", the art name being the job id
// (troops, workers) or the enemy's template id; facings "w" (towards the front
// end), "e" (towards home), "nw", "ne", "sw", "se".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/TroopState.h"

namespace Brindlemoor {

// Display height of a scenery prop by its art path (40 for any other).
std::int32_t PropHeight(const std::string& path);
// The art name of a facility's building: "training-yard" for the training
// area, "depot" for a forward depot, else the facility id.
std::string BuildingArt(const std::string& id);
// Display height of a facility's building art (130 unless the facility is smaller).
int BuildingSize(const std::string& id);
// The static sprite of a troop: "troops/" for a person, else "companions/", + job id + ".png".
std::string TroopArt(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
// "w" <-> "e", "nw" <-> "ne", "sw" <-> "se"; none for any other facing.
std::optional<std::string> MirrorFacing(std::string_view facing);
// Path of one frame image.
std::string FramePath(const std::string& art, std::string_view facing, std::string_view frame);

}  // namespace Brindlemoor
