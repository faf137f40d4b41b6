#pragma once
// LogisticsState (CompanyState::Logistics): forward depots with their stock, the
// standing stock orders that caravans fill, the caravan trips under way and the
// runners posted at depots.
#include <cstdint>
#include <string>
#include <string_view>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// Stock held at one forward depot.
class ForwardDepotStock {
 public:
  std::int32_t Zone = 0;
  Core::Map<std::string, Core::Decimal> Stock = Core::Map<std::string, Core::Decimal>::New();
  Core::Map<std::string, Core::Decimal> Protected = Core::Map<std::string, Core::Decimal>::New();
};

// The standing order caravans fill for one depot.
class StockOrder {
 public:
  std::int32_t Zone = 0;
  bool Enabled = false;
  Core::Decimal Food;
  Core::Decimal Gold;
  Core::Decimal Medical;
  Core::Text Route = "road";  // "road" or "off-road"
  Core::Decimal Timber;
  Core::Decimal Iron;

  // The target for a resource id (exact, case-sensitive); 0 for any other id.
  Core::Decimal Target(std::string_view resource) const {
    if (resource == "food") return Food;
    if (resource == "gold") return Gold;
    if (resource == "medical") return Medical;
    if (resource == "timber") return Timber;
    if (resource == "iron") return Iron;
    return Core::Decimal();
  }
};

class CaravanTrip {
 public:
  Core::Text Id = "";
  Core::Text RunnerId = "";
  Core::Text Kind = "supply";  // "supply", "recall", "post", "leave-post", "transfer"
  std::int32_t Zone = 0;
  Core::Text Route = "road";
  Core::Map<std::string, Core::Decimal> Cargo = Core::Map<std::string, Core::Decimal>::New();
  Core::Map<std::string, Core::Decimal> Protected = Core::Map<std::string, Core::Decimal>::New();
  Core::Decimal LoadedWeight;
  std::int64_t ArrivalTick = 0;
  std::int64_t ReturnTick = 0;
  bool Delivered = false;
  bool Refuge = false;           // the runner sits out at the exchange
  std::int32_t SourceZone = 0;   // where a transfer's goods come from
  Core::List<Core::Text> Items;  // gear item ids carried
  bool Auto = false;             // an automatic recall
};

class LogisticsState {
 public:
  Core::List<Core::Ref<ForwardDepotStock>> Depots = Core::List<Core::Ref<ForwardDepotStock>>::New();
  Core::List<Core::Ref<StockOrder>> Orders = Core::List<Core::Ref<StockOrder>>::New();
  Core::List<Core::Ref<CaravanTrip>> Caravans = Core::List<Core::Ref<CaravanTrip>>::New();
  // Runner troop id -> zone of the depot it is posted at.
  Core::Map<std::string, std::int32_t> Posts = Core::Map<std::string, std::int32_t>::New();
  std::int32_t CaravansDelivered = 0;
  Core::Decimal StockWeightLost;
  Core::List<Core::Text> Priority;                 // none or empty: the default loading order
  Core::Map<std::string, Core::Decimal> Reserves;  // home reserve per resource; missing: the default
  Core::List<std::int32_t> AutoRecall;             // zones whose depot recalls automatically
  std::int32_t AutoRecalls = 0;
  std::int32_t TransfersDelivered = 0;
};

}  // namespace Quorvane::Domain
