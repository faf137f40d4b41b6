// The camp's text formatters.
#include "Brindlemoor/camp/CampFormat.h"

#include <cmath>
#include <cstdint>

#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

// Turns decimal amounts and durations in seconds into display text through the shared number
// formatter.
std::string Amount(const Quorvane::Core::Decimal& amount) { return Quorvane::Core::Format(amount, "0.##"); }

std::string WorkTime(double seconds) {
  if (!std::isfinite(seconds)) return "UNAVAILABLE";
  constexpr double kLongest = 864000000;
  const double clamped = seconds < 0 ? 0 : (seconds > kLongest ? kLongest : seconds);
  // Rounding up comes before the split into minutes and seconds, so 59.2 becomes 60 and reads
  // 01:00, not 00:60.
  const auto t = Quorvane::Core::SaturateCast<std::int64_t>(std::ceil(clamped));
  const std::int64_t minutes = t / 60;
  return Quorvane::Core::FormatInteger(minutes, "00") + ":" + Quorvane::Core::FormatInteger(t - 60 * minutes, "00");
}

}  // namespace Brindlemoor
