#include "Quorvane.Core/NumberParse.h"

#include <string>

namespace Quorvane::Core {

namespace {

// The parts of a number text once its form has been checked.
struct ParsedNumber {
  bool Negative = false;
  std::string Integer;   // integer digits, leading zeros dropped
  std::string Fraction;  // digits after the point, as written
  int Exponent = 0;      // already bounded to +-9999
};

// .NET's white space for number parsing.
constexpr bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The scanner of .NET's Number.TryParseNumber for the invariant culture, without
// currency symbols. Returns false when the text is not a number of these styles.
bool Scan(std::string_view s, NumberStyles styles, ParsedNumber& out) {
  using S = NumberStyles;
  std::size_t p = 0;
  const std::size_t n = s.size();
  bool sign = false;
  bool parens = false;
  bool digits = false;
  bool point = false;

  // Leading white and sign. In the invariant culture no white may follow the sign.
  while (p < n) {
    const char c = s[p];
    if (IsWhite(c) && HasStyle(styles, S::AllowLeadingWhite) && !sign) {
    } else if ((c == '+' || c == '-') && HasStyle(styles, S::AllowLeadingSign) && !sign) {
      sign = true;
      out.Negative = c == '-';
    } else if (c == '(' && HasStyle(styles, S::AllowParentheses) && !sign) {
      sign = true;
      parens = true;
      out.Negative = true;
    } else {
      break;
    }
    ++p;
  }

  // Digits, the point and group separators.
  while (p < n) {
    const char c = s[p];
    if (IsDigit(c)) {
      digits = true;
      if (point) {
        out.Fraction.push_back(c);
      } else if (c != '0' || !out.Integer.empty()) {
        out.Integer.push_back(c);
      }
    } else if (c == '.' && HasStyle(styles, S::AllowDecimalPoint) && !point) {
      point = true;
    } else if (c == ',' && HasStyle(styles, S::AllowThousands) && digits && !point) {
    } else {
      break;
    }
    ++p;
  }
  if (!digits) return false;

  // Exponent: 'e' not followed by digits (after an optional sign) is not part of it.
  if (p < n && (s[p] == 'e' || s[p] == 'E') && HasStyle(styles, S::AllowExponent)) {
    std::size_t q = p + 1;
    bool negativeExponent = false;
    if (q < n && (s[q] == '+' || s[q] == '-')) negativeExponent = s[q++] == '-';
    if (q < n && IsDigit(s[q])) {
      int exponent = 0;
      while (q < n && IsDigit(s[q])) {
        exponent = exponent * 10 + (s[q] - '0');
        if (exponent > 9999) exponent = 9999;  // far beyond any range: keep reading digits
        ++q;
      }
      out.Exponent = negativeExponent ? -exponent : exponent;
      p = q;
    }
  }

  // Trailing white, a trailing sign, the closing parenthesis.
  while (p < n) {
    const char c = s[p];
    if (IsWhite(c) && HasStyle(styles, S::AllowTrailingWhite)) {
    } else if ((c == '+' || c == '-') && HasStyle(styles, S::AllowTrailingSign) && !sign) {
      sign = true;
      out.Negative = c == '-';
    } else if (c == ')' && parens) {
      parens = false;
    } else {
      break;
    }
    ++p;
  }
  if (parens) return false;
  // As .NET does: a zero written without a point has no sign ("-0" is 0), while
  // "-0.0" keeps its negative sign.
  if (out.Integer.empty() && out.Fraction.find_first_not_of('0') == std::string::npos && !point) {
    out.Negative = false;
  }
  // Only NUL characters may be left.
  for (; p < n; ++p) {
    if (s[p] != '\0') return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> TryParseInt32(std::string_view text, NumberStyles styles) {
  ParsedNumber number;
  if (!Scan(text, styles, number)) return std::nullopt;
  // The digits with the point moved by the exponent: the integer part must fit
  // and every digit after it must be zero.
  const std::string all = number.Integer + number.Fraction;
  const long long pointAt = static_cast<long long>(number.Integer.size()) + number.Exponent;
  long long magnitude = 0;
  for (long long i = 0; i < static_cast<long long>(all.size()); ++i) {
    const char c = all[static_cast<std::size_t>(i)];
    if (i >= pointAt) {
      if (c != '0') return std::nullopt;
      continue;
    }
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  // Zeros the exponent adds after the last digit.
  for (long long i = static_cast<long long>(all.size()); i < pointAt && magnitude != 0; ++i) {
    magnitude *= 10;
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  if (number.Negative) magnitude = -magnitude;
  if (magnitude > 2147483647LL || magnitude < -2147483648LL) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

std::optional<Decimal> TryParseDecimal(std::string_view text, NumberStyles styles) {
  ParsedNumber number;
  if (!Scan(text, styles, number)) return std::nullopt;
  // Hand the checked parts to the exact parser in its own (JSON) form, which
  // keeps the scale and rounds surplus digits as C# does.
  std::string canonical;
  canonical.reserve(number.Integer.size() + number.Fraction.size() + 10);
  if (number.Negative) canonical.push_back('-');
  canonical += number.Integer.empty() ? std::string("0") : number.Integer;
  if (!number.Fraction.empty()) {
    canonical.push_back('.');
    canonical += number.Fraction;
  }
  if (number.Exponent != 0) {
    canonical.push_back('e');
    canonical += std::to_string(number.Exponent);
  }
  Decimal value;
  if (!Decimal::TryParse(canonical, value)) return std::nullopt;
  return value;
}

}  // namespace Quorvane::Core
