/*
 * Walks the company's troop list on each call and adds upkeep into separate decimal sums for
 * persons and companions, from which UpkeepPerHour takes the part a resource needs. No result is
 * kept between calls.
 */
#include "Quorvane.Domain/EconomyForecast.h"

#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

EconomyUpkeep EconomyForecast::Upkeep(const CompanyState& state, std::int64_t now) {
  EconomyUpkeep upkeep;
  const auto& jobs = Content::GameContent::Jobs();
  for (const auto& troop : state.Troops) {
    if (!troop || !(troop->Health > 0) || troop->TourUntilTick != 0) continue;
    if (!(troop->Kind == "Person")) {
      const Core::Decimal food = CompanionSystem::FoodPerHour(state, *troop, now);
      if (food > Core::Decimal()) {
        upkeep.CompanionFood += food;
        ++upkeep.Companions;
      }
      // Leaves before the job lookup, so a companion adds no gold and never gets the fallback of 1
      // and 1.
      continue;
    }
    // A null job id takes the same fallback as an unknown one.
    const auto* job = troop->JobId.IsNull() ? nullptr : jobs.TryGet(troop->JobId.Get());
    if (job != nullptr) {
      upkeep.PersonFood += job->FoodPerHour;
      upkeep.PersonGold += job->GoldPerHour;
    } else {
      upkeep.PersonFood += Core::Decimal(1);
      upkeep.PersonGold += Core::Decimal(1);
    }
    ++upkeep.Persons;
  }
  return upkeep;
}

Core::Decimal EconomyForecast::UpkeepPerHour(const CompanyState& state, std::string_view resource, std::int64_t now) {
  if (resource == "food") {
    const EconomyUpkeep upkeep = Upkeep(state, now);
    return upkeep.PersonFood + upkeep.CompanionFood;
  }
  if (resource == "gold") return Upkeep(state, now).PersonGold;
  return Core::Decimal();
}

}  // namespace Quorvane::Domain
