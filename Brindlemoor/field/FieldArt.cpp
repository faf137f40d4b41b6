// [SECTION] Field: which art the field draws (FieldArt.h).
#include "Brindlemoor/field/FieldArt.h"

#include <unordered_map>

namespace Brindlemoor {

// Turns ids, facings and art paths into image paths, art names and display heights by fixed tables
// and string rules. The functions neither call one another nor touch the disk, so a path comes
// back whether or not its image exists.
std::int32_t PropHeight(const std::string& path) {
  // Built on the first call and only read afterwards.
  static const std::unordered_map<std::string, std::int32_t> heights{
      {"foliage/oak.png", 78},
      {"foliage/variations/sparse-oak.png", 76},
      {"foliage/pine.png", 84},
      {"foliage/variations/forked-pine.png", 90},
      {"foliage/dead-tree.png", 72},
      {"foliage/variations/snapped-trunk.png", 48},
      {"foliage/variations/fallen-log.png", 34},
      {"foliage/rock-cluster.png", 30},
      {"foliage/boulder.png", 26},
      {"foliage/shrub.png", 22},
      {"foliage/dry-verge-grass.png", 16},
      {"foliage/roadside-pebbles.png", 16},
      {"props/ruined-standing-stone.png", 62},
      {"props/rubble.png", 22},
      {"props/worn-mile-marker.png", 32},
      {"props/broken-roadside-post.png", 32},
      {"props/factions/hollow-masonry.png", 30},
      {"props/factions/hollow-iron-remnant.png", 42},
      {"props/factions/blighted-roots.png", 24},
      {"props/factions/blighted-thornbrush.png", 26},
  };
  const auto found = heights.find(path);
  // The whole path must match, case included; a misspelt one gets 40 without any sign.
  return found == heights.end() ? 40 : found->second;
}

std::string BuildingArt(const std::string& id) {
  if (id == "training-area") return "training-yard";
  if (id == "forward-depot") return "depot";
  return id;
}

// Tests the facility id, not the name from BuildingArt: "forward-depot" matches nothing here and
// gets 130.
int BuildingSize(const std::string& id) {
  if (id == "food-plot") return 76;
  if (id == "recovery-tent") return 100;
  if (id == "iron-worksite" || id == "timber-worksite") return 114;
  return 130;
}

std::string TroopArt(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop) {
  // The parentheses matter: + binds tighter than ?:, so without them a person's path would be just
  // "troops/".
  return (troop->Kind == "Person" ? "troops/" : "companions/") + troop->JobId.Get() + ".png";
}

// Swaps only the w/e letter, so mirroring twice gives the first facing back.
std::optional<std::string> MirrorFacing(std::string_view facing) {
  if (facing == "w") return "e";
  if (facing == "e") return "w";
  if (facing == "nw") return "ne";
  if (facing == "ne") return "nw";
  if (facing == "sw") return "se";
  if (facing == "se") return "sw";
  return std::nullopt;
}

// Appends piecewise because the facing and frame are string views; "a", "w", "0" give
// "troops-animated/a/w/0.png".
std::string FramePath(const std::string& art, std::string_view facing, std::string_view frame) {
  std::string path = "troops-animated/" + art;
  path += '/';
  path += facing;
  path += '/';
  path += frame;
  path += ".png";
  return path;
}

}  // namespace Brindlemoor
