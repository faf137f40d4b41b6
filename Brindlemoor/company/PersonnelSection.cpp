// The dossier's PROFILE section.
#include "Brindlemoor/company/PersonnelSection.h"

#include "Brindlemoor/ScreenContext.h"

namespace Brindlemoor {

void PersonnelSection::Draw(ScreenContext& ctx) { ctx.Canvas().Text("PROFILE", 353, 236, ZivurUvuvConstants::Dim, 2); }

}  // namespace Brindlemoor
