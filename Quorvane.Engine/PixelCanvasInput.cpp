// [SECTION] Input and focus: the per-frame snapshot, pointer mapping, the one
// pending click, focus registration and arrow/D-pad navigation.
//
// The focus step, in order of precedence each frame:
//   a click is pending, or the pointer moved inside the canvas, or Navigation
//   is off                         -> focus dropped (the mouse takes over)
//   Up/Down/Left/Right (keys while not Typing, or D-pad newly down)
//                                  -> focus moves (NextFocus)
//   Enter/Space (not Typing) or pad A newly down, with a focus
//                                  -> Activated
#include <cstdlib>

#include "Quorvane.Engine/PixelCanvas.h"

namespace Quorvane::Engine {

void PixelCanvas::UpdateInput(bool windowActive) {
  Active = windowActive;
  PreviousMouse = Mouse;
  PreviousKeyboard = Keyboard;
  PreviousGamePad = GamePad;
  Mouse = Device.Input.Mouse;
  Keyboard = Device.Input.Keyboard;
  GamePad = Device.Input.GamePad;

  const Rectangle viewport = Viewport();
  PreviousPointer = Pointer;
  ScriptPressed.clear();  // script presses last one frame
  if (DragFrames > 0) {
    if (DragStarted) {
      DragStarted = false;
    } else {
      --DragFrames;
    }
  }
  // Integer arithmetic, truncating toward zero, as the hit tests expect.
  const std::int64_t px = static_cast<std::int64_t>(Mouse.X - viewport.X) * Width / std::max(viewport.Width, 1);
  const std::int64_t py = static_cast<std::int64_t>(Mouse.Y - viewport.Y) * Height / std::max(viewport.Height, 1);
  Pointer = {static_cast<int>(px), static_cast<int>(py)};

  if (!Active) {
    ClickPending = false;
  } else if (Mouse.LeftButton == ButtonState::Pressed && PreviousMouse.LeftButton == ButtonState::Released &&
             !ClickPending) {
    // The click is the press, not the release.
    ClickPending = true;
    ClickPoint = Pointer;
  }
  UpdateFocus();
}

bool PixelCanvas::Held(Keys key) const {
  return !Typing && Active && (Keyboard.IsKeyDown(key) || ScriptHeld.contains(key));
}

bool PixelCanvas::KeyPressed(Keys key) const {
  return Active && ((Keyboard.IsKeyDown(key) && PreviousKeyboard.IsKeyUp(key)) || ScriptPressed.contains(key));
}

bool PixelCanvas::Hit(const Rectangle& r) {
  if (!ClickPending || !Active || !Interactive) return false;
  const int px = ClickPoint.X - Offset.X;
  const int py = ClickPoint.Y - Offset.Y;
  if (!(r.X <= px && px < r.X + r.Width && r.Y <= py && py < r.Y + r.Height)) return false;
  ClickPending = false;
  return true;
}

bool PixelCanvas::Focusable(const Rectangle& r) {
  if (!Interactive) return false;
  const Rectangle moved{r.X + Offset.X, r.Y + Offset.Y, r.Width, r.Height};
  FocusRects.push_back(moved);
  return HasFocus && moved == FocusRect;
}

bool PixelCanvas::PanHeld() const {
  const bool button = Mouse.RightButton == ButtonState::Pressed || Mouse.MiddleButton == ButtonState::Pressed;
  return (Active && button) || DragFrames > 0;
}

bool PixelCanvas::PanPressed() const {
  if (!PanHeld()) return false;
  if (DragFrames > 0) return DragStarted;
  return PreviousMouse.RightButton == ButtonState::Released && PreviousMouse.MiddleButton == ButtonState::Released;
}

Point PixelCanvas::PointerDelta() const { return DragFrames > 0 ? DragStep : Pointer - PreviousPointer; }

int PixelCanvas::Scroll() const { return Mouse.ScrollWheelValue - PreviousMouse.ScrollWheelValue; }

void PixelCanvas::UpdateFocus() {
  Activated = false;
  const bool pointerMoved = Pointer != PreviousPointer;
  const bool insideCanvas = Pointer.X >= 0 && Pointer.X <= Width - 1 && Pointer.Y >= 0 && Pointer.Y <= Height - 1;
  if (ClickPending || (pointerMoved && insideCanvas) || !Navigation) {
    HasFocus = false;
    FocusRect = {};
    return;
  }
  if (!Active) return;

  auto padNewlyDown = [this](Buttons b) { return GamePad.IsButtonDown(b) && !PreviousGamePad.IsButtonDown(b); };
  auto key = [this](Keys k) { return KeyPressed(k) && !Typing; };
  std::optional<Point> direction;
  if (key(Keys::Up) || padNewlyDown(Buttons::DPadUp)) {
    direction = Point{0, -1};
  } else if (key(Keys::Down) || padNewlyDown(Buttons::DPadDown)) {
    direction = Point{0, 1};
  } else if (key(Keys::Left) || padNewlyDown(Buttons::DPadLeft)) {
    direction = Point{-1, 0};
  } else if (key(Keys::Right) || padNewlyDown(Buttons::DPadRight)) {
    direction = Point{1, 0};
  }
  if (direction) {
    const FocusResult next = NextFocus(*direction);
    HasFocus = next.Found;
    FocusRect = next.Rect;
    return;
  }
  Activated = HasFocus && (key(Keys::Enter) || key(Keys::Space) || padNewlyDown(Buttons::A));
}

FocusResult PixelCanvas::NextFocus(Point d) const {
  if (LastFocusRects.empty()) return {};
  const bool focusedDrawn =
      HasFocus && std::find(LastFocusRects.begin(), LastFocusRects.end(), FocusRect) != LastFocusRects.end();
  if (focusedDrawn) {
    const Point c = FocusRect.Center();
    bool found = false;
    float best = 0;
    Rectangle kept;
    for (const Rectangle& r : LastFocusRects) {
      const Point delta = r.Center() - c;
      const int forward = delta.X * d.X + delta.Y * d.Y;
      const int side = std::abs(delta.X * d.Y) + std::abs(delta.Y * d.X);
      if (forward <= 0 || r == FocusRect) continue;
      const float score = static_cast<float>(forward) + 2.0f * static_cast<float>(side);
      if (!found || score < best) {  // on equal scores the first registered stays
        found = true;
        best = score;
        kept = r;
      }
    }
    return {true, found ? kept : FocusRect};  // nothing ahead: the focus stays put
  }
  // Nothing focused yet: the first press only places the focus, nearest to the anchor.
  const Rectangle* nearest = nullptr;
  std::int64_t bestDistance = 0;
  for (const Rectangle& r : LastFocusRects) {
    const Point c = r.Center();
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(c.X) - FocusAnchor.X) +
                                  std::llabs(static_cast<std::int64_t>(c.Y) - FocusAnchor.Y);
    if (nearest == nullptr || distance < bestDistance) {
      nearest = &r;
      bestDistance = distance;
    }
  }
  return {true, *nearest};
}

}  // namespace Quorvane::Engine
