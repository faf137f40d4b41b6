/*
 * Checks the table of order types against the texts that the value builders produce for them.
 * Small helpers build a state with only the fields a builder reads; Rows feeds those states to the
 * builders and sets each result beside the literal text expected on the wire. The tests then look
 * up each row's type in the table, compare the texts, and hold null targets and values to what the
 * table declares. Coverage is checked as well, so a type added to the table without a row here
 * fails.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/FormationState.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/OrderTypes.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/TransportState.h"
#include "Quorvane.Domain/TroopState.h"
#include "Quorvane.Domain/WithdrawalState.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Text;
using Domain::OrderTarget;
using Domain::OrderTypes;
using Domain::OrderValue;
using V = Domain::OrderValues;

// RetreatTrigger writes the setting that follows the current one: "" gives "alive:3", alive at 3
// gives "alive:1", alive at 1 or below gives "health:40", and health gives "off". The kind is
// matched exactly, so "Alive" also ends in "off".
Domain::WithdrawalState Trigger(const char* kind, int threshold) {
  Domain::WithdrawalState w;
  w.TriggerKind = kind;
  w.TriggerThreshold = threshold;
  return w;
}
Domain::WithdrawalState Mode(const char* mode) {
  Domain::WithdrawalState w;
  w.Mode = mode;
  return w;
}
// TransportResponse also steps forward: "continue" to "return", "return" to "reroute", "reroute"
// back to "continue". A text it does not know, such as "Continue", is treated like "continue" and
// gives "return".
Domain::TransportState Response(const char* response) {
  Domain::TransportState t;
  t.DefaultResponse = response;
  return t;
}
Domain::FormationState Ranks(int ranks) {
  Domain::FormationState f;
  f.Ranks = ranks;
  return f;
}
// RapidService writes the opposite of the stored flag, so true gives "rapid-service:off".
// ExtraInputsShortcut looks at both allowances: 0 and 0 give "extra-inputs:5:5", but timber 0 with
// iron 1 gives "extra-inputs:0:0", so one allowance in use is enough to clear both.
Domain::SmithingState Smithing(bool rapid, Core::Decimal timber, Core::Decimal iron) {
  Domain::SmithingState s;
  s.RapidService = rapid;
  s.ExtraTimberAllowance = timber;
  s.ExtraIronAllowance = iron;
  return s;
}
Domain::TroopState Assigned(const char* assignment) {
  Domain::TroopState t;
  t.Assignment = assignment;
  return t;
}
// An empty vector becomes an empty list here, not a null one; Rows builds the null case by hand.
// Priority starts null in a new state, so it needs a list of its own before the loop can add to
// it.
Domain::LogisticsState Logistics(std::vector<std::int32_t> autoRecall, std::vector<std::string> priority) {
  Domain::LogisticsState l;
  l.AutoRecall = Core::List<std::int32_t>::From(std::move(autoRecall));
  l.Priority = Core::List<Text>::New();
  for (auto& p : priority) l.Priority.Add(p);
  return l;
}

// A Text written as {} is null, which is different from "", and the null checks below depend on
// that. In rows with a fixed value both columns hold the same text; the builder rows are the ones
// that test a conversion.
struct Row {
  const char* type;
  Text target;
  Text value;     // as a builder writes it
  Text expected;  // the text on the wire
};

// Most builders return a std::string, which cannot be null. OffRoadFlag goes into its rows without
// this wrapper because its result is null when the flag is false.
Text T(std::string s) { return Text(std::move(s)); }

// Every order type with the value texts its builders write, as sent.
std::vector<Row> Rows() {
  // Depot 2 is a fallback and 3 is not. The text carries the state after the switch, hence "2:off"
  // and "3:on"; the auto-recall rows follow the same rule.
  Domain::WithdrawalState fallbacks;
  fallbacks.Fallbacks.Add(2);
  const auto recall = Logistics({2}, {});
  // With null lists, SupplyPriorityMoved starts from medical, food, gold, timber, iron. Moving
  // food up swaps it with medical and moving gold down swaps it with timber. Moving medical up or
  // iron down changes nothing, since each is already at its end. With a list of gold and food,
  // moving "wood" leaves the order alone.
  Domain::LogisticsState noLists;
  noLists.AutoRecall = nullptr;
  noLists.Priority = nullptr;
  const char* payload = R"({"abilityId":"shield-wall","targetId":null})";
  // Two number formats run through these rows. Amount, ResourceAmount and ExtraInputs round to two
  // places and drop trailing zeros, so 2.50 becomes "2.5" and 0.125 becomes "0.13". DecimalText,
  // Donation, HomeReserve and Listing keep the digits as given, so 2.50 stays "2.50" and 2.250
  // stays "2.250". Equip and Unequip add ":off-road" only when the flag is true and the number
  // after it is above 0: true with 2 adds it, while true with 0 or false with 2 does not.
  return {
      {"ability-order", "t1", payload, payload},
      {"acknowledge-report", {}, T(V::Integer(123456789012)), "123456789012"},
      {"advance", {}, {}, {}},
      {"assess", "t1", {}, {}},
      {"assign", "t1", "food", "food"},
      {"assign", "t1", "idle", "idle"},
      {"assign-construction", "p1", "b1", "b1"},
      {"assign-escort", "s1", "r1", "r1"},
      {"assign-escort", "s1", T(std::string(V::None)), "none"},
      {"auto-recall", T(V::Integer(2)), T(V::AutoRecall(recall, 2)), "off"},
      {"auto-recall", T(V::Integer(3)), T(V::AutoRecall(recall, 3)), "on"},
      {"auto-recall", T(V::Integer(3)), T(V::AutoRecall(noLists, 3)), "on"},
      {"bond-companion", "h1", "c1", "c1"},
      {"build", "b1", "food-plot", "food-plot"},
      {"build", "b1", T(V::Placement("food-plot", 2, 5)), "food-plot:2:5"},
      {"buy", "L1", T(V::DecimalText(2.50_m)), "2.50"},
      {"buy-companion", {}, "hound", "hound"},
      {"buy-gear", {}, "sword", "sword"},
      {"buy-listed-gear", "G1", {}, {}},
      {"buy-valor", {}, "rebuild-bundle", "rebuild-bundle"},
      {"cancel-construction", "p1", {}, {}},
      {"cancel-enrollment", "t1", {}, {}},
      {"cancel-gear-listing", "G1", {}, {}},
      {"cancel-instruction", "t1", {}, {}},
      {"cancel-listing", "L1", {}, {}},
      {"cancel-work", "w1", {}, {}},
      {"clear-ruins", {}, T(V::ZonePlot(1, 4)), "1:4"},
      {"clear-ruins", {}, T(V::ZonePlot(-1, 0)), "-1:0"},
      {"collect", {}, T(V::ResourceAmount("food", 10.256_m, false)), "food:10.26"},
      {"collect", {}, T(V::ResourceAmount("iron", 2.50_m, true)), "iron:2.5:off-road"},
      {"collect", {}, T(V::ResourceAmount("gold", 0.005_m, false)), "gold:0.01"},
      {"collect-gear", "i1", V::OffRoadFlag(true), "off-road"},
      {"collect-gear", "i1", V::OffRoadFlag(false), {}},
      {"commit-evacuation", {}, "nation-b", "nation-b"},
      {"confirm-promotion", "t1", {}, {}},
      {"construction-overtime", {}, payload, payload},
      {"craft", "s1", "iron-sword", "iron-sword"},
      {"deploy", "t1", T(V::Deployment(1, 1, 0, 8)), "1:1:0:8"},
      {"deploy", "t1", T(std::string(V::SendHome)), "-1"},
      {"deposit", {}, T(V::ResourceAmount("medical", 1000000_m, false)), "medical:1000000"},
      {"deposit-gear", "i1", V::OffRoadFlag(false), {}},
      {"display-trophy", {}, "tr1", "tr1"},
      {"donate", "adv1", T(V::Donation("food", 12.50_m)), "food:12.50"},
      {"enroll", "t1", T(V::Enrollment("standard", "frontline")), "standard:frontline"},
      {"equip", "i1", T(V::Equip("t1", "main-hand", true, 0)), "t1:main-hand"},
      {"equip", "i1", T(V::Equip("t1", "main-hand", true, 2)), "t1:main-hand:off-road"},
      {"equip", "i1", T(V::Equip("t1", "main-hand", false, 2)), "t1:main-hand"},
      {"equip-ability", "t1", "shield-wall", "shield-wall"},
      {"fallback", {}, T(V::Fallback(fallbacks, 2)), "2:off"},
      {"fallback", {}, T(V::Fallback(fallbacks, 3)), "3:on"},
      {"formation-depth", {}, T(V::FormationDepth(Ranks(2))), "1"},
      {"formation-depth", {}, T(V::FormationDepth(Ranks(1))), "2"},
      {"hire", "c1", {}, {}},
      {"home-reserve", "food", T(V::HomeReserve(40.50_m)), "40.50"},
      {"home-reserve", "gold", T(V::HomeReserve(std::nullopt)), "default"},
      {"list", {}, T(V::Listing("iron", 10_m, 2.250_m)), "iron:10:2.250"},
      {"list-gear", "i1", T(V::DecimalText(15_m)), "15"},
      {"load-medical", "m1", T(V::Amount(10.256_m)), "10.26"},
      {"load-medical", "m1", T(V::Amount(-0.005_m)), "-0.01"},
      {"medical-compounding-allowance", {}, payload, payload},
      {"medical-refill-policy", "m1", payload, payload},
      {"pause-construction", "p1", {}, {}},
      {"post-runner", "r1", T(V::RunnerPost(2, true)), "2:off-road"},
      {"post-runner", "r1", T(V::RunnerPost(std::nullopt, false)), "none"},
      {"post-runner", "r1", T(V::RunnerPost(std::nullopt, true)), "none:off-road"},
      {"promote", "t1", "trauma-specialist", "trauma-specialist"},
      {"queue-work", "s1", T(V::QueueCraft("iron-sword", 3)), "craft:iron-sword:3"},
      {"queue-work", {}, T(V::QueueCollectGear("i7")), "collect-gear:i7"},
      {"queue-work", {}, T(V::QueueTransfer(true, "food", 2.50_m)), "deposit:food:2.5"},
      {"queue-work", {}, T(V::QueueTransfer(false, "timber", 1.005_m)), "collect:timber:1.01"},
      {"recall-stock", "2", T(V::RecallRoute(false)), "road"},
      {"recall-stock", "2", T(V::RecallRoute(true)), "off-road"},
      {"repair", "i1", {}, {}},
      {"repair-facility", "b1", T(V::ZonePlot(0, 3)), "0:3"},
      {"replace-enrollment", "t2", "t1", "t1"},
      {"restart", {}, {}, {}},
      {"retreat", {}, {}, {}},
      {"retreat-trigger", {}, T(V::RetreatTrigger(Trigger("", 0))), "alive:3"},
      {"retreat-trigger", {}, T(V::RetreatTrigger(Trigger("alive", 3))), "alive:1"},
      {"retreat-trigger", {}, T(V::RetreatTrigger(Trigger("alive", 1))), "health:40"},
      {"retreat-trigger", {}, T(V::RetreatTrigger(Trigger("alive", -2))), "health:40"},
      {"retreat-trigger", {}, T(V::RetreatTrigger(Trigger("health", 40))), "off"},
      {"retreat-trigger", {}, T(V::RetreatTrigger(Trigger("Alive", 3))), "off"},
      {"send-evacuation-convoy", T(std::string(V::Auto)), T(V::ConvoyCargo(true)), "auto"},
      {"send-evacuation-convoy", T(std::string(V::Auto)), T(V::ConvoyCargo(false)), "none"},
      {"smithing-kit", "a1", T(V::Amount(3_m)), "3"},
      {"smithing-permission", {}, T(V::RapidService(Smithing(true, 0, 0))), "rapid-service:off"},
      {"smithing-permission", {}, T(V::RapidService(Smithing(false, 0, 0))), "rapid-service:on"},
      {"smithing-permission", {}, T(V::ExtraInputs(2.5_m, 0.125_m)), "extra-inputs:2.5:0.13"},
      {"smithing-permission", {}, T(V::ExtraInputsShortcut(Smithing(false, 0, 0))), "extra-inputs:5:5"},
      {"smithing-permission", {}, T(V::ExtraInputsShortcut(Smithing(false, 0, 1))), "extra-inputs:0:0"},
      {"start-defense", {}, {}, {}},
      {"station", "t1", T(V::Station(3)), "3"},
      {"station", "t1", T(V::Station(std::nullopt)), "-1"},
      {"stock-gear", T(V::ItemIds({"i1", "i2", "i3"})), T(V::StockGear(2, true)), "2:off-road"},
      {"stock-gear", T(V::ItemIds({"i1"})), T(V::StockGear(1, false)), "1"},
      {"stock-order", "2", payload, payload},
      {"stow-trophy", {}, "tr1", "tr1"},
      {"supply-priority",
       {},
       T(V::SupplyPriority({"food", "medical", "gold", "timber", "iron"})),
       "food,medical,gold,timber,iron"},
      {"supply-priority", {}, T(std::string(V::Default)), "default"},
      {"supply-priority", {}, T(V::SupplyPriorityMoved(noLists, "food", true)), "food,medical,gold,timber,iron"},
      {"supply-priority", {}, T(V::SupplyPriorityMoved(noLists, "medical", true)), "medical,food,gold,timber,iron"},
      {"supply-priority", {}, T(V::SupplyPriorityMoved(noLists, "gold", false)), "medical,food,timber,gold,iron"},
      {"supply-priority", {}, T(V::SupplyPriorityMoved(noLists, "iron", false)), "medical,food,gold,timber,iron"},
      {"supply-priority", {}, T(V::SupplyPriorityMoved(Logistics({}, {"gold", "food"}), "food", true)), "food,gold"},
      {"supply-priority", {}, T(V::SupplyPriorityMoved(Logistics({}, {"gold", "food"}), "wood", true)), "gold,food"},
      {"support", "t1", T(V::Support(Assigned("support"))), "off"},
      {"support", "t1", T(V::Support(Assigned("idle"))), "on"},
      {"train", "t1", "archer", "archer"},
      {"train-ability", "t1", "volley", "volley"},
      {"train-companion", "c1", {}, {}},
      {"transfer-stock", "1", payload, payload},
      {"transport-response", {}, T(V::TransportResponse(Response("continue"))), "return"},
      {"transport-response", {}, T(V::TransportResponse(Response("return"))), "reroute"},
      {"transport-response", {}, T(V::TransportResponse(Response("reroute"))), "continue"},
      {"transport-response", {}, T(V::TransportResponse(Response("Continue"))), "return"},
      {"unequip", "t1", T(V::Unequip("off-hand", true, 1)), "off-hand:off-road"},
      {"unequip", "t1", T(V::Unequip("off-hand", true, 0)), "off-hand"},
      {"unequip-ability", "t1", "volley", "volley"},
      {"unload-medical", "m1", T(V::Amount(4.999_m)), "5"},
      {"unload-medical", "m1", T(V::DecimalText(7.125_m)), "7.125"},
      {"withdrawal-mode", {}, T(V::WithdrawalMode(Mode("Staged"))), "simultaneous"},
      {"withdrawal-mode", {}, T(V::WithdrawalMode(Mode("Simultaneous"))), "staged"},
      {"withdrawal-mode", {}, T(V::WithdrawalMode(Mode("staged"))), "staged"},
  };
}

TEST(OrderTypes, TheTableIsSortedAndFindsEveryType) {
  const auto all = OrderTypes::All();
  ASSERT_EQ(all.size(), 75u);
  // The strict comparison rules out duplicates as well as disorder.
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].Type, all[i].Type) << all[i].Type;
  for (const auto& entry : all) {
    // Compares addresses, not contents: Find must point into the same storage that All exposes, so
    // All cannot hand out copies of the entries.
    EXPECT_EQ(OrderTypes::Find(entry.Type), &entry);
    // Ties two columns together in both directions: a payload type names its record, and a type
    // without a payload leaves that name empty.
    EXPECT_EQ(entry.Value == OrderValue::Payload, !entry.PayloadRecord.empty()) << entry.Type;
  }
  // Lookup is exact, so a capital or a trailing blank misses. "aaa" sorts before the first type
  // and "zzz" after the last, which takes the search past either end of the table.
  for (const char* unknown : {"", "Advance", "advance ", "zzz", "aaa"}) EXPECT_EQ(OrderTypes::Find(unknown), nullptr);
  EXPECT_EQ(OrderTypes::Find("transfer-stock")->PayloadRecord, "StockTransfer");
  EXPECT_EQ(OrderTypes::Find("stock-gear")->Target, OrderTarget::Items);
}

TEST(OrderTypes, EveryTypeWithItsValueTexts) {
  std::set<std::string> covered;
  for (const Row& row : Rows()) {
    const auto* entry = OrderTypes::Find(row.type);
    // An assert, because the checks below read through entry.
    ASSERT_NE(entry, nullptr) << row.type;
    covered.insert(row.type);
    EXPECT_EQ(row.value, row.expected) << row.type << ": " << row.value.Get();
    // A null target or value exactly where the table says there is none.
    if (entry->Target != OrderTarget::TroopOrNone) {
      // Comparing two booleans tests both directions: a missing target where one is needed fails,
      // and so does a target where the table has none. TroopOrNone is exempt because both forms
      // are valid, as the queue-work rows show with "s1" and with null.
      EXPECT_EQ(row.target.IsNull(), entry->Target == OrderTarget::None) << row.type;
    }
    // OffRoadFlag gets no null check in either branch: collect-gear sends "off-road" or null
    // depending on the flag.
    const bool mayBeNull = entry->Value == OrderValue::None || entry->Value == OrderValue::OffRoadFlag;
    if (entry->Value == OrderValue::None) {
      EXPECT_TRUE(row.value.IsNull()) << row.type;
    } else if (!mayBeNull) {
      EXPECT_FALSE(row.value.IsNull()) << row.type;
    }
  }
  // Each covered type was found in the table, so equal sizes mean that no table entry lacks a row.
  EXPECT_EQ(covered.size(), OrderTypes::All().size());
}

// Halves move away from zero on both sides: 10.255 gives "10.26" and -10.255 gives "-10.26", where
// rounding halves upward would give "-10.25". A small negative that rounds to nothing loses its
// sign, so -0.004 gives "0", and whole results have no decimal point.
TEST(OrderValues, AmountsRoundToTwoPlacesAwayFromZero) {
  const std::vector<std::pair<Core::Decimal, const char*>> cases{
      {10.256_m, "10.26"}, {10.255_m, "10.26"},
      {10.254_m, "10.25"}, {-10.255_m, "-10.26"},
      {2.50_m, "2.5"},     {2.00_m, "2"},
      {0_m, "0"},          {-0.004_m, "0"},
      {0.995_m, "1"},      {123456789.1_m, "123456789.1"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(V::Amount(value), text) << value.ToString();
}

}  // namespace
