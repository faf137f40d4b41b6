/*
 * Checks the guide that leads a new player from the first training courses to the advance out of
 * zone 0. Each test fills a company, has TutorialSystem::Build read it at a fixed tick, and
 * compares the current step, the done flags, the texts and the suggested action. The guide is
 * worked out afresh from the state, so a test changes one thing, asks again and sees the step move
 * forward or back. The long tests depend on the order of their changes, since each stage builds on
 * the state left by the one before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/TutorialSystem.h"

namespace Quorvane::Domain {
// Readable failure messages for actions.
inline void PrintTo(const TutorialAction& a, std::ostream* os) { *os << a.ToString(); }
}  // namespace Quorvane::Domain

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Ref;
using Core::Text;
using Domain::CompanyState;
using Domain::TroopState;
using Domain::TutorialAction;
using Domain::TutorialGuide;
using Domain::TutorialSystem;

// The guide shows ten ticks as one second: a wave due at kNow + 1500 reads "2m 30s". The expected
// countdowns in the tests follow from this.
constexpr std::int64_t kNow = 500'000;

const char* const kSoldierBase =
    "Open Company, select a soldier recruit and choose a job. A shield bearer holds the front, a pikeman strikes from "
    "the second rank, an archer from the third, and a field medic heals. The introductory course is free and takes "
    "five minutes.";
const char* const kWorkerBase =
    "Now train the six workers the same way. The builder raises facilities, farmers feed the company, lumberjacks and "
    "miners bring timber and iron, a supply runner carries cargo and a forge artisan makes gear.";
const char* const kCost = "It costs 20 timber, 0 iron and 10 gold, paid up front from the depot.";

// Arguments left out stay null Texts, which the comparison with the guide's action covers too.
// Act("defense") therefore matches only an action that suggests no troop, control or value.
TutorialAction Act(const char* place, Text troop = {}, Text control = {}, Text value = {}) {
  return TutorialAction{place, troop, control, value};
}

// A company in preparation to which the tests add people one by one.
struct Camp {
  CompanyState company;

  // The returned Ref shares the troop with the company, so later writes through Mut() show in the
  // next Guide(). With intro true the troop is one of the starters that the two training steps
  // wait for. The name differs from the id, so a text that printed the id by mistake would fail.
  Ref<TroopState> Add(const char* id, const char* career, const char* job = "recruit", bool intro = true) {
    auto t = Ref<TroopState>::New();
    t.Mut().SetId(id);
    t.Mut().Name = std::string("N-") + id;
    t.Mut().Career = career;
    t.Mut().JobId = job;
    t.Mut().IntroEligible = intro;
    company.Troops.Add(t);
    return t;
  }
  // Gives the troop a working main-hand item (or one that does not work).
  void Tool(const Ref<TroopState>& t, double durability = 100) {
    auto item = Ref<Domain::EquipmentItem>::New();
    // The item is tied to its holder by location and troop id, not by a field on the troop. Ids
    // within a camp must therefore be unique, or two troops would share a tool.
    item.Mut().SetLocation("Troop");
    item.Mut().SetTroopId(t->Id());
    item.Mut().Slot = "main-hand";
    item.Mut().Durability = durability;
    company.Equipment.Mut().Items.Add(item);
  }
  // Ready here means a learned job and a working tool. Both matter: without the tool a soldier at
  // home is neither suggested for a cell nor, as a medic, offered a pouch to fill.
  Ref<TroopState> Ready(const char* id, const char* job, const char* career = "Military") {
    auto t = Add(id, career, job);
    Tool(t);
    return t;
  }
  // Squad 0 is the front squad and a cell of -1 means off the road. The cells run in rows of three
  // from the front: 0 to 2, 3 to 5, 6 to 8.
  void Place(const Ref<TroopState>& t, std::int32_t cell, std::int32_t squad = 0) {
    t.Mut().Cell = cell;
    t.Mut().Squad = squad;
  }
  Ref<Domain::EnemyState> Enemy(float position) {
    auto e = Ref<Domain::EnemyState>::New();
    e.Mut().Health = 5;
    e.Mut().Position = position;
    company.Enemies.Add(e);
    return e;
  }

  TutorialGuide Guide() const { return TutorialSystem::Build(company, kNow); }
};

// The current step's id and the done flags of all eleven steps ('x' done).
std::string Summary(const TutorialGuide& guide) {
  std::string flags;
  for (const auto& s : guide.Steps) flags += s.Done ? 'x' : '.';
  const auto step = guide.Step();
  return (step ? step->Id.Get() : std::string("none")) + " " + flags;
}

// An omitted progress is a null Text and an omitted action is nullopt, so both the presence and
// the absence of a hint are checked.
void ExpectTexts(const TutorialGuide& g, const std::string& instruction, const Text& progress,
                 const std::optional<TutorialAction>& action) {
  EXPECT_EQ(g.Instruction.Get(), instruction);
  EXPECT_EQ(g.Progress, progress) << g.Progress.Get();
  EXPECT_EQ(g.Action, action) << (g.Action ? g.Action->ToString() : "no action");
}

TEST(TutorialSystem, Tables) {
  EXPECT_EQ(TutorialSystem::WorkAssignments(),
            (std::vector<std::string>{"food", "timber", "iron", "medical", "recovery", "repair"}));
  // Each entry maps a job to its work assignment and the facility it needs: a farmer takes "food"
  // at the "food-plot". A builder has no worksite, so the lookup gives nullptr.
  const auto& sites = TutorialSystem::Worksites();
  ASSERT_EQ(sites.Count(), 5u);
  EXPECT_EQ(*sites.TryGet("farmer"), (std::pair<std::string, std::string>{"food", "food-plot"}));
  EXPECT_EQ(*sites.TryGet("medical-attendant"), (std::pair<std::string, std::string>{"recovery", "recovery-tent"}));
  EXPECT_EQ(sites.TryGet("builder"), nullptr);
}

// With no starters the two training steps have nobody to wait for and count as done, and with no
// medic so does load-medic, the x after the gap. Building cannot be skipped, so it becomes current
// at index 3.
TEST(TutorialSystem, ANewCompanyWithoutPeopleStartsAtBuilding) {
  Camp camp;
  const auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "build xxx.x......");
  EXPECT_EQ(g.Current, 3);
  EXPECT_FALSE(g.Complete);
  EXPECT_FALSE(g.Detour);
  ExpectTexts(g,
              "Train an economic recruit as a Builder under Company / Profile; only a builder with functional tools "
              "can raise the Food plot. Hired recruits take a paid course once defense starts.",
              {}, Act("personnel"));
}

// The guide through a whole preparation, one change of state at a time.
TEST(TutorialSystem, StepSelectionThroughPreparation) {
  Camp camp;
  std::vector<Ref<TroopState>> soldiers, workers;
  for (const char* id : {"s1", "s2", "s3", "s4"}) soldiers.push_back(camp.Add(id, "Military"));
  for (const char* id : {"w1", "w2", "w3", "w4", "w5", "w6"}) workers.push_back(camp.Add(id, "Economic"));
  // If this recruit counted as a starter, the progress below would read out of 5 instead of 4.
  camp.Add("late", "Military", "recruit", false);  // hired later: not a starter

  auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "train-soldiers x..........");
  ExpectTexts(g, std::string(kSoldierBase) + " Suggested: N-s1 as Shield bearer.", "0/4 in training",
              Act("personnel", "s1", "shield-bearer"));

  soldiers[0].Mut().JobId = "shield-bearer";
  // A course under way counts like a finished one: with one soldier trained and one in training
  // the progress is 2/4, and the suggestion moves on to the third soldier and the third job.
  soldiers[1].Mut().TrainingJobId = "pikeman";
  g = camp.Guide();
  ExpectTexts(g, std::string(kSoldierBase) + " Suggested: N-s3 as Archer.", "2/4 in training",
              Act("personnel", "s3", "archer"));

  // Finishing a course is imitated by hand in these tests: the training job is cleared and the job
  // set. Build only reads the state and does not complete courses.
  soldiers[1].Mut().TrainingJobId = Text();
  soldiers[1].Mut().JobId = "pikeman";
  soldiers[2].Mut().JobId = "archer";
  soldiers[3].Mut().JobId = "field-medic";
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "train-workers xx.........");
  ExpectTexts(g, std::string(kWorkerBase) + " Suggested: N-w1 as Builder.", "0/6 in training",
              Act("personnel", "w1", "builder"));

  workers[0].Mut().TrainingJobId = "builder";
  // 3000 ticks at ten a second are 300 seconds, the "5m 00s" below.
  workers[0].Mut().TrainingUntilTick = kNow + 3000;
  const char* jobs[] = {"farmer", "lumberjack", "miner", "supply-runner", "forge-artisan"};
  // w1 is the builder, so the five remaining jobs start at index 1. The builder is still in
  // training, yet train-workers is done, because a course under way is enough for that step too.
  for (int i = 0; i < 5; ++i) workers[i + 1].Mut().JobId = jobs[i];
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "build xxx........");
  ExpectTexts(g,
              std::string("Your builder is still in training. Courses run on world time, even with the client "
                          "closed. When it finishes, build the Food plot in Camp. ") +
                  kCost,
              "Builder ready in 5m 00s", Act("camp-facilities"));

  workers[0].Mut().TrainingJobId = Text();
  workers[0].Mut().JobId = "builder";
  // The guide names a builder only once it has a working tool, so the course alone would not bring
  // up the suggestion of w1.
  camp.Tool(workers[0]);
  g = camp.Guide();
  ExpectTexts(g,
              std::string("Open Camp, keep Facilities selected, select N-w1 in the roster and queue the Food plot. ") +
                  kCost + " Construction runs during preparation.",
              {}, Act("camp-facilities", "w1", "food-plot"));

  // A queued project already completes the build step; the plot need not be finished. That the
  // work is still going on matters again later, in assign-workers.
  auto project = Ref<Domain::ConstructionProject>::New();
  project.Mut().FacilityId = "food-plot";
  camp.company.Construction.Mut().Projects.Add(project);
  // The tools let s4 count as a medic who can load at home, and let all four soldiers be suggested
  // in the deploy step.
  for (const auto& s : soldiers) camp.Tool(s);
  camp.company.Depot.Set("medical", 100_m);
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "load-medic xxxx.......");
  ExpectTexts(g,
              "A field medic heals only from their own pouch. Open Camp, choose Medic bags, select N-s4, raise the "
              "quantity to 20 and choose Load. Do this before deploying: pouches load at home, off the road.",
              "100 doses in the depot", Act("camp-bags", "s4", "load", "20"));

  // Loading is tested by its result: doses in the pouch complete the step, and the depot is left
  // as it was.
  soldiers[3].Mut().CarriedMedical = 20_m;
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "deploy xxxxx......");
  const auto deploy = [](const char* name, const char* job) {
    return std::string("On Field, open Roster, select ") + name + " (" + job +
           ") and click the highlighted cell of the front squad, on the road or in the Squad plan. Its front row "
           "faces the corruption; reach decides how far back a soldier can still strike.";
  };
  // Each placement moves the suggestion to the next soldier and that job's starter cell: 0 for the
  // shield bearer, 3 for the pikeman, 6 for the archer and 7 for the medic. The fourth one
  // completes the step.
  ExpectTexts(g, deploy("N-s1", "Shield bearer"), "0/4 on the road", Act("defense", "s1", "cell", "0"));
  camp.Place(soldiers[0], 0);
  ExpectTexts(camp.Guide(), deploy("N-s2", "Pikeman"), "1/4 on the road", Act("defense", "s2", "cell", "3"));
  camp.Place(soldiers[1], 3);
  ExpectTexts(camp.Guide(), deploy("N-s3", "Archer"), "2/4 on the road", Act("defense", "s3", "cell", "6"));
  camp.Place(soldiers[2], 6);
  ExpectTexts(camp.Guide(), deploy("N-s4", "Field medic"), "3/4 on the road", Act("defense", "s4", "cell", "7"));
  camp.Place(soldiers[3], 7);

  g = camp.Guide();
  EXPECT_EQ(Summary(g), "assign-workers xxxxxx.....");
  ExpectTexts(g,
              "The Food plot is under construction; a facility works only once all three phases finish. Then assign "
              "its worker in Camp, Operations.",
              "Stage delivered materials 0%", Act("camp-facilities"));
  project.Mut().PhaseIndex = 1;
  // 454.5 / 900 is 50.5%, which is shown rounded up as 51%.
  project.Mut().CompletedPhaseTicks = 454.5;  // of 900
  EXPECT_EQ(camp.Guide().Progress, "Build structure 51%");
  project.Mut().PhaseIndex = 7;  // past the last phase: the last one, whose 100 ticks are more than done
  EXPECT_EQ(camp.Guide().Progress, "Finish and commission 100%");

  // The finished plot is imitated by removing the project and adding the facility. Only then does
  // the step turn from waiting to suggesting, and the farmer needs a tool to be named.
  camp.company.Construction.Mut().Projects.Clear();
  camp.company.Facilities.Add("food-plot");
  camp.Tool(workers[1]);
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "assign-workers xxxxxx.....");
  ExpectTexts(g,
              "Open Camp, choose Operations, select N-w2 (Farmer) and choose food. Production starts with defense and "
              "only counts once it reaches the depot. Assign other workers as their worksites are built.",
              {}, Act("camp-operations", "w2", "food"));

  // The assignment alone completes the step; no food has to be produced first.
  workers[1].Mut().Assignment = "food";
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "start-defense xxxxxxx....");
  ExpectTexts(g,
              "Preparation is complete. Open Orders on the field and choose Start defense. The first wave arrives at "
              "once and another every two and a half minutes; food and wage upkeep begin, and your company keeps "
              "fighting while the client is closed.",
              {}, Act("orders", {}, "start-defense"));

  // Taking the squad off the road brings the deploy step back.
  camp.Place(soldiers[0], -1);
  EXPECT_EQ(Summary(camp.Guide()), "deploy xxxxx.x....");
}

// The company has neither facilities nor workers, yet the first eight steps are done: once defense
// has begun, the preparation steps no longer hold the guide back.
TEST(TutorialSystem, StepSelectionThroughDefense) {
  Camp camp;
  camp.company.Phase = "Defending";
  camp.company.Wave = 2;
  camp.company.NextWaveTick = kNow + 1500;
  // Four on the road; the shield bearer waits at home.
  auto a = camp.Ready("a", "archer");
  auto b = camp.Ready("b", "shield-bearer");
  // With these four the line is full, so the first guide names nobody, although b is ready and
  // cell 0 is free.
  camp.Place(a, 6);
  camp.Place(camp.Ready("c", "pikeman"), 3);
  camp.Place(camp.Ready("d", "pikeman"), 4);
  camp.Place(camp.Ready("e", "pikeman"), 1);

  const char* const hold =
      "Your squad fights on its own: attacks, healing and casualty replacement come from the server. Waves can "
      "overlap. Watch health, and between waves deploy any idle trained soldier. Every fourth wave is a warned final "
      "assault.";
  auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "hold-waves xxxxxxxx...");
  ExpectTexts(g, hold, "Wave 2/4 / next in 2m 30s", Act("defense"));

  // A short line: the idle shield bearer is suggested for the lowest free front cell.
  camp.Place(a, -1);
  // Off the road and without an assignment, a would be ready as well. Being busy leaves b as the
  // only candidate, and since e holds cell 1, the lowest free front cell is 0.
  a.Mut().Assignment = "support";  // busy: not ready
  g = camp.Guide();
  ExpectTexts(g,
              "Your line is short. Reserves never deploy automatically: while no enemy is in contact, select N-b and "
              "click the highlighted cell.",
              "Wave 2/4 / next in 2m 30s", Act("defense", "b", "cell", "0"));

  // Reaching wave 4 completes hold-waves and makes the final assault current.
  camp.company.Wave = 4;
  // A wave tick already past must read as "0m 00s", not as a negative time.
  camp.company.NextWaveTick = kNow - 10;
  // With b busy too, nobody is left to suggest, so the plain field action returns although the
  // line is still short.
  b.Mut().Assignment = "repair";
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "final-assault xxxxxxxxx..");
  const char* const assault =
      "The final assault brings tougher, elite-led enemies. Defeating every one of them clears zone 0 and pays a gold "
      "bounty; ordinary waves keep coming meanwhile. There is no fallback from home, so keep the squad filled between "
      "waves.";
  ExpectTexts(g, assault, "Final assault in 0m 00s", Act("defense"));

  auto pending = Ref<Domain::FinalAssaultState>::New();
  pending.Mut().Id = "fa";
  camp.company.PendingFinalAssaults.Add(pending);
  auto elsewhere = Ref<Domain::FinalAssaultState>::New();
  elsewhere.Mut().Id = "fb";
  elsewhere.Mut().Zone = 1;
  camp.company.PendingFinalAssaults.Add(elsewhere);
  // Only enemies of a pending assault in the company's own zone count. The two of "fa" do; the one
  // of "fb" belongs to zone 1, and the last one has no assault id. That leaves 2.
  for (const char* id : std::vector<const char*>{"fa", "fa", "fb", nullptr}) {
    auto e = camp.Enemy(80);
    e.Mut().IsFinalAssault = true;
    e.Mut().FinalAssaultId = id;
  }
  camp.Enemy(90);  // an ordinary enemy
  ExpectTexts(camp.Guide(), assault, "2 final-assault enemies remain", Act("defense"));

  // Clearing the zone completes the step even though assault enemies are still alive. The next
  // step counts all enemies on the road, whatever their kind: 4 + 1 = 5.
  camp.company.ClearedZones.Add(0);
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "advance xxxxxxxxxx.");
  ExpectTexts(g,
              "Zone 0 is cleared and its qualification persists. Defeat the enemies still on the road; advancing "
              "needs an empty lane.",
              "5 enemies on the road", Act("defense"));
  // The advance is offered only once the road is empty; until then the action just points to the
  // field.
  camp.company.Enemies.Clear();
  g = camp.Guide();
  EXPECT_EQ(g.Action, Act("orders", {}, "advance"));
  EXPECT_EQ(g.Progress, Text());

  // Moving beyond zone 0 completes the last step, so no current step is left.
  camp.company.Zone = 1;
  g = camp.Guide();
  EXPECT_TRUE(g.Complete);
  EXPECT_EQ(Summary(g), "none xxxxxxxxxxx");
}

// The highest zone on record is enough by itself, without changing the company's zone. Completion
// also comes before the emergency texts: a defeated company that once got past zone 0 sees the
// closing message, not the one about a successor.
TEST(TutorialSystem, AHighestZoneAboveZeroCompletesTheGuideEvenWhenDefeated) {
  Camp camp;
  camp.company.Phase = "Defeated";
  camp.company.Legacy.Mut().Record.Mut().HighestZone = 1;
  const auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "none xxxxxxxxxxx");
  EXPECT_EQ(g.Current, -1);
  EXPECT_TRUE(g.Complete);
  EXPECT_FALSE(g.Detour);
  ExpectTexts(g,
              "Zone 0 is cleared and your company holds the road beyond it. The guide is complete; the return report "
              "and the field now carry you.",
              {}, std::nullopt);
}

// A detour replaces the instruction, progress and action but leaves the current step in place, so
// the guide can pick up there after the emergency. Wave 5 puts that step at final-assault in all
// three cases.
TEST(TutorialSystem, EmergenciesDetourFromTheCurrentStep) {
  struct Case {
    const char* phase;
    std::string instruction;
    Text progress;
    TutorialAction action;
  };
  const std::vector<Case> cases{
      {"Defeated",
       "Your home has fallen. Open Orders and choose Found successor: a fallback company keeps your legacy, valor and "
       "exchange holdings and starts preparation again.",
       {},
       Act("orders", {}, "restart")},
      {"FinalStand",
       "Enemies broke through to your home. Everyone able to fight holds a home line automatically; defeating the "
       "whole breakthrough lets defense resume. No order is needed.",
       "3 breakthrough enemies", Act("defense")},
      {"Recovering",
       "The final stand held. Home waves pause while the company recovers; redeploy survivors so the road is held "
       "when they return.",
       "Waves resume in 1h 05m", Act("defense")},
  };
  for (const auto& c : cases) {
    Camp camp;
    camp.company.Phase = c.phase;
    camp.company.Wave = 5;
    // The breakthrough and the recovery tick are filled for all three phases, so each case also
    // shows that its text uses only what belongs to its own phase.
    for (int i = 0; i < 3; ++i) camp.company.FinalStand.Mut().Breakthrough.Add(Ref<Domain::BreakthroughEnemy>::New());
    // 39000 ticks are 3900 seconds, or 65 minutes, which switches the countdown to hours: "1h
    // 05m".
    camp.company.FinalStand.Mut().RecoveryUntilTick = kNow + 39000;
    const auto g = camp.Guide();
    EXPECT_EQ(Summary(g), "final-assault xxxxxxxxx..") << c.phase;
    EXPECT_TRUE(g.Detour);
    EXPECT_FALSE(g.Complete);
    ExpectTexts(g, c.instruction, c.progress, c.action);
  }
}

// The suggested load is 20 doses, or what the depot holds if that is less: 20 from 100, 3 from 3.
// Texts show at most two decimals, so 2.505 reads "2.51", but the action's value keeps 2.505,
// since the rounded figure would ask for more than the depot has.
TEST(TutorialSystem, MedicPouchAmountsAndWaits) {
  struct Case {
    const char* name;
    // Without a value the depot gets no medical entry at all. The guide then reads 0 doses and
    // stays on the step, but offers no action.
    std::optional<Core::Decimal> depot;
    Core::Decimal carried;
    const char* quantity;
    const char* progress;
    std::optional<TutorialAction> action;
  };
  const std::vector<Case> cases{
      {"a full depot fills the pouch", 100_m, 0_m, "20", "100 doses in the depot", Act("camp-bags", "m", "load", "20")},
      {"a small depot gives what it has", 3_m, 0_m, "3", "3 doses in the depot", Act("camp-bags", "m", "load", "3")},
      {"fractions keep their digits in the value", 2.505_m, 0_m, "2.51", "2.51 doses in the depot",
       Act("camp-bags", "m", "load", "2.505")},
      {"an empty depot offers nothing to load", std::nullopt, 0_m, "0", "0 doses in the depot", std::nullopt},
  };
  for (const auto& c : cases) {
    Camp camp;
    camp.company.Facilities.Add("food-plot");  // "build" is done
    camp.Ready("m", "field-medic").Mut().CarriedMedical = c.carried;
    if (c.depot) camp.company.Depot.Set("medical", *c.depot);
    const auto g = camp.Guide();
    EXPECT_EQ(Summary(g), "load-medic xxxx.......") << c.name;
    ExpectTexts(g,
                std::string("A field medic heals only from their own pouch. Open Camp, choose Medic bags, select N-m, "
                            "raise the quantity to ") +
                    c.quantity + " and choose Load. Do this before deploying: pouches load at home, off the road.",
                c.progress, c.action);
  }
}

// One medic is taken through three situations of the same step. On the road with an empty pouch it
// must first come home, because pouches load only there; in training, or at home without a working
// tool, the guide fills the time with a look at the field.
TEST(TutorialSystem, MedicOnTheRoadOrStillInTraining) {
  Camp camp;
  camp.company.Facilities.Add("food-plot");  // "build" done
  auto medic = camp.Add("m", "Military", "field-medic");
  camp.Place(medic, 5);
  auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "load-medic xxxx.x.....");  // one on the road and nobody ready: "deploy" is done
  ExpectTexts(g,
              "N-m is on the road with an empty pouch. Select the medic and choose Send home in Orders (or press "
              "Delete), then load the pouch in Camp, Medic bags.",
              {}, Act("orders", "m", "move-off-lane"));

  const std::string training =
      "Your field medic is still in training. Meanwhile, look over the field: the wheel zooms and the arrow keys pan. "
      "Home is at the lower right; the corruption comes from the upper left.";
  medic.Mut().Cell = -1;
  medic.Mut().JobId = "recruit";
  medic.Mut().TrainingJobId = "field-medic";
  // 2470 ticks are 247 seconds, which is 4 minutes and 7 seconds; the seconds are padded to two
  // digits.
  medic.Mut().TrainingUntilTick = kNow + 2470;
  ExpectTexts(camp.Guide(), training, "Medic ready in 4m 07s", Act("defense"));
  // A medic at home without working tools: no pouch to fill and nothing to wait for.
  medic.Mut().TrainingJobId = Text();
  medic.Mut().JobId = "field-medic";
  camp.Tool(medic, 0);
  ExpectTexts(camp.Guide(), training, {}, Act("defense"));
}

TEST(TutorialSystem, DeployStepCountsAndWaits) {
  Camp camp;
  camp.company.Facilities.Add("food-plot");
  auto s = camp.Add("s", "Military", "recruit", false);
  s.Mut().TrainingJobId = "archer";
  // 600 ticks are 60 seconds, hence "next ready in 1m 00s". If the farmer's course counted, the
  // wait would be 6 seconds.
  s.Mut().TrainingUntilTick = kNow + 600;
  auto farmerInTraining = camp.Add("f", "Economic", "recruit", false);
  farmerInTraining.Mut().TrainingJobId = "farmer";
  farmerInTraining.Mut().TrainingUntilTick = kNow + 60;  // sooner, but not a soldier's course
  // The digit in the id gives the offset, so p1, p2 and p3 stand on cells 3, 4 and 5.
  for (const char* id : {"p1", "p2", "p3"}) camp.Place(camp.Ready(id, "pikeman"), 3 + (id[1] - '1'));
  auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "deploy xxxxx......");
  ExpectTexts(g, "Your soldiers are still in training. Courses run on world time; deploy each one as it finishes.",
              "3/4 on the road / next ready in 1m 00s", Act("defense"));

  // Three on the road, nobody ready and no soldier in training: the step counts as done.
  s.Mut().TrainingJobId = Text();
  EXPECT_EQ(Summary(camp.Guide()), "assign-workers xxxxxx.....");
  // A ready soldier without working tools keeps it open but cannot be suggested.
  auto idle = camp.Add("i", "Military", "archer", false);
  camp.Tool(idle, 0);
  g = camp.Guide();
  EXPECT_EQ(Summary(g), "deploy xxxxx......");
  ExpectTexts(g,
              "On Field, open Roster, select a trained soldier waiting at home and click a free cell of the front "
              "squad. A field medic needs doses in the pouch first.",
              "3/4 on the road", Act("defense"));
}

// A soldier first gets the starter cell of the job. If that is taken, the lowest free cell of the
// job's own row follows: an archer goes from 6 to 7, a pikeman from 3 to 4. A pikeman whose row is
// full moves up to row 0, while a shield bearer can use row 0 only and gets no suggestion when it
// is full.
TEST(TutorialSystem, SuggestedCells) {
  struct Case {
    const char* name;
    const char* job;
    // At most three cells, because with four soldiers on the road the line is no longer short and
    // no suggestion would come.
    std::vector<std::int32_t> taken;  // front-squad cells already held
    // Contact includes 32 itself: an enemy at 32.0 blocks suggestions, one at 32.5 does not.
    std::optional<float> enemyAt;
    const char* cell;         // nullptr: no suggestion
    bool otherSquad = false;  // someone of squad 1 stands on cell 6
  };
  const std::vector<Case> cases{
      {"an archer takes its starter cell", "archer", {}, std::nullopt, "6"},
      {"an archer without cell 6 goes to the nearest row to its rank", "archer", {6}, std::nullopt, "7"},
      {"a shield bearer takes cell 0", "shield-bearer", {}, std::nullopt, "0"},
      {"a shield bearer takes the lowest free front cell", "shield-bearer", {0}, std::nullopt, "1"},
      {"a shield bearer reaches no other row", "shield-bearer", {0, 1, 2}, std::nullopt, nullptr},
      {"a pikeman without cell 3 takes row 1", "pikeman", {3}, std::nullopt, "4"},
      {"a pikeman with row 1 full falls back to row 0", "pikeman", {3, 4, 5}, std::nullopt, "0"},
      {"an enemy in contact stops suggestions", "archer", {}, 32.0f, nullptr},
      {"an enemy just beyond contact does not", "archer", {}, 32.5f, "6"},
      {"another squad's cells are not the front's", "archer", {}, std::nullopt, "6", true},
  };
  for (const auto& c : cases) {
    Camp camp;
    camp.company.Phase = "Defending";
    camp.company.Wave = 1;
    auto t = camp.Ready("x", c.job);
    int n = 0;
    // The counter gives each occupant its own id, which Tool needs to tie the item to the right
    // troop.
    for (const std::int32_t cell : c.taken) camp.Place(camp.Ready(("t" + std::to_string(n++)).c_str(), "archer"), cell);
    if (c.otherSquad) camp.Place(camp.Add("other", "Military", "archer", false), 6, 1);
    if (c.enemyAt) camp.Enemy(*c.enemyAt);
    const auto g = camp.Guide();
    // The first ten characters are exactly the step's id. The check makes sure that a missing
    // suggestion comes from the cell rules and not from a different step.
    ASSERT_EQ(Summary(g).substr(0, 10), "hold-waves") << c.name;
    if (c.cell == nullptr) {
      EXPECT_EQ(g.Action, Act("defense")) << c.name;
    } else {
      EXPECT_EQ(g.Action, Act("defense", "x", "cell", c.cell)) << c.name;
    }
    (void)t;
  }
}

// The company lists the medic, the archer and then the pikeman, so following the list alone would
// suggest the medic first.
TEST(TutorialSystem, SuggestionOrderByPreferredRankAndPouch) {
  Camp camp;
  camp.company.Facilities.Add("food-plot");
  camp.company.Depot.Set("medical", 5_m);
  auto medic = camp.Ready("m", "field-medic");
  // A single dose is enough to get past load-medic, although the depot could give more.
  medic.Mut().CarriedMedical = 1_m;
  auto archer = camp.Ready("a", "archer");
  auto pike = camp.Ready("p", "pikeman");
  // The pikeman (rank 1) comes before the archer and the medic (rank 2).
  EXPECT_EQ(camp.Guide().Action, Act("defense", "p", "cell", "3"));
  camp.Place(pike, 3);
  // Equal ranks keep the people order: the medic is listed before the archer.
  EXPECT_EQ(camp.Guide().Action, Act("defense", "m", "cell", "7"));
  // During preparation a medic with an empty pouch is left out.
  medic.Mut().CarriedMedical = 0_m;
  // The gap stays in the list for the remaining checks, so each guide built from here on has to
  // step over it.
  camp.company.Troops.Add(Ref<TroopState>());  // a gap in the list is skipped
  const auto g = camp.Guide();
  EXPECT_EQ(Summary(g), "load-medic xxxx.......");
  camp.company.Depot.Set("medical", 0_m);
  // Half a dose already counts as a pouch that is not empty, so the guide returns to deploying and
  // suggests the medic again.
  medic.Mut().CarriedMedical = 0.5_m;
  EXPECT_EQ(camp.Guide().Action, Act("defense", "m", "cell", "7"));
  medic.Mut().CarriedMedical = 0_m;
  camp.company.Phase = "Defending";
  camp.company.Wave = 1;
  camp.Place(archer, 6);
  // The pikeman q brings the line to three. With a fourth soldier on the road the medic would not
  // be suggested at all.
  camp.Place(camp.Ready("q", "pikeman"), 4);
  // Three on the road: outside preparation the empty-pouched medic is suggested again.
  EXPECT_EQ(camp.Guide().Action, Act("defense", "m", "cell", "7"));
}

// Null lists and null parts of the state read as empty ones, so the summary equals that of a new
// company without people. The two later phases check that the detour and the defense steps stand
// up to the same gaps.
TEST(TutorialSystem, NullFilledStateStillGivesAGuide) {
  CompanyState company;
  company.Troops = nullptr;
  company.Enemies = nullptr;
  company.Equipment = nullptr;
  company.Construction = nullptr;
  company.Facilities = nullptr;
  company.Depot = nullptr;
  company.ClearedZones = nullptr;
  company.PendingFinalAssaults = nullptr;
  company.Legacy = nullptr;
  company.FinalStand = nullptr;
  const auto g = TutorialSystem::Build(company, kNow);
  EXPECT_EQ(Summary(g), "build xxx.x......");
  // The final stand itself is null here, so its breakthrough counts as 0 enemies.
  company.Phase = "FinalStand";
  EXPECT_EQ(TutorialSystem::Build(company, kNow).Progress, "0 breakthrough enemies");
  company.Phase = "Defending";
  EXPECT_EQ(Summary(TutorialSystem::Build(company, kNow)), "hold-waves xxxxxxxx...");
}

}  // namespace
