// The company state's one-pass read (ClientJson's) against its read through
// the parsed tree (JsonReadTree): the same records, written back byte for
// byte, or the same error text, over generated companies of several seeds, the
// fuzz seeds, and cut, mutated, mistyped, deepened and malformed documents.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using namespace Brindlemoor;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;

// Turns either result into one string, so a plain comparison covers both records and error
// messages. The prefixes keep a successful read from ever matching an error. An exception other
// than JsonError is not caught and fails the test.
template <typename T>
std::string Outcome(T (*read)(std::string_view), std::string_view text) {
  try {
    return "read " + JsonWrite(read(text));
  } catch (const JsonError& e) {
    return std::string("error ") + e.what();
  }
}

std::string OldCompany(std::string_view text) { return Outcome(&JsonReadTree<Ref<CompanyState>>, text); }
std::string NewCompany(std::string_view text) { return Outcome(&JsonRead<Ref<CompanyState>>, text); }

std::string SmallCompany(std::uint64_t seed) { return Fixtures::MakeSmallCompanyDocument(seed); }

void ExpectSame(std::string_view text, const std::string& label) {
  const std::string before = OldCompany(text);
  const std::string after = NewCompany(text);
  // The two texts are compared in full, and just the report is cut to 300 characters, so the
  // difference itself may lie beyond what is printed.
  if (before != after) {
    ADD_FAILURE() << label << "\n  tree:     " << before.substr(0, 300) << "\n  one pass: " << after.substr(0, 300)
                  << "\n  text: " << std::string(text.substr(0, 200));
  }
}

TEST(OnePassRead, SeededCompaniesReadTheSame) {
  for (std::uint64_t seed : {1, 2, 3}) {
    for (const std::string& doc : {SmallCompany(seed), Fixtures::MakeCompanyDocument(1'000'000, seed)}) {
      ExpectSame(doc, "seed " + std::to_string(seed) + " size " + std::to_string(doc.size()));
      // Agreement alone would also hold if both readers dropped the same member. Getting the
      // document back byte for byte rules that out.
      EXPECT_EQ(NewCompany(doc), "read " + doc);
    }
  }
}

TEST(OnePassRead, FuzzSeedsReadTheSame) {
  const std::filesystem::path dir = std::filesystem::path(QUORVANE_SOURCE_DIR) / "fuzz" / "corpus" / "json";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Binary mode keeps line ends and odd bytes as they are in the seed file.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ExpectSame(text.str(), entry.path().filename().string());
  }
}

TEST(OnePassRead, CutAndMutatedDocumentsFailTheSame) {
  const std::string doc = SmallCompany(5);
  // The loop below reads about a third as many prefixes as the document has bytes, so the work
  // grows with the square of its size: 40,000 bytes would mean some 13,000 prefixes, each read
  // twice.
  EXPECT_LT(doc.size(), 40'000u);
  for (std::size_t cut = 0; cut < doc.size(); cut += 3) ExpectSame(std::string_view(doc).substr(0, cut), "cut");
  const char replacements[] = {'x', '"', '{', '}', '[', ']', ',', ':', '1', 'n', '.', '-', 'e', '\\', ' ', '\0'};
  std::uint64_t state = 0x243F6A8885A308D3ull;
  for (int i = 0; i < 3000; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    std::string mutated = doc;
    // The remainder of the state picks the position and its upper half the character, so the two
    // choices are not tied to the same low bits.
    mutated[state % doc.size()] = replacements[(state >> 32) % sizeof(replacements)];
    ExpectSame(mutated, "mutated");
  }
}

TEST(OnePassRead, MistypedValuesFailTheSame) {
  const std::string doc = SmallCompany(9);
  const char* values[] = {"null",
                          "\"x\"",
                          "\"12\"",
                          "[]",
                          "{}",
                          "1.5",
                          "-1",
                          "1e400",
                          "true",
                          "\"NaN\"",
                          "[null]",
                          "{\"a\":1}",
                          "99999999999999999999",
                          "\"\\udc00\""};
  // Replace the value after each member name, one at a time.
  std::size_t count = 0;
  // A quote followed by a colon ends a member name. The search resumes right behind it, inside the
  // value, so members of nested objects get their turn too.
  for (std::size_t at = doc.find("\":"); at != std::string::npos; at = doc.find("\":", at + 2)) {
    ++count;
    std::size_t start = at + 2;
    std::size_t end = start;
    int depth = 0;
    bool inString = false;
    // Finds the end of the value by tracking strings and brackets. In {"a":[1,2],"b":3} the comma
    // between 1 and 2 is at depth 1 and is passed over; the one after the bracket is at depth 0
    // and ends the value.
    for (; end < doc.size(); ++end) {
      char c = doc[end];
      if (inString) {
        if (c == '\\') {
          // Steps over the escaped character, so that an escaped quote does not end the string.
          ++end;
        } else if (c == '"') {
          inString = false;
        }
        continue;
      }
      if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // A closing bracket at depth 0 belongs to the container around the value and has to stay
        // in the document.
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    // The values are dealt out in turn over the 14 entries: the first member gets the second
    // entry, the fourteenth gets "null". A member is tried with one value, not with all of them.
    const char* value = values[count % (sizeof(values) / sizeof(values[0]))];
    ExpectSame(doc.substr(0, start) + value + doc.substr(end), "mistyped");
  }
}

TEST(OnePassRead, MalformedCasesFailTheSame) {
  // One level more than the 64 the reader takes.
  const std::string deep65 = std::string(65, '[') + std::string(65, ']');
  std::string deepCamps;
  // A round opens two objects, so 40 rounds and the innermost {} make 81 levels, all in members
  // the company state knows, not in skipped ones.
  for (int i = 0; i < 40; ++i) deepCamps += R"({"evacuation":{"oldCamp":)";
  deepCamps += "{}";
  for (int i = 0; i < 40; ++i) deepCamps += "}}";
  // Several cases hold two errors, such as a mistyped health before a stray comma. The tree read
  // parses the whole text before it looks at types, so the one-pass read must not simply report
  // the error it meets first. The case with a zero byte needs its length given, or the string
  // would end there.
  const std::string cases[] = {
      "",
      " ",
      "null",
      "[]",
      "1",
      "\"x\"",
      "{",
      "{}",
      "{} {}",
      std::string("{}\0x", 4),
      "{\"troops\":[{\"id\":\"a\"},{\"health\":\"x\"}]}",
      "{\"troops\":[{\"id\":\"a\"},{\"health\":\"x\"}],}",
      "{\"troops\":[{\"id\":\"a\"},{\"health\":\"x\"}]} x",
      "{\"TROOPS\":[{\"ID\":\"a\",\"Id\":\"b\"}]}",
      "{\"troops\":[{\"name\":\"\\udc00\"},{\"health\":\"x\"}]}",
      "{\"troops\":[{\"health\":\"x\"},{\"name\":\"\\udc00\"}]}",
      "{\"\\udc00\":1,\"troops\":3}",
      "{\"troops\":[{\"health\":\"x\"}],\"a\":\"\\uDBFF\\u0041\"}",
      "{\"revision\":\"12\",\"valor\":\"1.50\",\"depot\":{\"food\":\"2.50\",\"iron\":3.000}}",
      "{\"revision\":1.0}",
      "{\"revision\":\"1e3\"}",
      "{\"revision\":99999999999999999999}",
      "{\"depot\":{\"food\":null}}",
      "{\"depot\":[]}",
      "{\"troops\":{}}",
      "{\"troops\":[1]}",
      "{\"troops\":[null,{}]}",
      "{\"events\":[{\"message\":\"m\",\"tick\":\"5\",\"sequence\":2,\"category\":null}]}",
      "{\"events\":[{\"sequence\":\"x\",\"tick\":1}]}",
      "{\"events\":[{\"tick\":[]}]}",
      "{\"display\":null,\"territory\":null,\"name\":null}",
      "{\"name\":1}",
      "{\"phase\":{\"a\":[1,2,{\"b\":null}]},\"name\":\"n\"}",
      "{\"unknown\":{\"a\":[1,2,{\"b\":\"\\udc00\"}]},\"name\":\"n\"}",
      "{\"a\":1,}",
      "[1,2,]",
      "{\"a\":1 /* c */}",
      "{\"name\":\"\xC3\"}",
      "{\"name\":\"\xC3",
      "\"\xF0",
      "{\"na\xFFme\":1}",
      "{\"name\":\"a\x01\"}",
      "{\"name\":\"\\x\"}",
      "{\"name\":\"\\u12G4\"}",
      "{\"troops\":[{\"id\":\"a\"}],\"troops\":null}",
      deep65,
      deepCamps,
      "{\"evacuation\":{\"oldCamp\":{\"troops\":[{\"health\":[]}]}}}",
      "{\"we\\\"ird\":{\"x\":[{\"y\":1,\"z\":[1,2,}",
  };
  for (const std::string& c : cases) ExpectSame(c, "case");
}

}  // namespace
