// [SECTION] Primitives and widgets. Every primitive adds Offset to what it
// draws and goes through the one sprite batch.
//
// Button background, the first that applies (skin id, else fallback fill):
//   not enabled -> "button-disabled"  (26, 32, 36)
//   danger      -> "button-danger"    (as below: no colour of its own)
//   pressed     -> "button-pressed"   (as below)
//   selected    -> "button-selected"  (58, 79, 75)
//   hot         -> "button-hover"     (58, 68, 68)
//   otherwise   -> "button-idle"      (35, 44, 48)
// A button is hot when focused or hovered, and pressed while hovered (not
// merely focused) with the left button down.
#include <cmath>

#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Engine/PixelCanvas.h"

namespace Quorvane::Engine {
namespace {

// Draws flat shapes, textures and skinned controls, and reads input in the same call that draws a
// control. Callers pass positions relative to Offset; the primitives add it on the way to Batch,
// while Hover subtracts it from the pointer, so both work in one space. Panel, Divider, Bar and
// Button first ask Frame for a skin piece and paint flat colours through Fill and Border when it
// returns false. Button and Tab return true in the call that takes the click or the keyboard
// activation, so the order of calls matters.
const Color kPanelFill(14, 18, 20, 235);
const Color kPanelBorder(141, 115, 81);
const Color kBarTrack(14, 18, 20);
const Color kBarFill(108, 149, 128);
const Color kButtonDisabled(26, 32, 36);
const Color kButtonSelected(58, 79, 75);
const Color kButtonHot(58, 68, 68);
const Color kButtonIdle(35, 44, 48);
const Color kButtonBorderDisabled(44, 51, 54);
const Color kButtonBorder(94, 111, 105);
const Color kTabLabel(176, 182, 170);

}  // namespace

// --- Primitives -------------------------------------------------------------

void PixelCanvas::Fill(int x, int y, int w, int h, Color color) {
  // Dropping empty sizes here lets callers pass shrunken ones such as w - 6 without checking them.
  if (w <= 0 || h <= 0) return;
  Batch->Draw(*Pixel, Rectangle{x + Offset.X, y + Offset.Y, w, h}, color);
}

void PixelCanvas::Border(int x, int y, int w, int h, Color color) {
  // This guards only the horizontal edges against an empty width; Fill itself rejects the other
  // dimension.
  if (w > 0) {
    Fill(x, y, w, 1, color);
    Fill(x, y + h - 1, w, 1, color);
  }
  if (h > 0) {
    Fill(x, y, 1, h, color);
    Fill(x + w - 1, y, 1, h, color);
  }
}

void PixelCanvas::Line(Vector2 from, Vector2 to, Color color, float thickness) {
  const Vector2 delta = to - from;
  const float length = delta.Length();
  const float angle = std::atan2(delta.Y, delta.X);
  const Vector2 at{from.X + static_cast<float>(Offset.X), from.Y + static_cast<float>(Offset.Y)};
  // The pixel is stretched to length by thickness and turned about its top-left corner, so the
  // thickness grows to one side of the path instead of straddling it.
  Batch->Draw(*Pixel, at, std::nullopt, color, angle, {0, 0}, {length, thickness}, SpriteEffects::None);
}

void PixelCanvas::Sprite(const Texture2D* texture, Vector2 foot, float scale, std::optional<Color> tint, bool flip) {
  if (texture == nullptr) return;
  // Rounding comes after Offset is added, so the final position is whole; ties go to the even
  // number, 10.5 to 10 and 11.5 to 12.
  const Vector2 at{static_cast<float>(Core::RoundHalfEven(static_cast<double>(foot.X + static_cast<float>(Offset.X)))),
                   static_cast<float>(Core::RoundHalfEven(static_cast<double>(foot.Y + static_cast<float>(Offset.Y))))};
  // The origin is the bottom centre of the texture, so scaling grows the sprite upwards and
  // sideways while foot stays put.
  const Vector2 origin{static_cast<float>(texture->Width()) * 0.5f, static_cast<float>(texture->Height())};
  Batch->Draw(*texture, at, std::nullopt, tint.value_or(Color::White()), 0.0f, origin, {scale, scale},
              flip ? SpriteEffects::FlipHorizontally : SpriteEffects::None);
}

void PixelCanvas::Draw(const Texture2D* texture, const Rectangle& r, std::optional<Color> tint, SpriteEffects effects) {
  if (texture == nullptr) return;
  Batch->Draw(*texture, Rectangle{r.X + Offset.X, r.Y + Offset.Y, r.Width, r.Height}, std::nullopt,
              tint.value_or(Color::White()), 0.0f, {0, 0}, effects);
}

void PixelCanvas::Draw(const Texture2D* texture, Vector2 center, Vector2 scale, float rotation,
                       std::optional<Color> tint) {
  if (texture == nullptr) return;
  // The origin is in unscaled texture pixels, which keeps the middle on center under any scale or
  // rotation.
  const Vector2 origin{static_cast<float>(texture->Width()) / 2.0f, static_cast<float>(texture->Height()) / 2.0f};
  const Vector2 at{center.X + static_cast<float>(Offset.X), center.Y + static_cast<float>(Offset.Y)};
  Batch->Draw(*texture, at, std::nullopt, tint.value_or(Color::White()), rotation, origin, scale, SpriteEffects::None);
}

void PixelCanvas::Draw(const Texture2D* texture, const Rectangle& r, const Rectangle& source, Color tint) {
  if (texture == nullptr || r.Width <= 0 || r.Height <= 0) return;
  Batch->Draw(*texture, Rectangle{r.X + Offset.X, r.Y + Offset.Y, r.Width, r.Height}, source, tint, 0.0f, {0, 0},
              SpriteEffects::None);
}

void PixelCanvas::Shadow(Vector2 center, float width, float height, float opacity) {
  auto truncate = [](float v) { return Core::SaturateCast<int>(static_cast<double>(v)); };
  // Offset is added after the conversion to int, so moving it shifts the shadow by whole pixels
  // without changing its rounding. ShadowTexture is dereferenced unchecked and must be set before
  // this call.
  const Rectangle r{truncate(center.X - width * 0.5f) + Offset.X, truncate(center.Y - height * 0.5f) + Offset.Y,
                    truncate(width), truncate(height)};
  Batch->Draw(*ShadowTexture, r, Color::White() * opacity);
}

// --- Widgets ------------------------------------------------------------------

void PixelCanvas::Panel(int x, int y, int w, int h, bool raised) {
  if (Frame(raised ? "panel-raised" : "panel", {x, y, w, h})) return;
  Fill(x, y, w, h, kPanelFill);
  Border(x, y, w, h, kPanelBorder);
}

void PixelCanvas::Divider(int x, int y, int w) {
  if (Frame("divider", {x, y, w, 12})) return;
  if (w > 0) Fill(x, y + 5, w, 1, kPanelBorder);
}

void PixelCanvas::Bar(int x, int y, int w, int h, double fraction, std::string_view kind) {
  // std::clamp would let NaN through, so non-finite values are caught first; infinity therefore
  // gives an empty bar, not a full one.
  const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  if (!Frame("bar-track", {x, y, w, h})) Fill(x, y, w, h, kBarTrack);
  // The fill leaves 3 pixels of track on each side: w = 106 at 0.5 gives 100 * 0.5 = 50. A tiny
  // fraction can round to 0, and then only the track shows.
  const int inner = Core::SaturateCast<int>(Core::RoundHalfEven(static_cast<double>(w - 6) * f));
  if (inner <= 0) return;
  const Rectangle fill{x + 3, y + 3, inner, std::max(1, h - 6)};
  if (!Frame("bar-" + std::string(kind), fill)) Fill(fill.X, fill.Y, fill.Width, fill.Height, kBarFill);
}

bool PixelCanvas::Hover(const Rectangle& r) const {
  const Point p = Pointer - Offset;
  return Interactive && r.Contains(p);
}

bool PixelCanvas::Button(std::string_view label, int x, int y, int w, int h, bool enabled, bool selected, bool danger,
                         bool emphasis) {
  const Rectangle r{x, y, w, h};
  // The short-circuit keeps a disabled button from calling Focusable or Hover at all.
  const bool focused = enabled && Focusable(r);
  const bool hover = enabled && Hover(r);
  const bool hot = focused || hover;
  const bool pressed = hot && !focused && Mouse.LeftButton == ButtonState::Pressed;

  const char* id = !enabled   ? "button-disabled"
                   : danger   ? "button-danger"
                   : pressed  ? "button-pressed"
                   : selected ? "button-selected"
                   : hot      ? "button-hover"
                              : "button-idle";
  if (!Frame(id, r)) {
    // Danger and pressed have no fallback colour, so a pressed, unselected button shows
    // kButtonHot.
    const Color fill = !enabled ? kButtonDisabled : selected ? kButtonSelected : hot ? kButtonHot : kButtonIdle;
    Fill(x, y, w, h, fill);
    Border(x, y, w, h, enabled ? kButtonBorder : kButtonBorderDisabled);
  }
  // The accent layer goes over either background, skinned or flat, and must precede the label to
  // stay beneath it.
  if (enabled && emphasis && !danger) {
    Fill(x + 3, y + 3, w - 6, h - 6, Accent * (hot ? 0.55f : 0.42f));
    Border(x + 2, y + 2, w - 4, h - 4, Accent);
    Border(x + 3, y + 3, w - 6, h - 6, Accent * 0.6f);
  }
  Label(label, r, enabled ? Ink : DisabledInk);
  if (focused) FocusRing(r);

  if (!enabled) return false;  // the click stays pending for what is drawn later
  if (Hit(r)) return true;
  if (focused && Activated) {
    // Clearing the flag uses up the activation, so a focusable control drawn later does not react
    // to it too.
    Activated = false;
    return true;
  }
  return false;
}

bool PixelCanvas::Tab(std::string_view label, int x, int y, int w, int h, bool selected) {
  // Only "tab-idle" is tested, and Frame's result is ignored below, so a skin that has it must
  // also supply "tab-hover" and "tab-selected".
  if (!Skin.contains("tab-idle")) return Button(label, x, y, w, h, true, selected, false, false);
  const Rectangle r{x, y, w, h};
  const bool focused = Focusable(r);
  const bool hot = focused || Hover(r);
  Frame(selected ? "tab-selected" : hot ? "tab-hover" : "tab-idle", r);
  Label(label, r, selected ? Ink : kTabLabel);
  if (focused) FocusRing(r);
  if (Hit(r)) return true;
  if (focused && Activated) {
    Activated = false;
    return true;
  }
  return false;
}

void PixelCanvas::FocusRing(const Rectangle& r) {
  // Both rings lie outside r, leaving a one-pixel gap: for X = 10 and Width = 100 the inner ring
  // occupies columns 8 and 111.
  Border(r.X - 2, r.Y - 2, r.Width + 4, r.Height + 4, Accent);
  Border(r.X - 3, r.Y - 3, r.Width + 6, r.Height + 6, Accent * 0.5f);
}

void PixelCanvas::Label(std::string_view text, const Rectangle& r, Color color) {
  const int tw = TextWidth(text, 2, color);
  // Tight or narrow boxes centre the text, at least 8 pixels in; others start it at 16. Width 100
  // with text 60 starts at 20; width 200 with text 190 caps the text at 176 and starts at 12.
  const int start =
      r.Width < tw + 32 || r.Width < 120 ? r.X + std::max(8, (r.Width - std::min(r.Width - 24, tw)) / 2) : r.X + 16;
  // This keeps 8 pixels free on the right: width 200 and start 12 leave 180.
  const int maxWidth = std::max(8, r.X + r.Width - start - 8);
  TextWithin(text, start, r.Y + (r.Height - 14) / 2, color, 2, maxWidth, false);
}

}  // namespace Quorvane::Engine
