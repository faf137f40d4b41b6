/*
 * Builds the fixed set of workshop recipes once and answers lookups on it by id, by job and by
 * display name. The first call that needs the data runs the Tables constructor, which turns
 * equipment templates into plain recipes and appends the handwritten special ones. The result is
 * held twice: as a list that job queries scan in order, and as a map that id lookups use. Callers
 * get const references and pointers into this static data, so they must not free them. Name
 * lookups fall back from recipes to equipment templates, since some templates have no recipe.
 */
#include "Quorvane.Content/CraftRecipeContent.h"

#include <utility>

#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/KeyedTable.h"
#include "Quorvane.Core/TextUtil.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

// Built on first use in this order: the job list and the shared empty list, the
// special recipes, the basic recipes (which first builds EquipmentContent when
// nothing used it before), then the joined list and the table.
struct Tables {
  std::vector<std::string> craftJobs;
  Core::List<std::string> noFavoredStats;
  std::vector<CraftRecipe> specials;
  std::vector<CraftRecipe> all;
  Core::OrderedMap<std::string, CraftRecipe> recipes;

  Tables() {
    craftJobs = {"forge-artisan", "weaponsmith", "armorsmith"};
    noFavoredStats = Core::List<std::string>::New();
    // Special and basic recipes both take this one list where nothing is favoured. List fields
    // compare by identity, so a fresh empty list per recipe would make otherwise equal recipes
    // differ.
    const Core::List<std::string>& none = noFavoredStats;

    // Id, Name, TemplateId, Jobs, MinSkill, Timber, Iron, Gold, WorkTicks, QualityBonus, FirstAffixBonus,
    // SecondAffixBonus, FavoredStats, WeightReduction, MaxDurabilityBonus, Notes.
    // clang-format off
    specials = {
        {"tempered-sword", "Tempered arming sword", "sword", {"weaponsmith"}, 10, 2_m, 4_m, 0_m, 7200, 3, 0.05, 0,
         {"damage"}, 0, 0,
         "Twice-quenched blade: more iron and two more minutes for +3 quality, a better first-affix chance and "
         "Keen-leaning picks."},
        {"ash-pike", "Ash-shaft pike", "pike", {"weaponsmith"}, 10, 5_m, 1_m, 0_m, 6000, 0, 0, 0,
         none, 0.15, 0,
         "Seasoned ash shaft with a small head: timber instead of iron and 15% lighter."},
        {"horn-bow", "Horn-backed bow", "bow", {"weaponsmith"}, 25, 3_m, 1_m, 4_m, 8400, 2, 0.05, 0,
         {"on-hit-condition"}, 0, 0,
         "Bought-in horn and sinew (gold): +2 quality and Venomous-leaning picks."},
        {"riveted-shield", "Riveted round shield", "shield", {"armorsmith"}, 10, 2_m, 4_m, 0_m, 7200, 3, 0, 0,
         {"armor"}, 0, 10,
         "Riveted rim: more iron for +3 quality, Reinforced-leaning picks and +10 initial maximum durability."},
        {"quilted-armor", "Quilted gambeson", "leather-armor", {"armorsmith"}, 10, 3_m, 1_m, 0_m, 6000, 0, 0, 0,
         {"combat-regeneration"}, 0.2, 0,
         "Layered cloth over little iron: 20% lighter, with Regenerating-leaning picks."},
        {"patterned-smith-tools", "Patterned smith's tools", "smith-tools", {"forge-artisan"}, 20, 2_m, 3_m, 2_m, 7200,
         2, 0.05, 0, {"craft-reroll"}, 0, 0,
         "A forge artisan's own fitted tools: Masterwork-leaning picks for the smith who will wear them."},
        {"masterwork-blade", "Masterwork blade", "sword", {"weaponsmith"}, 60, 2_m, 6_m, 10_m, 12000, 8, 0.15, 0.1,
         {"damage", "on-hit-condition"}, 0, 10,
         "Master pattern: twenty minutes, heavy inputs and gold for +8 quality and much better affix odds; outcomes "
         "stay random."},
        {"masterwork-harness", "Masterwork harness", "leather-armor", {"armorsmith"}, 60, 3_m, 6_m, 10_m, 12000, 8,
         0.15, 0.1, {"armor", "resistance"}, 0.1, 10,
         "Master pattern: twenty minutes, heavy inputs and gold for +8 quality, 10% less weight and much better affix "
         "odds."},
    };
    // clang-format on

    for (const auto& [id, equipmentTemplate] : EquipmentContent::Templates()) {
      // The test is on the id prefix, so a further template named "starter-..." would also go
      // without a recipe.
      if (Core::StartsWith(id, "starter-")) continue;
      // The template's id serves as both recipe id and TemplateId, so a special recipe must not
      // reuse a template id. For sword this gives 2 timber, 2 iron, no gold and 6000 ticks,
      // against 2, 4, 0 and 7200 for tempered-sword.
      all.push_back(CraftRecipe{equipmentTemplate.Id, equipmentTemplate.Name, equipmentTemplate.Id,
                                CraftRecipeContent::BasicJobs(equipmentTemplate), 0, equipmentTemplate.TimberCost,
                                equipmentTemplate.IronCost, 0_m, 6000, 0, 0, 0, none, 0, 0, "Basic recipe."});
    }
    all.insert(all.end(), specials.begin(), specials.end());
    // Has to follow the append, or Find would miss the specials. The map holds its own copies, so
    // Find and For give different addresses for the same recipe: compare ids, not pointers.
    recipes = KeyedTable(all, &CraftRecipe::Id);
  }
};

// The local static is built once, even when several threads call at the same time. The constructor
// must not call back into Data(): entering the same initializer again is undefined behaviour.
const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<std::string>& CraftRecipeContent::CraftJobs() { return Data().craftJobs; }
const Core::List<std::string>& CraftRecipeContent::NoFavoredStats() { return Data().noFavoredStats; }
const std::vector<CraftRecipe>& CraftRecipeContent::Specials() { return Data().specials; }
const std::vector<CraftRecipe>& CraftRecipeContent::All() { return Data().all; }
const Core::OrderedMap<std::string, CraftRecipe>& CraftRecipeContent::Recipes() { return Data().recipes; }

// Runs while the tables are still being built, so it must work without Data(). Weapons are tested
// by id because they share the main-hand slot with tools: sword gets weaponsmith, while medic-kit,
// also main-hand, falls through to forge-artisan alone.
Core::List<std::string> CraftRecipeContent::BasicJobs(const EquipmentTemplate& equipmentTemplate) {
  if (EquipmentContent::IsWeapon(equipmentTemplate.Id)) return {"forge-artisan", "weaponsmith"};
  if (equipmentTemplate.Slot == "armor" || equipmentTemplate.Slot == "off-hand") return {"forge-artisan", "armorsmith"};
  return {"forge-artisan"};
}

const CraftRecipe* CraftRecipeContent::Find(const Core::Text& id) {
  if (id.IsNull()) return nullptr;
  return Data().recipes.TryGet(id.Get());
}

// For "weaponsmith" this finds eight recipes: four basic weapons, then four specials. An unknown
// job gives an empty vector.
std::vector<const CraftRecipe*> CraftRecipeContent::For(std::string_view jobId) {
  std::vector<const CraftRecipe*> found;
  for (const CraftRecipe& recipe : Data().all) {
    for (const std::string& job : recipe.Jobs) {
      if (job == jobId) {
        found.push_back(&recipe);
        // Stops at the first match, so a recipe is added once even if its Jobs held the same job
        // twice.
        break;
      }
    }
  }
  return found;
}

std::string CraftRecipeContent::Name(const Core::Text& id) {
  // Find gives nullptr for a null id as well as an unknown one, so null is sorted out next, before
  // Get() is used. The id "starter-weapon" has no recipe and takes "Unselected starter weapon"
  // from its template.
  if (const CraftRecipe* recipe = Find(id)) return recipe->Name;
  if (id.IsNull()) return std::string();
  if (const EquipmentTemplate* equipmentTemplate = EquipmentContent::Templates().TryGet(id.Get())) {
    return equipmentTemplate->Name;
  }
  return id.Get();
}

}  // namespace Quorvane::Content
