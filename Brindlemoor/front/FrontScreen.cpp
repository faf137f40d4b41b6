// The FRONT tab.
#include "Brindlemoor/front/FrontScreen.h"

#include "Brindlemoor/ScreenContext.h"

namespace Brindlemoor {

void FrontScreen::Draw(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  c.Panel(28, 214, 1304, 560);
  c.Text("FRONT", 60, 250, ZivurUvuvConstants::Accent, 3);
}

}  // namespace Brindlemoor
