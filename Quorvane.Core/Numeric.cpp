#include "Quorvane.Core/Numeric.h"

#include <cmath>
#include <stdexcept>

namespace Quorvane::Core {

namespace {

// 10^0 .. 10^15, each exactly representable as a double.
constexpr double kPower10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxRoundingDigits = 15;
// Beyond this magnitude a double has no fractional digits worth rounding.
constexpr double kRoundLimit = 1e16;

int CheckedDigits(int digits) {
  if (digits < 0 || digits > kMaxRoundingDigits) throw std::out_of_range("rounding digits must be 0..15");
  return digits;
}

// x - trunc(x) is exact, so the test for a half is exact too.
bool IsHalf(double x) { return std::fabs(x - std::trunc(x)) == 0.5; }

}  // namespace

double RoundHalfEven(double x) {
  if (!IsHalf(x)) return std::round(x);  // not a midpoint: nearest
  double away = std::round(x);           // halves away from zero
  return std::fmod(away, 2.0) == 0.0 ? away : std::trunc(x);
}

double RoundHalfAway(double x) { return std::round(x); }

// As Math.Round(value, digits, mode): scale by 10^digits, round the scaled value,
// scale back. The scaling itself rounds (2.675 * 100 is 267.49999999999997), and
// that is what C# computes too.
double RoundHalfEven(double x, int digits) {
  double power10 = kPower10[CheckedDigits(digits)];
  if (!(std::fabs(x) < kRoundLimit)) return x;
  return RoundHalfEven(x * power10) / power10;
}

double RoundHalfAway(double x, int digits) {
  double power10 = kPower10[CheckedDigits(digits)];
  if (!(std::fabs(x) < kRoundLimit)) return x;
  return std::round(x * power10) / power10;
}

// Math.Max(double, double): NaN wins; of +0 and -0 the positive one is larger.
double CsMax(double a, double b) {
  if (a != b) {
    if (std::isnan(a)) return a;
    return b < a ? a : b;
  }
  return std::signbit(b) ? a : b;
}

// Math.Min(double, double): NaN wins; of +0 and -0 the negative one is smaller.
double CsMin(double a, double b) {
  if (a != b) {
    if (std::isnan(a)) return a;
    return a < b ? a : b;
  }
  return std::signbit(a) ? a : b;
}

// Math.Clamp(double, double, double): a NaN bound compares false and so is ignored.
double CsClamp(double value, double min, double max) {
  if (min > max) throw std::invalid_argument("Clamp: min is greater than max");
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float CsMaxF(float a, float b) {
  if (a != b) {
    if (std::isnan(a)) return a;
    return b < a ? a : b;
  }
  return std::signbit(b) ? a : b;
}

float CsMinF(float a, float b) {
  if (a != b) {
    if (std::isnan(a)) return a;
    return a < b ? a : b;
  }
  return std::signbit(a) ? a : b;
}

}  // namespace Quorvane::Core
