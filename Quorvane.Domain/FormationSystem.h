#pragma once
// FormationSystem: who stands where on the lane and whether the lane is in
// contact. Lane geometry: squad = section * 4 + rank * 2 + lane, for 3
// sections, 2 ranks and 2 lanes; cells 0..8 hold troops, 9 and 10 summons.
// Stateless; reads only the formation records and the troop.
#include <cstdint>

#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class FormationSystem {
 public:
  FormationSystem() = delete;

  // Rows from the front of the section: rank 0 gives 0..2, rank 1 gives 3..5;
  // -1 for a summon cell (9 or 10).
  static std::int32_t Depth(const TroopState& troop);
  // Sideways offset of a road slot: 2 * slot - 18.
  static std::int32_t RoadSlotLateral(std::int32_t slot);
  // The troop's squad and cell are valid for the formation on a road of that
  // many lanes, and it has not left the line.
  static bool Placed(const CompanyState& state, const TroopState& troop, std::int32_t roadWidth);
  // Placed and not on a deployment march.
  static bool Fits(const CompanyState& state, const TroopState& troop, std::int32_t roadWidth);
  // Zone position reached by a march at that tick (its destination when the
  // march takes no time).
  static double MarchDistance(const DeploymentMarch& march, double now);
  // Some enemy, alive or not, stands at 32 or nearer to home.
  static bool InContact(const CompanyState& state);
  // Why the troop (null for none) cannot be sent home from the road now, or
  // null: the company defeated, no living troop on the road, a summon, a
  // withdrawal under way, the line locked in contact.
  static Core::Text SendHomeBlock(const CompanyState& state, const TroopState* troop);
};

}  // namespace Quorvane::Domain
