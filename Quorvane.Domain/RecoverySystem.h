#pragma once
// RecoverySystem: whether a troop rests, and the sentence that says why its
// health does not recover naturally. Stateless; ordinal comparisons.
#include <cstdint>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

class RecoverySystem {
 public:
  RecoverySystem() = delete;

  // Alive, in a resting assignment, free of training, courses, equipment work
  // and shipments, past its action-ready tick, and quiet for ten seconds (or
  // granted a medical attendant's quiet rest).
  static bool IsResting(std::int64_t now, const CompanyState& state, const TroopState& troop);
  // Some shipment has that runner.
  static bool Shipping(const CompanyState& state, const Core::Text& troopId);
  // Why the troop's health does not recover, or null when it recovers. The
  // first of: "Fallen personnel cannot recover.", "Health recovery waits for
  // defense to start.", "Away on national service.", "Requires ten quiet
  // seconds without work, travel or occupied actions.", "Lane enemies prevent
  // natural health recovery.", "Fully recovered.", "Recovery requires delivered food."
  static Core::Text HealthPauseReason(std::int64_t now, const CompanyState& state, const TroopState& troop);
};

}  // namespace Quorvane::Domain
