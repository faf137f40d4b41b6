// [SECTION] Field: unit markers and portraits. Small stateless drawers shared by
// the field, the company screens and the guide: the dossier portrait, gear
// icons, the health pip under a unit and two kinds of corner brackets. All draw
// in game-area coordinates.
#include "Brindlemoor/ZivurUvuv.h"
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
  c.Fill(x - 1, y - 1, width + 2, 5, PipBacking);
  c.Fill(x, y, width, 3, PipTrack);
  // NaN stays NaN through the clamp and then truncates to nothing filled.
  const double f = Core::CsClamp(fraction, 0.0, 1.0);
  const int w = Core::SaturateCast<int>(width * f);
  if (w > 0) c.Fill(x, y, w, 3, PipFill);
}

void ZivurUvuv::Brackets(int x, int y, int width, int height, Color colour, int arm) {
  if (arm <= 0) return;
  PixelCanvas& c = *Canvas;
  const int w = width;
  const int h = height;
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
