/*
 * Decides from two fields: a course settles the answer at once, otherwise the assignment text is
 * looked up in a fixed table by exact match.
 */
#include "Quorvane.Domain/AbilityIntegration.h"

#include <string_view>

#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

constexpr std::string_view kTyingAssignments[] = {
    "bonding",        "teaching",        "assessing",       "depot-post",         "bulk-pickup",
    "construction",   "escort-refuge",   "caravan-refuge",  "escort-transit",     "medical-return",
    "medical-refuge", "medical-transit", "caravan-transit", "companion-training",
};

}  // namespace

bool AbilityIntegration::Busy(const TroopState& troop) {
  if (!troop.Progression->Course.IsNull()) return true;
  // A troop without an assignment is not busy, and neither is one whose assignment is missing from
  // the table.
  if (troop.Assignment.IsNull()) return false;
  const std::string_view assignment = troop.Assignment.Get();
  for (std::string_view tying : kTyingAssignments)
    if (assignment == tying) return true;
  return false;
}

}  // namespace Quorvane::Domain
