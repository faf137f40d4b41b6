#pragma once
// What a company line keeps beyond one company: permanent valor upgrades,
// running boosts, the lifetime record, the receipts of valor purchases and the
// trophies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentItem.h"

namespace Quorvane::Domain {

// Lifetime counters of the line.
class LegacyRecord {
 public:
  std::int32_t FinalStandsWon = 0;
  std::int32_t FinalStandsLost = 0;
  std::int32_t HighestZone = 0;  // highest zone index the line has reached
  std::int32_t ToursCompleted = 0;
  std::int32_t BundlesBought = 0;
  std::int32_t BoostsBought = 0;
};

// A boost bought with valor, running from StartedTick until UntilTick.
class ActiveBoost {
 public:
  Core::Text Id = "";  // valor purchase id
  std::int64_t StartedTick = 0;
  std::int64_t UntilTick = 0;
};

// The receipt of one valor purchase. An immutable value.
struct ValorReceipt {
  std::int64_t Tick = 0;
  std::int32_t Generation = 0;  // generation of the buying company
  Core::Text PurchaseId;
  std::int32_t Level = 0;
  std::int32_t Cost = 0;  // valor paid

  ValorReceipt() = default;
  ValorReceipt(std::int64_t tick, std::int32_t generation, Core::Text purchaseId, std::int32_t level, std::int32_t cost)
      : Tick(tick), Generation(generation), PurchaseId(std::move(purchaseId)), Level(level), Cost(cost) {}

  friend bool operator==(const ValorReceipt& a, const ValorReceipt& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Tick, b.Tick) && FieldEquals(a.Generation, b.Generation) &&
           FieldEquals(a.PurchaseId, b.PurchaseId) && FieldEquals(a.Level, b.Level) && FieldEquals(a.Cost, b.Cost);
  }
  std::size_t Hash() const { return Core::RecordHash(Tick, Generation, PurchaseId, Level, Cost); }
  std::string ToString() const {
    return Core::RecordText("ValorReceipt")
        .Field("Tick", Tick)
        .Field("Generation", Generation)
        .Field("PurchaseId", PurchaseId)
        .Field("Level", Level)
        .Field("Cost", Cost)
        .Done();
  }
};

// An exceptional item retired when its permanent wear ran out.
class Trophy {
 public:
  Core::Text Id = "";
  Core::Ref<EquipmentItem> Item = Core::Ref<EquipmentItem>::New();
  Core::Text BenefitId = "";  // the benefit it gives while displayed
  std::int64_t RetiredTick = 0;
  std::int32_t Generation = 0;
  Core::Text LastWearer;  // name of the troop that last carried the item
  bool Displayed = false;
};

class LegacyState {
 public:
  // Purchased level of each permanent upgrade, by valor purchase id.
  Core::Map<std::string, std::int32_t> Upgrades = Core::Map<std::string, std::int32_t>::New();
  Core::List<Core::Ref<ActiveBoost>> Boosts = Core::List<Core::Ref<ActiveBoost>>::New();
  std::int32_t BundleGeneration = -1;  // -1: the rebuild bundle was never bought
  std::int32_t ValorSpent = 0;
  Core::Ref<LegacyRecord> Record = Core::Ref<LegacyRecord>::New();
  Core::List<Core::Ref<ValorReceipt>> History = Core::List<Core::Ref<ValorReceipt>>::New();
  Core::List<Core::Ref<Trophy>> Trophies;
};

}  // namespace Quorvane::Domain
