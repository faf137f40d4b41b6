/*
 * Checks the rules that decide whether a troop is resting, why its health or its repair work is
 * held up, and which item a repair artisan takes on. Fixtures build a state in which the rule
 * under test passes; a table row then changes a fresh copy and the rule is asked again. Rows that
 * break two conditions at once show which check answers first. Times are offsets from one fixed
 * tick, so no clock is involved. Most calls just read the state, but asking for a repair blocker
 * can also remove a stale pinned job from it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Quorvane.Domain/AbilityCare.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/ProgressionSystem.h"
#include "Quorvane.Domain/RecoverySystem.h"
#include "Quorvane.Domain/RepairWorkSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace RuleStates;
using Domain::AbilityCare;
using Domain::CompanyState;
using Domain::RecoverySystem;
using Domain::RepairWorkSystem;
using Domain::TroopState;

// Large enough that the longest look back used here, 1000 ticks, still gives a positive tick.
constexpr std::int64_t kNow = 10000;

// Sets nothing but the runner, which is enough for RecoverySystem::Shipping to find the troop.
void AddShipment(CompanyState& state, const char* runner) {
  auto shipment = Core::Ref<Domain::ShipmentState>::New();
  shipment.Mut().RunnerId = runner;
  state.Shipments.Add(shipment);
}

// An order that names just its smith already makes that troop count as occupied, for resting as
// well as for repair work.
void AddCraft(CompanyState& state, const char* smith) {
  auto craft = Core::Ref<Domain::CraftOrder>::New();
  craft.Mut().SmithId = smith;
  state.Equipment.Mut().Crafts.Add(craft);
}

// The course stays empty: having one at all is what occupies the troop, whatever it contains.
void StartCourse(TroopState& troop) { troop.Progression.Mut().Course = Core::Ref<Domain::AbilityCourse>::New(); }

TEST(MedicalLogisticsSystem, BusyWhileRunningARefillTrip) {
  CompanyState state;
  auto trip = Core::Ref<Domain::MedicalRefillTrip>::New();
  trip.Mut().RunnerId = "r";
  trip.Mut().MedicId = "m";
  // The empty entry comes before the real trip, so the search has to step over it to find the
  // runner.
  state.MedicalLogistics.Mut().Trips.Add(nullptr);
  state.MedicalLogistics.Mut().Trips.Add(trip);
  // The trip occupies its runner but not the medic it serves, and ids are matched by exact case.
  EXPECT_TRUE(Domain::MedicalLogisticsSystem::IsBusy(state, "r"));
  EXPECT_FALSE(Domain::MedicalLogisticsSystem::IsBusy(state, "m"));
  EXPECT_FALSE(Domain::MedicalLogisticsSystem::IsBusy(state, "R"));
  // A refill trip is not a shipment. The two checks read separate lists, so the same runner can be
  // busy for one and free for the other until a shipment is added.
  EXPECT_TRUE(RecoverySystem::Shipping(state, "r") == false);
  AddShipment(state, "r");
  EXPECT_TRUE(RecoverySystem::Shipping(state, "r"));
}

// A quiet rest in force at home during defense; the troop "t", off the lane,
// quiet for 50 ticks (the quiet rest needs 30), may rest under it.
struct QuietRestFixture {
  CompanyState state;
  Core::Ref<TroopState> troop;
  QuietRestFixture() {
    state.Phase = "Defending";
    // The end tick is exclusive: a rest that runs until kNow itself is already over, as the first
    // refusal below shows.
    state.MedicalWork.Mut().QuietRestUntilTick = kNow + 100;
    state.MedicalWork.Mut().QuietRestTicks = 30;
    state.MedicalWork.Mut().QuietRestAttendantId = "att";
    troop = AddTroop(state, "t");
    troop.Mut().Abilities.Mut().LastActivityTick = kNow - 50;
  }
};

// Asks the rule about the untouched fixture and its edges first, then about one spoiled condition
// per row, and last about positions and ids that look like a refusal but pass.
TEST(AbilityCare, QuietRestChecksInOrder) {
  using Change = std::function<void(QuietRestFixture&)>;
  // The quiet time row sits one tick short: 29 ticks are refused, while exactly 30 pass in the
  // block below.
  const std::vector<std::pair<const char*, Change>> refusals{
      {"rest ended", [](auto& f) { f.state.MedicalWork.Mut().QuietRestUntilTick = kNow; }},
      {"away from home", [](auto& f) { f.state.Zone = 1; }},
      {"preparation", [](auto& f) { f.state.Phase = "Preparation"; }},
      {"final stand", [](auto& f) { f.state.Phase = "FinalStand"; }},
      {"on tour", [](auto& f) { f.troop.Mut().TourUntilTick = kNow + 5; }},
      {"not quiet long enough", [](auto& f) { f.troop.Mut().Abilities.Mut().LastActivityTick = kNow - 29; }},
      {"the attendant", [](auto& f) { f.troop.Mut().SetId("att"); }},
      {"lane, living enemy far away",
       [](auto& f) {
         f.troop.Mut().Cell = 0;
         AddEnemy(f.state, 5, 100);
       }},
      {"lane, rank 1 depth 3",
       [](auto& f) {
         // No enemy is added in this row, so the position alone refuses the rest. Squad 4 with
         // cell 8 further down is also on the lane and passes.
         f.troop.Mut().Squad = 2;
         f.troop.Mut().Cell = 0;
       }},
  };
  {
    QuietRestFixture f;
    EXPECT_TRUE(AbilityCare::QuietRest(kNow, f.state, *f.troop));
    // Setup allows the rest just as Defending does, and the phase stays on Setup for the check
    // after it.
    f.state.Phase = "Setup";
    EXPECT_TRUE(AbilityCare::QuietRest(kNow, f.state, *f.troop));
    f.troop.Mut().Abilities.Mut().LastActivityTick = kNow - 30;
    EXPECT_TRUE(AbilityCare::QuietRest(kNow, f.state, *f.troop));
  }
  for (const auto& [name, change] : refusals) {
    // A new fixture for each row keeps one row's change from leaking into the next.
    QuietRestFixture f;
    change(f);
    EXPECT_FALSE(AbilityCare::QuietRest(kNow, f.state, *f.troop)) << name;
  }
  {
    QuietRestFixture f;  // on the lane in the front rows with only dead enemies
    f.troop.Mut().Squad = 4;
    f.troop.Mut().Cell = 8;
    // An enemy with no health left does not count, so a troop on the lane may still rest.
    AddEnemy(f.state, 0, 10);
    EXPECT_TRUE(AbilityCare::QuietRest(kNow, f.state, *f.troop));
  }
  {
    QuietRestFixture f;  // off the lane while enemies live
    // The enemy is alive and near, but it matters just to troops on the lane.
    AddEnemy(f.state, 5, 10);
    EXPECT_TRUE(AbilityCare::QuietRest(kNow, f.state, *f.troop));
  }
  {
    QuietRestFixture f;  // no attendant named: nobody is excluded as the attendant
    // Both ids are now null, and a plain comparison would find them equal and refuse the troop as
    // its own attendant.
    f.state.MedicalWork.Mut().QuietRestAttendantId = nullptr;
    f.troop.Mut().SetId(nullptr);
    EXPECT_TRUE(AbilityCare::QuietRest(kNow, f.state, *f.troop));
  }
}

// A wounded, idle troop of a defending company, quiet for long, with food at
// home: it rests and recovers.
struct RecoveryFixture {
  CompanyState state;
  Core::Ref<TroopState> troop;
  RecoveryFixture() {
    state.Phase = "Defending";
    state.Depot.Set("food", 5_m);
    troop = AddTroop(state, "t");
    troop.Mut().Health = 30;
    troop.Mut().MaxHealth = 60;
    // Ten times the 100 quiet ticks that ordinary rest needs, so the quiet time matters just where
    // a row changes it.
    troop.Mut().Abilities.Mut().LastActivityTick = kNow - 1000;
  }
};

// Covers what stops a troop from resting, the assignments that still count as rest, and the exact
// edges of the tick comparisons.
TEST(RecoverySystem, IsRestingChecksInOrder) {
  using Change = std::function<void(RecoveryFixture&)>;
  // A missing assignment is refused like work is; it is not read as idle. The last two rows miss
  // their limits by one tick, and the same limits met exactly pass further down.
  const std::vector<std::pair<const char*, Change>> refusals{
      {"fallen", [](auto& f) { f.troop.Mut().Health = 0; }},
      {"deserted", [](auto& f) { f.troop.Mut().Deserted = true; }},
      {"working", [](auto& f) { f.troop.Mut().Assignment = "gather"; }},
      {"no assignment", [](auto& f) { f.troop.Mut().Assignment = nullptr; }},
      {"on tour while idle", [](auto& f) { f.troop.Mut().TourUntilTick = kNow + 10; }},
      {"training", [](auto& f) { f.troop.Mut().TrainingJobId = "archer"; }},
      {"course", [](auto& f) { StartCourse(f.troop.Mut()); }},
      {"busy assignment", [](auto& f) { f.troop.Mut().Assignment = "teaching"; }},
      {"smithing", [](auto& f) { AddCraft(f.state, "t"); }},
      {"shipping", [](auto& f) { AddShipment(f.state, "t"); }},
      {"action not ready", [](auto& f) { f.troop.Mut().Abilities.Mut().ActionReadyTick = kNow + 1; }},
      {"99 quiet ticks", [](auto& f) { f.troop.Mut().Abilities.Mut().LastActivityTick = kNow - 99; }},
  };
  for (const auto& [name, change] : refusals) {
    RecoveryFixture f;
    change(f);
    EXPECT_FALSE(RecoverySystem::IsResting(kNow, f.state, *f.troop)) << name;
  }
  // These assignments keep a troop available without wearing it out, so it rests under them as it
  // does when idle.
  for (const char* assignment : {"idle", "defense", "support", "awaiting-promotion", "national-combat"}) {
    RecoveryFixture f;
    f.troop.Mut().Assignment = assignment;
    EXPECT_TRUE(RecoverySystem::IsResting(kNow, f.state, *f.troop)) << assignment;
  }
  {
    RecoveryFixture f;
    // The same tour tick refuses an idle troop in the table above. National combat is the
    // assignment that still rests while on tour.
    f.troop.Mut().TourUntilTick = kNow + 10;
    f.troop.Mut().Assignment = "national-combat";
    EXPECT_TRUE(RecoverySystem::IsResting(kNow, f.state, *f.troop));
  }
  {
    RecoveryFixture f;  // ready exactly now, quiet exactly 100 ticks
    f.troop.Mut().Abilities.Mut().ActionReadyTick = kNow;
    f.troop.Mut().Abilities.Mut().LastActivityTick = kNow - 100;
    EXPECT_TRUE(RecoverySystem::IsResting(kNow, f.state, *f.troop));
  }
  {
    RecoveryFixture f;  // 99 quiet ticks rest only under a quiet rest
    // 99 ticks miss the ordinary 100 by one, but the quiet rest asks for 50, so the troop rests.
    // Raising the quiet rest to 100 ticks on the same state takes that away again, since 99 is
    // short of both limits.
    f.troop.Mut().Abilities.Mut().LastActivityTick = kNow - 99;
    f.state.MedicalWork.Mut().QuietRestUntilTick = kNow + 1;
    f.state.MedicalWork.Mut().QuietRestTicks = 50;
    EXPECT_TRUE(RecoverySystem::IsResting(kNow, f.state, *f.troop));
    f.state.MedicalWork.Mut().QuietRestTicks = 100;
    EXPECT_FALSE(RecoverySystem::IsResting(kNow, f.state, *f.troop));
  }
}

// The rows with two faults fix the order of the answers: fallen comes before waiting for defense,
// waiting before national service, service before missing quiet, missing quiet before lane
// enemies, and full health before missing food.
TEST(RecoverySystem, HealthPauseReasonFirstFailingCheckWins) {
  const std::string fallen = "Fallen personnel cannot recover.";
  const std::string waits = "Health recovery waits for defense to start.";
  const std::string away = "Away on national service.";
  // Ten seconds are the 100 ticks that IsResting asks for, so one second is ten ticks.
  const std::string quiet = "Requires ten quiet seconds without work, travel or occupied actions.";
  const std::string lane = "Lane enemies prevent natural health recovery.";
  const std::string full = "Fully recovered.";
  const std::string food = "Recovery requires delivered food.";
  using Change = std::function<void(RecoveryFixture&)>;
  const std::vector<std::tuple<const char*, Change, std::string>> cases{
      {"recovers", [](auto&) {}, ""},
      {"setup", [](auto& f) { f.state.Phase = "Setup"; }, ""},
      {"dead, in preparation",
       [](auto& f) {
         f.troop.Mut().Health = 0;
         f.state.Phase = "Preparation";
       },
       fallen},
      {"deserted", [](auto& f) { f.troop.Mut().Deserted = true; }, fallen},
      {"preparation, on tour",
       [](auto& f) {
         f.state.Phase = "Preparation";
         f.troop.Mut().TourUntilTick = 5;
       },
       waits},
      {"recovering", [](auto& f) { f.state.Phase = "Recovering"; }, waits},
      {"on tour, working",
       [](auto& f) {
         // Gathering alone would give the answer about quiet time, but the tour is checked
         // earlier.
         f.troop.Mut().TourUntilTick = 5;
         f.troop.Mut().Assignment = "gather";
       },
       away},
      {"national combat", [](auto& f) { f.troop.Mut().Assignment = "national-combat"; }, away},
      {"working on the lane",
       [](auto& f) {
         // Both the work and the living enemy hold recovery back here; the work is reported.
         f.troop.Mut().Assignment = "gather";
         f.troop.Mut().Cell = 0;
         AddEnemy(f.state, 5, 90);
       },
       quiet},
      {"just active", [](auto& f) { f.troop.Mut().Abilities.Mut().LastActivityTick = kNow - 10; }, quiet},
      {"lane, enemy far down the road",
       [](auto& f) {
         // The enemy stands at 99, so distance does not help: one living enemy is enough to stop a
         // troop on the lane.
         f.troop.Mut().Cell = 4;
         AddEnemy(f.state, 5, 99);
       },
       lane},
      {"lane, only dead enemies",
       [](auto& f) {
         f.troop.Mut().Cell = 4;
         AddEnemy(f.state, 0, 10);
       },
       ""},
      {"off lane, enemy alive", [](auto& f) { AddEnemy(f.state, 5, 10); }, ""},
      {"full health, no food",
       [](auto& f) {
         // With no depot at all, a troop at full health is still told that it has recovered,
         // because food is looked at afterwards.
         f.troop.Mut().Health = 60;
         f.state.Depot = nullptr;
       },
       full},
      {"above full health", [](auto& f) { f.troop.Mut().Health = 70; }, full},
      {"no food entry", [](auto& f) { f.state.Depot.Remove("food"); }, food},
      {"food 0", [](auto& f) { f.state.Depot.Set("food", 0_m); }, food},
      {"food negative", [](auto& f) { f.state.Depot.Set("food", -1_m); }, food},
  };
  for (const auto& [name, change, expected] : cases) {
    RecoveryFixture f;
    change(f);
    EXPECT_EQ(Said(RecoverySystem::HealthPauseReason(kNow, f.state, *f.troop)), expected) << name;
  }
}

// An artisan assigned to repair at home, with functional smith's tools in the
// main hand, a workshop, iron at home and a worn item in the home depot.
struct RepairFixture {
  CompanyState state;
  Core::Ref<TroopState> artisan;
  Core::Ref<Domain::EquipmentItem> tools;
  Core::Ref<Domain::EquipmentItem> worn;
  RepairFixture() {
    state.Id = "co";
    // The facility list is what the rule reads; a workshop site in the state does not replace it.
    state.Facilities.Add("workshop");
    state.Depot.Set("iron", 2_m);
    artisan = AddTroop(state, "a");
    artisan.Mut().JobId = "repair-artisan";
    artisan.Mut().Assignment = "repair";
    tools = AddItem(state, "tools", "smith-tools", "Troop");
    tools.Mut().SetTroopId("a");
    tools.Mut().Slot = "main-hand";
    worn = AddItem(state, "w", "sword", "HomeDepot");
    // Wear is needed for the passing case, since without a worn item the artisan has nothing to
    // do.
    worn.Mut().Durability = 40;
  }
};

// Three rows carry two faults to fix the order: dead beats standing on the lane, standing on the
// lane beats a missing workshop, and nothing to repair beats missing iron.
TEST(RepairWorkSystem, BlockerFirstFailingCheckWins) {
  const std::string unavailable = "Artisan unavailable";
  const std::string occupied = "Artisan occupied";
  const std::string workshop = "Equipment workshop required";
  const std::string tools = "Functional smith's tools required";
  const std::string nothing = "No worn equipment at the home depot";
  const std::string iron = "Waiting for delivered iron";
  using Change = std::function<void(RepairFixture&)>;
  const std::vector<std::tuple<const char*, Change, std::string>> cases{
      {"works", [](auto&) {}, ""},
      {"dead",
       [](auto& f) {
         f.artisan.Mut().Health = 0;
         f.artisan.Mut().Cell = 0;
       },
       unavailable},
      {"other job", [](auto& f) { f.artisan.Mut().JobId = "recruit"; }, unavailable},
      {"idle", [](auto& f) { f.artisan.Mut().Assignment = "idle"; }, unavailable},
      {"on the lane",
       [](auto& f) {
         f.artisan.Mut().Cell = 0;
         f.state.Facilities = nullptr;
       },
       occupied},
      {"on tour", [](auto& f) { f.artisan.Mut().TourUntilTick = 1; }, occupied},
      {"training", [](auto& f) { f.artisan.Mut().TrainingJobId = "weaponsmith"; }, occupied},
      {"course", [](auto& f) { StartCourse(f.artisan.Mut()); }, occupied},
      {"crafting", [](auto& f) { AddCraft(f.state, "a"); }, occupied},
      {"no workshop, site only",
       [](auto& f) {
         f.state.Facilities = {"depot"};
         AddSite(f.state, "workshop", 0, 1);
       },
       workshop},
      {"no facilities", [](auto& f) { f.state.Facilities = nullptr; }, workshop},
      {"broken tools", [](auto& f) { f.tools.Mut().Durability = 0; }, tools},
      {"tools in the off hand", [](auto& f) { f.tools.Mut().Slot = "off-hand"; }, tools},
      {"tools of another company", [](auto& f) { f.tools.Mut().OwnerId = "other"; }, tools},
      {"tools on someone else", [](auto& f) { f.tools.Mut().SetTroopId("b"); }, tools},
      {"tools at home",
       [](auto& f) {
         // The tools are sound and belong to the company, but they lie in the depot and not in the
         // artisan's hand.
         f.tools.Mut().SetLocation("HomeDepot");
         f.tools.Mut().Durability = 100;
       },
       tools},
      {"not a tool", [](auto& f) { f.tools.Mut().TemplateId = "sword"; }, tools},
      {"nothing worn",
       [](auto& f) {
         f.worn.Mut().Durability = 100;
         f.state.Depot = nullptr;
       },
       nothing},
      {"no iron entry", [](auto& f) { f.state.Depot.Remove("iron"); }, iron},
      {"iron 0", [](auto& f) { f.state.Depot.Set("iron", 0_m); }, iron},
  };
  for (const auto& [name, change, expected] : cases) {
    RepairFixture f;
    change(f);
    EXPECT_EQ(Said(RepairWorkSystem::Blocker(f.state, *f.artisan)), expected) << name;
  }
}

// Ties an artisan to an item through a repair technique job. The item id is not checked, so a test
// can pin one that does not exist.
void Pin(CompanyState& state, const char* artisan, const char* item) {
  auto& equipment = state.Equipment.Mut();
  // The smithing state is created at the first pin and kept afterwards, so that a second pin adds
  // to the same job list.
  if (!equipment.Smithing) equipment.Smithing = Core::Ref<Domain::SmithingState>::New();
  auto job = Core::Ref<Domain::RepairTechniqueJob>::New();
  job.Mut().ArtisanId = artisan;
  job.Mut().ItemId = item;
  job.Mut().AbilityId = "careful-repair";
  equipment.Smithing.Mut().RepairJobs.Add(job);
}

// Blocker looks at the artisan's pinned job before it seeks a target. A job whose item can still
// be repaired is kept; otherwise it is removed from the state, and the usual target search decides
// the answer.
TEST(RepairWorkSystem, PinnedJobIsWorkedOrDroppedWhenStale) {
  {
    RepairFixture f;  // pinned to a repairable item: it stays, even with no other worn item
    // The fixture's own item no longer needs repair, which leaves the pinned one as the sole work.
    f.worn.Mut().Durability = 100;
    auto pinned = AddItem(f.state, "p", "sword", "HomeDepot");
    pinned.Mut().Durability = 90;
    Pin(f.state, "a", "p");
    EXPECT_EQ(Said(RepairWorkSystem::Blocker(f.state, *f.artisan)), "");
    EXPECT_EQ(f.state.Equipment->Smithing->RepairJobs.Count(), 1u);
  }
  {
    RepairFixture f;  // pinned to an item that left the depot: dropped, the target serves
    auto pinned = AddItem(f.state, "p", "sword", "Exchange");
    pinned.Mut().Durability = 10;
    // The other artisan's job is pinned first and must survive, so removal has to go by artisan
    // and not clear the list. Its claim on "w" does not stop "a" from being free to work either.
    Pin(f.state, "b", "w");
    Pin(f.state, "a", "p");
    EXPECT_EQ(Said(RepairWorkSystem::Blocker(f.state, *f.artisan)), "");
    const auto& jobs = f.state.Equipment->Smithing->RepairJobs;
    ASSERT_EQ(jobs.Count(), 1u);
    EXPECT_EQ(jobs[0]->ArtisanId, "b");  // the other artisan's job stays
  }
  {
    RepairFixture f;  // pinned to an item that does not exist, nothing else worn
    f.worn.Mut().Durability = 100;
    Pin(f.state, "a", "gone");
    // The stale job is dropped even though nothing else is left to repair, so the artisan is
    // blocked and its pin is gone.
    EXPECT_EQ(Said(RepairWorkSystem::Blocker(f.state, *f.artisan)), "No worn equipment at the home depot");
    EXPECT_EQ(f.state.Equipment->Smithing->RepairJobs.Count(), 0u);
  }
}

// The lowest durability wins and equal values are settled by id, so "a" beats "b" at 40 although
// "b" was added first. "B" would sort ahead of both, but its 41 loses before ids are compared.
TEST(RepairWorkSystem, TargetIsTheMostWornRepairableItem) {
  CompanyState state;
  state.Id = "co";
  EXPECT_TRUE(RepairWorkSystem::Target(state).IsNull());
  AddItem(state, "b", "sword", "HomeDepot").Mut().Durability = 40;
  auto a = AddItem(state, "a", "sword", "HomeDepot");
  a.Mut().Durability = 40;
  AddItem(state, "B", "sword", "HomeDepot").Mut().Durability = 41;
  // This item and the next two stand at 5, well below the expected 40. Each would win if the check
  // on permanent wear, location or owner were left out.
  auto spent = AddItem(state, "0", "sword", "HomeDepot");
  spent.Mut().Durability = 5;
  spent.Mut().PermanentWear = 100;  // worn out: never a target
  AddItem(state, "1", "sword", "Troop").Mut().Durability = 5;
  AddItem(state, "2", "sword", "HomeDepot").Mut().OwnerId = "other";
  // Index 5 is item "2", the sixth one added, so adding an item above this line shifts it.
  state.Equipment.Mut().Items[5].Mut().Durability = 5;
  auto capped = AddItem(state, "3", "sword", "HomeDepot");
  capped.Mut().Durability = 20;
  // 20 is lower than 40, but an item at its own maximum has nothing left to repair.
  capped.Mut().MaxDurability = 20;  // at its full durability
  // An empty entry in the list has to be skipped.
  state.Equipment.Mut().Items.Add(nullptr);
  EXPECT_EQ(RepairWorkSystem::Target(state), a);
}

TEST(ProgressionSystem, DisciplineTechniquesCountsKnownTableAbilities) {
  TroopState troop;
  auto& known = troop.Abilities.Mut().Known;
  // The four real abilities split evenly, two for each of the first two disciplines. The unknown
  // id is counted nowhere, and a discipline's name must match in case.
  for (const char* id : {"bond-command", "field-rations", "no-such-ability", "careful-repair", "forge-rhythm"})
    known.Add(id);
  EXPECT_EQ(Domain::ProgressionSystem::DisciplineTechniques(troop, "Beast bonding"), 2);
  EXPECT_EQ(Domain::ProgressionSystem::DisciplineTechniques(troop, "Smithing"), 2);
  EXPECT_EQ(Domain::ProgressionSystem::DisciplineTechniques(troop, "Field medicine"), 0);
  EXPECT_EQ(Domain::ProgressionSystem::DisciplineTechniques(troop, "beast bonding"), 0);
}

}  // namespace
