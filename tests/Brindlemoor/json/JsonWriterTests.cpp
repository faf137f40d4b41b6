/*
 * Checks the text JsonWriter produces, both against exact expected strings and by reading it back
 * with JsonElement or JsonRead. The tests cover the nesting limit shared with the reader, the
 * escape set, the commas between tokens, and the shortest form of floating-point numbers beside
 * exact decimals. Two helpers feed them: one quotes a single string, the other builds nested
 * containers. A container is closed in the reverse order of its opening, and the text is taken
 * after the last one is closed.
 */
#include "Brindlemoor/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/JsonElement.h"

using Brindlemoor::JsonElement;
using Brindlemoor::JsonError;
using Brindlemoor::JsonWriter;

namespace {

std::string Quoted(std::string_view s) {
  std::string out;
  JsonWriter::AppendQuoted(out, s);
  return out;
}

// Nested containers, objects (member "k") and arrays taking turns, around one
// number; `siblings` of them side by side in a root array when above 0.
std::string Nested(std::size_t depth, std::size_t siblings) {
  JsonWriter w;
  if (siblings > 0) w.StartArray();
  // A sibling count of 0 still writes one chain, but with no root array around it.
  for (std::size_t s = 0; s < std::max<std::size_t>(siblings, 1); ++s) {
    for (std::size_t i = 0; i < depth; ++i) {
      if (i % 2 == 0) {
        w.StartObject();
        w.Key("k");
      } else {
        w.StartArray();
      }
    }
    w.Int32(1);
    // Walks back from the innermost level with the same parity test as the opening loop, so each
    // end call matches the container it closes.
    for (std::size_t i = depth; i-- > 0;) i % 2 == 0 ? w.EndObject() : w.EndArray();
  }
  if (siblings > 0) w.EndArray();
  return w.Take();
}

TEST(JsonWriter, NestsNoDeeperThanTheReaderReads) {
  // The root array counts as a level: 63 deep in a root makes 64 and is written, 64 deep in a root
  // makes 65 and is refused. Three siblings of 63 also show that closing a container gives its
  // level back.
  struct Case {
    std::size_t depth, siblings;
    bool writes;
  } cases[] = {{64, 0, true}, {65, 0, false}, {63, 3, true}, {64, 2, false}, {200, 0, false}};
  for (const Case& c : cases) {
    if (c.writes) {
      const std::string text = Nested(c.depth, c.siblings);
      EXPECT_NO_THROW(JsonElement::Parse(text)) << c.depth << " x " << c.siblings;
    } else {
      // The exception comes from the writer while it builds the text; the reader is not involved
      // here.
      EXPECT_THROW(Nested(c.depth, c.siblings), JsonError) << c.depth << " x " << c.siblings;
    }
  }
  // Nested(64, 0) is still within the writer's limit, so the 65th level is added by hand to reach
  // the reader.
  EXPECT_THROW(JsonElement::Parse("[" + Nested(64, 0) + "]"), JsonError);  // the reader's own limit
}

// Beyond the BMP a character becomes two escapes: U+1F600 less 0x10000 is 0xF600, whose upper bits
// 0x3D give D83D and lower ten bits 0x200 give DE00. Bytes that are not UTF-8 become U+FFFD, one
// for each of the three bytes of an encoded surrogate.
TEST(JsonWriter, EscapesExactlyTheClientsSet) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text 123 /:;=?@[]{}|~", "\"plain text 123 /:;=?@[]{}|~\""},
      {"\"", "\"\\u0022\""},
      {"\\", "\"\\\\\""},
      {"&'+<>`", "\"\\u0026\\u0027\\u002B\\u003C\\u003E\\u0060\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\0\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001F\\u007F\""},
      {"\xC3\xA9", "\"\\u00E9\""},      // e acute
      {"\xE2\x82\xAC", "\"\\u20AC\""},  // euro sign
      {"\xEF\xBF\xBF", "\"\\uFFFF\""},
      {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},  // beyond the BMP: a surrogate pair
      {"\xF4\x8F\xBF\xBF", "\"\\uDBFF\\uDFFF\""},
      {"a\xFF"
       "b",
       "\"a\\uFFFDb\""},                              // not UTF-8
      {"\xC3", "\"\\uFFFD\""},                        // cut short
      {"\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},  // an encoded surrogate is no character
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.in), c.out) << c.in;
}

TEST(JsonWriter, EscapedTextReadsBackUnchanged) {
  std::string text = "He said \"go & see\" <b>'1+1'</b> `x` \\ \n\t\x01 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  JsonElement back = JsonElement::Parse(Quoted(text));
  EXPECT_EQ(back.GetString(), text);
}

TEST(JsonWriter, WritesCompactTokensWithCommas) {
  JsonWriter w;
  w.StartObject();
  w.Key("a-B");
  w.StartArray();
  w.Int32(1);
  w.Null();
  w.Bool(false);
  w.StartObject();
  w.EndObject();
  w.StartArray();
  w.EndArray();
  w.EndArray();
  w.Name(Brindlemoor::JsonEncodedName::Of("next"));
  // A default Text is null and is written as null, not as an empty string.
  w.String(Quorvane::Core::Text());
  w.Name(Brindlemoor::JsonEncodedName::Of("last"));
  w.Int64(std::numeric_limits<std::int64_t>::min());
  w.EndObject();
  EXPECT_EQ(w.Output(), R"({"a-B":[1,null,false,{},[]],"next":null,"last":-9223372036854775808})");
}

TEST(JsonWriter, NumbersAreShortestRoundTripAndExact) {
  using Brindlemoor::JsonWrite;
  using Quorvane::Core::Decimal;
  struct Case {
    double value;
    const char* text;
  } doubles[] = {
      {0.1, "0.1"},
      {-1.5, "-1.5"},
      {100, "100"},
      {1e20, "1E+20"},
      {1e-5, "1E-05"},
      {0.0, "0"},
      {1.0 / 3, "0.3333333333333333"},
      {5e-324, "5E-324"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {123456789012345680, "1.2345678901234568E+17"},
  };
  for (const Case& c : doubles) {
    std::string text = JsonWrite(c.value);
    EXPECT_EQ(text, c.text);
    // Exact equality is meant: the shortest text must still lead back to the same double.
    EXPECT_EQ(Brindlemoor::JsonRead<double>(text), c.value) << text;  // valid JSON that reads back the same
  }
  // A float needs its own shortest form; widened to double first, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_EQ(JsonWrite(0.1f), "0.1");
  EXPECT_EQ(JsonWrite(16777216.0f), "16777216");
  EXPECT_EQ(JsonWrite(3.4028235e38f), "3.4028235E+38");
  EXPECT_EQ(Brindlemoor::JsonRead<float>(JsonWrite(1.1f)), 1.1f);
  EXPECT_EQ(JsonWrite(Decimal::Parse("2.50")), "2.50");
  EXPECT_EQ(JsonWrite(Decimal::Parse("-0.001")), "-0.001");
  EXPECT_EQ(JsonWrite(Decimal::MaxValue()), "79228162514264337593543950335");
  EXPECT_EQ(JsonWrite(std::int32_t{-7}), "-7");

  // JSON has no form for NaN or infinity, so writing them throws. The cast to float keeps them
  // what they are, which tests the float path as well.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(JsonWrite(bad), JsonError);
    EXPECT_THROW(JsonWrite(static_cast<float>(bad)), JsonError);
  }
}

}  // namespace
