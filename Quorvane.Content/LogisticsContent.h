#pragma once
// Fixed numbers of moving goods between depots: the default supply priority,
// the time a stock transfer takes and the weight of a stock.
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class LogisticsContent {
 public:
  LogisticsContent() = delete;

  // The supply priority of a company that has set none: medical, food, gold, timber, iron.
  static const std::vector<std::string>& Priority();
  // "food", "gold"; carried as data.
  static const std::vector<std::string>& ReserveResources();
  // The decimal constants in declaration order: 1000000, 400, 0.5, 2. ConstantN
  // is the N-th, carried as data: no rule of the client reads it.
  static Core::Decimal Constant1();
  // 400: the weight a forward depot holds.
  static Core::Decimal ForwardDepotCapacity();
  static Core::Decimal Constant3();
  // 2: the hours of upkeep the home depot keeps in reserve.
  static Core::Decimal HomeReserveHours();

  // Ticks a stock transfer between two depots takes over that many zones:
  // 100 for 1 zone or fewer, 100 per zone above that, at most 300.
  static std::int32_t TransferTicks(std::int32_t zones);
  // The carried weight of a stock: the sum, in its order, of each amount times
  // the unit weight of GameContent::ResourceWeights(); an unknown resource weighs 0.
  static Core::Decimal Weight(const Core::OrderedMap<std::string, Core::Decimal>& stock);
  static Core::Decimal Weight(const Core::Map<std::string, Core::Decimal>& stock) { return Weight(stock.Items()); }
};

}  // namespace Quorvane::Content
