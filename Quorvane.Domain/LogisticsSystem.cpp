/*
 * Answers questions about forward depots and the runners serving them, without changing the
 * company state. Stock finds a zone's record, and Held, DepotWeight and FreeWeight build on it;
 * DepotItems adds the gear lying there, which is kept in the equipment list and not in the depot
 * record. HomeReserves turns the upkeep of the troops into amounts to keep at home. Weights and
 * reserves are held at the decimal limits on overflow, so absurd amounts give an extreme answer
 * instead of an exception.
 */
#include "Quorvane.Domain/LogisticsSystem.h"

#include <algorithm>
#include <string>

#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Content/LogisticsContent.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/TerritorySystem.h"

namespace Quorvane::Domain {

namespace {

using Core::Decimal;

// a + b, held at the decimal limit instead of failing on absurd amounts.
Decimal SaturatingAdd(const Decimal& a, const Decimal& b) {
  try {
    return a + b;
  } catch (const Core::OverflowError&) {
    // A sum can overflow only when both operands have the same sign, so the sign of a gives the
    // direction.
    return a.IsNegative() ? Decimal::MinValue() : Decimal::MaxValue();
  }
}

Decimal SaturatingMultiply(const Decimal& a, const Decimal& b) {
  try {
    return a * b;
  } catch (const Core::OverflowError&) {
    // Operands of unlike sign overflow downwards, those of like sign upwards.
    return a.IsNegative() != b.IsNegative() ? Decimal::MinValue() : Decimal::MaxValue();
  }
}

}  // namespace

bool LogisticsSystem::IsBusy(const CompanyState& state, const Core::Text& troopId) {
  const auto& logistics = *state.Logistics;
  // A post binds its runner even with no trip under way. The null test must come before Get
  // supplies the map key.
  if (!troopId.IsNull() && logistics.Posts.Contains(troopId.Get())) return true;
  for (const auto& trip : logistics.Caravans)
    if (trip && trip->RunnerId == troopId) return true;
  return false;
}

bool LogisticsSystem::Operational(const CompanyState& state, std::int32_t zone) {
  // Zone 0 is home and has no forward depot; a zone beyond the front does not count even if its
  // facility stands.
  return zone > 0 && zone <= TerritorySystem::FrontZone(state) && state.Phase != "Defeated" &&
         SiteSystem::Operational(state, std::string(DepotFacility), zone);
}

Core::Ref<ForwardDepotStock> LogisticsSystem::Stock(const CompanyState& state, std::int32_t zone) {
  for (const auto& depot : state.Logistics->Depots)
    if (depot && depot->Zone == zone) return depot;
  return {};
}

Decimal LogisticsSystem::Held(const CompanyState& state, std::int32_t zone, std::string_view resource) {
  // Needs a stock record for the zone, because the result of Stock is used directly.
  return Stock(state, zone)->Stock.GetOr(std::string(resource));
}

std::vector<Core::Ref<EquipmentItem>> LogisticsSystem::DepotItems(const CompanyState& state, std::int32_t zone) {
  std::vector<Core::Ref<EquipmentItem>> items;
  for (const auto& item : state.Equipment->Items) {
    if (item && item->OwnerId == state.Id && item->Location() == "ForwardDepot" && item->DepotZone == zone)
      items.push_back(item);
  }
  // Sorting by id makes the order independent of how the equipment list is arranged.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
  return items;
}

Decimal LogisticsSystem::DepotWeight(const CompanyState& state, std::int32_t zone) {
  Decimal total;
  try {
    total = Content::LogisticsContent::Weight(Stock(state, zone)->Stock);
  } catch (const Core::OverflowError&) {
    // Once the goods alone exceed the limit, gear could not raise the total, so the items are
    // skipped.
    return Decimal::MaxValue();
  }
  for (const auto& item : DepotItems(state, zone)) total = SaturatingAdd(total, EquipmentSystem::ItemWeight(*item));
  return total;
}

Decimal LogisticsSystem::FreeWeight(const CompanyState& state, std::int32_t zone) {
  const Decimal weight = DepotWeight(state, zone);
  // Negative when the depot holds more than its capacity.
  return SaturatingAdd(Decimal(DepotCapacity), -weight);
}

Core::List<Core::Text> LogisticsSystem::Priority(const CompanyState& state) {
  const auto& own = state.Logistics->Priority;
  // The company's own order replaces the default whole; resources it leaves out are not appended.
  if (own.Count() > 0) return own;
  auto order = Core::List<Core::Text>::New();
  for (const auto& resource : Content::LogisticsContent::Priority()) order.Add(Core::Text(resource));
  return order;
}

Core::Map<std::string, Decimal> LogisticsSystem::HomeReserves(const CompanyState& state, std::int64_t now) {
  Decimal food;
  Decimal gold;
  const auto& jobs = Content::GameContent::Jobs();
  for (const auto& troop : state.Troops) {
    // The dead and those on tour draw no upkeep from home.
    if (!troop || !(troop->Health > 0) || troop->TourUntilTick != 0) continue;
    if (troop->Kind == "Person") {
      const auto* job = troop->JobId.IsNull() ? nullptr : jobs.TryGet(troop->JobId.Get());
      // A person without a known job counts as 1 food and 1 gold an hour. If the reserve hours
      // were 8, two such people would reserve 16 of each.
      food = SaturatingAdd(food, job ? job->FoodPerHour : Decimal(1));
      gold = SaturatingAdd(gold, job ? job->GoldPerHour : Decimal(1));
    } else {
      // Troops of other kinds add food but no gold.
      food = SaturatingAdd(food, CompanionSystem::FoodPerHour(state, *troop, now));
    }
  }
  const Decimal hours = Content::LogisticsContent::HomeReserveHours();
  const auto& own = state.Logistics->Reserves;
  auto reserves = Core::Map<std::string, Decimal>::New();
  // Runs over the default list, not the company's own order, so reordering the loading never
  // removes a resource from the reserves.
  for (const auto& resource : Content::LogisticsContent::Priority()) {
    // A stored reserve wins over the computed one, even when it is 0.
    if (const Decimal* set = own.TryGet(resource)) {
      reserves.Set(resource, *set);
    } else if (resource == "food") {
      reserves.Set(resource, SaturatingMultiply(hours, food));
    } else if (resource == "gold") {
      reserves.Set(resource, SaturatingMultiply(hours, gold));
    } else {
      reserves.Set(resource, Decimal());
    }
  }
  return reserves;
}

bool LogisticsSystem::DangerNear(const CompanyState& state, std::int32_t zone) {
  // Danger is judged only for the company's current zone, and never for home.
  if (zone <= 0 || zone != state.Zone) return false;
  if (state.FinalStand->Active) return true;
  for (const auto& enemy : state.Enemies)
    if (enemy && enemy->Health > 0 && enemy->Position <= DangerPosition) return true;
  return false;
}

Core::Ref<TroopState> LogisticsSystem::PostedAt(const CompanyState& state, std::int32_t zone) {
  for (const auto& [runnerId, postZone] : state.Logistics->Posts) {
    if (postZone != zone) continue;
    // A post whose runner is dead or not found is passed over and the search goes on, so another
    // living runner at the same depot can still be returned.
    auto troop = SimulationIndexes::Scan(state.Troops, Core::Text(runnerId));
    if (troop && troop->Health > 0) return troop;
  }
  return {};
}

bool LogisticsSystem::HasFrame(const CompanyState& state, const Core::Text& troopId) {
  for (const auto& item : state.Equipment->Items) {
    // The frame counts only while this troop holds it in the main hand and it still functions; one
    // lying in a depot does not.
    if (item && item->OwnerId == state.Id && item->Location() == "Troop" && item->TroopId() == troopId &&
        item->Slot == "main-hand" && item->TemplateId == "carrying-frame" && item->Functional())
      return true;
  }
  return false;
}

}  // namespace Quorvane::Domain
