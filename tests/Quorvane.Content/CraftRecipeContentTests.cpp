/*
 * Checks the craft recipe tables against fixed expectations and against the equipment and job
 * tables they refer to. All() is the base list, 17 basic recipes that mirror equipment templates
 * and then 8 special ones; Recipes() finds the same rows by id, and For() picks rows by job and
 * returns pointers into All(). Recipe equality depends on list identity, so several tests ask
 * whether two lists are the same object, not just equal in content. The tests read shared tables
 * and change a recipe only after copying it, so they do not depend on their order.
 */
#include "Quorvane.Content/CraftRecipeContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Contains;
using ContentTests::Ids;
using ContentTests::Keys;
using Quorvane::Core::List;
using Quorvane::Core::Text;

// Does for pointers what Ids does for records, because For() returns pointers. Each pointer is
// dereferenced unchecked, so the input must hold no null.
std::vector<std::string> RecipeIds(const std::vector<const CraftRecipe*>& recipes) {
  std::vector<std::string> ids;
  for (const CraftRecipe* recipe : recipes) ids.push_back(recipe->Id);
  return ids;
}

// Dereferences the lookup result directly, so the id must be in the table; ids that may be missing
// go through Find or Contains instead. The reference points at the shared row, so a test copies it
// before changing a field.
const CraftRecipe& Recipe(const std::string& id) { return *CraftRecipeContent::Recipes().TryGet(id); }

// Pins the layout that other tests index into: positions 0 to 16 are basic, 17 to 24 special.
// Adding a basic recipe moves the boundary, and each 17 in this file has to move with it.
TEST(CraftRecipeContent, BasicRecipesThenSpecials) {
  const auto& all = CraftRecipeContent::All();
  // Must be an ASSERT, since the fixed indexes below would read past the end of a shorter list.
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(Keys(CraftRecipeContent::Recipes()), Ids(all));
  EXPECT_EQ(all.front().Id, "sword");
  EXPECT_EQ(all[4].Id, "medic-kit");
  EXPECT_EQ(all[16].Id, "focus");
  EXPECT_EQ(all[17].Id, "tempered-sword");
  EXPECT_EQ(all.back().Id, "masterwork-harness");
  // Recipes compare their lists by identity, so this holds only while the tail of All() shares its
  // list objects with Specials(); rows rebuilt with equal lists would fail.
  EXPECT_EQ(std::vector<CraftRecipe>(all.begin() + 17, all.end()), CraftRecipeContent::Specials());
  EXPECT_EQ(Ids(CraftRecipeContent::Specials()),
            (std::vector<std::string>{"tempered-sword", "ash-pike", "horn-bow", "riveted-shield", "quilted-armor",
                                      "patterned-smith-tools", "masterwork-blade", "masterwork-harness"}));
  EXPECT_FALSE(CraftRecipeContent::Recipes().Contains("starter-weapon"));
  EXPECT_FALSE(CraftRecipeContent::Recipes().Contains("starter-tool"));
  EXPECT_EQ(CraftRecipeContent::CraftJobs(), (std::vector<std::string>{"forge-artisan", "weaponsmith", "armorsmith"}));
}

// Walks the templates in table order and expects one basic recipe for each, except the starters.
// Costs and names are compared with the template, so a changed template needs no edit here unless
// it is one of the rows pinned at the end.
TEST(CraftRecipeContent, BasicRecipesFollowTheirTemplates) {
  std::size_t basics = 0;
  for (const auto& [id, equipmentTemplate] : EquipmentContent::Templates()) {
    const CraftRecipe* recipe = CraftRecipeContent::Find(id);
    // A search limited to position 0 is a prefix test: it matches ids that begin with "starter-",
    // not ids that contain it further on.
    if (id.rfind("starter-", 0) == 0) {
      EXPECT_EQ(recipe, nullptr) << id;
      continue;
    }
    ASSERT_NE(recipe, nullptr) << id;
    // The index grows only for templates that have a recipe, so it falls behind the template
    // position by the number of starters already skipped.
    EXPECT_EQ(*recipe, CraftRecipeContent::All()[basics]) << id;  // in template order
    ++basics;
    EXPECT_TRUE(recipe->Basic());
    EXPECT_EQ(recipe->Name, equipmentTemplate.Name);
    EXPECT_EQ(recipe->Timber, equipmentTemplate.TimberCost);
    EXPECT_EQ(recipe->Iron, equipmentTemplate.IronCost);
    EXPECT_EQ(recipe->Gold, 0_m);
    EXPECT_EQ(recipe->WorkTicks, 6000);
    EXPECT_EQ(recipe->Minutes(), 10);
    EXPECT_EQ(recipe->MinSkill, 0);
    EXPECT_EQ(recipe->Notes, "Basic recipe.");
    // Asks for the one shared empty list, not merely an empty one; a new empty list would make
    // otherwise equal recipes unequal.
    EXPECT_TRUE(recipe->FavoredStats.SameAs(CraftRecipeContent::NoFavoredStats())) << id;
    // Compares contents, because BasicJobs returns a new list on each call and an identity check
    // would fail.
    EXPECT_EQ(recipe->Jobs.Items(), CraftRecipeContent::BasicJobs(equipmentTemplate).Items()) << id;
  }
  EXPECT_EQ(basics, 17u);
  EXPECT_EQ(Recipe("sword").ToString(),
            "CraftRecipe { Id = sword, Name = Arming sword, TemplateId = sword, Jobs = [forge-artisan, weaponsmith], "
            "MinSkill = 0, Timber = 2, Iron = 2, Gold = 0, WorkTicks = 6000, QualityBonus = 0, FirstAffixBonus = 0, "
            "SecondAffixBonus = 0, FavoredStats = [], WeightReduction = 0, MaxDurabilityBonus = 0, "
            "Notes = Basic recipe., Basic = True, Minutes = 10 }");
  EXPECT_EQ(Recipe("crossbow").Timber, 3_m);
  EXPECT_EQ(Recipe("crossbow").Iron, 3_m);
  EXPECT_EQ(Recipe("focus").Timber, 1_m);
}

// Cross-checks the names in each recipe against the tables that define them, so a misspelt
// template, job or stat is caught here and not when it is looked up.
TEST(CraftRecipeContent, EveryRecipeNamesRealTemplatesJobsAndStats) {
  std::set<std::string> stats;
  // The valid stats are those that some affix carries; a set is enough because several affixes may
  // share one.
  for (const auto& [id, affix] : EquipmentContent::Affixes()) stats.insert(affix.Stat);
  // Holds addresses of list contents. An insert that reports false means two special recipes share
  // a list object, which would blur the identity-based equality.
  std::set<const void*> specialLists;
  for (const CraftRecipe& recipe : CraftRecipeContent::All()) {
    SCOPED_TRACE(recipe.Id);
    EXPECT_TRUE(EquipmentContent::Templates().Contains(recipe.TemplateId));
    EXPECT_FALSE(recipe.Jobs.empty());
    for (const auto& job : recipe.Jobs) {
      EXPECT_TRUE(GameContent::Jobs().Contains(job)) << job;
      EXPECT_TRUE(Contains(CraftRecipeContent::CraftJobs(), job)) << job;
    }
    for (const auto& stat : recipe.FavoredStats) EXPECT_EQ(stats.count(stat), 1u) << stat;
    if (!recipe.Basic()) {
      // Each special recipe has lists of its own, except the shared empty one.
      EXPECT_TRUE(specialLists.insert(&recipe.Jobs.Items()).second);
      if (!recipe.FavoredStats.SameAs(CraftRecipeContent::NoFavoredStats())) {
        EXPECT_TRUE(specialLists.insert(&recipe.FavoredStats.Items()).second);
      }
    }
  }
  EXPECT_TRUE(CraftRecipeContent::NoFavoredStats().empty());
  EXPECT_TRUE(Recipe("ash-pike").FavoredStats.SameAs(CraftRecipeContent::NoFavoredStats()));
}

// Pins complete rows as text, so a change to any printed field shows up. Basic and Minutes are
// printed too although they are derived: 7200 ticks at 600 per minute give 12.
TEST(CraftRecipeContent, SpecialRecipeRows) {
  EXPECT_EQ(
      Recipe("tempered-sword").ToString(),
      "CraftRecipe { Id = tempered-sword, Name = Tempered arming sword, TemplateId = sword, Jobs = [weaponsmith], "
      "MinSkill = 10, Timber = 2, Iron = 4, Gold = 0, WorkTicks = 7200, QualityBonus = 3, "
      "FirstAffixBonus = 0.05, SecondAffixBonus = 0, FavoredStats = [damage], WeightReduction = 0, "
      "MaxDurabilityBonus = 0, Notes = Twice-quenched blade: more iron and two more minutes for +3 quality, a "
      "better first-affix chance and Keen-leaning picks., Basic = False, Minutes = 12 }");
  EXPECT_EQ(Recipe("quilted-armor").ToString(),
            "CraftRecipe { Id = quilted-armor, Name = Quilted gambeson, TemplateId = leather-armor, "
            "Jobs = [armorsmith], MinSkill = 10, Timber = 3, Iron = 1, Gold = 0, WorkTicks = 6000, QualityBonus = 0, "
            "FirstAffixBonus = 0, SecondAffixBonus = 0, FavoredStats = [combat-regeneration], WeightReduction = 0.2, "
            "MaxDurabilityBonus = 0, Notes = Layered cloth over little iron: 20% lighter, with Regenerating-leaning "
            "picks., Basic = False, Minutes = 10 }");
  EXPECT_EQ(Recipe("masterwork-harness").ToString(),
            "CraftRecipe { Id = masterwork-harness, Name = Masterwork harness, TemplateId = leather-armor, "
            "Jobs = [armorsmith], MinSkill = 60, Timber = 3, Iron = 6, Gold = 10, WorkTicks = 12000, "
            "QualityBonus = 8, FirstAffixBonus = 0.15, SecondAffixBonus = 0.1, FavoredStats = [armor, resistance], "
            "WeightReduction = 0.1, MaxDurabilityBonus = 10, Notes = Master pattern: twenty minutes, heavy inputs and "
            "gold for +8 quality, 10% less weight and much better affix odds., Basic = False, Minutes = 20 }");
  EXPECT_EQ(Recipe("horn-bow").Minutes(), 14);
  EXPECT_EQ(Recipe("horn-bow").Gold, 4_m);
  EXPECT_EQ(Recipe("patterned-smith-tools").Notes,
            "A forge artisan's own fitted tools: Masterwork-leaning picks for the smith who will wear them.");
}

// The result keeps the order of All(), so basic recipes precede specials. Job names match by exact
// case, and an unknown or empty job gives an empty list.
TEST(CraftRecipeContent, ForListsTheRecipesAJobMayCraft) {
  EXPECT_EQ(RecipeIds(CraftRecipeContent::For("weaponsmith")),
            (std::vector<std::string>{"sword", "pike", "bow", "crossbow", "tempered-sword", "ash-pike", "horn-bow",
                                      "masterwork-blade"}));
  EXPECT_EQ(
      RecipeIds(CraftRecipeContent::For("armorsmith")),
      (std::vector<std::string>{"shield", "leather-armor", "riveted-shield", "quilted-armor", "masterwork-harness"}));
  // The forge artisan may craft all 17 basic recipes but just one special, so the expected list is
  // the basic range plus that id.
  std::vector<std::string> forge =
      Ids(std::vector<CraftRecipe>(CraftRecipeContent::All().begin(), CraftRecipeContent::All().begin() + 17));
  forge.push_back("patterned-smith-tools");
  EXPECT_EQ(RecipeIds(CraftRecipeContent::For("forge-artisan")), forge);
  EXPECT_TRUE(CraftRecipeContent::For("farmer").empty());
  EXPECT_TRUE(CraftRecipeContent::For("Weaponsmith").empty());
  EXPECT_TRUE(CraftRecipeContent::For("").empty());
  // Compares addresses: the result refers to rows inside All(), not to copies.
  EXPECT_EQ(CraftRecipeContent::For("weaponsmith").front(), &CraftRecipeContent::All().front());
}

// The forge artisan comes first for every kind tried here. The weapons add the weaponsmith and the
// protective pieces the armorsmith, while the starter weapon, despite its id, gets no second job.
TEST(CraftRecipeContent, BasicJobsByTemplateKind) {
  struct Case {
    const char* templateId;
    std::vector<std::string> jobs;
  };
  const Case cases[] = {{"pike", {"forge-artisan", "weaponsmith"}},
                        {"crossbow", {"forge-artisan", "weaponsmith"}},
                        {"shield", {"forge-artisan", "armorsmith"}},
                        {"leather-armor", {"forge-artisan", "armorsmith"}},
                        {"charm", {"forge-artisan"}},
                        {"focus", {"forge-artisan"}},
                        {"starter-weapon", {"forge-artisan"}},
                        {"smith-tools", {"forge-artisan"}}};
  for (const Case& c : cases) {
    const EquipmentTemplate& equipmentTemplate = *EquipmentContent::Templates().TryGet(c.templateId);
    const List<std::string> jobs = CraftRecipeContent::BasicJobs(equipmentTemplate);
    EXPECT_EQ(jobs.Items(), c.jobs) << c.templateId;
    EXPECT_FALSE(jobs.SameAs(CraftRecipeContent::BasicJobs(equipmentTemplate)));  // a new list each call
  }
}

// A minute is 600 ticks. 900 ticks are 1.5 minutes and 1500 are 2.5, and both round to 2, while
// 2100 are 3.5 and round to 4. The last case is 3000000000 minutes, too many for 32 bits, and
// stops at the largest value instead of wrapping.
TEST(CraftRecipeContent, MinutesRoundHalvesToEven) {
  struct Case {
    std::int64_t ticks;
    std::int32_t minutes;
  };
  const Case cases[] = {{6000, 10}, {7200, 12},
                        {8400, 14}, {12000, 20},
                        {900, 2},   {1500, 2},
                        {2100, 4},  {299, 0},
                        {0, 0},     {600LL * 3000000000LL, std::numeric_limits<std::int32_t>::max()}};
  for (const Case& c : cases) {
    // Works on a copy, since the row belongs to the shared table.
    CraftRecipe recipe = Recipe("sword");
    recipe.WorkTicks = c.ticks;
    EXPECT_EQ(recipe.Minutes(), c.minutes) << c.ticks;
  }
}

// Find gives null for a null, miscased or recipe-less id. Name always has an answer in these
// cases: starter-weapon has a name without a recipe, an unknown id comes back unchanged, and null
// becomes the empty string.
TEST(CraftRecipeContent, FindAndName) {
  EXPECT_EQ(CraftRecipeContent::Find("sword"), CraftRecipeContent::Recipes().TryGet("sword"));
  EXPECT_EQ(CraftRecipeContent::Find(Text()), nullptr);
  EXPECT_EQ(CraftRecipeContent::Find("Sword"), nullptr);
  EXPECT_EQ(CraftRecipeContent::Find("starter-weapon"), nullptr);

  struct Case {
    Text id;
    const char* name;
  };
  const Case cases[] = {{"tempered-sword", "Tempered arming sword"},
                        {"sword", "Arming sword"},
                        {"starter-weapon", "Unselected starter weapon"},
                        {"mystery", "mystery"},
                        {"Sword", "Sword"},
                        {"", ""},
                        {Text(), ""}};
  for (const Case& c : cases) EXPECT_EQ(CraftRecipeContent::Name(c.id), c.name) << c.id.Get();
}

TEST(CraftRecipeContent, RecordEqualityComparesListsByIdentity) {
  const CraftRecipe& sword = Recipe("sword");
  CraftRecipe copy = sword;
  EXPECT_EQ(copy, sword);
  EXPECT_EQ(copy.Hash(), sword.Hash());
  copy.Timber = 2.00_m;
  EXPECT_EQ(copy, sword);
  copy.Jobs = List<std::string>{"forge-artisan", "weaponsmith"};
  EXPECT_NE(copy, sword);
}

}  // namespace
