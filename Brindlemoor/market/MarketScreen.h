#pragma once
// The MARKET (exchange) tab: browsing and buying, selling, the player's own
// listings and the vault, with their view state.
#include <string>

#include "Brindlemoor/Navigation.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

class ScreenContext;

class MarketScreen {
 public:
  void Draw(ScreenContext& ctx);

  MarketView View = MarketView::Browse;
  // A market resource id or a gear category id.
  std::string Category = "timber";
  Quorvane::Core::Decimal BuyQuantity = Quorvane::Core::Decimal(1);
  Quorvane::Core::Decimal SellQuantity = Quorvane::Core::Decimal(10);
  Quorvane::Core::Decimal SellPrice = Quorvane::Core::Decimal(1);
};

}  // namespace Brindlemoor
