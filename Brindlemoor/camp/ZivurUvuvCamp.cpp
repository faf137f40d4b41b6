// [SECTION] Camp: the CAMP tab (construction, operations, medic bags, depots).
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawCamp() { DrawPlaceholder("CAMP"); }

}  // namespace Brindlemoor
