/*
 * Turns a troop's place among the company's persons, and its unpaid food and wages, into plain
 * factors for other code to apply.
 */
#include "Quorvane.Domain/SupplySystem.h"

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

using namespace Core::Literals;

double SupplySystem::Stagger(const CompanyState& company, const TroopState& troop) {
  int persons = 0;
  int after = 0;
  bool met = false;
  for (const auto& t : company.Troops) {
    if (!t || !(t->Kind == "Person")) continue;
    ++persons;
    if (met) ++after;
    if (t.Get() == &troop) met = true;
  }
  // With four persons the factors are 2.5, 2.0, 1.5 and 1.0. The product with 1.5 comes first, so
  // the division is not an integer one, and two persons or more keep the divisor above zero.
  if (persons >= 2 && met) return 1 + 1.5 * after / (persons - 1);
  return 1.0;
}

Core::Decimal SupplySystem::ProductionMultiplier(const TroopState& troop) {
  // Comparisons with NaN are false, so a NaN debt falls below every threshold.
  const Core::Decimal food = troop.FoodDebtSeconds >= 21600  ? 0.5_m
                             : troop.FoodDebtSeconds >= 3600 ? 0.75_m
                                                             : Core::Decimal(1);
  const Core::Decimal wage = troop.WageDebtSeconds >= 21600 ? 0.75_m : Core::Decimal(1);
  // Six hours of both debts give 0.5 * 0.75 = 0.375.
  return food * wage;
}

}  // namespace Quorvane::Domain
