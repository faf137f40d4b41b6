// The market's widgets.
#include "Brindlemoor/market/MarketWidgets.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Engine = Quorvane::Engine;
using Core::Decimal;
using C = ZivurUvuvConstants;

// Takes the top left corner of a square, while the sprite is placed by the middle of its bottom
// edge: size 24 at (54, 326) is anchored at (66, 350). Without loaded art or a matching sprite
// nothing is drawn and the caller's layout stays the same.
void MarketWidgets::MarketIcon(std::string_view path, int x, int y, int size, std::optional<Color> tint) {
  auto& c = ctx_.Canvas();
  if (!c.Art) return;
  const Engine::Texture2D* sprite = c.Art->Sprite(std::string(path), size);
  if (sprite == nullptr) return;
  c.Sprite(sprite, Engine::Vector2{static_cast<float>(x + size / 2), static_cast<float>(y + size)}, 1.0f, tint);
}

// The icon takes 16 px plus a 4 px gap, hence the 20 taken from the limit and added back to the
// result. The return value is the full width used, which DrawVault needs to place the note after
// the purse. Unlimited is a marker and is passed on without subtracting.
int MarketWidgets::Coin(const Decimal& amount, int x, int y, int scale, int maxWidth) {
  auto& c = ctx_.Canvas();
  MarketIcon("resources/gold.png", x, y + 2 * scale - 4, 16);
  const std::string text = MarketData::Price(amount);
  const int room = maxWidth == Unlimited ? Unlimited : std::max(0, maxWidth - 20);
  c.TextWithin(text, x + 20, y, C::Accent, scale, room);
  return std::min(c.TextWidth(text, scale, C::Accent), room) + 20;
}

// Measures the same text with the same room as Coin, so the two agree on where the figure ends; a
// change to one must be made in the other. A text 50 px wide with right at 888 puts the icon at
// 818 and the text at 838. Returns the left edge.
int MarketWidgets::CoinRight(const Decimal& amount, int right, int y, int scale, int maxWidth) {
  const int room = maxWidth == Unlimited ? Unlimited : std::max(0, maxWidth - 20);
  const int width = std::min(ctx_.Canvas().TextWidth(MarketData::Price(amount), scale, C::Accent), room);
  Coin(amount, right - width - 20, y, scale, maxWidth);
  return right - width - 20;
}

// Text wider than maxWidth starts at right minus maxWidth and is cut there, so it does not spill
// to the left. Returns the left edge for whatever is placed beside it.
int MarketWidgets::TextRight(std::string_view text, int right, int y, Color color, int scale, int maxWidth) {
  auto& c = ctx_.Canvas();
  const int left = right - std::min(c.TextWidth(text, scale, color), std::max(0, maxWidth));
  c.TextWithin(text, left, y, color, scale, maxWidth);
  return left;
}

int MarketWidgets::Para(std::string_view text, int x, int y, int width, Color color, int bottom) {
  auto& c = ctx_.Canvas();
  const std::vector<std::string> lines = ctx_.WrapWidth(Engine::PixelCanvas::Readable(text), width, 1);
  std::size_t shown = lines.size();
  if (bottom != Unlimited) {
    // Whole 20 px rows between y and bottom: 400 to 460 holds three. The 64-bit subtraction avoids
    // int overflow, and the clamp yields zero rows when bottom lies above y, in which case the
    // method returns y itself.
    const std::int64_t room = (static_cast<std::int64_t>(bottom) - y) / 20;
    shown = static_cast<std::size_t>(std::clamp<std::int64_t>(room, 0, static_cast<std::int64_t>(lines.size())));
  }
  for (std::size_t i = 0; i < shown; ++i) {
    const int row = y + 20 * static_cast<int>(i);
    // Rows before the last visible one are drawn as wrapped, and so is the last when nothing is
    // left out. With five lines and room for three, the third row is joined with the fourth and
    // fifth and then cut to width.
    if (i + 1 < shown || shown == lines.size()) {
      c.Text(lines[i], x, row, color, 1);
      continue;
    }
    // The last line that fits carries the lines left out, cut so that the cut shows.
    std::string line = lines[i];
    for (std::size_t j = shown; j < lines.size(); ++j) line += " " + lines[j];
    c.TextWithin(line, x, row, color, 1, width);
  }
  return y + 20 * static_cast<int>(shown);
}

// Draws only the background and reports the click; changing the selection and drawing the contents
// is left to the caller. It has to run before the row's icon and text, or the fill would cover
// them.
bool MarketWidgets::MarketRow(const Rectangle& r, bool selected) {
  auto& c = ctx_.Canvas();
  const bool hovered = c.Interactive && r.Contains(c.Pointer - c.Offset);
  if (selected) {
    c.Fill(r.X, r.Y, r.Width, r.Height, C::Accent * 0.16f);
    c.Fill(r.X, r.Y, 3, r.Height, C::Accent);
  } else if (hovered) {
    c.Fill(r.X, r.Y, r.Width, r.Height, C::Ink * 0.06f);
  }
  return c.Hit(r);
}

void MarketWidgets::Rule(int x, int y, int width, float opacity) {
  if (width <= 0) return;
  ctx_.Canvas().Fill(x, y, width, 1, C::Accent * opacity);
}

// Returns the new value and stores nothing, so the caller must assign the result. The clamp
// applies even without a click, which lets callers keep a value inside limits that move from frame
// to frame.
Decimal MarketWidgets::Stepper(int x, int y, const Decimal& value, const Decimal& step, const Decimal& minimum,
                               const Decimal& maximum, bool price, std::string_view id) {
  using Engine::Keys;
  auto& c = ctx_.Canvas();
  // Ctrl takes precedence when Shift is held too. A step of 0.1 moves the value by 1 with Shift
  // and by 10 with Ctrl.
  const int multiplier = (c.Held(Keys::LeftControl) || c.Held(Keys::RightControl)) ? 100
                         : (c.Held(Keys::LeftShift) || c.Held(Keys::RightShift))   ? 10
                                                                                   : 1;
  const Decimal change = MarketData::Mul(step, Decimal(multiplier));
  Decimal v = value;
  const std::string idText(id);
  ctx_.Control(idText + ".minus", {x, y, 38, 34});
  if (c.Button("-", x, y, 38, 34)) v = MarketData::Sub(v, change);

  c.Fill(x + 42, y, 104, 34, C::Night);
  c.Border(x + 42, y, 104, 34, C::Accent * 0.45f);
  const std::string text = price ? MarketData::Price(v) : Amount(v);
  c.TextWithin(text, x + 94 - c.TextWidth(text, 1, C::Ink) / 2, y + 13, C::Ink, 1, 100);

  ctx_.Control(idText + ".plus", {x + 150, y, 38, 34});
  if (c.Button("+", x + 150, y, 38, 34)) v = MarketData::Add(v, change);

  // Rounding comes before the limits, so a limit with more than two decimals is returned exactly,
  // and a whole stock can be selected to its last fraction.
  v = Decimal::Round(v, 2, Core::MidpointRounding::ToEven);
  // If the maximum lies below the minimum, the range collapses to the minimum.
  const Decimal high = Decimal::Max(minimum, maximum);
  if (v < minimum) return minimum;
  if (v > high) return high;
  return v;
}

void MarketWidgets::MarketHero(int x, int y, int width, std::string_view art, std::string_view title,
                               std::string_view subtitle, const std::vector<std::pair<std::string, std::string>>& stats,
                               std::optional<Color> titleColor) {
  auto& c = ctx_.Canvas();
  c.Fill(x, y, width, 88, Color(26, 24, 17) * 0.9f);
  c.Border(x, y, width, 88, C::Accent * 0.3f);
  c.Fill(x + 12, y + 10, 68, 68, C::Night);
  c.Border(x + 12, y + 10, 68, 68, C::Accent * 0.5f);
  MarketIcon(art, x + 18, y + 16, 56);

  // The figures are laid out from the right in 108 px columns and the texts get what remains. For
  // x 432, width 890 and four figures, they start at 884 and title and subtitle have 344 px,
  // ending 12 px short of the first column.
  int sx = x + width - 108 * static_cast<int>(stats.size()) - 6;
  const int textWidth = sx - x - 108;
  c.TextWithin(title, x + 96, y + 22, titleColor.value_or(C::Accent), 2, textWidth);
  c.TextWithin(subtitle, x + 96, y + 52, C::Dim, 1, textWidth);
  for (const auto& [label, value] : stats) {
    c.Text(label, sx, y + 24, C::Dim, 1);
    c.TextWithin(value, sx, y + 50, C::Ink, 2, 100);
    sx += 108;
  }
}

void MarketWidgets::MarketCard(int x, int y, int width, int height, std::string_view title) {
  auto& c = ctx_.Canvas();
  c.Fill(x, y, width, height, Color(26, 24, 17) * 0.7f);
  c.Border(x, y, width, height, C::Accent * 0.3f);
  if (!title.empty()) c.Text(title, x + 14, y + 14, C::Accent, 1);
}

// Changes the caller's 0-based page in place. The enabled conditions stop stepping at either end,
// but a page that is already out of range is not corrected here. With one page or none, nothing is
// drawn and page is left alone.
void MarketWidgets::Pager(std::int32_t& page, std::int32_t pages, int right, int y) {
  if (pages <= 1) return;
  auto& c = ctx_.Canvas();
  ctx_.Control("market.page.previous", {right - 196, y, 44, 30});
  if (c.Button("<", right - 196, y, 44, 30, page > 0)) page -= 1;
  const std::string text = "PAGE " + Core::ToText(static_cast<std::int64_t>(page) + 1) + " OF " + Core::ToText(pages);
  c.Text(text, right - 98 - c.TextWidth(text, 1, C::Dim) / 2, y + 11, C::Dim, 1);
  ctx_.Control("market.page.next", {right - 44, y, 44, 30});
  if (c.Button(">", right - 44, y, 44, 30, static_cast<std::int64_t>(page) + 1 < pages)) page += 1;
}

// Expects the sales oldest first: the chart takes its time span from the first and last elements,
// and the rows below read the newest from the back.
void MarketWidgets::PriceHistory(int x, int y, int width, const std::vector<MarketSaleView>& sales,
                                 std::string_view unit) {
  auto& c = ctx_.Canvas();
  c.Text("PRICE, LAST 24 HOURS", x, y, C::Accent, 1);
  const Rectangle box{x, y + 22, width, 66};
  c.Fill(box.X, box.Y, box.Width, box.Height, C::Night);
  c.Border(box.X, box.Y, box.Width, box.Height, C::Accent * 0.2f);

  if (sales.size() < 2) {
    c.TextWithin(sales.empty() ? "NO SALES YET" : "ONE SALE SO FAR", x + 12, y + 51, C::Dim, 1, width - 24);
  } else {
    Decimal lowest = sales.front().UnitPrice;
    Decimal highest = sales.front().UnitPrice;
    for (const MarketSaleView& s : sales) {
      lowest = Decimal::Min(lowest, s.UnitPrice);
      highest = Decimal::Max(highest, s.UnitPrice);
    }
    // Equal prices would make the range zero and the division below fail. A range of 1 with the
    // base half a unit lower puts each point at 0.5, a level line through the middle.
    const bool flat = lowest == highest;
    const Decimal range = flat ? Decimal(1) : MarketData::Sub(highest, lowest);
    static const Decimal half = Decimal::Parse("0.5");
    const Decimal base = flat ? MarketData::Sub(lowest, half) : lowest;
    const std::int64_t t0 = sales.front().Tick;
    // Keeps the span at one tick or more when all sales share a tick, so the horizontal position
    // is not divided by zero.
    const std::int64_t t1 = std::max(sales.back().Tick, t0 + 1);
    // A span that wraps (ticks at the ends of the 64-bit range) spreads nothing.
    const float span = t1 > t0 ? static_cast<float>(t1 - t0) : 1.0f;
    // Maps a sale into the box with margins of 8 px at the sides and 10 px above and below. Y
    // grows downwards, so the price share is subtracted: in a box at y 436, prices 2, 3 and 4 land
    // at 492, 469 and 446.
    const auto point = [&](const MarketSaleView& s) {
      const float along = static_cast<float>(s.Tick - t0) / span;
      const float px = static_cast<float>(box.X + 8) + along * static_cast<float>(box.Width - 16);
      const float f = static_cast<float>(MarketData::Div(MarketData::Sub(s.UnitPrice, base), range).ToDouble());
      const float py = static_cast<float>(box.Y + box.Height - 10) - f * static_cast<float>(box.Height - 20);
      return Engine::Vector2{px, py};
    };
    Engine::Vector2 previous = point(sales.front());
    for (std::size_t i = 1; i < sales.size(); ++i) {
      const Engine::Vector2 next = point(sales[i]);
      c.Line(previous, next, C::Accent, 2.0f);
      previous = next;
    }
    // After the loop previous holds the newest sale, which gets the marker.
    c.Fill(Core::SaturateCast<int>(previous.X) - 2, Core::SaturateCast<int>(previous.Y) - 2, 5, 5, C::MarketGold);
    TextRight(MarketData::Price(highest), box.X + box.Width - 6, box.Y + 6, C::Dim, 1);
  }

  // The newest four, newest first.
  int row = y + 100;
  const std::size_t shown = std::min<std::size_t>(4, sales.size());
  for (std::size_t i = 0; i < shown; ++i, row += 21) {
    const MarketSaleView& s = sales[sales.size() - 1 - i];
    const std::string left = s.Kind == "equipment" ? ZivurUvuv::GearName(s.Item) + " (Q" + Core::ToText(s.Quality) + ")"
                                                   : Core::Format(s.Amount, "0.##") + " " + std::string(unit);
    // The price keeps the sale's text at least 60 px and ends before the age column.
    const int price = CoinRight(s.UnitPrice, x + width - 70, row, 1, width - 70 - 60 - 12);
    // At width 364 the widest price starts 72 px from x, which leaves 60 px here; shorter prices
    // leave more, up to the cap of 144.
    c.TextWithin(left, x, row, C::Ink, 1, std::min(144, price - 12 - x));
    TextRight(MarketData::Ago(s.Tick, ctx_.ShownTick()), x + width, row, C::Dim, 1);
  }
}

}  // namespace Brindlemoor
