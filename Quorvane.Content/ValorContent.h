#pragma once
// The valor shop: rebuild bundles, timed boosts and permanent upgrades bought
// with valor. The legacy screen lists the purchases in table order, bundles and
// boosts in one column and upgrades in the other.
#include <string>

#include "Quorvane.Content/ValorPurchase.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class ValorContent {
 public:
  ValorContent() = delete;

  // What a rebuild bundle and one level of fallback stores deliver; carried as
  // data (the purchases' summaries are what the client shows).
  static const Core::OrderedMap<std::string, Core::Decimal>& BundleStock();
  static const Core::OrderedMap<std::string, Core::Decimal>& FallbackStockPerLevel();
  // The eight purchases, each with a Costs list of its own.
  static const Core::OrderedMap<std::string, ValorPurchase>& Purchases();
};

}  // namespace Quorvane::Content
