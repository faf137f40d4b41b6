#pragma once
// The order vocabulary: every order type the client sends, with the form of its
// target and of its value, in one table that the screens and the tests share,
// and the builders of the value texts (amounts, routes, toggles and cycles).
//
// An order is (type, target, value), three texts carried by a GameCommand; a
// form of None means the field is null. Numbers are written in the invariant
// culture: integers in plain digits, amounts to at most two decimals (halves
// away from zero, trailing zeros dropped), decimals with all their digits.
// Composite values join their parts with ':' and lists with ',', no spaces.
//
// [SECTION] forms
// [SECTION] the table
// [SECTION] value builders
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class FormationState;
class LogisticsState;
class SmithingState;
class TransportState;
class TroopState;
class WithdrawalState;

// [SECTION] forms

// What the target names.
enum class OrderTarget : std::uint8_t {
  None,             // null
  Troop,            // a troop id (the soldier, builder, medic, runner, smith... that acts)
  TroopOrNone,      // a worker troop id, or null ("queue-work": the smith for a craft)
  Project,          // a construction project id
  WorkOrder,        // a work order id
  Item,             // an item id
  Items,            // item ids joined by ','
  Candidate,        // a recruit candidate id
  ResourceListing,  // a resource listing id (one's own to cancel)
  GearListing,      // a gear listing id (one's own to cancel)
  Advantage,        // a national advantage id
  Resource,         // "food", "timber", "iron", "gold" or "medical"
  DepotZone,        // a depot zone, integer
  Auto,             // the word "auto"
};

// What the value holds, and which builder of OrderValues writes it.
enum class OrderValue : std::uint8_t {
  None,                 // null
  Payload,              // the compact JSON of the entry's payload record, written by the JSON layer
  Integer,              // Integer: a tick, a depot zone
  Id,                   // an id of the state or the content (job, ability, recipe, troop...)
  WorkKey,              // "food", "timber", "iron", "medical", "recovery", "repair" or "idle"
  Toggle,               // Toggle, AutoRecall, Support: "on" or "off"
  Placement,            // Placement: facility id, or facility:zone:plot
  Decimal,              // DecimalText
  Amount,               // Amount
  AmountOrDecimal,      // Amount, or DecimalText for the whole pouch
  ResourceAmountRoute,  // ResourceAmount: resource:amount + route suffix
  OffRoadFlag,          // OffRoadFlag: "off-road" or null
  Deployment,           // SendHome, or Deployment: section:rank:lane:cell
  ResourceDecimal,      // Donation: resource:decimal
  RiskDuty,             // Enrollment: risk:duty
  TroopSlotRoute,       // Equip: troop:slot + route suffix beyond the home zone
  SlotRoute,            // Unequip: slot + route suffix beyond the home zone
  ZoneToggle,           // Fallback: zone:on or zone:off
  FormationDepth,       // FormationDepth: "1" or "2"
  DecimalOrDefault,     // HomeReserve: a decimal or "default"
  Listing,              // Listing: resource:quantity:price
  ZonePlot,             // ZonePlot: zone:plot
  RunnerPost,           // RunnerPost: depot zone or "none", + route suffix
  QueuedWork,           // QueueCraft, QueueCollectGear, QueueTransfer
  RecallRoute,          // RecallRoute: "road" or "off-road"
  TroopOrNone,          // a runner troop id, or None to end the escort
  RetreatTrigger,       // RetreatTrigger: "alive:3", "alive:1", "health:40" or "off"
  ConvoyCargo,          // ConvoyCargo: "auto" or "none"
  SmithingPermission,   // RapidService, ExtraInputs, ExtraInputsShortcut
  StationZone,          // Station: zone or "-1"
  DepotZoneRoute,       // StockGear: depot zone + route suffix
  Priority,             // SupplyPriority, SupplyPriorityMoved or Default
  TransportResponse,    // TransportResponse: "continue", "return" or "reroute"
  WithdrawalMode,       // WithdrawalMode: "simultaneous" or "staged"
};

struct OrderTypeEntry {
  std::string_view Type;
  OrderTarget Target;
  OrderValue Value;
  std::string_view PayloadRecord;  // the record whose JSON is the value, for OrderValue::Payload
};

// [SECTION] the table

class OrderTypes {
 public:
  OrderTypes() = delete;

  // The 75 order types in alphabetical (ordinal) order.
  static std::span<const OrderTypeEntry> All();
  // The entry of that type (ordinal), or null.
  static const OrderTypeEntry* Find(std::string_view type);
};

// [SECTION] value builders

class OrderValues {
 public:
  OrderValues() = delete;

  static constexpr std::string_view None = "none";        // ends an escort; brings a runner home
  static constexpr std::string_view Default = "default";  // the default home reserve or loading order
  static constexpr std::string_view SendHome = "-1";      // "deploy": off the lane
  static constexpr std::string_view Release = "-1";       // "station": leave the post
  static constexpr std::string_view Auto = "auto";        // target of "send-evacuation-convoy"

  // --- numbers and routes ---
  static std::string Integer(std::int64_t value);
  // At most two decimals, halves away from zero, trailing zeros dropped: 10.256 -> "10.26", 2.50 -> "2.5".
  static std::string Amount(const Core::Decimal& value);
  // Every digit the decimal holds: 2.50 -> "2.50".
  static std::string DecimalText(const Core::Decimal& value);
  // ":off-road" when the player chose the off-road route, else "".
  static std::string RouteSuffix(bool offRoad);
  // "collect", "deposit": resource:amount + route suffix.
  static std::string ResourceAmount(std::string_view resource, const Core::Decimal& amount, bool offRoad);
  // "collect-gear", "deposit-gear": "off-road", or null for the road.
  static Core::Text OffRoadFlag(bool offRoad);
  // "recall-stock": "off-road" or "road".
  static std::string RecallRoute(bool offRoad);

  // --- places ---
  static std::string ZonePlot(std::int32_t zone, std::int32_t plot);
  // "build" on a chosen plot: facility:zone:plot (the facility id alone takes the next free home site).
  static std::string Placement(std::string_view facilityId, std::int32_t zone, std::int32_t plot);
  // "deploy": section:rank:lane:cell (squad = section * 4 + rank * 2 + lane).
  static std::string Deployment(std::int32_t section, std::int32_t rank, std::int32_t lane, std::int32_t cell);
  // "station": the zone, or Release with none.
  static std::string Station(std::optional<std::int32_t> zone);
  // "post-runner": the depot zone, or "none" to bring the runner home, + route suffix.
  static std::string RunnerPost(std::optional<std::int32_t> depotZone, bool offRoad);
  // "stock-gear": target and value.
  static std::string ItemIds(const std::vector<std::string>& itemIds);
  static std::string StockGear(std::int32_t depotZone, bool offRoad);
  // "equip": troop:slot, "unequip": slot; the route suffix only beyond the home zone.
  static std::string Equip(std::string_view troopId, std::string_view slot, bool offRoad, std::int32_t currentZone);
  static std::string Unequip(std::string_view slot, bool offRoad, std::int32_t currentZone);

  // --- goods and money ---
  static std::string Donation(std::string_view resource, const Core::Decimal& amount);
  static std::string Listing(std::string_view resource, const Core::Decimal& quantity, const Core::Decimal& price);
  // "home-reserve": the decimal, or "default" with none.
  static std::string HomeReserve(const std::optional<Core::Decimal>& reserve);
  // "queue-work": "craft:recipe:count", "collect-gear:item", "deposit:resource:amount" / "collect:...".
  static std::string QueueCraft(std::string_view recipeId, std::int32_t count);
  static std::string QueueCollectGear(std::string_view itemId);
  static std::string QueueTransfer(bool deposit, std::string_view resource, const Core::Decimal& amount);
  // "send-evacuation-convoy": "auto" for people and cargo, "none" for people only.
  static std::string ConvoyCargo(bool withCargo);
  // "enroll": risk:duty.
  static std::string Enrollment(std::string_view riskTier, std::string_view duty);

  // --- toggles and cycles: the next state from the current one ---
  static std::string Toggle(bool on);
  // "off" when the depot zone already recalls automatically, else "on".
  static std::string AutoRecall(const LogisticsState& logistics, std::int32_t depotZone);
  // "off" when the troop already holds a roadside post, else "on".
  static std::string Support(const TroopState& troop);
  // zone:off when the zone is already a fallback, else zone:on.
  static std::string Fallback(const WithdrawalState& withdrawal, std::int32_t zone);
  // "1" with two ranks, else "2".
  static std::string FormationDepth(const FormationState& formation);
  // "simultaneous" while staged, else "staged".
  static std::string WithdrawalMode(const WithdrawalState& withdrawal);
  // none -> "alive:3" -> "alive:1" -> "health:40" -> "off".
  static std::string RetreatTrigger(const WithdrawalState& withdrawal);
  // continue -> return -> reroute -> continue; an unknown response gives "return".
  static std::string TransportResponse(const TransportState& transport);
  // "rapid-service:off" while rapid service is allowed, else "rapid-service:on".
  static std::string RapidService(const SmithingState& smithing);
  // "extra-inputs:timber:iron", two amounts.
  static std::string ExtraInputs(const Core::Decimal& timber, const Core::Decimal& iron);
  // The gear screen's shortcut: "extra-inputs:5:5" while no extra inputs are allowed, else "extra-inputs:0:0".
  static std::string ExtraInputsShortcut(const SmithingState& smithing);
  // "supply-priority": the whole loading order joined by ','.
  static std::string SupplyPriority(const std::vector<std::string>& order);
  // The loading order (the company's, or the default when it has none) with the
  // resource moved one place up or down; unchanged at either end or when absent.
  static std::string SupplyPriorityMoved(const LogisticsState& logistics, std::string_view resource, bool up);
};

}  // namespace Quorvane::Domain
