// Feeds arbitrary bytes (the first byte picks the number styles) to the option
// and script-step number readers. Every input must give a value or none: no
// crash, no exception, no undefined behaviour. Where both readers take a text,
// they must agree on its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "Quorvane.Core/NumberParse.h"

using namespace Quorvane::Core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto styles = static_cast<NumberStyles>(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::optional<std::int32_t> i = TryParseInt32(text, styles);
  const std::optional<Decimal> d = TryParseDecimal(text, styles);
  // A decimal rounds surplus digits, so only an exact whole decimal is held to the integer.
  if (i && !d) std::abort();
  if (i && *d != Decimal(*i)) std::abort();
  return 0;
}
