// A member read with JsonRecordDefault::Fill (the one-pass decoder fills the
// record the holder's constructor made instead of building a new one) reads
// exactly as a member read into a new record: absent, null, given, given in
// part, given twice, of the wrong kind, failing inside, and when the
// constructor's record is shared with another member.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Brindlemoor/json/JsonContract.h"

using Brindlemoor::JsonError;
using Brindlemoor::JsonIgnore;
using Brindlemoor::JsonObjectContract;
using Brindlemoor::JsonRead;
using Brindlemoor::JsonReadTree;
using Brindlemoor::JsonRecordDefault;
using Brindlemoor::JsonWrite;
using Quorvane::Core::List;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;

namespace recordfill {

struct Part {
  Text Name = "part";
  List<Text> Tags = List<Text>::New();
  std::int32_t Size = 1;
};

struct Whole {
  Ref<Part> Main = Ref<Part>::New();
  Ref<Part> Spare = Ref<Part>::New();
  Ref<Part> Alias = Spare;  // the same record as Spare: never filled
  Ref<Part> Plain = Ref<Part>::New();
  std::int32_t Count = 0;
};

}  // namespace recordfill

namespace Brindlemoor {
template <>
struct JsonRecord<recordfill::Part> {
  static JsonObjectContract<recordfill::Part> Create() {
    using recordfill::Part;
    return JsonObjectContract<Part>()
        .Property("Name", &Part::Name)
        .Property("Tags", &Part::Tags)
        .Property("Size", &Part::Size);
  }
};
template <>
struct JsonRecord<recordfill::Whole> {
  static JsonObjectContract<recordfill::Whole> Create() {
    using recordfill::Whole;
    return JsonObjectContract<Whole>()
        .Property("Main", &Whole::Main, JsonRecordDefault::Fill)
        .Property("Spare", &Whole::Spare, JsonRecordDefault::Fill)
        .Property("Alias", &Whole::Alias, JsonIgnore::Always)
        .Property("Plain", &Whole::Plain)
        .Property("Count", &Whole::Count);
  }
};
}  // namespace Brindlemoor

namespace {

using recordfill::Whole;

std::string FillOutcome(Ref<Whole> (*read)(std::string_view), const std::string& json) {
  try {
    return JsonWrite(read(json));
  } catch (const JsonError& e) {
    return std::string("error: ") + e.what() + " at " + e.Path() + " @" + std::to_string(e.Offset());
  }
}

TEST(RecordDefaultFill, ReadsAsANewRecordWouldInEveryCase) {
  const char* const docs[] = {
      R"({})",
      R"({"count":3})",
      R"({"main":null})",
      R"({"main":{"name":"a","tags":["x","y"],"size":4}})",
      R"({"main":{"size":5}})",  // in part: the rest as a new record has it
      R"({"main":{"name":"a","size":7,"tags":["x"]},"main":{"tags":["y"]}})",  // twice: the later, whole
      R"({"MAIN":{"name":"c"},"main":{"size":2}})",                            // twice, the name's case aside
      R"({"main":null,"main":{"name":"b"}})",
      R"({"main":{"name":"b"},"main":null})",
      R"({"main":{"name":"b"},"plain":{"size":9},"main":{"name":"d"},"count":1})",
      R"({"spare":{"name":"s","tags":["t"]}})",
      R"({"main":{"name":"n","extra":{"deep":[1,2]}}})",
      // Failures: of the member's kind, inside it, and after it in broken text.
      R"({"main":[1]})",
      R"({"main":5})",
      R"({"main":{"name":"a","tags":[1]}})",
      R"({"main":{"name":"a"},"main":{"size":"big"}})",
      R"({"main":{"name":"a","tags":["x"]},"count":)",
  };
  for (const char* doc : docs) {
    const std::string onePass = FillOutcome(&JsonRead<Ref<Whole>>, doc);
    EXPECT_EQ(onePass, FillOutcome(&JsonReadTree<Ref<Whole>>, doc)) << doc;
  }
  EXPECT_EQ(FillOutcome(&JsonRead<Ref<Whole>>, R"({"main":{"size":5}})"),
            R"({"main":{"name":"part","tags":[],"size":5},"spare":{"name":"part","tags":[],"size":1},)"
            R"("plain":{"name":"part","tags":[],"size":1},"count":0})");
}

TEST(RecordDefaultFill, FillsOnlyTheHoldersOwnRecordOnce) {
  // The record the constructor shares between two members is read into a new
  // one: the other member still holds the untouched record.
  Ref<Whole> w = JsonRead<Ref<Whole>>(R"({"spare":{"name":"s"},"main":{"tags":["x"]}})");
  ASSERT_FALSE(w.IsNull());
  EXPECT_EQ(w->Spare->Name, Text("s"));
  EXPECT_EQ(w->Alias->Name, Text("part"));
  EXPECT_FALSE(w->Spare == w->Alias);
  ASSERT_EQ(w->Main->Tags.Count(), 1u);

  // Given twice: the second is a record of its own, not the first filled again.
  Ref<Whole> twice = JsonRead<Ref<Whole>>(R"({"main":{"name":"a","size":7},"main":{"tags":["y"]}})");
  EXPECT_EQ(twice->Main->Name, Text("part"));
  EXPECT_EQ(twice->Main->Size, 1);
  ASSERT_EQ(twice->Main->Tags.Count(), 1u);
  EXPECT_EQ(twice->Main->Tags[0], Text("y"));

  EXPECT_TRUE(JsonRead<Ref<Whole>>(R"({"main":{"name":"a"},"main":null})")->Main.IsNull());
  EXPECT_THROW(JsonRead<Ref<Whole>>(R"({"main":{"name":"a"},"main":{"size":"big"}})"), JsonError);
}

}  // namespace
