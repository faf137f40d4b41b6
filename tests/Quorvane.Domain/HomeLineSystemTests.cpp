// The home line, its reserves and the roadside posts, over small states built in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Domain/FinalStandSystem.h"
#include "Quorvane.Domain/SupportSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Domain;
using namespace RuleStates;

// Reduces troops to their ids, keeping order and repeats, so that a whole result can be compared
// with one expected list.
std::vector<std::string> Ids(const std::vector<Ref<TroopState>>& troops) {
  std::vector<std::string> ids;
  for (const auto& troop : troops) ids.push_back(troop->Id());
  return ids;
}

// Each way a troop is tied up elsewhere, applied to troop "t" of the state.
struct TiedUp {
  const char* name;
  std::function<void(CompanyState&, TroopState&)> apply;
};

// The entries leave the troop itself untouched and tie it up only through its id, recorded
// elsewhere in the company. A test that uses them must therefore name its troop "t", or the errand
// binds nobody and the expected refusal never comes.
std::vector<TiedUp> Errands() {
  return {
      {"shipment runner",
       [](CompanyState& s, TroopState&) {
         // Only the runner id is filled in; naming the troop is enough to make it busy, whatever
         // the rest of the shipment holds.
         auto shipment = Ref<ShipmentState>::New();
         shipment.Mut().RunnerId = "t";
         s.Shipments.Add(shipment);
       }},
      {"gear runner",
       [](CompanyState& s, TroopState&) {
         auto delivery = Ref<GearDelivery>::New();
         delivery.Mut().RunnerId = "t";
         s.Equipment.Mut().Deliveries.Add(delivery);
       }},
      {"medical refill runner",
       [](CompanyState& s, TroopState&) {
         auto trip = Ref<MedicalRefillTrip>::New();
         trip.Mut().RunnerId = "t";
         s.MedicalLogistics.Mut().Trips.Add(trip);
       }},
      {"posted at a depot", [](CompanyState& s, TroopState&) { s.Logistics.Mut().Posts.Set("t", 1); }},
      {"caravan runner",
       [](CompanyState& s, TroopState&) {
         auto trip = Ref<CaravanTrip>::New();
         trip.Mut().RunnerId = "t";
         s.Logistics.Mut().Caravans.Add(trip);
       }},
      {"escorting",
       [](CompanyState& s, TroopState&) {
         auto leg = Ref<TransportLeg>::New();
         leg.Mut().EscortIds.Add("t");
         s.Transport.Mut().Legs.Add(leg);
       }},
  };
}

TEST(FinalStandSystem, EligibleFailsOnEachConditionInTurn) {
  // These conditions sit on the troop itself; the errands appended below are recorded on the
  // company. Cell 0 is a real lane cell, so it counts as being on the lane.
  std::vector<TiedUp> cases = {
      {"dead", [](CompanyState&, TroopState& t) { t.Health = 0; }},
      {"deserted", [](CompanyState&, TroopState& t) { t.Deserted = true; }},
      {"companion", [](CompanyState&, TroopState& t) { t.Kind = "Companion"; }},
      {"on the lane", [](CompanyState&, TroopState& t) { t.Cell = 0; }},
      {"on tour", [](CompanyState&, TroopState& t) { t.TourUntilTick = 5; }},
  };
  for (auto& errand : Errands()) cases.push_back(errand);
  {
    // The passing case comes first: without it, a rule that refused everybody would satisfy the
    // whole loop below.
    auto state = Company("FinalStand");
    auto troop = AddTrainedTroop(state.Mut(), "t", "farmer");
    troop.Mut().Career = "Economic";  // any person may stand
    EXPECT_TRUE(FinalStandSystem::Eligible(*state, *troop));
  }
  for (const auto& c : cases) {
    // A new company for each case leaves exactly one reason to refuse, so a failure points to the
    // condition named in the message.
    auto state = Company("FinalStand");
    auto troop = AddTrainedTroop(state.Mut(), "t");
    c.apply(state.Mut(), troop.Mut());
    EXPECT_FALSE(FinalStandSystem::Eligible(*state, *troop)) << c.name;
  }
}

TEST(FinalStandSystem, LineFollowsLineIdsKeepingOnlyEligibleTroops) {
  auto state = Company("FinalStand");
  AddTrainedTroop(state.Mut(), "a");
  AddTrainedTroop(state.Mut(), "dead", "archer", 0);
  // Alive and listed, but standing in a lane cell, so the line must leave this troop out.
  AddTrainedTroop(state.Mut(), "b").Mut().Cell = 2;
  AddTrainedTroop(state.Mut(), "c");
  // Order follows this list and not the roster, so "c" precedes "a". The unknown id, the dead
  // troop, the troop on the lane and the null id drop out, while the repeated "a" is kept twice.
  state.Mut().FinalStand.Mut().LineIds = {"c", "a", "gone", "dead", "a", "b", Text()};
  EXPECT_EQ(Ids(FinalStandSystem::Line(*state)), (std::vector<std::string>{"c", "a", "a"}));
}

TEST(FinalStandSystem, TierAndArmed) {
  struct Case {
    const char* name;
    const char* job;
    const char* career;
    const char* worn;  // main-hand template, or null
    std::int32_t tier;
    bool armed;
  };
  // Tier 0 is a fighter with a working weapon, tier 1 a fighter without one, tier 2 an economic
  // troop or recruit. The two results are not derived from each other: a medic is tier 1 yet
  // unarmed, and an archer with empty hands is tier 1 yet armed, because Armed receives no company
  // state and so cannot look at worn items.
  const std::vector<Case> cases = {
      {"archer with a bow", "archer", "Military", "bow", 0, true},
      {"archer without a weapon", "archer", "Military", nullptr, 1, true},
      {"archer with a tool", "archer", "Military", "farm-tool", 1, true},
      {"medic deals no damage", "field-medic", "Military", "bow", 1, false},
      {"economic troop", "farmer", "Economic", "sword", 2, false},
      {"military career on an economic job", "farmer", "Military", "sword", 0, true},
      {"recruit", "recruit", "Military", "sword", 2, false},
      {"job not in the table", "hound", "Military", "sword", 1, false},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending");
    auto troop = AddTrainedTroop(state.Mut(), "t", c.job);
    troop.Mut().Career = c.career;
    if (c.worn != nullptr) WearNamed(state.Mut(), "t", c.worn);
    EXPECT_EQ(FinalStandSystem::Tier(*state, *troop), c.tier) << c.name;
    // Starting from a valid pointer shows that Armed really writes its output: a value left over
    // from here would fail the null check for the recruit and the id check for the other jobs.
    const Content::JobDefinition* job = &Content::GameContent::Recruit();  // overwritten either way
    EXPECT_EQ(FinalStandSystem::Armed(*troop, job), c.armed) << c.name;
    // A recruit gets null although the content has a recruit definition. An economic farmer still
    // gets its job back while being unarmed, so a non-null job does not mean armed.
    EXPECT_EQ(job == nullptr, std::string(c.job) == "recruit" || std::string(c.job) == "hound") << c.name;
    if (job != nullptr) {
      EXPECT_EQ(job->Id, c.job);
    }
  }
}

// Tier outweighs health: "armed20" leads with 20 health, and "econ" comes last with 90. Inside
// tier 1 the healthiest goes first, so 80 precedes the three at 60, which then sort by id. "b60"
// is added before "a60" so that roster order could not pass for id order. Troops already on the
// line and dead ones are not reserves.
TEST(FinalStandSystem, ReservesByTierThenHealthThenId) {
  auto state = Company("FinalStand");
  AddTrainedTroop(state.Mut(), "unarmed60", "archer", 60);
  AddTrainedTroop(state.Mut(), "econ", "farmer", 90).Mut().Career = "Economic";
  AddTrainedTroop(state.Mut(), "armed20", "archer", 20);
  WearNamed(state.Mut(), "armed20", "bow");
  AddTrainedTroop(state.Mut(), "unarmed80", "pikeman", 80);
  AddTrainedTroop(state.Mut(), "b60", "archer", 60);
  AddTrainedTroop(state.Mut(), "a60", "archer", 60);
  AddTrainedTroop(state.Mut(), "inline", "archer", 99);
  AddTrainedTroop(state.Mut(), "dead", "archer", 0);
  state.Mut().FinalStand.Mut().LineIds = {"inline"};
  EXPECT_EQ(Ids(FinalStandSystem::Reserves(*state)),
            (std::vector<std::string>{"armed20", "unarmed80", "a60", "b60", "unarmed60", "econ"}));
}

TEST(SupportSystem, CapacityCountsFreePlotsPastTheLegacyFacilities) {
  struct Case {
    const char* name;
    std::int32_t zone;
    std::function<void(CompanyState&)> setup;
    std::int32_t expected;
  };
  // The expected numbers fit the free plots out of eight, held to at most 7. Eight free plots
  // therefore give 7, and one built plot would give 7 as well; the count starts to fall with the
  // second.
  const std::vector<Case> cases = {
      {"home, legacy depot and training area (one twice)", 0,
       [](CompanyState& s) {
         // The repeated depot takes one plot, not two: 8 - 2 = 6.
         s.Facilities = {"depot", "training-area", "depot"};
       },
       6},
      {"home, no legacy list", 0, [](CompanyState& s) { s.Facilities = nullptr; }, 7},
      {"forward zone, all eight plots free", 2, [](CompanyState&) {}, 7},
      {"forward zone, a site and a project", 2,
       [](CompanyState& s) {
         AddSite(s, "forward-depot", 2, 3);
         AddSite(s, "forward-depot", 1, 4);  // another zone's plot
         // A project under construction takes its plot just as a finished site does, so plots 3
         // and 5 are gone and 8 - 2 = 6 remain.
         auto project = Ref<ConstructionProject>::New();
         project.Mut().Zone = 2;
         project.Mut().Site = 5;
         s.Construction.Mut().Projects.Add(project);
       },
       6},
      {"home with sites: no legacy share", 0,
       [](CompanyState& s) {
         // Once home has real sites, they alone are counted: 8 - 3 = 5. Adding the legacy list on
         // top would charge for facilities twice.
         for (int plot = 0; plot < 3; ++plot) AddSite(s, "depot", 0, plot);
       },
       5},
      {"every plot built over", 1,
       [](CompanyState& s) {
         for (int plot = 0; plot < 8; ++plot) AddSite(s, "food-plot", 1, plot);
       },
       0},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending", c.zone);
    c.setup(state.Mut());
    EXPECT_EQ(SupportSystem::Capacity(*state), c.expected) << c.name;
  }
}

TEST(SupportSystem, CountAndReach) {
  auto state = Company("Defending");
  // Only "s1" counts. "s2" holds the assignment but is dead, and "s3" differs in case, which the
  // comparison does not forgive.
  AddTrainedTroop(state.Mut(), "s1").Mut().Assignment = "support";
  AddTrainedTroop(state.Mut(), "s2", "archer", 0).Mut().Assignment = "support";
  AddTrainedTroop(state.Mut(), "s3").Mut().Assignment = "Support";
  EXPECT_EQ(SupportSystem::Count(*state), 1);

  struct Case {
    const char* job;
    const char* worn;
    double reach;
  };
  // Reach depends on job and weapon together. A bow gives 3 to an archer but leaves a pikeman at
  // 2, and an archer without a fitting weapon drops to 1. A medic or recruit has 0 whatever is in
  // hand.
  const std::vector<Case> cases = {
      {"archer", "bow", 3},  {"archer", nullptr, 1},    {"archer", "sword", 1},  {"pikeman", "pike", 2},
      {"pikeman", "bow", 2}, {"field-medic", "bow", 0}, {"recruit", "sword", 0}, {"crossbowman", "crossbow", 3},
  };
  for (const Case& c : cases) {
    auto s = Company("Defending");
    auto troop = AddTrainedTroop(s.Mut(), "t", c.job);
    if (c.worn != nullptr) WearNamed(s.Mut(), "t", c.worn);
    EXPECT_EQ(SupportSystem::Reach(*s, *troop), c.reach) << c.job << " with " << (c.worn ? c.worn : "nothing");
  }
}

TEST(SupportSystem, PhaseBlock) {
  struct Case {
    const char* phase;
    bool withdrawing;
    bool finalStand;
    const char* expected;
  };
  // Rows with several reasons fix which sentence wins: the phase is tested first, then a
  // withdrawal, then the final stand. "Preparation" with both flags set therefore reports the
  // phase, and "Defending" with both reports the withdrawal.
  const std::vector<Case> cases = {
      {"Setup", false, false, "(none)"},
      {"Defending", false, false, "(none)"},
      {"Preparation", true, true, "Roadside posts are held only during setup or defense."},
      {"FinalStand", false, true, "Roadside posts are held only during setup or defense."},
      {"defending", false, false, "Roadside posts are held only during setup or defense."},
      {"Defending", true, true, "A withdrawal is under way."},
      {"Defending", false, true, "The home base is in a final stand."},
  };
  for (const Case& c : cases) {
    auto state = Company(c.phase);
    // A non-null current order is what marks a withdrawal as under way; the order's contents are
    // not filled in.
    if (c.withdrawing) state.Mut().Withdrawal.Mut().Current = Ref<WithdrawalOrder>::New();
    state.Mut().FinalStand.Mut().Active = c.finalStand;
    EXPECT_EQ(SaidOrNone(SupportSystem::PhaseBlock(*state)), c.expected) << c.phase;
  }
}

// A company defending zone 1 with free plots and an idle archer "t" with a bow,
// who may take a post; each case breaks one check.
struct PostCase {
  const char* name;
  std::function<void(CompanyState&, TroopState&)> apply;
  // The exact sentence the query returns, or "(none)" when the action is allowed.
  const char* expected;
};

// Shared by the cases with no weapon and with a reach of exactly 2, since the limit is strict: 2
// is refused and an archer's 3 passes.
const char* kReach =
    "Only a fighter whose equipped weapon reaches beyond 2 ranks (such as an archer with a bow) can shoot from the "
    "roadside.";

// Used against both TroopBlock and Block, so a sentence changed here must change in both queries.
// The "no weapon" case empties the company's item list, because worn gear is kept there and not on
// the troop.
std::vector<PostCase> TroopChecks() {
  std::vector<PostCase> cases = {
      {"allowed", [](CompanyState&, TroopState&) {}, "(none)"},
      {"dead", [](CompanyState&, TroopState& t) { t.Health = 0; }, "Select a living soldier."},
      {"companion", [](CompanyState&, TroopState& t) { t.Kind = "Companion"; }, "Select a living soldier."},
      {"deserted", [](CompanyState&, TroopState& t) { t.Deserted = true; }, "Select a living soldier."},
      {"economic", [](CompanyState&, TroopState& t) { t.Career = "Economic"; }, "Select a trained military troop."},
      {"recruit", [](CompanyState&, TroopState& t) { t.JobId = "recruit"; }, "Select a trained military troop."},
      {"in training", [](CompanyState&, TroopState& t) { t.TrainingJobId = "pikeman"; },
       "Select a trained military troop."},
      {"on the lane", [](CompanyState&, TroopState& t) { t.Cell = 4; }, "Move this troop off the lane first."},
      {"on tour", [](CompanyState&, TroopState& t) { t.TourUntilTick = 9; }, "This troop is on national service."},
      {"in a course",
       [](CompanyState&, TroopState& t) {
         // The course hangs under a progression record, so that record is created first and then
         // given to the troop.
         auto progression = Ref<ProgressionState>::New();
         progression.Mut().Course = Ref<AbilityCourse>::New();
         t.Progression = progression;
       },
       "This troop is occupied elsewhere."},
      {"smithing",
       [](CompanyState& s, TroopState&) {
         auto craft = Ref<CraftOrder>::New();
         craft.Mut().SmithId = "t";
         s.Equipment.Mut().Crafts.Add(craft);
       },
       "This troop is occupied elsewhere."},
      {"stationed at a fallback", [](CompanyState& s, TroopState&) { s.Withdrawal.Mut().Stationed.Set("t", 1); },
       "This troop is occupied elsewhere."},
      {"no weapon", [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.Clear(); }, kReach},
      {"reach of 2", [](CompanyState&, TroopState& t) { t.JobId = "pikeman"; }, kReach},
  };
  // Every errand gives the same general sentence; the case name is what tells them apart in a
  // failure message.
  for (auto& errand : Errands()) cases.push_back({errand.name, errand.apply, "This troop is occupied elsewhere."});
  return cases;
}

// Returns the company and hands the troop back through the parameter, so a case can change either
// one. Zone 1 matters: the plot-filling helper in the Block test builds in that zone.
Ref<CompanyState> PostState(Ref<TroopState>& troop) {
  auto state = Company("Defending", 1);
  troop = AddTrainedTroop(state.Mut(), "t");
  WearNamed(state.Mut(), "t", "bow");
  return state;
}

TEST(SupportSystem, TroopBlockChecksInTurn) {
  for (const auto& c : TroopChecks()) {
    Ref<TroopState> troop;
    auto state = PostState(troop);
    c.apply(state.Mut(), troop.Mut());
    EXPECT_EQ(SaidOrNone(SupportSystem::TroopBlock(*state, troop.Get())), c.expected) << c.name;
  }
  // A null troop gets the same answer as a dead one and is not dereferenced.
  auto state = Company("Defending");
  EXPECT_EQ(SaidOrNone(SupportSystem::TroopBlock(*state, nullptr)), "Select a living soldier.");
}

// The cases pin this order: defeat, already posted, the troop's own checks, idleness, phase,
// contact and last the free posts. Cases that break two rules at once show which one is reported.
TEST(SupportSystem, BlockChecksInTurn) {
  // Builds on plots from "posts" up to 7, which leaves exactly "posts" of them free. With 3 and 2,
  // plots 3 to 7 are built, three posts remain and two are taken, so one more soldier may join.
  // Sites must be in the company's zone to count.
  auto fill = [](CompanyState& s, int posts, int holders) {
    for (int plot = posts; plot < 8; ++plot) AddSite(s, "food-plot", 1, plot);
    // Holder ids start with "h", so none clashes with the soldier "t" being tested.
    for (int i = 0; i < holders; ++i)
      AddTrainedTroop(s, ("h" + std::to_string(i)).c_str()).Mut().Assignment = "support";
  };
  // Several entries capture the local helper by reference, so this list must not outlive the test.
  // With more holders than posts, the sentence still names the posts on offer, 2, and not a
  // negative remainder.
  std::vector<PostCase> cases = {
      {"defeated, and in contact",
       [](CompanyState& s, TroopState&) {
         // Defeat would also fail the phase check, and the enemy would fail the contact check; the
         // defeat sentence must come before both.
         s.Phase = "Defeated";
         AddEnemy(s, 10, 10);
       },
       "This company has fallen."},
      {"already posted, and dead",
       [](CompanyState&, TroopState& t) {
         t.Assignment = "support";
         t.Health = 0;
       },
       "This soldier already holds a roadside post."},
      {"busy assignment (troop check first)", [](CompanyState&, TroopState& t) { t.Assignment = "teaching"; },
       "This troop is occupied elsewhere."},
      {"not idle", [](CompanyState&, TroopState& t) { t.Assignment = "defense"; },
       "Only an idle off-lane soldier can take a roadside post."},
      {"not idle, in preparation",
       [](CompanyState& s, TroopState& t) {
         // Both the assignment and the phase are wrong here; idleness is tested first, so its
         // sentence is expected.
         t.Assignment = "repair";
         s.Phase = "Preparation";
       },
       "Only an idle off-lane soldier can take a roadside post."},
      {"preparation", [](CompanyState& s, TroopState&) { s.Phase = "Preparation"; },
       "Roadside posts are held only during setup or defense."},
      {"lane in contact (a dead enemy too)", [](CompanyState& s, TroopState&) { AddEnemy(s, 0, 32); },
       "Roadside posts change only while the lane is out of combat."},
      {"enemy beyond contact", [](CompanyState& s, TroopState&) { AddEnemy(s, 10, 32.5f); }, "(none)"},
      {"3 posts, 2 taken", [&](CompanyState& s, TroopState&) { fill(s, 3, 2); }, "(none)"},
      {"3 posts all taken", [&](CompanyState& s, TroopState&) { fill(s, 3, 3); },
       "This zone's free build plots offer 3 roadside posts; all are taken."},
      {"1 post taken", [&](CompanyState& s, TroopState&) { fill(s, 1, 1); },
       "This zone's free build plots offer 1 roadside post; all are taken."},
      {"more holders than posts", [&](CompanyState& s, TroopState&) { fill(s, 2, 5); },
       "This zone's free build plots offer 2 roadside posts; all are taken."},
      {"no plot free", [&](CompanyState& s, TroopState&) { fill(s, 0, 0); },
       "Every build plot of this zone is built over; no roadside post is free."},
  };
  // Run through Block, the troop checks must give the same sentences, which shows that nothing
  // earlier in the order hides them. The "allowed" entry also proves that the plain starting state
  // passes every check.
  for (auto& c : TroopChecks()) cases.push_back(c);
  for (const auto& c : cases) {
    Ref<TroopState> troop;
    auto state = PostState(troop);
    c.apply(state.Mut(), troop.Mut());
    EXPECT_EQ(SaidOrNone(SupportSystem::Block(*state, troop.Get())), c.expected) << c.name;
  }
  auto state = Company("Defending", 1);
  EXPECT_EQ(SaidOrNone(SupportSystem::Block(*state, nullptr)), "Select a living soldier.");
  // Even with no soldier selected, defeat is reported first.
  state.Mut().Phase = "Defeated";
  EXPECT_EQ(SaidOrNone(SupportSystem::Block(*state, nullptr)), "This company has fallen.");
}

TEST(SupportSystem, LeaveBlock) {
  const char* none = "This soldier holds no roadside post.";
  auto state = Company("Defending", 1);
  auto holder = AddTrainedTroop(state.Mut(), "h");
  holder.Mut().Assignment = "support";
  auto idle = AddTrainedTroop(state.Mut(), "i");
  // Still assigned to a post but dead, so this troop is treated as holding none, in line with
  // Count, which skips the dead.
  auto fallen = AddTrainedTroop(state.Mut(), "f", "archer", 0);
  fallen.Mut().Assignment = "support";
  EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(*state, holder.Get())), "(none)");
  EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(*state, idle.Get())), none);
  EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(*state, fallen.Get())), none);
  EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(*state, nullptr)), none);
  // Position 20 is inside the contact range of 32, so even a valid holder may not leave now.
  AddEnemy(state.Mut(), 10, 20);
  EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(*state, holder.Get())),
            "Roadside posts change only while the lane is out of combat.");
  // Holding a post is tested before contact: a soldier without one gets that answer even while
  // enemies are near.
  EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(*state, idle.Get())), none);
}

}  // namespace
