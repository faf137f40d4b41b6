// What the one-pass decoder keeps from one document to the next (its stacks
// and scratch lists, per thread) and what it fills in place (a record's own
// new list, map or set): a document read after others, after a failure or
// inside another read reads as it does alone, and filling in place is never
// seen from outside.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Brindlemoor/json/JsonContract.h"

using Brindlemoor::JsonError;
using Brindlemoor::JsonObjectContract;
using Brindlemoor::JsonRead;
using Brindlemoor::JsonReadTree;
using Brindlemoor::JsonWrite;
using Quorvane::Core::List;
using Quorvane::Core::Map;
using Quorvane::Core::Ref;
using Quorvane::Core::Set;
using Quorvane::Core::Text;

namespace reuse {

struct Leaf {
  Text Name;
  List<Text> Tags = List<Text>::New();
};

// Collections made by the constructor (filled in place when read), one left
// null, and one the constructor shares with another member (never filled).
struct Holder {
  List<Ref<Leaf>> Leaves = List<Ref<Leaf>>::New();
  Map<std::string, std::int32_t> Counts = Map<std::string, std::int32_t>::New();
  Set<Text> Seen = Set<Text>::New();
  List<Text> Plain;
  List<Text> Shared = List<Text>::New();
  List<Text> Alias = Shared;
  // A member whose setter reads another document on the same thread.
  Ref<Leaf> Inner;
  void SetInnerText(const Text& text) { Inner = JsonRead<Ref<Leaf>>(text.Get()); }
  Text InnerText() const { return Text(); }
};

}  // namespace reuse

namespace Brindlemoor {
template <>
struct JsonRecord<reuse::Leaf> {
  static JsonObjectContract<reuse::Leaf> Create() {
    return JsonObjectContract<reuse::Leaf>().Property("Name", &reuse::Leaf::Name).Property("Tags", &reuse::Leaf::Tags);
  }
};
template <>
struct JsonRecord<reuse::Holder> {
  static JsonObjectContract<reuse::Holder> Create() {
    using reuse::Holder;
    return JsonObjectContract<Holder>()
        .Property("Leaves", &Holder::Leaves)
        .Property("Counts", &Holder::Counts)
        .Property("Seen", &Holder::Seen)
        .Property("Plain", &Holder::Plain)
        .Property("Shared", &Holder::Shared)
        .Property("Inner", &Holder::Inner)
        .Property("InnerText", &Holder::InnerText, &Holder::SetInnerText);
  }
};
}  // namespace Brindlemoor

namespace {

using reuse::Holder;

// The document read in one pass, written back; or the error's text.
std::string OnePass(const std::string& json) {
  try {
    return JsonWrite(JsonRead<Ref<Holder>>(json));
  } catch (const JsonError& e) {
    return std::string("error: ") + e.what();
  }
}
std::string Tree(const std::string& json) {
  try {
    return JsonWrite(JsonReadTree<Ref<Holder>>(json));
  } catch (const JsonError& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(OnePassReuse, EachDocumentReadsAsAloneWhateverCameBefore) {
  const std::string docs[] = {
      R"({"leaves":[{"name":"a","tags":["x","y"]},{"name":"b"}],"counts":{"k":1,"k2":2,"k":3},"seen":["p","q","p"]})",
      // Fails inside nested lists, with items of the same kinds gathered.
      R"({"leaves":[{"name":"c","tags":["z",5]}],"counts":{"a":1}})",
      R"({"leaves":[{"name":"d","tags":["w"]},{"name":"e","tags":[]}],"seen":[]})",
      // Fails in the middle of a map and a set.
      R"({"counts":{"a":1,"b":"x"},"seen":["r"]})",
      R"({"seen":["s","t"],"counts":{}, "leaves":[]})",
      R"({"leaves":[{"name":"f","tags":["v","u","t"]}],"leaves":[{"name":"g"}],"counts":{"m":9}})",
      // Broken text after values were gathered.
      R"({"leaves":[{"name":"h","tags":["s"]},{"name":)",
      R"({"plain":["1","2"],"counts":{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10}})",
  };
  // Alone: the tree path, which keeps nothing between documents.
  std::vector<std::string> alone;
  for (const std::string& doc : docs) alone.push_back(Tree(doc));
  // One after another, twice over, in both directions.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(docs); ++i) EXPECT_EQ(OnePass(docs[i]), alone[i]) << docs[i];
    for (std::size_t i = std::size(docs); i-- > 0;) EXPECT_EQ(OnePass(docs[i]), alone[i]) << docs[i];
  }
  EXPECT_NE(alone[1].find("error: "), std::string::npos);
  EXPECT_NE(alone[3].find("error: "), std::string::npos);
  EXPECT_NE(alone[6].find("error: "), std::string::npos);
}

TEST(OnePassReuse, FillsOnlyARecordsOwnUntouchedCollections) {
  Ref<Holder> h =
      JsonRead<Ref<Holder>>(R"({"leaves":[{"name":"a"}],"counts":{"k":1},"seen":["p"],"plain":["x"],"shared":["s"]})");
  ASSERT_FALSE(h.IsNull());
  ASSERT_EQ(h->Leaves.Count(), 1u);
  EXPECT_EQ(h->Counts.GetOr("k"), 1);
  EXPECT_TRUE(h->Seen.Contains(Text("p")));
  ASSERT_EQ(h->Plain.Count(), 1u);  // null in the record: a new list
  // The list the constructor shares between two members is replaced, never
  // filled: the other member still holds the empty one.
  ASSERT_EQ(h->Shared.Count(), 1u);
  EXPECT_EQ(h->Alias.Count(), 0u);
  EXPECT_FALSE(h->Shared.SameAs(h->Alias));
  EXPECT_EQ(h->Leaves.Version(), 0u);  // as a list made whole

  // A repeated member replaces what the first one filled; null clears.
  Ref<Holder> again = JsonRead<Ref<Holder>>(R"({"seen":["p","q"],"seen":["r"],"counts":{"a":1},"counts":null})");
  EXPECT_EQ(again->Seen.Items(), (std::vector<Text>{Text("r")}));
  EXPECT_TRUE(again->Counts.IsNull());
}

TEST(OnePassReuse, AReadInsideAReadKeepsBothWhole) {
  // The setter of "innerText" reads a document of its own while the outer
  // one is open, with lists of both gathering.
  const std::string json =
      R"({"leaves":[{"name":"a","tags":["x"]}],"innerText":"{\"name\":\"in\",\"tags\":[\"i\",\"j\"]}","seen":["p"]})";
  Ref<Holder> h = JsonRead<Ref<Holder>>(json);
  ASSERT_FALSE(h->Inner.IsNull());
  EXPECT_EQ(h->Inner->Name, Text("in"));
  EXPECT_EQ(h->Inner->Tags.Count(), 2u);
  ASSERT_EQ(h->Leaves.Count(), 1u);
  EXPECT_EQ(h->Leaves[0]->Tags.Count(), 1u);
  EXPECT_EQ(JsonWrite(h), JsonWrite(JsonReadTree<Ref<Holder>>(json)));
}

}  // namespace
