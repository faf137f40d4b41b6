// The MARKET tab.
#include "Brindlemoor/market/MarketScreen.h"

#include "Brindlemoor/ScreenContext.h"

namespace Brindlemoor {

void MarketScreen::Draw(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  c.Panel(28, 214, 1304, 560);
  c.Text("MARKET", 60, 250, ZivurUvuvConstants::Accent, 3);
}

}  // namespace Brindlemoor
