/*
 * Checks the equipment templates, the affixes and the named groups of template ids that connect
 * them. Affixes refer to templates through lists, several of which are the very group objects, and
 * AffixWeights() adds weights per template and affix; the tests follow these references in both
 * directions. The remaining tests cover weapon lookups, the text shown for an affix, and record
 * equality, which compares lists by identity.
 */
#include "Quorvane.Content/EquipmentContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Quorvane.Content/GameContent.h"

#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using ContentTests::Ids;
using ContentTests::Keys;
using namespace Quorvane::Core::Literals;
using Quorvane::Content::EquipmentAffixDefinition;
using Quorvane::Content::EquipmentContent;
using Quorvane::Content::EquipmentTemplate;
using Quorvane::Core::List;
using Quorvane::Core::Text;

// Returns the contents as a plain vector, so that a comparison looks at the items and not at which
// list object holds them.
std::vector<std::string> Items(const List<std::string>& list) { return list.Items(); }

// This and the next helper dereference the lookup at once, so the id must exist. They return the
// shared row; the tests below copy it before they change it.
const EquipmentTemplate& Template(const std::string& id) { return *EquipmentContent::Templates().TryGet(id); }
const EquipmentAffixDefinition& Affix(const std::string& id) { return *EquipmentContent::Affixes().TryGet(id); }

// Pins the first, last and one middle entry of the longer tables and the full order of the short
// ones. The size checks are ASSERTs because fixed indexes follow.
TEST(EquipmentContent, TablesEnumerateInTableOrder) {
  EXPECT_EQ(EquipmentContent::Slots(), (std::vector<std::string>{"main-hand", "off-hand", "armor", "accessory"}));
  const std::vector<std::string> templates = Keys(EquipmentContent::Templates());
  ASSERT_EQ(templates.size(), 19u);
  EXPECT_EQ(templates.front(), "starter-weapon");
  EXPECT_EQ(templates[9], "charm");
  EXPECT_EQ(templates.back(), "focus");
  const std::vector<std::string> affixes = Keys(EquipmentContent::Affixes());
  ASSERT_EQ(affixes.size(), 8u);
  EXPECT_EQ(affixes.front(), "keen");
  EXPECT_EQ(affixes[4], "masterwork");
  EXPECT_EQ(affixes.back(), "warded");
  EXPECT_EQ(Keys(EquipmentContent::AffixWeights()),
            (std::vector<std::string>{"pike", "bow", "shield", "charm", "compounding-kit"}));
  EXPECT_EQ(Keys(*EquipmentContent::AffixWeights().TryGet("charm")),
            (std::vector<std::string>{"reinforced", "warded"}));
  // The 0 is the fallback for a missing weight, so an absent entry would fail here as 0 instead of
  // ending the test run.
  EXPECT_EQ(EquipmentContent::AffixWeights().TryGet("bow")->GetOr("venomous", 0), 6);
}

// Decimal equality ignores trailing zeros, so the scale is checked through the text: 0.50 would
// equal 0.5 but print differently.
TEST(EquipmentContent, TemplateValuesKeepTheirScale) {
  EXPECT_EQ(Template("charm").Weight, 0.5_m);
  EXPECT_EQ(Template("charm").Weight.ToString(), "0.5");
  EXPECT_EQ(Template("crossbow").BuyPrice.ToString(), "16");
  EXPECT_TRUE(Template("pike").TwoHanded);
  EXPECT_EQ(Items(Template("pike").Jobs), (std::vector<std::string>{"pikeman", "handler"}));
  // A template with no listed jobs carries an empty list, not a null one; both checks are needed
  // to tell the two apart.
  EXPECT_FALSE(Template("leather-armor").Jobs.IsNull());
  EXPECT_EQ(Template("leather-armor").Jobs.Count(), 0u);
  EXPECT_EQ(Template("shield").FlatArmor, 0.4);
  EXPECT_EQ(Template("farm-tool").ProductionBonus, 0.05);
}

// Follows every id stored in a group, affix or weight table to the template, job or slot it names.
// Lookups match exact case, so a miscased id in the data fails as well.
TEST(EquipmentContent, GroupsAndAffixesNameRealTemplates) {
  const auto& templates = EquipmentContent::Templates();
  const auto& jobs = Quorvane::Content::GameContent::Jobs();
  const std::set<std::string> slots(EquipmentContent::Slots().begin(), EquipmentContent::Slots().end());
  for (const auto& [id, item] : templates) {
    EXPECT_EQ(item.Id, id);
    EXPECT_EQ(slots.count(item.Slot), 1u) << id;
    for (const auto& job : item.Jobs) EXPECT_NE(jobs.TryGet(job), nullptr) << id << " " << job;
  }
  // Takes the addresses of the groups so one loop can visit them all without copying the lists.
  for (const auto* group :
       {&EquipmentContent::Weapons(), &EquipmentContent::RecruitTemplates(), &EquipmentContent::ProtectiveTemplates(),
        &EquipmentContent::ProductionTools(), &EquipmentContent::DurableTemplates()})
    for (const auto& id : *group) EXPECT_NE(templates.TryGet(id), nullptr) << id;
  for (const auto& [id, affix] : EquipmentContent::Affixes()) {
    EXPECT_EQ(affix.Id, id);
    EXPECT_TRUE(affix.Implemented) << id;
    // The range must have some width: equal bounds fail as well as reversed ones.
    EXPECT_LT(affix.Min, affix.Max) << id;
    for (const auto& templateId : affix.Templates) EXPECT_NE(templates.TryGet(templateId), nullptr) << id;
  }
  // Every weighted affix is one the template can carry.
  for (const auto& [templateId, weights] : EquipmentContent::AffixWeights())
    for (const auto& [affixId, weight] : weights) {
      const EquipmentAffixDefinition* affix = EquipmentContent::Affixes().TryGet(affixId);
      // Must be an ASSERT, because the next check reads through the pointer.
      ASSERT_NE(affix, nullptr) << affixId;
      EXPECT_NE(std::find(affix->Templates.begin(), affix->Templates.end(), templateId), affix->Templates.end())
          << templateId << " " << affixId;
    }
  // Durable: every template but the two starters, the charm and the focus.
  std::vector<std::string> durable;
  // Rebuilds the list from the template table in its order, 19 templates less 4 exceptions. A new
  // template is therefore expected to be durable unless it is excluded here, and must stand at the
  // matching position.
  for (const auto& [id, item] : templates)
    if (id != "starter-weapon" && id != "starter-tool" && id != "charm" && id != "focus") durable.push_back(id);
  EXPECT_EQ(Items(EquipmentContent::DurableTemplates()), durable);
  EXPECT_EQ(Items(EquipmentContent::Weapons()), (std::vector<std::string>{"sword", "pike", "bow", "crossbow"}));
  EXPECT_EQ(Items(EquipmentContent::RecruitTemplates()), (std::vector<std::string>{"sword"}));
}

// Identity matters beyond saving memory: an affix given its own copy of a group would no longer
// equal an otherwise identical affix that uses the group itself. The last two affixes have one
// template each, so just their contents are checked.
TEST(EquipmentContent, AffixesShareTheGroupListObjects) {
  EXPECT_TRUE(Affix("keen").Templates.SameAs(EquipmentContent::Weapons()));
  EXPECT_TRUE(Affix("venomous").Templates.SameAs(EquipmentContent::Weapons()));
  EXPECT_TRUE(Affix("reinforced").Templates.SameAs(EquipmentContent::ProtectiveTemplates()));
  EXPECT_TRUE(Affix("warded").Templates.SameAs(EquipmentContent::ProtectiveTemplates()));
  EXPECT_TRUE(Affix("durable").Templates.SameAs(EquipmentContent::DurableTemplates()));
  EXPECT_TRUE(Affix("efficient").Templates.SameAs(EquipmentContent::ProductionTools()));
  EXPECT_EQ(Items(Affix("masterwork").Templates), (std::vector<std::string>{"smith-tools"}));
  EXPECT_EQ(Items(Affix("regenerating").Templates), (std::vector<std::string>{"leather-armor"}));
}

// The starter weapon does not count as a weapon, in line with the Weapons() group. Miscased, empty
// and null ids give false and 0 rather than failing, and of the weapons the crossbow alone has
// penetration.
TEST(EquipmentContent, IsWeaponAndPenetration) {
  struct Case {
    Text id;
    bool weapon;
    double penetration;
  };
  const Case cases[] = {
      {"sword", true, 0},           {"pike", true, 0},    {"bow", true, 0},
      {"crossbow", true, 3},        {"Sword", false, 0},  {"Crossbow", false, 0},
      {"starter-weapon", false, 0}, {"shield", false, 0}, {"", false, 0},
      {Text(), false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EquipmentContent::IsWeapon(c.id), c.weapon) << c.id.Get();
    EXPECT_EQ(EquipmentContent::WeaponPenetration(c.id), c.penetration) << c.id.Get();
  }
}

// Each affix has its own wording, with either two decimals or a whole percentage. Halves round
// away from zero in both: 0.125 becomes 0.13 as an amount and 12.5%, shown as 13%, as a share.
TEST(EquipmentContent, DescribeAffix) {
  struct Case {
    const char* id;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"keen", 0.5, "KEEN +0.50 DMG"},
      {"reinforced", 0.125, "REINFORCED +0.13 ARMOR"},
      {"durable", 0.12, "DURABLE -12% WEAR"},
      {"durable", 0.125, "DURABLE -13% WEAR"},  // "0": halves away from zero, no decimals
      {"efficient", 0.035, "EFFICIENT +4% WORK"},
      {"masterwork", 0.1, "MASTERWORK +10% REROLL"},
      {"masterwork", 0.075, "MASTERWORK +8% REROLL"},
      {"regenerating", 0.1, "REGENERATING +0.10 HEALTH PER SEC IN CONTACT"},
      {"venomous", 0.3, "VENOMOUS 0.30 POISON PER SEC FOR 4 SEC"},
      {"warded", 0.25, "WARDED -25% LINGERING DMG"},
      {"warded", 0.125, "WARDED -13% LINGERING DMG"},
      // Not an affix: the id in capitals and the value.
      {"sword", 1.5, "SWORD 1.50"},
      {"Keen", 0.5, "KEEN 0.50"},
      {"", 2, " 2.00"},
  };
  // An unknown id skips the sign and unit, so "Keen" loses its DMG suffix even though it prints in
  // the same capitals as "keen". An empty id leaves the separating space in front of the number.
  for (const Case& c : cases) EXPECT_EQ(EquipmentContent::DescribeAffix(c.id, c.value), c.expected) << c.id;
}

TEST(EquipmentContent, LookupsAreCaseSensitive) {
  EXPECT_EQ(EquipmentContent::Templates().TryGet("Sword"), nullptr);
  EXPECT_EQ(EquipmentContent::Affixes().TryGet("KEEN"), nullptr);
}

// Shows both sides of identity comparison: equal items in another list make records differ, while
// records from different rows can be equal if they share the list.
TEST(EquipmentContent, RecordsCompareListsByIdentity) {
  EquipmentTemplate a = Template("pike");
  EquipmentTemplate b = a;  // shares the job list
  // Changes the scale of the weight but not its value, so equality and hash must both stay the
  // same.
  b.Weight = 4.00_m;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  b.Jobs = List<std::string>::From(a.Jobs.Items());  // equal items, another list
  EXPECT_NE(a, b);

  EquipmentAffixDefinition keen = Affix("keen");
  EquipmentAffixDefinition venomous = Affix("venomous");
  // Overwrites the fields in which the two affixes may differ but leaves Templates alone. The
  // comparison then rests on that list, which both take from Weapons().
  venomous.Id = keen.Id;
  venomous.Name = keen.Name;
  venomous.Stat = keen.Stat;
  venomous.Min = keen.Min;
  venomous.Max = keen.Max;
  venomous.Weight = keen.Weight;
  venomous.Notes = keen.Notes;
  EXPECT_EQ(venomous, keen);  // the same Weapons list
  EXPECT_EQ(Template("charm").ToString(),
            "EquipmentTemplate { Id = charm, Name = Plain iron charm, Slot = accessory, TwoHanded = False, "
            "Jobs = [], DamageBonus = 0, FlatArmor = 0.1, Range = 0, ProductionBonus = 0, Weight = 0.5, "
            "TimberCost = 1, IronCost = 1, BuyPrice = 8 }");
}

}  // namespace
