// [SECTION] Widgets: the small widgets and text formatters that every screen
// uses, on top of the canvas widgets.
//
// Btn: enabled = allowed, no order pending, online. Only a button that the
// rules refuse (allowed false) explains itself on hover; one disabled merely by
// a pending order or the connection has no tooltip. Danger styling shows only
// on an enabled button.
//
// Confirmed(key), the two-click rule of destructive buttons:
//   armed with key and Now < ConfirmUntil -> disarm, true (act)
//   otherwise                             -> arm key for 4 s, false
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;

bool ZivurUvuv::Btn(std::string_view label, int x, int y, int width, bool allowed, bool selected, bool danger,
                    const std::optional<std::string>& reason, bool emphasis) {
  const bool enabled = allowed && !PendingCommand && Online;
  if (!allowed) Tip({x, y, width, 36}, reason);
  return Canvas->Button(label, x, y, width, 36, enabled, selected, danger && enabled, emphasis);
}

void ZivurUvuv::Tip(const Rectangle& r, const std::optional<std::string>& text) {
  if (!text || text->empty() || !Canvas->Interactive) return;
  const Point p = Canvas->Pointer - Canvas->Offset;
  if (!r.Contains(p)) return;
  TipText = text;
  TipPoint = Canvas->Pointer;
}

void ZivurUvuv::DrawTip() {
  if (!TipText) return;
  PixelCanvas& c = *Canvas;
  c.Offset = {0, 0};
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = TipText->find('\n', start);
    const std::string piece = TipText->substr(start, at == std::string::npos ? std::string::npos : at - start);
    for (std::string& line : WrapWidth(piece, 340, 1)) lines.push_back(std::move(line));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  int w = 0;
  for (const std::string& line : lines) w = std::max(w, c.TextWidth(line, 1, Ink));
  const int n = static_cast<int>(lines.size());
  const int h = 20 * n + 14;
  // The lower bound wins for a tip wider than the canvas allows.
  const int x = std::max(std::min(TipPoint.X + 16, 1334 - w), 4);
  int y = TipPoint.Y + 22;
  if (y + h > 856) y = TipPoint.Y - h - 10;
  c.Fill(x, y, w + 22, h, Color(8, 10, 12, 245));
  c.Border(x, y, w + 22, h, Accent * 0.7f);
  for (int i = 0; i < n; ++i) c.Text(lines[static_cast<std::size_t>(i)], x + 11, y + 20 * i + 9, Ink, 1);
  TipText.reset();
}

void ZivurUvuv::Info(int x, int y, const std::string& text) {
  PixelCanvas& c = *Canvas;
  c.Fill(x, y, 20, 20, Color(10, 12, 14) * 0.9f);
  c.Border(x, y, 20, 20, Accent * 0.6f);
  c.Text("?", x + 7, y + 5, Accent, 1);
  Tip({x - 4, y - 4, 28, 28}, text);
}

int ZivurUvuv::StatRow(std::string_view label, std::string_view value, int x, int right, int y,
                       std::optional<Color> valueColor, const std::optional<std::string>& tip) {
  PixelCanvas& c = *Canvas;
  const Color color = valueColor.value_or(Ink);
  c.Text(label, x, y, Dim, 1);
  c.Text(value, right - c.TextWidth(value, 1, color), y, color, 1);
  Tip({x, y - 4, right - x, 20}, tip);
  return y + 22;
}

int ZivurUvuv::Chip(std::string_view text, int x, int y, Color color, const std::optional<std::string>& tip) {
  PixelCanvas& c = *Canvas;
  const int w = c.TextWidth(text, 1, color) + 18;
  c.Fill(x, y, w, 22, Color(10, 12, 14) * 0.88f);
  c.Border(x, y, w, 22, color * 0.55f);
  c.Text(text, x + 9, y + 7, color, 1);
  Tip({x, y, w, 22}, tip);
  return w;
}

bool ZivurUvuv::Confirmed(const std::string& key) {
  if (ArmedConfirm && *ArmedConfirm == key && Now < ConfirmUntil) {
    ArmedConfirm.reset();
    return true;
  }
  ArmedConfirm = key;
  ConfirmUntil = Now + 4;
  return false;
}

std::string ZivurUvuv::ConfirmLabel(const std::string& key, std::string_view label) const {
  if (ArmedConfirm && *ArmedConfirm == key && Now < ConfirmUntil) return "CONFIRM " + std::string(label) + "?";
  return std::string(label);
}

namespace {

// Whole seconds from the shown tick to tick (ten ticks a second, truncated);
// 0 for a moment already past.
std::int64_t SecondsUntil(std::int64_t tick, std::int64_t shown) {
  const std::int64_t s = (tick - shown) / 10;
  return s < 1 ? 0 : s;
}

}  // namespace

std::string ZivurUvuv::Remaining(std::int64_t tick) const {
  const std::int64_t s = SecondsUntil(tick, ShownTick);
  return Core::Format(s / 60, "00") + ":" + Core::Format(s % 60, "00");
}

std::string ZivurUvuv::Hours(std::int64_t tick) const {
  const std::int64_t s = SecondsUntil(tick, ShownTick);
  return Core::Format(s / 3600, "0") + "H " + Core::Format((s / 60) % 60, "00") + "M";
}

// The sheet's word wrap, with no line limit.
std::vector<std::string> ZivurUvuv::WrapWidth(std::string_view text, int width, int sizeClass) {
  return WrapTo(text, width, sizeClass);
}

}  // namespace Brindlemoor
