/*
 * Supplies the companion side of the catalogue from one set of tables, built together on first use
 * and constant afterwards. Jobs, creatures, summons and curricula refer to each other by id text
 * alone, and nothing here checks that the ids match. The accessors return references into the
 * shared set, apart from the decimal constant, which is returned by value.
 */
#include "Quorvane.Content/CompanionContent.h"

#include "Quorvane.Content/KeyedTable.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

// The rows below are filled by position, so their values must follow the field order of each
// record type.
struct Tables {
  Core::Decimal constant1;
  std::vector<JobDefinition> jobs;
  // Keyed by each record's own Id. The hound cannot hold, so its training ticks and gold are zero;
  // the war boar's 6000 ticks are the ten minutes its description names, at 600 ticks a minute.
  Core::OrderedMap<std::string, CreatureDefinition> creatures;
  // Keyed by the summon's Id, not by the ability that calls it: look up "bound-shade", not
  // "call-shade". At the same tick rate, 300 and 450 ticks last 30 and 45 seconds.
  Core::OrderedMap<std::string, SummonDefinition> summons;
  std::vector<std::string> effectKeys;
  // The conjurer's basic active, "call-shade", is also the bound shade's AbilityId, so a rename
  // has to change both rows.
  std::vector<JobCurriculum> curricula;

  Tables() {
    constant1 = 5_m;

    // Id, Name, Career, Health, Damage, Range, AttackSeconds, FoodPerHour, GoldPerHour.
    jobs = {
        {"handler", "Handler", "Military", 100, 9, 2, 2.2, 1.25_m, 1.75_m},
        {"conjurer", "Conjurer", "Military", 75, 4, 1, 2.5, 1_m, 2_m},
    };

    // Id, Name, Health, Damage, Range, AttackSeconds, FoodPerHour, Price, MaxStock, CanHold,
    // HoldingTrainingTicks, HoldingTrainingGold, Description.
    creatures = KeyedTable(
        std::vector<CreatureDefinition>{
            {"hound", "Hound", 70, 7, 1, 1.6, 1_m, 40_m, 3, false, 0, 0_m,
             "Fast offensive companion with limited durability; never holds the road in this slice."},
            {"war-boar", "War boar", 150, 6, 1, 2.4, 2_m, 70_m, 2, true, 6000, 15_m,
             "Durable close-contact companion; blocks only after ten minutes of holding training."},
        },
        &CreatureDefinition::Id);

    // Id, AbilityId, Name, Health, Damage, Range, AttackSeconds, DurationTicks, CasterDeath, Disclosure.
    summons = KeyedTable(
        std::vector<SummonDefinition>{
            {"bound-shade", "call-shade", "Bound shade", 40, 5, 2, 1.5, 300, "dissipates",
             "Dissipates immediately if its conjurer falls."},
            {"bone-servant", "bind-servant", "Bone servant", 70, 6, 2, 2, 450, "persists",
             "Anchored: persists until its duration ends even if its conjurer falls."},
        },
        &SummonDefinition::Id);

    effectKeys = {"command", "companion-guard", "summon", "companion-training", "companion-upkeep", "summon-duration"};

    // JobId, Discipline, Rank, BasicActiveId, BasicPassiveId, RequiredExperience.
    curricula = {
        {"handler", "Beast bonding", 1, "bond-command", "kennel-lore", 0},
        {"conjurer", "Conjuration", 1, "call-shade", "steady-binding", 0},
    };
  }
};

// The local static makes a first call from two threads at once build the tables a single time,
// while the other caller waits.
const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

Core::Decimal CompanionContent::Constant1() { return Data().constant1; }
const std::vector<JobDefinition>& CompanionContent::Jobs() { return Data().jobs; }
const Core::OrderedMap<std::string, CreatureDefinition>& CompanionContent::Creatures() { return Data().creatures; }
const Core::OrderedMap<std::string, SummonDefinition>& CompanionContent::Summons() { return Data().summons; }
const std::vector<std::string>& CompanionContent::EffectKeys() { return Data().effectKeys; }
const std::vector<JobCurriculum>& CompanionContent::Curricula() { return Data().curricula; }

}  // namespace Quorvane::Content
