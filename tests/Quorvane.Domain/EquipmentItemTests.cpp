// EquipmentItem: the worn-item change counter its setters raise, the Functional
// test, and the worn-item index built over an equipment state's items.
#include <gtest/gtest.h>

#include <cstdint>

#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/SimulationIndexes.h"

namespace {

using namespace Quorvane;
using Core::Ref;
using Core::Text;
using Domain::EquipmentItem;
using Domain::EquipmentState;
using Domain::SimulationIndexes;

// The counter is one static value shared by the tests in this program, so they compare readings
// taken before and after a step instead of expecting a fixed number.
std::int64_t Counter() { return SimulationIndexes::WornItemVersion.load(); }

// An item worn by a troop; creating it moves the counter (through the setters).
Ref<EquipmentItem> WornBy(const char* troop, const char* slot = "main-hand") {
  auto item = Ref<EquipmentItem>::New();
  item.Mut().TemplateId = "sword";
  item.Mut().SetLocation("Troop");
  item.Mut().SetTroopId(troop);
  item.Mut().Slot = slot;
  return item;
}

// Construction and copying must not go through the counting setters; otherwise creating an item
// that nobody wears would make worn-item indexes look stale.
TEST(EquipmentItem, NewItemIsAtHomeFunctionalAndLeavesTheCounter) {
  const std::int64_t before = Counter();
  EquipmentItem item;
  EquipmentItem copy = item;
  EXPECT_EQ(Counter(), before);
  EXPECT_TRUE(item.Location() == "HomeDepot");
  EXPECT_TRUE(item.TroopId().IsNull());
  EXPECT_EQ(item.Durability, 100);
  EXPECT_EQ(item.MaxDurability, 100);
  EXPECT_TRUE(!item.Affixes.IsNull() && item.Affixes.Count() == 0);
  EXPECT_TRUE(item.Functional());
  EXPECT_TRUE(copy.Location() == "HomeDepot");
}

// Each row sets one property from a starting value to a new one; the counter moves
// by exactly one when the value differs (ordinally; null equals only null).
TEST(EquipmentItem, SettersBumpTheCounterExactlyWhenTheValueChanges) {
  struct Case {
    bool location;  // else TroopId
    Text from;
    Text to;
    std::int64_t bump;
  };
  // Case matters, so "Troop" to "troop" counts as a change, and null differs from the empty text
  // in both directions.
  const Case cases[] = {
      {true, "HomeDepot", "HomeDepot", 0},
      {true, "HomeDepot", "Troop", 1},
      {true, "Troop", "troop", 1},
      {true, "Troop", Text(), 1},
      {true, Text(), Text(), 0},
      {true, Text(), "", 1},
      {false, Text(), Text(), 0},
      {false, Text(), "t1", 1},
      {false, "t1", "t1", 0},
      {false, "t1", "t2", 1},
      {false, "t1", Text(), 1},
      {false, "", Text(), 1},
  };
  for (const auto& c : cases) {
    EquipmentItem item;
    if (c.location) {
      item.SetLocation(c.from);
    } else {
      item.SetTroopId(c.from);
    }
    // Read after the starting value is in place, because setting that value may itself have moved
    // the counter.
    const std::int64_t before = Counter();
    if (c.location) {
      item.SetLocation(c.to);
      EXPECT_TRUE(item.Location() == c.to);
    } else {
      item.SetTroopId(c.to);
      EXPECT_TRUE(item.TroopId() == c.to);
    }
    EXPECT_EQ(Counter() - before, c.bump)
        << (c.location ? "Location " : "TroopId ") << (c.from.IsNull() ? "<none>" : c.from.Get()) << " -> "
        << (c.to.IsNull() ? "<none>" : c.to.Get());
  }
}

TEST(EquipmentItem, FunctionalNeedsDurabilityNoFullWearAndAWorkingLocation) {
  struct Case {
    double durability;
    double wear;
    const char* location;
    bool functional;
  };
  // Durability must be above 0 and wear below 100, so 0.01 with 99.9 still works. Repair, Lost and
  // Retired rule an item out, but by exact case: "repair" does not.
  const Case cases[] = {
      {100, 0, "HomeDepot", true}, {0.01, 99.9, "Troop", true},    {0, 0, "Troop", false},
      {-1, 0, "Troop", false},     {100, 100, "Troop", false},     {100, 0, "Repair", false},
      {100, 0, "Lost", false},     {100, 0, "Retired", false},     {100, 0, "Exchange", true},
      {100, 0, "Caravan", true},   {100, 0, "ForwardDepot", true}, {100, 0, "repair", true},
  };
  for (const auto& c : cases) {
    EquipmentItem item;
    item.Durability = c.durability;
    item.PermanentWear = c.wear;
    item.SetLocation(c.location);
    EXPECT_EQ(item.Functional(), c.functional) << c.durability << " " << c.wear << " " << c.location;
  }
}

TEST(WornIndex, FollowsLocationAndWearerChanges) {
  EquipmentState equipment;
  auto sword = WornBy("t1");
  auto armour = WornBy("t1", "armor");
  equipment.Items.Add(sword);
  equipment.Items.Add(armour);
  equipment.Items.Add(WornBy("t2"));

  // This first query builds the index, so the later ones would return old answers if a change went
  // unnoticed. Items come back in list order.
  auto worn = SimulationIndexes::Worn(equipment, "t1");
  ASSERT_EQ(worn.Count(), 2u);
  EXPECT_TRUE(worn[0] == sword && worn[1] == armour);

  // Same list, unchanged: only the counter tells the index it is stale.
  armour.Mut().SetLocation("HomeDepot");
  worn = SimulationIndexes::Worn(equipment, "t1");
  ASSERT_EQ(worn.Count(), 1u);
  EXPECT_TRUE(worn[0] == sword);

  // The list holds the same object as this handle, so the change reaches it without touching the
  // list. Troop t2 already wore one item and now has two.
  sword.Mut().SetTroopId("t2");
  EXPECT_EQ(SimulationIndexes::Worn(equipment, "t1").Count(), 0u);
  EXPECT_EQ(SimulationIndexes::Worn(equipment, "t2").Count(), 2u);

  // Going to the depot left the wearer id in place, so restoring the location alone puts the
  // armour back on t1.
  armour.Mut().SetLocation("Troop");  // on t1 again
  EXPECT_EQ(SimulationIndexes::Worn(equipment, "t1").Count(), 1u);
}

TEST(WornIndex, FollowsTheListObjectAndItsModifications) {
  EquipmentState equipment;
  // The three items are created before the first query because their setters move the counter;
  // done later, that would refresh the index and hide what this test is after.
  auto first = WornBy("t1");
  auto second = WornBy("t1");
  auto other = WornBy("t3");
  equipment.Items.Add(first);
  auto replacement = Core::List<Ref<EquipmentItem>>::New();
  replacement.Add(other);  // the same modification count as Items
  // Fills the index from the original list while its modification count equals that of the
  // replacement.
  EXPECT_EQ(SimulationIndexes::Worn(equipment, "t1").Count(), 1u);

  // Another list object, same modification count, counter unchanged.
  const std::int64_t counter = Counter();
  // With counter and modification count both equal, the identity of the list object is the one
  // thing left that reveals the swap.
  equipment.Items = replacement;
  EXPECT_EQ(SimulationIndexes::Worn(equipment, "t1").Count(), 0u);
  EXPECT_EQ(SimulationIndexes::Worn(equipment, "t3").Count(), 1u);

  // Only the list's modification count moves.
  equipment.Items.Add(first);
  equipment.Items.Add(second);
  // Adding finished items calls no setter, so the refresh checked next cannot be credited to the
  // counter.
  EXPECT_EQ(Counter(), counter);
  auto worn = SimulationIndexes::Worn(equipment, "t1");
  ASSERT_EQ(worn.Count(), 2u);
  EXPECT_TRUE(worn[0] == first && worn[1] == second);
}

TEST(WornIndex, NothingWornIsOneSharedEmptyListAndBadDataIsSkipped) {
  EquipmentState equipment;
  equipment.Items.Add(nullptr);
  auto unworn = Ref<EquipmentItem>::New();  // at home, no wearer
  equipment.Items.Add(unworn);
  auto orphan = Ref<EquipmentItem>::New();  // "Troop" without a wearer
  orphan.Mut().SetLocation("Troop");
  equipment.Items.Add(orphan);

  auto a = SimulationIndexes::Worn(equipment, "nobody");
  auto b = SimulationIndexes::Worn(equipment, "someone-else");
  EXPECT_FALSE(a.IsNull());
  EXPECT_EQ(a.Count(), 0u);
  // The same list object is handed out for different troops, so an empty result costs no new list
  // per troop.
  EXPECT_TRUE(a.SameAs(b));
  // A null id finds nothing, even though the orphan is marked "Troop" and has a null wearer.
  EXPECT_EQ(SimulationIndexes::Worn(equipment, Text()).Count(), 0u);

  EquipmentState nullItems;
  nullItems.Items = nullptr;
  // A state without an item list gets that same shared empty list, so callers need no null check
  // on the result.
  EXPECT_TRUE(SimulationIndexes::Worn(nullItems, "t1").SameAs(a));
}

TEST(WornIndex, IsNotCopiedWithTheState) {
  EquipmentState equipment;
  equipment.Items.Add(WornBy("t1"));
  // Called for its side effect of filling the cache; the result is not needed.
  SimulationIndexes::Worn(equipment, "t1");
  ASSERT_FALSE(equipment.WornIndexCache.IsEmpty());
  EquipmentState copy = equipment;
  EXPECT_TRUE(copy.WornIndexCache.IsEmpty());
  // The copy starts with an empty cache and builds its own index on first use, reaching the same
  // answer.
  EXPECT_EQ(SimulationIndexes::Worn(copy, "t1").Count(), 1u);
}

}  // namespace
