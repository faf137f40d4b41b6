// The dossier's WORK section.
#include "Brindlemoor/company/WorkSection.h"

#include "Brindlemoor/ScreenContext.h"

namespace Brindlemoor {

void WorkSection::Draw(ScreenContext& ctx) { ctx.Canvas().Text("WORK", 353, 236, ZivurUvuvConstants::Dim, 2); }

}  // namespace Brindlemoor
