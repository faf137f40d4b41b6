// The RECRUIT view.
#include "Brindlemoor/company/RecruitScreen.h"

#include "Brindlemoor/ScreenContext.h"

namespace Brindlemoor {

void RecruitScreen::Draw(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  c.Panel(28, 214, 1304, 560);
  c.Text("RECRUIT", 60, 250, ZivurUvuvConstants::Accent, 3);
}

}  // namespace Brindlemoor
