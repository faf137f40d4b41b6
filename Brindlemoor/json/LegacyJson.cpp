// What a company line keeps beyond one company (valor upgrades, boosts, the
// lifetime record, valor receipts and trophies) and the kennel.
#include "Brindlemoor/json/CompanyStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;

JsonObjectContract<LegacyState> JsonRecord<LegacyState>::Create() {
  using S = LegacyState;
  return JsonObjectContract<S>()
      .Property("Upgrades", &S::Upgrades)
      .Property("Boosts", &S::Boosts)
      .Property("BundleGeneration", &S::BundleGeneration)
      .Property("ValorSpent", &S::ValorSpent)
      .Property("Record", &S::Record, JsonRecordDefault::Fill)
      .Property("History", &S::History)
      .Property("Trophies", &S::Trophies, JsonIgnore::WhenNull);
}

JsonObjectContract<LegacyRecord> JsonRecord<LegacyRecord>::Create() {
  using S = LegacyRecord;
  return JsonObjectContract<S>()
      .Property("FinalStandsWon", &S::FinalStandsWon)
      .Property("FinalStandsLost", &S::FinalStandsLost)
      .Property("HighestZone", &S::HighestZone)
      .Property("ToursCompleted", &S::ToursCompleted)
      .Property("BundlesBought", &S::BundlesBought)
      .Property("BoostsBought", &S::BoostsBought);
}

JsonObjectContract<ActiveBoost> JsonRecord<ActiveBoost>::Create() {
  using S = ActiveBoost;
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("StartedTick", &S::StartedTick)
      .Property("UntilTick", &S::UntilTick);
}

// Immutable: collected first, then built by its constructor; no parameter has
// a default of its own, so an absent one is 0 or a null purchase id.
JsonObjectContract<ValorReceipt> JsonRecord<ValorReceipt>::Create() {
  using S = ValorReceipt;
  return JsonObjectContract<S>::Bound(JsonParam("Tick", &S::Tick), JsonParam("Generation", &S::Generation),
                                      JsonParam("PurchaseId", &S::PurchaseId), JsonParam("Level", &S::Level),
                                      JsonParam("Cost", &S::Cost));
}

JsonObjectContract<Trophy> JsonRecord<Trophy>::Create() {
  using S = Trophy;
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("Item", &S::Item, JsonRecordDefault::Fill)  // the item contract, counting setters included
      .Property("BenefitId", &S::BenefitId)
      .Property("RetiredTick", &S::RetiredTick)
      .Property("Generation", &S::Generation)
      .Property("LastWearer", &S::LastWearer)
      .Property("Displayed", &S::Displayed);
}

JsonObjectContract<KennelState> JsonRecord<KennelState>::Create() {
  using S = KennelState;
  // A present "stock" replaces the constructor's full stock whole.
  return JsonObjectContract<S>()
      .Property("Stock", &S::Stock)
      .Property("RestockedTick", &S::RestockedTick)
      .Property("Purchased", &S::Purchased);
}

}  // namespace Brindlemoor
