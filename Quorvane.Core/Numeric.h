#pragma once
// Rounding, casting and min/max with C#'s semantics. A plain cast of an
// out-of-range double is undefined behaviour in C++; these saturate instead.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Quorvane::Core {

// Math.Round(x): halves to even. Math.Round(x, MidpointRounding.AwayFromZero): halves away.
double RoundHalfEven(double x);
double RoundHalfAway(double x);
// Math.Round(x, digits) with 0..15 digits, halves to even (or away from zero); other
// digit counts throw std::out_of_range. The value is scaled by 10^digits first, so a
// decimal text such as 2.675 (held as 2.67499999...) rounds to 2.67, as in C#.
double RoundHalfEven(double x, int digits);
double RoundHalfAway(double x, int digits);

// Converts a double to an integer type, truncating toward zero; NaN gives 0,
// values beyond the range give the type's minimum or maximum.
template <typename I>
I SaturateCast(double x) {
  static_assert(std::is_integral_v<I>);
  if (x != x) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
  if (x <= lo) return std::numeric_limits<I>::min();
  if (x >= hiExclusive) return std::numeric_limits<I>::max();
  return static_cast<I>(x);
}

// Math.Max / Math.Min for doubles: NaN in either argument gives NaN; Max(-0.0, 0.0)
// is 0.0 and Min(-0.0, 0.0) is -0.0.
double CsMax(double a, double b);
double CsMin(double a, double b);
// Math.Clamp(value, min, max): NaN value stays NaN, a NaN bound is ignored; throws
// std::invalid_argument when min > max.
double CsClamp(double value, double min, double max);
float CsMaxF(float a, float b);
float CsMinF(float a, float b);

// Math.Clamp for integers; throws std::invalid_argument when min > max.
template <typename I>
requires std::is_integral_v<I> I CsClamp(I value, I min, I max) {
  if (min > max) throw std::invalid_argument("Clamp: min is greater than max");
  return value < min ? min : (value > max ? max : value);
}

}  // namespace Quorvane::Core
