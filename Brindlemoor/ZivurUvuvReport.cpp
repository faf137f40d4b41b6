// [SECTION] Return report: the sheet that opens with the first company state.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawReport() {
  Canvas->Panel(250, 150, 860, 560, true);
  Canvas->Text("REPORT", 280, 180, Accent, 3);
}

}  // namespace Brindlemoor
