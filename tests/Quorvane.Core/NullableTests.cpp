// Null, empty and identity semantics of the nullable vocabulary types.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Core {
namespace {

// --- Text ---

TEST(TextTest, NullAndEmptyAreDifferentButBothReadAsEmpty) {
  // Default construction gives null, not the empty string.
  Text null;
  // The cast makes this a missing C string, which has to become a null Text instead of being read.
  Text fromNullPointer = static_cast<const char*>(nullptr);
  Text empty = "";
  EXPECT_TRUE(null.IsNull());
  EXPECT_TRUE(fromNullPointer.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(null.Get(), "");
  // EXPECT_STREQ tells a null pointer from an empty string, so this also proves that c_str hands
  // out a readable terminator for a null Text.
  EXPECT_STREQ(null.c_str(), "");
  EXPECT_TRUE(null.IsNullOrEmpty());
  EXPECT_TRUE(empty.IsNullOrEmpty());
  EXPECT_EQ(std::string_view(null).size(), 0u);

  // Equality keeps apart what the reading calls above treat alike, so code that means "nothing in
  // it" has to ask IsNullOrEmpty.
  EXPECT_FALSE(null == empty);
  EXPECT_TRUE(null == Text::Null());
  EXPECT_FALSE(null == "");  // null is not the empty string
  EXPECT_TRUE(empty == "");
  EXPECT_TRUE(null == nullptr);
  EXPECT_FALSE(empty == nullptr);
  // A null char pointer on the right acts as a test for null and must not be read as characters.
  EXPECT_TRUE(null == static_cast<const char*>(nullptr));
  EXPECT_FALSE(Text("x") == static_cast<const char*>(nullptr));
}

TEST(TextTest, EqualityAndOrderAreOrdinal) {
  struct Case {
    Text a, b;
    int order;  // sign of a <=> b
  };
  // The emoji row separates UTF-16 order from byte order. In UTF-8 its first byte F0 is above EE,
  // yet in UTF-16 it begins with the surrogate D83D, which is below E000, so it sorts first.
  const std::vector<Case> cases = {
      {"abc", "abc", 0},
      {"Name", "name", -1},                      // upper case letters sort before lower case ones
      {"ab", "abc", -1},                         // a prefix first
      {"z", "\xC3\xA9", -1},                     // 'z' < 'é' by code point
      {"\xF0\x9F\x98\x80", "\xEE\x80\x80", -1},  // U+1F600 < U+E000 by UTF-16 code unit
      {Text(), "", -1},                          // null before everything
      {Text(), Text(), 0},
      {"a", Text(), 1},
  };
  for (const auto& c : cases) {
    auto order = c.a <=> c.b;
    // Reduces the ordering to -1, 0 or 1 so that it can be compared with the table.
    int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    EXPECT_EQ(sign, c.order) << c.a.Get() << " vs " << c.b.Get();
    // Equality has to agree with the ordering in every row, including null against the empty
    // string, which are ordered and therefore unequal.
    EXPECT_EQ(c.a == c.b, c.order == 0) << c.a.Get() << " vs " << c.b.Get();
    if (c.order == 0) {
      // Equal texts must hash alike or hashed containers would miss them. Unequal texts may
      // collide, so nothing is asked of them.
      EXPECT_EQ(std::hash<Text>()(c.a), std::hash<Text>()(c.b));
    }
  }
}

TEST(TextTest, BuiltOrAssignedFromAViewHoldsExactlyItsBytes) {
  using namespace std::string_literals;
  // The non-ASCII literal is split because a hex escape takes in every hex digit that follows: the
  // c and d after an escape would otherwise become part of it.
  const std::vector<std::string> views = {
      "",
      "a\0b"s,  // an embedded NUL is one of the bytes
      "\xC3\x9C"
      "n\xC3\xAF"
      "c\xC3\xB8"
      "d\xC3\xA9 \xE2\x9C\x93",  // not ASCII
      std::string(15, 'x'),      // the longest libstdc++ keeps in place
      std::string(16, 'y'),      // the shortest it allocates for
      std::string(300, 'z'),
  };
  // What a Text holds before it is assigned: null, empty, short, long.
  const std::vector<Text> befores = {Text(), Text(""), Text("Military"), Text(std::string(40, 'q')),
                                     Text(std::string(600, 'r'))};
  // Runs every view over every earlier state, so growing, shrinking and leaving null are all
  // covered.
  for (const std::string& bytes : views) {
    const std::string_view view(bytes);
    Text built(view);
    EXPECT_FALSE(built.IsNull());
    EXPECT_EQ(built.Get(), bytes) << bytes.size();
    for (const Text& before : befores) {
      // Assigns into a copy, since the const entries of befores are needed again for the next
      // view.
      Text assigned = before;
      assigned.Assign(view);
      // Holds for the empty view too: assigning no bytes to a null Text makes it empty, not null.
      EXPECT_FALSE(assigned.IsNull());
      EXPECT_EQ(assigned.Get(), bytes) << bytes.size() << " over " << before.size();
      EXPECT_EQ(assigned, built);
    }
  }
  // A view of the text's own bytes.
  Text own(std::string(40, 'a') + "tail");
  // The source lies inside the buffer being overwritten. Of 44 bytes the last 14 remain, ten a's
  // and the tail, so Assign may not clear or release the old bytes before it has taken them.
  own.Assign(std::string_view(own).substr(30));
  EXPECT_EQ(own.Get(), std::string(10, 'a') + "tail");
  // Here source and destination start at the same byte and only the length changes.
  own.Assign(std::string_view(own).substr(0, 3));
  EXPECT_EQ(own.Get(), "aaa");
}

// --- List ---

TEST(ListTest, NullListReadsAsEmpty) {
  List<int> list;
  EXPECT_TRUE(list.IsNull());
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.Version(), 0u);
  int seen = 0;
  // Adding 1 makes even an element of value 0 show up in the sum.
  for (int v : list) seen += v + 1;
  EXPECT_EQ(seen, 0);
  EXPECT_TRUE(list.Items().empty());
  // Indexing is the exception to reading as empty: with no list behind the handle it reports the
  // null, not an index out of range.
  EXPECT_THROW(list.At(0), NullReferenceError);
  EXPECT_THROW(list[0], NullReferenceError);

  // New makes a real list without elements, which is not the same as a default-constructed null
  // handle.
  EXPECT_FALSE(List<int>::New().IsNull());
  EXPECT_TRUE(List<int>::New().empty());
}

TEST(ListTest, EqualityIsIdentity) {
  List<int> a{1, 2};
  List<int> b{1, 2};
  // Copies the handle, not the elements, so both names lead to one list.
  List<int> copyOfA = a;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == copyOfA);
  EXPECT_TRUE(a.SameAs(copyOfA));
  // Handles that compare equal must share a hash to work as keys.
  EXPECT_EQ(a.IdentityHash(), copyOfA.IdentityHash());
  EXPECT_TRUE(List<int>() == List<int>());  // both null
  EXPECT_TRUE(List<int>() == nullptr);
  EXPECT_FALSE(List<int>::New() == nullptr);

  copyOfA.Add(3);  // a copy is the same list
  EXPECT_EQ(a.Count(), 3u);
  EXPECT_EQ(a[2], 3);
}

TEST(ListTest, EveryMutationMovesTheVersion) {
  struct Case {
    const char* name;
    // Some of these also check the call's own return value, such as the 2 elements that RemoveAll
    // reports.
    std::function<void(List<int>&)> mutate;
    std::vector<int> after;
  };
  // Writing the value already present counts as a mutation: the contents stay 1, 2, 3 but the
  // version still has to move.
  const std::vector<Case> cases = {
      {"Add", [](List<int>& l) { l.Add(9); }, {1, 2, 3, 9}},
      {"Insert", [](List<int>& l) { l.Insert(0, 9); }, {9, 1, 2, 3}},
      {"Insert at end", [](List<int>& l) { l.Insert(3, 9); }, {1, 2, 3, 9}},
      {"RemoveAt", [](List<int>& l) { l.RemoveAt(1); }, {1, 3}},
      {"Remove", [](List<int>& l) { EXPECT_TRUE(l.Remove(2)); }, {1, 3}},
      {"RemoveAll", [](List<int>& l) { EXPECT_EQ(l.RemoveAll([](int v) { return v > 1; }), 2u); }, {1}},
      {"Set", [](List<int>& l) { l.Set(0, 7); }, {7, 2, 3}},
      {"Set same value", [](List<int>& l) { l.Set(0, 1); }, {1, 2, 3}},
      {"Clear", [](List<int>& l) { l.Clear(); }, {}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh list, so no contents or version carry over from the one
    // before.
    List<int> list{1, 2, 3};
    List<int> alias = list;
    auto before = list.Version();
    c.mutate(list);
    // Asks only for an increase, which leaves open how far a call like RemoveAll moves the
    // version.
    EXPECT_GT(list.Version(), before) << c.name;
    EXPECT_EQ(alias.Version(), list.Version()) << c.name;  // the version belongs to the shared list
    EXPECT_EQ(list.Items(), c.after) << c.name;
  }

  List<int> list{1, 2, 3};
  auto before = list.Version();
  list.Add(4);
  list.Add(5);
  // For Add the step is fixed: one per call.
  EXPECT_EQ(list.Version(), before + 2);
}

// A removal that finds nothing is no mutation, in contrast to Set with an unchanged value.
TEST(ListTest, NoChangeKeepsTheVersion) {
  List<int> list{1, 2, 3};
  auto before = list.Version();
  EXPECT_FALSE(list.Remove(42));
  EXPECT_EQ(list.RemoveAll([](int v) { return v > 10; }), 0u);
  EXPECT_EQ(list.Version(), before);
}

TEST(ListTest, MutatingNullThrowsAndOutOfRangeIsChecked) {
  // Reserve and Clear are included although they would add no element: on a null handle they throw
  // like the rest.
  const std::vector<std::function<void(List<int>&)>> mutations = {
      [](List<int>& l) { l.Add(1); },
      [](List<int>& l) { l.Insert(0, 1); },
      [](List<int>& l) { l.RemoveAt(0); },
      [](List<int>& l) { l.Remove(1); },
      [](List<int>& l) { l.RemoveAll([](int) { return true; }); },
      [](List<int>& l) { l.Clear(); },
      [](List<int>& l) { l.Set(0, 1); },
      [](List<int>& l) { l.Reserve(4); },
  };
  for (std::size_t i = 0; i < mutations.size(); ++i) {
    List<int> null;
    // The number in the message is the position in the list above, as the lambdas carry no name.
    EXPECT_THROW(mutations[i](null), NullReferenceError) << "mutation " << i;
    // A refused call must not leave a newly made list behind in the handle.
    EXPECT_TRUE(null.IsNull());
  }

  List<int> list{1, 2};
  EXPECT_THROW(list[2], std::out_of_range);
  // Insert accepts an index equal to the count, which appends, so 3 is the first bad index for two
  // elements.
  EXPECT_THROW(list.Insert(3, 0), std::out_of_range);
  EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
  EXPECT_THROW(list.Set(2, 0), std::out_of_range);
  // Rejected calls leave the contents as they were, so the index is checked before anything is
  // moved.
  EXPECT_EQ(list.Items(), (std::vector<int>{1, 2}));
}

TEST(ListTest, BoolListReadsByValue) {
  // A std::vector<bool> packs its elements and has no bool to refer to, so the results are taken
  // here as plain values.
  List<bool> flags{true, false};
  bool first = flags[0];
  bool second = flags.At(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

// --- Map and OrderedMap ---

TEST(MapTest, KeepsInsertionOrderAndFirstPositionOfARepeatedKey) {
  // Needs New, because a default-constructed map is null and its Set throws.
  Map<std::string, int> map = Map<std::string, int>::New();
  map.Set("gold", 1);
  map.Set("food", 2);
  map.Set("iron", 3);
  map.Set("gold", 10);  // replaces the value, stays first
  std::vector<std::pair<std::string, int>> entries(map.begin(), map.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"gold", 10}, {"food", 2}, {"iron", 3}}));

  EXPECT_TRUE(map.Remove("food"));
  EXPECT_FALSE(map.Remove("food"));
  map.Set("food", 4);  // a key added again goes to the end
  entries.assign(map.begin(), map.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"gold", 10}, {"iron", 3}, {"food", 4}}));
  // Ends the test on a null pointer, since the next line dereferences the result.
  ASSERT_NE(map.TryGet("iron"), nullptr);
  EXPECT_EQ(*map.TryGet("iron"), 3);
  EXPECT_EQ(map.TryGet("Iron"), nullptr);  // keys are case-sensitive

  // Unlike Set, TryAdd leaves an existing value alone: gold remains 10.
  EXPECT_FALSE(map.TryAdd("gold", 99));
  EXPECT_EQ(map.GetOr("gold"), 10);
  EXPECT_TRUE(map.TryAdd("timber", 5));
  EXPECT_EQ(map.Count(), 4u);

  // Removal renumbers the positions behind it: lookups still find every key.
  EXPECT_TRUE(map.Remove("gold"));
  // With gold gone from position 0, iron, food and timber each move down by one. A stale position
  // would return a neighbour's value or run past the end.
  EXPECT_EQ(map.GetOr("iron"), 3);
  EXPECT_EQ(map.GetOr("food"), 4);
  EXPECT_EQ(map.GetOr("timber"), 5);
}

TEST(MapTest, InitialiserWithRepeatedKeyKeepsFirstPosition) {
  // The later value wins but the earlier place is kept, so a ends up as 3 in front of b, just as
  // repeated Set calls would leave it.
  OrderedMap<std::string, int> table{{"a", 1}, {"b", 2}, {"a", 3}};
  ASSERT_EQ(table.Count(), 2u);
  EXPECT_EQ(table.Entries()[0], (std::pair<std::string, int>{"a", 3}));
  EXPECT_EQ(table.Entries()[1], (std::pair<std::string, int>{"b", 2}));
}

TEST(MapTest, NullMapReadsAsEmptyAndThrowsOnWrite) {
  Map<std::string, int> map;
  EXPECT_TRUE(map.IsNull());
  EXPECT_EQ(map.Count(), 0u);
  // Equal iterators let a range loop over a null map run zero times.
  EXPECT_EQ(map.begin(), map.end());
  EXPECT_EQ(map.TryGet("gold"), nullptr);
  EXPECT_EQ(map.TryGetMut("gold"), nullptr);
  EXPECT_FALSE(map.Contains("gold"));
  // Without a fallback argument, a missing key yields the value type's default, 0 for int.
  EXPECT_EQ(map.GetOr("gold"), 0);
  EXPECT_EQ(map.GetOr("gold", 7), 7);
  EXPECT_THROW(map.Set("gold", 1), NullReferenceError);
  EXPECT_THROW(map.TryAdd("gold", 1), NullReferenceError);
  EXPECT_THROW(map.Remove("gold"), NullReferenceError);
  // Throws even though there would be nothing to clear.
  EXPECT_THROW(map.Clear(), NullReferenceError);
}

TEST(MapTest, EqualityIsIdentity) {
  Map<std::string, int> a{{"x", 1}};
  Map<std::string, int> b{{"x", 1}};
  Map<std::string, int> alias = a;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == alias);
  // The write through one handle is seen through the other, as both share one map.
  alias.Set("y", 2);
  EXPECT_TRUE(a.Contains("y"));
}

// --- Set ---

TEST(SetTest, KeepsInsertionOrderAndDropsDuplicates) {
  // The first occurrence fixes the place of an element; later duplicates are ignored.
  Set<std::string> set{"b", "a", "b", "c", "a"};
  EXPECT_EQ(set.Items(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_FALSE(set.Add("a"));
  EXPECT_TRUE(set.Add("d"));
  EXPECT_TRUE(set.Remove("b"));
  EXPECT_FALSE(set.Remove("b"));
  EXPECT_TRUE(set.Add("b"));  // back at the end
  EXPECT_EQ(set.Items(), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_TRUE(set.Contains("c"));
  EXPECT_TRUE(set.Remove("a"));  // positions behind a removal are renumbered
  // After a is removed, b has moved from position 3 to 2, so this fails if the recorded positions
  // were not updated.
  EXPECT_TRUE(set.Remove("b"));
  EXPECT_EQ(set.Items(), (std::vector<std::string>{"c", "d"}));

  Set<Text> texts{Text(), Text(""), Text()};  // null and "" are different elements
  EXPECT_EQ(texts.Count(), 2u);
}

TEST(SetTest, NullSetReadsAsEmptyAndThrowsOnWrite) {
  Set<int> set;
  EXPECT_TRUE(set.IsNull());
  EXPECT_FALSE(set.Contains(1));
  EXPECT_EQ(set.begin(), set.end());
  EXPECT_THROW(set.Add(1), NullReferenceError);
  EXPECT_THROW(set.Remove(1), NullReferenceError);
  EXPECT_THROW(set.Clear(), NullReferenceError);
  // Two separately built sets are never equal, whatever they contain.
  EXPECT_FALSE(Set<int>{1} == Set<int>{1});
}

// --- Ref ---

struct Sample {
  // The defaults differ from an empty string and zero, so the test can tell a default-constructed
  // record from blank memory.
  std::string Name = "unnamed";
  int Count = 3;
  // Starts as a null list, so reading it through a null Ref passes through two nulls and still
  // gives a count of 0.
  List<int> Items;
};

TEST(RefTest, NullReadsADefaultRecordAndWritesThrow) {
  Ref<Sample> ref;
  EXPECT_TRUE(ref.IsNull());
  EXPECT_FALSE(static_cast<bool>(ref));
  // The arrow on a null Ref reads a shared default record, which is why no check is needed before
  // reading.
  EXPECT_EQ(ref->Name, "unnamed");
  EXPECT_EQ((*ref).Count, 3);
  EXPECT_EQ(ref->Items.Count(), 0u);
  // Get reveals the null that the arrow hides.
  EXPECT_EQ(ref.Get(), nullptr);
  // Writing goes through Mut, which has to throw here: handing out the shared default would change
  // what every null Ref of this type reads.
  EXPECT_THROW(ref.Mut(), NullReferenceError);
  EXPECT_EQ(Ref<Sample>::Default().Count, 3);  // the shared default stays untouched
}

TEST(RefTest, EqualityIsIdentityAndWritesAreShared) {
  Ref<Sample> a = Ref<Sample>::New();
  Ref<Sample> b = Ref<Sample>::New();
  Ref<Sample> alias = a;
  EXPECT_FALSE(a == b);  // same content, different objects
  EXPECT_TRUE(a == alias);
  EXPECT_TRUE(Ref<Sample>() == nullptr);
  EXPECT_FALSE(a == nullptr);

  // The alias holds the same object as a, so a reads 42, while b has its own record and keeps 3.
  alias.Mut().Count = 42;
  EXPECT_EQ(a->Count, 42);
  EXPECT_EQ(b->Count, 3);

  Ref<Sample> built = Ref<Sample>::New(Sample{"named", 1, {}});
  EXPECT_EQ(built->Name, "named");
}

}  // namespace
}  // namespace Quorvane::Core
