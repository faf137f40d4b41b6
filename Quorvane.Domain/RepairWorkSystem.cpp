/*
 * Finds the first obstacle to a repair artisan's work and picks the item to repair. Blocker runs
 * its checks in a fixed order and returns at the first that fails, calling HasTools for the tools
 * and Target only when no pinned item comes back. Apart from the constant depot key, everything is
 * read from the state passed in on each call.
 */
#include "Quorvane.Domain/RepairWorkSystem.h"

#include "Quorvane.Domain/AbilitySmithing.h"

#include <string>

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

const std::string& IronKey() {
  static const std::string key = "iron";
  return key;
}

}  // namespace

Core::Text RepairWorkSystem::Blocker(const CompanyState& state, const TroopState& artisan) {
  if (!(artisan.Health > 0) || !(artisan.JobId == "repair-artisan") || !(artisan.Assignment == "repair"))
    return "Artisan unavailable";
  if (artisan.Cell >= 0 || artisan.TourUntilTick != 0 || !artisan.TrainingJobId.IsNull() ||
      !artisan.Progression->Course.IsNull() || EquipmentSystem::IsBusy(*state.Equipment, artisan.Id()))
    return "Artisan occupied";
  bool workshop = false;
  for (const auto& facility : state.Facilities) workshop = workshop || facility == "workshop";
  if (!workshop) return "Equipment workshop required";
  if (!HasTools(state, artisan)) return "Functional smith's tools required";
  // A pinned item goes before the general choice, so the lowest-durability rule applies only
  // without one.
  Core::Ref<EquipmentItem> item = AbilitySmithing::PinnedTarget(state, artisan);
  if (!item) item = Target(state);
  if (!item) return "No worn equipment at the home depot";
  // Checked last, so missing iron is reported only once there is something to repair.
  if (!(state.Depot.GetOr(IronKey()) > Core::Decimal())) return "Waiting for delivered iron";
  return nullptr;
}

Core::Ref<EquipmentItem> RepairWorkSystem::Target(const CompanyState& state) {
  Core::Ref<EquipmentItem> best;
  for (const auto& item : state.Equipment->Items) {
    if (!item || !AbilitySmithing::Repairable(state, *item)) continue;
    // With durabilities 40, 25 and 25 under ids "c", "b" and "a", "a" wins whatever the list
    // order.
    if (!best || item->Durability < best->Durability || (item->Durability == best->Durability && item->Id < best->Id))
      best = item;
  }
  return best;
}

bool RepairWorkSystem::HasTools(const CompanyState& state, const TroopState& artisan) {
  for (const auto& item : state.Equipment->Items) {
    if (item && item->OwnerId == state.Id && item->Location() == "Troop" && item->TroopId() == artisan.Id() &&
        item->Slot == "main-hand" && item->TemplateId == "smith-tools" && item->Functional())
      return true;
  }
  return false;
}

}  // namespace Quorvane::Domain
