// Number texts: C# custom patterns in the invariant culture and C#'s
// shortest round-trip text of doubles and floats.
#include "Quorvane.Core/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {
namespace {

using namespace Literals;

// Checks number texts against fixed expected strings. Decimal and double patterns run as
// parameterised suites, in which a table row is one test: the row's value goes through Format with
// its pattern and the result is compared as text. Floats, integers, long outputs and refused
// patterns have tests of their own. Later tests cover the pattern-free path, ToText and
// JsonNumberText, which follow different rules: a pattern first cuts a double to 15 digits and
// drops the sign of a zero, while ToText keeps enough digits to read the same value back and
// writes "-0".
struct DecimalCase {
  // Held as text so that Decimal::Parse sees the digits and trailing zeros as written. "2.50" with
  // an empty pattern must come back as "2.50", and the 29-digit rows would lose digits if they
  // passed through a double.
  const char* value;
  const char* pattern;
  const char* expected;
};

class DecimalPattern : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalPattern, Formats) {
  const DecimalCase& c = GetParam();
  // The row's value and pattern go into the failure message, since parameterised rows are
  // otherwise told apart only by index.
  EXPECT_EQ(Format(Decimal::Parse(c.value), c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// Rounding comes before the choice of digits to show. With "0.#", 99.96 first becomes 100.0, the
// carry adds an integer digit, and '#' then drops the zero to leave "100". It also comes before
// the choice of section, which is why -0.001 can end up in the zero section.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalPattern,
    testing::Values(
        // '#' drops trailing zeros and a bare point; '0' keeps them.
        DecimalCase{"2.50", "0.##", "2.5"}, DecimalCase{"2.00", "0.##", "2"}, DecimalCase{"19.5", "0.00", "19.50"},
        DecimalCase{"5", "0.0", "5.0"}, DecimalCase{"1234.5678", "0.###", "1234.568"},
        DecimalCase{"0.0001", "0.###", "0"}, DecimalCase{"7", "00", "07"}, DecimalCase{"123", "00", "123"},
        DecimalCase{"0", "#", ""}, DecimalCase{"0.5", "#.##", ".5"},
        // Halves away from zero, at the pattern's precision.
        DecimalCase{"2.005", "0.##", "2.01"}, DecimalCase{"2.0049999", "0.##", "2"},
        DecimalCase{"-2.005", "0.##", "-2.01"}, DecimalCase{"0.5", "0", "1"}, DecimalCase{"1.5", "0", "2"},
        DecimalCase{"2.5", "0", "3"}, DecimalCase{"-2.5", "0", "-3"}, DecimalCase{"0.125", "0.00", "0.13"},
        DecimalCase{"0.05", "0.0", "0.1"}, DecimalCase{"0.04", "0.0", "0.0"}, DecimalCase{"9.999", "0.00", "10.00"},
        DecimalCase{"99.96", "0.#", "100"}, DecimalCase{"-0.5", "0.0", "-0.5"},
        DecimalCase{"123456789012345678901234567.89", "0", "123456789012345678901234568"},
        DecimalCase{"79228162514264337593543950335", "0.00", "79228162514264337593543950335.00"},
        // '%' multiplies by 100, then rounds.
        DecimalCase{"0.25", "0%", "25%"}, DecimalCase{"0.125", "0%", "13%"}, DecimalCase{"0.005", "0%", "1%"},
        DecimalCase{"0.004", "0%", "0%"}, DecimalCase{"1", "0%", "100%"}, DecimalCase{"-0.5", "0%", "-50%"},
        // Sections: positive;negative[;zero]. The negative section writes its own sign.
        DecimalCase{"1.5", "+0.00;-0.00", "+1.50"}, DecimalCase{"-1.5", "+0.00;-0.00", "-1.50"},
        DecimalCase{"0", "+0.00;-0.00", "+0.00"}, DecimalCase{"-5", "0;(0)", "(5)"}, DecimalCase{"-5", "0;", "-5"},
        DecimalCase{"0", "+0;-0;zero", "zero"},
        // A value that rounds to zero: no minus sign; the zero section, else the first.
        DecimalCase{"-0.001", "0.00", "0.00"}, DecimalCase{"-0.00", "0.00", "0.00"},
        DecimalCase{"-0.001", "+0.00;-0.00", "+0.00"}, DecimalCase{"0.001", "+0.00;-0.00", "+0.00"},
        DecimalCase{"-0.001", "0.00;(0.00);nil", "nil"}, DecimalCase{"-0.4", "0", "0"},
        // Literal text, quotes and escapes.
        DecimalCase{"12.5", "0.0 'kg'", "12.5 kg"}, DecimalCase{"12.5", "0.0\" x;y\"", "12.5 x;y"},
        DecimalCase{"5", "\\#0", "#5"}, DecimalCase{"5", "0 \xC3\x97", "5 \xC3\x97"},
        // An empty pattern is the plain text.
        DecimalCase{"2.50", "", "2.50"}));

struct DoubleCase {
  // The literal has already been rounded to the nearest double when the test sees it, so a row
  // such as 1.005 really holds a value slightly below 1.005.
  double value;
  const char* pattern;
  const char* expected;
};

class DoublePattern : public testing::TestWithParam<DoubleCase> {};

// Two roundings in a row decide these results. 1.005 is stored just under the half, the cut to 15
// digits makes it 1.00500000000000, and the half then goes away from zero to "1.01".
// RoundHalfAway(1.005, 2) has no such cut and gives 1.0, so the two can't be swapped for each
// other.
TEST_P(DoublePattern, CutsToFifteenDigitsThenRoundsHalvesAway) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoublePattern,
    testing::Values(
        DoubleCase{0.125, "0.00", "0.13"}, DoubleCase{12.5, "0", "13"}, DoubleCase{-12.5, "0", "-13"},
        // 2.675 is 2.67499999999999982236431605997495353221893310546875, but its 15 digits are 2.67500000000000.
        DoubleCase{2.675, "0.00", "2.68"}, DoubleCase{1.005, "0.00", "1.01"}, DoubleCase{4.35, "0.0", "4.4"},
        DoubleCase{0.1 + 0.2, "0.##", "0.3"}, DoubleCase{1.0 / 3, "0.###", "0.333"},
        DoubleCase{2.0 / 3, "0.00", "0.67"}, DoubleCase{1.0000000000000002, "0.################", "1"},
        DoubleCase{1e20, "0", "100000000000000000000"}, DoubleCase{123456789012345678.0, "0", "123456789012346000"},
        DoubleCase{1e-20, "0.##", "0"}, DoubleCase{0.125, "0%", "13%"}, DoubleCase{0.999, "0%", "100%"},
        DoubleCase{1.5, "+0.00;-0.00", "+1.50"}, DoubleCase{-1.5, "+0.00;-0.00", "-1.50"},
        // Rounding to zero, and negative zero itself: no minus sign.
        DoubleCase{-0.001, "0.00", "0.00"}, DoubleCase{-0.001, "+0.00;-0.00", "+0.00"}, DoubleCase{-0.0, "0", "0"},
        DoubleCase{-0.0, "+0.00;-0.00", "+0.00"},
        // Not finite: the same text whatever the pattern.
        DoubleCase{std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"}, DoubleCase{HUGE_VAL, "0%", "Infinity"},
        DoubleCase{-HUGE_VAL, "+0;-0", "-Infinity"}, DoubleCase{0.1, "", "0.1"}));

TEST(NumberFormatTest, FloatsCutToSevenDigits) {
  EXPECT_EQ(FormatFloat(0.125f, "0.00"), "0.13");
  EXPECT_EQ(FormatFloat(1.1f, "0.000000000"), "1.100000000");  // 1.10000002384185791015625
  // Seven digits of 16777216 are 1677722 after rounding, and a zero fills the last place.
  // ToTextFloat gives the same float as "16777216", because it does not cut.
  EXPECT_EQ(FormatFloat(16777216.0f, "0"), "16777220");
  EXPECT_EQ(FormatFloat(-0.0001f, "0.00"), "0.00");
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity(), "0"), "Infinity");
  EXPECT_EQ(FormatFloat(0.1f, ""), "0.1");
  // A float argument picks the float rules: 0.1f is 0.100000001490116 as a double.
  EXPECT_EQ(Format(0.1f, "0.000000000"), "0.100000000");
  // The cast widens the value before the call, so the double rules apply: the 15 digits
  // 0.100000001490116 round to 0.100000001 at nine places.
  EXPECT_EQ(Format(static_cast<double>(0.1f), "0.000000000"), "0.100000001");
  EXPECT_EQ(ToText(0.1f), "0.1");
}

TEST(NumberFormatTest, LongTextsAreWhole) {
  // The double nearest to 1e300 is not exactly that power of ten. The 15-digit cut is what turns
  // the remaining places into zeros, and the 301 characters must come out without being shortened.
  EXPECT_EQ(Format(1e300, "0"), "1" + std::string(300, '0'));
  EXPECT_EQ(Format(-1e300, "0.0"), "-1" + std::string(300, '0') + ".0");
  // The sign of a value below 1 is put in front last.
  const std::string tail(120, 'x');
  EXPECT_EQ(Format(-0.5_m, "0.0 '" + tail + "'"), "-0.5 " + tail);
}

TEST(NumberFormatTest, Integers) {
  EXPECT_EQ(Format(5, "00"), "05");
  EXPECT_EQ(Format(-5, "00"), "-05");
  // The magnitude of this value is one more than the largest int64, so it can't be negated within
  // the type. A formatter that took the absolute value that way would overflow here.
  EXPECT_EQ(Format(std::numeric_limits<std::int64_t>::min(), "0"), "-9223372036854775808");
  EXPECT_EQ(Format(1234, "0.00"), "1234.00");
  EXPECT_EQ(Format(0, "0.##"), "0");
  EXPECT_EQ(Format(3, "0%"), "300%");
  EXPECT_EQ(Format(7, "+0;-0"), "+7");
  EXPECT_EQ(Format(-7, "+0;-0"), "-7");
  EXPECT_EQ(Format(0, "+0;-0"), "+0");
  // std::uint8_t is a character type in C++. The row makes sure that it is formatted as the number
  // 200 and not as a single character.
  EXPECT_EQ(Format(std::uint8_t{200}, "0"), "200");
  EXPECT_EQ(ToText(42), "42");
  EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatInteger(-12, ""), "-12");
}

TEST(NumberFormatTest, UnsupportedPatternsThrow) {
  // The value 1.5 can be formatted, so the pattern alone must cause the throw. Both the double and
  // the Decimal overload are tried, as they must refuse the same patterns.
  for (const char* pattern : {"#,##0", "0,", "0.00E+00", "0e0", "N2", "F0", "G", "0\xE2\x80\xB0"}) {
    EXPECT_THROW(Format(1.5, pattern), FormatError) << pattern;
    EXPECT_THROW(Format(1.5_m, pattern), FormatError) << pattern;
  }
  // A letter that is no standard format is literal text, as in C#.
  EXPECT_EQ(Format(1.5_m, "0.0x"), "1.5x");
  EXPECT_EQ(Format(2, "x 0"), "x 2");
}

TEST(NumberFormatTest, GameTexts) {
  // An item at 62.5 of 100 durability, repaired by an artisan without efficiency.
  const double points = std::max(0.0, 100.0 - 62.5);
  // 37.5 * 0.05 * (1 - 0) = 1.875, worked out in Decimal so that the three places are exact.
  const Decimal iron = Decimal::FromDouble(points) * 0.05_m * (1_m - Decimal::FromDouble(0.0));
  const double seconds = points / (1.0 * 0.5);
  const double wear = 1.0 * points * 0.02;
  // Wear is 37.5 * 0.02 = 0.75, which leaves 99.25 percent of 3888000 seconds, or 3858840. Divided
  // by 86400 that is 44.6625 days, shown as "44.7".
  const double service = std::max(0.0, 100.0 - 0.0 - wear) / 100.0 * 3888000.0 / std::max(0.5, 1.0 - 0.0);
  EXPECT_EQ(Format(points, "0.##") + " durability, " + Format(iron, "0.###") + " iron, " + Format(seconds, "0") +
                " s, +" + Format(wear, "0.##") + "% permanent wear; " + Format(service / 86400.0, "0.0") + " days",
            "37.5 durability, 1.875 iron, 75 s, +0.75% permanent wear; 44.7 days");
  // Doubling, taking the ceiling and halving rounds up to the next half: 1.875 becomes 3.75, then
  // 4, then 2.
  EXPECT_EQ(Format(Decimal::Ceiling(iron * 2_m) / 2_m, "0.#"), "2");

  EXPECT_EQ("KEEN +" + Format(0.5, "0.00") + " DMG", "KEEN +0.50 DMG");
  EXPECT_EQ("DURABLE -" + Format(0.12 * 100, "0") + "% WEAR", "DURABLE -12% WEAR");
  EXPECT_EQ(Format(0.3, "0.00"), "0.30");
  EXPECT_EQ(Format(8 * 0.1, "0.##"), "0.8");
  EXPECT_EQ(Format(12.5_m, "0.##"), "12.5");
  EXPECT_EQ(Format(0.4, "0%"), "40%");
  EXPECT_EQ(Format(1.25, "0.##"), "1.25");
}

// --- Shortest round-trip text ---

TEST(NumberFormatTest, ToTextOfDoublesIsCSharpsToString) {
  struct Case {
    double value;
    const char* expected;
  };
  // Expected texts hold the fewest digits that read back as the same double. 12345678901234567 is
  // odd and beyond 2^53, where doubles are two apart, so it is stored as, and printed as,
  // 12345678901234568. Negative zero keeps its sign here, unlike in the pattern tests.
  const Case cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100, "100"},
      {-4567.89101, "-4567.89101"},
      {0.00123456, "0.00123456"},
      // Plain up to 17 integer digits (or the digit count), then scientific.
      {1e15, "1000000000000000"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {12345678901234567.0, "12345678901234568"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {1e20, "1E+20"},
      {1e100, "1E+100"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      // Plain down to 0.0001.
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {-1.5e-7, "-1.5E-07"},
      {5e-324, "5E-324"},
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {HUGE_VAL, "Infinity"},
      {-HUGE_VAL, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToText(c.value), c.expected) << c.expected;
}

TEST(NumberFormatTest, ToTextOfFloatsIsCSharpsToString) {
  struct Case {
    float value;
    const char* expected;
  };
  // Floats turn scientific sooner than doubles: 1e8f still has its nine integer digits written
  // out, while 1e9f becomes "1E+09". One third needs eight digits to read back, one more than the
  // pattern rules keep.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1 / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      {1e7f, "10000000"},
      {1e8f, "100000000"},
      {1e9f, "1E+09"},
      {1.5e-7f, "1.5E-07"},
      {0.0001f, "0.0001"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {1.4e-45f, "1E-45"},
      {-0.0f, "-0"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToTextFloat(c.value), c.expected) << c.expected;
}

TEST(NumberFormatTest, JsonNumberTextIsTheShortestForm) {
  EXPECT_EQ(JsonNumberText(1e20), "1E+20");
  EXPECT_EQ(JsonNumberText(0.1), "0.1");
  EXPECT_EQ(JsonNumberText(-1.5e-7), "-1.5E-07");
  EXPECT_EQ(JsonNumberText(3), "3");
  EXPECT_EQ(JsonNumberTextFloat(0.1f), "0.1");
  // JSON has no number form for NaN or the infinities, so these throw where ToText would return a
  // word.
  EXPECT_THROW(JsonNumberText(std::nan("")), std::invalid_argument);
  EXPECT_THROW(JsonNumberText(-HUGE_VAL), std::invalid_argument);
  EXPECT_THROW(JsonNumberTextFloat(std::numeric_limits<float>::infinity()), std::invalid_argument);
}

TEST(NumberFormatTest, ToTextOfDecimalKeepsItsDigits) {
  EXPECT_EQ(ToText(19.50_m), "19.50");
  // The zero keeps its two places but shows no minus sign, whereas ToText(-0.0) of a double gives
  // "-0".
  EXPECT_EQ(ToText(-0.00_m), "0.00");
}

}  // namespace
}  // namespace Quorvane::Core
