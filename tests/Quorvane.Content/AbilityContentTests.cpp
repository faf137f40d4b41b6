/*
 * Pins the ability, curriculum and job tables against literals and against one another. Ids and
 * positions are fixed first; then the separate lists are looked up row by row in the joined
 * tables, so a row that is lost, moved or altered on the way shows up. Later tests check the rules
 * that rows share, the lookup and text functions, and how records compare and print. The tests
 * pass no state to each other beyond the static tables, and the last one runs in a child process
 * because it needs those tables unbuilt. A deliberate content change has to be matched in the
 * literals here.
 */
#include "Quorvane.Content/AbilityContent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Quorvane.Content/AptitudeContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"

#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using ContentTests::Ids;
using ContentTests::Keys;
using namespace Quorvane::Core::Literals;
using Quorvane::Content::AbilityContent;
using Quorvane::Content::AbilityDefinition;
using Quorvane::Content::CompanionContent;
using Quorvane::Content::JobCurriculum;
using Quorvane::Core::Text;

// Looks up one row and throws with the id when it is absent, so a mistyped id ends the running
// test with a readable message and no null pointer is followed. The result refers to the table's
// row; a test that wants to alter a row has to copy it first.
const AbilityDefinition& Ability(const std::string& id) {
  const AbilityDefinition* ability = AbilityContent::Abilities().TryGet(id);
  if (ability == nullptr) throw std::out_of_range("no ability " + id);
  return *ability;
}

TEST(AbilityContent, AbilitiesEnumerateInTableOrder) {
  const std::vector<std::string> ids = Keys(AbilityContent::Abilities());
  // Stops the test on a wrong count, because the lines below index up to 139 and take the first
  // seven ids without further bounds checks.
  ASSERT_EQ(ids.size(), 140u);
  const std::vector<std::string> first = {
      "brace", "shield-check", "interpose", "guard-recovery", "shield-husbandry", "sweeping-thrust", "set-pike"};
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 7), first);
  // The sentinel and rearguard rows interleave; the companion block follows armorsmith.
  const std::map<std::size_t, std::string> middle = {
      {60, "watchful-guard"}, {62, "cover-withdrawal"}, {63, "shield-link"}, {79, "iron-care"},
      {80, "bond-command"},   {89, "quiet-focus"},      {90, "spark-bolt"},  {125, "power-bolt"}};
  // Positions are zero-based and several sit on the seams between the joined lists: 79 ends the
  // first 80 rows, 80 and 89 bound the ten companion rows, 90 opens the next 35, and 125 (80 + 10
  // + 35) opens the last 15.
  for (const auto& [index, id] : middle) EXPECT_EQ(ids[index], id) << index;
  EXPECT_EQ(ids[138], "armor-sense");
  EXPECT_EQ(ids[139], "deliberate-force");
}

// Rebuilds the table from its four source lists and demands the same rows in the same order. The
// order of the lists in this test is therefore part of what is checked.
TEST(AbilityContent, SequencesJoinIntoTheTable) {
  std::vector<std::string> joined;
  const std::vector<std::vector<AbilityDefinition>> parts = {
      AbilityContent::CreateAbilities(), CompanionContent::Abilities(), AbilityContent::RosterAbilities(),
      AbilityContent::ArmorAbilities()};
  // One size per list, in the same order as the lists above; together they give the 140 rows of
  // the full table.
  const std::vector<std::size_t> sizes = {80, 10, 35, 15};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].size(), sizes[i]) << i;
    for (const auto& ability : parts[i]) {
      joined.push_back(ability.Id);
      // Compares whole records, so a row that kept its id but changed another field between list
      // and table fails here. A row missing from the table makes the helper throw.
      EXPECT_EQ(ability, Ability(ability.Id)) << ability.Id;
    }
  }
  // The joined ids keep duplicates while a keyed table holds an id once, so an id used in two
  // lists makes the left side longer and fails.
  EXPECT_EQ(joined, Keys(AbilityContent::Abilities()));
  EXPECT_EQ(Ids(AbilityContent::SupplierAbilities()),
            (std::vector<std::string>{"pack-doses", "fast-compounding", "dispatch-preparation"}));
  EXPECT_EQ(Ids(AbilityContent::AttendantAbilities()),
            (std::vector<std::string>{"focused-nursing", "recovery-rounds", "quiet-rest"}));
}

TEST(AbilityContent, CurriculaFollowTheJobTable) {
  const auto& curricula = AbilityContent::Curricula();
  const std::vector<std::string> jobIds = Keys(curricula);
  // The positions 16 and 18 used below rely on this length, hence an assertion that ends the test.
  ASSERT_EQ(jobIds.size(), 28u);
  EXPECT_EQ(jobIds.front(), "shield-bearer");
  EXPECT_EQ(jobIds[16], "handler");
  EXPECT_EQ(jobIds.back(), "armor-breaker");
  // Every job of the base job table has a curriculum, in the same order.
  EXPECT_EQ(jobIds, Keys(Quorvane::Content::GameContent::Jobs()));
  std::vector<std::string> joined;
  // The braces copy both lists into an array that lives as long as the loop, so the references
  // taken inside it stay valid.
  for (const auto& list : {AbilityContent::RosterCurricula(), AbilityContent::ArmorCurricula()})
    for (const JobCurriculum& curriculum : list) joined.push_back(curriculum.JobId);
  // The two later lists fill the table from position 18 to its end, ten rows in all, roster before
  // armor.
  EXPECT_EQ(joined, std::vector<std::string>(jobIds.begin() + 18, jobIds.end()));
  for (const auto& list : {AbilityContent::RosterCurricula(), AbilityContent::ArmorCurricula()})
    for (const JobCurriculum& curriculum : list) EXPECT_EQ(curriculum, *curricula.TryGet(curriculum.JobId));
  for (const auto& [jobId, curriculum] : curricula) {
    EXPECT_EQ(curriculum.JobId, jobId);
    // Indexed by rank, so slot 0 is only filler: rank 1 needs 0 experience, rank 2 needs 200 and
    // rank 3 needs 600.
    const double experience[] = {0, 0, 200, 600};
    // Both bounds must hold before the rank is used as an index; anything outside 1 to 3 would
    // read the filler or run past the array.
    ASSERT_GE(curriculum.Rank, 1) << jobId;
    ASSERT_LE(curriculum.Rank, 3) << jobId;
    EXPECT_EQ(curriculum.RequiredExperience, experience[curriculum.Rank]) << jobId;
    // Every discipline draws on an aptitude.
    EXPECT_NE(Quorvane::Content::AptitudeContent::DisciplineGroups().TryGet(curriculum.Discipline), nullptr)
        << curriculum.Discipline;
  }
}

// Checks that the three lists of added jobs agree with the base job table. The same job is
// reachable through both, so a value changed in one place alone would give two answers for one id.
TEST(AbilityContent, AddedJobsAreRowsOfTheJobTable) {
  const auto& jobs = Quorvane::Content::GameContent::Jobs();
  EXPECT_EQ(Ids(AbilityContent::Jobs()),
            (std::vector<std::string>{"sentinel", "rearguard", "weaponsmith", "armorsmith"}));
  EXPECT_EQ(Ids(AbilityContent::RosterJobs()),
            (std::vector<std::string>{"elemental-novice", "frost-adept", "antidote-specialist", "trauma-specialist",
                                      "bulwark", "bondwarden", "repair-artisan"}));
  EXPECT_EQ(Ids(AbilityContent::ArmorJobs()), (std::vector<std::string>{"crossbowman", "arbalester", "armor-breaker"}));
  for (const auto& list : {AbilityContent::Jobs(), AbilityContent::RosterJobs(), AbilityContent::ArmorJobs()})
    for (const auto& job : list) {
      // Ends the test on a missing job, since the next line dereferences the lookup result.
      ASSERT_NE(jobs.TryGet(job.Id), nullptr) << job.Id;
      EXPECT_EQ(job, *jobs.TryGet(job.Id)) << job.Id;
    }
  EXPECT_EQ(AbilityContent::Jobs()[0].FoodPerHour, 1.6_m);
  // Comparing text pins the printed form of the rate as well as its value.
  EXPECT_EQ(AbilityContent::RosterJobs()[2].GoldPerHour.ToString(), "2.25");
}

// Counts abilities per job from the ability side, then walks the curricula and checks the same
// jobs from the other side. The totals fit together: 28 jobs with 3 actives and 2 passives make 84
// + 56 = 140 rows.
TEST(AbilityContent, EveryJobHasThreeActivesTwoPassivesAndItsBasics) {
  std::map<std::string, std::pair<int, int>> kinds;  // job -> (actives, passives)
  for (const auto& [id, ability] : AbilityContent::Abilities()) {
    EXPECT_EQ(ability.Id, id);
    ASSERT_NE(AbilityContent::Curricula().TryGet(ability.JobId), nullptr) << id;
    // The tally below treats whatever is not "Active" as passive, so an unknown kind has to stop
    // the test before it is counted.
    ASSERT_TRUE(ability.Kind == "Active" || ability.Kind == "Passive") << id;
    (ability.Kind == "Active" ? kinds[ability.JobId].first : kinds[ability.JobId].second)++;
  }
  // Has to come before the loop over the curricula: indexing the map there would insert an empty
  // entry for a job without abilities and hide the gap from this count.
  EXPECT_EQ(kinds.size(), 28u);
  std::set<std::string> basics;
  for (const auto& [jobId, curriculum] : AbilityContent::Curricula()) {
    // A job with no abilities reads as (0, 0) here, which fails with the job's id in the message.
    EXPECT_EQ(kinds[jobId], std::make_pair(3, 2)) << jobId;
    // The basic ids are resolved through the full table, then checked for owner and kind, so a
    // curriculum cannot name another job's ability or swap its active with its passive.
    const AbilityDefinition& active = Ability(curriculum.BasicActiveId);
    const AbilityDefinition& passive = Ability(curriculum.BasicPassiveId);
    EXPECT_EQ(active.JobId, jobId);
    EXPECT_EQ(active.Kind, "Active") << active.Id;
    EXPECT_EQ(passive.JobId, jobId);
    EXPECT_EQ(passive.Kind, "Passive") << passive.Id;
    basics.insert({active.Id, passive.Id});
  }
  // The set drops repeats, so 56 entries (28 jobs times 2) means that no two curricula share a
  // basic ability.
  EXPECT_EQ(basics.size(), 56u);
  // Works in both directions: a basic ability must carry the flag, and an ability that no
  // curriculum names must not.
  for (const auto& [id, ability] : AbilityContent::Abilities()) EXPECT_EQ(ability.Basic, basics.count(id) == 1) << id;
}

// The fields every row of one shape shares; a mistyped row breaks one of these.
TEST(AbilityContent, RowsFollowTheirShape) {
  std::map<std::string, int> resources;
  const auto& templates = Quorvane::Content::EquipmentContent::Templates();
  const auto& jobs = Quorvane::Content::GameContent::Jobs();
  for (const auto& [id, ability] : AbilityContent::Abilities()) {
    resources[ability.Resource]++;
    EXPECT_TRUE(ability.Supported) << id;
    EXPECT_TRUE(ability.DeferredReason.IsNull()) << id;
    // A null tool means that none is required. A tool that is named has to exist as an equipment
    // template.
    if (!ability.RequiredTool.IsNull()) {
      EXPECT_NE(templates.TryGet(ability.RequiredTool), nullptr) << id;
    }
    // A passive is never paid for or fired, so its cost, timing and range fields are held at zero.
    // An active must have a positive cost, action time and cooldown.
    if (ability.Kind == "Passive") {
      EXPECT_EQ(ability.Resource, "None") << id;
      EXPECT_EQ(ability.Trigger, "always") << id;
      EXPECT_EQ(ability.Cost + ability.SecondaryPower, 0) << id;
      EXPECT_EQ(ability.CooldownTicks + ability.DurationTicks + ability.ActionTicks + ability.Range, 0) << id;
      EXPECT_EQ(ability.MedicalCost, 0_m) << id;
    } else {
      EXPECT_GT(ability.Cost, 0) << id;
      EXPECT_GT(ability.ActionTicks, 0) << id;
      EXPECT_GT(ability.CooldownTicks, 0) << id;
      // This runs one way only: a mana ability needs the focus, while nothing here forbids a
      // stamina ability from needing it too.
      if (ability.Resource == "Mana") {
        EXPECT_EQ(ability.RequiredTool, "focus") << id;
      }
      // The actives of the economic jobs are work actives, fired while working.
      EXPECT_EQ(ability.Trigger == "working", jobs.TryGet(ability.JobId)->Career == "Economic") << id;
      EXPECT_TRUE(ability.Resource == "Stamina" || ability.Resource == "Mana") << id;
    }
    // Derives the display name from the id: dashes become spaces and the first letter is raised,
    // so "heel-guard" gives "Heel guard".
    std::string name = id;
    for (char& c : name)
      if (c == '-') c = ' ';
    // Shifts the letter by its distance from 'a', which relies on an id starting with a lowercase
    // ASCII letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // The one exception has an apostrophe that the id cannot carry; by the rule it would read
    // "Handlers shelter".
    EXPECT_EQ(ability.Name, id == "handlers-shelter" ? "Handler's shelter" : name);
  }
  // The counts tie in with the tally per job: 56 passives use no resource, and 75 + 9 = 84 actives
  // spend stamina or mana.
  EXPECT_EQ(resources, (std::map<std::string, int>{{"Mana", 9}, {"None", 56}, {"Stamina", 75}}));
}

// Fixes single fields that the shape rules leave open. Those rules only ask for a positive cost,
// so a triage cost of 41 would pass there and fail here.
TEST(AbilityContent, TellingRowsKeepTheirValues) {
  const AbilityDefinition& triage = Ability("triage-round");
  EXPECT_EQ(triage.Power, 14);
  EXPECT_EQ(triage.SecondaryPower, 3);
  EXPECT_EQ(triage.Cost, 40);
  EXPECT_EQ(triage.CooldownTicks, 300);
  EXPECT_EQ(triage.MedicalCost, 1_m);
  EXPECT_EQ(Ability("sustained-treatment").MedicalCost, 3_m);
  EXPECT_EQ(Ability("seam-shot").SecondaryPower, 99);
  EXPECT_EQ(Ability("screening-step").RequiredTool, "shield");
  EXPECT_EQ(Ability("check-pursuit").RequiredTool, "sword");
  // Asks for null and not for empty text, because the records treat the two as different values.
  EXPECT_TRUE(Ability("heel-guard").RequiredTool.IsNull());
  EXPECT_EQ(Ability("emergency-route").CooldownTicks, 1200);
  EXPECT_EQ(Ability("recovery-rounds").ActionTicks, 600);
  EXPECT_EQ(Ability("pack-doses").Range, 0);
}

// The function must return a record equal to the table row for the seven area ids and throw for
// anything else tried here.
TEST(AbilityContent, AreaTechniqueMakesOnlyTheSeven) {
  for (const char* id :
       {"sweeping-thrust", "scatter-volley", "track-quarry", "cold-study", "ember-fan", "rime-ring", "unravel"})
    EXPECT_EQ(AbilityContent::AreaTechnique(id), Ability(id)) << id;
  // The rejected ids cover a real ability outside the area group, an area id in the wrong case,
  // and an empty id.
  for (const char* id : {"brace", "Unravel", ""}) {
    // Caught by hand because the message is checked too: it ends with the rejected id, so for the
    // empty id it stops after the colon and space. Returning normally reaches the recorded
    // failure.
    try {
      AbilityContent::AreaTechnique(id);
      ADD_FAILURE() << id;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Not an area-domain technique: ") + id);
    }
  }
}

TEST(AbilityContent, InDisciplineAndIsCombatMedic) {
  struct Case {
    Text jobId;
    const char* discipline;
    bool expected;
  };
  // Job id and discipline are both matched with their exact case. A null job id, or a job without
  // a curriculum such as "recruit", answers false and does not throw.
  const Case cases[] = {
      {"trauma-specialist", "Field medicine", true},
      {"trauma-specialist", "field medicine", false},
      {Text(), "Infantry", false},
      {"recruit", "Infantry", false},
      {"Shield-bearer", "Infantry", false},
      {"armor-breaker", "Infantry", true},
      {"medical-supplier", "Medical production", true},
      {"handler", "Beast bonding", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbilityContent::InDiscipline(c.jobId, c.discipline), c.expected) << c.jobId.Get();

  // Collects the medics in curriculum order, so the expected list depends on the table's order as
  // well as on membership.
  std::vector<std::string> medics;
  for (const auto& [jobId, curriculum] : AbilityContent::Curricula())
    if (AbilityContent::IsCombatMedic(jobId)) medics.push_back(jobId);
  EXPECT_EQ(medics, (std::vector<std::string>{"field-medic", "antidote-specialist", "trauma-specialist"}));
  EXPECT_FALSE(AbilityContent::IsCombatMedic(Text()));
}

TEST(AbilityContent, DescribeAttributes) {
  struct Case {
    double handling, protection, weightReduction, maxDurability;
    const char* expected;
  };
  // Parts at their neutral value are left out: zero for the first three, 100 for durability, which
  // is why a durability of 0 is still printed. The weight sign is turned round, since a reduction
  // of 0.1 reads "-10%" and one of -0.2 reads "+20%". Ties round away from zero: 0.125 becomes
  // 0.13 and 87.25 becomes 87.3, both exact in binary and so real ties.
  const Case cases[] = {
      {0, 0, 0, 100, ""},
      {0.05, 0.4, 0.1, 110, "HANDLING +5% ATTACK SPEED, PROTECTION +0.40 ARMOR, WEIGHT -10%, MAX DURABILITY 110"},
      {0, -0.5, -0.2, 100, "PROTECTION -0.50 ARMOR, WEIGHT +20%"},
      {0.125, 0, 0, 100, "HANDLING +12.5% ATTACK SPEED"},
      {0, 0.125, 0, 100, "PROTECTION +0.13 ARMOR"},
      {0, 0, 0.333, 100, "WEIGHT -33.3%"},
      {0, 0, 0, 87.25, "MAX DURABILITY 87.3"},
      {0, 0, 0, 0, "MAX DURABILITY 0"},
      // The "+" of handling is fixed text.
      {-0.05, 0, 0, 100, "HANDLING +-5% ATTACK SPEED"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbilityContent::DescribeAttributes(c.handling, c.protection, c.weightReduction, c.maxDurability),
              c.expected);
}

TEST(AbilityContent, GroupsOfEffectKeysNameRealEffects) {
  std::set<std::string> effects;
  // Gathers the effects that abilities really have, so a misspelt key in one of the groups below
  // finds no match.
  for (const auto& [id, ability] : AbilityContent::Abilities()) effects.insert(ability.Effect);
  const std::vector<std::pair<const std::vector<std::string>*, std::size_t>> groups = {
      {&AbilityContent::AreaEffects(), 7},       {&AbilityContent::ArmorEffects(), 11},
      {&AbilityContent::MedicalEffects(), 6},    {&AbilityContent::GatheringEffects(), 9},
      {&AbilityContent::FormationEffects(), 10}, {&AbilityContent::ConstructionEffects(), 4},
      {&AbilityContent::RosterEffects(), 15},    {&AbilityContent::SmithingEffects(), 12},
      {&AbilityContent::SustainedEffects(), 9},  {&AbilityContent::WithdrawalEffects(), 4}};
  // Sizes are checked apart from membership, because a key dropped from a group would leave the
  // remaining keys matching.
  for (const auto& [group, size] : groups) {
    EXPECT_EQ(group->size(), size);
    for (const auto& effect : *group) EXPECT_EQ(effects.count(effect), 1u) << effect;
  }
  // The area effects are the effects of the seven area techniques.
  std::set<std::string> areaEffects;
  for (const char* id :
       {"sweeping-thrust", "scatter-volley", "track-quarry", "cold-study", "ember-fan", "rime-ring", "unravel"})
    areaEffects.insert(Ability(id).Effect);
  // Compared as sets, so the order within the group does not matter here.
  EXPECT_EQ(areaEffects,
            std::set<std::string>(AbilityContent::AreaEffects().begin(), AbilityContent::AreaEffects().end()));
  EXPECT_EQ(AbilityContent::EffectTags().Count(), 1u);
  // The empty fallback turns a missing tag into a plain mismatch.
  EXPECT_EQ(AbilityContent::EffectTags().GetOr("empower", ""), "magical");
}

// The first lookup succeeds, so the miss on "Brace" can only come from its case. "recruit" is a
// miss of another sort: no curriculum has that job id.
TEST(AbilityContent, LookupsAreCaseSensitive) {
  EXPECT_NE(AbilityContent::Abilities().TryGet("brace"), nullptr);
  EXPECT_EQ(AbilityContent::Abilities().TryGet("Brace"), nullptr);
  EXPECT_EQ(AbilityContent::Curricula().TryGet("Shield-bearer"), nullptr);
  EXPECT_EQ(AbilityContent::Curricula().TryGet("recruit"), nullptr);
}

TEST(AbilityContent, RecordsCompareByValue) {
  AbilityDefinition a = Ability("dress-wounds");
  AbilityDefinition b = a;
  // One and 1.00 are the same amount written with different precision. Equality has to ignore
  // that, and the hash has to follow, or equal records could land in different hash buckets.
  b.MedicalCost = 1.00_m;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  b.RequiredTool = "";
  EXPECT_NE(a, b);  // null and empty differ
  // Starts again from an exact copy so that the id is the sole difference in the last comparison.
  b = a;
  b.Id = "Dress-wounds";
  EXPECT_NE(a, b);

  JobCurriculum c = *AbilityContent::Curricula().TryGet("sentinel");
  // Full text pins the field names, their order and the number format at once, so adding or
  // renaming a field shows up here.
  EXPECT_EQ(c.ToString(),
            "JobCurriculum { JobId = sentinel, Discipline = Infantry, Rank = 2, BasicActiveId = watchful-guard, "
            "BasicPassiveId = vigilance, RequiredExperience = 200 }");
  // A null tool and a null deferred reason print as nothing, and truth values print capitalised.
  EXPECT_EQ(Ability("heel-guard").ToString(),
            "AbilityDefinition { Id = heel-guard, JobId = handler, Name = Heel guard, Kind = Active, "
            "Effect = companion-guard, Power = 0.3, Resource = Stamina, Cost = 18, CooldownTicks = 160, "
            "DurationTicks = 50, Range = 3, RequiredTool = , Basic = False, ActionTicks = 8, MedicalCost = 0, "
            "SecondaryPower = 0, Supported = True, DeferredReason = , Trigger = pressure }");
}

// A fresh process, so that both threads meet the class before it is built.
TEST(AbilityContentDeathTest, FirstUseFromTwoThreadsBuildsOnce) {
  // This style starts the test program again for the child and runs just this test there. A plain
  // fork would inherit tables that earlier tests had already built, and the first use would not be
  // tested.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Both threads spin on the flag so that their first calls fall close together. Expectations
  // failing in the child would not reach the parent, so the verdict travels as the exit code: 0
  // when the addresses and counts agree, 1 otherwise.
  EXPECT_EXIT(
      {
        std::atomic<bool> go{false};
        const void* seen[2] = {};
        std::thread threads[2];
        for (int i = 0; i < 2; ++i)
          threads[i] = std::thread([&, i] {
            while (!go) std::this_thread::yield();
            // The threads enter through different classes, so the two setups can meet from
            // opposite ends. Each writes its own slot, and the joins make both slots visible
            // before they are read.
            seen[i] = i == 0 ? static_cast<const void*>(&Quorvane::Content::GameContent::Jobs())
                             : static_cast<const void*>(&AbilityContent::Abilities());
          });
        go = true;
        for (auto& t : threads) t.join();
        const bool ok = AbilityContent::Abilities().Count() == 140 && seen[1] == &AbilityContent::Abilities() &&
                        seen[0] == &Quorvane::Content::GameContent::Jobs() &&
                        Quorvane::Content::GameContent::Jobs().Count() == 28;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
