// The dossier's GEAR section.
#include "Brindlemoor/company/GearSection.h"

#include "Brindlemoor/ScreenContext.h"

namespace Brindlemoor {

void GearSection::Draw(ScreenContext& ctx) { ctx.Canvas().Text("GEAR", 353, 236, ZivurUvuvConstants::Dim, 2); }

void GearSection::Scroll(ScreenContext&, int) {}

}  // namespace Brindlemoor
