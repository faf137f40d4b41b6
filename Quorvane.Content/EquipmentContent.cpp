/*
 * Holds the equipment catalogue: item templates, the affixes they can carry and the wording that
 * shows an affix to the player. One constructor builds the tables on first use, and the accessors
 * return const references into that single instance. Id lists such as the weapons come before the
 * affix rows, which take them to say which templates may carry an affix. The weapon test and the
 * penetration figure compare ids directly and do not touch the tables. The affix text looks up the
 * affix by id, then picks its phrase by the affix's stat.
 */
#include "Quorvane.Content/EquipmentContent.h"

#include <utility>

#include "Quorvane.Content/KeyedTable.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Quorvane::Content {

namespace {

using namespace Quorvane::Core::Literals;
using Core::List;
using Core::OrderedMap;

using Jobs = List<std::string>;

// Seconds a venomous hit keeps poisoning; the phrase states it, the affix does not carry it.
constexpr int VenomSeconds = 4;

// All tables of the class, built together in this order on first use.
struct Tables {
  std::vector<std::string> slots;
  OrderedMap<std::string, EquipmentTemplate> templates;
  List<std::string> weapons;
  List<std::string> recruitTemplates;
  List<std::string> protectiveTemplates;
  List<std::string> productionTools;
  List<std::string> durableTemplates;
  OrderedMap<std::string, EquipmentAffixDefinition> affixes;
  OrderedMap<std::string, OrderedMap<std::string, std::int32_t>> affixWeights;

  Tables() {
    // Each template row below uses one of these four names as its Slot.
    slots = {"main-hand", "off-hand", "armor", "accessory"};

    // Id, Name, Slot, TwoHanded, Jobs, DamageBonus, FlatArmor, Range, ProductionBonus,
    // Weight, TimberCost, IronCost, BuyPrice.
    EquipmentTemplate rows[] = {
        {"starter-weapon", "Unselected starter weapon", "main-hand", false, Jobs::New(), 0, 0, 1, 0, 2_m, 2_m, 2_m,
         10_m},
        {"starter-tool", "Unselected starter tools", "main-hand", false, Jobs::New(), 0, 0, 1, 0, 3_m, 2_m, 2_m, 10_m},
        {"sword", "Arming sword", "main-hand", false, Jobs{"shield-bearer"}, 1, 0, 1, 0, 2_m, 2_m, 2_m, 12_m},
        {"pike", "Infantry pike", "main-hand", true, Jobs{"pikeman", "handler"}, 2, 0, 2, 0, 4_m, 3_m, 2_m, 14_m},
        {"bow", "Short bow", "main-hand", true, Jobs{"archer"}, 1, 0, 3, 0, 2_m, 3_m, 1_m, 12_m},
        {"crossbow", "Crossbow", "main-hand", true, Jobs{"crossbowman"}, 2, 0, 3, 0, 4_m, 3_m, 3_m, 16_m},
        {"medic-kit", "Field treatment kit", "main-hand", false, Jobs{"field-medic"}, 0, 0, 1, 0, 3_m, 2_m, 1_m, 12_m},
        {"shield", "Round shield", "off-hand", false, Jobs{"shield-bearer"}, 0, 0.4, 0, 0, 5_m, 2_m, 2_m, 12_m},
        {"leather-armor", "Padded leather armor", "armor", false, Jobs::New(), 0, 0.3, 0, 0, 8_m, 2_m, 2_m, 15_m},
        {"charm", "Plain iron charm", "accessory", false, Jobs::New(), 0, 0.1, 0, 0, 0.5_m, 1_m, 1_m, 8_m},
        {"farm-tool", "Farm tools", "main-hand", false, Jobs{"farmer"}, 0, 0, 1, 0.05, 3_m, 2_m, 2_m, 10_m},
        {"logging-axe", "Logging axe", "main-hand", true, Jobs{"lumberjack"}, 0, 0, 1, 0.05, 4_m, 2_m, 2_m, 10_m},
        {"pickaxe", "Mining pick", "main-hand", true, Jobs{"miner"}, 0, 0, 1, 0.05, 5_m, 2_m, 2_m, 10_m},
        {"builders-tools", "Builder's tools", "main-hand", false, Jobs{"builder"}, 0, 0, 1, 0.05, 4_m, 2_m, 2_m, 10_m},
        {"smith-tools", "Smith's tools", "main-hand", false, Jobs{"forge-artisan"}, 0, 0, 1, 0.05, 4_m, 2_m, 2_m, 10_m},
        {"compounding-kit", "Medical compounding kit", "main-hand", false, Jobs{"medical-supplier"}, 0, 0, 1, 0, 3_m,
         2_m, 2_m, 10_m},
        {"nursing-kit", "Recovery nursing kit", "main-hand", false, Jobs{"medical-attendant"}, 0, 0, 1, 0, 3_m, 2_m,
         2_m, 10_m},
        {"carrying-frame", "Supply carrying frame", "main-hand", true, Jobs{"supply-runner"}, 0, 0, 1, 0, 5_m, 2_m, 2_m,
         10_m},
        {"focus", "Conjuring focus", "main-hand", false, Jobs{"conjurer", "elemental-novice"}, 0, 0, 1, 0, 1_m, 1_m,
         1_m, 12_m},
    };
    // Row order matters beyond this table: the basic craft recipes are generated by walking the
    // templates, so they come out in the same order.
    templates = KeyedTable(std::move(rows), &EquipmentTemplate::Id);

    // These lists must be filled before affixRows is built, because the rows take them as their
    // Templates. IsWeapon spells out the same four ids, so a new weapon has to be added in both
    // places.
    weapons = {"sword", "pike", "bow", "crossbow"};
    recruitTemplates = {"sword"};
    // These are exactly the templates with a FlatArmor above 0: 0.4, 0.3 and 0.1.
    protectiveTemplates = {"shield", "leather-armor", "charm"};
    // Membership does not follow ProductionBonus: compounding-kit is listed with a bonus of 0,
    // while smith-tools has 0.05 but is left out and gets the masterwork affix instead.
    productionTools = {"farm-tool", "logging-axe", "pickaxe", "builders-tools", "compounding-kit"};
    // Leaves out charm, focus and the two starter items. As focus is in none of the other lists
    // either, no affix row names it.
    durableTemplates = {"sword",           "pike",        "bow",           "crossbow", "medic-kit",      "shield",
                        "leather-armor",   "farm-tool",   "logging-axe",   "pickaxe",  "builders-tools", "smith-tools",
                        "compounding-kit", "nursing-kit", "carrying-frame"};

    // Id, Name, Stat, Min, Max, Templates, Weight, Implemented, Notes.
    EquipmentAffixDefinition affixRows[] = {
        {"keen", "Keen", "damage", 0.25, 0.75, weapons, 10, true,
         "Adds flat basic and ability weapon damage while the weapon is functional."},
        {"reinforced", "Reinforced", "armor", 0.05, 0.15, protectiveTemplates, 10, true,
         "Adds flat mitigation while the item is functional."},
        {"durable", "Durable", "wear-resistance", 0.05, 0.15, durableTemplates, 6, true,
         "Reduces use wear and permanent wear of this item; the item's wear factor never falls below MinWearFactor."},
        {"efficient", "Efficient", "production", 0.02, 0.05, productionTools, 10, true,
         "Adds to the gathering, construction and medical production multiplier."},
        {"masterwork", "Masterwork", "craft-reroll", 0.05, 0.15, List<std::string>{"smith-tools"}, 8, true,
         "Distinctive: worn smith's tools add this chance to reroll a low base quality on items they craft."},
        {"regenerating", "Regenerating", "combat-regeneration", 0.05, 0.15, List<std::string>{"leather-armor"}, 4, true,
         "Distinctive: heals the wearer this much health per second while their lane has an enemy in contact."},
        {"venomous", "Venomous", "on-hit-condition", 0.3, 0.8, weapons, 4, true,
         "Distinctive: a basic weapon hit poisons the enemy for this much damage per second over VenomSeconds (one "
         "venom per enemy; the strongest applies)."},
        {"warded", "Warded", "resistance", 0.1, 0.25, protectiveTemplates, 5, true,
         "Distinctive: reduces lingering poison, spore and bleeding damage the wearer takes; worn wards stack up to "
         "MaxWard."},
    };
    // Keyed by affix id, which is what DescribeAffix looks up. The stat is a separate key: "keen"
    // is the id and "damage" the stat.
    affixes = KeyedTable(std::move(affixRows), &EquipmentAffixDefinition::Id);

    // Weights for single templates that differ from the affix's own Weight: on a pike, keen has 12
    // against 10 in its row and venomous 3 against 4. An affix named here should also list the
    // template in its Templates, as all of these do. Templates such as sword have no entry, and
    // durable is not named for any template, so readers must expect missing keys at both levels.
    affixWeights.Set("pike", {{"keen", 12}, {"venomous", 3}});
    affixWeights.Set("bow", {{"keen", 8}, {"venomous", 6}});
    affixWeights.Set("shield", {{"reinforced", 12}, {"warded", 4}});
    affixWeights.Set("charm", {{"reinforced", 6}, {"warded", 10}});
    affixWeights.Set("compounding-kit", {{"efficient", 12}});
  }
};

// The static is built on the first call, and once only even if threads race for it. Code run by
// the constructor must not use the accessors, since they would enter this initializer again, which
// is undefined behaviour.
const Tables& Get() {
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<std::string>& EquipmentContent::Slots() { return Get().slots; }
const Core::OrderedMap<std::string, EquipmentTemplate>& EquipmentContent::Templates() { return Get().templates; }
const Core::List<std::string>& EquipmentContent::Weapons() { return Get().weapons; }
const Core::List<std::string>& EquipmentContent::RecruitTemplates() { return Get().recruitTemplates; }
const Core::List<std::string>& EquipmentContent::ProtectiveTemplates() { return Get().protectiveTemplates; }
const Core::List<std::string>& EquipmentContent::ProductionTools() { return Get().productionTools; }
const Core::List<std::string>& EquipmentContent::DurableTemplates() { return Get().durableTemplates; }
const Core::OrderedMap<std::string, EquipmentAffixDefinition>& EquipmentContent::Affixes() { return Get().affixes; }
const Core::OrderedMap<std::string, Core::OrderedMap<std::string, std::int32_t>>& EquipmentContent::AffixWeights() {
  return Get().affixWeights;
}

// The slot cannot decide this, since tools are main-hand items as well. Craft recipes rely on the
// answer to choose the jobs for a basic recipe. Because it needs no table, it can be called at any
// time, even while tables are being built.
bool EquipmentContent::IsWeapon(const Core::Text& templateId) {
  return templateId == "sword" || templateId == "pike" || templateId == "bow" || templateId == "crossbow";
}

// Only the crossbow has a value; the other three weapons give 0, just like items that are no
// weapon.
double EquipmentContent::WeaponPenetration(const Core::Text& templateId) { return templateId == "crossbow" ? 3 : 0; }

// Turns an affix and its rolled value into a short upper-case phrase. Flat amounts keep two
// decimals, so keen at 0.5 reads "KEEN +0.50 DMG"; shares are multiplied by 100 and shown as whole
// percents, so durable at 0.1 reads "DURABLE -10% WEAR". The value is shown as given and is not
// held to the affix's Min and Max.
std::string EquipmentContent::DescribeAffix(std::string_view affixId, double value) {
  using Core::Format;
  const EquipmentAffixDefinition* affix = Affixes().TryGet(std::string(affixId));
  // An unknown id still gives readable text: "foo" with 1.5 becomes "FOO 1.50".
  if (affix == nullptr) return Core::InvariantUpper(affixId) + " " + Format(value, "0.00");
  const std::string& stat = affix->Stat;
  // The leading word is fixed per stat and not taken from the affix's Name, so renaming an affix
  // does not change its phrase, and a second affix with the same stat would read the same.
  if (stat == "damage") return "KEEN +" + Format(value, "0.00") + " DMG";
  if (stat == "armor") return "REINFORCED +" + Format(value, "0.00") + " ARMOR";
  if (stat == "on-hit-condition")
    return "VENOMOUS " + Format(value, "0.00") + " POISON PER SEC FOR " + Format(VenomSeconds, "0") + " SEC";
  if (stat == "combat-regeneration") return "REGENERATING +" + Format(value, "0.00") + " HEALTH PER SEC IN CONTACT";
  // The minus sign belongs to the wording: the value itself is positive and states how much wear
  // is taken away. The resistance phrase works the same way.
  if (stat == "wear-resistance") return "DURABLE -" + Format(value * 100, "0") + "% WEAR";
  if (stat == "craft-reroll") return "MASTERWORK +" + Format(value * 100, "0") + "% REROLL";
  if (stat == "production") return "EFFICIENT +" + Format(value * 100, "0") + "% WORK";
  if (stat == "resistance") return "WARDED -" + Format(value * 100, "0") + "% LINGERING DMG";
  // The eight affixes in the table all have a phrase above. This line serves an affix added with a
  // new stat, and shows its Name with the plain value and no unit.
  return Core::InvariantUpper(affix->Name) + " " + Format(value, "0.00");
}

}  // namespace Quorvane::Content
