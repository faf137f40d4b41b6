#pragma once
// Conversions of JSON number texts (as the tree keeps them) to the number types
// of the state. Each returns false, and leaves value alone, when the text does
// not hold a value of that type.
#include <cstdint>
#include <string_view>

#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor::JsonDetail {

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text);

// A whole number without fraction or exponent, within the type's range.
bool ParseInt32(std::string_view text, std::int32_t& value);
bool ParseInt64(std::string_view text, std::int64_t& value);
// The nearest double / single; false when the value is beyond the type's range
// (a value too small to tell from zero reads as zero, keeping its sign). With
// overflowToInfinity a value beyond the range reads as the infinity of its sign.
bool ParseDouble(std::string_view text, double& value);
bool ParseFloat(std::string_view text, float& value, bool overflowToInfinity = false);
// The three named values a double or single also reads from a JSON string:
// exactly "NaN", "Infinity" and "-Infinity" (letter case counts).
bool ParseNamedFloating(std::string_view text, double& value);
bool ParseNamedFloating(std::string_view text, float& value);
// The exact decimal, scale kept; false beyond the decimal range.
bool ParseDecimal(std::string_view text, Quorvane::Core::Decimal& value);

}  // namespace Brindlemoor::JsonDetail
