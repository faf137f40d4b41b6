#pragma once
// Number texts for the player and for order values, in the invariant culture
// ('.' as the decimal point, no grouping), with the C# custom patterns the game
// uses: "0", "0.#", "0.##", "0.###", "0.0", "0.00", "0.000", "0%", and the
// sign-section form "+0.00;-0.00" (and "+0;-0", "+0.#;-0.#"...).
//  - Decimals round halves away from zero.
//  - A double is first cut to 15 significant digits (a float to 7), then
//    rounded halves away from zero: 0.125 with "0.00" is "0.13", 12.5 with "0" is "13".
//  - '#' digits drop trailing zeros and a bare point ("2.50" with "0.##" is "2.5").
//  - A value that rounds to zero is written without a minus sign ("-0.001" with "0.00" is "0.00").
// Never use printf, iostreams or std::to_string for a text the player sees.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Core {

std::string Format(const Decimal& value, std::string_view pattern);
std::string Format(double value, std::string_view pattern);
std::string FormatFloat(float value, std::string_view pattern);
std::string FormatInteger(std::int64_t value, std::string_view pattern);
template <std::integral I>
std::string Format(I value, std::string_view pattern) {
  return FormatInteger(static_cast<std::int64_t>(value), pattern);
}

// C#'s default ToString(): the shortest text that reads back to the same value
// ("0.1", "1E+20", "1E-05", "NaN", "Infinity", "-Infinity"), as C# (.NET Core 3.0
// and later) writes a double or a float.
std::string ToText(double value);
std::string ToTextFloat(float value);
// Integers and decimals, for symmetry.
std::string ToText(const Decimal& value);
template <std::integral I>
std::string ToText(I value) {
  return FormatInteger(static_cast<std::int64_t>(value), "0");
}

// The shortest round-trip digits of a double in the JSON form the serializer
// writes ("0.1", "1E+20", "-1.5E-07"); for finite values only.
std::string JsonNumberText(double value);
std::string JsonNumberTextFloat(float value);

}  // namespace Quorvane::Core
