/*
 * Checks two figures of the supply rules: the stagger value of a troop within its company, and the
 * factor on a troop's production while food or wages are owed. The first depends on the troop's
 * place among the persons of the list, the second only on the debts of the troop itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/SupplySystem.h"
#include "Quorvane.Domain/TroopState.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Ref;
using Domain::SupplySystem;
using Domain::TroopState;

Ref<TroopState> OfKind(const char* kind) {
  auto t = Ref<TroopState>::New();
  t.Mut().Kind = kind;
  return t;
}

// Three persons get 2.5, 1.75 and 1.0, even steps from first to last; the other kinds take no
// place in the count and get 1.
TEST(SupplySystem, StaggerSpreadsOverPersonsInListOrder) {
  Domain::CompanyState company;
  auto p1 = OfKind("Person"), dog = OfKind("Companion"), p2 = OfKind("Person"), summon = OfKind("Summon"),
       p3 = OfKind("Person");
  for (const auto& t : {p1, dog, p2, summon, p3}) company.Troops.Add(t);
  company.Troops.Insert(2, Ref<TroopState>());  // a missing entry counts as nothing

  EXPECT_DOUBLE_EQ(SupplySystem::Stagger(company, *p1), 2.5);
  EXPECT_DOUBLE_EQ(SupplySystem::Stagger(company, *p2), 1.75);
  EXPECT_DOUBLE_EQ(SupplySystem::Stagger(company, *p3), 1.0);
  EXPECT_EQ(SupplySystem::Stagger(company, *dog), 1.0);
  EXPECT_EQ(SupplySystem::Stagger(company, *summon), 1.0);
  // Found by identity: an equal troop that is not in the list gets 1.
  TroopState outsider = *p1;
  EXPECT_EQ(SupplySystem::Stagger(company, outsider), 1.0);

  Domain::CompanyState alone;
  alone.Troops.Add(p1);
  EXPECT_EQ(SupplySystem::Stagger(alone, *p1), 1.0);
}

TEST(SupplySystem, ProductionMultiplierUnderFoodAndWageDebt) {
  struct Case {
    double food, wage;
    Core::Decimal expected;
  };
  const double nan = std::nan("");
  // Food debt gives 0.75 from 3600 seconds and 0.5 from 21600, wage debt 0.75 from 21600. The
  // factors multiply: 0.75 * 0.75 = 0.5625. Negative or NaN debts reach no threshold.
  const std::vector<Case> cases{
      {0, 0, 1},           {3599, 0, 1},  {3600, 0, 0.75_m},  {21599, 0, 0.75_m},
      {21600, 0, 0.5_m},   {0, 21599, 1}, {0, 21600, 0.75_m}, {7200, 30000, 0.5625_m},
      {1e9, 1e9, 0.375_m}, {nan, nan, 1}, {-50, -50, 1},
  };
  for (const auto& c : cases) {
    TroopState t;
    t.FoodDebtSeconds = c.food;
    t.WageDebtSeconds = c.wage;
    EXPECT_EQ(SupplySystem::ProductionMultiplier(t), c.expected) << c.food << " / " << c.wage;
  }
}

}  // namespace
