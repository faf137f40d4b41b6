#pragma once
// AbilityThreat: an enemy's threat per troop, decayed with time, and the troop
// the enemy is most threatened by. Threat halves every 100 ticks (ten seconds)
// after the enemy's ThreatTick. Stateless and read only.
#include <cstdint>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class EnemyState;

class AbilityThreat {
 public:
  AbilityThreat() = delete;

  // The recorded threat of the troop's first entry; 0 when it has none.
  static double Lookup(const EnemyState& enemy, const Core::Text& troopId);
  // The threat decayed to now; below 0.5 (or not a number) it counts as 0.
  static double Peek(const EnemyState& enemy, const Core::Text& troopId, std::int64_t now);
  // The troop with the highest positive decayed threat, the ordinally smaller id
  // on a tie; null when no troop has positive threat.
  static Core::Text Leader(const EnemyState& enemy, std::int64_t now);
};

}  // namespace Quorvane::Domain
