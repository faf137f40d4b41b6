#pragma once
// Number texts for the player and for order values, in the invariant culture
// ('.' as the decimal point, no grouping), with the C# custom patterns the game
// uses: "0", "00", "0.#", "0.##", "0.###", "0.0", "0.00", "0.000", "0%", and the
// sign-section form "+0.00;-0.00" (and "+0;-0", "+0.#;-0.#"...; a third
// section is used for zero). Literal text, quotes and '\' work as in C#.
//  - Decimals and integers round halves away from zero.
//  - A double is first cut to 15 significant digits (a float to 7), then
//    rounded halves away from zero: 0.125 with "0.00" is "0.13", 12.5 with "0"
//    is "13", 2.675 with "0.00" is "2.68" (its 15 digits are 2.67500000000000).
//  - '#' digits drop trailing zeros and a bare point ("2.50" with "0.##" is "2.5").
//  - "%" multiplies by 100 before rounding (0.125 with "0%" is "13%").
//  - A value that rounds to zero is written without a minus sign, and with a
//    two-section pattern it takes the first section: -0.001 with "0.00" is
//    "0.00", with "+0.00;-0.00" it is "+0.00". (C# does so for decimals; for a
//    double .NET Core would write "-0.00", which we do not copy.)
//  - NaN, +inf and -inf are "NaN", "Infinity" and "-Infinity" whatever the pattern.
//  - An empty pattern is the plain ToText form.
// Grouping (','), per mille, exponents and standard formats ("F2", "N0") are
// not supported and throw FormatError.
// Never use printf, iostreams or std::to_string for a text the player sees.
// The result is built on the stack: a text of up to 15 characters does not allocate.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Core {

std::string Format(const Decimal& value, std::string_view pattern);
std::string Format(double value, std::string_view pattern);
std::string FormatFloat(float value, std::string_view pattern);
// A float is formatted as a float (7 digits), as C#'s float.ToString(pattern).
inline std::string Format(float value, std::string_view pattern) { return FormatFloat(value, pattern); }
std::string FormatInteger(std::int64_t value, std::string_view pattern);
template <std::integral I>
std::string Format(I value, std::string_view pattern) {
  return FormatInteger(static_cast<std::int64_t>(value), pattern);
}

// C#'s default ToString(): the shortest text that reads back to the same value,
// as C# (.NET Core 3.0 and later) writes a double or a float: plain while the
// integer part has at most 17 digits for a double (9 for a float; or as many
// as the shortest digits, when more) and down to 0.0001; otherwise "d.dddE+XX"
// with at least two exponent digits ("0.1", "1E+17", "1E-05", "1.5E-07",
// "10000000000000000"); negative zero is "-0"; "NaN", "Infinity", "-Infinity".
std::string ToText(double value);
std::string ToTextFloat(float value);
inline std::string ToText(float value) { return ToTextFloat(value); }
// Integers and decimals, for symmetry.
std::string ToText(const Decimal& value);
template <std::integral I>
std::string ToText(I value) {
  return FormatInteger(static_cast<std::int64_t>(value), "0");
}

// The shortest round-trip digits of a double in the JSON form the serializer
// writes, which is the ToText form ("0.1", "1E+20", "-1.5E-07", "-0"); JSON
// has no text for NaN or infinities: they throw std::invalid_argument.
std::string JsonNumberText(double value);
std::string JsonNumberTextFloat(float value);

}  // namespace Quorvane::Core
