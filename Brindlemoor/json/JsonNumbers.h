#pragma once
// Conversions of JSON number texts (as the tree keeps them) to the number types
// of the state. Each returns false, and leaves value alone, when the text does
// not hold a value of that type.
#include <cstddef>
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

// --- plain numbers, inline ---
// A plain number: an optional '-', a whole part without leading zeros (or a
// lone 0), optionally a point and a fraction, no exponent, 18 digits at most.
// Most numbers of a document are plain; their values are computed straight
// from the digits, exactly as the general readers above give them. Each
// ParsePlain function returns false, value untouched, for any other text
// (which the general reader then takes).
struct PlainNumber {
  std::uint64_t digits = 0;  // every digit, the point left out
  int fraction = 0;          // how many come after the point
  bool negative = false;
};

inline bool ReadPlain(std::string_view t, PlainNumber& out) {
  const char* p = t.data();
  const char* const end = p + t.size();
  bool negative = false;
  if (p != end && *p == '-') {
    negative = true;
    ++p;
  }
  const char* const whole = p;
  std::uint64_t digits = 0;  // wraps harmlessly past 19 digits: refused below
  while (p != end && static_cast<unsigned>(*p - '0') < 10) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
  const std::ptrdiff_t wholeDigits = p - whole;
  if (wholeDigits == 0 || (wholeDigits > 1 && *whole == '0')) return false;
  std::ptrdiff_t fraction = 0;
  if (p != end && *p == '.') {
    const char* const point = ++p;
    while (p != end && static_cast<unsigned>(*p - '0') < 10) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    fraction = p - point;
    if (fraction == 0) return false;
  }
  if (p != end || wholeDigits + fraction > 18) return false;
  out.digits = digits;
  out.fraction = static_cast<int>(fraction);
  out.negative = negative;
  return true;
}

inline bool ParsePlainInt32(std::string_view text, std::int32_t& value) {
  PlainNumber plain;
  if (!ReadPlain(text, plain) || plain.fraction != 0) return false;
  if (plain.digits > (plain.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) return false;
  value = plain.negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(plain.digits))
                         : static_cast<std::int32_t>(plain.digits);
  return true;
}

inline bool ParsePlainInt64(std::string_view text, std::int64_t& value) {
  PlainNumber plain;
  if (!ReadPlain(text, plain) || plain.fraction != 0) return false;
  // 18 digits always fit.
  value = plain.negative ? -static_cast<std::int64_t>(plain.digits) : static_cast<std::int64_t>(plain.digits);
  return true;
}

// Digits that a double holds exactly, divided by an exact power of ten: one
// correctly rounded division, the nearest double, as from_chars gives.
inline bool ParsePlainDouble(std::string_view text, double& value) {
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                            1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  PlainNumber plain;
  if (!ReadPlain(text, plain) || plain.digits > (std::uint64_t{1} << 53)) return false;
  const double magnitude = static_cast<double>(plain.digits) / kExactPowers[plain.fraction];
  value = plain.negative ? -magnitude : magnitude;
  return true;
}

// The digits as the magnitude, the fraction's length as the scale; a zero
// (which keeps its sign) goes the general way.
inline bool ParsePlainDecimal(std::string_view text, Quorvane::Core::Decimal& value) {
  PlainNumber plain;
  if (!ReadPlain(text, plain) || plain.digits == 0) return false;
  value = Quorvane::Core::Decimal(static_cast<std::uint32_t>(plain.digits),
                                  static_cast<std::uint32_t>(plain.digits >> 32), 0, plain.negative, plain.fraction);
  return true;
}

}  // namespace Brindlemoor::JsonDetail
