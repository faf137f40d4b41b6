// Number texts read straight from their digits give what the general readers
// give: the core's decimal parse (value and scale) and from_chars (the
// nearest double), for plain numbers of every length and for the texts at
// the edges of the plain form, which go the general way.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Brindlemoor/json/JsonNumbers.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor::JsonDetail {
namespace {

using Quorvane::Core::Decimal;

// What each reader gives, as text: "-" when it refuses.
std::string AsDecimal(const std::string& t) {
  Decimal d;
  // Comparing the printed form checks the scale as well as the value: "12.50" and "12.5" are equal
  // as decimals but differ here.
  return ParseDecimal(t, d) ? d.ToString() : "-";
}
std::string CoreDecimal(const std::string& t) {
  Decimal d;
  // The grammar check comes first, so a text the core parser might take but JSON forbids counts as
  // refused.
  return IsJsonNumber(t) && Decimal::TryParse(t, d) ? d.ToString() : "-";
}
std::string AsDouble(const std::string& t) {
  double v = 0;
  if (!ParseDouble(t, v)) return "-";
  // The bits are compared instead of the value, because -0.0 == 0.0 would hide a lost sign when
  // "-0" is read.
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return std::to_string(bits);
}
std::string FromChars(const std::string& t) {
  double v = 0;
  // from_chars alone takes "01", "1." and ".5", which are not JSON numbers, so the grammar has to
  // be checked before it.
  if (!IsJsonNumber(t)) return "-";
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return "-";
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return std::to_string(bits);
}
template <typename I>
std::string AsInteger(const std::string& t) {
  I v = 0;
  bool ok;
  // The branch is chosen at compile time, so the parser for the other width is never instantiated
  // with a v of the wrong type.
  if constexpr (sizeof(I) == 4) {
    ok = ParseInt32(t, v);
  } else {
    ok = ParseInt64(t, v);
  }
  return ok ? std::to_string(v) : "-";
}
template <typename I>
std::string IntegerFromChars(const std::string& t) {
  // A point or exponent rules out an integer even when the value is whole, so "1e3" gives "-".
  if (!IsJsonNumber(t) || t.find_first_of(".eE") != std::string::npos) return "-";
  I v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Out of range is a refusal too: "2147483648" gives "-" for 32 bits and its digits for 64.
  return ec == std::errc() && end == t.data() + t.size() ? std::to_string(v) : "-";
}

void ExpectSameAsGeneral(const std::string& t) {
  EXPECT_EQ(AsDecimal(t), CoreDecimal(t)) << t;
  EXPECT_EQ(AsDouble(t), FromChars(t)) << t;
  EXPECT_EQ(AsInteger<std::int32_t>(t), IntegerFromChars<std::int32_t>(t)) << t;
  EXPECT_EQ(AsInteger<std::int64_t>(t), IntegerFromChars<std::int64_t>(t)) << t;
}

TEST(JsonNumbers, PlainNumbersReadAsTheGeneralReadersReadThem) {
  const char* edges[] = {
      "0",
      "-0",
      "0.0",
      "-0.00",
      "7",
      "-7",
      "10",
      "0.5",
      "-0.05",
      "12.50",
      "100.000",
      "00",
      "01",
      "-01",
      "1.",
      ".5",
      "-",
      "",
      "+1",
      "1e3",
      "1.5E-2",
      "0x10",
      "1.2.3",
      "--1",
      "1-",
      "2147483647",
      "2147483648",
      "-2147483648",
      "-2147483649",
      "999999999999999999",
      "-999999999999999999",
      "1000000000000000000",
      "9223372036854775807",
      "-9223372036854775808",
      "9223372036854775808",
      "99999999999999999999",
      "9007199254740992",
      "9007199254740993",
      "-9007199254740993",
      "0.9007199254740993",
      "123456789.123456789",
      "0.000000000000000001",
      "0.1",
      "0.2",
      "0.3",
      "1.7976931348623157",
      "4.9406564584124654",
      "2.2250738585072014",
      "0.30000000000000004",
  };
  for (const char* t : edges) ExpectSameAsGeneral(t);

  // Random plain numbers: 1 to 20 digits, a point anywhere, either sign.
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  // The start state is fixed, so a run repeats the same texts and a failure can be reproduced.
  auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(next() % 20);
    std::string t = next() % 2 ? "-" : "";
    // With more than one digit the first is drawn from 1 to 9, since a leading zero would make the
    // text invalid JSON.
    for (int k = 0; k < digits; ++k)
      t += static_cast<char>('0' + (k == 0 && digits > 1 ? 1 + next() % 9 : next() % 10));
    // The point is counted from the right: "12345" with point 2 becomes "123.45". At 0 or at the
    // full digit count no point is put in.
    const int point = static_cast<int>(next() % (digits + 1));
    if (point > 0 && point < digits && next() % 3 != 0) t.insert(t.size() - static_cast<std::size_t>(point), ".");
    // With several digits the zero goes before the last one, "12.3" to "12.03". A single digit
    // gets it at the end, so "7" becomes "70" and "0" becomes the invalid "00".
    if (next() % 8 == 0) t.insert(t.size() - static_cast<std::size_t>(digits > 1 ? 1 : 0), "0");  // a zero inside
    ExpectSameAsGeneral(t);
    // Stops at the first differing text, so one fault does not fill the log with thousands of
    // failures.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace Brindlemoor::JsonDetail
