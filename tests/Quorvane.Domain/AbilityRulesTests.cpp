// AbilitySystem, AbilityThreat, AbilityIntegration, AbilityArea and
// AptitudeSystem over small states and the real ability and aptitude tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Domain/AbilityArea.h"
#include "Quorvane.Domain/AbilityIntegration.h"
#include "Quorvane.Domain/AbilitySystem.h"
#include "Quorvane.Domain/AbilityThreat.h"
#include "Quorvane.Domain/AptitudeSystem.h"
#include "Quorvane.Domain/CompanyState.h"

#include "tests/Quorvane.Domain/SmallStates.h"

namespace {

using namespace Quorvane;
using namespace SmallStates;
using Core::Text;
using Domain::AbilityArea;
using Domain::AbilityBuff;
using Domain::AbilityIntegration;
using Domain::AbilitySystem;
using Domain::AbilityThreat;
using Domain::AptitudeSystem;
using Domain::EnemyState;
using Domain::ThreatEntry;

// The id must be in the ability table, because the result of the lookup is dereferenced at once.
// The reference points to the table's own entry.
const Content::AbilityDefinition& Ability(const char* id) { return *Content::AbilityContent::Abilities().TryGet(id); }

// The buff runs while the current tick is below until, so it no longer counts at until itself. The
// ability id matters too: with a company given, Value leaves out a buff whose ability is unknown
// or lacks its tool.
void AddBuff(TroopState& troop, const char* ability, const char* effect, double power, std::int64_t until) {
  auto buff = Ref<AbilityBuff>::New();
  buff.Mut().AbilityId = ability;
  buff.Mut().Effect = effect;
  buff.Mut().Power = power;
  buff.Mut().UntilTick = until;
  troop.Abilities.Mut().Buffs.Add(buff);
}

TEST(AbilitySystem, Tables) {
  // Compared as whole vectors, so the order of the names is checked along with the names.
  EXPECT_EQ(AbilitySystem::Triggers(),
            (std::vector<std::string>{"pressure", "injured", "self-injured", "cluster", "always", "working"}));
  EXPECT_EQ(AbilitySystem::Targets(), (std::vector<std::string>{"nearest", "lowest-health", "strongest"}));
  ASSERT_EQ(AbilitySystem::RegenAbilities().Count(), 1u);
  EXPECT_TRUE(AbilitySystem::RegenAbilities().Contains("quiet-focus"));
  EXPECT_EQ(AbilitySystem::CombatEffects().Count(), 14u);
  EXPECT_TRUE(AbilitySystem::CombatEffects().Contains("cleanse-stun"));

  const auto& orders = AbilitySystem::DefaultOrders();
  // There is one default order for each ability. The assertion stops the test here on a mismatch,
  // before the lookup below is dereferenced.
  ASSERT_EQ(orders.Count(), Content::AbilityContent::Abilities().Count());
  const auto& repair = *orders.TryGet("careful-repair");
  EXPECT_EQ(repair.Trigger, "working");  // the ability's own trigger
  EXPECT_TRUE(repair.Enabled);
  EXPECT_EQ(repair.Priority, 50);
  EXPECT_EQ(repair.Target, "nearest");
  EXPECT_FALSE(repair.FriendlyFire);
}

// One condition is broken at a time and restored before the next, so each false result has a
// single cause.
TEST(AbilitySystem, HasPrerequisiteWantsTheFunctionalToolOfTheCompany) {
  auto company = Company();
  auto troop = AddTroop(company.Mut(), "t1", "conjurer");
  const auto& focus = Ability("quiet-focus");                                                 // needs a "focus"
  EXPECT_TRUE(AbilitySystem::HasPrerequisite(*company, *troop, Ability("bonded-tenacity")));  // no tool needed
  EXPECT_FALSE(AbilitySystem::HasPrerequisite(*company, *troop, focus));

  // The handle refers to the item the company holds, which is why the changes made through it
  // below alter the answer for the company.
  auto item = Wear(company.Mut(), "t1", "focus");
  EXPECT_TRUE(AbilitySystem::HasPrerequisite(*company, *troop, focus));
  item.Mut().Durability = 0;  // broken
  EXPECT_FALSE(AbilitySystem::HasPrerequisite(*company, *troop, focus));
  // Repairs the item first, so that only the foreign owner can make the next check fail.
  item.Mut().Durability = 50;
  item.Mut().OwnerId = "c2";  // another company's
  EXPECT_FALSE(AbilitySystem::HasPrerequisite(*company, *troop, focus));
  // Gives the item back to the company, leaving the other wearer as the only obstacle.
  item.Mut().OwnerId = "c1";
  item.Mut().SetTroopId("t2");  // worn by someone else
  EXPECT_FALSE(AbilitySystem::HasPrerequisite(*company, *troop, focus));

  // A troop without an id finds items worn by nobody named.
  auto nameless = AddTroop(company.Mut(), "x");
  // A null troop id matches a null wearer id. The item is again owned by c1 and has durability 50,
  // so nothing else stands in the way.
  nameless.Mut().SetId(nullptr);
  item.Mut().SetTroopId(nullptr);
  EXPECT_TRUE(AbilitySystem::HasPrerequisite(*company, *nameless, focus));
}

TEST(AbilitySystem, ValueCountsEachDistinctSlottedKnownPassiveOnce) {
  auto company = Company();
  auto troop = AddTroop(company.Mut(), "t1", "conjurer");
  auto& abilities = troop.Mut().Abilities.Mut();
  Wear(company.Mut(), "t1", "focus");

  abilities.Known.Add("quiet-focus");
  abilities.Passive.Add("quiet-focus");
  abilities.Passive.Add(nullptr);
  abilities.Passive.Add("quiet-focus");  // slotted twice: counts once
  abilities.Passive.Add("no-such-ability");
  // The one valid passive gives 1. Counting the second slot as well would give 2, and the null and
  // unknown ids are skipped without adding anything.
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "mana-regen", 0), 1);
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "stamina-regen", 0), 0);

  // Known but not slotted, or slotted but not known: nothing.
  abilities.Known.Add("bonded-tenacity");
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "companion-tenacity", 0), 0);
  abilities.Passive.Add("covering-bond");
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "covering-bond", 0), 0);
}

TEST(AbilitySystem, ValueChecksToolsOnlyWithACompany) {
  auto company = Company();
  auto troop = AddTroop(company.Mut(), "t1", "conjurer");
  auto& abilities = troop.Mut().Abilities.Mut();
  abilities.Known.Add("quiet-focus");
  abilities.Passive.Add("quiet-focus");
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "mana-regen", 0), 0);  // no focus worn
  // A null company switches the tool check off, so the same troop now gets the value it was
  // refused one line above.
  EXPECT_EQ(AbilitySystem::Value(nullptr, *troop, "mana-regen", 0), 1);        // tools not checked
  // Now a focus is worn, but full permanent wear makes it count for as little as having none.
  Wear(company.Mut(), "t1", "focus").Mut().PermanentWear = 100;                // worn out
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "mana-regen", 0), 0);
}

// The powers are distinct powers of two, so each sum shows exactly which buffs were counted, and
// the sums are exact enough for EXPECT_EQ.
TEST(AbilitySystem, ValueAddsRunningBuffs) {
  auto company = Company();
  auto troop = AddTroop(company.Mut(), "t1");
  AddBuff(troop.Mut(), "bonded-tenacity", "guard", 0.25, 100);  // ends at 100
  AddBuff(troop.Mut(), "bonded-tenacity", "guard", 0.5, 101);
  AddBuff(troop.Mut(), "bonded-tenacity", "slow", 4, 500);   // another effect
  AddBuff(troop.Mut(), "no-such-ability", "guard", 8, 500);  // counts only without a company
  AddBuff(troop.Mut(), "quiet-focus", "guard", 16, 500);     // its focus is not worn
  troop.Mut().Abilities.Mut().Buffs.Add(nullptr);
  // At tick 100 the first buff has just ended, leaving 0.5. The unknown ability and the one
  // without its focus are dropped because a company is given.
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "guard", 100), 0.5);
  // One tick earlier both valid buffs run: 0.25 + 0.5 = 0.75.
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "guard", 99), 0.75);
  // Without a company the 8 and the 16 count too, while the ended 0.25 and the slow buff still do
  // not.
  EXPECT_EQ(AbilitySystem::Value(nullptr, *troop, "guard", 100), 0.5 + 8 + 16);
  // The 0.5 buff ends at 101, and the 8 and 16 that run until 500 remain excluded, so nothing is
  // left.
  EXPECT_EQ(AbilitySystem::Value(company.Get(), *troop, "guard", 101), 0);
}

// Builds an enemy whose threat values hold as of threatTick. Entries are added in the given order
// and a troop may appear twice, which the tests use because only its first entry counts.
Ref<EnemyState> Enemy(std::int64_t threatTick, std::initializer_list<std::pair<const char*, double>> threat) {
  auto enemy = Ref<EnemyState>::New();
  enemy.Mut().ThreatTick = threatTick;
  for (const auto& [troop, value] : threat) {
    auto entry = Ref<ThreatEntry>::New();
    entry.Mut().TroopId = troop;
    entry.Mut().Value = value;
    enemy.Mut().Threat.Add(entry);
  }
  return enemy;
}

// The peeked value is value * 0.5^(age / 100), and a result below 0.5 becomes 0. For example, 3 at
// age 200 gives 3 * 0.25 = 0.75, while at age 300 it gives 0.375 and therefore 0.
TEST(AbilityThreat, LookupAndPeekDecayByHalfEveryHundredTicks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    std::int64_t age;
    double peek;
  };
  const Case cases[] = {
      {8, 300, 1},   {3, 200, 0.75},
      {3, 300, 0},  // 0.375 is below 0.5
      {0.5, 0, 0.5}, {0.49, 0, 0},
      {5, -50, 5},  // a record from the future does not grow
      {nan, 0, 0},   {10, 50, 10 * std::pow(0.5, 0.5)},
  };
  for (const auto& c : cases) {
    // The record is dated 1000 so that a negative age still gives a positive tick: age -50 asks at
    // tick 950.
    auto enemy = Enemy(1000, {{"t1", c.value}});
    // Fractional half-lives go through a power function, so the comparison allows for rounding in
    // the last digits.
    EXPECT_DOUBLE_EQ(AbilityThreat::Peek(*enemy, "t1", 1000 + c.age), c.peek) << c.value << " " << c.age;
  }
  auto enemy = Enemy(0, {{"t1", 4}, {"t2", 6}, {"t1", 9}});
  // A null entry must be passed over, also when the search runs through the whole list for the
  // missing t3.
  enemy.Mut().Threat.Add(nullptr);
  EXPECT_EQ(AbilityThreat::Lookup(*enemy, "t1"), 4);  // the first entry
  EXPECT_EQ(AbilityThreat::Lookup(*enemy, "t3"), 0);
  EXPECT_EQ(AbilityThreat::Peek(*enemy, "t3", 0), 0);
}

// Threat is decayed to the asked tick before the troops are compared, and a troop below 0.5 cannot
// lead. With nobody left the leader is a null text.
TEST(AbilityThreat, Leader) {
  struct Case {
    Ref<EnemyState> enemy;
    std::int64_t now;
    Text leader;
  };
  // The first two cases hold the same tie in both orders, so the smaller id must win by comparison
  // and not by its place in the list. At tick 200 values are down to a quarter: in the last case 3
  // becomes 0.75 and leads, while 1 becomes 0.25 and drops out.
  const Case cases[] = {
      {Enemy(0, {{"t2", 3}, {"t1", 3}}), 0, "t1"},  // a tie goes to the smaller id
      {Enemy(0, {{"t1", 3}, {"t2", 3}}), 0, "t1"},
      {Enemy(0, {{"t1", 2}, {"t3", 7}, {"t2", 5}}), 0, "t3"},
      {Enemy(0, {{"t1", 0.4}, {"t2", -3}}), 0, Text()},  // nobody counts
      {Enemy(0, {}), 0, Text()},
      {Enemy(0, {{"t1", 2}, {"t2", 3}, {"t1", 9}}), 0, "t2"},  // a troop counts with its first entry
      {Enemy(0, {{"t1", 0.1}, {"t1", 9}}), 0, Text()},
      {Enemy(0, {{"t1", 4}, {"t2", 0.9}}), 200, "t1"},  // 1 against 0.225
      {Enemy(0, {{"t1", 1}, {"t2", 3}}), 200, "t2"},    // 0.25 does not count
  };
  for (const auto& c : cases) EXPECT_EQ(AbilityThreat::Leader(*c.enemy, c.now), c.leader) << c.leader.Get();
}

// A troop is busy when it has a course or when its assignment is one of the four listed as true.
// The match is case-sensitive, so "Teaching" does not count, and a null assignment is not busy.
TEST(AbilityIntegration, Busy) {
  struct Case {
    Text assignment;
    bool course;
    bool busy;
  };
  const Case cases[] = {
      {"idle", true, true},  // a course in progress ties the troop whatever it does
      {"teaching", false, true},     {"companion-training", false, true},
      {"construction", false, true}, {"caravan-transit", false, true},
      {"idle", false, false},        {"defense", false, false},
      {"repair", false, false},      {"Teaching", false, false},
      {Text(), false, false},
  };
  for (const auto& c : cases) {
    TroopState troop;
    troop.Assignment = c.assignment;
    // The mere presence of a course is enough, so an empty one will do.
    if (c.course) troop.Progression.Mut().Course = Ref<Domain::AbilityCourse>::New();
    EXPECT_EQ(AbilityIntegration::Busy(troop), c.busy) << c.assignment.Get() << " " << c.course;
  }
}

TEST(AbilityArea, UsesFriendlyFire) {
  for (const char* effect : {"line-strike", "area-volley", "burning-cone", "rime-area"})
    EXPECT_TRUE(AbilityArea::UsesFriendlyFire(effect)) << effect;
  // The effect name must match exactly: the empty name and the capitalised spelling are both
  // refused.
  for (const char* effect : {"damage", "", "Line-strike", "heal"}) EXPECT_FALSE(AbilityArea::UsesFriendlyFire(effect));
  // The four are the effects of the area techniques that sweep over allies.
  for (const char* id : {"sweeping-thrust", "scatter-volley", "ember-fan", "rime-ring"})
    EXPECT_TRUE(AbilityArea::UsesFriendlyFire(Ability(id).Effect)) << id;
}

// An aptitude with no stored grade falls back to a default: 0 for the magical ones asked here and
// 1 for the others, including a name that does not exist. A null map behaves like an empty one.
TEST(AptitudeSystem, Grade) {
  auto grades = Core::Map<std::string, std::int32_t>::New();
  EXPECT_EQ(AptitudeSystem::Grade(grades, "martial"), 1);
  EXPECT_EQ(AptitudeSystem::Grade(grades, "elemental"), 0);
  EXPECT_EQ(AptitudeSystem::Grade(grades, "restorative"), 0);
  EXPECT_EQ(AptitudeSystem::Grade(nullptr, "conjuration"), 0);
  EXPECT_EQ(AptitudeSystem::Grade(nullptr, "no-such-aptitude"), 1);
  // A stored grade replaces the default in either direction, so even a 0 counts as an entry and
  // lowers martial from 1.
  grades.Set("elemental", 2);
  grades.Set("martial", 0);
  EXPECT_EQ(AptitudeSystem::Grade(grades, "elemental"), 2);
  EXPECT_EQ(AptitudeSystem::Grade(grades, "martial"), 0);
}

// An empty block text would not do for a free job: the expected value is a null Text, which is not
// equal to "".
TEST(AptitudeSystem, JobBlock) {
  using Grades = Core::Map<std::string, std::int32_t>;
  struct Case {
    const char* job;
    bool assessed;
    Grades aptitudes;
    // Read only when aptitudes is null. An empty aptitudes map is still used and gives the
    // defaults, so in the second of the two bulwark cases with known martial 0 the job stays open.
    Grades known;
    Text block;
  };
  // The first two cases differ only in the assessment. The missing assessment is reported first,
  // and only an assessed troop is told that it lacks the aptitude.
  const Case cases[] = {
      {"elemental-novice", false, Grades::New(), nullptr,
       "Magical courses need an assessment first; only assessment can reveal rare magical aptitude."},
      {"elemental-novice", true, Grades::New(), nullptr,
       "Spellcraft requires rare innate elemental magic aptitude; this person shows none."},
      {"conjurer", true, Grades{{"conjuration", 0}}, nullptr,
       "Conjuration requires rare innate conjuration aptitude; this person shows none."},
      {"elemental-novice", true, Grades{{"elemental", 1}}, nullptr, Text()},
      {"trauma-specialist", true, Grades{{"medicine", 0}}, nullptr,
       "Rank 3 Field medicine requires at least ordinary medicine aptitude; this person is poor."},
      {"bulwark", true, Grades{{"martial", -2}}, nullptr,
       "Rank 3 Infantry requires at least ordinary martial technique aptitude; this person is poor."},
      {"trauma-specialist", true, Grades::New(), nullptr, Text()},             // ordinary by default
      {"trauma-specialist", false, Grades{{"medicine", 1}}, nullptr, Text()},  // no assessment needed
      {"field-medic", true, Grades{{"medicine", 0}}, nullptr, Text()},         // rank 1 needs nothing
      // Without aptitudes the known aptitudes are read.
      {"bulwark", true, nullptr, Grades{{"martial", 0}},
       "Rank 3 Infantry requires at least ordinary martial technique aptitude; this person is poor."},
      {"bulwark", true, Grades::New(), Grades{{"martial", 0}}, Text()},
      {"recruit", true, Grades::New(), nullptr, Text()},  // no curriculum
      {"no-such-job", false, nullptr, nullptr, Text()},
  };
  for (const auto& c : cases) {
    // A new troop for each case, so that no aptitudes carry over from the one before.
    TroopState troop;
    troop.Assessed = c.assessed;
    troop.Aptitudes = c.aptitudes;
    troop.KnownAptitudes = c.known;
    EXPECT_EQ(AptitudeSystem::JobBlock(troop, c.job), c.block) << c.job;
  }
  // A null job id is accepted and blocks nothing.
  EXPECT_EQ(AptitudeSystem::JobBlock(TroopState(), Text()), Text());
}

// A living troop takes a seat through a course, through training that is not an introduction, or
// through an assessment. Any one of them is enough, and the cases set them one at a time.
TEST(AptitudeSystem, SeatTaken) {
  struct Case {
    double health;
    bool course;
    Text training;
    // Frees only the seat taken by job training; the case with an archer in training and no
    // introduction does take one.
    bool intro;
    // SeatTaken gets no current tick, so it cannot tell whether this tick has passed: 500 counts
    // as an assessment under way and 0 as none.
    std::int64_t assessmentUntil;
    bool taken;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Health is checked ahead of the rest: at 0 a course, training and an assessment together still
  // take no seat. NaN health is treated the same way, as a comparison such as NaN > 0 is false.
  const Case cases[] = {
      {60, false, Text(), false, 0, false},  {60, true, Text(), false, 0, true},
      {60, false, "archer", false, 0, true}, {60, false, "archer", true, 0, false},   // an introduction takes no seat
      {60, false, Text(), false, 500, true}, {0, true, "archer", false, 500, false},  // the dead take no seat
      {nan, true, Text(), false, 0, false},
  };
  for (const auto& c : cases) {
    TroopState troop;
    troop.Health = c.health;
    if (c.course) troop.Progression.Mut().Course = Ref<Domain::AbilityCourse>::New();
    troop.TrainingJobId = c.training;
    troop.IntroEligible = c.intro;
    troop.AssessmentUntilTick = c.assessmentUntil;
    EXPECT_EQ(AptitudeSystem::SeatTaken(troop), c.taken) << c.health << " " << c.course << " " << c.training.Get();
  }
}

}  // namespace
