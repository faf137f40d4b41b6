#pragma once
// WithdrawalSystem: who has left the line on the way to a fallback, and who is
// stationed at one. Stateless; ordinal comparisons.
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class WithdrawalSystem {
 public:
  WithdrawalSystem() = delete;

  // The troop's withdrawal leg is "Traveling" or "Arrived".
  static bool HasLeftLine(const TroopState& troop);
  // The troop's id is a key of the withdrawal state's Stationed map.
  static bool IsStationed(const CompanyState& state, const TroopState& troop);
};

}  // namespace Quorvane::Domain
