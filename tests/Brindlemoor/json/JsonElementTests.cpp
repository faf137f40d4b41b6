/*
 * Exercises the parsed JSON tree: which texts JsonElement::Parse accepts, what its errors report,
 * and how elements behave once parsed. Nested builds deep documents and ParseError turns an
 * expected failure into a JsonError whose reason, path and offset the tests inspect. The later
 * tests navigate a tree by name and index, covering duplicates, untouched number text, lifetime
 * beyond the source, and the difference between getters that return false, throw or yield
 * Undefined.
 */
#include "Brindlemoor/json/JsonElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Brindlemoor::JsonElement;
using Brindlemoor::JsonError;
using Brindlemoor::JsonValueKind;

namespace {

// Repeats open, puts inner in the middle and repeats close, so depth 2 with square brackets and
// "1" gives [[1]].
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Returns the error by copy so that the test can examine it after the catch. Text that parses is
// recorded with ADD_FAILURE, because gtest's fatal checks work only in functions returning void; a
// placeless error is then returned to satisfy the return type.
JsonError ParseError(const std::string& text) {
  try {
    JsonElement::Parse(text);
  } catch (const JsonError& e) {
    return e;
  }
  ADD_FAILURE() << "parsed: " << text;
  return JsonError("none");
}

TEST(JsonElementParse, AcceptsEveryKindOfRootAndWhitespace) {
  struct Case {
    std::string text;
    JsonValueKind kind;
  } cases[] = {
      {"{}", JsonValueKind::Object},         {" [ ] ", JsonValueKind::Array}, {"\"x\"", JsonValueKind::String},
      {"-0.5e+3", JsonValueKind::Number},    {"true", JsonValueKind::True},   {"false", JsonValueKind::False},
      {"\r\n\tnull\n", JsonValueKind::Null},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonElement::Parse(c.text).Kind(), c.kind) << c.text;
}

TEST(JsonElementParse, RejectsWhatStrictJsonForbids) {
  // Two rows give std::string an explicit length, since building it from the literal alone would
  // stop at the NUL and lose the very byte under test. Among the encoding rows, ED A0 80 would be
  // a surrogate and F4 90 80 80 a code point above U+10FFFF.
  struct Case {
    std::string text;
    std::string reason;  // part of the message
  } cases[] = {
      {"", "empty"},
      {"   ", "empty"},
      {"[1,]", "Trailing comma"},
      {"{\"a\":1,}", "Trailing comma"},
      {"{\"a\":1 , \n}", "Trailing comma"},
      {"[1]/*c*/", "Comments"},
      {"// c\n1", "Comments"},
      {"[1 /* c */]", "Comments"},
      {"[1] 2", "root"},
      {"{'a':1}", ""},
      {"{\"a\" 1}", ""},
      {"tru", ""},
      {"NaN", ""},
      {"01", ""},
      {"1.", ""},
      {"-", ""},
      {"+1", ""},
      {".5", ""},
      {"\"a\tb\"", ""},              // raw control character in a string
      {"\"\xC0\x80\"", "encoding"},  // overlong
      {"\"\xED\xA0\x80\"", "encoding"},
      {"\"\xF4\x90\x80\x80\"", "encoding"},
      {"\"\xFF\"", "encoding"},
      {"\"\xF0", "encoding"},  // a sequence cut short by the end of the text
      {"[\"abc\xE2\x82", "encoding"},
      {"\"\\uD800\"", "surrogate"},
      {"\"\\uDC00\"", "surrogate"},  // a lone low surrogate decodes to no UTF-8
      {"{\"\\uDC00\":1}", "surrogate"},
      {"\"\\x41\"", ""},
      {"\xEF\xBB\xBF[1]", ""},            // a byte order mark is not JSON
      {std::string("[1]\0", 4), "root"},  // nothing after the root, not even NUL
      {std::string("[\"a\0b\"]", 7), ""},
  };
  for (const Case& c : cases) {
    JsonError e = ParseError(c.text);
    // Only part of the reason is compared, so the wording around it may change.
    EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << c.text << " -> " << e.what();
    EXPECT_TRUE(e.HasPlace()) << c.text;
  }
}

TEST(JsonElementParse, NestingIsLimitedTo64Levels) {
  EXPECT_NO_THROW(JsonElement::Parse(Nested(64, "[", "]")));
  // The 63 objects and the empty array inside them make exactly 64 levels, so objects and arrays
  // share one limit.
  EXPECT_NO_THROW(JsonElement::Parse(Nested(63, "{\"a\":", "}", "[]")));
  JsonError e = ParseError(Nested(65, "[", "]"));
  EXPECT_NE(e.Reason().find("64"), std::string::npos) << e.what();
  // Offsets count from zero, so the 65th bracket, the first one too deep, stands at 64.
  EXPECT_EQ(e.Offset(), 64u);
  // Members no reader will look at count as much as any other.
  EXPECT_THROW(JsonElement::Parse("{\"skipped\":" + Nested(64, "{\"x\":", "}", "1") + "}"), JsonError);
}

TEST(JsonElementParse, ErrorsNameThePathAndTheOffset) {
  std::string text = R"({"troops":[{},{},{},{"name":tru}]})";
  JsonError e = ParseError(text);
  EXPECT_EQ(e.Path(), "$.troops[3].name");
  // The literal starts at 28, so an offset from 28 to 31 is accepted: the error may point at its
  // start or at the brace where it breaks off.
  EXPECT_GE(e.Offset(), text.find("tru"));  // where the reader noticed the fault
  EXPECT_LE(e.Offset(), text.find("tru") + 3);
  EXPECT_NE(std::string(e.what()).find("$.troops[3].name"), std::string::npos);

  // The space in the key calls for quoted brackets, and the bad value is the third element, index
  // 2.
  EXPECT_EQ(ParseError(R"({"odd key":[1,2,x]})").Path(), "$['odd key'][2]");
}

TEST(JsonElement, KeepsMembersInDocumentOrderWithDuplicates) {
  JsonElement e = JsonElement::Parse(R"({"b":1,"a":2,"b":3})");
  std::vector<std::string> seen;
  // Enumeration shows both "b" members, so duplicates are kept in the tree and resolved only by a
  // lookup.
  for (const auto& m : e.EnumerateObject())
    seen.push_back(std::string(m.Name()) + "=" + std::string(m.Value().GetRawNumber()));
  EXPECT_EQ(seen, (std::vector<std::string>{"b=1", "a=2", "b=3"}));
  // The last member of a name is the one a lookup finds.
  EXPECT_EQ(e.GetProperty("b").GetInt32(), 3);
  // Lookups are exact.
  JsonElement v;
  EXPECT_FALSE(e.TryGetProperty("B", v));
}

TEST(JsonElement, KeepsNumberTextAndUnescapesStrings) {
  JsonElement e =
      JsonElement::Parse(R"([1.50, -0, 1E+2, 12345678901234567890123, "a\u00e9\"\\\/\n\uD83D\uDE00", "\u0000"])");
  // The source spelling is kept, including the trailing zero, the minus on zero, the capital E and
  // a value too long for a 64-bit integer.
  EXPECT_EQ(e[0].GetRawNumber(), "1.50");
  EXPECT_EQ(e[0].GetDecimal().ToString(), "1.50");
  EXPECT_EQ(e[1].GetRawNumber(), "-0");
  EXPECT_EQ(e[2].GetRawNumber(), "1E+2");
  EXPECT_EQ(e[3].GetRawNumber(), "12345678901234567890123");
  EXPECT_EQ(e[4].GetString(), "a\xC3\xA9\"\\/\n\xF0\x9F\x98\x80");
  // The length is given explicitly, as the expected text is a single NUL character.
  EXPECT_EQ(e[5].GetString().Get(), std::string("\0", 1));
  EXPECT_EQ(e.GetArrayLength(), 6u);
  // Every value knows where it began.
  JsonElement spaced = JsonElement::Parse(R"( [ {}, null, "s", 12, true, [false] ])");
  std::vector<std::size_t> offsets;
  for (const JsonElement& item : spaced.EnumerateArray()) offsets.push_back(item.Offset());
  EXPECT_EQ(spaced.Offset(), 1u);
  EXPECT_EQ(offsets, (std::vector<std::size_t>{3, 7, 13, 18, 22, 28}));
  EXPECT_EQ(spaced[5][0].Offset(), 29u);
  // There are six elements, so index 6 is one past the end; it yields Undefined and does not
  // throw.
  EXPECT_TRUE(e[6].IsUndefined());
}

TEST(JsonElement, OutlivesItsSourceTextAndItsRoot) {
  // Declared outside the block so that it remains when the root element and the source string are
  // destroyed.
  JsonElement inner;
  {
    std::string text = R"({"market":{"prices":[{"id":"food","price":"2.5"}]}})";
    JsonElement root = JsonElement::Parse(text);
    inner = root.Get("market").Get("prices")[0];
    // Overwrites the source before it goes out of scope, so an element still looking into that
    // text would show x characters in place of its value.
    text.assign(text.size(), 'x');
  }
  EXPECT_EQ(inner.Get("id").GetString(), "food");
  EXPECT_EQ(inner.Path(), "$.market.prices[0]");
}

TEST(JsonElement, GettersFailSafely) {
  JsonElement e = JsonElement::Parse(R"({"s":"7","n":1.5,"big":9223372036854775808,"i":-12,"z":null,"t":true})");
  // A start value that no member holds, so the check after the four failed calls proves that a
  // failing TryGetInt64 leaves its argument untouched.
  std::int64_t i = 99;
  EXPECT_FALSE(e.Get("n").TryGetInt64(i));  // a fraction is no integer
  EXPECT_FALSE(e.Get("big").TryGetInt64(i));
  EXPECT_FALSE(e.Get("s").TryGetInt64(i));  // the tree never reads numbers from strings
  EXPECT_FALSE(e.Get("missing").TryGetInt64(i));
  EXPECT_EQ(i, 99);
  EXPECT_TRUE(e.Get("i").TryGetInt64(i));
  EXPECT_EQ(i, -12);
  std::int32_t i32 = 0;
  EXPECT_TRUE(e.Get("i").TryGetInt32(i32));
  double d = 0;
  EXPECT_TRUE(e.Get("n").TryGetDouble(d));
  EXPECT_EQ(d, 1.5);
  Quorvane::Core::Decimal m;
  // The value is the largest int64 plus one, so it was refused above, yet it fits a Decimal
  // exactly.
  EXPECT_TRUE(e.Get("big").TryGetDecimal(m));
  EXPECT_EQ(m.ToString(), "9223372036854775808");

  // The getters without Try throw where the others return false.
  EXPECT_THROW(e.Get("n").GetInt64(), JsonError);
  EXPECT_THROW(e.Get("s").GetDouble(), JsonError);
  EXPECT_THROW(e.GetProperty("missing"), JsonError);
  EXPECT_THROW(e.Get("t").GetString(), JsonError);
  EXPECT_THROW(e.Get("s").GetBoolean(), JsonError);
  // Null is accepted as a missing text, while the boolean above is a wrong kind and throws.
  EXPECT_TRUE(e.Get("z").GetString().IsNull());
  EXPECT_TRUE(e.Get("t").GetBoolean());
  // Chained lookups through missing members stay Undefined and read as nothing.
  EXPECT_TRUE(e.Get("missing").Get("deeper")[3].IsUndefined());
  EXPECT_EQ(e.Get("missing").GetStringOr(), "");
  EXPECT_EQ(e.Get("missing").Count(), 0u);
  // The loop bodies must never run: enumerating a string as an object or an array yields nothing
  // and does not throw.
  for (const auto& m : e.Get("s").EnumerateObject()) ADD_FAILURE() << m.Name();
  for (const auto& item : e.Get("s").EnumerateArray()) ADD_FAILURE() << item.KindName();
}

}  // namespace
