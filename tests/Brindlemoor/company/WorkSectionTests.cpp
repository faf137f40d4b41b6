// The WORK section: assignment and SET IDLE with their reasons, the worksite
// rows and output status, the gathering cycle, repair status and the kit and
// extra-inputs editors, a soldier's escort, response and threat, and a smith's
// recipe window, CRAFT and QUEUE with the values they send.
#include "DossierSectionTestSupport.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/GatheringSites.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/WorkQueueState.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Domain;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using C = ZivurUvuvConstants;

// Sets up a farmer, t1, whose work is food, with two seats at a food plot that is already built.
// Tests then take away or change one thing at a time. T() is the selected troop, S() the company
// state, and Shown() the figures displayed for a troop.
class WorkSectionTest : public DossierSectionTest {
 protected:
  // The base SetUp has to come first, since the troop and the state changed here are reached
  // through it. Tests that loop over cases call this again by hand to get a fresh start.
  void SetUp() override {
    DossierSectionTest::SetUp();
    Shown("t1").ExpectedWork = "food";
    Shown("t1").WorkCapacity = 2;
    S().Facilities.Add("food-plot");
  }
  // Passes the section's own draw call to TipAt, so the tooltip read at x, y is the one this
  // section gives for the present state. The coordinates are fixed by the layout: moving a button
  // or row means changing them in the tests.
  std::string Tip(int x, int y) {
    return TipAt(x, y, [this] { game->DrawTroopWork(); });
  }
};

// Steps through four selections on one fixture: a farmer, a companion, a person without displayed
// figures, and an id that no troop has.
TEST_F(WorkSectionTest, HeaderAndKindsThatTakeNoWork) {
  DrawWork();
  EXPECT_TRUE(Shows("Farmer / now idle"));
  EXPECT_TRUE(Shows("ASSIGN TO FARMING"));

  // Changes the kind alone and leaves the farmer's job and figures in place, so it is the kind
  // that removes the assign button.
  T().Kind = "Companion";
  DrawWork();
  EXPECT_TRUE(Shows("Companions and summons fight beside their handler or caster; they take no work."));
  EXPECT_FALSE(StartsWith("ASSIGN"));

  // An economic troop without figures from the server gets the ordered-work view.
  T().Kind = "Person";
  // Drops the displayed figures of the whole company. Without an expected work the section can't
  // offer an assignment and explains the job instead.
  S().Display = {};
  DrawWork();
  EXPECT_TRUE(Shows("HOW THIS JOB WORKS"));
  EXPECT_TRUE(Shows("This job has no standing work assignment."));

  // The selection may name a troop that isn't there. The section must then draw no text at all,
  // not the rows of the troop selected before.
  game->SelectedId = "nobody";
  DrawWork();
  EXPECT_TRUE(texts.empty());
}

// Each case checks three things together: whether the assign button is enabled, the tooltip that
// gives the reason, and the seat count beside it.
TEST_F(WorkSectionTest, AssignReasonsInOrderAndTheSeatCount) {
  // The setup is a plain function pointer. Lambdas without captures convert to it, which is why
  // each one receives the fixture as a parameter.
  struct Case {
    const char* name;
    void (*setup)(WorkSectionTest&);
    std::string reason;  // "" when enabled
    std::string seats;
  };
  // Seats count living troops assigned to food. The selected farmer is idle and so isn't among
  // them: two others give "2 / 2", and with one of them fallen it is "1 / 2" and a seat is free.
  // The largest int32 stands for no limit, and then just the number of workers is shown, "1".
  const Case cases[] = {
      {"two living farmers fill two seats",
       [](WorkSectionTest& f) {
         f.AddTroop("t2", "farmer", "Economic").Mut().Assignment = "food";
         f.AddTroop("t3", "farmer", "Economic").Mut().Assignment = "food";
       },
       "The food plot has 2 seats, all taken.", "2 / 2"},
      {"a fallen farmer is not counted",
       [](WorkSectionTest& f) {
         f.AddTroop("t2", "farmer", "Economic").Mut().Assignment = "food";
         auto dead = f.AddTroop("t3", "farmer", "Economic");
         dead.Mut().Assignment = "food";
         dead.Mut().Health = 0;
       },
       "", "1 / 2"},
      {"one seat",
       [](WorkSectionTest& f) {
         f.Shown("t1").WorkCapacity = 1;
         f.AddTroop("t2", "farmer", "Economic").Mut().Assignment = "food";
       },
       "The food plot has 1 seat, all taken.", "1 / 1"},
      {"unlimited seats",
       [](WorkSectionTest& f) {
         f.Shown("t1").WorkCapacity = std::numeric_limits<std::int32_t>::max();
         f.AddTroop("t2", "farmer", "Economic").Mut().Assignment = "food";
       },
       "", "1"},
      {"fallen", [](WorkSectionTest& f) { f.T().Health = 0; }, "This troop cannot work.", "0 / 2"},
      {"in a course", [](WorkSectionTest& f) { f.T().Progression.Mut().Course = Ref<AbilityCourse>::New(); },
       "In training.", "0 / 2"},
      {"carrying a shipment",
       [](WorkSectionTest& f) {
         auto s = Ref<ShipmentState>::New();
         s.Mut().RunnerId = "t1";
         f.S().Shipments.Add(s);
       },
       "Finishing a transport or crafting order.", "0 / 2"},
      {"smithing",
       [](WorkSectionTest& f) {
         auto craft = Ref<CraftOrder>::New();
         craft.Mut().SmithId = "t1";
         f.S().Equipment.Mut().Crafts.Add(craft);
       },
       "Finishing a transport or crafting order.", "0 / 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Rebuilds the fixture by hand, since the troops, shipments and crafts added by one case would
    // otherwise count in the next. The test framework's own final TearDown then pairs with the
    // last SetUp here.
    TearDown();
    SetUp();
    k.setup(*this);
    DrawWork();
    EXPECT_EQ(Enabled("ASSIGN TO FARMING"), k.reason.empty());
    EXPECT_TRUE(Shows(k.seats));
    // An enabled button has a tooltip as well: it tells what the farmer may do in place of a
    // reason for refusal.
    EXPECT_EQ(Tip(400, 340), k.reason.empty() ? "A farmer can only take this work or stay idle." : k.reason);
    // No case assigns t1, so SET IDLE has nothing to do in any of them and always gives this
    // reason.
    EXPECT_EQ(Tip(700, 340), "Already idle.");
  }
}

// Covers the way there and back: an idle farmer sends "food", an assigned one sends "idle", and a
// training job in between blocks only the second button.
TEST_F(WorkSectionTest, AssignedWorkerButtonsAndOrders) {
  ClickWork("company.work.assign");
  EXPECT_EQ(Sent(), "assign|t1|food");

  // Drops the order just checked, so the last check can't be met by it and must see what the later
  // click sends. The assignment is then set by hand, because a sent order doesn't change the state
  // in these tests.
  game->PendingCommand.reset();
  T().Assignment = "food";
  T().TrainingJobId = "miner";
  DrawWork();
  EXPECT_TRUE(Enabled("FARMING: ON"));
  EXPECT_FALSE(Enabled("SET IDLE"));
  EXPECT_EQ(Tip(700, 340), "In training.");

  // An empty training id means no training, which frees SET IDLE again.
  T().TrainingJobId = Text();
  ClickWork("company.work.idle");
  EXPECT_EQ(Sent(), "assign|t1|idle");
}

// Four things must hold before output is shown: a built worksite, a worn tool, the assignment, and
// the defending phase. Each of the first five cases breaks just one of them and expects its
// message in the accent colour.
TEST_F(WorkSectionTest, WorksiteRowsAndOutputStatus) {
  // Shown with one decimal: 12.46 reads "about 12.5". The base figure of 10.50 below loses its
  // trailing zero in the tooltip and reads 10.5.
  Shown("t1").OutputPerHour = 12.46;
  Shown("t1").BaseOutputPerHour = Decimal::Parse("10.50");
  struct Case {
    const char* name;
    bool built, tool, assigned;
    const char* phase;
    std::string output;
    Quorvane::Engine::Color colour;
  };
  const Case cases[] = {
      {"no worksite", false, true, true, "Defending", "Needs a food plot", C::Accent},
      {"no tool", true, false, true, "Defending", "Needs functional tools", C::Accent},
      {"not assigned", true, true, false, "Defending", "Not assigned", C::Accent},
      {"preparation", true, true, true, "Preparation", "Production starts with defense", C::Accent},
      {"defeated", true, true, true, "Defeated", "Production starts with defense", C::Accent},
      {"working", true, true, true, "Defending", "about 12.5 food per hour", C::Good},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    S().Facilities = k.built ? Quorvane::Core::List<Text>{"food-plot"} : Quorvane::Core::List<Text>{};
    // This loop keeps one fixture, so every case sets all four conditions anew. The item list is
    // replaced first; without that, the tool worn in one case would still be there in the case
    // without tools.
    S().Equipment.Mut().Items = decltype(S().Equipment->Items)::New();
    if (k.tool) Wear("t1", "farm-tool");
    T().Assignment = k.assigned ? "food" : "idle";
    S().Phase = k.phase;
    DrawWork();
    EXPECT_EQ(ColourOf(k.output), k.colour);
    EXPECT_EQ(ColourOf(k.built ? "Built" : "Not built"), k.built ? C::Good : C::Danger);
    EXPECT_TRUE(Shows(k.tool ? "Farm tools" : "Farm tools missing"));
  }
  // Rows start at y 414 and are 22 high, so this points at the fourth one. The state is still that
  // of the last case, a working farmer.
  EXPECT_EQ(Tip(600, 414 + 22 * 3),
            "Base 10.5 food per hour, scaled by tools, techniques, shortages and company valor. Deliveries go to the "
            "home depot.");
}

// A cycle runs through work, loading and travel, and Elapsed counts ticks across all three. The
// section has to find the phase from the lengths and then the share of that phase. With 100 of
// work, 0 of loading and 50 of travel, tick 100 is the start of the travel, 0%.
TEST_F(WorkSectionTest, GatheringCycleRows) {
  T().Assignment = "food";
  auto cycle = Ref<GatheringCycle>::New();
  // Stays bound to the cycle that the troop is given below, so later edits through g show up in
  // the next draw without assigning the cycle again.
  GatheringCycle& g = cycle.Mut();
  g.Site = "food";
  g.WorkTicks = 100;
  g.LoadTicks = 0;
  g.TravelTicks = 50;
  g.Elapsed = 100;  // in travel at its start
  g.Yield = 1.25;
  g.Completed = 3;
  T().Gathering = cycle;
  DrawWork();
  EXPECT_TRUE(Shows("Travel 0% / batch 1.25x / 3 done"));

  // Tick 40 of 100 lies in the work phase, hence 40%. The technique id has no name to show and is
  // printed as it is.
  g.Elapsed = 40;
  g.Technique = "no-such-technique";
  g.StandCycles = 1;
  g.LoadsActive = true;
  g.StaminaDraw = 0.4;
  // Rounds to 25 for display, and the low value is drawn in the danger colour.
  T().Abilities.Mut().Stamina = 24.6;
  DrawWork();
  EXPECT_TRUE(Shows("Work 40% / batch 1.25x / no-such-technique / 3 done"));
  EXPECT_TRUE(Shows("1 cycle left"));
  EXPECT_TRUE(Shows("0 left"));
  EXPECT_EQ(ColourOf("25 / 100"), C::Danger);

  g.WorkTicks = 0;  // the loading phase of length 0 reads full
  g.LoadTicks = 0;
  g.Elapsed = 0;
  g.TravelTicks = 10;
  // 20 ticks into a travel of 10 must be held at 100%, not shown as 200%.
  g.Elapsed = 20;  // past the end of the travel
  DrawWork();
  EXPECT_TRUE(StartsWith("Travel 100% / batch"));

  g.Site = "timber";  // another work's cycle counts as none
  DrawWork();
  EXPECT_EQ(ColourOf("Starts when work begins"), C::Dim);

  // The food plot's store: capacity 2, 1.5 waiting, nothing reserved beyond it.
  S().Gathering = Ref<GatheringSites>::New();
  auto batch = Ref<SiteBatch>::New();
  batch.Mut().Facility = "food-plot";
  batch.Mut().Amount = Decimal::Parse("1.5");
  S().Gathering.Mut().Batches.Add(batch);
  DrawWork();
  EXPECT_EQ(ColourOf("1.5 held / 1.5 of 2 in use"), C::Accent);
}

// Turns the farmer into a repair artisan. The parent's SetUp runs first, so the food work and its
// two seats are overwritten here; no workshop is added, which the status row may report.
class RepairWorkTest : public WorkSectionTest {
 protected:
  void SetUp() override {
    WorkSectionTest::SetUp();
    T().JobId = "repair-artisan";
    Shown("t1").ExpectedWork = "repair";
    Shown("t1").WorkCapacity = 3;
  }
};

// One long walk through the repair rows. The kit amount in the editor is a draft kept in WorkView,
// apart from the kit recorded in the state, and the button text compares the two: more is LOAD
// KIT, less is UNLOAD KIT, equal is KIT SET and disabled.
TEST_F(RepairWorkTest, StatusRapidServiceAndKitEditor) {
  DrawWork();
  EXPECT_EQ(ColourOf("Not assigned"), C::Accent);
  EXPECT_TRUE(StartsWith("RAPID SERVICE: NOT"));
  EXPECT_EQ(ColourOf("FIELD-PATCH KIT CARRIES 0 OF 2 IRON"), C::Dim);
  EXPECT_FALSE(Enabled("KIT SET"));

  T().Assignment = "repair";
  DrawWork();
  // Accepts whichever of the four causes is reported first, so the check holds only that an
  // assigned artisan who can't work is told why.
  EXPECT_TRUE(Shows("Artisan unavailable") || Shows("Equipment workshop required") ||
              Shows("Functional smith's tools required") || Shows("No worn equipment at the home depot"));

  // The troop field of this order is empty, because the permission belongs to the company and not
  // to the selected artisan.
  ClickWork("company.work.rapid-service");
  EXPECT_EQ(Sent(), "smithing-permission||rapid-service:on");
  game->PendingCommand.reset();

  // The step is 0.5, so four clicks reach 2 and the fifth must leave it there.
  for (int i = 0; i < 5; ++i) ClickWork("company.work.kit.more");
  EXPECT_EQ(game->WorkView->KitAmount, Decimal(2));
  EXPECT_TRUE(Shows("LOAD KIT"));
  S().Depot.Set("iron", Decimal(3));
  // Protected iron can't go into a kit: 3 in the depot less 2 protected leaves 1. A kit of 2 is
  // therefore refused, and after two steps down a kit of 1 can be loaded.
  S().RecoveryProtected.Set("iron", Decimal(2));  // one unprotected
  DrawWork();
  EXPECT_FALSE(Enabled("LOAD KIT"));
  ClickWork("company.work.kit.less");  // 1.5
  ClickWork("company.work.kit.less");  // 1
  ClickWork("company.work.kit");
  EXPECT_EQ(Sent(), "smithing-kit|t1|1");
  game->PendingCommand.reset();

  // Another artisan resets the editor to its own kit; coming back shows the first one's kit again.
  auto smithing = Ref<SmithingState>::New();
  // Kits are kept by troop id. t1 has no entry and counts as 0, although an order for 1 was sent
  // above, since nothing has carried that order out.
  smithing.Mut().PatchKits.Set("t2", Decimal::Parse("0.5"));
  S().Equipment.Mut().Smithing = smithing;
  AddTroop("t2", "repair-artisan", "Economic");
  Shown("t2").ExpectedWork = "repair";
  game->SelectedId = "t2";
  DrawWork();
  EXPECT_EQ(game->WorkView->KitAmount, Decimal::Parse("0.5"));
  // From 0.5 down to 0, which is below the recorded kit, so the button turns to unloading.
  ClickWork("company.work.kit.less");
  EXPECT_TRUE(Shows("UNLOAD KIT"));
  game->SelectedId = "t1";
  DrawWork();
  EXPECT_EQ(game->WorkView->KitAmount, Decimal(0));

  // Off home the kit cannot be packed, even to unload; in defeat no button works but the steps do.
  game->SelectedId = "t2";
  DrawWork();
  // The reselection has put the draft back to 0.5. This step makes it 0 again, so there is a real
  // change to refuse once the artisan leaves home.
  ClickWork("company.work.kit.less");
  state->Troops[1].Mut().Cell = 3;
  EXPECT_EQ(Tip(550, 414 + 22 * 4 + 16 + 110), "The kit is packed and unpacked at home.");
  S().Phase = "Defeated";
  ClickWork("company.work.kit.more");
  // The step buttons change only the draft and send nothing, so they go on working after defeat.
  // Here the draft returns from 0 to 0.5 and equals the recorded kit.
  EXPECT_EQ(game->WorkView->KitAmount, Decimal::Parse("0.5"));
  EXPECT_FALSE(EnabledStarting("RAPID SERVICE"));
  EXPECT_FALSE(Enabled("KIT SET"));
}

// Makes the troop a soldier, whose section offers escort, danger response and threat in place of a
// work assignment.
class SoldierDutyTest : public DossierSectionTest {
 protected:
  void SetUp() override {
    DossierSectionTest::SetUp();
    T().JobId = "shield-bearer";
    T().Career = "Military";
  }
  std::string Tip(int x, int y) {
    return TipAt(x, y, [this] { game->DrawTroopWork(); });
  }
};

// Goes from no runner at all, through the choice among several, to ending an escort whose runner
// has gone.
TEST_F(SoldierDutyTest, EscortRunnerChoiceAndReasons) {
  DrawWork();
  EXPECT_TRUE(Shows("ESCORT RUNNER"));
  EXPECT_EQ(Tip(400, 480), "The company has no supply runner.");
  // There is still no runner, yet the reason changes: the soldier's own fitness is looked at
  // before the search for a runner. A cell of 0 or more is a place on the road, and -1 is off it.
  T().Cell = 2;
  EXPECT_EQ(Tip(400, 480), "Needs an idle, trained soldier off the road.");
  T().Cell = -1;

  // The living runner of the smallest id, whatever the roster order.
  AddTroop("r9", "supply-runner", "Economic");
  // Ids are compared as text, not as numbers, so "r10" comes before "r9". "r1" would come before
  // both but has no health left and is passed over.
  AddTroop("r10", "supply-runner", "Economic");
  AddTroop("r1", "supply-runner", "Economic").Mut().Health = 0;
  ClickWork("company.work.escort");
  EXPECT_TRUE(Shows("ESCORT Ada r10"));
  EXPECT_EQ(Sent(), "assign-escort|t1|r10");
  game->PendingCommand.reset();

  // The escorted id matches no troop. The button must still offer the way out and send "none", or
  // the soldier would stay bound to a runner that no longer exists.
  S().Transport.Mut().Escorts.Set("t1", Text("gone"));
  T().Cell = 4;  // no longer eligible, but it can still end the escort
  ClickWork("company.work.escort");
  EXPECT_TRUE(Shows("Escorting a runner on forward legs."));
  EXPECT_EQ(Sent(), "assign-escort|t1|none");
}

TEST_F(SoldierDutyTest, ResponseCycle) {
  // An empty or unknown response is treated like "continue", so the first click always leads to
  // "return" and the cycle can't get stuck on a bad value.
  const std::pair<const char*, const char*> cycle[] = {
      {"continue", "return"}, {"return", "reroute"}, {"reroute", "continue"}, {"", "return"}, {"panic", "return"}};
  for (const auto& [from, to] : cycle) EXPECT_EQ(WorkSection::NextResponse(from), to) << from;
  // The response is one setting for the whole company, so the order leaves the troop field empty.
  // From reroute the cycle wraps round to continue.
  S().Transport.Mut().DefaultResponse = "reroute";
  ClickWork("company.work.response");
  EXPECT_TRUE(Shows("Company danger response: Reroute"));
  EXPECT_EQ(Sent(), "transport-response||continue");
}

TEST_F(SoldierDutyTest, ThreatLinesOrderAndRounding) {
  // Adds one enemy with the given threat list. Health is 10 unless given, so a fallen enemy has to
  // be asked for.
  const auto enemy = [this](std::vector<std::pair<std::string, double>> threat, double health = 10) {
    auto e = Ref<EnemyState>::New();
    e.Mut().Health = health;
    for (const auto& [id, v] : threat) {
      auto t = Ref<ThreatEntry>::New();
      t.Mut().TroopId = id;
      t.Mut().Value = v;
      e.Mut().Threat.Add(t);
    }
    S().Enemies.Add(e);
  };
  DrawWork();
  EXPECT_TRUE(Shows("No enemies on the road."));

  // An enemy that tracks nobody still counts as being on the road. It stays in the state and is
  // one of the six counted at the end.
  enemy({});
  DrawWork();
  EXPECT_TRUE(Shows("Off the road: draws no threat."));
  EXPECT_TRUE(Shows("No enemy is tracking threat yet."));
  // Cell 0 is the first place on the road, so it must not be taken for being off it.
  T().Cell = 0;
  DrawWork();
  EXPECT_TRUE(Shows("Has drawn no threat yet."));

  AddTroop("a", "archer");
  AddTroop("b", "archer");
  enemy({{"t1", 37.6}, {"a", 5}});
  enemy({{"t1", 20}});
  enemy({{"a", 40}, {"t1", 30}});
  enemy({{"b", 9}});
  enemy({{"zz", 3}});
  enemy({{"t1", 99}}, 0);  // fallen: not counted
  DrawWork();
  // The six are the enemy with no threat and five more; the one without health is left out, and so
  // is its 99. t1 has the top entry on two of them, with 37.6 and 20, and is outdone by 40 to 30
  // on another. The highest value, 37.6, is shown as 38.
  EXPECT_EQ(ColourOf("Leads threat on 2 of 6 enemies (highest 38)."), C::Accent);
  // One leader per enemy, most enemies led first. "zz" matches no troop in the roster and is named
  // just "an ally".
  EXPECT_TRUE(Shows("Threat leaders: Ada t1 (2), Ada a (1), Ada b (1), an ally (1)"));
}

// A forge artisan with everything a basic craft needs: the workshop, worn tools and 500 each of
// timber, iron and gold. The reason cases below take these away again.
class CraftingTest : public DossierSectionTest {
 protected:
  void SetUp() override {
    DossierSectionTest::SetUp();
    T().JobId = "forge-artisan";
    S().Facilities.Add("workshop");
    Wear("t1", "smith-tools");
    S().Depot.Set("timber", Decimal(500));
    S().Depot.Set("iron", Decimal(500));
    S().Depot.Set("gold", Decimal(500));
  }
  std::string Tip(int x, int y) {
    return TipAt(x, y, [this] { game->DrawTroopWork(); });
  }

 public:
  // Public because the case table calls it through a CraftingTest&: a derived test class can't
  // reach a protected member through a reference to its base. Numbering starts at 0 on each call,
  // so ids look like "t1-q0".
  void Queue(const std::string& worker, int n, const char* waiting = nullptr) {
    // Creates the queue only when there is none, so that several calls add up in one queue.
    if (S().WorkQueue.IsNull()) S().WorkQueue = Ref<WorkQueueState>::New();
    for (int i = 0; i < n; ++i) {
      auto o = Ref<QueuedWork>::New();
      o.Mut().Id = worker + "-q" + std::to_string(i);
      o.Mut().Kind = "craft";
      o.Mut().WorkerId = worker;
      o.Mut().Subject = "sword";
      o.Mut().Remaining = Decimal::Parse("1.5");
      o.Mut().Total = Decimal(3);
      // Left untouched when null, so an order that isn't waiting keeps the default of its type.
      if (waiting) o.Mut().Waiting = waiting;
      S().WorkQueue.Mut().Orders.Add(o);
    }
  }
  // Pointers into the recipe content, filled once when the fixture object is made. They don't
  // depend on SetUp and stay the same when a test calls it again. The list is the forge artisan's
  // even after a test changes the job.
  const std::vector<const Quorvane::Content::CraftRecipe*> recipes =
      Quorvane::Content::CraftRecipeContent::For("forge-artisan");
};

// The list shows eight recipes, with three above the selected one where the ends allow it: the
// first row is the selected index less 3, held between 0 and n - 8. Index 4 starts at row 1, and
// the last index starts at n - 8.
TEST_F(CraftingTest, RecipeWindowFollowsTheSelection) {
  const int n = static_cast<int>(recipes.size());
  ASSERT_GT(n, 12);
  struct Case {
    int index, first;
  };
  for (const Case k : {Case{0, 0}, Case{1, 0}, Case{3, 0}, Case{4, 1}, Case{10, 7}, Case{n - 1, n - 8},
                       Case{n + 5, n - 8}, Case{-3, 0}}) {
    game->WorkView->RecipeIndex = k.index;
    DrawWork();
    const int selected = std::clamp(k.index, 0, n - 1);
    // Drawing writes the corrected index back, so n + 5 becomes n - 1 and -3 becomes 0. Code that
    // reads RecipeIndex after a draw may rely on the range.
    EXPECT_EQ(game->WorkView->RecipeIndex, selected);
    EXPECT_TRUE(Shows(std::to_string(selected + 1) + " of " + std::to_string(n)));
    EXPECT_TRUE(game->Controls.FindCurrent("company.work.recipe." + recipes[k.first]->Id).has_value()) << k.index;
    EXPECT_TRUE(game->Controls.FindCurrent("company.work.recipe." + recipes[k.first + 7]->Id).has_value());
    // The row just above the window must have no control, which shows that the list has really
    // moved on and isn't merely longer.
    if (k.first > 0) {
      EXPECT_FALSE(game->Controls.FindCurrent("company.work.recipe." + recipes[k.first - 1]->Id).has_value());
    }
  }
  // Another smith job reads its own list, with the extra inputs under it.
  T().JobId = "weaponsmith";
  game->WorkView->RecipeIndex = 0;
  DrawWork();
  EXPECT_TRUE(Shows("RECIPES"));
  EXPECT_TRUE(Shows("TECHNIQUE EXTRA INPUTS"));
}

TEST_F(CraftingTest, CraftAndQueueReasons) {
  // Gives the first basic recipe, or the first other one that asks for some skill, so the test
  // doesn't depend on the order of the content. It falls back to 0 if there is none.
  const auto index = [&](bool basic) {
    for (std::size_t i = 0; i < recipes.size(); ++i) {
      if (recipes[i]->Basic() == basic && (basic || recipes[i]->MinSkill > 0)) return static_cast<int>(i);
    }
    return 0;
  };
  const Quorvane::Content::CraftRecipe& basic = *recipes[static_cast<std::size_t>(index(true))];
  const Quorvane::Content::CraftRecipe& special = *recipes[static_cast<std::size_t>(index(false))];
  const std::string craft = "CRAFT (" + std::to_string(basic.Minutes()) + " MIN)";
  game->WorkView->RecipeIndex = index(true);
  struct Case {
    const char* name;
    void (*setup)(CraftingTest&);
    std::string craft, queue;  // "" when enabled
  };
  // Crafting needs everything ready now, while queueing looks ahead: a missing workshop, tools,
  // materials or a busy smith stop only CRAFT. Defeat stops both. The company-wide limit of 20
  // waiting orders stops only QUEUE, even when all of them belong to another worker.
  const Case cases[] = {
      {"ready", [](CraftingTest&) {}, "", ""},
      {"defeated", [](CraftingTest& f) { f.S().Phase = "Defeated"; }, "The company is defeated.",
       "The company is defeated."},
      {"preparation", [](CraftingTest& f) { f.S().Phase = "Preparation"; }, "Crafting starts with defense.", ""},
      {"no workshop", [](CraftingTest& f) { f.S().Facilities = {}; }, "Build the equipment workshop first.", ""},
      {"no tools", [](CraftingTest& f) { f.S().Equipment.Mut().Items = decltype(f.S().Equipment->Items)::New(); },
       "Equip functional smith's tools.", ""},
      {"assigned", [](CraftingTest& f) { f.T().Assignment = "repair"; }, "This smith is busy.", ""},
      {"on tour", [](CraftingTest& f) { f.T().TourUntilTick = 5; }, "This smith is busy.", ""},
      {"poor", [](CraftingTest& f) { f.S().Depot = {}; }, "Not enough timber, iron or gold at the home depot.", ""},
      {"a full company queue", [](CraftingTest& f) { f.Queue("someone-else", 20); }, "",
       "At most 20 orders can wait in the queue."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    // Set again because SetUp starts a new fixture state, in which the selection made before the
    // loop can't be relied on.
    game->WorkView->RecipeIndex = index(true);
    k.setup(*this);
    DrawWork();
    EXPECT_EQ(Enabled(craft), k.craft.empty());
    EXPECT_EQ(Enabled("QUEUE 1"), k.queue.empty());
    // The buttons' places are taken from the controls just drawn, and 5 pixels in from the corner
    // lies inside them. The ASSERT below guards the reads through both results.
    const auto c = game->Controls.FindCurrent("company.work.craft");
    const auto q = game->Controls.FindCurrent("company.work.queue");
    ASSERT_TRUE(c && q);
    if (!k.craft.empty()) {
      EXPECT_EQ(Tip(c->X + 5, c->Y + 5), k.craft);
    }
    if (!k.queue.empty()) {
      EXPECT_EQ(Tip(q->X + 5, q->Y + 5), k.queue);
    }
  }
  // A locked pattern can be read; both buttons name the skill.
  game->WorkView->RecipeIndex = index(false);
  DrawWork();
  const std::string needs = "Needs smith skill " + std::to_string(special.MinSkill) + ".";
  const auto q = game->Controls.FindCurrent("company.work.queue");
  ASSERT_TRUE(q);
  // The queue is still full from the last case, yet the tooltip names the skill: the skill is
  // checked before the room in the queue.
  EXPECT_EQ(Tip(q->X + 5, q->Y + 5), needs);
  EXPECT_EQ(ColourOf("smith skill " + std::to_string(special.MinSkill) + " (has 0)"), C::Danger);
}

TEST_F(CraftingTest, OrderValuesAndTheQueueRows) {
  game->WorkView->RecipeIndex = 0;
  ClickWork("company.work.craft");
  EXPECT_EQ(Sent(), "craft|t1|" + recipes[0]->Id);
  game->PendingCommand.reset();

  // The count starts at 1 and can't go lower, since an order for none would mean nothing.
  ClickWork("company.work.queue.less");
  EXPECT_EQ(game->WorkView->QueueCount, 1);
  for (int i = 0; i < 25; ++i) ClickWork("company.work.queue.more");
  EXPECT_EQ(game->WorkView->QueueCount, 20);
  // 25 clicks up stopped at 20, so 17 down leave 3, the number at the end of the order. Had the
  // count run on past 20, this would send another number.
  for (int i = 0; i < 17; ++i) ClickWork("company.work.queue.less");
  ClickWork("company.work.queue");
  EXPECT_EQ(Sent(), "queue-work|t1|craft:" + recipes[0]->Id + ":3");
  game->PendingCommand.reset();

  // t1 now has five orders and t2 two. Four of t1's are listed and one is summed up as "+1 more";
  // those of t2 don't count here. The waiting order is the fifth and so stays out of sight.
  Queue("t1", 4);
  Queue("t1", 1, "Waiting for iron");
  Queue("t2", 2);
  DrawWork();
  EXPECT_TRUE(Shows("+1 more queued"));
  const std::string sword = Quorvane::Content::CraftRecipeContent::Name(Text("sword"));
  EXPECT_EQ(ColourOf("Next: 2 of 3 " + sword), C::Ink);  // 1.5 rounds away from zero
  // Each listed order has its own cancel control named by the order's id, so the third can be
  // cancelled without touching those before it.
  ClickWork("company.work.cancel.t1-q2");
  EXPECT_EQ(Sent(), "cancel-work|t1-q2|");

  // The waiting order is shown once it is among the first four.
  S().WorkQueue.Mut().Orders = decltype(S().WorkQueue->Orders)::New();
  // Now the only order, it gets its reason added to the line and the accent colour.
  Queue("t1", 1, "Waiting for iron");
  DrawWork();
  EXPECT_EQ(ColourOf("Next: 2 of 3 " + sword + " / Waiting for iron"), C::Accent);
}

// Draws the card of every recipe the forge artisan has, then feeds PatternBonuses recipes made by
// hand for values the content may not hold.
TEST_F(CraftingTest, CardRowsAndPatternLine) {
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const auto& r = *recipes[i];
    game->WorkView->RecipeIndex = static_cast<int>(i);
    DrawWork();
    SCOPED_TRACE(r.Id);
    EXPECT_EQ(Shows("Makes"), !r.Basic());
    const std::string pattern = WorkSection::PatternBonuses(r);
    if (r.Basic()) {
      EXPECT_EQ(pattern, "");
    }
    // A recipe that isn't basic may still have no bonus to show, so the line is looked for only
    // when there is text.
    if (!pattern.empty()) {
      EXPECT_EQ(ColourOf(pattern), C::Good);
    }
    // Gold is named only when the recipe costs some; a zero must not appear as "+ 0 gold".
    const std::string materials = r.Timber.ToString() + " timber + " + r.Iron.ToString() + " iron" +
                                  (r.Gold.Sign() > 0 ? " + " + r.Gold.ToString() + " gold" : "");
    EXPECT_EQ(ColourOf(materials), C::Ink);
  }
  Quorvane::Content::CraftRecipe r;
  r.QualityBonus = 10;
  r.FirstAffixBonus = 0.2;
  r.SecondAffixBonus = 0.1;
  r.FavoredStats = {"no-such-stat"};
  r.MaxDurabilityBonus = 14.5;
  // The unknown favoured stat adds nothing to the line, not even a separator. The durability bonus
  // of 14.5 rounds away from zero to 15, and the affix shares print as whole percentages.
  EXPECT_EQ(WorkSection::PatternBonuses(r), "Pattern: +10 quality, +20%/+10% affix odds, +15 max durability");
  r = {};
  r.FirstAffixBonus = 0.125;
  // With one affix bonus there is no slash and no second figure; 0.125 is 12.5%, shown as 13%.
  EXPECT_EQ(WorkSection::PatternBonuses(r), "Pattern: +13% affix odds");
}

// The editor holds a draft of the timber and iron that techniques may spend, apart from the
// allowance in force. The button sends both amounts, timber first, and at 0 / 0 it stands for
// withdrawing.
TEST_F(WorkSectionTest, ExtraInputsEditor) {
  T().JobId = "armorsmith";
  Shown("t1").ExpectedWork = Text();
  DrawWork();
  // With a draft of 0 / 0 and no allowance in force there is nothing to withdraw.
  EXPECT_FALSE(Enabled("WITHDRAW"));
  EXPECT_TRUE(Shows("May spend 0 timber / 0 iron"));
  for (int i = 0; i < 2; ++i) ClickWork("company.work.extra.timber-more");
  ClickWork("company.work.extra.iron-more");
  DrawWork();  // the line above the steps shows the new amounts from the next frame
  EXPECT_TRUE(Shows("Set 2 timber / 1 iron"));
  ClickWork("company.work.extra");
  EXPECT_EQ(Sent(), "smithing-permission||extra-inputs:2:1");
  game->PendingCommand.reset();

  // Shift steps by ten, within 0..100000.
  game->WorkView->AllowanceTimber = Decimal(99995);
  game->Canvas->Keyboard.SetKey(Quorvane::Engine::Keys::LeftShift, true);
  ClickWork("company.work.extra.timber-more");
  // 99995 + 10 would be 100005 and is held at the upper limit; below, 5 - 10 is held at 0 instead
  // of going negative.
  EXPECT_EQ(game->WorkView->AllowanceTimber, Decimal(100000));
  game->WorkView->AllowanceIron = Decimal(5);
  ClickWork("company.work.extra.iron-less");
  EXPECT_EQ(game->WorkView->AllowanceIron, Decimal(0));
  // Releases Shift, which would otherwise stay down for the clicks that follow.
  game->Canvas->Keyboard.Clear();

  // At 0 / 0 with an allowance in force it withdraws.
  game->WorkView->AllowanceTimber = Decimal(0);
  auto smithing = Ref<SmithingState>::New();
  smithing.Mut().ExtraIronAllowance = Decimal(4);
  S().Equipment.Mut().Smithing = smithing;
  ClickWork("company.work.extra");
  // The line shows the allowance in the state, still 4 iron, because the order to withdraw has
  // only been sent and not carried out.
  EXPECT_EQ(ColourOf("May spend 0 timber / 4 iron"), C::Accent);
  EXPECT_EQ(Sent(), "smithing-permission||extra-inputs:0:0");
}

}  // namespace
}  // namespace Brindlemoor::Testing
