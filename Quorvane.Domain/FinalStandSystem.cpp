/*
 * Decides from the company state who can hold the home line and who comes next. Eligible is the
 * common gate: Line applies it to the stored ids each time, so a troop that becomes busy or dies
 * drops out of the result while its id stays in LineIds. Reserves applies the same gate to the
 * troops outside LineIds, then ranks them with Tier, which in turn relies on Armed and the
 * equipment bonuses.
 */
#include "Quorvane.Domain/FinalStandSystem.h"

#include <algorithm>

#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Quorvane::Domain {

namespace {

bool RunsShipment(const CompanyState& state, const Core::Text& id) {
  for (const auto& shipment : state.Shipments)
    if (shipment && shipment->RunnerId == id) return true;
  return false;
}

bool RunsDelivery(const CompanyState& state, const Core::Text& id) {
  for (const auto& delivery : state.Equipment->Deliveries)
    if (delivery && delivery->RunnerId == id) return true;
  return false;
}

bool InLine(const CompanyState& state, const Core::Text& id) {
  for (const auto& lineId : state.FinalStand->LineIds)
    if (lineId == id) return true;
  return false;
}

// Health, highest first, with the order C# gives doubles: NaN below every number.
int CompareHealthDescending(double a, double b) {
  // NaN is the one value unequal to itself. A NaN against 5 gives 1, placing it after the 5; two
  // NaNs give 0, leaving the id to decide.
  const bool aNaN = a != a;
  const bool bNaN = b != b;
  if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
  return a > b ? -1 : (a < b ? 1 : 0);
}

}  // namespace

// The troop's own fields are tested first, so the scans of shipments, deliveries and other systems
// run only for troops that pass them. A NaN health fails Health > 0.
bool FinalStandSystem::Eligible(const CompanyState& state, const TroopState& troop) {
  const Core::Text& id = troop.Id();
  return troop.Health > 0 && !troop.Deserted && troop.Kind == "Person" && troop.Cell < 0 && troop.TourUntilTick == 0 &&
         !RunsShipment(state, id) && !RunsDelivery(state, id) && !MedicalLogisticsSystem::IsBusy(state, id) &&
         !LogisticsSystem::IsBusy(state, id) && !TransportSystem::IsTraveling(state, id);
}

std::vector<Core::Ref<TroopState>> FinalStandSystem::Line(const CompanyState& state) {
  std::vector<Core::Ref<TroopState>> line;
  for (const auto& id : state.FinalStand->LineIds) {
    auto troop = SimulationIndexes::Scan(state.Troops, id);
    if (troop && Eligible(state, *troop)) line.push_back(troop);
  }
  return line;
}

std::vector<Core::Ref<TroopState>> FinalStandSystem::Reserves(const CompanyState& state) {
  struct Entry {
    Core::Ref<TroopState> troop;
    std::int32_t tier;
  };
  // Tier is worked out once per troop and kept beside it, because it looks up the job and the
  // equipment, which would be repeated for each comparison inside the sort.
  std::vector<Entry> entries;
  for (const auto& troop : state.Troops) {
    if (troop && Eligible(state, *troop) && !InLine(state, troop->Id()))
      entries.push_back({troop, Tier(state, *troop)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    // The comparator must be a strict weak order. With a plain > on health, a NaN would tie with
    // all numbers and break that rule.
    const int health = CompareHealthDescending(a.troop->Health, b.troop->Health);
    if (health != 0) return health < 0;
    return a.troop->Id() < b.troop->Id();
  });
  std::vector<Core::Ref<TroopState>> reserves;
  reserves.reserve(entries.size());
  for (auto& entry : entries) reserves.push_back(std::move(entry.troop));
  return reserves;
}

bool FinalStandSystem::Armed(const TroopState& troop, const Content::JobDefinition*& job) {
  // job is set before the result is decided, so a caller may read it even when the answer is
  // false. A null JobId skips the table lookup.
  job = troop.JobId.IsNull() ? nullptr : Content::GameContent::Jobs().TryGet(troop.JobId.Get());
  return job != nullptr && troop.Career == "Military" && job->Damage > 0;
}

bool FinalStandSystem::Armed(const TroopState& troop) {
  const Content::JobDefinition* job = nullptr;
  return Armed(troop, job);
}

std::int32_t FinalStandSystem::Tier(const CompanyState& state, const TroopState& troop) {
  // This test comes first, so a recruit holding a weapon is still tier 2.
  if (troop.Career != "Military" || troop.JobId == "recruit") return 2;
  if (Armed(troop) && EquipmentSystem::GetBonuses(*state.Equipment, troop.Id()).HasWeapon) return 0;
  return 1;
}

}  // namespace Quorvane::Domain
