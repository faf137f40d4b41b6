// [SECTION] Market and front: the EXCHANGE and CAMPAIGN tabs.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawMarket() { DrawPlaceholder("MARKET"); }

void ZivurUvuv::DrawFront() { DrawPlaceholder("FRONT"); }

}  // namespace Brindlemoor
