// Why an order is refused: extra instruction and slotting of a technique, a
// promotion, a course waiting for its teacher, sending a troop home from the
// road. Each case changes one thing of a troop and company the order suits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Quorvane.Content/AbilityDefinition.h"
#include "Quorvane.Domain/AbilitySystem.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/ProgressionSystem.h"
#include "tests/Quorvane.Domain/RuleStates.h"

namespace {

using namespace Quorvane;
using namespace RuleStates;
using Core::Text;
using namespace Domain;

// A living, idle troop off the road, with nothing under way, that knows
// "known-one"; the company past its preparation; a supported technique.
struct Order {
  Ref<CompanyState> Company = RuleStates::Company("Defense");
  // Has to be declared after Company, because members are initialised in declaration order and
  // this one adds its troop to that company.
  Ref<TroopState> Troop = AddTroop(Company.Mut(), "t1");
  Content::AbilityDefinition Ability;
  // Makes State return null while Company still exists, so a case can test the rules with no
  // company state to read.
  bool NoCompany = false;

  Order() {
    TroopState& t = Troop.Mut();
    t.Health = 10;
    t.MaxHealth = 10;
    t.Cell = -1;
    t.Assignment = "idle";
    // Has to match Ability.Id below; otherwise slotting would be refused with "Learn it first." in
    // the cases meant to suit the order.
    t.Abilities.Mut().Known.Add(Text("known-one"));
    Ability.Id = "known-one";
    Ability.Supported = true;
  }
  const CompanyState* State() const { return NoCompany ? nullptr : Company.Get(); }
};

// A null Learn or Slot means the order is allowed. Change runs on a fresh Order, so cases cannot
// affect each other.
struct ReasonCase {
  std::string Name;
  std::function<void(Order&)> Change;
  Text Learn;
  Text Slot;
};

// The two rules differ in reach. Learning needs a wholly free troop, so death, work, training, a
// course or a pending promotion refuses it. Slotting ignores all of those and stops only for an
// unsupported or unlearned technique, a national tour or combat. An empty TrainingJobId counts as
// no training.
TEST(RefusalRules, LearnAndSlotReasons) {
  const Text notInGame("This technique is not in the game yet.");
  const Text notFree("Needs an idle troop off the road, not in training, on tour or awaiting promotion.");
  const auto living = [](Order& o) { AddEnemy(o.Company.Mut(), 5, 40); };
  const std::vector<ReasonCase> cases = {
      {"free", [](Order&) {}, {}, {}},
      {"unsupported", [](Order& o) { o.Ability.Supported = false; }, notInGame, notInGame},
      {"preparation",
       [](Order& o) { o.Company.Mut().Phase = "Preparation"; },
       "Extra instruction begins after defense starts.",
       {}},
      {"defeated", [](Order& o) { o.Company.Mut().Phase = "Defeated"; }, notFree, {}},
      {"no state shown", [](Order& o) { o.NoCompany = true; }, notFree, {}},
      {"dead", [](Order& o) { o.Troop.Mut().Health = 0; }, notFree, {}},
      {"on the road", [](Order& o) { o.Troop.Mut().Cell = 2; }, notFree, {}},
      {"on the road in combat",
       [&](Order& o) {
         // Combat takes both parts: a troop on the road and a living enemy. The case "off the road
         // while enemies live" has only the second and refuses nothing.
         o.Troop.Mut().Cell = 2;
         living(o);
       },
       notFree, "The squad is in combat."},
      {"on the road, only dead and null enemies",
       [](Order& o) {
         o.Troop.Mut().Cell = 2;
         AddEnemy(o.Company.Mut(), 0, 40);
         o.Company.Mut().Enemies.Add(nullptr);
       },
       notFree,
       {}},
      {"off the road while enemies live", living, {}, {}},
      {"on the road, no state shown",
       [](Order& o) {
         // Without a state there are no enemies to look at, so slotting stays allowed, while
         // learning is refused.
         o.Troop.Mut().Cell = 2;
         o.NoCompany = true;
       },
       notFree,
       {}},
      {"working", [](Order& o) { o.Troop.Mut().Assignment = "food"; }, notFree, {}},
      {"training", [](Order& o) { o.Troop.Mut().TrainingJobId = "archer"; }, notFree, {}},
      {"training for nothing", [](Order& o) { o.Troop.Mut().TrainingJobId = ""; }, {}, {}},
      {"on tour", [](Order& o) { o.Troop.Mut().TourUntilTick = 90; }, notFree, "Away on a national tour."},
      {"on a course",
       [](Order& o) { o.Troop.Mut().Progression.Mut().Course = Ref<AbilityCourse>::New(); },
       notFree,
       {}},
      {"awaiting promotion",
       [](Order& o) { o.Troop.Mut().Progression.Mut().PendingPromotionJobId = "captain"; },
       notFree,
       {}},
      {"not learned",
       [](Order& o) {
         // Both faults are set at once to show which one is named: learning reports the missing
         // support, but slotting reports that the technique is not learned.
         o.Ability.Id = "other";
         o.Ability.Supported = false;
       },
       notInGame, "Learn it first."},
  };
  for (const ReasonCase& c : cases) {
    Order o;
    c.Change(o);
    EXPECT_EQ(AbilitySystem::LearnReason(o.State(), *o.Troop, o.Ability), c.Learn) << c.Name;
    // Free when nothing but the technique itself stands in the way.
    EXPECT_EQ(AbilitySystem::FreeForInstruction(o.State(), *o.Troop), c.Learn.IsNull() || c.Learn == notInGame)
        << c.Name;
    EXPECT_EQ(AbilitySystem::SlotReason(o.State(), *o.Troop, o.Ability), c.Slot) << c.Name;
  }
}

TEST(RefusalRules, PromotionBlockReadsTheServersVerdict) {
  TroopDisplay shown;
  shown.Promotions.Set("captain", Text("Needs 3 victories."));
  // A stored "" and a stored null both mean that nothing blocks the promotion, and both come back
  // as null. Only a job with no entry gives "Waiting for the server."
  shown.Promotions.Set("scout", Text(""));
  shown.Promotions.Set("medic", Text());
  EXPECT_EQ(ProgressionSystem::PromotionBlock(shown, "captain"), Text("Needs 3 victories."));
  EXPECT_EQ(ProgressionSystem::PromotionBlock(shown, "scout"), Text());
  EXPECT_EQ(ProgressionSystem::PromotionBlock(shown, "medic"), Text());
  EXPECT_EQ(ProgressionSystem::PromotionBlock(shown, "archer"), Text("Waiting for the server."));
  EXPECT_EQ(ProgressionSystem::PromotionBlock(TroopDisplay{}, "captain"), Text("Waiting for the server."));
}

TEST(RefusalRules, CoursePausedWithoutItsTeacher) {
  struct Case {
    std::string Name;
    const char* Teacher;  // null: no teacher
    bool Shown;           // a company state to tell
    std::function<void(CompanyState&)> Company;
    bool Paused;
  };
  // Returns a change to be run later, so health and assignment are captured by copy. The id
  // "teacher" must match the TeacherId set in the loop.
  const auto teacher = [](double health, const char* assignment) {
    return [health, assignment](CompanyState& s) {
      auto t = AddTroop(s, "teacher");
      t.Mut().Health = health;
      t.Mut().Assignment = assignment;
    };
  };
  const auto nothing = [](CompanyState&) {};
  const std::vector<Case> cases = {
      {"self study", nullptr, true, nothing, false},
      {"self study, no state shown", nullptr, false, nothing, false},
      {"teaching", "teacher", true, teacher(5, "teaching"), false},
      {"teacher dead", "teacher", true, teacher(0, "teaching"), true},
      {"teacher reassigned", "teacher", true, teacher(5, "idle"), true},
      {"teacher gone", "teacher", true, [](CompanyState& s) { s.Troops.Add(nullptr); }, true},
      {"no state shown", "teacher", false, teacher(5, "teaching"), true},
  };
  for (const Case& c : cases) {
    AbilityCourse course;
    // Left unset, TeacherId means self study, which is not paused even without a state. With a
    // teacher named, the course runs only if that troop is found alive and assigned to "teaching";
    // a null state counts as not found.
    if (c.Teacher) course.TeacherId = c.Teacher;
    auto company = RuleStates::Company("Defense");
    c.Company(company.Mut());
    EXPECT_EQ(ProgressionSystem::CoursePaused(c.Shown ? company.Get() : nullptr, course), c.Paused) << c.Name;
  }
}

// Defeat is tested before the troop: a summon in a defeated company gets "Found a successor
// first.", not the summon text. A missing, dead or off-road troop shares one message, and a
// withdrawal of the troop or of the company shares another.
TEST(RefusalRules, SendHomeBlockInOrder) {
  struct Case {
    std::string Name;
    std::function<void(CompanyState&, TroopState&)> Change;
    Text Block;
    bool NoTroop = false;
  };
  const Text notOnRoad("Select a troop standing on the road.");
  const std::vector<Case> cases = {
      {"on the road", [](CompanyState&, TroopState&) {}, {}},
      {"defeated, whatever the troop",
       [](CompanyState& s, TroopState& t) {
         s.Phase = "Defeated";
         t.Kind = "Summon";
       },
       "Found a successor first."},
      {"no troop", [](CompanyState&, TroopState&) {}, notOnRoad, true},
      {"dead", [](CompanyState&, TroopState& t) { t.Health = 0; }, notOnRoad},
      {"off the road", [](CompanyState&, TroopState& t) { t.Cell = -1; }, notOnRoad},
      {"summon", [](CompanyState&, TroopState& t) { t.Kind = "Summon"; },
       "Summons leave when their conjurer's ability ends."},
      {"troop withdrawing", [](CompanyState&, TroopState& t) { t.Withdrawal = Ref<WithdrawalLeg>::New(); },
       "A withdrawal is under way."},
      {"company withdrawing",
       [](CompanyState& s, TroopState&) { s.Withdrawal.Mut().Current = Ref<WithdrawalOrder>::New(); },
       "A withdrawal is under way."},
      {"in contact",
       [](CompanyState& s, TroopState&) {
         // Contact is read from the display values, not worked out from enemies. With Display
         // null, the last case, contact cannot block the order.
         auto display = Ref<CompanyDisplay>::New();
         display.Mut().InContact = true;
         s.Display = display;
       },
       "Locked in contact: no one joins or leaves the line mid-fight. Fall back withdraws the whole formation."},
      {"no display values", [](CompanyState& s, TroopState&) { s.Display = nullptr; }, {}},
  };
  for (const Case& c : cases) {
    auto company = RuleStates::Company("Defense");
    auto troop = AddTroop(company.Mut(), "t1");
    // Health 10 and cell 3 make a living troop on the road, which may be sent home; each case then
    // spoils one condition or more.
    troop.Mut().Health = 10;
    troop.Mut().Cell = 3;
    c.Change(company.Mut(), troop.Mut());
    EXPECT_EQ(FormationSystem::SendHomeBlock(*company, c.NoTroop ? nullptr : troop.Get()), c.Block) << c.Name;
  }
}

}  // namespace
