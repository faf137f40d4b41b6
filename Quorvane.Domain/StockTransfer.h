#pragma once
// StockTransfer: goods and gear to move from one forward depot to another. It is
// no part of the company state: the transfer panel builds one and writes it as
// the value of the "transfer-stock" order (whose target is the source zone).
#include <cstdint>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class StockTransfer {
 public:
  std::int32_t To = 0;  // destination depot's zone
  Core::Decimal Food;
  Core::Decimal Gold;
  Core::Decimal Medical;
  Core::Decimal Timber;
  Core::Decimal Iron;
  Core::List<Core::Text> Items;  // stored gear item ids
  Core::Text Route = "road";
};

}  // namespace Quorvane::Domain
