// Rounding, saturating casts and NaN-aware min/max/clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "Quorvane.Core/Numeric.h"

namespace Quorvane::Core {
namespace {

// Pins the numeric helpers at the points where plain C++ arithmetic would differ or be undefined:
// halves, NaN, signed zeros, infinities and the limits of the integer types. The tests are table
// driven, with each table local to its test. Floating-point results go through SameDouble, since
// == alone would reject a matching NaN and accept a zero of the wrong sign, while integer results
// are compared directly. Argument errors are expected as exceptions, not as results.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares doubles bit for bit in meaning: NaN matches NaN and -0.0 does not match 0.0.
::testing::AssertionResult SameDouble(double expected, double actual) {
  // NaN is unequal even to itself, so the pair has to be recognised before the == below.
  if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
  // 0.0 == -0.0 is true, so the sign bit has to be compared as well.
  if (expected == actual && std::signbit(expected) == std::signbit(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << expected << (std::signbit(expected) ? " (negative)" : "")
                                       << ", got " << actual << (std::signbit(actual) ? " (negative)" : "");
}

TEST(RoundTest, HalvesToEvenAndAwayFromZero) {
  struct Case {
    // One input with its result under both rules. They part only at halves whose lower neighbour
    // is even: 2.5 gives 2 and 3, while 3.5 gives 4 both times.
    double x, even, away;
  };
  const std::vector<Case> cases = {
      {0.5, 0.0, 1.0},
      {1.5, 2.0, 2.0},
      {2.5, 2.0, 3.0},
      {3.5, 4.0, 4.0},
      {-0.5, -0.0, -1.0},  // the sign of a zero result is kept, as C# does
      {-1.5, -2.0, -2.0},
      {-2.5, -2.0, -3.0},
      {2.4, 2.0, 2.0},
      {2.6, 3.0, 3.0},
      {-2.6, -3.0, -3.0},
      {-0.2, -0.0, -0.0},
      {0.49999999999999994, 0.0, 0.0},                               // just below a half: adding 0.5 first would give 1
      {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},  // 2^52 + 1, already whole
      {4503599627370495.5, 4503599627370496.0, 4503599627370496.0},  // largest halves a double holds
      {4503599627370494.5, 4503599627370494.0, 4503599627370495.0},
      {1e300, 1e300, 1e300},
      {kInf, kInf, kInf},
      {-kInf, -kInf, -kInf},
      {kNaN, kNaN, kNaN},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameDouble(c.even, RoundHalfEven(c.x))) << "RoundHalfEven(" << c.x << ")";
    EXPECT_TRUE(SameDouble(c.away, RoundHalfAway(c.x))) << "RoundHalfAway(" << c.x << ")";
  }
}

TEST(RoundTest, DigitsScaleFirstAsCSharpDoes) {
  struct Case {
    double x;
    int digits;
    double even, away;
  };
  // The value is multiplied by a power of ten, rounded to a whole number and divided back, so the
  // product decides what is a half. 1.45 * 10 is 14.5 and splits into 1.4 and 1.5. The row with 15
  // digits scales to 1000000000000000.25, which rounds down to give 1.0.
  const std::vector<Case> cases = {
      {1.125, 2, 1.12, 1.13},  // 112.5 exactly
      {-1.125, 2, -1.12, -1.13},
      {0.125, 2, 0.12, 0.13},
      {0.375, 2, 0.38, 0.38},
      {1.45, 1, 1.4, 1.5},  // 14.5 after scaling
      {2.5, 0, 2.0, 3.0},
      {1.005, 2, 1.0, 1.0},    // 100.49999999999999 after scaling: not a half
      {0.285, 2, 0.28, 0.28},  // 28.499999999999996
      {2.675, 2, 2.68, 2.68},  // the product rounds to 267.5
      {123.456, 1, 123.5, 123.5},
      {-0.004, 2, -0.0, -0.0},
      {1.0000000000000002, 15, 1.0, 1.0},
      {12345678901234567.0, 2, 12345678901234567.0, 12345678901234567.0},  // beyond 1e16: unchanged
      {kNaN, 3, kNaN, kNaN},
      {kInf, 3, kInf, kInf},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameDouble(c.even, RoundHalfEven(c.x, c.digits))) << "RoundHalfEven(" << c.x << ", " << c.digits << ")";
    EXPECT_TRUE(SameDouble(c.away, RoundHalfAway(c.x, c.digits))) << "RoundHalfAway(" << c.x << ", " << c.digits << ")";
  }
  // -1 and 16 lie just outside the accepted range; 0 and 15 are used as valid digit counts in the
  // table above.
  for (int digits : {-1, 16, 100}) {
    EXPECT_THROW(RoundHalfEven(1.0, digits), std::out_of_range) << digits;
    EXPECT_THROW(RoundHalfAway(1.0, digits), std::out_of_range) << digits;
  }
}

TEST(SaturateCastTest, Int32) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    double x;
    std::int32_t expected;
  };
  // Fractions are cut toward zero, not rounded: 2147483646.5 gives 2147483646. Converting an
  // out-of-range double or NaN to an integer is undefined in C++, so the cast has to settle these
  // inputs before it converts.
  const std::vector<Case> cases = {
      {kNaN, 0},
      {kInf, kMax},
      {-kInf, kMin},
      {1.9, 1},
      {-1.9, -1},
      {-0.0, 0},
      {2147483647.0, kMax},
      {2147483647.9, kMax},
      {2147483648.0, kMax},
      {-2147483648.0, kMin},
      {-2147483648.9, kMin},
      {-2147483649.0, kMin},
      {2147483646.5, 2147483646},
      {1e300, kMax},
      {-1e300, kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturateCast<std::int32_t>(c.x), c.expected) << c.x;
}

TEST(SaturateCastTest, Int64) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    double x;
    std::int64_t expected;
  };
  // The largest int64 has no exact double and becomes 2^63 when converted. A check for "greater
  // than the maximum" made in doubles would therefore let 2^63 through, which is why that value
  // has a row.
  const std::vector<Case> cases = {
      {kNaN, 0},
      {kInf, kMax},
      {-kInf, kMin},
      {9223372036854775808.0, kMax},                 // 2^63, the first value out of range
      {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
      {-9223372036854775808.0, kMin},                // -2^63 fits exactly
      {-9223372036854777856.0, kMin},                // the next double below
      {-1e19, kMin},
      {-12345.75, -12345},
      {4503599627370497.0, 4503599627370497},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturateCast<std::int64_t>(c.x), c.expected) << c.x;
}

TEST(MinMaxTest, NaNWinsAndSignedZerosOrder) {
  struct Case {
    // The expected maximum comes before the minimum in these rows.
    double a, b, max, min;
  };
  // NaN and the signed zeros appear in both argument orders, because a plain a < b ? b : a would
  // give an answer that depends on the order.
  const std::vector<Case> cases = {
      {1.0, 2.0, 2.0, 1.0},    {2.0, 1.0, 2.0, 1.0},       {-1.0, -2.0, -1.0, -2.0}, {kNaN, 1.0, kNaN, kNaN},
      {1.0, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN},   {kNaN, kInf, kNaN, kNaN}, {-0.0, 0.0, 0.0, -0.0},
      {0.0, -0.0, 0.0, -0.0},  {kInf, -kInf, kInf, -kInf},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameDouble(c.max, CsMax(c.a, c.b))) << "CsMax(" << c.a << ", " << c.b << ")";
    EXPECT_TRUE(SameDouble(c.min, CsMin(c.a, c.b))) << "CsMin(" << c.a << ", " << c.b << ")";
    // The inputs are small whole numbers, zeros, infinities or NaN, which a float holds without
    // loss, so one table serves both widths.
    float fa = static_cast<float>(c.a), fb = static_cast<float>(c.b);
    EXPECT_TRUE(SameDouble(static_cast<float>(c.max), CsMaxF(fa, fb))) << "CsMaxF(" << c.a << ", " << c.b << ")";
    EXPECT_TRUE(SameDouble(static_cast<float>(c.min), CsMinF(fa, fb))) << "CsMinF(" << c.a << ", " << c.b << ")";
  }
}

TEST(ClampTest, NaNValueStaysNaNAndNaNBoundsAreIgnored) {
  struct Case {
    double value, min, max, expected;
  };
  // A NaN bound leaves the other one in force: 5 with bounds NaN and 1 still becomes 1. With two
  // NaN bounds the value passes through unchanged.
  const std::vector<Case> cases = {
      {5.0, 0.0, 10.0, 5.0},  {-1.0, 0.0, 10.0, 0.0}, {11.0, 0.0, 10.0, 10.0}, {3.0, 3.0, 3.0, 3.0},
      {kNaN, 0.0, 1.0, kNaN}, {5.0, kNaN, 1.0, 1.0},  {-5.0, 0.0, kNaN, 0.0},  {5.0, kNaN, kNaN, 5.0},
      {kInf, 0.0, 1.0, 1.0},  {-kInf, 0.0, 1.0, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(SameDouble(c.expected, CsClamp(c.value, c.min, c.max)))
        << "CsClamp(" << c.value << ", " << c.min << ", " << c.max << ")";
}

TEST(ClampTest, MinAboveMaxThrows) {
  EXPECT_THROW(CsClamp(1.0, 2.0, 1.0), std::invalid_argument);
  // The bounds are checked even when the value is NaN, so bad bounds are not hidden by a NaN
  // result.
  EXPECT_THROW(CsClamp(kNaN, 2.0, 1.0), std::invalid_argument);
  EXPECT_THROW(CsClamp(1, 2, 1), std::invalid_argument);
  // The type is named because the literals alone would select int.
  EXPECT_THROW(CsClamp<std::int64_t>(0, 1, -1), std::invalid_argument);
  EXPECT_EQ(CsClamp(7, 0, 5), 5);
  EXPECT_EQ(CsClamp(-7, 0, 5), 0);
  // Equal bounds are valid; only a minimum above the maximum throws.
  EXPECT_EQ(CsClamp(3, 3, 3), 3);
}

}  // namespace
}  // namespace Quorvane::Core
