/*
 * Checks the summary of what a company could lose in an evacuation, and the text form of a tick
 * count. Most tests start from one fully stocked company, change its evacuation state and compare
 * the complete risk record. Relocation is the main switch: before it, people and stock are read
 * from the company itself, afterwards from the old camp. Goods on the exchange and troops on the
 * road count either way, until the deadline is settled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EvacuationSystem.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Decimal;
using Core::Ref;
using Domain::CompanyState;
using Domain::EvacuationRisk;
using Domain::EvacuationSystem;
using Domain::TroopState;

Ref<TroopState> Troop(double health, std::int64_t tourUntil = 0) {
  auto t = Ref<TroopState>::New();
  t.Mut().Health = health;
  t.Mut().TourUntilTick = tourUntil;
  return t;
}

void AddItem(CompanyState& company, const char* location) {
  auto item = Ref<Domain::EquipmentItem>::New();
  item.Mut().SetLocation(location);
  company.Equipment.Mut().Items.Add(item);
}

// A camp with two people at risk (one dead and one on tour do not count), 12.5
// goods in its depot, and an item at every place that matters.
void FillCamp(CompanyState& camp) {
  for (const auto& t : {Troop(50), Troop(1), Troop(0), Troop(-3), Troop(40, 9000)}) camp.Troops.Add(t);
  camp.Depot.Set("food", 10.25_m);
  camp.Depot.Set("iron", 2.25_m);
}

CompanyState CompanyWithEverything() {
  CompanyState company;
  FillCamp(company);
  for (const char* location : {"HomeDepot", "HomeDepot", "OldCamp", "Exchange", "Market", "Troop", "Caravan"})
    AddItem(company, location);
  // Holdings are summed across goods: 7.50 + 1 = 8.5.
  company.Exchange.Set("gold", 7.50_m);
  company.Exchange.Set("food", 1_m);
  auto convoy = Ref<Domain::EvacuationConvoy>::New();
  convoy.Mut().Troops.Add(Troop(10));
  convoy.Mut().Troops.Add(Troop(0));  // counted: the road count is every troop of the convoy
  company.Evacuation.Mut().Convoys.Add(convoy);
  // A default-constructed handle rather than a New() convoy; the road count stays at the 2 troops
  // above, so such an entry must add nobody.
  company.Evacuation.Mut().Convoys.Add(Ref<Domain::EvacuationConvoy>());
  return company;
}

void ExpectRisk(const EvacuationRisk& r, std::int32_t personnel, std::int32_t stored, std::int32_t exchange,
                std::int32_t road, Decimal stock, Decimal holdings) {
  EXPECT_EQ(r, (EvacuationRisk{personnel, stored, exchange, road, stock, holdings})) << r.ToString();
}

TEST(EvacuationSystem, AtRiskBeforeRelocationCountsTheCompanyItself) {
  const CompanyState company = CompanyWithEverything();
  // Stored items are the two in "HomeDepot"; "Exchange" and "Market" together make the exchange
  // count. The items at "Troop" and "Caravan" fall into neither.
  ExpectRisk(EvacuationSystem::AtRisk(company), 2, 2, 2, 2, 12.5_m, 8.5_m);
}

TEST(EvacuationSystem, AtRiskAfterRelocationCountsTheOldCamp) {
  CompanyState company = CompanyWithEverything();
  company.Evacuation.Mut().Relocated = true;
  // Without an old-camp state nothing of people or stock is at risk; items still are.
  ExpectRisk(EvacuationSystem::AtRisk(company), 0, 1, 2, 2, 0, 8.5_m);

  auto camp = Ref<CompanyState>::New();
  camp.Mut().Troops.Add(Troop(5));
  camp.Mut().Depot.Set("timber", 3_m);
  company.Evacuation.Mut().OldCamp = camp;
  // The stored item is now the one in "OldCamp". The company's own two people and 12.5 goods no
  // longer count, just the camp's one troop and 3 timber.
  ExpectRisk(EvacuationSystem::AtRisk(company), 1, 1, 2, 2, 3_m, 8.5_m);
}

TEST(EvacuationSystem, NothingIsAtRiskOnceTheDeadlineIsSettled) {
  CompanyState company = CompanyWithEverything();
  company.Evacuation.Mut().DeadlineSettled = true;
  // Settling clears the exchange and road figures too, although the items, holdings and convoys
  // are still there.
  ExpectRisk(EvacuationSystem::AtRisk(company), 0, 0, 0, 0, 0, 0);
}

TEST(EvacuationSystem, AtRiskOfNullFilledStatesIsZero) {
  CompanyState company;
  company.Troops = nullptr;
  company.Depot = nullptr;
  company.Exchange = nullptr;
  company.Equipment = nullptr;
  company.Evacuation = nullptr;
  ExpectRisk(EvacuationSystem::AtRisk(company), 0, 0, 0, 0, 0, 0);
  // A second pass with the other fields still null: the evacuation state exists, but its convoy
  // list and its old camp do not.
  company.Evacuation = Ref<Domain::EvacuationState>::New();
  company.Evacuation.Mut().Convoys = nullptr;
  company.Evacuation.Mut().Relocated = true;
  ExpectRisk(EvacuationSystem::AtRisk(company), 0, 0, 0, 0, 0, 0);
}

TEST(EvacuationSystem, AStockBeyondTheDecimalRangeStaysAtTheLargestValue) {
  CompanyState company;
  company.Depot.Set("food", Decimal::MaxValue());
  // Two goods are needed, because the overflow arises in adding them; the sum is held at the
  // maximum instead of failing.
  company.Depot.Set("iron", Decimal::MaxValue());
  EXPECT_EQ(EvacuationSystem::AtRisk(company).Stock, Decimal::MaxValue());
}

TEST(EvacuationSystem, DurationInDaysHoursAndMinutes) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  // A minute is 600 ticks, an hour 36000 and a day 864000. At most two units appear, zero ones are
  // left out, and minutes are dropped once there are days: 893000 is a day and 48 minutes, shown
  // as "1 days". Division truncates toward zero, so -599 gives 0 minutes.
  const std::vector<Case> cases{
      {0, "0 minutes"},
      {599, "0 minutes"},
      {600, "1 minutes"},
      {35999, "59 minutes"},
      {36000, "1 hours"},
      {39000, "1 hours 5 minutes"},
      {863999, "23 hours 59 minutes"},
      {864000, "1 days"},
      {893000, "1 days"},
      {900000, "1 days 1 hours"},
      {2 * 864000 + 36000 * 23 + 600 * 59, "2 days 23 hours"},
      {-600, "-1 minutes"},
      {-599, "0 minutes"},
  };
  for (const auto& c : cases) EXPECT_EQ(EvacuationSystem::Duration(c.ticks), c.text) << c.ticks;
}

}  // namespace
