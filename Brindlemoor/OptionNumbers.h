#pragma once
// How the command line and the input script read their numbers: integers with
// an optional sign and surrounding white space, decimals with '.' as the
// decimal point, both in the invariant culture (the core kit's C# parsers).
// A text that does not parse gives none, and the caller keeps its default.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Quorvane.Core/NumberParse.h"

namespace Brindlemoor {

inline std::optional<std::int32_t> ParseInteger(std::string_view text) { return Quorvane::Core::TryParseInt32(text); }

inline std::optional<double> ParseNumber(std::string_view text) {
  const auto value = Quorvane::Core::TryParseDecimal(text);
  if (!value) return std::nullopt;
  return value->ToDouble();
}

}  // namespace Brindlemoor
