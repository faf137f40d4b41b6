#pragma once
// LogisticsSystem: the forward-depot questions of the camp's depot screens and
// the frame's attention markers: who is tied up in depot work, which depots
// work, what they hold and weigh, the loading order, what the home keeps back,
// whether a depot is in danger, who is posted there and who carries a frame.
// Stateless: every query reads its arguments and the content tables and
// changes nothing. Every string comparison is ordinal and case-sensitive.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class LogisticsSystem {
 public:
  LogisticsSystem() = delete;

  // The weight one forward depot carries at most.
  static constexpr int DepotCapacity = 400;
  // Road position (percent from home) at or inside which an enemy endangers the depot.
  static constexpr double DangerPosition = 16;
  // The facility that makes a zone's depot.
  static constexpr std::string_view DepotFacility = "forward-depot";

  // The troop is posted at a depot or runs a caravan trip.
  static bool IsBusy(const CompanyState& state, const Core::Text& troopId);
  // The zone's depot works: a forward zone up to the front, the company not
  // defeated, and an undamaged "forward-depot" standing there.
  static bool Operational(const CompanyState& state, std::int32_t zone);
  // The first stock record of the zone, or null.
  static Core::Ref<ForwardDepotStock> Stock(const CompanyState& state, std::int32_t zone);
  // Amount of a resource held at the zone's depot; 0 without a record or entry.
  static Core::Decimal Held(const CompanyState& state, std::int32_t zone, std::string_view resource);
  // The company's items stored at the zone's depot, by id (ordinal, stable).
  // Built afresh on every call.
  static std::vector<Core::Ref<EquipmentItem>> DepotItems(const CompanyState& state, std::int32_t zone);
  // Weight of the zone's stock plus its stored items. A sum beyond the decimal
  // range reads as the largest decimal (the depot counts as overfull).
  static Core::Decimal DepotWeight(const CompanyState& state, std::int32_t zone);
  // DepotCapacity less DepotWeight; negative for an overfull depot.
  static Core::Decimal FreeWeight(const CompanyState& state, std::int32_t zone);
  // The company's loading order when it has set one (present, one entry or
  // more), otherwise a new list of the default order.
  static Core::List<Core::Text> Priority(const CompanyState& state);
  // What the home keeps back, a new map with the five resources in the default
  // order: the company's own reserve where it set one, else two hours of the
  // current food and gold upkeep, 0 for the rest.
  static Core::Map<std::string, Core::Decimal> HomeReserves(const CompanyState& state, std::int64_t now);
  // The company stands in that forward zone and a final stand is on or a living
  // enemy has reached the depot's reach.
  static bool DangerNear(const CompanyState& state, std::int32_t zone);
  // The first living runner posted at the zone's depot, in posting order, or null.
  static Core::Ref<TroopState> PostedAt(const CompanyState& state, std::int32_t zone);
  // The troop wears a functional carrying frame of the company in its main hand.
  static bool HasFrame(const CompanyState& state, const Core::Text& troopId);
};

}  // namespace Quorvane::Domain
