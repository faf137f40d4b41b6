#pragma once
// MarketSystem: what a seller receives on the exchange.
#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Domain {

class MarketSystem {
 public:
  MarketSystem() = delete;

  // The gross less the exchange's 5 %, cut down (toward negative infinity) to
  // whole hundredths, in exact decimal arithmetic: 10 gives 9.5, 0.99 gives 0.94.
  static Core::Decimal Proceeds(const Core::Decimal& gross);
};

}  // namespace Quorvane::Domain
