// Texts and colours of the game frame's header.
#include "Brindlemoor/HeaderTexts.h"

#include <algorithm>

#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Core::Decimal;
using Color = Quorvane::Engine::Color;
using C = ZivurUvuvConstants;

const Decimal& RateStep() {
  // Parsed from text once, on the first call, and shared by reference afterwards.
  static const Decimal step = Decimal::Parse("0.05");
  return step;
}

std::string ReportLabel(std::int64_t unread) {
  // A count of 0 or below shows no number; 1500 shows "REPORT 999".
  return unread < 1 ? std::string("REPORT") : "REPORT " + Core::ToText(std::min<std::int64_t>(unread, 999));
}

std::string Rate(const Decimal& perHour) {
  const Decimal size = perHour < Decimal() ? -perHour : perHour;
  // The size is compared without its sign, so -0.03 also gives "0/h" and not a signed zero.
  if (size < RateStep()) return "0/h";
  return std::string(perHour > Decimal() ? "+" : "-") + Core::Format(size, size < Decimal(10) ? "0.#" : "0") + "/h";
}

Color StockColor(const Decimal& stock, const Decimal& net) {
  // Tested before the rate, so a stock under 1 is Danger even while it grows.
  if (stock < Decimal(1)) return C::Danger;
  if (net >= Decimal()) return C::Ink;
  try {
    // net is negative here, so the divisor is positive. A stock of 6 at -12 per hour lasts 30
    // minutes and gets Accent; 2 lasts 10 and gets Danger.
    const Decimal minutes = stock / -net * Decimal(60);
    if (minutes < Decimal(15)) return C::Danger;
    if (minutes < Decimal(60)) return C::Accent;
  } catch (const Core::OverflowError&) {
    // A stock that lasts beyond any decimal count of minutes lasts long enough.
  }
  return C::Ink;
}

}  // namespace Brindlemoor
