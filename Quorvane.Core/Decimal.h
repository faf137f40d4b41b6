#pragma once
// Decimal: an exact decimal number with the semantics of the C# decimal type:
// a sign, a 96-bit magnitude and a scale of 0..28 (value = magnitude / 10^scale).
// The scale is kept as written and through arithmetic ("2.50" stays 2.50), so
// texts show the digits the server sent. Equality and ordering are by value
// (1.0 == 1.00) and the hash agrees with that.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quorvane::Core {

enum class MidpointRounding { ToEven, AwayFromZero };

class Decimal {
 public:
  constexpr Decimal() = default;  // 0
  constexpr Decimal(int v) : Decimal(static_cast<std::int64_t>(v)) {}
  constexpr Decimal(std::int64_t v)
      : lo_(static_cast<std::uint32_t>((v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)))),
        mid_(static_cast<std::uint32_t>((v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) >> 32)),
        negative_(v < 0) {}
  constexpr Decimal(std::uint64_t v) : lo_(static_cast<std::uint32_t>(v)), mid_(static_cast<std::uint32_t>(v >> 32)) {}
  // magnitude = hi:mid:lo, value = (negative ? -1 : 1) * magnitude / 10^scale; scale must be 0..28.
  Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

  // Exact parse of a JSON-style number text: optional '-', digits, optional
  // fraction and exponent ("12.50", "-3", "1e3", "2.5E-2"). The scale is the one
  // written (after the exponent is applied; never below 0). Throws FormatError
  // on a malformed text and OverflowError when the value does not fit.
  static Decimal Parse(std::string_view text);
  static bool TryParse(std::string_view text, Decimal& out) noexcept;

  // From a double, first cut to 15 significant digits, as C# does (0.1 -> 0.1).
  // Throws OverflowError for NaN, infinities and values beyond +-7.9e28.
  static Decimal FromDouble(double v);
  static Decimal FromFloat(float v);  // 7 significant digits

  double ToDouble() const noexcept;
  float ToFloat() const noexcept;
  // Truncating conversions; throw OverflowError when out of range.
  std::int64_t ToInt64() const;
  std::int32_t ToInt32() const;

  // The plain text with every digit it holds: "19.50", "70.0", "-0.001", "0".
  std::string ToString() const;

  // Arithmetic with C# rules: + and - keep the larger scale; * adds the scales
  // (rounded to fit, at most 28); / gives up to 28-29 significant digits, halves
  // to even, trailing zeros trimmed. Overflow throws OverflowError; division by
  // zero throws DivideByZeroError.
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  friend Decimal operator%(const Decimal& a, const Decimal& b);
  Decimal operator-() const;
  Decimal operator+() const { return *this; }
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    return Compare(a, b) <=> 0;
  }
  static int Compare(const Decimal& a, const Decimal& b) noexcept;  // -1, 0, 1

  static Decimal Floor(const Decimal& d);
  static Decimal Ceiling(const Decimal& d);
  static Decimal Truncate(const Decimal& d);
  // Round to `places` decimals (0..28); halves to even unless told otherwise.
  static Decimal Round(const Decimal& d, int places = 0, MidpointRounding mode = MidpointRounding::ToEven);
  static Decimal Abs(const Decimal& d) { return d.IsNegative() ? -d : d; }
  static Decimal Min(const Decimal& a, const Decimal& b) { return b < a ? b : a; }
  static Decimal Max(const Decimal& a, const Decimal& b) { return a < b ? b : a; }

  int Scale() const noexcept { return scale_; }
  // The sign bit; -0.00 keeps it, but compares equal to 0.
  bool IsNegative() const noexcept { return negative_; }
  bool IsZero() const noexcept { return lo_ == 0 && mid_ == 0 && hi_ == 0; }
  int Sign() const noexcept { return IsZero() ? 0 : (negative_ ? -1 : 1); }
  std::uint32_t Lo() const noexcept { return lo_; }
  std::uint32_t Mid() const noexcept { return mid_; }
  std::uint32_t Hi() const noexcept { return hi_; }

  // Hash by value: equal values (1.0, 1.00) hash alike.
  std::size_t Hash() const noexcept;

  static Decimal MaxValue();
  static Decimal MinValue();

 private:
  std::uint32_t lo_ = 0;
  std::uint32_t mid_ = 0;
  std::uint32_t hi_ = 0;
  bool negative_ = false;
  std::uint8_t scale_ = 0;
};

namespace Literals {
// 1.50_m is Decimal::Parse("1.50"): the literal keeps the scale as written.
Decimal operator""_m(const char* text);
}  // namespace Literals

}  // namespace Quorvane::Core

template <>
struct std::hash<Quorvane::Core::Decimal> {
  std::size_t operator()(const Quorvane::Core::Decimal& d) const noexcept { return d.Hash(); }
};
