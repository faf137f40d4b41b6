// Depot logistics and the exchange's proceeds over small states built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/MarketSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace Quorvane::Domain;
using namespace RuleStates;
using Core::Decimal;

// Appends a new record on every call without looking for one that already covers the zone, so two
// calls with the same zone leave two records there. The returned handle shares the record with the
// state, which lets a test compare it with what a lookup finds.
Ref<ForwardDepotStock> Depot(CompanyState& state, std::int32_t zone,
                             std::initializer_list<std::pair<const char*, Decimal>> stock) {
  auto depot = Ref<ForwardDepotStock>::New();
  depot.Mut().Zone = zone;
  for (const auto& [resource, amount] : stock) depot.Mut().Stock.Set(resource, amount);
  state.Logistics.Mut().Depots.Add(depot);
  return depot;
}

// Builds an item that meets the three conditions for counting as a forward depot's own: the
// company's owner id, the depot location and the zone. The owner is read from the state, so the
// state needs its id beforehand. Callers spoil a condition through the returned handle after the
// item is already in the list.
Ref<EquipmentItem> Stored(CompanyState& state, const char* id, const char* templateId, std::int32_t zone) {
  auto item = Ref<EquipmentItem>::New();
  item.Mut().Id = id;
  item.Mut().TemplateId = templateId;
  item.Mut().OwnerId = state.Id;
  item.Mut().SetLocation("ForwardDepot");
  item.Mut().DepotZone = zone;
  state.Equipment.Mut().Items.Add(item);
  return item;
}

TEST(LogisticsSystem, BusyWhenPostedOrRunningACaravan) {
  auto state = Company("Defending");
  state.Mut().Logistics.Mut().Posts.Set("posted", 2);
  auto trip = Ref<CaravanTrip>::New();
  trip.Mut().RunnerId = "runner";
  state.Mut().Logistics.Mut().Caravans.Add(trip);
  EXPECT_TRUE(LogisticsSystem::IsBusy(*state, "posted"));
  EXPECT_TRUE(LogisticsSystem::IsBusy(*state, "runner"));
  EXPECT_FALSE(LogisticsSystem::IsBusy(*state, "idle"));
  // A default Text names nobody, so it must match neither the post nor the runner.
  EXPECT_FALSE(LogisticsSystem::IsBusy(*state, Text()));
}

TEST(LogisticsSystem, OperationalDepots) {
  struct Case {
    const char* name;
    const char* phase;
    std::int32_t companyZone;
    std::int32_t zone;
    bool finalStand;
    bool damaged;
    bool expected;
  };
  // The site under test stands in zone 2 and the first number is the company's zone, so the depot
  // serves while that number is 2 or higher and is cut off at 1. The later rows keep the company
  // in zone 2 and spoil something else.
  const std::vector<Case> cases = {
      {"intact depot at the front", "Defending", 2, 2, false, false, true},
      {"behind the front", "Defending", 3, 2, false, false, true},
      {"beyond the front", "Defending", 1, 2, false, false, false},
      {"home zone", "Defending", 2, 0, false, false, false},
      {"defeated", "Defeated", 2, 2, false, false, false},
      {"final stand pulls the front home", "FinalStand", 2, 2, true, false, false},
      {"damaged depot", "Defending", 2, 2, false, true, false},
  };
  for (const Case& c : cases) {
    auto state = Company(c.phase, c.companyZone);
    state.Mut().FinalStand.Mut().Active = c.finalStand;
    AddSite(state.Mut(), "forward-depot", 2, 0).Mut().Damaged = c.damaged;
    // Without this undamaged site in zone 0, the home zone row would be refused for want of a site
    // and would prove nothing about the home zone itself.
    AddSite(state.Mut(), "forward-depot", 0, 1);
    EXPECT_EQ(LogisticsSystem::Operational(*state, c.zone), c.expected) << c.name;
  }
  // Same phase and zones as the first row, so the missing site is the one difference.
  auto bare = Company("Defending", 2);
  EXPECT_FALSE(LogisticsSystem::Operational(*bare, 2)) << "no depot site";
}

TEST(LogisticsSystem, StockHeldAndWeights) {
  auto state = Company("Defending", 3);
  auto first = Depot(state.Mut(), 1, {{"food", 100}, {"iron", 50}});
  Depot(state.Mut(), 1, {{"food", 999}});  // a second record of the zone is never read
  Depot(state.Mut(), 2, {{"iron", 150}});
  EXPECT_EQ(LogisticsSystem::Stock(*state, 1), first);
  // A zone without a record gives a null handle here, while Held reads the same zone as zero.
  EXPECT_TRUE(LogisticsSystem::Stock(*state, 5).IsNull());
  EXPECT_EQ(LogisticsSystem::Held(*state, 1, "food"), Decimal(100));
  EXPECT_EQ(LogisticsSystem::Held(*state, 1, "gold"), Decimal(0));
  EXPECT_EQ(LogisticsSystem::Held(*state, 5, "food"), Decimal(0));

  // 100 food at weight 1 and 50 iron at weight 3 make 250, which leaves 150 of the 400 a depot can
  // carry. In zone 2, 150 iron weigh 450, and the free weight goes to -50 instead of stopping at
  // zero. Zone 4 has no record and counts as an empty depot.
  EXPECT_EQ(LogisticsSystem::DepotWeight(*state, 1), Decimal(250));
  EXPECT_EQ(LogisticsSystem::FreeWeight(*state, 1), Decimal(150));
  EXPECT_EQ(LogisticsSystem::FreeWeight(*state, 2), Decimal(-50));
  EXPECT_EQ(LogisticsSystem::FreeWeight(*state, 4), Decimal(400));
}

TEST(LogisticsSystem, DepotItemsAreTheCompanysOwnAtThatDepotById) {
  auto state = Company("Defending", 3);
  // Added as "b" before "a", so a result in order of insertion would fail the comparison below.
  Stored(state.Mut(), "b", "bow", 1);
  Stored(state.Mut(), "a", "shield", 1);
  Stored(state.Mut(), "c", "bow", 2);                       // another depot
  Stored(state.Mut(), "d", "bow", 1).Mut().OwnerId = "c2";  // another company's
  Stored(state.Mut(), "e", "bow", 1).Mut().SetLocation("HomeDepot");
  Stored(state.Mut(), "B", "sword", 1);  // ordinal: capitals first
  std::vector<std::string> ids;
  for (const auto& item : LogisticsSystem::DepotItems(*state, 1)) ids.push_back(item->Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"B", "a", "b"}));
  // Items add their carried weight to the stock's: shield 5, bow 2, sword 2.
  Depot(state.Mut(), 1, {{"food", 10}});
  // 10 food at weight 1 plus 9 for the three listed items make 19, and 400 - 19 leaves 381. The
  // three bows that DepotItems leaves out must not weigh on this depot either.
  EXPECT_EQ(LogisticsSystem::DepotWeight(*state, 1), Decimal(19));
  EXPECT_EQ(LogisticsSystem::FreeWeight(*state, 1), Decimal(381));
}

// Iron weighs 3 a unit, so the product lies beyond the decimal range and the weight stops at the
// largest value. The free weight is then an ordinary subtraction from 400, far below zero but
// still within range.
TEST(LogisticsSystem, AbsurdStockSaturatesInsteadOfFailing) {
  auto state = Company("Defending", 1);
  Depot(state.Mut(), 1, {{"iron", Decimal::MaxValue()}});
  EXPECT_EQ(LogisticsSystem::DepotWeight(*state, 1), Decimal::MaxValue());
  EXPECT_EQ(LogisticsSystem::FreeWeight(*state, 1), Decimal(400) - Decimal::MaxValue());
}

TEST(LogisticsSystem, PriorityFallsBackToTheDefaultOrder) {
  const std::vector<std::string> defaults = {"medical", "food", "gold", "timber", "iron"};
  // Copies the list into plain strings, so that one comparison covers both content and order.
  auto texts = [](const Core::List<Text>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t.Get());
    return out;
  };
  auto state = Company("Defending");
  EXPECT_EQ(texts(LogisticsSystem::Priority(*state)), defaults) << "none set";
  state.Mut().Logistics.Mut().Priority = Core::List<Text>::New();
  EXPECT_EQ(texts(LogisticsSystem::Priority(*state)), defaults) << "present but empty";
  state.Mut().Logistics.Mut().Priority = {"iron", "food"};
  // A list with entries comes back as it is, not copied or completed: medical, gold and timber are
  // simply absent from the result.
  EXPECT_TRUE(LogisticsSystem::Priority(*state).SameAs(state->Logistics->Priority)) << "the company's own list";
}

TEST(LogisticsSystem, HomeReservesKeepTwoHoursOfUpkeep) {
  auto state = Company("Defending");
  AddTrainedTroop(state.Mut(), "a1", "archer");  // 1 food, 1.5 gold
  AddTrainedTroop(state.Mut(), "a2", "archer");
  AddTrainedTroop(state.Mut(), "r1", "recruit");                            // not in the job table: 1 and 1
  AddTrainedTroop(state.Mut(), "away", "archer").Mut().TourUntilTick = 50;  // on tour: not fed at home
  AddTrainedTroop(state.Mut(), "dead", "archer", 0);
  auto hound = AddTrainedTroop(state.Mut(), "h1", "hound");  // a companion eats its creature's food, no gold
  hound.Mut().Kind = "Companion";
  auto delivering = AddTrainedTroop(state.Mut(), "h2", "hound");
  delivering.Mut().Kind = "Companion";
  delivering.Mut().Assignment = "kennel-delivery";  // not eating at home yet

  // Two archers, the recruit and the first hound eat 4 food an hour, and 1.5 + 1.5 + 1 gold is
  // paid an hour, so two hours keep back 8 of each. The touring archer, the dead one and the hound
  // still in delivery add nothing.
  auto reserves = LogisticsSystem::HomeReserves(*state, 0);
  // Copied in iteration order, so the comparison also fixes the order of the entries, which is
  // that of the default priority.
  std::vector<std::pair<std::string, Decimal>> entries(reserves.begin(), reserves.end());
  const std::vector<std::pair<std::string, Decimal>> expected = {
      {"medical", 0}, {"food", 8}, {"gold", 8}, {"timber", 0}, {"iron", 0}};
  EXPECT_EQ(entries, expected);

  // A reserve set by the company replaces the computed one for that resource alone: food drops
  // from 8 to 5 while gold keeps its computed 8.
  state.Mut().Logistics.Mut().Reserves = Core::Map<std::string, Decimal>::New();
  state.Mut().Logistics.Mut().Reserves.Set("food", 5);
  state.Mut().Logistics.Mut().Reserves.Set("stone", 9);  // not a resource: ignored
  reserves = LogisticsSystem::HomeReserves(*state, 0);
  EXPECT_EQ(reserves.Count(), 5u);
  EXPECT_EQ(reserves.GetOr("food"), Decimal(5));
  EXPECT_EQ(reserves.GetOr("gold"), Decimal(8));
  EXPECT_FALSE(reserves.Contains("stone"));
  // The result is a separate map even when the company has set its own reserves, since it also
  // carries the computed entries.
  EXPECT_FALSE(reserves.SameAs(state->Logistics->Reserves));
}

TEST(LogisticsSystem, HomeReservesFeedCompanionsLessTheirHandlersRations) {
  struct Case {
    const char* name;
    int passives;  // field-rations slotted this many times (each distinct id counts once)
    double buff;   // a live upkeep buff of field-rations
    double handlerHealth;
    const char* food;
  };
  // A hound eats 1 food an hour, a war boar 2; two hours of that are kept back.
  const std::vector<Case> cases = {
      {"no rations", 0, 0, 60, "6"},
      {"rations slotted twice count once", 2, 0, 60, "4.50"},
      {"buff on top, cut held at a half", 1, 0.5, 60, "3.0"},
      {"dead handler cuts nothing", 1, 0.5, 0, "6"},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending");
    auto handler = AddTrainedTroop(state.Mut(), "handler", "handler", c.handlerHealth);
    // This tick lies before the 100 passed to HomeReserves, yet the handler still counts as away.
    // Fed at home, it would add its own upkeep to the food and gold expected below.
    handler.Mut().TourUntilTick = 1;  // away on tour: not fed at home, still cutting
    auto& abilities = handler.Mut().Abilities.Mut();
    abilities.Known.Add("field-rations");
    for (int i = 0; i < c.passives; ++i) abilities.Passive.Add("field-rations");
    if (c.buff > 0) {
      auto buff = Ref<AbilityBuff>::New();
      buff.Mut().AbilityId = "field-rations";
      buff.Mut().Effect = "companion-upkeep";
      buff.Mut().Power = c.buff;
      // One tick past the 100 passed below, so the buff is still in force.
      buff.Mut().UntilTick = 101;
      abilities.Buffs.Add(buff);
    }
    for (const char* creature : {"hound", "war-boar"}) {
      auto companion = AddTrainedTroop(state.Mut(), creature, creature);
      companion.Mut().Kind = "Companion";
      companion.Mut().HandlerId = "handler";
    }
    const auto reserves = LogisticsSystem::HomeReserves(*state, 100);
    // Compared as text, which fixes the number of decimals as well as the value: "4.50" and "3.0"
    // keep their trailing zeros.
    EXPECT_EQ(reserves.GetOr("food").ToString(), c.food) << c.name;
    EXPECT_EQ(reserves.GetOr("gold"), Decimal(0)) << c.name;
  }
}

TEST(LogisticsSystem, DangerNearTheCompanysOwnForwardDepot) {
  struct Case {
    const char* name;
    std::int32_t zone;
    bool finalStand;
    float position;
    double health;
    bool expected;
  };
  // The limit of 16 is inclusive. Both 16 and 16.5 are exact as floats, so rounding cannot blur
  // the edge.
  const std::vector<Case> cases = {
      {"enemy at 16 counts", 2, false, 16.0f, 10, true},
      {"enemy at 16.5 does not", 2, false, 16.5f, 10, false},
      {"dead enemy never counts", 2, false, 5.0f, 0, false},
      {"final stand", 2, true, 100.0f, 10, true},
      {"other zone, even in a final stand", 1, true, 5.0f, 10, false},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending", 2);
    state.Mut().FinalStand.Mut().Active = c.finalStand;
    AddEnemy(state.Mut(), c.health, c.position);
    EXPECT_EQ(LogisticsSystem::DangerNear(*state, c.zone), c.expected) << c.name;
  }
  // The zone asked for is the company's own and the final stand is on, so zone 0 itself has to be
  // what refuses.
  auto home = Company("FinalStand", 0);
  home.Mut().FinalStand.Mut().Active = true;
  EXPECT_FALSE(LogisticsSystem::DangerNear(*home, 0)) << "the home has no forward depot";
}

TEST(LogisticsSystem, PostedAtSkipsDeadAndMissingRunners) {
  auto state = Company("Defending", 3);
  AddTrainedTroop(state.Mut(), "dead", "supply-runner", 0);
  auto second = AddTrainedTroop(state.Mut(), "second", "supply-runner");
  auto elsewhere = AddTrainedTroop(state.Mut(), "elsewhere", "supply-runner");
  auto& posts = state.Mut().Logistics.Mut().Posts;
  // Two unusable posts name zone 2 ahead of the usable one. A search that stopped at the first
  // post for the zone would return nobody or the dead runner.
  posts.Set("gone", 2);  // no such troop
  posts.Set("dead", 2);
  posts.Set("elsewhere", 1);
  posts.Set("second", 2);
  EXPECT_EQ(LogisticsSystem::PostedAt(*state, 2), second);
  EXPECT_EQ(LogisticsSystem::PostedAt(*state, 1), elsewhere);
  EXPECT_TRUE(LogisticsSystem::PostedAt(*state, 3).IsNull());
}

TEST(LogisticsSystem, HasFrameNeedsTheCompanysWorkingFrameInTheMainHand) {
  struct Case {
    const char* name;
    // A plain function pointer, so the rows can use lambdas without captures; one that captures
    // would not compile here.
    void (*change)(EquipmentItem&);
    bool expected;
  };
  const std::vector<Case> cases = {
      {"functional frame", [](EquipmentItem&) {}, true},
      {"broken", [](EquipmentItem& i) { i.Durability = 0; }, false},
      {"off hand", [](EquipmentItem& i) { i.Slot = "off-hand"; }, false},
      {"another company's", [](EquipmentItem& i) { i.OwnerId = "c2"; }, false},
      {"worn by another", [](EquipmentItem& i) { i.SetTroopId("r2"); }, false},
      {"not a frame", [](EquipmentItem& i) { i.TemplateId = "bow"; }, false},
      {"in the depot", [](EquipmentItem& i) { i.SetLocation("HomeDepot"); }, false},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending");
    // Starts from a frame that counts and applies the row's single change, so a wrong result
    // points at one condition.
    c.change(WearNamed(state.Mut(), "r1", "carrying-frame").Mut());
    EXPECT_EQ(LogisticsSystem::HasFrame(*state, "r1"), c.expected) << c.name;
  }
}

TEST(MarketSystem, ProceedsKeepNinetyFivePercentCutToHundredths) {
  // The product is floored to hundredths: 1.05 * 0.95 = 0.9975 becomes 0.99, and 0.01 yields
  // 0.0095 and so nothing. Flooring moves negative amounts away from zero, so -0.9405 becomes
  // -0.95.
  const std::vector<std::pair<Decimal, std::string>> cases = {
      {10, "9.5"},        {0.99_m, "0.94"}, {0.01_m, "0"},      {0, "0"},
      {100, "95"},        {1.05_m, "0.99"}, {-0.99_m, "-0.95"},  // toward negative infinity
      {12.34_m, "11.72"},
  };
  for (const auto& [gross, expected] : cases)
    EXPECT_EQ(MarketSystem::Proceeds(gross).ToString(), expected) << gross.ToString();
  // The largest amounts cannot be scaled by 100 and are still cut, not refused.
  EXPECT_NO_THROW(MarketSystem::Proceeds(Decimal::MaxValue()));
  EXPECT_NO_THROW(MarketSystem::Proceeds(Decimal::MinValue()));
  // At this size the cut falls on whole units, not on hundredths.
  const Decimal big = MarketSystem::Proceeds(Decimal::MaxValue());
  EXPECT_EQ(big, Decimal::Floor(Decimal::MaxValue() * 0.95_m));
}

}  // namespace
