// [SECTION] Field: unit markers and portraits. Small stateless drawers shared by
// the field, the company screens and the guide: the dossier portrait, gear
// icons, the health pip under a unit and two kinds of corner brackets. All draw
// in game-area coordinates.
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;

namespace {

constexpr ZivurUvuv::Vector2 PortraitFoot{940, 384};
constexpr int PortraitHeight = 140;
constexpr ZivurUvuv::Color PipBacking{11, 12, 14, 220};
constexpr ZivurUvuv::Color PipTrack{112, 65, 60};
constexpr ZivurUvuv::Color PipFill{108, 149, 128};
// Markers up to this size are drawn from stamps; larger ones fill by fill.
constexpr int MaxStampSide = 128;
constexpr int MaxPipWidth = 64;

// The one-pixel brackets of a width x height box with arms of `arm` as a stamp
// of two halves: the four horizontal bars above, the four vertical bars below.
// Within a half no two bars overlap, so drawing both halves tinted blends every
// pixel as often as the eight fills do, the corner pixels twice.
const Quorvane::Engine::Texture2D* BracketStamp(Quorvane::Engine::PixelCanvas& c, int w, int h, int arm) {
  const std::string key = "b" + Core::ToText(w) + "x" + Core::ToText(h) + " " + Core::ToText(arm);
  return c.Stamp(key, w, 2 * h, [w, h, arm](std::span<ZivurUvuv::Color> texels) {
    const ZivurUvuv::Color white = ZivurUvuv::Color::White();
    const auto at = [&](int x, int y) -> ZivurUvuv::Color& {
      return texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    };
    for (int k = 0; k < arm; ++k) {
      at(k, 0) = at(w - 1 - k, 0) = at(k, h - 1) = at(w - 1 - k, h - 1) = white;
      at(0, h + k) = at(w - 1, h + k) = at(0, 2 * h - 1 - k) = at(w - 1, 2 * h - 1 - k) = white;
    }
  });
}

// Every health pip of one width as a stamp: row block f (5 texels high) is the
// pip with f of its width filled, the backing's rim around the track and fill.
// The track and the fill are opaque, so one quad of the block paints what the
// backing, track and fill fills paint.
const Quorvane::Engine::Texture2D* PipStamp(Quorvane::Engine::PixelCanvas& c, int width) {
  const int w = width + 2;
  return c.Stamp("p" + Core::ToText(width), w, 5 * (width + 1), [width, w](std::span<ZivurUvuv::Color> texels) {
    for (int f = 0; f <= width; ++f) {
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < w; ++x) {
          const bool inner = y >= 1 && y <= 3 && x >= 1 && x <= width;
          texels[static_cast<std::size_t>(5 * f + y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
              !inner      ? PipBacking
              : x - 1 < f ? PipFill
                          : PipTrack;
        }
      }
    }
  });
}

}  // namespace

void ZivurUvuv::Portrait(const Core::Ref<Domain::TroopState>& troop) {
  PixelCanvas& c = *Canvas;
  c.Shadow(PortraitFoot, 90, 18, 0.5f);
  if (!c.Art) return;
  const auto* sprite = c.Art->Sprite(TroopArt(troop), PortraitHeight);
  if (sprite == nullptr) return;
  // A fallen troop is greyed: (128,128,128) at 0.6 in all four channels.
  const std::optional<Color> tint =
      troop->Health > 0 ? std::nullopt : std::optional<Color>(Color(128, 128, 128) * 0.6f);
  c.Sprite(sprite, PortraitFoot, 1.0f, tint, true);
}

void ZivurUvuv::GearIcon(const std::string& templateId, int x, int y, int size) {
  PixelCanvas& c = *Canvas;
  if (!c.Art) return;
  const auto* icon = c.Art->Sprite("equipment/" + templateId + ".png", size);
  if (icon == nullptr) return;
  c.Sprite(icon, {static_cast<float>(x), static_cast<float>(y)}, 1.0f, std::nullopt, false);
}

void ZivurUvuv::HealthPip(Vector2 foot, double fraction, int width) {
  PixelCanvas& c = *Canvas;
  const int x = Core::SaturateCast<int>(static_cast<double>(foot.X - static_cast<float>(width / 2)));
  const int y = Core::SaturateCast<int>(static_cast<double>(foot.Y)) + 3;
  // NaN stays NaN through the clamp and then truncates to nothing filled.
  const double f = Core::CsClamp(fraction, 0.0, 1.0);
  const int w = Core::SaturateCast<int>(width * f);
  if (width > 0 && width <= MaxPipWidth) {
    const auto* stamp = PipStamp(c, width);
    c.Draw(stamp, Rectangle{x - 1, y - 1, width + 2, 5}, Rectangle{0, 5 * std::max(0, w), width + 2, 5},
           Color::White());
    return;
  }
  c.Fill(x - 1, y - 1, width + 2, 5, PipBacking);
  c.Fill(x, y, width, 3, PipTrack);
  if (w > 0) c.Fill(x, y, w, 3, PipFill);
}

void ZivurUvuv::Brackets(int x, int y, int width, int height, Color colour, int arm) {
  if (arm <= 0) return;
  PixelCanvas& c = *Canvas;
  const int w = width;
  const int h = height;
  if (2 * arm <= w && 2 * arm <= h && w <= MaxStampSide && h <= MaxStampSide) {
    const auto* stamp = BracketStamp(c, w, h, arm);
    c.Draw(stamp, Rectangle{x, y, w, h}, Rectangle{0, 0, w, h}, colour);
    c.Draw(stamp, Rectangle{x, y, w, h}, Rectangle{0, h, w, h}, colour);
    return;
  }
  c.Fill(x, y, arm, 1, colour);
  c.Fill(x, y, 1, arm, colour);
  c.Fill(x + w - arm, y, arm, 1, colour);
  c.Fill(x + w - 1, y, 1, arm, colour);
  c.Fill(x, y + h - 1, arm, 1, colour);
  c.Fill(x, y + h - arm, 1, arm, colour);
  c.Fill(x + w - arm, y + h - 1, arm, 1, colour);
  c.Fill(x + w - 1, y + h - arm, 1, arm, colour);
}

void ZivurUvuv::BoldBrackets(const Rectangle& box, Color colour, int arm, int thickness) {
  PixelCanvas& c = *Canvas;
  const int x = box.X;
  const int y = box.Y;
  const int w = box.Width;
  const int h = box.Height;
  const int a = arm;
  const int t = thickness;
  // Each corner is an L of a horizontal bar and a vertical bar below or above
  // it that does not overlap it.
  c.Fill(x, y, a, t, colour);
  c.Fill(x, y + t, t, a - t, colour);
  c.Fill(x + w - a, y, a, t, colour);
  c.Fill(x + w - t, y + t, t, a - t, colour);
  c.Fill(x, y + h - t, a, t, colour);
  c.Fill(x, y + h - a, t, a - t, colour);
  c.Fill(x + w - a, y + h - t, a, t, colour);
  c.Fill(x + w - t, y + h - a, t, a - t, colour);
}

}  // namespace Brindlemoor
