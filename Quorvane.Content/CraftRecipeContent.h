#pragma once
// Craft recipes of the equipment workshop: a basic recipe for every template
// but the two unselected starter items (the plain item from the template's own
// timber and iron, in ten minutes), and eight special recipes ("patterns") that
// make a better or lighter variant for more inputs, time and smith skill. The
// basic recipes are generated from EquipmentContent's templates.
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Content/CraftRecipe.h"
#include "Quorvane.Content/EquipmentTemplate.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Content {

class CraftRecipeContent {
 public:
  CraftRecipeContent() = delete;

  // "forge-artisan", "weaponsmith", "armorsmith"; carried as data.
  static const std::vector<std::string>& CraftJobs();
  // The one shared empty list: the FavoredStats of every recipe that favours nothing.
  static const Core::List<std::string>& NoFavoredStats();
  // The eight special recipes.
  static const std::vector<CraftRecipe>& Specials();
  // The 17 basic recipes in template order, then the 8 special recipes.
  static const std::vector<CraftRecipe>& All();
  // All() keyed by Id.
  static const Core::OrderedMap<std::string, CraftRecipe>& Recipes();

  // A new list of the jobs that may craft the template's basic recipe:
  // forge-artisan and weaponsmith for a weapon, forge-artisan and armorsmith for
  // an armor or off-hand item, forge-artisan alone for anything else.
  static Core::List<std::string> BasicJobs(const EquipmentTemplate& equipmentTemplate);
  // The recipe with that id; nullptr for null or an unknown id.
  static const CraftRecipe* Find(const Core::Text& id);
  // The recipes of All(), in that order, that the job may craft.
  static std::vector<const CraftRecipe*> For(std::string_view jobId);
  // The recipe's name; else the name of the template with that id; else the id
  // itself, and "" for null.
  static std::string Name(const Core::Text& id);
};

}  // namespace Quorvane::Content
