// Decoded strings in the parsed tree: a lone surrogate from an escape is
// refused wherever it stands, named by its place; valid text holding the byte
// ED (Hangul) and escaped surrogate pairs read as they are.
#include <gtest/gtest.h>

#include <string>

#include "Brindlemoor/json/JsonElement.h"

namespace {

using Brindlemoor::JsonElement;
using Brindlemoor::JsonError;

TEST(JsonDecodedText, LoneSurrogatesFailAtTheirPlace) {
  struct Case {
    std::string text;
    std::string path;
    std::size_t offset;
  };
  const Case cases[] = {
      {R"("\uDC00")", "$", 0},
      {R"({"a":[1,"x\uDFFFy"]})", "$.a[1]", 8},
      {R"({"ok":"\ud55c","b":{"\udc00":1}})", "$.b", 20},
      {"{\"k\":\"\xED\x95\x9C\",\"z\":\"\\uDBFF\\u0041\"}", "$.z", 16},
  };
  for (const Case& c : cases) {
    try {
      JsonElement::Parse(c.text);
      ADD_FAILURE() << c.text << ": parsed";
    } catch (const JsonError& e) {
      EXPECT_NE(e.Reason().find("surrogate"), std::string::npos) << c.text << " -> " << e.what();
      EXPECT_EQ(e.Path(), c.path) << c.text;
      EXPECT_EQ(e.Offset(), c.offset) << c.text;
    }
  }
}

TEST(JsonDecodedText, ValidTextWithTheByteEdReads) {
  JsonElement tree = JsonElement::Parse("{\"\xED\x95\x9C\":\"\\ud55c\\uD83D\\uDE00\xED\x9F\xBF\"}");
  EXPECT_EQ(tree.Get("\xED\x95\x9C").GetString(), "\xED\x95\x9C\xF0\x9F\x98\x80\xED\x9F\xBF");
}

}  // namespace
