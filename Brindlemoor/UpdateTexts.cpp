/*
 * Turns the updater's byte counts and speed into one progress line: the amount, then the rate and
 * a time left derived from both.
 */
#include "Brindlemoor/UpdateTexts.h"

#include <cmath>
#include <cstdint>

#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;

std::string Megabytes(double bytes) { return Core::Format(bytes / 1048576.0, "0.0"); }

std::string DownloadStats(const ClientUpdater& updater) {
  const std::int64_t received = updater.Received;
  const std::int64_t total = updater.Total;
  const std::string amount =
      Megabytes(static_cast<double>(received)) + " of " + Megabytes(static_cast<double>(total)) + " MB";
  // This also keeps a zero or negative speed out of the division below.
  if (updater.Speed <= 0) return amount;
  // When received exceeds total, the clamp gives 0 seconds, shown as "finishing".
  const double seconds = Core::CsMax(0.0, static_cast<double>(total - received) / updater.Speed);
  std::string left;
  if (seconds < 1) {
    left = "finishing";
  } else if (seconds < 60) {
    left = "about " + Core::ToText(Core::SaturateCast<std::int64_t>(std::ceil(seconds))) + " s left";
  } else {
    // Rounding up turns 61 s into 2 min, as 59.2 s becomes 60 s above.
    left = "about " + Core::ToText(Core::SaturateCast<std::int64_t>(std::ceil(seconds / 60))) + " min left";
  }
  return amount + "  \xC2\xB7  " + Megabytes(updater.Speed) + " MB/s  \xC2\xB7  " + left;
}

}  // namespace Brindlemoor
