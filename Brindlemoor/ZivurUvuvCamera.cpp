// [SECTION] Camera: the field view's controls, run by Update on the DEFENSE tab
// while no modal sheet is open.
//
//   drag   pan button pressed over the free field starts it; releasing ends it;
//          the view follows the pointer (movement / zoom)
//   zoom   E in, Q out (0.9 a second), the wheel over the free field (120 a
//          notch = 0.1); anchored at the pointer, else the field centre
//   pan    WASD or the arrows, 520 canvas pixels a second, 1100 with Shift;
//          diagonals as fast as straight lines
#include <algorithm>
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

void ZivurUvuv::UpdateCamera(double dt) {
  PixelCanvas& c = *Canvas;
  const float seconds = static_cast<float>(dt);
  const bool free = FieldPointerFree();

  if (c.PanPressed() && free) Dragging = true;
  if (!c.PanHeld()) Dragging = false;
  if (Dragging) {
    const Point delta = c.PointerDelta();
    Camera.Position.X -= static_cast<float>(delta.X) / Camera.Zoom;
    Camera.Position.Y -= static_cast<float>(delta.Y) / Camera.Zoom;
  }

  const int keys = (c.Held(Keys::E) ? 1 : 0) - (c.Held(Keys::Q) ? 1 : 0);
  float z = static_cast<float>(keys) * 0.9f * seconds;
  if (free) z += static_cast<float>(c.Scroll()) / 1200.0f;
  if (z != 0.0f) {
    const Point anchor = c.Pointer - c.Offset;
    ZoomAt(z, free ? Vector2{static_cast<float>(anchor.X), static_cast<float>(anchor.Y)} : FieldCenter);
  }

  float x = 0;
  float y = 0;
  if (c.Held(Keys::A) || c.Held(Keys::Left)) x -= 1;
  if (c.Held(Keys::D) || c.Held(Keys::Right)) x += 1;
  if (c.Held(Keys::W) || c.Held(Keys::Up)) y -= 1;
  if (c.Held(Keys::S) || c.Held(Keys::Down)) y += 1;
  if (x == 0 && y == 0) return;
  const float speed = c.Held(Keys::LeftShift) || c.Held(Keys::RightShift) ? 1100.0f : 520.0f;
  const float length = std::sqrt(x * x + y * y);
  const float step = seconds * speed / Camera.Zoom;
  Camera.Position.X += step * (x / length);
  Camera.Position.Y += step * (y / length);
}

void ZivurUvuv::ZoomAt(double z, Vector2 anchor) {
  const float before = Camera.Zoom;
  const float after = std::clamp(before + static_cast<float>(z), MinZoom, MaxZoom);
  const float shift = 1.0f / before - 1.0f / after;
  Camera.Zoom = after;
  Camera.Position.X += (anchor.X - FieldCenter.X) * shift;
  Camera.Position.Y += (anchor.Y - FieldCenter.Y) * shift;
}

}  // namespace Brindlemoor
