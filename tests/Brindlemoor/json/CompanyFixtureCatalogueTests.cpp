// The generated company is also the local server's large company: every job,
// technique, item template, enemy template, facility and recipe it names must
// be one the content catalogue has, or a playtest shows fallback figures and
// empty technique lists instead of the game's own content.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using Brindlemoor::JsonElement;
using namespace Quorvane::Content;

using IdSet = std::set<std::string, std::less<>>;

// Merges the keys of a map into a set, so several sources can feed one set. A key that two sources
// share is kept once and does no harm.
template <typename Map>
void AddKeys(IdSet& ids, const Map& map) {
  for (const auto& [key, value] : map) ids.insert(key);
}

// The id sets are filled once, in the constructor. IdWalk's rules hold pointers to them, so a
// Catalogue has to outlive each walk made from it and stay where it is.
struct Catalogue {
  IdSet jobs, abilities, templates, facilities, recipes;

  Catalogue() {
    AddKeys(jobs, GameContent::Jobs());
    jobs.insert(GameContent::Recruit().Id);
    for (const auto& job : CompanionContent::Jobs()) jobs.insert(job.Id);
    AddKeys(abilities, AbilityContent::Abilities());
    for (const auto& ability : CompanionContent::Abilities()) abilities.insert(ability.Id);
    AddKeys(templates, EquipmentContent::Templates());
    // Item and enemy templates share one set because the single member name "templateId" is
    // checked against both kinds.
    AddKeys(templates, GameContent::Enemies());
    AddKeys(facilities, GameContent::Facilities());
    AddKeys(recipes, CraftRecipeContent::Recipes());
  }
};

// Which catalogue a member's value (a string, or each string of an array)
// must come from, and which one its keys must come from when it is an object.
struct Rule {
  // A null pointer switches that side of the check off. "heldJobs" sets just the values,
  // "retainedCourseTicks" just the keys.
  const IdSet* values = nullptr;
  const IdSet* keys = nullptr;
};

class IdWalk {
 public:
  explicit IdWalk(const Catalogue& c)
      : rules_{{"jobId", {&c.jobs}},
               {"trainingJobId", {&c.jobs}},
               {"pendingPromotionJobId", {&c.jobs}},
               {"heldJobs", {&c.jobs}},
               {"retainedCourseTicks", {nullptr, &c.jobs}},
               {"promotions", {nullptr, &c.jobs}},
               {"abilityId", {&c.abilities}},
               {"summonAbilityId", {&c.abilities}},
               {"techniqueId", {&c.abilities}},
               {"technique", {&c.abilities}},
               {"pending", {&c.abilities}},
               {"known", {&c.abilities}},
               {"active", {&c.abilities}},
               {"passive", {&c.abilities}},
               {"orders", {nullptr, &c.abilities}},
               {"cooldowns", {nullptr, &c.abilities}},
               {"provenMethods", {&c.abilities}},
               {"templateId", {&c.templates}},
               {"facilityId", {&c.facilities}},
               {"facilities", {&c.facilities}},
               {"facility", {&c.facilities}},
               {"recipeId", {&c.recipes}}} {}

  // Depth-first walk over the document. Scalars end the descent, and array items are walked
  // without a rule of their own, since rules hang on member names.
  void Walk(const JsonElement& e) {
    if (e.IsArray()) {
      for (const auto& item : e.EnumerateArray()) Walk(item);
      return;
    }
    if (!e.IsObject()) return;
    for (const auto& m : e.EnumerateObject()) {
      // The lookup is exact, case included. A member without a rule is still walked for what lies
      // below it.
      auto rule = rules_.find(std::string(m.Name()));
      if (rule != rules_.end()) Check(m.Value(), rule->second);
      // Runs after a match as well, so records nested inside a checked member are reached too.
      Walk(m.Value());
    }
  }

  std::vector<std::string> Unknown;
  int Checked = 0;

 private:
  void CheckId(const JsonElement& value, std::string_view id, const IdSet& ids) {
    // Counted before the lookup, so Checked covers known and unknown ids alike.
    ++Checked;
    if (!ids.contains(id)) Unknown.push_back(value.Path() + " = " + std::string(id));
  }

  // A value whose shape fits neither side of the rule, such as null or a number, is passed over
  // and not counted.
  void Check(const JsonElement& value, const Rule& rule) {
    if (rule.values && value.IsString()) CheckId(value, std::string(value.GetString().Get()), *rule.values);
    if (rule.values && value.IsArray())
      for (const auto& item : value.EnumerateArray())
        if (item.IsString()) CheckId(item, std::string(item.GetString().Get()), *rule.values);
    // The ids are the member names here. The member's value is handed on just for its path in the
    // message.
    if (rule.keys && value.IsObject())
      for (const auto& m : value.EnumerateObject()) CheckId(m.Value(), m.Name(), *rule.keys);
  }

  std::map<std::string, Rule, std::less<>> rules_;
};

TEST(CompanyFixtureCatalogue, EveryIdOfTheLargeCompanyIsInTheContentCatalogue) {
  Catalogue catalogue;
  IdWalk walk(catalogue);
  walk.Walk(JsonElement::Parse(Brindlemoor::Fixtures::MakeCompanyDocument()));
  // Without a lower bound, a walk that matched no member names would find no unknown ids and pass.
  EXPECT_GT(walk.Checked, 1000);
  // The streamed message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(walk.Unknown.empty()) << walk.Unknown.size() << " unknown ids, the first: " << walk.Unknown.front();
}

}  // namespace
