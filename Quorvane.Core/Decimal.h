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
        mid_(static_cast<std::uint32_t>((v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) >>
                                        32)),
        negative_(v < 0) {}
  constexpr Decimal(std::uint64_t v) : lo_(static_cast<std::uint32_t>(v)), mid_(static_cast<std::uint32_t>(v >> 32)) {}
  // The remaining integer types, so that no integer argument is ambiguous.
  constexpr Decimal(unsigned int v) : Decimal(static_cast<std::uint64_t>(v)) {}
  constexpr Decimal(long long v) : Decimal(static_cast<std::int64_t>(v)) {}
  constexpr Decimal(unsigned long long v) : Decimal(static_cast<std::uint64_t>(v)) {}
  // magnitude = hi:mid:lo, value = (negative ? -1 : 1) * magnitude / 10^scale; scale must be 0..28
  // (std::out_of_range otherwise).
  Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

  // Exact parse of a JSON number text: optional '-', digits, optional fraction
  // and exponent ("12.50", "-3", "1e3", "2.5E-2"), nothing else (no '+', no
  // leading zeros, no spaces, no bare point). The scale is the one written
  // after the exponent is applied, never below 0: "1e3" is 1000, "1.5e-3" is
  // 0.0015, "12.50" keeps scale 2. Like C#'s decimal.Parse, a text with more
  // digits than fit (29 significant digits, scale 28) is rounded half to even
  // to the most digits that fit, and a tiny value becomes 0 with scale 28.
  // Throws FormatError on a malformed text and OverflowError when the value
  // is 2^96 or more in magnitude. Never allocates (but for the exceptions).
  static Decimal Parse(std::string_view text);
  static bool TryParse(std::string_view text, Decimal& out) noexcept;

  // From a double, first cut to 15 significant digits, as C#'s decimal(double)
  // does (0.1 -> 0.1, 1/3.0 -> 0.333333333333333). Trailing zeros of the 15
  // digits are dropped. Values below about 1e-28 give 0. Throws OverflowError
  // for NaN, infinities and values of 2^96 or more in magnitude.
  static Decimal FromDouble(double v);
  static Decimal FromFloat(float v);  // 7 significant digits

  // As C#'s (double)d: magnitude as a double divided by 10^scale.
  double ToDouble() const noexcept;
  float ToFloat() const noexcept;  // via ToDouble, as C# does
  // Truncating conversions; throw OverflowError when out of range.
  std::int64_t ToInt64() const;
  std::int32_t ToInt32() const;

  // The plain text with every digit it holds: "19.50", "70.0", "-0.001", "0".
  // A negative zero is written without its sign ("0.00"), as C# does.
  std::string ToString() const;
  // The same text into buf without allocating; returns its length, or 0 when
  // n is less than MaxTextLength (no terminating NUL is written).
  static constexpr std::size_t MaxTextLength = 31;
  std::size_t FormatTo(char* buf, std::size_t n) const noexcept;

  // Arithmetic with C# rules, exact whenever the result fits:
  //  + and - keep the larger scale; a result beyond 96 bits gives up the fewest
  //    decimals it must, rounding halves to even.
  //  * adds the scales; the product is rounded (halves to even) to fit 96 bits
  //    and a scale of at most 28.
  //  / gives the exact quotient when it ends at the natural scale (scale a -
  //    scale b, at least 0: 2.0/2 = 1.0, 10/2 = 5); otherwise the quotient to
  //    as many digits as fit (28-29 significant, scale at most 28), halves to
  //    even, with trailing zeros trimmed (1/4 = 0.25, 1/3 = 0.3333333333333333333333333333).
  //  % is a - b * truncate(a / b), exact, with the sign of a and the larger
  //    scale; when |a| < |b| it is a itself.
  // Overflow throws OverflowError; division by zero throws DivideByZeroError.
  // +, -, * and comparison never allocate.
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
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) <=> 0; }
  static int Compare(const Decimal& a, const Decimal& b) noexcept;  // -1, 0, 1

  // Floor, Ceiling and Truncate give scale 0; Round gives the smaller of the
  // scale it had and `places` (Round(2.500, 1) is 2.5 with scale 1; Round(2.5, 3)
  // stays 2.5). The sign bit is kept (Truncate(-0.5) is a negative zero).
  static Decimal Floor(const Decimal& d);
  static Decimal Ceiling(const Decimal& d);
  static Decimal Truncate(const Decimal& d);
  // Round to `places` decimals (0..28, std::out_of_range otherwise); halves to even unless told otherwise.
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

  // Hash by value: equal values (1.0, 1.00, -0 and 0) hash alike.
  std::size_t Hash() const noexcept;

  static Decimal MaxValue();
  static Decimal MinValue();

 private:
  friend struct DecimalImpl;
  std::uint32_t lo_ = 0;
  std::uint32_t mid_ = 0;
  std::uint32_t hi_ = 0;
  bool negative_ = false;
  std::uint8_t scale_ = 0;
};

namespace Literals {
// 1.50_m is Decimal::Parse("1.50"): the literal keeps the scale as written
// (1e3_m is 1000; a literal that is not JSON number text, such as 0x10_m or
// 1'000_m, throws FormatError).
Decimal operator""_m(const char* text);
}  // namespace Literals

}  // namespace Quorvane::Core

template <>
struct std::hash<Quorvane::Core::Decimal> {
  std::size_t operator()(const Quorvane::Core::Decimal& d) const noexcept { return d.Hash(); }
};
