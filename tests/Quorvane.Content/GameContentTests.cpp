/*
 * Pins the game's content tables down to their figures, order and text form. The tests read the
 * tables through static accessors such as GameContent::Jobs(), then compare whole rows by their
 * ToString text, key lists by order, and numeric columns by the two sums that ColumnSums works
 * out. Rows that GameContent takes from other content classes are compared with those classes' own
 * lists, so both sides must change together. The record test fixes what equality means for rows.
 * The last test has two threads race to the first use of the tables in a new process, because the
 * accessors share one build per class.
 */
#include "Quorvane.Content/GameContent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/AptitudeContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Content/EnemyContent.h"
#include "Quorvane.Content/EvacuationContent.h"
#include "Quorvane.Content/LogisticsContent.h"
#include "Quorvane.Content/NationalContent.h"
#include "Quorvane.Content/TransportContent.h"
#include "Quorvane.Content/TrophyContent.h"
#include "Quorvane.Content/TutorialContent.h"
#include "Quorvane.Content/ValorContent.h"
#include "Quorvane.Content/ZoneDefinition.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Ids;
using ContentTests::Keys;
using Quorvane::Core::List;

// A column's sum and its sum weighted by row position (1, 2, ...): one wrong cell
// moves the sum, and two swapped cells of one column move the weighted sum.
template <typename Table, typename Row, typename Value>
std::pair<Value, Value> ColumnSums(const Table& table, Value Row::*column) {
  // Value{} starts both totals at zero for double and Decimal alike. Swapping two cells changes
  // the weighted sum by the gap between the rows times the difference of the cells: 20 and 30 give
  // 20 + 60 = 80, swapped they give 30 + 40 = 70, while the plain sum stays 50.
  Value sum{};
  Value weighted{};
  int position = 0;
  for (const auto& [id, row] : table) {
    sum += row.*column;
    // The increment comes first so that the first row has weight 1; with weight 0 its cell would
    // not count here. The position is converted to Value because a Decimal column needs a Decimal
    // factor.
    weighted += Value(++position) * (row.*column);
  }
  return {sum, weighted};
}

// Decimal sums as their texts (sum, weighted sum), which also shows their scale.
using SumTexts = std::pair<std::string, std::string>;
template <typename Table, typename Row>
SumTexts DecimalColumnSums(const Table& table, Quorvane::Core::Decimal Row::*column) {
  // Adding keeps the larger scale, so the text ends with as many decimals as the most finely
  // written cell. A cell rewritten from 20 to 20.0 changes the text although the value is the
  // same.
  const auto [sum, weighted] = ColumnSums(table, column);
  return {sum.ToString(), weighted.ToString()};
}

TEST(GameContent, JobTableJoinsTheBaseJobsWithTheAddedLists) {
  const std::vector<std::string> ids = Keys(GameContent::Jobs());
  // A fatal check, since ids[11] and ids[12] below need the rows to exist.
  ASSERT_EQ(ids.size(), 28u);
  EXPECT_EQ(ids.front(), "shield-bearer");
  EXPECT_EQ(ids[11], "supply-runner");
  EXPECT_EQ(ids[12], "sentinel");
  EXPECT_EQ(ids.back(), "armor-breaker");
  EXPECT_FALSE(GameContent::Jobs().Contains("recruit"));

  // Rows 13-28 come, in this order, from the ability, companion, roster and armour lists.
  std::vector<JobDefinition> added(AbilityContent::Jobs());
  // The append order is the expected table order, so moving one of these loops makes the row
  // comparison fail even when the same jobs are present.
  for (const auto& job : CompanionContent::Jobs()) added.push_back(job);
  for (const auto& job : AbilityContent::RosterJobs()) added.push_back(job);
  for (const auto& job : AbilityContent::ArmorJobs()) added.push_back(job);
  // The 12 base jobs and these 16 make up the 28 rows checked above. Stopping here on a mismatch
  // keeps added[index - 12] in range, as the index then ends at 27 - 12 = 15.
  ASSERT_EQ(added.size(), 16u);
  std::size_t index = 0;
  for (const auto& [id, job] : GameContent::Jobs()) {
    if (index >= 12) {
      EXPECT_EQ(job, added[index - 12]) << id;
    }
    // The key is stored apart from the row, so a row filed under another job's id would otherwise
    // go unnoticed.
    EXPECT_EQ(id, job.Id);
    ++index;
  }
}

TEST(GameContent, JobRowsKeepTheirNumbersAndScales) {
  const auto& jobs = GameContent::Jobs();
  // TryGet gives a pointer that is dereferenced at once, so a missing id crashes the test instead
  // of failing it politely. The full text covers each printed field, and for the Decimal fields
  // the scale too: 1.5 and 1.50 would print differently.
  EXPECT_EQ(jobs.TryGet("shield-bearer")->ToString(),
            "JobDefinition { Id = shield-bearer, Name = Shield bearer, Career = Military, Health = 180, Damage = 8, "
            "Range = 1, AttackSeconds = 2, FoodPerHour = 1.5, GoldPerHour = 2 }");
  EXPECT_EQ(jobs.TryGet("pikeman")->ToString(),
            "JobDefinition { Id = pikeman, Name = Pikeman, Career = Military, Health = 110, Damage = 15, Range = 2, "
            "AttackSeconds = 2.4, FoodPerHour = 1.25, GoldPerHour = 1.5 }");
  EXPECT_EQ(jobs.TryGet("supply-runner")->ToString(),
            "JobDefinition { Id = supply-runner, Name = Supply runner, Career = Economic, Health = 70, Damage = 2, "
            "Range = 1, AttackSeconds = 3, FoodPerHour = 1, GoldPerHour = 1.25 }");
  EXPECT_EQ(jobs.TryGet("handler")->ToString(),
            "JobDefinition { Id = handler, Name = Handler, Career = Military, Health = 100, Damage = 9, Range = 2, "
            "AttackSeconds = 2.2, FoodPerHour = 1.25, GoldPerHour = 1.75 }");
}

TEST(GameContent, JobTableColumnSums) {
  // The figures of the job table (28 rows, in table order), worked out once from the table itself.
  const auto& jobs = GameContent::Jobs();
  // Only the double columns can share this array, because the member pointer type is fixed to
  // double. The two Decimal columns are checked below as text.
  const std::tuple<const char*, double JobDefinition::*, double, double> numbers[] = {
      {"Health", &JobDefinition::Health, 2765, 41410},
      {"Damage", &JobDefinition::Damage, 159, 2584},
      {"Range", &JobDefinition::Range, 43, 655},
      {"AttackSeconds", &JobDefinition::AttackSeconds, 76.7, 1128.5},
  };
  for (const auto& [name, column, sum, weighted] : numbers) {
    const auto [actualSum, actualWeighted] = ColumnSums(jobs, column);
    // Values such as 2.4 and 2.2 have no exact binary form, so adding up the rows leaves a tiny
    // error that an exact comparison would trip over. The tolerance is far below the smallest step
    // between the figures.
    EXPECT_NEAR(actualSum, sum, 1e-9) << name;
    EXPECT_NEAR(actualWeighted, weighted, 1e-9) << name;
  }
  // Decimal sums are exact, so no tolerance is needed. The trailing zero of 484.80 is part of the
  // expectation, as it shows that the column holds cells with two decimals.
  EXPECT_EQ(DecimalColumnSums(jobs, &JobDefinition::FoodPerHour), (SumTexts{"32.85", "484.80"}));
  EXPECT_EQ(DecimalColumnSums(jobs, &JobDefinition::GoldPerHour), (SumTexts{"55.50", "912.50"}));
}

TEST(GameContent, EveryJobIsWellFormedAndHasACurriculum) {
  // These rules hold for each row, so a new job must meet them as well as change the sums above.
  for (const auto& [id, job] : GameContent::Jobs()) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(job.Career == "Military" || job.Career == "Economic");
    EXPECT_TRUE(AptitudeContent::CareerGroups().Contains(job.Career));
    EXPECT_TRUE(job.Range == 1 || job.Range == 2 || job.Range == 3);
    EXPECT_GT(job.Health, 0);
    EXPECT_GT(job.AttackSeconds, 0);
    EXPECT_GT(job.FoodPerHour, 0_m);
    EXPECT_GT(job.GoldPerHour, 0_m);
    // A job's id is also its key in the curricula, so adding or renaming a job here needs the same
    // change there.
    EXPECT_TRUE(AbilityContent::Curricula().Contains(id));
    // An economic job deals the token damage of 2; combat medics deal none.
    if (job.Career == "Economic") {
      EXPECT_EQ(job.Damage, 2);
    }
    if (AbilityContent::IsCombatMedic(id)) {
      EXPECT_EQ(job.Damage, 0);
    }
  }
}

TEST(GameContent, CombatProfile) {
  const JobDefinition* recruit = GameContent::CombatProfile("recruit");
  ASSERT_NE(recruit, nullptr);
  // Compares addresses, not values: the recruit is not in the job table, so CombatProfile has to
  // hand out the separate Recruit object itself rather than a copy.
  EXPECT_EQ(recruit, &GameContent::Recruit());
  EXPECT_EQ(recruit->ToString(),
            "JobDefinition { Id = recruit, Name = Recruit, Career = Military, Health = 60, Damage = 6, Range = 1, "
            "AttackSeconds = 2.6, FoodPerHour = 1, GoldPerHour = 1 }");
  // For an id in the job table the result is the table's own row, again by address.
  EXPECT_EQ(GameContent::CombatProfile("shield-bearer"), GameContent::Jobs().TryGet("shield-bearer"));
  EXPECT_EQ(GameContent::CombatProfile("armor-breaker")->Health, 150);
  // The lookup is exact. A change of case, a trailing space or the id of something that is not a
  // job gives null, so callers have to check the result before using it.
  for (const char* absent : {"hound", "bound-shade", "Shield-Bearer", "SHIELD-BEARER", "Recruit", "", "recruit "}) {
    EXPECT_EQ(GameContent::CombatProfile(absent), nullptr) << absent;
  }
  // A default-built Text must also give null and not throw.
  EXPECT_EQ(GameContent::CombatProfile(Quorvane::Core::Text()), nullptr);
}

TEST(GameContent, FacilitiesInTableOrder) {
  const auto& facilities = GameContent::Facilities();
  // Keys returns the ids in iteration order, so this fixes the order of the facilities as well as
  // their names.
  EXPECT_EQ(Keys(facilities), (std::vector<std::string>{"food-plot", "timber-worksite", "iron-worksite", "workshop",
                                                        "recovery-tent", "medical-workshop", "forward-depot"}));
  EXPECT_EQ(facilities.TryGet("food-plot")->ToString(),
            "FacilityDefinition { Id = food-plot, Name = Food plot, Timber = 20, Iron = 0, Gold = 10 }");
  EXPECT_EQ(facilities.TryGet("workshop")->ToString(),
            "FacilityDefinition { Id = workshop, Name = Equipment workshop, Timber = 30, Iron = 20, Gold = 25 }");
  EXPECT_EQ(facilities.TryGet("forward-depot")->ToString(),
            "FacilityDefinition { Id = forward-depot, Name = Forward supply depot, Timber = 25, Iron = 5, Gold = 10 }");
  EXPECT_FALSE(facilities.Contains("depot"));
  EXPECT_FALSE(facilities.Contains("training-area"));
}

TEST(GameContent, FacilityTableColumnSums) {
  // The figures of the facility table (7 rows, in table order), worked out once from the table itself.
  const auto& facilities = GameContent::Facilities();
  // The two figures together hint at where an edit went wrong: one more timber on the workshop,
  // the fourth row, moves the sum by 1 to 156 and the weighted sum by 4 to 644.
  EXPECT_EQ(DecimalColumnSums(facilities, &FacilityDefinition::Timber), (SumTexts{"155", "640"}));
  EXPECT_EQ(DecimalColumnSums(facilities, &FacilityDefinition::Iron), (SumTexts{"50", "230"}));
  EXPECT_EQ(DecimalColumnSums(facilities, &FacilityDefinition::Gold), (SumTexts{"110", "455"}));
}

TEST(GameContent, EnemiesAreTheBaseFourThenTheEnemyContentTemplates) {
  const auto& enemies = GameContent::Enemies();
  const std::vector<std::string> ids = Keys(enemies);
  ASSERT_EQ(ids.size(), 10u);
  EXPECT_EQ((std::vector<std::string>(ids.begin(), ids.begin() + 4)),
            (std::vector<std::string>{"blightling", "ironhide", "hollow-soldier", "husk-guard"}));
  // The six remaining ids have to match the templates in number and order, so a template added
  // there must show up here without any edit to the base four.
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 4, ids.end()), Ids(EnemyContent::Templates()));
  EXPECT_EQ(enemies.TryGet("blightling")->ToString(),
            "EnemyDefinition { Id = blightling, Name = Blightling, Health = 42, Damage = 4.2, Speed = 1.4, "
            "AttackSeconds = 3 }");
  EXPECT_EQ(enemies.TryGet("husk-guard")->ToString(),
            "EnemyDefinition { Id = husk-guard, Name = Husk guard, Health = 66, Damage = 7, Speed = 0.68, "
            "AttackSeconds = 4 }");
  // Looks the last template up by id and compares the whole row by value, so that matching ids
  // cannot hide different figures.
  EXPECT_EQ(*enemies.TryGet("chain-hexer"), EnemyContent::Templates().back());
}

TEST(GameContent, ResourceWeights) {
  const auto& weights = GameContent::ResourceWeights();
  EXPECT_EQ(Keys(weights), (std::vector<std::string>{"food", "timber", "iron", "gold", "medical"}));
  // Compared as text to fix the scale as well as the value.
  EXPECT_EQ(weights.TryGet("gold")->ToString(), "0.01");
  EXPECT_EQ(weights.TryGet("medical")->ToString(), "0.01");
  EXPECT_EQ(weights.TryGet("iron")->ToString(), "3");
  // 100 gold weighs as much as 1 food.
  EXPECT_EQ(100_m * *weights.TryGet("gold"), *weights.TryGet("food"));
  EXPECT_EQ(GameContent::Constant1(), 50_m);
}

TEST(ContentRecords, EqualityIsByValueWithListsByIdentity) {
  // The two records differ only in how their decimals are written, 1.25 against 1.250 and 1.5
  // against 1.50. They must be equal and so must hash alike, or a hashed container would treat
  // them as two rows.
  const JobDefinition a{"pikeman", "Pikeman", "Military", 110, 15, 2, 2.4, 1.25_m, 1.5_m};
  const JobDefinition b{"pikeman", "Pikeman", "Military", 110, 15, 2, 2.4, 1.250_m, 1.50_m};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_EQ(a, *GameContent::Jobs().TryGet("pikeman"));
  JobDefinition renamed = a;
  renamed.Id = "Pikeman";
  EXPECT_NE(a, renamed);
  JobDefinition slower = a;
  slower.AttackSeconds = 2.5;
  EXPECT_NE(a, slower);

  // The zones built from this list share it, while separateList gets a list of its own with the
  // same numbers. List equality asks whether it is the same list, so equal contents are not
  // enough.
  const List<std::int32_t> sites{1, 2, 3};
  const ZoneDefinition zone{3, 77, 2, "Hollow Host", sites};
  const ZoneDefinition sameList{3, 77, 2, "Hollow Host", sites};
  const ZoneDefinition separateList{3, 77, 2, "Hollow Host", List<std::int32_t>{1, 2, 3}};
  EXPECT_EQ(zone, sameList);
  EXPECT_EQ(zone.Hash(), sameList.Hash());
  EXPECT_NE(zone, separateList);
  const ZoneDefinition copy = zone;
  EXPECT_EQ(copy, zone);
  // Copying a record shares its list instead of cloning it. With a clone, the copy would not even
  // equal its original.
  EXPECT_TRUE(copy.BuildSites.SameAs(sites));
  EXPECT_EQ(zone.ToString(),
            "ZoneDefinition { Depth = 3, Seed = 77, RoadWidth = 2, Faction = Hollow Host, BuildSites = [1, 2, 3] }");

  // In C++ NaN == NaN is false, so a plain member-by-member comparison would make this record
  // unequal to its twin. Record equality has to treat two NaN values as equal, as C# records do.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const EnemyDefinition odd{"x", "X", nan, 1, 1, 1};
  EXPECT_EQ(odd, (EnemyDefinition{"x", "X", nan, 1, 1, 1}));
}

// Every content class is built once, also when two threads meet it first at the
// same time; the tables read across classes (jobs from the ability and
// companion content, recipes from the equipment content) come out whole. Run in
// a fresh process, so that the threads are the first users.
bool BothThreadsSeeOneBuild() {
  using Table = const void* (*)();
  // The array holds functions, not addresses of tables, so that setting it up builds nothing. The
  // first call to each accessor then happens inside the threads.
  static constexpr Table tables[] = {
      [] { return static_cast<const void*>(&GameContent::Jobs()); },
      [] { return static_cast<const void*>(&GameContent::Enemies()); },
      [] { return static_cast<const void*>(&CompanionContent::Creatures()); },
      [] { return static_cast<const void*>(&CraftRecipeContent::Recipes()); },
      [] { return static_cast<const void*>(&EnemyContent::Roles()); },
      [] { return static_cast<const void*>(&AptitudeContent::Groups()); },
      [] { return static_cast<const void*>(&ConstructionContent::Phases()); },
      [] { return static_cast<const void*>(&LogisticsContent::Priority()); },
      [] { return static_cast<const void*>(&TransportContent::Responses()); },
      [] { return static_cast<const void*>(&NationalContent::Tiers()); },
      [] { return static_cast<const void*>(&EvacuationContent::Stages()); },
      [] { return static_cast<const void*>(&TrophyContent::Benefits()); },
      [] { return static_cast<const void*>(&ValorContent::Purchases()); },
      [] { return static_cast<const void*>(&TutorialContent::Steps()); },
  };
  constexpr std::size_t count = std::size(tables);
  // Holds both threads back until both exist. Without it the first could build everything before
  // the second had started, and nothing would be raced.
  std::atomic<bool> go{false};
  // Sized up front so that the threads only write to existing elements. Each thread has a vector
  // of its own, so no lock is needed.
  std::vector<const void*> forward(count);
  std::vector<const void*> backward(count);
  // One thread meets the classes in declaration order, the other in reverse.
  std::thread one([&] {
    while (!go) std::this_thread::yield();
    for (std::size_t i = 0; i < count; ++i) forward[i] = tables[i]();
  });
  std::thread two([&] {
    while (!go) std::this_thread::yield();
    // The test reads i before lowering it, so an unsigned counter runs from 13 down to 0 and stops
    // without wrapping. The reversed order makes the threads meet classes that use each other from
    // opposite ends; if their builds waited on one another, the joins below would never return.
    for (std::size_t i = count; i-- > 0;) backward[i] = tables[i]();
  });
  go = true;
  one.join();
  two.join();
  // The joins make the threads' writes visible here. Equal vectors mean that both threads got the
  // same address for each table, and the counts show that tables drawing on other classes were not
  // read half built.
  return forward == backward && forward[0] == &GameContent::Jobs() && GameContent::Jobs().Count() == 28 &&
         CraftRecipeContent::Recipes().Count() == 25 && CompanionContent::Creatures().Count() == 2;
}

TEST(ContentInitDeathTest, FirstUseFromTwoThreadsBuildsOnce) {
  // In this style GoogleTest starts the test program afresh for the child process and runs only
  // this test in it. The child therefore begins with unbuilt content, whatever tests ran earlier
  // in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child can report back only through its exit code, so the result becomes 0 for success and
  // 1 for failure.
  EXPECT_EXIT(std::exit(BothThreadsSeeOneBuild() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(BothThreadsSeeOneBuild());  // and again once everything is built
}

}  // namespace
