// TryParseInt32 and TryParseDecimal: what int.TryParse and decimal.TryParse
// accept with the invariant culture, and what they refuse.
#include "Quorvane.Core/NumberParse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Quorvane::Core {
namespace {

using S = NumberStyles;

// Checks which texts the two parsers accept and what they make of them under a given set of style
// flags. A table row holds a text, its styles and the expected outcome, with refusal as an outcome
// of its own, and the parameterised tests run the parser once per row. Integer rows compare the
// whole optional. Decimal rows compare text and scale, and the sign of a zero has a separate test
// because the text comparison is not used to show it.
struct IntCase {
  // A std::string carries its own length, so rows can hold embedded null characters. "5" followed
  // by two nulls must reach the parser as three characters.
  std::string text;
  S styles;
  std::optional<std::int32_t> expected;
};

class ParseInt32 : public testing::TestWithParam<IntCase> {};

TEST_P(ParseInt32, MatchesIntTryParse) {
  const IntCase& c = GetParam();
  // Comparing optionals keeps a refused text apart from a parsed 0.
  EXPECT_EQ(TryParseInt32(c.text, c.styles), c.expected) << '"' << c.text << '"';
}

// Stands for a refusal in the rows below.
const std::optional<std::int32_t> kNone;

// What counts is the value after the exponent is applied: "150e-1" is 15 and passes, "15e-1" is
// 1.5 and is refused. A zero stays zero under a huge exponent, so "0e99999" is in range. Trailing
// nulls are accepted, but not with another character after them. The lowest int is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseInt32,
    testing::Values(
        // Integer: white around an optionally signed run of ASCII digits.
        IntCase{"0", S::Integer, 0}, IntCase{"123", S::Integer, 123}, IntCase{" 42 ", S::Integer, 42},
        IntCase{"\t-17\r\n", S::Integer, -17}, IntCase{"\v+5\f", S::Integer, 5}, IntCase{"-0", S::Integer, 0},
        IntCase{"007", S::Integer, 7}, IntCase{"2147483647", S::Integer, 2147483647},
        IntCase{"-2147483648", S::Integer, -2147483647 - 1}, IntCase{"0000000000002147483647", S::Integer, 2147483647},
        IntCase{std::string("5\0\0", 3), S::Integer, 5},
        // Out of range, or not an integer of this style.
        IntCase{"2147483648", S::Integer, kNone}, IntCase{"-2147483649", S::Integer, kNone},
        IntCase{"99999999999999999999", S::Integer, kNone}, IntCase{"", S::Integer, kNone},
        IntCase{"   ", S::Integer, kNone}, IntCase{"+", S::Integer, kNone}, IntCase{"-", S::Integer, kNone},
        IntCase{"- 5", S::Integer, kNone}, IntCase{"+-5", S::Integer, kNone}, IntCase{"5-", S::Integer, kNone},
        IntCase{"1,000", S::Integer, kNone}, IntCase{"1.0", S::Integer, kNone}, IntCase{"1e3", S::Integer, kNone},
        IntCase{"12a", S::Integer, kNone}, IntCase{"0x10", S::Integer, kNone}, IntCase{"(5)", S::Integer, kNone},
        IntCase{"\xC2\xA0"
                "5",
                S::Integer, kNone},              // no-break space is not number white space
        IntCase{"\xD9\xA1", S::Integer, kNone},  // Arabic-Indic one: only ASCII digits count
        IntCase{std::string("5\0x", 3), S::Integer, kNone}, IntCase{"5", S::None, 5}, IntCase{" 5", S::None, kNone},
        IntCase{"-5", S::None, kNone},
        // Other styles: a zero fraction, groups, a trailing sign, exponents, parentheses.
        IntCase{"1,000", S::Number, 1000}, IntCase{"5.0", S::Number, 5}, IntCase{"5.", S::Number, 5},
        IntCase{"5.5", S::Number, kNone}, IntCase{"5-", S::Number, -5}, IntCase{"1e3", S::Float, 1000},
        IntCase{"150e-1", S::Float, 15}, IntCase{"15e-1", S::Float, kNone}, IntCase{"1e10", S::Float, kNone},
        IntCase{"0e99999", S::Float, 0}, IntCase{"1e", S::Float, kNone},
        IntCase{"(5)", S::Integer | S::AllowParentheses, -5}, IntCase{"(5", S::Integer | S::AllowParentheses, kNone}));

struct DecimalCase {
  std::string text;
  S styles;
  const char* expected;  // ToString of the result, or nullptr for none
  // Digits after the point that the result must keep. Rows that expect a refusal return before it
  // is read.
  int scale;
};

class ParseDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimal, MatchesDecimalTryParse) {
  const DecimalCase& c = GetParam();
  const std::optional<Decimal> d = TryParseDecimal(c.text, c.styles);
  // Handled first, because a null pointer can't be compared as text further down.
  if (c.expected == nullptr) {
    // The streamed part runs only when the check fails, which means that d holds a value, so
    // reading it there is valid.
    EXPECT_FALSE(d.has_value()) << '"' << c.text << "\" gave " << d->ToString();
    return;
  }
  // ASSERT leaves the test on an empty result, before the lines below read through it.
  ASSERT_TRUE(d.has_value()) << '"' << c.text << '"';
  EXPECT_EQ(d->ToString(), c.expected) << '"' << c.text << '"';
  // The scale is part of the contract: "2.50" must give 2, although 2.5 is the same number.
  EXPECT_EQ(d->Scale(), c.scale) << '"' << c.text << '"';
}

TEST(ParseDecimalSign, AZeroIsNegativeOnlyWithAPoint) {
  // Without a point the sign of a zero is lost, whether it leads or trails.
  EXPECT_FALSE(TryParseDecimal("-0")->IsNegative());
  EXPECT_FALSE(TryParseDecimal("0-")->IsNegative());
  // An exponent does not count as a point, so this zero is not negative either.
  EXPECT_FALSE(TryParseDecimal("-0e5", S::Float)->IsNegative());
  EXPECT_TRUE(TryParseDecimal("-0.0")->IsNegative());
  // The point is enough, even with no digit in front of it.
  EXPECT_TRUE(TryParseDecimal("-.0")->IsNegative());
  EXPECT_TRUE(TryParseDecimal("-0.5")->IsNegative());
}

// An exponent shifts the scale. "2.5E-2" has one written place plus two from the exponent, giving
// 0.025 with scale 3. "1.5e3" would fall below zero places, so it becomes 1500 with scale 0. The
// largest accepted value is 2^96 - 1, and the next integer is refused.
INSTANTIATE_TEST_SUITE_P(Cases, ParseDecimal,
                         testing::Values(
                             // Number (decimal.Parse's default): the written scale is kept.
                             DecimalCase{"2.50", S::Number, "2.50", 2}, DecimalCase{" -3.25 ", S::Number, "-3.25", 2},
                             DecimalCase{"3.25-", S::Number, "-3.25", 2}, DecimalCase{"+0.5", S::Number, "0.5", 1},
                             DecimalCase{".5", S::Number, "0.5", 1}, DecimalCase{"5.", S::Number, "5", 0},
                             DecimalCase{"1,234.5", S::Number, "1234.5", 1}, DecimalCase{"1,,2", S::Number, "12", 0},
                             DecimalCase{"00012.000", S::Number, "12.000", 3},
                             DecimalCase{"79228162514264337593543950335", S::Number, "79228162514264337593543950335",
                                         0},
                             DecimalCase{"0.6", S::Number, "0.6", 1}, DecimalCase{"1.7", S::Number, "1.7", 1},
                             // Refused: no digits, a second point or sign, a group before the digits or
                             // after the point, a comma as the decimal point's stand-in, an exponent.
                             DecimalCase{".", S::Number, nullptr, 0}, DecimalCase{"", S::Number, nullptr, 0},
                             DecimalCase{"1.2.3", S::Number, nullptr, 0}, DecimalCase{"-3.25-", S::Number, nullptr, 0},
                             DecimalCase{",5", S::Number, nullptr, 0}, DecimalCase{"1.000,5", S::Number, nullptr, 0},
                             DecimalCase{"1e3", S::Number, nullptr, 0}, DecimalCase{"- 1", S::Number, nullptr, 0},
                             DecimalCase{"NaN", S::Number, nullptr, 0}, DecimalCase{"Infinity", S::Number, nullptr, 0},
                             DecimalCase{"79228162514264337593543950336", S::Number, nullptr, 0},
                             // Float: an exponent, no groups.
                             DecimalCase{"1.5e3", S::Float, "1500", 0}, DecimalCase{"2.5E-2", S::Float, "0.025", 3},
                             DecimalCase{"1e+2", S::Float, "100", 0}, DecimalCase{"1,000", S::Float, nullptr, 0},
                             DecimalCase{"1e999", S::Float, nullptr, 0}));

}  // namespace
}  // namespace Quorvane::Core
