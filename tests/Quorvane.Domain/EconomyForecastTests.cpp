/*
 * Checks what a company's troops cost in food and gold. States are filled through AddTroop and
 * then read two ways: Upkeep splits the cost into persons and companions, while UpkeepPerHour
 * gives one figure for a named good. Both are asserted on the same state, so the two readings have
 * to agree.
 */
#include <gtest/gtest.h>

#include "Quorvane.Domain/EconomyForecast.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace RuleStates;
using Domain::CompanyState;
using Domain::EconomyForecast;

TEST(EconomyForecast, DeadOrTouringTroopsCostNothing) {
  CompanyState dead;
  AddTroop(dead, "a").Mut().Health = 0;
  CompanyState touring;
  // The forecasts below are taken at tick 0, so a tour lasting until 9000 is still running.
  AddTroop(touring, "a").Mut().TourUntilTick = 9000;
  for (const CompanyState* state : {&dead, &touring}) {
    const auto upkeep = EconomyForecast::Upkeep(*state, 0);
    EXPECT_EQ(upkeep.PersonFood, 0_m);
    EXPECT_EQ(upkeep.PersonGold, 0_m);
    EXPECT_EQ(upkeep.Persons, 0);
    EXPECT_EQ(EconomyForecast::UpkeepPerHour(*state, "food", 0), 0_m);
    EXPECT_EQ(EconomyForecast::UpkeepPerHour(*state, "gold", 0), 0_m);
  }
}

TEST(EconomyForecast, PersonsPayTheirJobAndCompanionsWhatTheyEat) {
  CompanyState state;
  AddTroop(state, "r");                                  // recruit: 1 food, 1 gold
  AddTroop(state, "ra").Mut().JobId = "repair-artisan";  // 1 food, 2.5 gold
  AddTroop(state, "x").Mut().JobId = "no-such-job";      // 1 and 1
  auto handler = AddTroop(state, "h");
  handler.Mut().JobId = "handler";  // 1.25 food, 1.75 gold
  auto boar = AddTroop(state, "b", "Companion");
  boar.Mut().JobId = "war-boar";  // eats 2
  auto arriving = AddTroop(state, "d", "Companion");
  arriving.Mut().JobId = "hound";
  arriving.Mut().Assignment = "kennel-delivery";  // eats nothing at home, not counted
  AddTroop(state, "s", "Summon").Mut().JobId = "bound-shade";
  state.Troops.Add(nullptr);

  // Person food is 1 + 1 + 1 + 1.25 and gold 1 + 2.5 + 1 + 1.75; the summon and the null entry add
  // to neither.
  const auto upkeep = EconomyForecast::Upkeep(state, 0);
  EXPECT_EQ(upkeep.PersonFood, 4.25_m);
  EXPECT_EQ(upkeep.PersonGold, 6.25_m);
  EXPECT_EQ(upkeep.CompanionFood, 2_m);
  EXPECT_EQ(upkeep.Persons, 4);
  EXPECT_EQ(upkeep.Companions, 1);
  // Food joins both groups: 4.25 + 2 = 6.25.
  EXPECT_EQ(EconomyForecast::UpkeepPerHour(state, "food", 0), 6.25_m);
  EXPECT_EQ(EconomyForecast::UpkeepPerHour(state, "gold", 0), 6.25_m);
  // Goods are matched by exact case, so "Food" costs nothing.
  for (const char* other : {"timber", "Food", "iron", ""})
    EXPECT_EQ(EconomyForecast::UpkeepPerHour(state, other, 0), 0_m) << other;
}

}  // namespace
