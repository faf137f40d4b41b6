// UTF-16 counting and cutting, case mapping, white space and UTF-8 decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quorvane.Core/TextUtil.h"

namespace Quorvane::Core {
namespace {

// Sample characters by encoded length.
const std::string kE = "\xC3\xA9";                // é U+00E9, 2 bytes
const std::string kEuro = "\xE2\x82\xAC";         // € U+20AC, 3 bytes
const std::string kGrin = "\xF0\x9F\x98\x80";     // U+1F600, 4 bytes, a surrogate pair in UTF-16
const std::string kD7FF = "\xED\x9F\xBF";         // U+D7FF, the last character below the surrogates
const std::string kPrivate = "\xEE\x80\x80";      // U+E000, the first character above them
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const std::string kGrin2 = "\xF0\x9F\x98\x81";    // U+1F601

std::string Utf8(char32_t c) {
  std::string s;
  AppendUtf8(s, c);
  return s;
}

TEST(Utf16Test, LengthCountsCodeUnits) {
  struct Case {
    std::string text;
    std::size_t units;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"abc", 3},
      {kE + kEuro, 2},
      {kGrin, 2},
      {"a" + kGrin + "b", 4},
      {kGrin + kGrin, 4},
      {"\xFF", 1},          // a stray byte counts one unit
      {"\xE2\x82", 2},      // a cut-off sequence: one unit per byte
      {"\xED\xA0\x80", 3},  // an encoded surrogate is not UTF-8
      {"\xC0\xAF", 2},      // overlong form of '/'
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16Test, CutNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t maxUnits;
    std::string expected;
  };
  const std::string mixed = "a" + kGrin + kE + kEuro;  // units: 1 + 2 + 1 + 1
  const std::vector<Case> cases = {
      {mixed, 0, ""},
      {mixed, 1, "a"},
      {mixed, 2, "a"},  // the pair does not fit in one unit
      {mixed, 3, "a" + kGrin},
      {mixed, 4, "a" + kGrin + kE},
      {mixed, 5, mixed},
      {mixed, 100, mixed},
      {kE + kE, 1, kE},
      {"", 3, ""},
      {"ab\xFF"
       "cd",
       3, "ab\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16Cut(c.text, c.maxUnits), c.expected) << c.text << " / " << c.maxUnits;

  // Every cut of a valid text is a valid prefix, as long as fits and no longer.
  const std::string text = kGrin + "x" + kEuro + kGrin + kE + "yz" + kGrin;
  for (std::size_t max = 0; max <= Utf16Length(text) + 1; ++max) {
    std::string cut = Utf16Cut(text, max);
    EXPECT_TRUE(IsValidUtf8(cut)) << max;
    EXPECT_TRUE(StartsWith(text, cut)) << max;
    EXPECT_LE(Utf16Length(cut), max);
    if (cut.size() < text.size()) {
      std::size_t next;
      DecodeUtf8(text, cut.size(), next);
      EXPECT_GT(Utf16Length(text.substr(0, cut.size() + next)), max) << "a longer cut would have fitted: " << max;
    }
  }
}

TEST(CaseTest, InvariantUpperAndLowerMapEveryLetter) {
  struct Case {
    std::string lower, upper;
  };
  const std::vector<Case> roundTrips = {
      {"abc xyz 123", "ABC XYZ 123"},
      {"\xC3\xA9\xC3\xA0\xC3\xBC\xC3\xB8", "\xC3\x89\xC3\x80\xC3\x9C\xC3\x98"},  // éàüø / ÉÀÜØ
      {"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92\xCE\x93"},                  // αβγ / ΑΒΓ
      {"\xD0\xBF\xD1\x80\xD0\xB8", "\xD0\x9F\xD0\xA0\xD0\x98"},                  // при / ПРИ
      {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},                                  // Deseret, beyond the BMP
  };
  for (const auto& c : roundTrips) {
    EXPECT_EQ(InvariantUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(InvariantLower(c.upper), c.lower) << c.upper;
  }
  // Simple one-to-one mappings only: ß has no single upper-case letter and stays.
  EXPECT_EQ(InvariantUpper("stra\xC3\x9F"
                           "e"),
            "STRA\xC3\x9F"
            "E");
  EXPECT_EQ(InvariantLower("\xE1\xBA\x9E"), "\xC3\x9F");  // capital sharp s lower-cases to ß
  // The invariant culture leaves the Turkish dotless i and dotted I alone.
  EXPECT_EQ(InvariantUpper("\xC4\xB1"), "\xC4\xB1");
  EXPECT_EQ(InvariantLower("\xC4\xB0"), "\xC4\xB0");
  // Bytes that are not UTF-8 pass through.
  EXPECT_EQ(InvariantUpper("a\xFF"
                           "b"),
            "A\xFF"
            "B");
  // The ASCII forms touch nothing else.
  EXPECT_EQ(AsciiUpper("abc" + kE), "ABC" + kE);
  EXPECT_EQ(AsciiLower("ABC\xC3\x89"), "abc\xC3\x89");
}

TEST(CompareTest, OrdinalCompareAndAsciiFold) {
  struct Case {
    std::string a, b;
    int order;
  };
  // Ordinal order is that of the UTF-16 code units, as in C#: a character beyond U+FFFF (a
  // surrogate pair, D800..DFFF) sorts before U+E000..U+FFFF, and U+D7FF before both.
  const std::vector<Case> cases = {
      {"a", "b", -1},
      {"b", "a", 1},
      {"B", "a", -1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"x", "x", 0},
      {"z", kE, -1},
      {kEuro, kGrin, -1},
      {kGrin, kPrivate, -1},
      {kReplacement, kGrin, 1},
      {"a" + kGrin, "a" + kPrivate + "b", -1},
      {kD7FF, kGrin, -1},
      {kPrivate, kReplacement, -1},
      {kGrin, kGrin2, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(OrdinalCompare(c.a, c.b), c.order) << c.a << " vs " << c.b;

  EXPECT_TRUE(OrdinalEqualsIgnoreCase("CompanyId", "companyid"));
  EXPECT_FALSE(OrdinalEqualsIgnoreCase("CompanyId", "companyi"));
  EXPECT_FALSE(OrdinalEqualsIgnoreCase("\xC3\xA9", "\xC3\x89"));  // é and É: ASCII folding only
  EXPECT_TRUE(StartsWith("troop:12", "troop:"));
  EXPECT_FALSE(StartsWith("troo", "troop:"));
  EXPECT_TRUE(EndsWith("food-plot", "-plot"));
}

TEST(WhiteSpaceTest, TrimRemovesEveryUnicodeWhiteSpace) {
  const std::vector<char32_t> whiteSpace = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                            0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                            0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c : whiteSpace) {
    EXPECT_TRUE(IsWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
    std::string ws = Utf8(c);
    EXPECT_EQ(Trim(ws + ws + "a " + kE + ws), "a " + kE) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(TrimStart(ws + "a" + ws), "a" + ws) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(TrimEnd(ws + "a" + ws), ws + "a") << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(Trim(ws), "");
  }
  // Format characters and other invisibles are not white space.
  const std::vector<char32_t> notWhiteSpace = {0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF, 0x180E, 0x00AD, 0x0000, 0x001F};
  for (char32_t c : notWhiteSpace) {
    EXPECT_FALSE(IsWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
    std::string s = Utf8(c) + "a" + Utf8(c);
    EXPECT_EQ(Trim(s), s) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim(" a\xFF "), "a\xFF");        // a stray byte is kept and stops the trim
  EXPECT_EQ(Trim(" \xE3\x80 "), "\xE3\x80");  // half a U+3000 is not white space
}

TEST(LetterTest, LettersAndDigitsOfEveryScript) {
  struct Case {
    char32_t c;
    bool letter, letterOrDigit;
  };
  const std::vector<Case> cases = {
      {U'a', true, true},     {U'Z', true, true},    {0xE9, true, true},     {0x0416, true, true},  // é, Ж
      {0x4E2D, true, true},   {0x10400, true, true}, {0x02B0, true, true},  // 中, Deseret, ʰ (Lm)
      {U'7', false, true},    {0x0663, false, true},                        // Arabic-Indic 3
      {U'_', false, false},   {U' ', false, false},  {0x200B, false, false}, {0x1F600, false, false},
      {0x00B2, false, false},  // superscript two is No, not a decimal digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLetter(c.c), c.letter) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(IsLetterOrDigit(c.c), c.letterOrDigit) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(Utf8Test, DecodeRejectsMalformedSequences) {
  struct Case {
    std::string bytes;
    char32_t cp;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"A", U'A', 1},
      {kE, 0xE9, 2},
      {kEuro, 0x20AC, 3},
      {kGrin, 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\xF4\x90\x80\x80", 0xFFFD, 1},  // beyond U+10FFFF
      {"\xC0\x80", 0xFFFD, 1},          // overlong NUL
      {"\xE0\x80\xAF", 0xFFFD, 1},      // overlong
      {"\xED\xBF\xBF", 0xFFFD, 1},      // surrogate
      {"\x80", 0xFFFD, 1},              // lone continuation byte
      {"\xE2\x82", 0xFFFD, 1},          // cut off
      {"\xE2(\xAC", 0xFFFD, 1},         // broken by a non-continuation byte
  };
  for (const auto& c : cases) {
    std::size_t length = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, 0, length), c.cp) << c.bytes;
    EXPECT_EQ(length, c.length) << c.bytes;
    EXPECT_EQ(IsValidUtf8(c.bytes), c.cp != 0xFFFD) << c.bytes;
  }
  std::size_t length = 0;
  EXPECT_EQ(DecodeUtf8("ab", 2, length), 0xFFFDu);  // past the end
  EXPECT_EQ(length, 1u);

  for (char32_t c :
       {U'\0', U'A', char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string s = Utf8(c);
    EXPECT_EQ(DecodeUtf8(s, 0, length), c);
    EXPECT_EQ(length, s.size());
  }
  EXPECT_EQ(Utf8(0xD800), "\xEF\xBF\xBD");  // no surrogate is ever written
  EXPECT_EQ(Utf8(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Quorvane::Core
