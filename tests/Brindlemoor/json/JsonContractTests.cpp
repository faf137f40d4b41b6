/*
 * Checks how JSON text becomes C++ values and turns back into text. Three demo records come first,
 * then JsonRecord specializations in the library's namespace list their properties, and the tests
 * pass plain values, records and collections through JsonRead, JsonWrite or the accessors of
 * ClientJson. The specializations stand ahead of the tests because a template must be specialized
 * before a use that would instantiate it. The order of the Property calls matters throughout:
 * expected output strings and the indexes into Properties() both follow it.
 */
#include "Brindlemoor/json/JsonContract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"

using Brindlemoor::ClientJson;
using Brindlemoor::JsonContractKind;
using Brindlemoor::JsonContractOf;
using Brindlemoor::JsonElement;
using Brindlemoor::JsonError;
using Brindlemoor::JsonIgnore;
using Brindlemoor::JsonObjectContract;
using Brindlemoor::JsonParam;
using Brindlemoor::JsonRead;
using Brindlemoor::JsonWrite;
using Quorvane::Core::Decimal;
using Quorvane::Core::List;
using Quorvane::Core::Map;
using Quorvane::Core::Ref;
using Quorvane::Core::Set;
using Quorvane::Core::Text;

namespace demo {

// Name has no initial value, so a new Child writes as {"name":null,"count":0}, which the write
// test expects for Leader and for the second Squad entry.
struct Child {
  Text Name;
  std::int32_t Count = 0;
};

// A mutable state record with every kind of property a state record has.
struct Sample {
  // The non-null start value lets a test tell an absent member, which leaves "unnamed", from an
  // explicit null, which clears it.
  Text Name = "unnamed";
  std::int32_t Count = 0;
  std::int64_t Tick = 0;
  double Health = 1.0;
  float Weight = 0;
  Decimal Gold;
  bool Active = false;
  std::optional<std::int32_t> Slot;
  std::optional<double> Ratio;
  std::optional<Decimal> Price;
  // Tags starts as an existing empty list and Zones as no list, so a fresh Sample writes "tags":[]
  // but "zones":null. Stock and Children differ in the same way.
  List<Text> Tags = List<Text>::New();
  List<std::int32_t> Zones;
  Map<std::string, Decimal> Stock = Map<std::string, Decimal>::New();
  Map<std::string, Ref<Child>> Children;
  Set<Text> Known;
  Ref<Child> Leader;
  List<Ref<Child>> Squad;
  // A std::vector has no null state, so Sites writes as [] even when it was never filled.
  std::vector<std::int32_t> Sites;
  Text Note;               // left out when null
  std::int32_t Bonus = 0;  // left out when 0
  Text Scratch = "keep";   // never read or written
  JsonElement Extra;

  const Text& Id() const { return id_; }
  // Counts its calls so that a test can see a repeated member going through the setter twice, not
  // just the final value.
  void SetId(Text id) {
    id_ = std::move(id);
    ++idSets;
  }
  // There is no setter to pair with this, so it shows up in written JSON while a "total" member in
  // the input is passed over.
  std::int32_t Total() const { return Count * 2; }  // computed

  // Not registered in the contract below, so it never appears in JSON and does not disturb the
  // expected output.
  int idSets = 0;

 private:
  // Private, so the contract reaches it only through Id and SetId. It starts null and is written
  // as "id":null until set.
  Text id_;
};

// An immutable record built through its constructor, with declared defaults.
struct Event {
  std::int64_t Tick = 0;
  Text Message;
  Text Category;
  Text Subject;
  std::int64_t Sequence = 0;
  // A template cannot see a constructor's default arguments, so these serve direct C++ calls only,
  // and the JsonParam list below has to repeat them. A change to one must be made in the other
  // too. The first two parameters have no default, so Event cannot be built without arguments.
  Event(std::int64_t tick, Text message, Text category = "Info", Text subject = {}, std::int64_t sequence = 0)
      : Tick(tick),
        Message(std::move(message)),
        Category(std::move(category)),
        Subject(std::move(subject)),
        Sequence(sequence) {}
  // Counts back from a fixed 100, so the result depends on Tick alone: Tick 3 gives the 97
  // expected in the write test.
  std::int64_t Age() const { return 100 - Tick; }
};

}  // namespace demo

namespace Brindlemoor {

// Properties are registered under their declared names. The JSON name is derived from them, so
// "Name" is written as "name".
template <>
struct JsonRecord<demo::Child> {
  static JsonObjectContract<demo::Child> Create() {
    return JsonObjectContract<demo::Child>()
        .Property("Name", &demo::Child::Name)
        .Property("Count", &demo::Child::Count);
  }
};

template <>
struct JsonRecord<demo::Sample> {
  // Covers the three ways to register a property: a pointer to a field, a getter with a setter,
  // and a getter alone, which makes the property write-only towards JSON.
  static JsonObjectContract<demo::Sample> Create() {
    using demo::Sample;
    // Positions count from zero and are used as literals in the property list test: Stock is 12,
    // Leader 15, Id 18, Total 19 and Scratch 22. Adding or moving a line here shifts those indexes
    // and the order of the expected output.
    return JsonObjectContract<Sample>()
        .Property("Name", &Sample::Name)
        .Property("Count", &Sample::Count)
        .Property("Tick", &Sample::Tick)
        .Property("Health", &Sample::Health)
        .Property("Weight", &Sample::Weight)
        .Property("Gold", &Sample::Gold)
        .Property("Active", &Sample::Active)
        .Property("Slot", &Sample::Slot)
        .Property("Ratio", &Sample::Ratio)
        .Property("Price", &Sample::Price)
        .Property("Tags", &Sample::Tags)
        .Property("Zones", &Sample::Zones)
        .Property("Stock", &Sample::Stock)
        .Property("Children", &Sample::Children)
        .Property("Known", &Sample::Known)
        .Property("Leader", &Sample::Leader)
        .Property("Squad", &Sample::Squad)
        .Property("Sites", &Sample::Sites)
        .Property("Id", &Sample::Id, &Sample::SetId)
        .Property("Total", &Sample::Total)
        .Property("Note", &Sample::Note, JsonIgnore::WhenNull)
        .Property("Bonus", &Sample::Bonus, JsonIgnore::WhenDefault)
        .Property("Scratch", &Sample::Scratch, JsonIgnore::Always)
        .Property("Extra", &Sample::Extra);
  }
};

template <>
struct JsonRecord<demo::Event> {
  static JsonObjectContract<demo::Event> Create() {
    using demo::Event;
    // The parameters must stand in the order of the Event constructor, since each is described by
    // its position. Three carry a default for when the member is absent. Age is added afterwards
    // as a plain property, so it lands at index 5, behind the five parameters.
    return JsonObjectContract<Event>::Bound(JsonParam("Tick", &Event::Tick), JsonParam("Message", &Event::Message),
                                            JsonParam("Category", &Event::Category, Text("Info")),
                                            JsonParam("Subject", &Event::Subject, Text()),
                                            JsonParam("Sequence", &Event::Sequence, std::int64_t{0}))
        .Property("Age", &Event::Age);
  }
};

}  // namespace Brindlemoor

namespace {

using demo::Child;
using demo::Event;
using demo::Sample;

// Reads through a Ref so that a null result can be reported as a failed expectation. In that case
// a default Sample is returned, which lets the calling test carry on without dereferencing null. A
// JsonError is not caught here and passes on to the test.
Sample ReadSample(const std::string& json) {
  Ref<Sample> s = JsonRead<Ref<Sample>>(json);
  EXPECT_FALSE(s.IsNull()) << json;
  return s.IsNull() ? Sample() : *s;
}

// Runs a read that is expected to fail and returns the path from its JsonError. If nothing is
// thrown it returns "(accepted)", which equals no real path, so the caller's comparison fails with
// a readable value. Exceptions of other types pass through.
std::string FailurePath(const std::function<void()>& read) {
  try {
    read();
  } catch (const JsonError& e) {
    // A path means something only if the error knows its place, so this is checked for each error
    // caught here.
    EXPECT_TRUE(e.HasPlace());
    return e.Path();
  }
  return "(accepted)";
}

// --- plain values ---------------------------------------------------------

TEST(JsonValueContracts, NumbersBooleansAndStringsFollowTheirRules) {
  // Results are compared as text so that one table can hold many value types. The json field is
  // only a label for failure messages, which is why some rows carry a suffix such as "(float)";
  // the read closure holds its own copy of the text to parse.
  struct Accepted {
    std::string json;
    std::function<std::string()> read;  // the value read, as text
    std::string expected;
  };
  // Each helper returns a closure that captures the text by copy, since the table is walked only
  // after the helper's own parameter is gone.
  auto i32 = [](std::string j) { return [j] { return std::to_string(JsonRead<std::int32_t>(j)); }; };
  auto i64 = [](std::string j) { return [j] { return std::to_string(JsonRead<std::int64_t>(j)); }; };
  // ToString shows the scale, so 12.50 and 12.5 count as different results here although they are
  // numerically equal.
  auto dec = [](std::string j) { return [j] { return JsonRead<Decimal>(j).ToString(); }; };
  // A double or single as its JSON text, or by name where it has none.
  auto shown = [](auto v) -> std::string {
    // NaN is unequal even to itself, so it can be recognised only by isnan and compared by name.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return JsonWrite(v);
  };
  auto dbl = [shown](std::string j) { return [j, shown] { return shown(JsonRead<double>(j)); }; };
  auto flt = [shown](std::string j) { return [j, shown] { return shown(JsonRead<float>(j)); }; };
  auto txt = [](std::string j) {
    return [j] {
      Text t = JsonRead<Text>(j);
      // The marker keeps a null text apart from an empty one, which would otherwise look the same
      // in the table.
      return t.IsNull() ? std::string("<null>") : t.Get();
    };
  };
  auto opt = [](std::string j) {
    return [j] {
      auto v = JsonRead<std::optional<std::int32_t>>(j);
      return v ? std::to_string(*v) : std::string("<none>");
    };
  };
  // Two float rows show the rounding. 16777217 is 2^24 + 1, midway between two floats, and goes to
  // the even one, 16777216. 1.0000000596046448 lies just above the midpoint between 1 and the next
  // float, so it rounds up to 1.0000001; read as a double first, it would land exactly on that
  // midpoint and then fall to 1.
  Accepted accepted[] = {
      {"5", i32("5"), "5"},
      {"\"5\"", i32("\"5\""), "5"},  // numbers also come as strings
      {"\"\\u0035\"", i32("\"\\u0035\""), "5"},
      {"-2147483648", i32("-2147483648"), "-2147483648"},
      {"-0", i32("-0"), "0"},
      {"9223372036854775807", i64("9223372036854775807"), "9223372036854775807"},
      {"\"-9223372036854775808\"", i64("\"-9223372036854775808\""), "-9223372036854775808"},
      {"12.50", dec("12.50"), "12.50"},  // scale kept
      {"\"12.5\"", dec("\"12.5\""), "12.5"},
      {"1e3", dec("1e3"), "1000"},
      {"-0.0001", dec("-0.0001"), "-0.0001"},
      {"0.1", dbl("0.1"), "0.1"},
      {"\"1.5e3\"", dbl("\"1.5e3\""), "1500"},
      {"1e-400", dbl("1e-400"), "0"},                                  // too small to tell from zero
      {"1.0000000596046448", flt("1.0000000596046448"), "1.0000001"},  // straight to 32 bits, not via a double
      {"16777217", flt("16777217"), "16777216"},
      // The named values, from strings spelled exactly so, for both widths.
      {"\"NaN\"", dbl("\"NaN\""), "NaN"},
      {"\"Infinity\"", dbl("\"Infinity\""), "Infinity"},
      {"\"-Infinity\"", dbl("\"-Infinity\""), "-Infinity"},
      {"\"\\u004EaN\"", dbl("\"\\u004EaN\""), "NaN"},  // escapes resolved first
      {"\"NaN\" (float)", flt("\"NaN\""), "NaN"},
      {"\"Infinity\" (float)", flt("\"Infinity\""), "Infinity"},
      {"\"-Infinity\" (float)", flt("\"-Infinity\""), "-Infinity"},
      // A bare number beyond a single's range is the infinity of its sign.
      {"1e39 (float)", flt("1e39"), "Infinity"},
      {"-1e39 (float)", flt("-1e39"), "-Infinity"},
      {"3.40282357e38 (float)", flt("3.40282357e38"), "Infinity"},  // past the half-way point to 2^128
      {"3.4028235e38 (float)", flt("3.4028235e38"), "3.4028235E+38"},
      {"1e-50 (float)", flt("1e-50"), "0"},
      {"\"x\"", txt("\"x\""), "x"},
      {"null", txt("null"), "<null>"},
      {"\"\"", txt("\"\""), ""},
      {"null", opt("null"), "<none>"},
      {"\"7\"", opt("\"7\""), "7"},
  };
  // The catch sits inside the loop so that a row that throws is reported under its label and the
  // rows after it still run.
  for (const Accepted& a : accepted) {
    try {
      EXPECT_EQ(a.read(), a.expected) << a.json;
    } catch (const JsonError& e) {
      ADD_FAILURE() << a.json << ": " << e.what();
    }
  }
  EXPECT_TRUE(JsonRead<bool>("true"));
  EXPECT_FALSE(JsonRead<bool>("false"));

  struct Rejected {
    std::string json;
    std::function<void()> read;
  };
  // The first argument is there only for its type: decltype(tag) picks the template argument of
  // JsonRead, and the value itself is not used.
  auto r = [](auto tag, std::string j) { return [j] { JsonRead<decltype(tag)>(j); }; };
  // Integer limits are tried one step outside: 2147483648 is the largest int32 plus one,
  // 9223372036854775808 the largest int64 plus one. A quoted 1e39 fails for a float although the
  // bare number is accepted above as infinity, whereas 1e400 fails for a double in both forms.
  Rejected rejected[] = {
      {"5.0", r(std::int32_t{}, "5.0")},  // a fraction, even .0
      {"\"5.5\"", r(std::int32_t{}, "\"5.5\"")},
      {"1e2", r(std::int32_t{}, "1e2")},
      {"2147483648", r(std::int32_t{}, "2147483648")},
      {"9223372036854775808", r(std::int64_t{}, "9223372036854775808")},
      {"null (int)", r(std::int32_t{}, "null")},
      {"true (int)", r(std::int32_t{}, "true")},
      {"\" 5\"", r(std::int32_t{}, "\" 5\"")},  // a string must hold exactly a JSON number
      {"\"+5\"", r(std::int32_t{}, "\"+5\"")},
      {"\"05\"", r(std::int32_t{}, "\"05\"")},
      {"\"\"", r(std::int32_t{}, "\"\"")},
      {"[5]", r(std::int32_t{}, "[5]")},
      {"79228162514264337593543950336", r(Decimal{}, "79228162514264337593543950336")},
      {"null (decimal)", r(Decimal{}, "null")},
      {"\"1e39\" (float)", r(float{}, "\"1e39\"")},  // beyond the range inside a string
      {"\"-1e39\" (float)", r(float{}, "\"-1e39\"")},
      {"\"nan\"", r(double{}, "\"nan\"")},  // the names only as spelled
      {"\"infinity\"", r(double{}, "\"infinity\"")},
      {"\"+Infinity\"", r(double{}, "\"+Infinity\"")},
      {"\"-NaN\"", r(double{}, "\"-NaN\"")},
      {"\" NaN\"", r(double{}, "\" NaN\"")},
      {"\"INFINITY\" (float)", r(float{}, "\"INFINITY\"")},
      {"1e400", r(double{}, "1e400")},  // beyond the range of a double, bare or not
      {"-1e400", r(double{}, "-1e400")},
      {"\"1e400\"", r(double{}, "\"1e400\"")},
      {"\"true\"", r(bool{}, "\"true\"")},
      {"1 (bool)", r(bool{}, "1")},
      {"null (bool)", r(bool{}, "null")},
      {"5 (string)", r(Text{}, "5")},
      {"{} (string)", r(Text{}, "{}")},
      {"1.5 (nullable int)", r(std::optional<std::int32_t>{}, "1.5")},
  };
  // The bad value is the whole document in these rows, so the error must name the root.
  for (const Rejected& x : rejected) EXPECT_EQ(FailurePath(x.read), "$") << x.json;
}

// --- records made by their parameterless constructor -------------------------

TEST(JsonObjectContracts, ReadsMembersWhateverTheirCase) {
  // Members match the declared names in any letter case, and both "id" and "ID" reach the same
  // setter in document order. The quoted "9" also shows that a record field takes numbers from
  // strings.
  Sample s = ReadSample(R"({"NAME":"Ada","Count":3,"tICK":"9","id":"t-1","ID":"t-2"})");
  EXPECT_EQ(s.Name, "Ada");
  EXPECT_EQ(s.Count, 3);
  EXPECT_EQ(s.Tick, 9);
  EXPECT_EQ(s.Id(), "t-2");  // given twice: set twice, the later stays
  EXPECT_EQ(s.idSets, 2);
}

TEST(JsonObjectContracts, SkipsWhatTheRecordCannotTake) {
  // Each skipped value is a trap. The count of 7 inside "other" would overwrite 4 if nested
  // members leaked out, and gold stands last so that reading it proves the reader resumed at the
  // right place after the skipped ones.
  Sample s = ReadSample(
      R"({"unknown":{"deep":[1,{"x":[null]}]},"count":4,"total":99,"scratch":"overwritten","other":[{"count":7}],"gold":"1.10"})");
  EXPECT_EQ(s.Count, 4);         // unknown members skipped whole, nested count not seen
  EXPECT_EQ(s.Scratch, "keep");  // ignored always: never read
  EXPECT_EQ(s.Gold.ToString(), "1.10");
}

TEST(JsonObjectContracts, AbsentMembersKeepDefaultsAndNullClearsReferences) {
  // An empty object leaves whatever the constructor set, including the empty collections.
  Sample absent = ReadSample("{}");
  EXPECT_EQ(absent.Name, "unnamed");
  EXPECT_FALSE(absent.Tags.IsNull());
  EXPECT_FALSE(absent.Stock.IsNull());

  // These fields have a state for null, so null clears them. Number and bool fields have none, and
  // the failure test below expects null to be refused for them.
  Sample nulls = ReadSample(R"({"name":null,"tags":null,"stock":null,"leader":null,"slot":null,"extra":null})");
  EXPECT_TRUE(nulls.Name.IsNull());
  EXPECT_TRUE(nulls.Tags.IsNull());  // a list the constructor made empty becomes none
  EXPECT_TRUE(nulls.Stock.IsNull());
  EXPECT_TRUE(nulls.Leader.IsNull());
  EXPECT_FALSE(nulls.Slot.has_value());
  EXPECT_TRUE(nulls.Extra.IsNull());
}

TEST(JsonObjectContracts, CollectionsAreReplacedNeverMerged) {
  // The second "tags" replaces the first: the list ends with two elements, where merging would
  // give three.
  Ref<Sample> s = JsonRead<Ref<Sample>>(R"({"tags":["a"],"tags":["b","c"],"stock":{"food":1}})");
  ASSERT_FALSE(s.IsNull());
  // A fatal check, because the indexing that follows needs the elements to exist.
  ASSERT_EQ(s->Tags.Count(), 2u);
  EXPECT_EQ(s->Tags[0], "b");
  EXPECT_EQ(s->Stock.Count(), 1u);
  // Each read makes new collections; the constructor's are not reused.
  Sample fresh;
  EXPECT_FALSE(s->Tags.SameAs(fresh.Tags));
}

TEST(JsonObjectContracts, ReadsNestedRecordsAndCollections) {
  Sample s = ReadSample(R"({
    "leader":{"name":"Lead","count":"2"},
    "squad":[{"name":"A"},null,{"count":5}],
    "children":{"x":{"name":"X"},"y":null},
    "known":["a","b","a"],
    "zones":[3,"4"],
    "sites":[1,2],
    "ratio":0.25,"price":"19.50","weight":1.5,"active":true,
    "extra":{"any":[1,"two",{"three":null}]}})");
  EXPECT_EQ(s.Leader->Name, "Lead");
  EXPECT_EQ(s.Leader->Count, 2);
  ASSERT_EQ(s.Squad.Count(), 3u);
  EXPECT_EQ(s.Squad[0]->Name, "A");
  // A null element keeps its place, so the record with count 5 stays at index 2.
  EXPECT_TRUE(s.Squad[1].IsNull());
  EXPECT_EQ(s.Squad[2]->Count, 5);
  ASSERT_EQ(s.Children.Count(), 2u);
  // TryGet gives access to the stored Ref, hence the two steps to reach Name. For "y" the entry
  // exists and holds a null Ref, which is not the same as a missing key.
  EXPECT_EQ((*s.Children.TryGet("x"))->Name, "X");
  EXPECT_TRUE(s.Children.TryGet("y")->IsNull());
  // Three strings were given, but the repeated "a" is dropped.
  EXPECT_EQ(s.Known.Count(), 2u);
  EXPECT_EQ(s.Zones.Items(), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(s.Sites, (std::vector<std::int32_t>{1, 2}));
  // 0.25, like the 1.5 below, has an exact binary form, so comparing with plain equality is sound.
  EXPECT_EQ(*s.Ratio, 0.25);
  EXPECT_EQ(s.Price->ToString(), "19.50");
  EXPECT_EQ(s.Weight, 1.5f);
  EXPECT_TRUE(s.Active);
  // An element held in a record keeps its path from the root of the whole document, not from the
  // member where the tree begins.
  EXPECT_EQ(s.Extra.Get("any")[2].Path(), "$.extra.any[2]");
}

TEST(JsonObjectContracts, OneFailureFailsTheWholeDocumentAndSaysWhere) {
  // Indexes in a path count from zero, and the three empty records ahead of the bad one in squad
  // are accepted. A key with a space goes into quoted brackets, as in $.children['a b'].count,
  // while a plain key such as food follows a dot.
  struct Case {
    std::string json;
    std::string path;
  } cases[] = {
      {R"({"count":null})", "$.count"},
      {R"({"active":null})", "$.active"},
      {R"({"count":1.5})", "$.count"},
      {R"({"name":5})", "$.name"},
      {R"({"tags":"a"})", "$.tags"},
      {R"({"tags":{}})", "$.tags"},
      {R"({"stock":[]})", "$.stock"},
      {R"({"stock":"x"})", "$.stock"},
      {R"({"zones":[1,null]})", "$.zones[1]"},
      {R"({"stock":{"food":null}})", "$.stock.food"},
      {R"({"leader":[]})", "$.leader"},
      {R"({"squad":[{},{},{},{"name":"d","count":"x"}]})", "$.squad[3].count"},
      {R"({"children":{"a b":{"count":true}}})", "$.children['a b'].count"},
      {R"([])", "$"},
      {R"("text")", "$"},
  };
  // Capturing the row by reference is enough, because FailurePath runs the closure before it
  // returns.
  for (const Case& c : cases) EXPECT_EQ(FailurePath([&] { JsonRead<Ref<Sample>>(c.json); }), c.path) << c.json;

  std::string text = R"({"squad":[{"count":"x"}]})";
  try {
    JsonRead<Ref<Sample>>(text);
    ADD_FAILURE();
  } catch (const JsonError& e) {
    // The offset points at the opening quote of the bad value, position 19 here, not at the member
    // name or the start of the record.
    EXPECT_EQ(e.Offset(), text.find("\"x\""));
  }
  // The outcome of a null document depends on the holder: a Ref becomes null, an optional becomes
  // empty, and a plain Child throws.
  EXPECT_TRUE(JsonRead<Ref<Sample>>("null").IsNull());
  EXPECT_FALSE(JsonRead<std::optional<Child>>("null").has_value());
  EXPECT_THROW(JsonRead<Child>("null"), JsonError);  // held by value: no none
}

TEST(JsonObjectContracts, WritesEveryPropertyInDeclarationOrderCompactly) {
  // A fresh record writes 21 of its 24 properties: Note is null, Bonus is 0 and Scratch is always
  // ignored. Health is 1.0 in memory but is written as 1.
  Sample s;
  EXPECT_EQ(JsonWrite(s),
            R"({"name":"unnamed","count":0,"tick":0,"health":1,"weight":0,"gold":0,"active":false,"slot":null,)"
            R"("ratio":null,"price":null,"tags":[],"zones":null,"stock":{},"children":null,"known":null,)"
            R"("leader":null,"squad":null,"sites":[],"id":null,"total":0,"extra":null})");

  // The values below bring out the remaining write rules: a null text, the two conditional
  // properties, a decimal with a trailing zero, and null entries inside collections.
  s.Name = Text();
  s.Count = 2;
  s.Note = "n";
  s.Bonus = 3;
  s.Gold = Decimal::Parse("19.50");
  s.Slot = 4;
  s.Tags = List<Text>{Text("a&b"), Text()};
  s.Stock = Map<std::string, Decimal>{{"Food-Stock", Decimal::Parse("1.0")}};
  s.Children = Map<std::string, Ref<Child>>{{"c", Ref<Child>()}};
  s.Known = Set<Text>{Text("x")};
  s.Leader = Ref<Child>::New();
  s.Squad = List<Ref<Child>>{Ref<Child>(), Ref<Child>::New()};
  s.SetId("t\"1");
  EXPECT_EQ(JsonWrite(s),
            R"({"name":null,"count":2,"tick":0,"health":1,"weight":0,"gold":19.50,"active":false,"slot":4,)"
            R"("ratio":null,"price":null,"tags":["a\u0026b",null],"zones":null,"stock":{"Food-Stock":1.0},)"
            R"("children":{"c":null},"known":["x"],"leader":{"name":null,"count":0},)"
            R"("squad":[null,{"name":null,"count":0}],"sites":[],"id":"t\u00221","total":4,"note":"n","bonus":3,)"
            R"("extra":null})");
  // What was written reads back to the same values.
  Sample back = ReadSample(JsonWrite(s));
  // The text read back also contains "total":4, which has no setter and is passed over without
  // failing the read.
  EXPECT_EQ(back.Id(), "t\"1");
  EXPECT_EQ(back.Gold.ToString(), "19.50");
  EXPECT_TRUE(back.Tags[1].IsNull());
  EXPECT_EQ(JsonWrite(Ref<Sample>()), "null");
}

TEST(JsonObjectContracts, DescribeTheirPropertyList) {
  const auto& c = JsonContractOf<Sample>();
  EXPECT_FALSE(c.IsConstructorBound());
  // All registered properties are counted, including the ignored ones, so this is more than the
  // number of members in any one output.
  ASSERT_EQ(c.Properties().size(), 24u);
  const auto& id = c.Properties()[18];
  EXPECT_EQ(id.DeclaredName, "Id");
  EXPECT_EQ(id.JsonName, "id");
  EXPECT_TRUE(id.HasSetter);
  EXPECT_FALSE(c.Properties()[19].HasSetter);  // Total: computed
  EXPECT_EQ(c.Properties()[22].Ignore, JsonIgnore::Always);
  // Index 12 is Stock, so a map counts as a collection. Index 15 is Leader, which is an object
  // although it is held through a Ref.
  EXPECT_EQ(c.Properties()[12].ValueKind, JsonContractKind::Collection);
  EXPECT_EQ(c.Properties()[15].ValueKind, JsonContractKind::Object);
  // Only the first letter is lowered: the capital R inside ExpectedRevision survives.
  EXPECT_EQ(Brindlemoor::JsonNameOf("Sha256"), "sha256");
  EXPECT_EQ(Brindlemoor::JsonNameOf("ExpectedRevision"), "expectedRevision");
}

// --- constructor-bound records ----------------------------------------------

TEST(JsonObjectContracts, ConstructorBoundRecordsTakeDefaultsForAbsentParameters) {
  // Category, Subject and Sequence are absent, so each takes the default from its JsonParam, which
  // for Subject is a null text.
  auto e = JsonRead<std::optional<Event>>(R"({"tick":5,"message":"hi"})");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Category, "Info");
  EXPECT_TRUE(e->Subject.IsNull());
  EXPECT_EQ(e->Sequence, 0);

  // Tick and Message have no declared default, yet leaving them out is no error: they become zero
  // and null.
  auto empty = JsonRead<std::optional<Event>>("{}");
  EXPECT_EQ(empty->Tick, 0);
  EXPECT_TRUE(empty->Message.IsNull());

  // An explicit null is not replaced by the declared default.
  auto nulled = JsonRead<std::optional<Event>>(R"({"Tick":"7","MESSAGE":"m","category":null,"age":1,"x":[]})");
  // Parameter names match in any letter case too, and Tick is taken from a string. "age" has no
  // setter and "x" matches nothing, so both are passed over.
  EXPECT_EQ(nulled->Tick, 7);
  EXPECT_EQ(nulled->Message, "m");
  EXPECT_TRUE(nulled->Category.IsNull());

  // A repeated parameter takes the later value, as a repeated property does in a record filled by
  // setters.
  auto twice = JsonRead<Ref<Event>>(R"({"tick":1,"tick":2})");
  EXPECT_EQ(twice.Get()->Tick, 2);

  // Sequence has a default of 0, but that covers absence only; an explicit null still fails for an
  // integer.
  EXPECT_EQ(FailurePath([] { JsonRead<std::optional<Event>>(R"({"sequence":null})"); }), "$.sequence");
  EXPECT_EQ(FailurePath([] { JsonRead<std::optional<Event>>("[]"); }), "$");
  EXPECT_FALSE(JsonRead<std::optional<Event>>("null").has_value());
}

TEST(JsonObjectContracts, ConstructorBoundRecordsWriteTheirParametersInOrder) {
  // A null Category is written as null, not as its default "Info", so reading the text back would
  // keep it null.
  Event e(3, "a<b>", Text(), "troop:1", 9);
  EXPECT_EQ(JsonWrite(e),
            R"({"tick":3,"message":"a\u003Cb\u003E","category":null,"subject":"troop:1","sequence":9,"age":97})");
  const auto& c = JsonContractOf<Event>();
  EXPECT_TRUE(c.IsConstructorBound());
  // Five parameters but six properties: Age is computed and belongs only to the second list, which
  // is why its IsParameter is false.
  ASSERT_EQ(c.Parameters().size(), 5u);
  EXPECT_EQ(c.Parameters()[2].Name, "Category");
  EXPECT_EQ(c.Parameters()[2].Position, 2u);
  EXPECT_TRUE(c.Parameters()[2].HasDefault);
  ASSERT_EQ(c.Properties().size(), 6u);
  EXPECT_TRUE(c.Properties()[0].IsParameter);
  EXPECT_FALSE(c.Properties()[5].IsParameter);
}

// --- collections --------------------------------------------------------------

TEST(JsonCollectionContracts, KeepMissingAndEmptyApart) {
  const auto& json = ClientJson::Default();
  EXPECT_TRUE(JsonRead<List<Ref<Child>>>("null").IsNull());
  List<Ref<Child>> empty = JsonRead<List<Ref<Child>>>("[]");
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.Count(), 0u);
  // A missing list and an empty one are written differently, so the distinction survives writing
  // and reading back.
  EXPECT_EQ(JsonWrite(List<Ref<Child>>()), "null");
  EXPECT_EQ(JsonWrite(empty), "[]");
  EXPECT_TRUE(json.DictionaryStringInt32().Read("null").IsNull());
  EXPECT_EQ(json.DictionaryStringInt32().Write(Map<std::string, std::int32_t>::New()), "{}");
  EXPECT_TRUE(json.HashSetString().Read("null").IsNull());
}

TEST(JsonCollectionContracts, MapsKeepFirstPositionAndExactKeys) {
  const auto& json = ClientJson::Default();
  // A repeated key leaves one entry, holding the later value.
  auto twice = json.DictionaryStringInt32().Read(R"({"food":1,"food":2})");
  ASSERT_EQ(twice.Count(), 1u);
  EXPECT_EQ(*twice.TryGet("food"), 2);

  // Map keys are compared exactly, unlike the member names of a record, so these are two entries.
  auto cased = json.DictionaryStringInt32().Read(R"({"Food":1,"food":2})");
  EXPECT_EQ(cased.Count(), 2u);

  // The repeated "b" keeps the position of its first appearance but takes its last value, giving
  // b=3 ahead of a=2.
  auto ordered = json.DictionaryStringInt32().Read(R"({"b":1,"a":2,"b":3})");
  EXPECT_EQ(json.DictionaryStringInt32().Write(ordered), R"({"b":3,"a":2})");

  // A decimal given as a string is written back as a bare number, and 3.00 keeps its zeros.
  auto decimals = json.DictionaryStringDecimal().Read(R"({"gold":"12.5","iron":3.00})");
  EXPECT_EQ(json.DictionaryStringDecimal().Write(decimals), R"({"gold":12.5,"iron":3.00})");

  // The key is unescaped on reading, so it is found as a&b, and escaped again on writing.
  auto escaped = json.DictionaryStringString().Read(R"({"a\u0026b":null,"Key-X":"v"})");
  EXPECT_TRUE(escaped.TryGet("a&b")->IsNull());
  EXPECT_EQ(json.DictionaryStringString().Write(escaped), R"({"a\u0026b":null,"Key-X":"v"})");

  auto records = JsonRead<Map<std::string, Ref<Child>>>(R"({"t1":null})");
  ASSERT_TRUE(records.Contains("t1"));
  EXPECT_TRUE(records.TryGet("t1")->IsNull());
  EXPECT_EQ(JsonWrite(records), R"({"t1":null})");
  // Text can serve as a key type as well as std::string.
  EXPECT_EQ(JsonWrite(Map<Text, std::int64_t>{{Text("x"), std::int64_t{1}}}), R"({"x":1})");
}

TEST(JsonCollectionContracts, SetsDropRepeatsAndListsKeepMissingElements) {
  const auto& json = ClientJson::Default();
  auto set = json.HashSetString().Read(R"(["c-1","c-1"])");
  EXPECT_EQ(set.Count(), 1u);
  EXPECT_EQ(json.HashSetString().Write(set), R"(["c-1"])");
  // Null counts as an element of its own and letter case matters, so nothing here is a repeat.
  EXPECT_EQ(json.HashSetString().Read(R"(["a",null,"A"])").Count(), 3u);
  // Repeats are judged after conversion: 1 and "1" are the same integer, which leaves 1 and 2.
  EXPECT_EQ(json.HashSetInt32().Read("[1,\"1\",2]").Count(), 2u);

  auto strings = json.ListString().Read(R"(["a",null])");
  ASSERT_EQ(strings.Count(), 2u);
  EXPECT_TRUE(strings[1].IsNull());
  EXPECT_EQ(json.ListString().Write(strings), R"(["a",null])");

  EXPECT_EQ(json.ListInt32().Read(R"(["5",6])").Items(), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(json.StringArray().Read("[]").Count(), 0u);
  EXPECT_EQ(json.Int32Array().Read("[7]")[0], 7);
}

TEST(JsonCollectionContracts, WrongKindsAndNullNumbersFail) {
  const auto& json = ClientJson::Default();
  // Only the exception type is checked for these; the exact paths are covered by the record tests
  // above. The closures hold json by reference and run before it leaves scope.
  std::vector<std::function<void()>> reads = {
      [&] { json.ListInt32().Read("[1,null]"); },
      [&] { json.ListInt32().Read("{}"); },
      [&] { json.ListString().Read("\"a\""); },
      [&] { json.HashSetString().Read("{}"); },
      [&] { json.Int32Array().Read("[1.5]"); },
      [&] { json.DictionaryStringDecimal().Read("[]"); },
      [&] { json.DictionaryStringDecimal().Read("\"x\""); },
      [&] { json.DictionaryStringDecimal().Read(R"({"a":null})"); },
      [&] { json.DictionaryStringDouble().Read(R"({"a":"x"})"); },
      [&] { json.DictionaryStringInt64().Read(R"({"a":1.5})"); },
      [&] { json.DictionaryStringString().Read(R"({"a":1})"); },
  };
  // The index is printed on failure because the closures carry no text that could identify them.
  for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_THROW(reads[i](), JsonError) << i;
}

TEST(JsonCollectionContracts, TheTreeTakesAnyValueWhole) {
  const auto& json = ClientJson::Default();
  JsonElement world = json.JsonElement().Read(R"({"Nations":[{"id":"n1"}],"elapsedTicks":"12"})");
  // The tree keeps names as they stand in the document, so the folding that records apply to
  // member names is absent here.
  EXPECT_TRUE(world.Get("nations").IsUndefined());  // exact names, no case folding
  EXPECT_EQ(world.Get("Nations")[0].Get("id").GetString(), "n1");
  EXPECT_TRUE(world.Get("elapsedTicks").IsString());  // no numbers from strings in the tree
  EXPECT_TRUE(json.JsonElement().Read("null").IsNull());
  EXPECT_EQ(json.JsonElement().Write(world), R"({"Nations":[{"id":"n1"}],"elapsedTicks":"12"})");
  // The accessor is not called: decltype only asks for its return type, whose static Kind is then
  // read. This compiles only while the accessors return by value, since a reference type has no
  // members to name.
  EXPECT_EQ(decltype(json.JsonElement())::Kind, JsonContractKind::Collection);
  EXPECT_EQ(decltype(json.Decimal())::Kind, JsonContractKind::Value);
}

}  // namespace
