/*
 * Reads the server's tick count strictly from a reply header.
 */
#include "Brindlemoor/ReplyHeaders.h"

#include <limits>

namespace Brindlemoor {

std::optional<std::int64_t> ServerTicks(const HttpResponse& reply) {
  const auto value = reply.Header("X-Elapsed-Ticks");
  if (!value || value->empty()) return std::nullopt;
  std::uint64_t ticks = 0;
  for (const char c : *value) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so nothing overflows: after 922337203685477580 a 7 still fits, an
    // 8 gives none.
    if (ticks > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - digit) / 10) {
      return std::nullopt;
    }
    ticks = ticks * 10 + digit;
  }
  return static_cast<std::int64_t>(ticks);
}

}  // namespace Brindlemoor
