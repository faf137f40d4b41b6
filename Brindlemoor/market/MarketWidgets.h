#pragma once
// The widgets every market view draws with: icons, coin amounts, right-aligned
// texts, paragraphs, selectable rows, rules, the decimal stepper, the header
// card, the pager and the price history chart. They draw on the screen
// context's canvas in the caller's coordinates (the canvas offset is added by
// the canvas) and keep no state: the pager and the stepper hand their new
// value back to the caller.
//
// Stepper, as a truth table (the multiplier comes from the keys held):
//   Control held -> step x 100;  else Shift held -> step x 10;  else step x 1
//   "-" clicked  -> value - step x multiplier (shown in the box this frame)
//   "+" clicked  -> value + step x multiplier
//   result       -> rounded to 2 decimals (halves to even), then clamped to
//                   [minimum, max(minimum, maximum)]
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/market/MarketData.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Engine/Color.h"
#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/PixelCanvas.h"

namespace Brindlemoor {

class ScreenContext;

class MarketWidgets {
 public:
  using Color = Quorvane::Engine::Color;
  using Rectangle = Quorvane::Engine::Rectangle;
  using Decimal = Quorvane::Core::Decimal;
  static constexpr int Unlimited = Quorvane::Engine::PixelCanvas::Unlimited;

  explicit MarketWidgets(ScreenContext& ctx) : ctx_(ctx) {}

  // The art at `path`, `size` high, its bottom centre on (x + size / 2, y + size);
  // nothing while the art is not there.
  void MarketIcon(std::string_view path, int x, int y, int size, std::optional<Color> tint = std::nullopt);
  // A gold icon and the price text at (x + 20, y), icon and text at most
  // maxWidth wide (the text cut to fit); the width used.
  int Coin(const Decimal& amount, int x, int y, int scale, int maxWidth = Unlimited);
  // Coin ending at the right edge, at most maxWidth wide; its left edge.
  int CoinRight(const Decimal& amount, int right, int y, int scale, int maxWidth = Unlimited);
  // The text ending at the right edge, cut to maxWidth; its left edge.
  int TextRight(std::string_view text, int right, int y, Color color, int scale, int maxWidth = Unlimited);
  // The text in readable case, wrapped at the width, one line every 20 px; the
  // y below the last line. Lines whose 20 px would pass `bottom` are left out:
  // the last line drawn carries the rest, cut with an ellipsis.
  int Para(std::string_view text, int x, int y, int width, Color color, int bottom = Unlimited);
  // A selectable row (selected: accent fill and bar; hovered: ink wash); true when clicked.
  bool MarketRow(const Rectangle& r, bool selected);
  // A 1 px accent line at that opacity; nothing for a width of 0 or less.
  void Rule(int x, int y, int width, float opacity);
  // The decimal stepper ("-", value box, "+"), its buttons recorded as id + ".minus" / ".plus".
  Decimal Stepper(int x, int y, const Decimal& value, const Decimal& step, const Decimal& minimum,
                  const Decimal& maximum, bool price, std::string_view id);
  // The 88 px header card: icon well, title and subtitle, then the stat columns.
  void MarketHero(int x, int y, int width, std::string_view art, std::string_view title, std::string_view subtitle,
                  const std::vector<std::pair<std::string, std::string>>& stats,
                  std::optional<Color> titleColor = std::nullopt);
  // A card: a dark fill, an accent border and, unless empty, the title at (x + 14, y + 14).
  void MarketCard(int x, int y, int width, int height, std::string_view title);
  // "<" PAGE n OF m ">" ending at the right edge; moves `page`. Nothing for one page.
  void Pager(std::int32_t& page, std::int32_t pages, int right, int y);
  // The price chart of the sales and the newest four sales under it.
  void PriceHistory(int x, int y, int width, const std::vector<MarketSaleView>& sales, std::string_view unit);

 private:
  ScreenContext& ctx_;
};

}  // namespace Brindlemoor
