// [SECTION] Field: the DEFENSE tab, the battlefield under every screen and the
// field camera's limits.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawDefense() {
  DrawBattlefield(State->Zone, false, true);
  DrawPlaceholder("FIELD");
}

void ZivurUvuv::DrawBattlefield(int, bool dim, bool) {
  // The ground band in a plain earth colour until the field's art arrives.
  Canvas->Fill(GroundArea.X, GroundArea.Y, GroundArea.Width, GroundArea.Height, Color(58, 52, 40));
  if (dim) Canvas->Fill(GroundArea.X, GroundArea.Y, GroundArea.Width, GroundArea.Height, Color(6, 8, 10) * 0.72f);
}

namespace {

// The midpoint when the view is larger than the world at this zoom.
float ClampOrMid(float value, float low, float high) {
  if (low > high) return (low + high) * 0.5f;
  return std::clamp(value, low, high);
}

}  // namespace

// Keeps the world point under the field centre inside the world: horizontally
// 680/zoom - 1000 .. 2240 - 680/zoom, vertically 354/zoom - 260 .. 1460 - 354/zoom.
void ZivurUvuv::ClampCamera() {
  const float h = 680.0f / Camera.Zoom;
  const float v = 354.0f / Camera.Zoom;
  Vector2 c = Camera.Position + FieldCenter;
  c.X = ClampOrMid(c.X, h - 1000.0f, 2240.0f - h);
  c.Y = ClampOrMid(c.Y, v - 260.0f, 1460.0f - v);
  Camera.Position = c - FieldCenter;
}

}  // namespace Brindlemoor
