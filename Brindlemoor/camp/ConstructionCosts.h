#pragma once
// What building a facility costs and who may build it. The construction panel,
// the field's plot and ruin menus and the forward depots share these, so the
// same figures and texts appear wherever a build is offered.
//
// A facility's timber and iron are drawn in three parts, one per construction
// phase (its material share); its gold is paid whole at the start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/ConstructionSystem.h"

namespace Brindlemoor {

// The timber and iron one phase draws: each times the phase's material share.
// A phase outside the phase list draws nothing.
Quorvane::Domain::ConstructionMaterials PhaseShare(const Quorvane::Core::Decimal& timber,
                                                   const Quorvane::Core::Decimal& iron, std::int32_t phase);

// The home depot holds phase 0's timber and iron and the full gold (a missing
// resource counts as 0): the build can start, later phases may still wait.
bool CanStart(const Quorvane::Domain::CompanyState& state, const Quorvane::Core::Decimal& timber,
              const Quorvane::Core::Decimal& iron, const Quorvane::Core::Decimal& gold);

// "4 TIMBER 2 IRON" (with " " as separator), "2.5 TIMBER", "1 IRON", or
// "NO MATERIALS" when neither is above 0.
std::string Stack(const Quorvane::Core::Decimal& timber, const Quorvane::Core::Decimal& iron,
                  std::string_view separator);
std::string Stack(const Quorvane::Domain::ConstructionMaterials& materials, std::string_view separator);

// A facility card's cost line:
// "START 10 GOLD + 2 TIMBER / THEN 14 TIMBER, 4 TIMBER".
std::string PhaseCosts(const Quorvane::Core::Decimal& timber, const Quorvane::Core::Decimal& iron,
                       const Quorvane::Core::Decimal& gold);

// The end of a project's builder line: "" for a project that does not track
// its draws, " / ALL MATERIALS DRAWN", or " / DRAWS ..." / " / NEXT DRAWS ..."
// with the materials of the next phase to draw.
std::string NextDraw(const Quorvane::Domain::ConstructionProject& project);

// Why the troop (null: none selected) cannot take a building project, first
// reason first; none when it can.
std::optional<std::string> BuilderUnavailable(const Quorvane::Domain::CompanyState& state,
                                              const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);

// The company owns an item of this template, functional, worn by the troop in
// its main hand (builder's tools, a compounding kit, a medic's kit).
bool WearsFunctional(const Quorvane::Domain::CompanyState& state, const Quorvane::Domain::TroopState& troop,
                     std::string_view templateId);

// The company's facility list names the facility (ordinal).
bool HasFacility(const Quorvane::Domain::CompanyState& state, std::string_view facilityId);

}  // namespace Brindlemoor
