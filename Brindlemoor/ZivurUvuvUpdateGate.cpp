// [SECTION] Update gate: the self-updater's screen, and the camp backdrop that
// it shares with the sign-in screen. There is no self-updater yet, so the gate
// never holds the frame.
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

bool ZivurUvuv::UpdateGate() { return false; }

bool ZivurUvuv::UpdateScreenShown() const { return false; }

void ZivurUvuv::DrawUpdate() { DrawCampBackdrop(); }

// The field of zone 0 with its front layer, then 215 bands of a dark veil,
// darkest at the top (0.95) and lightest at y 473 (0.5).
void ZivurUvuv::DrawCampBackdrop() {
  PixelCanvas& c = *Canvas;
  c.Offset = ContentOffset;
  DrawBattlefield(0, false, true);
  c.Offset = {0, 0};
  for (int y = 0; y <= 856; y += 4) {
    const double factor = std::abs(y - 473) / 473.0 * 0.45 + 0.5;
    c.Fill(0, y, 1360, 4, Color(6, 8, 10) * static_cast<float>(factor));
  }
}

}  // namespace Brindlemoor
