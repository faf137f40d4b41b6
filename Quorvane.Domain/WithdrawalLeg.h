#pragma once
// WithdrawalLeg (TroopState::Withdrawal): one troop's way out of the line.
//
// TroopState.h includes this header, so it must not include TroopState.h.
#include <cstdint>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class WithdrawalLeg {
 public:
  Core::Text Stage = "Disengaging";  // "Covering", "Disengaging", "Traveling" or "Arrived"
  std::int64_t RemainingTicks = 0;
  std::int64_t DelayedTicks = 0;
  double Carry = 0;
  std::int64_t ImpairedTicks = 0;
};

}  // namespace Quorvane::Domain
