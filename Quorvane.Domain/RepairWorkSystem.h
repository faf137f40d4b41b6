#pragma once
// RepairWorkSystem: what a repair artisan at the home depot works on, and the
// sentence that says why it does no repair work. Stateless; ordinal comparisons.
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentItem.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

class RepairWorkSystem {
 public:
  RepairWorkSystem() = delete;

  // Why the artisan does no repair work, or null when it works. The first of:
  // "Artisan unavailable", "Artisan occupied", "Equipment workshop required",
  // "Functional smith's tools required", "No worn equipment at the home depot",
  // "Waiting for delivered iron". Asking drops the artisan's stale pinned repair
  // job from the smithing state, as the pinned-target rule does.
  static Core::Text Blocker(const CompanyState& state, const TroopState& artisan);
  // The company's repairable home-depot item of lowest durability (ties: the
  // ordinally first id), or null.
  static Core::Ref<EquipmentItem> Target(const CompanyState& state);
  // The artisan wears functional "smith-tools" in the main hand.
  static bool HasTools(const CompanyState& state, const TroopState& artisan);
};

}  // namespace Quorvane::Domain
