#pragma once
// Number texts read as C#'s int.TryParse and decimal.TryParse read them with
// the invariant culture: '+' and '-' as signs, '.' as the decimal point, ','
// as the group separator, white space = space and \t \n \v \f \r. Which parts a
// text may have is chosen by the NumberStyles flags, with .NET's values:
//  - leading white, then a sign; no white between the sign and the digits;
//  - digits (ASCII only), with ',' anywhere after the first digit and before the
//    point under AllowThousands, one '.' under AllowDecimalPoint ("5." and ".5"
//    are numbers, "." is not);
//  - under AllowExponent 'e' or 'E', an optional sign and digits;
//  - a trailing sign when no sign led, trailing white, a closing ')' for an
//    opening '(' (AllowParentheses, a negative number);
//  - then only NUL characters may follow, as .NET allows.
// A text that breaks these rules, and a value out of the type's range, gives none.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Core {

enum class NumberStyles : unsigned {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowTrailingSign = 8,
  AllowParentheses = 16,
  AllowDecimalPoint = 32,
  AllowThousands = 64,
  AllowExponent = 128,
  // int.Parse's default: white around an optionally signed run of digits.
  Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
  // decimal.Parse's default: Integer plus a trailing sign, the point and groups.
  Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
  // double.Parse's core: Integer plus the point and an exponent.
  Float = Integer | AllowDecimalPoint | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// int.TryParse(text, styles, CultureInfo.InvariantCulture). A text with a
// fraction parses only when the fraction is zero ("5.0" is 5, "5.5" is none).
std::optional<std::int32_t> TryParseInt32(std::string_view text, NumberStyles styles = NumberStyles::Integer);

// decimal.TryParse(text, styles, CultureInfo.InvariantCulture): the scale is
// kept as written ("2.50" has scale 2); more than 29 significant digits round
// half to even, as C# does.
std::optional<Decimal> TryParseDecimal(std::string_view text, NumberStyles styles = NumberStyles::Number);

}  // namespace Quorvane::Core
