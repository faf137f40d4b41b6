// The troop-id change counter and the cached troop index of a company state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/TroopState.h"

namespace {

using namespace Quorvane;
using Core::Ref;
using Core::Text;
using Domain::CompanyState;
using Domain::SimulationIndexes;
using Domain::TroopState;

// The counter is one static value that every state in the process shares, so the tests compare it
// with an earlier or current reading and not with a fixed number.
std::int64_t Counter() { return SimulationIndexes::TroopIdVersion.load(); }

// Goes through SetId, so building a troop can itself move the counter. A new troop starts with the
// id "", which means Troop("") leaves the counter alone while Troop("a") and Troop(Text()) each
// add one.
Ref<TroopState> Troop(const Text& id) {
  auto t = Ref<TroopState>::New();
  t.Mut().SetId(id);
  return t;
}

TEST(TroopIdVersion, SetterBumpsExactlyWhenTheIdChanges) {
  struct Case {
    Text from, to;
    std::int64_t bumps;
  };
  // Null and "" are two different ids here, so going from one to the other is a change. Case
  // counts too: "a" to "A" bumps once.
  const std::vector<Case> cases{
      {"a", "a", 0}, {"", "", 0},     {Text(), Text(), 0}, {"a", "b", 1},
      {"a", "A", 1}, {"", Text(), 1}, {Text(), "", 1},     {"a", Text(), 1},
  };
  for (const auto& c : cases) {
    TroopState t;
    t.SetId(c.from);
    // Read after the first SetId, which may have bumped the counter itself, so that only the step
    // from c.from to c.to is measured.
    const auto before = Counter();
    t.SetId(c.to);
    EXPECT_EQ(Counter() - before, c.bumps)
        << c.from.Get() << (c.from.IsNull() ? "(null)" : "") << " -> " << c.to.Get() << (c.to.IsNull() ? "(null)" : "");
    EXPECT_EQ(t.Id(), c.to);
  }
}

// Only the setter may count. A copy takes over the id "t1" without calling SetId, so the counter
// stands still although a second troop with that id now exists.
TEST(TroopIdVersion, ConstructionAndCopyDoNotBump) {
  TroopState source;
  source.SetId("t1");
  const auto before = Counter();
  TroopState fresh;
  TroopState copy = source;
  CompanyState company;
  auto evac = Ref<CompanyState>::New();
  EXPECT_EQ(Counter(), before);
  EXPECT_EQ(copy.Id(), "t1");
}

class FindTroopTest : public ::testing::Test {
 protected:
  // The list order a, b matters to the tests that work by position, such as RemoveAt(0).
  void SetUp() override {
    company.Troops.Add(a);
    company.Troops.Add(b);
  }
  CompanyState company;
  Ref<TroopState> a = Troop("a");
  Ref<TroopState> b = Troop("b");
};

// Ids match exactly: "A" does not find "a", and "" finds nothing because neither troop has an
// empty id.
TEST_F(FindTroopTest, FindsByIdAndMissesUnknownIds) {
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "b"), b);
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "c").IsNull());
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "").IsNull());
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "A").IsNull());
}

TEST_F(FindTroopTest, FreshIndexIsNotRebuilt) {
  SimulationIndexes::FindTroop(company, "a");
  // Plant an entry the list does not hold: only a rebuild would drop it.
  company.TroopIndexCache.Get()->ById.Set("planted", b);
  // Troop b has the id "b", so a hit on "planted" can only come from the cached map, which proves
  // that the second lookup used it as it was.
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "planted"), b);
}

TEST_F(FindTroopTest, RebuildsWhenTheListObjectIsReplaced) {
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
  auto c = Troop("c");
  // The assignment gives the company another list object, and no troop id changes after this line.
  // The index has to notice the list itself.
  company.Troops = {c};
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "c"), c);
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "a").IsNull());
  company.Troops = nullptr;  // a state may hold no list at all
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "c").IsNull());
}

TEST_F(FindTroopTest, RebuildsWhenTheListChanges) {
  // A miss builds the index as well, so the Add below must make an existing index stale.
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "c").IsNull());
  auto c = Troop("c");
  company.Troops.Add(c);
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "c"), c);
  company.Troops.RemoveAt(0);
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "a").IsNull());
  auto d = Troop("d");
  // After RemoveAt(0) the list is b, c, so index 0 is b and the result is d, c. The count stays at
  // two, so comparing list sizes would miss this change.
  company.Troops.Set(0, d);  // replaces b
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "d"), d);
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "b").IsNull());
}

TEST_F(FindTroopTest, RebuildsWhenATroopIdChangesThroughItsSetter) {
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
  // The list is not touched, only a troop it holds. The counter bump in SetId is what tells the
  // index that its keys are out of date.
  a.Mut().SetId("z");
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "z"), a);
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "a").IsNull());
}

TEST_F(FindTroopTest, ACounterBumpFromAnotherStateOnlyRebuilds) {
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
  Troop("elsewhere");  // decoding some other state
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
  // The index records the counter value it was built at. Equality with the current value shows
  // that the foreign bump caused a rebuild, which found the same troop again.
  EXPECT_EQ(company.TroopIndexCache.Get()->SourceChangeVersion, Counter());
}

// The index must keep the first entry for an id, because the plain scan stops there and both ways
// have to agree.
TEST_F(FindTroopTest, DuplicateIdsFindTheFirstListedLikeScan) {
  auto again = Troop("a");
  company.Troops.Add(again);
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
  EXPECT_EQ(SimulationIndexes::Scan(company.Troops, "a"), a);
}

TEST_F(FindTroopTest, NullIdScansWithoutTouchingTheIndex) {
  auto unnamed = Troop(Text());
  auto unnamed2 = Troop(Text());
  company.Troops.Add(unnamed);
  company.Troops.Add(unnamed2);
  // Two troops have a null id, and the scan returns the one listed first.
  EXPECT_EQ(SimulationIndexes::FindTroop(company, Text()), unnamed);
  EXPECT_TRUE(company.TroopIndexCache.IsEmpty());
  // Troops without an id are not indexed.
  EXPECT_TRUE(SimulationIndexes::FindTroop(company, "").IsNull());
}

TEST_F(FindTroopTest, MissingEntriesAreNoTroops) {
  // The null entry goes in front of blank on purpose: a scan that compared ids without checking
  // for null would stop at it and return no troop.
  company.Troops.Insert(0, Ref<TroopState>());
  auto blank = Troop("");
  company.Troops.Add(blank);
  // A null entry reads as a default troop with id "", but it is not one.
  EXPECT_EQ(SimulationIndexes::Scan(company.Troops, ""), blank);
  EXPECT_EQ(SimulationIndexes::FindTroop(company, ""), blank);
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "b"), b);
}

TEST_F(FindTroopTest, ACopiedStateStartsWithoutAnIndex) {
  SimulationIndexes::FindTroop(company, "a");
  ASSERT_FALSE(company.TroopIndexCache.IsEmpty());
  CompanyState copy = company;
  EXPECT_TRUE(copy.TroopIndexCache.IsEmpty());
  // Gives the copy a list of its own. The lookups below show that each state answers from its own
  // list, even though the original was indexed first.
  copy.Troops = {b};
  EXPECT_TRUE(SimulationIndexes::FindTroop(copy, "a").IsNull());
  EXPECT_EQ(SimulationIndexes::FindTroop(company, "a"), a);
}

}  // namespace
