/*
 * Builds the central tables of jobs, facilities, enemies and resource weights, joining rows
 * written here with rows from the ability, companion and enemy content. Data() constructs them
 * together on the first accessor call, and the accessors then return views of that one object.
 * Lookups by job id go through CombatProfile, which adds the recruit to what the job table knows.
 */
#include "Quorvane.Content/GameContent.h"

#include <vector>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Content/EnemyContent.h"
#include "Quorvane.Content/KeyedTable.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

// All tables of the class, built together on first use in this order. Building
// the job table is what first builds AbilityContent and CompanionContent, and
// the enemy table EnemyContent, when nothing used them before.
struct Tables {
  Core::Decimal constant1;
  Core::OrderedMap<std::string, Core::Decimal> resourceWeights;
  Core::OrderedMap<std::string, JobDefinition> jobs;
  Core::OrderedMap<std::string, FacilityDefinition> facilities;
  Core::OrderedMap<std::string, EnemyDefinition> enemies;
  // Kept apart from the job table, so code that walks Jobs() does not meet it; CombatProfile joins
  // the two.
  JobDefinition recruit;

  Tables() {
    constant1 = 50_m;

    // LogisticsContent::Weight multiplies by these figures and counts a resource without an entry
    // as 0, so a new resource needs a row here to weigh anything. At 0.01, 100 gold weigh as much
    // as one food.
    resourceWeights.Set("food", 1_m);
    resourceWeights.Set("timber", 2_m);
    resourceWeights.Set("iron", 3_m);
    resourceWeights.Set("gold", 0.01_m);
    resourceWeights.Set("medical", 0.01_m);

    // Id, Name, Career, Health, Damage, Range, AttackSeconds, FoodPerHour, GoldPerHour.
    std::vector<JobDefinition> baseJobs = {
        {"shield-bearer", "Shield bearer", "Military", 180, 8, 1, 2, 1.5_m, 2_m},
        {"pikeman", "Pikeman", "Military", 110, 15, 2, 2.4, 1.25_m, 1.5_m},
        {"archer", "Archer", "Military", 80, 12, 3, 2.2, 1_m, 1.5_m},
        {"field-medic", "Field medic", "Military", 85, 0, 3, 3, 1_m, 2_m},
        {"farmer", "Farmer", "Economic", 65, 2, 1, 3, 1_m, 1_m},
        {"lumberjack", "Lumberjack", "Economic", 75, 2, 1, 3, 1.25_m, 1_m},
        {"miner", "Miner", "Economic", 75, 2, 1, 3, 1.25_m, 1.25_m},
        {"builder", "Builder", "Economic", 70, 2, 1, 3, 1_m, 1.25_m},
        {"forge-artisan", "Forge artisan", "Economic", 70, 2, 1, 3, 1_m, 1.5_m},
        {"medical-supplier", "Medical supplier", "Economic", 70, 2, 1, 3, 1_m, 1.25_m},
        {"medical-attendant", "Medical attendant", "Economic", 70, 2, 1, 3, 1_m, 1.25_m},
        {"supply-runner", "Supply runner", "Economic", 70, 2, 1, 3, 1_m, 1.25_m},
    };
    // The call order fixes the table order: the twelve base jobs come first, then the other
    // sources. Ids must be unique across all five, not just within one, because a repeat throws.
    // The exception leaves Data() uninitialised, so the accessor that triggered the build fails
    // and the next call tries again.
    AddKeyed(jobs, baseJobs, &JobDefinition::Id);
    // The sources called from here on must not call a GameContent accessor while they build their
    // own tables: that would re-enter the initialisation of the static in Data(), which is
    // undefined behaviour.
    AddKeyed(jobs, AbilityContent::Jobs(), &JobDefinition::Id);
    AddKeyed(jobs, CompanionContent::Jobs(), &JobDefinition::Id);
    AddKeyed(jobs, AbilityContent::RosterJobs(), &JobDefinition::Id);
    AddKeyed(jobs, AbilityContent::ArmorJobs(), &JobDefinition::Id);

    // Id, Name, Timber, Iron, Gold.
    facilities = KeyedTable(
        std::vector<FacilityDefinition>{
            {"food-plot", "Food plot", 20_m, 0_m, 10_m},
            {"timber-worksite", "Timber worksite", 20_m, 0_m, 10_m},
            {"iron-worksite", "Iron worksite", 20_m, 10_m, 20_m},
            {"workshop", "Equipment workshop", 30_m, 20_m, 25_m},
            {"recovery-tent", "Recovery tent", 15_m, 5_m, 15_m},
            {"medical-workshop", "Medical-supply workshop", 25_m, 10_m, 20_m},
            {"forward-depot", "Forward supply depot", 25_m, 5_m, 10_m},
        },
        &FacilityDefinition::Id);

    // Id, Name, Health, Damage, Speed, AttackSeconds.
    std::vector<EnemyDefinition> baseEnemies = {
        {"blightling", "Blightling", 42, 4.2, 1.4, 3},
        {"ironhide", "Ironhide brute", 55, 6, 0.75, 4},
        {"hollow-soldier", "Hollow soldier", 49, 5, 1.2, 3},
        {"husk-guard", "Husk guard", 66, 7, 0.68, 4},
    };
    AddKeyed(enemies, baseEnemies, &EnemyDefinition::Id);
    AddKeyed(enemies, EnemyContent::Templates(), &EnemyDefinition::Id);

    // Values are matched to fields by position. Health, damage, range and attack seconds are all
    // doubles, so two swapped numbers would still compile. Here 6 damage every 2.6 seconds gives
    // about 2.3 a second, against about 5.5 for the archer's 12 every 2.2.
    recruit = {"recruit", "Recruit", "Military", 60, 6, 1, 2.6, 1_m, 1_m};
  }
};

const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

Core::Decimal GameContent::Constant1() { return Data().constant1; }
const Core::OrderedMap<std::string, Core::Decimal>& GameContent::ResourceWeights() { return Data().resourceWeights; }
const Core::OrderedMap<std::string, JobDefinition>& GameContent::Jobs() { return Data().jobs; }
const Core::OrderedMap<std::string, FacilityDefinition>& GameContent::Facilities() { return Data().facilities; }
const Core::OrderedMap<std::string, EnemyDefinition>& GameContent::Enemies() { return Data().enemies; }
const JobDefinition& GameContent::Recruit() { return Data().recruit; }

// "pikeman" returns its row of the job table, "recruit" misses there and returns the separate
// profile, and "blightling", an enemy id, returns nullptr, so callers must test the result. The
// pointer leads into the shared tables and is not the caller's to free.
const JobDefinition* GameContent::CombatProfile(const std::string& jobId) {
  const Tables& tables = Data();
  // The job table is asked first, so a job added under the id "recruit" would hide the profile
  // that Recruit() returns.
  if (const JobDefinition* job = tables.jobs.TryGet(jobId)) return job;
  return jobId == "recruit" ? &tables.recruit : nullptr;
}

}  // namespace Quorvane::Content
