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

// Lists of 1 KB or more take the room their scratch list gathered them in;
// the scratch gets a room of that size back after the document.
std::string Leaves(int count, int from) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i != 0) json += ",";
    json += R"({"name":"leaf-)" + std::to_string(from + i) + R"(","tags":["t)" + std::to_string(i % 7) + R"("]})";
  }
  return json + "]";
}
std::string Strings(int count, const std::string& prefix) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) json += (i != 0 ? ",\"" : "\"") + prefix + std::to_string(i) + "\"";
  return json + "]";
}

TEST(OnePassReuse, LargeListsReadAsAloneWhateverCameBefore) {
  const std::string docs[] = {
      // A large list of records, then one of strings after lists of strings
      // inside the records, then a set and a list of strings that gather
      // after the large one took its room.
      R"({"leaves":)" + Leaves(70, 0) + R"(,"plain":)" + Strings(80, "p") + R"(,"seen":)" + Strings(40, "s") +
          R"(,"shared":)" + Strings(30, "h") + "}",
      // Larger, then smaller, than the room kept from the one before.
      R"({"leaves":)" + Leaves(200, 100) + R"(,"plain":)" + Strings(300, "q") + "}",
      R"({"leaves":)" + Leaves(66, 400) + R"(,"plain":)" + Strings(33, "r") + "}",
      // Given twice: the later one stays.
      R"({"plain":)" + Strings(90, "a") + R"(,"plain":)" + Strings(95, "b") + "}",
      // A failure after a large list was made, and one inside a large list.
      R"({"leaves":)" + Leaves(80, 0) + R"(,"plain":)" + Strings(70, "x") + R"(,"counts":{"a":"b"}})",
      R"({"plain":)" + Strings(70, "y").insert(Strings(70, "y").size() - 1, R"(,7,"z")") + "}",
      // The same as the first, once more.
      R"({"leaves":)" + Leaves(70, 0) + R"(,"plain":)" + Strings(80, "p") + R"(,"seen":)" + Strings(40, "s") +
          R"(,"shared":)" + Strings(30, "h") + "}",
  };
  std::vector<std::string> alone;
  for (const std::string& doc : docs) alone.push_back(Tree(doc));
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(docs); ++i) EXPECT_EQ(OnePass(docs[i]), alone[i]) << i;
    for (std::size_t i = std::size(docs); i-- > 0;) EXPECT_EQ(OnePass(docs[i]), alone[i]) << i;
  }
  EXPECT_EQ(alone[0].find("error: "), std::string::npos);
  EXPECT_NE(alone[4].find("error: "), std::string::npos);
  EXPECT_NE(alone[5].find("error: "), std::string::npos);
  Ref<Holder> h = JsonRead<Ref<Holder>>(docs[1]);
  ASSERT_EQ(h->Leaves.Count(), 200u);
  EXPECT_EQ(h->Leaves[199]->Name, Text("leaf-299"));
  ASSERT_EQ(h->Plain.Count(), 300u);
  EXPECT_EQ(h->Plain[299], Text("q299"));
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
