/*
 * Checks enemy growth by wave, the enemy templates, and the roles that place each enemy in a
 * faction and slot. Roles() is the flat table by enemy id and FactionRoles() holds matching roles
 * by faction and then slot, so the tests compare the two row by row. Enemy ids are also compared
 * with GameContent::Enemies(), which ties these tables to the game's main enemy list.
 */
#include "Quorvane.Content/EnemyContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Quorvane.Content/GameContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using ContentTests::Ids;
using ContentTests::Keys;

// Growth is 1 + wave * linear + quadratic * d * d, where d is how far the wave lies past the
// start, or 0 before it. Wave 12 with 0.1, 4 and 0.05 gives 1 + 1.2 + 0.05 * 64 = 5.4. A negative
// wave still counts in the linear part: -2 gives 0.8.
TEST(EnemyContent, Growth) {
  struct Case {
    std::int32_t wave;
    double growth;
  };
  // The quadratic part starts one wave after `start`; a wave below it adds none.
  const Case cases[] = {{0, 1}, {1, 1.1}, {4, 1.4}, {5, 1.55}, {6, 1.8}, {12, 5.4}, {-2, 0.8}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EnemyContent::Growth(c.wave, 0.1, 4, 0.05), c.growth) << c.wave;
  EXPECT_DOUBLE_EQ(EnemyContent::Growth(3, 0.5, 0, 1), 1 + 1.5 + 9);
  // The distance here is 4294967295, which does not fit 32 bits, so the subtraction has to be done
  // in a wider type. Both rates are 0, which leaves exactly 1.
  EXPECT_DOUBLE_EQ(EnemyContent::Growth(2147483647, 0, -2147483647 - 1, 0), 1);  // no int overflow

  const double listed[13] = {1, 1.1, 1.2, 1.3, 1.4, 1.55, 1.8, 2.15, 2.6, 3.15, 3.8, 4.55, 5.4};
  for (std::int32_t wave = 0; wave < 13; ++wave) {
    const double value = EnemyContent::FirstGrowth()[static_cast<std::size_t>(wave)];
    // Exact equality is right here, as the table must hold the very values the formula yields. The
    // decimals typed above may differ in the last bits, so they get the tolerant comparison.
    EXPECT_EQ(value, EnemyContent::Growth(wave, 0.1, 4, 0.05)) << wave;
    EXPECT_DOUBLE_EQ(value, listed[wave]) << wave;
  }
  EXPECT_EQ(EnemyContent::SecondGrowth(), EnemyContent::FirstGrowth());
}

// The order matters as well as the membership, and each record must equal the one the main enemy
// table holds under its id.
TEST(EnemyContent, TemplatesAreTheLastSixEnemies) {
  const auto& templates = EnemyContent::Templates();
  EXPECT_EQ(Ids(templates), (std::vector<std::string>{"venom-spitter", "brood-tender", "spore-caller",
                                                      "hollow-arbalist", "hollow-cantor", "chain-hexer"}));
  EXPECT_EQ(templates[3].ToString(),
            "EnemyDefinition { Id = hollow-arbalist, Name = Hollow arbalist, Health = 24, Damage = 1, Speed = 0.55, "
            "AttackSeconds = 3 }");
  for (const auto& enemy : templates) EXPECT_EQ(enemy, *GameContent::Enemies().TryGet(enemy.Id));
}

// Compares the ids as sets because the two tables may list enemies in different orders.
TEST(EnemyContent, EveryEnemyHasOneRoleAndEveryFactionFiveSlots) {
  const auto& roles = EnemyContent::Roles();
  // One role for every enemy template.
  const std::vector<std::string> roleIds = Keys(roles);
  const std::vector<std::string> enemyIds = Keys(GameContent::Enemies());
  EXPECT_EQ(std::set<std::string>(roleIds.begin(), roleIds.end()),
            std::set<std::string>(enemyIds.begin(), enemyIds.end()));
  EXPECT_EQ(roleIds.size(), enemyIds.size());
  EXPECT_EQ(roleIds.front(), "blightling");
  EXPECT_EQ(roleIds[5], "hollow-soldier");
  EXPECT_EQ(roleIds.back(), "chain-hexer");
  EXPECT_FALSE(roles.Contains("hound"));
  EXPECT_FALSE(roles.Contains("Chain-hexer"));
  EXPECT_EQ(roles.TryGet("spore-caller")->ToString(),
            "EnemyRoleDefinition { TemplateId = spore-caller, Faction = Blighted Brood, Slot = Disruptor, "
            "Behavior = area-dot, Range = 2, CooldownSeconds = 8, Power = 1.5, SecondaryPower = 0, "
            "DurationSeconds = 4, Radius = 1 }");
  EXPECT_EQ(roles.TryGet("hollow-cantor")->Power, 0.2);
  EXPECT_EQ(roles.TryGet("hollow-arbalist")->Range, 3);

  const auto& factions = EnemyContent::FactionRoles();
  EXPECT_EQ(Keys(factions), (std::vector<std::string>{"Blighted Brood", "Hollow Host"}));
  const std::vector<EnemySlot> slots = {EnemySlot::Light, EnemySlot::Heavy, EnemySlot::Ranged, EnemySlot::Support,
                                        EnemySlot::Disruptor};
  // Each inner table must list its slots in enum order and without gaps, and each role must agree
  // with the keys it is filed under and with the flat table.
  for (const auto& [faction, bySlot] : factions) {
    std::vector<EnemySlot> found;
    for (const auto& [slot, role] : bySlot) {
      found.push_back(slot);
      EXPECT_EQ(role.Faction, faction);
      EXPECT_EQ(role.Slot, slot);
      EXPECT_EQ(role, *roles.TryGet(role.TemplateId));
      // Only the two melee slots fight in melee.
      EXPECT_EQ(role.Behavior == "melee", slot == EnemySlot::Light || slot == EnemySlot::Heavy) << role.TemplateId;
    }
    EXPECT_EQ(found, slots) << faction;
  }
  const EnemyRoleDefinition& hexer = *factions.TryGet("Hollow Host")->TryGet(EnemySlot::Disruptor);
  EXPECT_EQ(hexer.TemplateId, "chain-hexer");
  EXPECT_EQ(hexer.Behavior, "stun");
  EXPECT_EQ(hexer.CooldownSeconds, 8);
  EXPECT_EQ(hexer.DurationSeconds, 1.5);
  EXPECT_EQ(factions.TryGet("Blighted Brood")->TryGet(EnemySlot::Heavy)->TemplateId, "ironhide");
  EXPECT_FALSE(factions.Contains("hollow host"));
}

TEST(EnemyContent, SmallTables) {
  EXPECT_EQ(Keys(EnemyContent::Armor()), (std::vector<std::string>{"ironhide", "husk-guard"}));
  EXPECT_EQ(*EnemyContent::Armor().TryGet("husk-guard"), 3);
  ASSERT_EQ(EnemyContent::GuardPairs().Count(), 1u);
  EXPECT_EQ(*EnemyContent::GuardPairs().TryGet("husk-guard"), std::make_pair(0.6, 4.0));
  EXPECT_EQ(Keys(EnemyContent::Fractions()), (std::vector<std::string>{"ironhide", "husk-guard", "chain-hexer"}));
  EXPECT_EQ(*EnemyContent::Fractions().TryGet("chain-hexer"), 0.25);
  // Loops over pointers so that neither table is copied. GuardPairs has pairs as values, a
  // different type, and cannot join this loop.
  for (const auto* table : {&EnemyContent::Armor(), &EnemyContent::Fractions()}) {
    for (const auto& [id, value] : *table) EXPECT_TRUE(GameContent::Enemies().Contains(id)) << id;
  }
  // Pins the numeric values at both ends of the enum, so inserting or reordering slots fails here.
  EXPECT_EQ(static_cast<int>(EnemySlot::Light), 0);
  EXPECT_EQ(static_cast<int>(EnemySlot::Disruptor), 4);
  EXPECT_EQ(EnemySlotName(EnemySlot::Support), "Support");
  // A value outside the enum is printed as its number.
  EXPECT_EQ(EnemySlotName(static_cast<EnemySlot>(9)), "9");
}

}  // namespace
