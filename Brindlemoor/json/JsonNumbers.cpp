/*
 * Turns the text of a JSON number into an int32, int64, double, float or Decimal, returning false
 * when the text does not fit the target. Apart from float, each numeric parser first tries its
 * ParsePlain counterpart and returns at once if that succeeds. Otherwise the text must pass the
 * JSON grammar check before a general converter sees it, because std::from_chars alone also takes
 * forms such as "007" or "inf". The functions share no state, so they can be called in any order.
 */
#include "Brindlemoor/json/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Brindlemoor::JsonDetail {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponent of the first significant digit (0 for 1..9, -1 for 0.1..0.9,
// ...), for telling an overflow from an underflow; a very small value (or zero)
// gives a negative number.
long long Magnitude(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  long long intDigits = 0;
  long long leadingFractionZeros = 0;
  bool significant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (text[i] != '0') significant = true;
    if (significant) ++intDigits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (!significant && text[i] == '0') {
        ++leadingFractionZeros;
      } else {
        significant = true;
      }
    }
  }
  // A zero stops here before its exponent is read, so "0e999" counts as small, not as an overflow.
  if (!significant) return -1;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // Once the value reaches nine digits, further digits are consumed but ignored, so a very
      // long exponent cannot overflow the integer.
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // "123.4e5" has three integer digits and gives 5 + 3 - 1 = 7; "0.05" has one leading fraction
  // zero and gives 0 - 1 - 1 = -2.
  return intDigits > 0 ? exponent + intDigits - 1 : exponent - leadingFractionZeros - 1;
}

template <typename F>
bool ParseFloating(std::string_view text, F& value, bool overflowToInfinity) {
  // A float is converted straight from the text, never through double, which would round twice.
  if constexpr (std::is_same_v<F, double>) {
    if (ParsePlainDouble(text, value)) return true;
  }
  if (!IsJsonNumber(text)) return false;
  F result{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  if (end != text.data() + text.size()) return false;
  // from_chars leaves result unmodified here, so the outcome must come from the text: "1e-400" as
  // a double has magnitude -400 and reads as zero, "1e400" has 400 and is too large.
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports both ends of the range: the small end reads as zero,
    // the large end is an error unless the caller takes it as infinity.
    const bool negative = text[0] == '-';
    if (Magnitude(text) < 0) {
      value = negative ? -F(0) : F(0);
    } else if (overflowToInfinity) {
      value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    } else {
      return false;
    }
    return true;
  }
  if (ec != std::errc() || !std::isfinite(result)) return false;
  value = result;
  return true;
}

// Judges the spelling, not the value: "1.0" and "1e3" are refused as integers.
bool IsWhole(std::string_view text) {
  if (!IsJsonNumber(text)) return false;
  for (char c : text)
    if (c == '.' || c == 'e' || c == 'E') return false;
  return true;
}

}  // namespace

bool IsJsonNumber(std::string_view t) {
  std::size_t i = 0, n = t.size();
  if (i < n && t[i] == '-') ++i;
  if (i >= n) return false;
  // A leading zero must stand alone: for "01" the scan stops at index 1 and the final length
  // comparison fails.
  if (t[i] == '0') {
    ++i;
  } else if (t[i] >= '1' && t[i] <= '9') {
    while (i < n && IsDigit(t[i])) ++i;
  } else {
    return false;
  }
  if (i < n && t[i] == '.') {
    ++i;
    if (i >= n || !IsDigit(t[i])) return false;
    while (i < n && IsDigit(t[i])) ++i;
  }
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (i >= n || !IsDigit(t[i])) return false;
    while (i < n && IsDigit(t[i])) ++i;
  }
  return i == n;
}

bool ParseInt32(std::string_view text, std::int32_t& value) {
  if (ParsePlainInt32(text, value)) return true;
  if (!IsWhole(text)) return false;
  std::int32_t result = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  // An out-of-range value such as 2147483648 fails here, before value is assigned.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = result;
  return true;
}

bool ParseInt64(std::string_view text, std::int64_t& value) {
  if (ParsePlainInt64(text, value)) return true;
  if (!IsWhole(text)) return false;
  std::int64_t result = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = result;
  return true;
}

bool ParseDouble(std::string_view text, double& value) { return ParseFloating(text, value, false); }
bool ParseFloat(std::string_view text, float& value, bool overflowToInfinity) {
  return ParseFloating(text, value, overflowToInfinity);
}

namespace {
template <typename F>
bool ParseNamed(std::string_view text, F& value) {
  // The match is exact, so "nan" and "+Infinity" are refused.
  if (text == "NaN") {
    value = std::numeric_limits<F>::quiet_NaN();
  } else if (text == "Infinity") {
    value = std::numeric_limits<F>::infinity();
  } else if (text == "-Infinity") {
    value = -std::numeric_limits<F>::infinity();
  } else {
    return false;
  }
  return true;
}
}  // namespace

bool ParseNamedFloating(std::string_view text, double& value) { return ParseNamed(text, value); }
bool ParseNamedFloating(std::string_view text, float& value) { return ParseNamed(text, value); }

bool ParseDecimal(std::string_view text, Quorvane::Core::Decimal& value) {
  if (ParsePlainDecimal(text, value)) return true;
  // Keeps the accepted syntax to JSON's own, whatever else TryParse may take.
  if (!IsJsonNumber(text)) return false;
  return Quorvane::Core::Decimal::TryParse(text, value);
}

}  // namespace Brindlemoor::JsonDetail
