// Decimal: the C# decimal rules, each with its boundary.
#include "Quorvane.Core/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {
namespace {

using namespace Literals;

// Goes through Parse so that an operand keeps its written scale and the minus of a written zero.
// Several tests below depend on a value such as -0.00 arriving with both.
Decimal D(const char* text) { return Decimal::Parse(text); }

// 2^96 - 1, the largest value a 96-bit mantissa can hold. It has 29 digits, but not every 29-digit
// number fits.
const char* const kMax = "79228162514264337593543950335";

// --- Parse ---

struct ParseCase {
  const char* text;
  const char* expected;  // ToString of the result
  // The number of decimals the value must hold. It is checked apart from the text, so that a wrong
  // Scale() cannot hide behind correct printing.
  int scale;
};

class DecimalParse : public testing::TestWithParam<ParseCase> {};

// Runs the same text through both entry points, so the throwing and the non-throwing parser cannot
// drift apart on accepted input.
TEST_P(DecimalParse, KeepsTheWrittenScale) {
  const ParseCase& c = GetParam();
  Decimal d = Decimal::Parse(c.text);
  EXPECT_EQ(d.ToString(), c.expected);
  EXPECT_EQ(d.Scale(), c.scale);
  Decimal viaTry;
  ASSERT_TRUE(Decimal::TryParse(c.text, viaTry));
  EXPECT_EQ(viaTry.ToString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalParse,
    testing::Values(
        // Scale as written, after the exponent, never below 0.
        ParseCase{"12.50", "12.50", 2}, ParseCase{"-3", "-3", 0}, ParseCase{"0", "0", 0}, ParseCase{"0.00", "0.00", 2},
        ParseCase{"1e3", "1000", 0}, ParseCase{"1E+2", "100", 0}, ParseCase{"1.5e-3", "0.0015", 4},
        ParseCase{"2.5E-2", "0.025", 3}, ParseCase{"1.50e1", "15.0", 1}, ParseCase{"1.50e5", "150000", 0},
        ParseCase{"0.0e5", "0", 0}, ParseCase{"0e-5", "0.00000", 5}, ParseCase{"-0", "0", 0},
        ParseCase{"-0.00", "0.00", 2},
        // The limits: 29 digits and 28 decimals.
        ParseCase{kMax, kMax, 0}, ParseCase{"-79228162514264337593543950335", "-79228162514264337593543950335", 0},
        ParseCase{"7.9228162514264337593543950335", "7.9228162514264337593543950335", 28},
        ParseCase{"0.0000000000000000000000000001", "0.0000000000000000000000000001", 28},
        // More digits than fit are rounded halves to even, as C#'s decimal.Parse does.
        ParseCase{"1.2345678901234567890123456789012", "1.2345678901234567890123456789", 28},
        ParseCase{"1.00000000000000000000000000000000000", "1.0000000000000000000000000000", 28},
        ParseCase{"0.00000000000000000000000000015", "0.0000000000000000000000000002", 28},
        ParseCase{"0.00000000000000000000000000025", "0.0000000000000000000000000002", 28},
        ParseCase{"0.000000000000000000000000000250000000000000000000000000001", "0.0000000000000000000000000003", 28},
        ParseCase{"79228162514264337593543950334.5", "79228162514264337593543950334", 0},
        ParseCase{"79228162514264337593543950334.51", kMax, 0},
        ParseCase{"12345678901234567890.123456789", "12345678901234567890.123456789", 9},
        ParseCase{"12345678901234567890.1234567896", "12345678901234567890.123456790", 9},
        // Rounding up past 96 bits gives up one more decimal.
        ParseCase{"7922816251426433759354395033.55", "7922816251426433759354395034", 0},
        // A value too small for 28 decimals is zero with scale 28.
        ParseCase{"5e-29", "0.0000000000000000000000000000", 28},
        ParseCase{"6e-29", "0.0000000000000000000000000001", 28},
        ParseCase{"1e-1000000000000", "0.0000000000000000000000000000", 28},
        ParseCase{"0e-50", "0.0000000000000000000000000000", 28}, ParseCase{"0e999999999999", "0", 0}));

TEST(DecimalParseTest, RejectsWhatIsNotJsonNumberText) {
  // The grammar is that of a JSON number: no leading plus, no extra leading zero, a digit on both
  // sides of the point, at least one digit in the exponent, and no spaces, separators or names.
  for (const char* text :
       {"",   "-",    "1.",  ".5",    "01",    "00",  "-01", "+1",       "1e",    "1e+", "1E-",  " 1",
        "1 ", "0x10", "1,5", "1.5.2", "1e5.5", "--1", "NaN", "Infinity", "1_000", "e5",  "1.e5", "-.5"}) {
    EXPECT_THROW(Decimal::Parse(text), FormatError) << '"' << text << '"';
    // Starts at 7 instead of zero so that a failed TryParse that cleared its output would be
    // noticed. Callers can set a default first and keep it when parsing fails.
    Decimal untouched = 7_m;
    EXPECT_FALSE(Decimal::TryParse(text, untouched)) << text;
    EXPECT_EQ(untouched, 7_m);
  }
}

TEST(DecimalParseTest, OutOfRangeIsOverflow) {
  // The first value is 2^96, one past the limit. The one ending in 335.5 is a half above an odd
  // number and so rounds up to 2^96, and with no decimals left to give up it overflows; 334.5 in
  // the cases above rounds down and fits. The last shows that a huge exponent overflows for a
  // nonzero value, though 0e999999999999 parses as 0.
  for (const char* text : {"79228162514264337593543950336", "-79228162514264337593543950336", "1e29",
                           "79228162514264337593543950335.5", "100000000000000000000000000000.0", "1e999999999999"}) {
    // The text is well formed, so the error must be the overflow one and not FormatError.
    EXPECT_THROW(Decimal::Parse(text), OverflowError) << text;
    Decimal untouched;
    EXPECT_FALSE(Decimal::TryParse(text, untouched)) << text;
  }
}

TEST(DecimalParseTest, LiteralKeepsTheWrittenScale) {
  // A double could not tell 1.50 from 1.5, so the literal has to work from the characters as
  // written.
  EXPECT_EQ((1.50_m).ToString(), "1.50");
  EXPECT_EQ((1.50_m).Scale(), 2);
  EXPECT_EQ((1e3_m).ToString(), "1000");
  EXPECT_EQ((70.0_m).ToString(), "70.0");
  // C++ accepts a hexadecimal literal here, but its text is no JSON number, so it is refused when
  // the expression runs.
  EXPECT_THROW(0x10_m, FormatError);
}

// --- Construction and text ---

TEST(DecimalTextTest, WritesEveryDigitItHolds) {
  EXPECT_EQ((19.50_m).ToString(), "19.50");
  // C++ literals carry no sign: the minus is the unary operator applied to 0.5_m, and it must keep
  // the scale.
  EXPECT_EQ((-0.5_m).ToString(), "-0.5");
  // The arguments are the low, middle and high 32 bits of the mantissa, then the sign and the
  // scale. A mantissa of 5 with scale 3 is 0.005.
  EXPECT_EQ(Decimal(5, 0, 0, false, 3).ToString(), "0.005");
  EXPECT_EQ(Decimal(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, true, 28).ToString(), "-7.9228162514264337593543950335");
  EXPECT_EQ(Decimal::MaxValue().ToString(), kMax);
  EXPECT_EQ(Decimal::MinValue().ToString(), std::string("-") + kMax);
  // The magnitude 2^63 has no positive 64-bit signed counterpart, so a conversion that simply
  // negated the input would overflow on this one value.
  EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
  EXPECT_EQ(Decimal(5u).ToString(), "5");
  EXPECT_EQ(Decimal(-5LL).ToString(), "-5");
  // A scale above 28 is a wrong argument and not an overflow, hence the different exception type.
  EXPECT_THROW(Decimal(1, 0, 0, false, 29), std::out_of_range);
}

TEST(DecimalTextTest, NegativeZeroKeepsItsSignBitButPrintsWithoutIt) {
  // C#: (-0.00m).ToString() is "0.00"; -0.00m == 0m.
  Decimal z = D("-0.00");
  // IsNegative reports the stored sign bit while Sign reports the sign of the value, so the two
  // differ for a negative zero. Code asking whether an amount is below zero needs Sign or a
  // comparison.
  EXPECT_TRUE(z.IsNegative());
  EXPECT_TRUE(z.IsZero());
  EXPECT_EQ(z.Sign(), 0);
  EXPECT_EQ(z.ToString(), "0.00");
  EXPECT_EQ(z, Decimal());
  // Equality ignores the sign and scale of a zero, so the hash has to ignore them too.
  EXPECT_EQ(z.Hash(), Decimal().Hash());
}

TEST(DecimalTextTest, FormatToNeedsRoomForTheLongestText) {
  char buf[Decimal::MaxTextLength];
  Decimal longest = Decimal(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, true, 28);
  // The longest text has a minus, 29 digits and a point, which makes 31 characters. The buffer has
  // no room for a terminating zero.
  ASSERT_EQ(longest.ToString().size(), Decimal::MaxTextLength);
  // One character short gives a return of 0, which tells the caller that the text was not written.
  EXPECT_EQ(longest.FormatTo(buf, sizeof buf - 1), 0u);
  EXPECT_EQ(longest.FormatTo(buf, sizeof buf), Decimal::MaxTextLength);
  std::size_t n = (1.25_m).FormatTo(buf, sizeof buf);
  // The string is built from the returned length, since the length and not a terminator marks the
  // end of the text.
  EXPECT_EQ(std::string(buf, n), "1.25");
}

// --- Arithmetic ---

struct ArithCase {
  const char* a;
  char op;
  const char* b;
  // Written in the form SignedText gives, so a negative zero appears as -0 or -0.00 according to
  // its scale.
  const char* expected;
};

Decimal Apply(const ArithCase& c) {
  Decimal a = D(c.a), b = D(c.b);
  switch (c.op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      return a / b;
    // Any character other than the four above lands here, so a mistyped operator in a case is
    // computed as a remainder.
    default:
      return a % b;
  }
}

// One fixture serves the four groups of cases below, so each case goes through the same check.
class DecimalArithmetic : public testing::TestWithParam<ArithCase> {};

// The text of a result, with a "-" before a negative zero, which ToString
// leaves out but a conversion to double keeps.
std::string SignedText(const Decimal& d) { return (d.IsZero() && d.IsNegative() ? "-" : "") + d.ToString(); }

// Compares text because Decimal equality would accept 3 for 3.0, and would also miss the sign of a
// zero.
TEST_P(DecimalArithmetic, FollowsCSharp) {
  const ArithCase& c = GetParam();
  EXPECT_EQ(SignedText(Apply(c)), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
}

// To see the scale give way, take 10 + 0.0000000000000000000000000015. At scale 28 the mantissa is
// 10^29 + 15, above the limit of about 7.9 * 10^28, so one decimal goes. That leaves 10^28 + 1.5,
// a half above an odd number, which rounds to an ending of 2. With a final 5 in place of 15 the
// half lies above an even number and the digit is dropped.
INSTANTIATE_TEST_SUITE_P(
    AddSubtract, DecimalArithmetic,
    testing::Values(
        // The larger scale is kept.
        ArithCase{"1.5", '+', "2.25", "3.75"}, ArithCase{"1.0", '+', "2", "3.0"},
        ArithCase{"19.50", '-', "0.50", "19.00"}, ArithCase{"0.1", '+', "0.2", "0.3"},
        ArithCase{"1", '-', "2.5", "-1.5"},
        // Equal values cancel to a zero of a's sign when the scales are equal; of the
        // smaller-scale operand's sign when they differ; and, when both are zero, of
        // the larger-scale operand's sign.
        ArithCase{"-1", '+', "1", "-0"}, ArithCase{"1", '-', "1", "0"}, ArithCase{"-1.25", '-', "-1.25", "-0.00"},
        ArithCase{"1.0", '-', "1", "-0.0"}, ArithCase{"1", '-', "1.0", "0.0"}, ArithCase{"-1", '+', "1.0", "-0.0"},
        ArithCase{"1.0", '+', "-1", "-0.0"}, ArithCase{"-1.0", '+', "1", "0.0"}, ArithCase{"0", '-', "0.0", "-0.0"},
        ArithCase{"-0", '+', "0.0", "0.0"}, ArithCase{"-0.0", '+', "0", "-0.0"}, ArithCase{"0.0", '-', "0", "0.0"},
        ArithCase{"0", '-', "1.5", "-1.5"}, ArithCase{"-0", '+', "1.5", "1.5"},
        ArithCase{"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        // Beyond 96 bits the scale gives way, halves to even.
        ArithCase{"10", '+', "0.0000000000000000000000000001", "10.000000000000000000000000000"},
        ArithCase{"10", '+', "0.0000000000000000000000000005", "10.000000000000000000000000000"},
        ArithCase{"10", '+', "0.0000000000000000000000000015", "10.000000000000000000000000002"},
        ArithCase{"79228162514264337593543950.335", '+', "79228162514264337593543950.335",
                  "158456325028528675187087900.67"},
        ArithCase{kMax, '+', "0.1", kMax}, ArithCase{kMax, '-', "0.5", "79228162514264337593543950334"},
        ArithCase{"-79228162514264337593543950335", '+', kMax, "-0"}));

// For halves, 0.000000000000015 * 0.00000000000001 has mantissa 15 at scale 15 + 14 = 29. One
// decimal too many is dropped, so 1.5 becomes 2, while 25 gives 2.5 and also becomes 2, and 35
// gives 3.5 and becomes 4. In the product of 3.33... and 3, the 29 nines exceed 96 bits, so
// rounding away one decimal gives 10 with 27 decimals.
INSTANTIATE_TEST_SUITE_P(
    Multiply, DecimalArithmetic,
    testing::Values(
        // Scales add.
        ArithCase{"1.50", '*', "2.25", "3.3750"}, ArithCase{"0.1", '*', "0.1", "0.01"},
        ArithCase{"-2", '*', "0.5", "-1.0"}, ArithCase{"0", '*', "1.5", "0.0"},
        // A zero product keeps sign and scale while both mantissas fit 32 bits; from 2^32
        // on (the mantissa counts, not the value) it is a plain 0.
        ArithCase{"0.00", '*', "2", "0.00"}, ArithCase{"0", '*', "-1.5", "-0.0"},
        ArithCase{"-0.00", '*', "4294967295", "-0.00"}, ArithCase{"0.00", '*', "4294967296", "0"},
        ArithCase{"4294967296", '*', "-0.00", "0"}, ArithCase{"0.00", '*', "429496729.6", "0"},
        ArithCase{"0", '*', "0.3333333333333333333333333333", "0"}, ArithCase{"-0.0", '*', kMax, "0"},
        ArithCase{"0.0000000000001", '*', "0.0000000000001", "0.00000000000000000000000001"},
        // Rounded to at most 28 decimals, halves to even.
        ArithCase{"0.000000000000015", '*', "0.00000000000001", "0.0000000000000000000000000002"},
        ArithCase{"0.000000000000025", '*', "0.00000000000001", "0.0000000000000000000000000002"},
        ArithCase{"0.000000000000035", '*', "0.00000000000001", "0.0000000000000000000000000004"},
        ArithCase{"0.000000000000001", '*', "0.000000000000001", "0.0000000000000000000000000000"},
        // C# returns a plain 0 when two small magnitudes have a combined scale above 47.
        ArithCase{"0.0000000000000000000000000001", '*', "0.0000000000000000000000000001", "0"},
        // Rounded to fit 96 bits.
        ArithCase{"7.9228162514264337593543950335", '*', "7.9228162514264337593543950335",
                  "62.771017353866807638357894230"},
        ArithCase{kMax, '*', "0.1", "7922816251426433759354395033.5"},
        ArithCase{"3.3333333333333333333333333333", '*', "3", "10.000000000000000000000000000"},
        ArithCase{"12345678901234.567", '*', "98765432109876.543", "1219326311370217861743636654.1"}));

// The natural scale is the dividend's scale less the divisor's: 1.000 / 4 has scale 3 and is exact
// there, so 0.250 keeps its zero. 1.00 / 8 is not exact at scale 2, so more digits are worked out
// and 0.125 comes back without trailing zeros. At the small end, 3 units of the 28th decimal
// halved give 1.5 and round to 2, while 1 unit gives 0.5 and rounds to a plain 0.
INSTANTIATE_TEST_SUITE_P(Divide, DecimalArithmetic,
                         testing::Values(
                             // Exact at the natural scale: kept as is.
                             ArithCase{"10", '/', "2", "5"}, ArithCase{"2.0", '/', "2", "1.0"},
                             ArithCase{"1.000", '/', "4", "0.250"}, ArithCase{"10", '/', "0.5", "20"},
                             ArithCase{"-7", '/', "2", "-3.5"}, ArithCase{"5", '/', "-2.5", "-2"},
                             // Inexact: as many digits as fit, halves to even, trailing zeros trimmed.
                             ArithCase{"1", '/', "4", "0.25"}, ArithCase{"1.00", '/', "8", "0.125"},
                             ArithCase{"1", '/', "3", "0.3333333333333333333333333333"},
                             ArithCase{"2", '/', "3", "0.6666666666666666666666666667"},
                             ArithCase{"10", '/', "3", "3.3333333333333333333333333333"},
                             ArithCase{"100", '/', "3", "33.333333333333333333333333333"},
                             ArithCase{"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
                             ArithCase{"0.0000000000000000000000000001", '/', "2", "0"},
                             ArithCase{kMax, '/', "3", "26409387504754779197847983445"},
                             ArithCase{kMax, '/', "7.9228162514264337593543950335", "10000000000000000000000000000"}));

// The sign follows the dividend, and the scale is the larger of the two unless the dividend is
// returned as it stands: 5.00 % 2 is 1.00, but 1 % 3.00 is 1. The last two cases cannot bring both
// operands to one scale within 96 bits, since the largest value has no room for another digit, so
// the work needs a wider intermediate.
INSTANTIATE_TEST_SUITE_P(
    Remainder, DecimalArithmetic,
    testing::Values(ArithCase{"7", '%', "3", "1"}, ArithCase{"-7", '%', "3", "-1"}, ArithCase{"7", '%', "-3", "1"},
                    ArithCase{"7.5", '%', "2", "1.5"}, ArithCase{"5.00", '%', "2", "1.00"},
                    ArithCase{"10", '%', "0.3", "0.1"}, ArithCase{"0.5", '%', "0.25", "0.00"},
                    // |a| < |b| gives a itself, scale and all.
                    ArithCase{"1", '%', "3.00", "1"}, ArithCase{"-0.5", '%', "2", "-0.5"},
                    ArithCase{kMax, '%', "0.7", "0.0"},
                    ArithCase{kMax, '%', "0.0000000000000000000000000003", "0.0000000000000000000000000000"}));

TEST(DecimalArithmeticTest, OverflowAndDivisionByZeroThrow) {
  EXPECT_THROW(Decimal::MaxValue() + 1_m, OverflowError);
  EXPECT_THROW(Decimal::MaxValue() + 0.5_m, OverflowError);  // ...335.5 rounds to even: 2^96
  EXPECT_THROW(Decimal::MinValue() - 1_m, OverflowError);
  EXPECT_THROW(Decimal::MaxValue() * 2_m, OverflowError);
  // Dividing by a fraction can overflow too, as this asks for ten times the maximum.
  EXPECT_THROW(Decimal::MaxValue() / 0.1_m, OverflowError);
  EXPECT_THROW(1_m / 0_m, DivideByZeroError);
  // A zero divisor counts as zero at any scale.
  EXPECT_THROW(1_m / D("0.00"), DivideByZeroError);
  EXPECT_THROW(1_m % 0_m, DivideByZeroError);
}

TEST(DecimalArithmeticTest, CompoundOperatorsAndNegation) {
  // The steps give 2.50, 5.00, 4.75 and then 2.375. The last needs a third decimal because the
  // division is not exact at scale 2.
  Decimal d = 1.50_m;
  d += 1_m;
  d *= 2_m;
  d -= 0.25_m;
  d /= 2_m;
  EXPECT_EQ(d.ToString(), "2.375");
  EXPECT_EQ((-d).ToString(), "-2.375");
  EXPECT_EQ((+d).ToString(), "2.375");
}

// --- Comparison and hash ---

TEST(DecimalCompareTest, ComparesByValue) {
  struct Case {
    const char* a;
    const char* b;
    // Exactly -1, 0 or 1. The swapped check below compares with the negated number, so returning
    // other positive or negative values would fail.
    int expected;
  };
  const Case cases[] = {
      {"1.0", "1.00", 0},
      {"0", "-0.00", 0},
      {"-1.50", "-1.5", 0},
      {"0.0000000000000000000000000001", "1e-28", 0},
      {"1.1", "1.10000000000000000000000001", -1},
      {"-2", "-1.5", -1},
      {"-0.0001", "0", -1},
      {"0.0000000000000000000000000001", "0", 1},
      {kMax, "7.9228162514264337593543950335", 1},
      {"-79228162514264337593543950335", "-7.9228162514264337593543950335", -1},
      {"7922816251426433759354395033.5", "7922816251426433759354395033.4", 1},
      {"1.0000000000000000000000000001", "1", 1},
  };
  // The case of the maximum against 7.92... has equal mantissas and different scales, so comparing
  // mantissas without lining up the scales would call them equal. The operators and the hash are
  // checked on the same pairs, to keep them in step with Compare.
  for (const Case& c : cases) {
    Decimal a = D(c.a), b = D(c.b);
    EXPECT_EQ(Decimal::Compare(a, b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Decimal::Compare(b, a), -c.expected) << c.b << " vs " << c.a;
    EXPECT_EQ(a == b, c.expected == 0);
    EXPECT_EQ(a < b, c.expected < 0);
    if (c.expected == 0) {
      EXPECT_EQ(a.Hash(), b.Hash()) << c.a << " vs " << c.b;
    }
  }
  EXPECT_EQ(Decimal::Min(1.0_m, 0.5_m).ToString(), "0.5");
  EXPECT_EQ(Decimal::Max(-1_m, -2_m).ToString(), "-1");
  // Abs changes the sign only and leaves the scale alone.
  EXPECT_EQ(Decimal::Abs(-2.50_m).ToString(), "2.50");
}

TEST(DecimalCompareTest, EqualValuesShareAHashSlot) {
  // Five writings of 1 with different scales must land on a single entry, which needs equality and
  // hash to agree.
  std::unordered_set<Decimal> set{1_m, 1.0_m, 1.00_m, D("1e0"), D("10e-1")};
  EXPECT_EQ(set.size(), 1u);
  set.insert(D("-0.0"));
  set.insert(0_m);
  set.insert(0.000_m);
  // The three zeros, one of them negative, add one entry between them.
  EXPECT_EQ(set.size(), 2u);
  // Unequal values may share a hash in general. These pairs are expected to differ so that a hash
  // that ignored the sign or the scale altogether would be caught, but a new hash function could
  // collide on them by chance.
  EXPECT_NE((1_m).Hash(), (-1_m).Hash());
  EXPECT_NE((1_m).Hash(), (0.1_m).Hash());
}

// --- Rounding ---

TEST(DecimalRoundTest, KeepsCSharpsResultScale) {
  using M = MidpointRounding;
  // Rounding cuts the scale down to the places asked for but never pads: 2.5 to 3 places stays
  // 2.5. The mode matters only for an exact half. 2.449 to one place is 2.4 even away from zero,
  // because it is rounded once and not first to 2.45.
  struct Case {
    const char* text;
    int places;
    M mode;
    const char* expected;
  };
  const Case cases[] = {
      {"2.500", 1, M::ToEven, "2.5"},
      {"2.45", 1, M::ToEven, "2.4"},
      {"2.55", 1, M::ToEven, "2.6"},
      {"2.45", 1, M::AwayFromZero, "2.5"},
      {"2.449", 1, M::AwayFromZero, "2.4"},
      {"0.5", 0, M::ToEven, "0"},
      {"1.5", 0, M::ToEven, "2"},
      {"2.5", 0, M::ToEven, "2"},
      {"-2.5", 0, M::ToEven, "-2"},
      {"-2.5", 0, M::AwayFromZero, "-3"},
      {"2.5", 3, M::ToEven, "2.5"},
      {"2.51", 0, M::ToEven, "3"},
      {"0.0000000000000000000000000005", 27, M::ToEven, "0.000000000000000000000000000"},
      {kMax, 0, M::ToEven, kMax},
      {"7.9228162514264337593543950335", 0, M::AwayFromZero, "8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decimal::Round(D(c.text), c.places, c.mode).ToString(), c.expected) << c.text << " @" << c.places;
  // Places must lie between 0 and 28, the scales a Decimal can have.
  EXPECT_THROW(Decimal::Round(1_m, 29), std::out_of_range);
  EXPECT_THROW(Decimal::Round(1_m, -1), std::out_of_range);
}

TEST(DecimalRoundTest, FloorCeilingTruncateGiveScaleZero) {
  // Negative input tells the three apart: -2.7 goes to -3 with Floor, and to -2 with both Ceiling
  // and Truncate. The smallest positive value still has a ceiling of 1.
  struct Case {
    const char* text;
    const char* floor;
    const char* ceiling;
    const char* truncate;
  };
  const Case cases[] = {
      {"2.7", "2", "3", "2"},   {"-2.7", "-3", "-2", "-2"},  {"-0.5", "-1", "0", "0"},
      {"5.00", "5", "5", "5"},  {"-2.00", "-2", "-2", "-2"}, {"0.0000000000000000000000000001", "0", "1", "0"},
      {kMax, kMax, kMax, kMax},
  };
  for (const Case& c : cases) {
    // The text comparison also shows that whole values lose their decimals, 5.00 becoming 5.
    EXPECT_EQ(Decimal::Floor(D(c.text)).ToString(), c.floor) << c.text;
    EXPECT_EQ(Decimal::Ceiling(D(c.text)).ToString(), c.ceiling) << c.text;
    EXPECT_EQ(Decimal::Truncate(D(c.text)).ToString(), c.truncate) << c.text;
  }
  // The sign bit stays: truncating -0.5 is a negative zero, still equal to 0.
  EXPECT_TRUE(Decimal::Truncate(-0.5_m).IsNegative());
  EXPECT_EQ(Decimal::Truncate(-0.5_m), 0_m);
}

// --- Conversions ---

TEST(DecimalConvertTest, FromDoubleKeepsFifteenDigits) {
  // Fifteen significant digits hide the binary error: 0.1 + 0.2 is stored slightly above 0.3 and
  // converts to 0.3. The same rule costs digits in large numbers, where 123456789012345678 becomes
  // 123456789012346000. A value too small for 28 decimals, such as 1e-29, becomes 0.
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {1 / 3.0, "0.333333333333333"},
      {2 / 3.0, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {1.0, "1"},
      {100.0, "100"},
      {-2.5, "-2.5"},
      {123456789.123456789, "123456789.123457"},
      {1e20, "100000000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {1.5e-10, "0.00000000015"},
      {1e-28, "0.0000000000000000000000000001"},
      {1e-29, "0"},
      {0.0, "0"},
      {7.9e28, "79000000000000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected) << c.value;
  // The sign of a negative zero is dropped on the way in, although Parse keeps it.
  EXPECT_FALSE(Decimal::FromDouble(-0.0).IsNegative());
  EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
  // A float keeps seven significant digits, fewer than a double.
  EXPECT_EQ(Decimal::FromFloat(1 / 3.0f).ToString(), "0.3333333");
  // NaN raises the same error as values out of range, so callers have one exception to handle.
  // 8e28 lies just above the maximum of about 7.92e28, and 7.9e28 in the cases above just below
  // it.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 8e28, -1e29})
    EXPECT_THROW(Decimal::FromDouble(bad), OverflowError) << bad;
  EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::infinity()), OverflowError);
}

TEST(DecimalConvertTest, ToDoubleAndIntegers) {
  EXPECT_EQ((0.1_m).ToDouble(), 0.1);
  EXPECT_EQ((0.3_m).ToDouble(), 0.3);
  EXPECT_EQ((-2.50_m).ToDouble(), -2.5);
  // The maximum, 2^96 - 1, has more bits than a double can hold, so it rounds to the nearest
  // double, 2^96. Converting that back would be out of range.
  EXPECT_EQ(Decimal::MaxValue().ToDouble(), 7.922816251426434e28);
  EXPECT_EQ((0.1_m).ToFloat(), 0.1f);

  EXPECT_EQ((2.9_m).ToInt64(), 2);
  EXPECT_EQ((-2.9_m).ToInt64(), -2);
  // The fraction is cut off before the range is checked, so a value less than 1 beyond either
  // limit still converts. The next whole number overflows.
  EXPECT_EQ(D("9223372036854775807.9").ToInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(D("-9223372036854775808.5").ToInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(D("9223372036854775808").ToInt64(), OverflowError);
  EXPECT_THROW(D("-9223372036854775809").ToInt64(), OverflowError);
  // The narrower type follows the same order: -2147483648.9 loses its fraction first and then just
  // fits.
  EXPECT_EQ(D("-2147483648.9").ToInt32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_THROW(D("2147483648").ToInt32(), OverflowError);
}

}  // namespace
}  // namespace Quorvane::Core
