/*
 * Holds the fixed vocabulary of orders and turns typed arguments or current state into the text an
 * order carries. The table pairs each type name with the form of its target and value, and lookups
 * search it by name. The builders are pure: they read what they are given, return a new text and
 * change no state, so a toggle or cycle builder gives the same answer until the state itself
 * changes. Composite texts are assembled from a few small helpers for joining, number formatting
 * and the route ending, which keeps separators and rounding the same across orders.
 */
#include "Quorvane.Domain/OrderTypes.h"

#include <algorithm>
#include <array>

#include "Quorvane.Content/LogisticsContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/FormationState.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/TransportState.h"
#include "Quorvane.Domain/TroopState.h"
#include "Quorvane.Domain/WithdrawalState.h"

namespace Quorvane::Domain {

namespace {

using T = OrderTarget;
using V = OrderValue;

// Find does a binary search here, so a new row must go in at its ordinal place; '-' sorts before
// the letters, and a shorter name sorts before a longer one that starts with it ("assign",
// "assign-construction", "assign-escort", "auto-recall"). The array size must grow with the rows:
// too small does not compile, while too large leaves blank rows with an empty Type at the end,
// which breaks the sort order. The last column is filled only for Payload rows.
constexpr std::array<OrderTypeEntry, 75> kOrderTypes{{
    {"ability-order", T::Troop, V::Payload, "AbilityOrderPayload"},
    {"acknowledge-report", T::None, V::Integer, {}},
    {"advance", T::None, V::None, {}},
    {"assess", T::Troop, V::None, {}},
    {"assign", T::Troop, V::WorkKey, {}},
    {"assign-construction", T::Project, V::Id, {}},
    {"assign-escort", T::Troop, V::TroopOrNone, {}},
    {"auto-recall", T::DepotZone, V::Toggle, {}},
    {"bond-companion", T::Troop, V::Id, {}},
    {"build", T::Troop, V::Placement, {}},
    {"buy", T::ResourceListing, V::Decimal, {}},
    {"buy-companion", T::None, V::Id, {}},
    {"buy-gear", T::None, V::Id, {}},
    {"buy-listed-gear", T::GearListing, V::None, {}},
    {"buy-valor", T::None, V::Id, {}},
    {"cancel-construction", T::Project, V::None, {}},
    {"cancel-enrollment", T::Troop, V::None, {}},
    {"cancel-gear-listing", T::GearListing, V::None, {}},
    {"cancel-instruction", T::Troop, V::None, {}},
    {"cancel-listing", T::ResourceListing, V::None, {}},
    {"cancel-work", T::WorkOrder, V::None, {}},
    {"clear-ruins", T::None, V::ZonePlot, {}},
    {"collect", T::None, V::ResourceAmountRoute, {}},
    {"collect-gear", T::Item, V::OffRoadFlag, {}},
    {"commit-evacuation", T::None, V::Id, {}},
    {"confirm-promotion", T::Troop, V::None, {}},
    {"construction-overtime", T::None, V::Payload, "OvertimePayload"},
    {"craft", T::Troop, V::Id, {}},
    {"deploy", T::Troop, V::Deployment, {}},
    {"deposit", T::None, V::ResourceAmountRoute, {}},
    {"deposit-gear", T::Item, V::OffRoadFlag, {}},
    {"display-trophy", T::None, V::Id, {}},
    {"donate", T::Advantage, V::ResourceDecimal, {}},
    {"enroll", T::Troop, V::RiskDuty, {}},
    {"equip", T::Item, V::TroopSlotRoute, {}},
    {"equip-ability", T::Troop, V::Id, {}},
    {"fallback", T::None, V::ZoneToggle, {}},
    {"formation-depth", T::None, V::FormationDepth, {}},
    {"hire", T::Candidate, V::None, {}},
    {"home-reserve", T::Resource, V::DecimalOrDefault, {}},
    {"list", T::None, V::Listing, {}},
    {"list-gear", T::Item, V::Decimal, {}},
    {"load-medical", T::Troop, V::Amount, {}},
    {"medical-compounding-allowance", T::None, V::Payload, "CompoundingPayload"},
    {"medical-refill-policy", T::Troop, V::Payload, "RefillPolicyPayload"},
    {"pause-construction", T::Project, V::None, {}},
    {"post-runner", T::Troop, V::RunnerPost, {}},
    {"promote", T::Troop, V::Id, {}},
    {"queue-work", T::TroopOrNone, V::QueuedWork, {}},
    {"recall-stock", T::DepotZone, V::RecallRoute, {}},
    {"repair", T::Item, V::None, {}},
    {"repair-facility", T::Troop, V::ZonePlot, {}},
    {"replace-enrollment", T::Troop, V::Id, {}},
    {"restart", T::None, V::None, {}},
    {"retreat", T::None, V::None, {}},
    {"retreat-trigger", T::None, V::RetreatTrigger, {}},
    {"send-evacuation-convoy", T::Auto, V::ConvoyCargo, {}},
    {"smithing-kit", T::Troop, V::Amount, {}},
    {"smithing-permission", T::None, V::SmithingPermission, {}},
    {"start-defense", T::None, V::None, {}},
    {"station", T::Troop, V::StationZone, {}},
    {"stock-gear", T::Items, V::DepotZoneRoute, {}},
    {"stock-order", T::DepotZone, V::Payload, "StockOrderPayload"},
    {"stow-trophy", T::None, V::Id, {}},
    {"supply-priority", T::None, V::Priority, {}},
    {"support", T::Troop, V::Toggle, {}},
    {"train", T::Troop, V::Id, {}},
    {"train-ability", T::Troop, V::Id, {}},
    {"train-companion", T::Troop, V::None, {}},
    {"transfer-stock", T::DepotZone, V::Payload, "StockTransfer"},
    {"transport-response", T::None, V::TransportResponse, {}},
    {"unequip", T::Troop, V::SlotRoute, {}},
    {"unequip-ability", T::Troop, V::Id, {}},
    {"unload-medical", T::Troop, V::AmountOrDecimal, {}},
    {"withdrawal-mode", T::None, V::WithdrawalMode, {}},
}};

// An empty list gives an empty text, and a single part gives that part without a comma. Parts go
// in unescaped, so none may contain a comma itself.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ',';
    out += parts[i];
  }
  return out;
}

// Longer composites come from nesting this call, as the result of one call can be either side of
// the next. Nothing is escaped, so a ':' inside a part would read as a separator.
std::string Colon(std::string_view a, std::string_view b) {
  std::string out(a);
  out += ':';
  out += b;
  return out;
}

// The route suffix of "equip" and "unequip": only beyond the home zone.
bool OffRoadBeyondHome(bool offRoad, std::int32_t currentZone) { return offRoad && currentZone > 0; }

}  // namespace

std::span<const OrderTypeEntry> OrderTypes::All() { return kOrderTypes; }

const OrderTypeEntry* OrderTypes::Find(std::string_view type) {
  // Finds the first row not less than the type, which is the match or the place where it would
  // stand. For "assignx" that is "auto-recall", so the equality test below is what turns a near
  // miss into null.
  const auto it = std::lower_bound(kOrderTypes.begin(), kOrderTypes.end(), type,
                                   [](const OrderTypeEntry& e, std::string_view t) { return e.Type < t; });
  // The end test must come first: a type that sorts after the last row yields end(), which may not
  // be dereferenced. The pointer refers to the static table and stays valid for the whole run.
  return it != kOrderTypes.end() && it->Type == type ? &*it : nullptr;
}

std::string OrderValues::Integer(std::int64_t value) { return Core::ToText(value); }
// The leading 0 in the format keeps a digit before the point, so 0.5 stays "0.5" and 0.004 becomes
// "0".
std::string OrderValues::Amount(const Core::Decimal& value) { return Core::Format(value, "0.##"); }
// Donation, Listing and HomeReserve go through this rather than Amount, so their figures are not
// rounded to two decimals.
std::string OrderValues::DecimalText(const Core::Decimal& value) { return value.ToString(); }
std::string OrderValues::RouteSuffix(bool offRoad) { return offRoad ? ":off-road" : ""; }

// ("food", 12.5, true) gives "food:12.5:off-road"; by road the text ends after the amount.
std::string OrderValues::ResourceAmount(std::string_view resource, const Core::Decimal& amount, bool offRoad) {
  return Colon(resource, Amount(amount)) + RouteSuffix(offRoad);
}
// The road is expressed in three ways: null here, no suffix in RouteSuffix, and the written word
// "road" in RecallRoute. They are not interchangeable.
Core::Text OrderValues::OffRoadFlag(bool offRoad) { return offRoad ? Core::Text("off-road") : Core::Text(); }
std::string OrderValues::RecallRoute(bool offRoad) { return offRoad ? "off-road" : "road"; }

std::string OrderValues::ZonePlot(std::int32_t zone, std::int32_t plot) { return Colon(Integer(zone), Integer(plot)); }
std::string OrderValues::Placement(std::string_view facilityId, std::int32_t zone, std::int32_t plot) {
  return Colon(facilityId, ZonePlot(zone, plot));
}
// Joins two pairs into one text: (1, 0, 1, 3) becomes "1:0" and "1:3", then "1:0:1:3".
std::string OrderValues::Deployment(std::int32_t section, std::int32_t rank, std::int32_t lane, std::int32_t cell) {
  return Colon(Colon(Integer(section), Integer(rank)), Colon(Integer(lane), Integer(cell)));
}
// Zone 0 is a real zone and gives "0"; only an absent zone gives Release.
std::string OrderValues::Station(std::optional<std::int32_t> zone) {
  return zone ? Integer(*zone) : std::string(Release);
}
// The suffix is added in both cases, so calling a runner home off-road gives "none:off-road", and
// depot zone 3 by road gives "3".
std::string OrderValues::RunnerPost(std::optional<std::int32_t> depotZone, bool offRoad) {
  return (depotZone ? Integer(*depotZone) : std::string(None)) + RouteSuffix(offRoad);
}
std::string OrderValues::ItemIds(const std::vector<std::string>& itemIds) { return Join(itemIds); }
std::string OrderValues::StockGear(std::int32_t depotZone, bool offRoad) {
  return Integer(depotZone) + RouteSuffix(offRoad);
}
// With the off-road choice set, zone 2 yields troop:slot:off-road, while zone 0 or lower drops the
// choice and yields troop:slot.
std::string OrderValues::Equip(std::string_view troopId, std::string_view slot, bool offRoad,
                               std::int32_t currentZone) {
  return Colon(troopId, slot) + RouteSuffix(OffRoadBeyondHome(offRoad, currentZone));
}
// Carries no troop id, because the troop is this order's target; for "equip" the target is the
// item and the troop has to travel in the value.
std::string OrderValues::Unequip(std::string_view slot, bool offRoad, std::int32_t currentZone) {
  return std::string(slot) + RouteSuffix(OffRoadBeyondHome(offRoad, currentZone));
}

std::string OrderValues::Donation(std::string_view resource, const Core::Decimal& amount) {
  return Colon(resource, DecimalText(amount));
}
std::string OrderValues::Listing(std::string_view resource, const Core::Decimal& quantity, const Core::Decimal& price) {
  return Colon(Colon(resource, DecimalText(quantity)), DecimalText(price));
}
// A reserve of zero is still a reserve and is written as digits; only a missing one becomes
// Default.
std::string OrderValues::HomeReserve(const std::optional<Core::Decimal>& reserve) {
  return reserve ? DecimalText(*reserve) : std::string(Default);
}
std::string OrderValues::QueueCraft(std::string_view recipeId, std::int32_t count) {
  return Colon(Colon("craft", recipeId), Integer(count));
}
std::string OrderValues::QueueCollectGear(std::string_view itemId) { return Colon("collect-gear", itemId); }
// Follows the resource:amount form of ResourceAmount but never takes a route suffix: (true,
// "iron", 7.256) gives "deposit:iron:7.26".
std::string OrderValues::QueueTransfer(bool deposit, std::string_view resource, const Core::Decimal& amount) {
  return Colon(deposit ? "deposit" : "collect", Colon(resource, Amount(amount)));
}
std::string OrderValues::ConvoyCargo(bool withCargo) { return withCargo ? "auto" : "none"; }
std::string OrderValues::Enrollment(std::string_view riskTier, std::string_view duty) { return Colon(riskTier, duty); }

std::string OrderValues::Toggle(bool on) { return on ? "on" : "off"; }

std::string OrderValues::AutoRecall(const LogisticsState& logistics, std::int32_t depotZone) {
  const auto& zones = logistics.AutoRecall;
  // Not finding the zone means recall is off there, so the order must say "on". With zones 1 and 3
  // listed, zone 3 gives "off" and zone 2 gives "on".
  return Toggle(std::find(zones.begin(), zones.end(), depotZone) == zones.end());
}
std::string OrderValues::Support(const TroopState& troop) { return Toggle(!(troop.Assignment == "support")); }
// Same inversion as AutoRecall, but "fallback" has no target, so the zone has to be part of the
// value.
std::string OrderValues::Fallback(const WithdrawalState& withdrawal, std::int32_t zone) {
  const auto& zones = withdrawal.Fallbacks;
  return Colon(Integer(zone), Toggle(std::find(zones.begin(), zones.end(), zone) == zones.end()));
}
std::string OrderValues::FormationDepth(const FormationState& formation) { return formation.Ranks == 2 ? "1" : "2"; }
// The state spells the mode "Staged" with a capital, whereas the order texts are lower case, so
// one cannot be passed on as the other.
std::string OrderValues::WithdrawalMode(const WithdrawalState& withdrawal) {
  return withdrawal.Mode == "Staged" ? "simultaneous" : "staged";
}
std::string OrderValues::RetreatTrigger(const WithdrawalState& withdrawal) {
  if (withdrawal.TriggerKind.empty()) return "alive:3";
  // The threshold matters only for the "alive" kind: 3 or 2 steps down to "alive:1", and 1 moves
  // on to "health:40". Any other kind that is set falls through to "off".
  if (withdrawal.TriggerKind == "alive") return withdrawal.TriggerThreshold > 1 ? "alive:1" : "health:40";
  return "off";
}
std::string OrderValues::TransportResponse(const TransportState& transport) {
  const Core::Text& current = transport.DefaultResponse;
  if (current == "continue") return "return";
  if (current == "return") return "reroute";
  if (current == "reroute") return "continue";
  return "return";
}
// Shares the "smithing-permission" order with ExtraInputs, so the word before the first ':' tells
// the two permissions apart.
std::string OrderValues::RapidService(const SmithingState& smithing) {
  return smithing.RapidService ? "rapid-service:off" : "rapid-service:on";
}
std::string OrderValues::ExtraInputs(const Core::Decimal& timber, const Core::Decimal& iron) {
  return Colon("extra-inputs", Colon(Amount(timber), Amount(iron)));
}
std::string OrderValues::ExtraInputsShortcut(const SmithingState& smithing) {
  // One allowance above zero is enough: timber 0 with iron 2 counts as allowed, and the shortcut
  // then writes zero for both.
  const bool allowed = smithing.ExtraTimberAllowance > Core::Decimal() || smithing.ExtraIronAllowance > Core::Decimal();
  return allowed ? ExtraInputs(0, 0) : ExtraInputs(5, 5);
}
std::string OrderValues::SupplyPriority(const std::vector<std::string>& order) { return Join(order); }

// Rearranges a copy and returns the complete order, not just the move. From a,b,c, moving b up
// gives "b,a,c" and moving it down gives "a,c,b".
std::string OrderValues::SupplyPriorityMoved(const LogisticsState& logistics, std::string_view resource, bool up) {
  std::vector<std::string> order;
  for (const auto& key : logistics.Priority) order.push_back(key.Get());
  // Must run before the search, or a company without its own order would have nothing to move and
  // send an empty text.
  if (order.empty()) order = Content::LogisticsContent::Priority();
  const auto it = std::find(order.begin(), order.end(), resource);
  if (it != order.end()) {
    const auto index = static_cast<std::size_t>(it - order.begin());
    // The bounds tests keep index - 1 from wrapping below zero and index + 1 inside the list; at
    // most one of the two swaps can run, since they need opposite values of up.
    if (up && index > 0) std::swap(order[index], order[index - 1]);
    if (!up && index + 1 < order.size()) std::swap(order[index], order[index + 1]);
  }
  return Join(order);
}

}  // namespace Quorvane::Domain
