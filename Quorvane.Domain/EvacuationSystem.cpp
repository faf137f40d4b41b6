/*
 * Turns a company's state into one risk record and, separately, ticks into text. AtRisk first
 * decides which camp counts, then reads troops and stock from that camp, but items from the
 * company's own list by their location.
 */
#include "Quorvane.Domain/EvacuationSystem.h"

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

namespace {

// Adds every value of the map. A total beyond the decimal range (only absurd
// stocks reach it) stays at the largest value of its sign instead of throwing.
Core::Decimal SumOf(const Core::Map<std::string, Core::Decimal>& map) {
  Core::Decimal total;
  for (const auto& [key, value] : map) {
    try {
      total += value;
    } catch (const Core::OverflowError&) {
      // A sum can only overflow when both parts have the same sign, so the sign of this value is
      // also that of the total.
      return value.IsNegative() ? Core::Decimal::MinValue() : Core::Decimal::MaxValue();
    }
  }
  return total;
}

std::int32_t CountItemsAt(const CompanyState& company, std::string_view a, std::string_view b) {
  std::int32_t count = 0;
  for (const auto& item : company.Equipment->Items) {
    if (!item) continue;
    const Core::Text& location = item->Location();
    if (location == a || location == b) ++count;
  }
  return count;
}

}  // namespace

EvacuationRisk EvacuationSystem::AtRisk(const CompanyState& company) {
  EvacuationRisk risk;
  const EvacuationState& evacuation = *company.Evacuation;
  if (evacuation.DeadlineSettled) return risk;

  const bool relocated = evacuation.Relocated;
  const std::string_view location = relocated ? "OldCamp" : "HomeDepot";
  // Null when the company has moved but no old camp is held; troops and stock then stay 0, while
  // items are still counted.
  const CompanyState* source = relocated ? evacuation.OldCamp.Get() : &company;
  if (source != nullptr) {
    for (const auto& troop : source->Troops) {
      if (troop && troop->Health > 0 && troop->TourUntilTick == 0) ++risk.Personnel;
    }
    risk.Stock = SumOf(source->Depot);
  }
  // The same name is passed twice because only one location counts; an item is still counted once.
  risk.StoredItems = CountItemsAt(company, location, location);
  risk.ExchangeItems = CountItemsAt(company, "Exchange", "Market");
  for (const auto& convoy : evacuation.Convoys) {
    // Counts each list entry, with no health test as for the troops in camp.
    if (convoy) risk.PersonnelOnTheRoad += static_cast<std::int32_t>(convoy->Troops.Count());
  }
  risk.ExchangeHoldings = SumOf(company.Exchange);
  return risk;
}

std::string EvacuationSystem::Duration(std::int64_t ticks) {
  // 600 ticks make a minute. 930000 ticks are 1550 minutes, which is one day and 110 minutes,
  // shown as "1 days 1 hours"; the last 50 minutes are dropped.
  const std::int64_t minutes = ticks / 600;
  if (minutes >= 1440) {
    const std::int64_t days = minutes / 1440;
    const std::int64_t rest = minutes - 1440 * days;
    std::string text = Core::ToText(days) + " days";
    if (rest >= 60) text += " " + Core::ToText(rest / 60) + " hours";
    return text;
  }
  if (minutes < 60) return Core::ToText(minutes) + " minutes";
  const std::int64_t hours = minutes / 60;
  const std::int64_t rest = minutes - 60 * hours;
  std::string text = Core::ToText(hours) + " hours";
  if (rest > 0) text += " " + Core::ToText(rest) + " minutes";
  return text;
}

}  // namespace Quorvane::Domain
