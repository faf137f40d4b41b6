// Record field equality, hashing and the text form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Core {
namespace {

using namespace Quorvane::Core::Literals;

// NaN is unequal to itself under ==, so the expectations below that hold for NaN depend on
// FieldEquals treating it as equal.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record of the usual shape: written the way content and message records are.
struct Sample {
  Text Name;
  double Power = 0;
  Decimal Cost;
  List<Text> Tags;
  bool Active = false;
  std::optional<std::int64_t> Level;

  // Each field goes through FieldEquals instead of its own ==, because a plain == on Power would
  // make a sample holding NaN unequal to itself. The six fields here must stay the same six that
  // Hash uses, or equal samples could hash differently.
  friend bool operator==(const Sample& a, const Sample& b) {
    return FieldEquals(a.Name, b.Name) && FieldEquals(a.Power, b.Power) && FieldEquals(a.Cost, b.Cost) &&
           FieldEquals(a.Tags, b.Tags) && FieldEquals(a.Active, b.Active) && FieldEquals(a.Level, b.Level);
  }
  // Takes the fields compared by operator==, so samples that compare equal also hash equal.
  std::size_t Hash() const { return RecordHash(Name, Power, Cost, Tags, Active, Level); }
  // The labels are plain strings and the order is that of the calls, so a field added to the
  // struct shows up in the text only when a Field call is added here as well.
  std::string ToString() const {
    return RecordText("Sample")
        .Field("Name", Name)
        .Field("Power", Power)
        .Field("Cost", Cost)
        .Field("Tags", Tags)
        .Field("Active", Active)
        .Field("Level", Level)
        .Done();
  }
};

struct Empty {
  std::string ToString() const { return RecordText("Empty").Done(); }
};

// One list object shared by every Base() sample, so that their Tags fields are the same list.
const List<Text>& SharedTags() {
  // Built on the first call and kept until the program ends. Samples that copy it hold the same
  // list, which matters because lists compare by identity and not by their elements.
  static const List<Text> tags{"a", "b"};
  return tags;
}

// The values are given by position, so they must follow the order in which Sample declares its
// fields. Cost is written as 2.50 to let the text test see the trailing zero.
Sample Base() { return Sample{"scout", 1.5, 2.50_m, SharedTags(), true, 3}; }

TEST(RecordTest, FieldEqualityAndHashAgree) {
  struct Case {
    const char* name;
    Sample a, b;
    bool equal;
  };
  // Changes a fresh Base() and returns it, so each case differs from the base in one field only
  // and still shares its Tags list unless the change replaces it.
  auto with = [](auto change) {
    Sample s = Base();
    change(s);
    return s;
  };
  const std::vector<Case> cases = {
      {"same fields", Base(), Base(), true},
      {"NaN equals NaN", with([](Sample& s) { s.Power = kNaN; }), with([](Sample& s) { s.Power = -kNaN; }), true},
      {"NaN is not a number", with([](Sample& s) { s.Power = kNaN; }), Base(), false},
      {"0.0 equals -0.0", with([](Sample& s) { s.Power = 0.0; }), with([](Sample& s) { s.Power = -0.0; }), true},
      {"decimals by value", with([](Sample& s) { s.Cost = 1.0_m; }), with([](Sample& s) { s.Cost = 1.00_m; }), true},
      {"decimal 2.5 vs 2.50", with([](Sample& s) { s.Cost = 2.5_m; }), Base(), true},
      {"decimal differs", with([](Sample& s) { s.Cost = 2.51_m; }), Base(), false},
      {"equal lists, other object", with([](Sample& s) {
         // Same elements as the shared list but a new list object, so the two samples count as
         // different.
         s.Tags = List<Text>{"a", "b"};
       }),
       Base(), false},
      {"both lists null", with([](Sample& s) { s.Tags = nullptr; }), with([](Sample& s) { s.Tags = nullptr; }), true},
      {"null text vs empty", with([](Sample& s) { s.Name = Text(); }), with([](Sample& s) { s.Name = ""; }), false},
      {"text is case-sensitive", with([](Sample& s) { s.Name = "Scout"; }), Base(), false},
      {"optional empty vs 0", with([](Sample& s) { s.Level = std::nullopt; }), with([](Sample& s) { s.Level = 0; }),
       false},
      // 2^53 and 2^53 + 1 are the same double: the optional must compare as an integer.
      {"optional int64 precision", with([](Sample& s) { s.Level = 9007199254740992; }),
       with([](Sample& s) { s.Level = 9007199254740993; }), false},
      {"bool differs", with([](Sample& s) { s.Active = false; }), Base(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    // The swapped comparison checks that equality is symmetric.
    EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    // Hashes are compared for equal pairs only, since unequal values may collide.
    if (c.equal) {
      EXPECT_EQ(c.a.Hash(), c.b.Hash()) << c.name;
    }
  }
}

TEST(RecordTest, FieldEqualsOfSingleValues) {
  EXPECT_TRUE(FieldEquals(kNaN, kNaN));
  EXPECT_TRUE(FieldEquals(std::nanf(""), std::nanf("")));
  EXPECT_FALSE(FieldEquals(1.0, kNaN));
  EXPECT_TRUE(FieldEquals(std::optional<double>(kNaN), std::optional<double>(kNaN)));
  // The two NaNs differ in their sign, so the hash must not depend on the raw bits: all NaNs are
  // equal and have to hash alike.
  EXPECT_EQ(FieldHash(std::optional<double>(kNaN)), FieldHash(std::optional<double>(-kNaN)));
  EXPECT_TRUE(FieldEquals(std::optional<Decimal>(1.0_m), std::optional<Decimal>(1.000_m)));
  EXPECT_EQ(FieldHash(std::optional<Decimal>(1.0_m)), FieldHash(std::optional<Decimal>(1.000_m)));
  // Neither the minus sign nor the two decimal places of a zero count in equality, and the next
  // line asks the same of the hash.
  EXPECT_TRUE(FieldEquals(Decimal::Parse("-0.00"), Decimal(0)));
  EXPECT_EQ(FieldHash(Decimal::Parse("-0.00")), FieldHash(Decimal(0)));
  EXPECT_TRUE(FieldEquals(std::string("id"), std::string("id")));

  Map<std::string, int> map{{"x", 1}};
  // A copy of a map still refers to the same map and is equal. The map built from the same entries
  // below is a different object and is not.
  EXPECT_TRUE(FieldEquals(map, Map<std::string, int>(map)));
  EXPECT_FALSE(FieldEquals(map, Map<std::string, int>{{"x", 1}}));
  Set<int> set{1};
  EXPECT_FALSE(FieldEquals(set, Set<int>{1}));
  // The hash follows the same identity rule, so a copy of the set hashes like the set itself.
  EXPECT_EQ(FieldHash(set), FieldHash(Set<int>(set)));
}

TEST(RecordTest, TextForm) {
  // Cost keeps its trailing zero in the text, although 2.50 and 2.5 are equal as fields.
  EXPECT_EQ(Base().ToString(),
            "Sample { Name = scout, Power = 1.5, Cost = 2.50, Tags = [a, b], Active = True, Level = 3 }");

  Sample none;  // null text, null list and empty optional print as nothing
  EXPECT_EQ(none.ToString(), "Sample { Name = , Power = 0, Cost = 0, Tags = , Active = False, Level =  }");

  EXPECT_EQ(Empty().ToString(), "Empty { }");

  Ref<Sample> nested = Ref<Sample>::New(Base());
  Map<std::string, Decimal> stock{{"food", 1.50_m}, {"gold", 2_m}};
  // Added as b, then a, and expected as [b, a]: the text keeps the order of insertion and does not
  // sort.
  Set<std::string> kinds{"b", "a"};
  // A nested record prints in its own text form and a null reference prints nothing. The two
  // integer limits show that 64-bit values keep every digit and that the unsigned one does not
  // turn negative.
  EXPECT_EQ(
      RecordText("Outer")
          .Field("Inner", nested)
          .Field("Missing", Ref<Sample>())
          .Field("Stock", stock)
          .Field("Kinds", kinds)
          .Field("Big", std::numeric_limits<std::uint64_t>::max())
          .Field("Low", std::numeric_limits<std::int64_t>::min())
          .Field("Label", "x y")
          .Done(),
      "Outer { Inner = Sample { Name = scout, Power = 1.5, Cost = 2.50, Tags = [a, b], Active = True, Level = 3 }, "
      "Missing = , Stock = [food = 1.50, gold = 2], Kinds = [b, a], Big = 18446744073709551615, "
      "Low = -9223372036854775808, Label = x y }");
}

}  // namespace
}  // namespace Quorvane::Core
