/*
 * Defines what a nation's shared war effort runs on: risk tiers, duties, fundable advantages, and
 * the resource values and limits around them. One Tables object is filled on first use and read
 * through the accessors afterwards. The three keyed tables go through KeyedTable, which keeps row
 * order and throws on a repeated id, so a faulty row surfaces at the first access to any of this
 * data.
 */
#include "Quorvane.Content/NationalContent.h"

#include "Quorvane.Content/KeyedTable.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

struct Tables {
  Core::Decimal tourFood;
  Core::Decimal tourGold;
  Core::Decimal constant3;
  Core::OrderedMap<std::string, Core::Decimal> resourceValues;
  Core::Decimal constant4;
  // Differs from the LogisticsContent list of the same name, which holds food and gold; the two
  // are independent.
  std::vector<std::string> reserveResources;
  Core::Decimal constant5;
  Core::Decimal constant6;
  // The summaries repeat the numbers of their rows as text, so a change has to be made in both
  // places. For "high", the margin 4, valor 4, experience 20 and readiness 0.9 appear as +4
  // enemies, 4 valor, 20 experience and 90% health.
  Core::OrderedMap<std::string, NationalTier> tiers;
  // No job stands in both duties, and the economic base jobs such as farmer and miner stand in
  // neither. The job ids are plain strings that have to match the ids of GameContent::Jobs();
  // KeyedTable checks the duty ids alone, so a misspelt job would raise no error here.
  Core::OrderedMap<std::string, NationalDuty> duties;
  // The unit of Power depends on the row: the palisade's 30 is a distance, the siege battery's
  // 0.15 a share of enemy health. Code that reads it must know which advantage it has.
  Core::OrderedMap<std::string, NationalAdvantage> advantages;
  Core::Decimal reserveCapacity;

  Tables() {
    tourFood = 5_m;
    tourGold = 5_m;
    constant3 = 20_m;
    // At these values the siege battery's 40 timber and 30 iron come to 40 * 1 + 30 * 2 = 100, the
    // same as the field hospital's 2000 medical at 0.05.
    resourceValues.Set("food", 1_m);
    resourceValues.Set("timber", 1_m);
    resourceValues.Set("iron", 2_m);
    resourceValues.Set("gold", 1_m);
    resourceValues.Set("medical", 0.05_m);
    constant4 = 50_m;
    reserveResources = {"medical"};
    constant5 = 5_m;
    constant6 = 0.1_m;

    // Id, Name, CompletionValor, MinExperience, MinReadiness, EnemyMargin, Summary.
    tiers = KeyedTable(
        std::vector<NationalTier>{
            {"low", "Low risk", 1, 0, 0.5, 1, "REAR SECTORS: +1 ENEMY PER SECTOR. 1 VALOR PER TROOP. 50% HEALTH."},
            {"standard", "Standard risk", 2, 0, 0.75, 2,
             "LINE SECTORS: +2 ENEMIES PER SECTOR. 2 VALOR PER TROOP. 75% HEALTH."},
            {"high", "High risk", 4, 20, 0.9, 4,
             "SPEARHEAD: +4 ENEMIES PER SECTOR. 4 VALOR PER TROOP. 90% HEALTH, 20 EXPERIENCE."},
        },
        &NationalTier::Id);

    // Id, Name, Jobs, CompletionBonus, Summary.
    duties = KeyedTable(
        std::vector<NationalDuty>{
            {"frontline", "Frontline",
             Core::List<std::string>{"shield-bearer", "pikeman", "sentinel", "rearguard", "bulwark", "armor-breaker"},
             1, "HOLD THE ROAD. +1 VALOR PER TROOP. MELEE JOBS WITH A WORKING WEAPON."},
            {"support", "Support",
             Core::List<std::string>{"archer", "field-medic", "antidote-specialist", "trauma-specialist", "handler",
                                     "bondwarden", "conjurer", "elemental-novice", "frost-adept", "crossbowman",
                                     "arbalester"},
             0, "RANGED, MEDICAL, BEAST AND SPELL JOBS WITH THEIR WORKING MAIN-HAND ITEM."},
        },
        &NationalDuty::Id);

    // Id, Name, Threshold, Cost (a map of its own each), Power, Summary.
    advantages = KeyedTable(
        std::vector<NationalAdvantage>{
            {"palisade", "Palisade line", true, Core::Map<std::string, Core::Decimal>{{"timber", 60_m}}, 30,
             "60 TIMBER. EVERY SECTOR'S ENEMIES START 30 FARTHER FROM THE LINE."},
            {"siege-battery", "Siege battery", true,
             Core::Map<std::string, Core::Decimal>{{"timber", 40_m}, {"iron", 30_m}}, 0.15,
             "40 TIMBER + 30 IRON. OPENING BOMBARDMENT REMOVES 15% OF EVERY SECTOR ENEMY'S HEALTH."},
            {"field-hospital", "Field hospital", false, Core::Map<std::string, Core::Decimal>{{"medical", 2000_m}},
             0.05, "MEDICINE, UP TO 2000 DOSES. HEALS WOUNDED FIELDED TROOPS 0.5 HP/S FOR 0.1 DOSE PER HP."},
        },
        &NationalAdvantage::Id);

    // Equal to the field hospital's medical cost but written separately, so changing one leaves
    // the other as it was.
    reserveCapacity = 2000_m;
  }
};

// Initialisation of a local static runs once even when several threads arrive together; the others
// wait until the tables are complete.
const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

Core::Decimal NationalContent::TourFood() { return Data().tourFood; }
Core::Decimal NationalContent::TourGold() { return Data().tourGold; }
Core::Decimal NationalContent::Constant3() { return Data().constant3; }
const Core::OrderedMap<std::string, Core::Decimal>& NationalContent::ResourceValues() { return Data().resourceValues; }
Core::Decimal NationalContent::Constant4() { return Data().constant4; }
const std::vector<std::string>& NationalContent::ReserveResources() { return Data().reserveResources; }
Core::Decimal NationalContent::Constant5() { return Data().constant5; }
Core::Decimal NationalContent::Constant6() { return Data().constant6; }
const Core::OrderedMap<std::string, NationalTier>& NationalContent::Tiers() { return Data().tiers; }
const Core::OrderedMap<std::string, NationalDuty>& NationalContent::Duties() { return Data().duties; }
const Core::OrderedMap<std::string, NationalAdvantage>& NationalContent::Advantages() { return Data().advantages; }
Core::Decimal NationalContent::ReserveCapacity() { return Data().reserveCapacity; }

}  // namespace Quorvane::Content
