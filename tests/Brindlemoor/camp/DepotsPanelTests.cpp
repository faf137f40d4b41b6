// The DEPOTS frame: which zones are depots, when a runner is ready, the goods,
// item and countdown texts, the empty view (also during a final stand), the
// depot and section tabs, the status chip, the drafts reloaded on a change of
// depot only, and the bottom rows with their reasons and values.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DepotTestSupport.h"
#include "Quorvane.Domain/EnemyState.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;

// Starts from the base fixture alone: zone 2, defending, and no site or project. Each test adds
// the depots it needs, so a test that adds none gets the empty view.
class Depots : public DepotTest {};

// Sites and projects go into one list, without duplicates and in ascending order, limited to zones
// from 1 up to the front. Zone 2 is added first to show the sorting.
TEST_F(Depots, DepotZonesKeepTheHeldForwardZonesInOrder) {
  Site(2);
  Site(0);                                      // home: never a forward depot
  Site(3);                                      // beyond the front
  Project(1);                                   // under construction counts
  Site(1);                                      // a duplicate of the project's zone
  state().Sites.Add(Ref<FacilitySite>::New());  // another facility
  EXPECT_EQ(DepotsPanel::DepotZones(state()), (std::vector<std::int32_t>{1, 2}));
  state().FinalStand.Mut().Active = true;  // the front zone is 0
  EXPECT_TRUE(DepotsPanel::DepotZones(state()).empty());
  // The final stand is lifted before the defeat, so that each of the two empties the list by
  // itself.
  state().FinalStand.Mut().Active = false;
  state().Phase = "Defeated";
  EXPECT_TRUE(DepotsPanel::DepotZones(state()).empty());
}

// Each entry breaks a single condition of a runner that is otherwise ready, so a failure points to
// one check.
TEST_F(Depots, RunnerReadyFailsOnEachConditionInTurn) {
  // The NaN entry matters because every ordered comparison with NaN is false: a test for health at
  // or below zero would let such a runner pass. The last entries leave the troop itself alone and
  // change the company's records, which the check must read as well.
  const std::vector<std::pair<const char*, std::function<void(TroopState&)>>> breaks = {
      {"dead", [](TroopState& t) { t.Health = 0; }},
      {"health NaN", [](TroopState& t) { t.Health = std::nan(""); }},
      {"another job", [](TroopState& t) { t.JobId = "farmer"; }},
      {"on the lane", [](TroopState& t) { t.Cell = 0; }},
      {"assigned", [](TroopState& t) { t.Assignment = "food"; }},
      {"on tour", [](TroopState& t) { t.TourUntilTick = 5; }},
      {"training", [](TroopState& t) { t.TrainingJobId = "builder"; }},
      {"in a course", [](TroopState& t) { t.Progression.Mut().Course = Ref<Quorvane::Domain::AbilityCourse>::New(); }},
      {"acting", [](TroopState& t) { t.Abilities.Mut().ActionReadyTick = 1001; }},
      {"shipping",
       [this](TroopState& t) {
         auto s = Ref<Quorvane::Domain::ShipmentState>::New();
         s.Mut().RunnerId = t.Id();
         state().Shipments.Add(s);
       }},
      {"posted", [this](TroopState& t) { state().Logistics.Mut().Posts.Set(t.Id().Get(), 1); }},
      {"on a caravan", [this](TroopState& t) { Caravan(t.Id().Get(), "supply", 1); }},
      {"no frame", [this](TroopState&) { state().Equipment.Mut().Items.Clear(); }},
  };
  for (const auto& [name, change] : breaks) {
    // Shipments, posts, caravans and equipment are kept outside the troop, so they must be emptied
    // too, or one entry's break would spoil the next.
    state().Troops.Clear();
    state().Shipments.Clear();
    state().Equipment.Mut().Items.Clear();
    state().Logistics = Ref<Quorvane::Domain::LogisticsState>::New();
    auto runner = Runner("r");
    // The limit is inclusive: ready at 1000 passes at tick 1000, while the "acting" entry with
    // 1001 fails.
    runner.Mut().Abilities.Mut().ActionReadyTick = 1000;  // ready at the shown tick itself
    // Without this check, a runner that was never ready would let every entry pass.
    ASSERT_TRUE(DepotsPanel::RunnerReady(state(), 1000, *runner));
    change(runner.Mut());
    EXPECT_FALSE(DepotsPanel::RunnerReady(state(), 1000, *runner)) << name;
  }
}

TEST_F(Depots, TextFunctions) {
  using M = Quorvane::Core::Map<std::string, Decimal>;
  // Amounts of zero or less are left out. 2.505 is an exact decimal and its half rounds up to
  // 2.51; rounding to even would give 2.5.
  EXPECT_EQ(DepotsPanel::Goods(M{{"food", 30_m}, {"iron", 0_m}, {"medical", 2.505_m}, {"gold", -1_m}}),
            "30 FOOD, 2.51 MEDICAL");
  EXPECT_EQ(DepotsPanel::Goods(M{{"food", 0_m}}), "EMPTY");
  EXPECT_EQ(DepotsPanel::Goods(M()), "EMPTY");
  EXPECT_EQ(DepotsPanel::ResourceLabel("gold"), "GOLD");
  // A key without a label of its own is shown in capitals.
  EXPECT_EQ(DepotsPanel::ResourceLabel("salt-pork"), "SALT-PORK");

  struct Case {
    const char* Template;
    double Durability;
    double Reduction;
    const char* Label;
  };
  // 87.5 rounds to 88%. A reduction of 0.25 takes the armor from 8 to 6. An unknown template falls
  // back to its id in capitals with no weight, and 0.4 rounds down to 0%.
  for (const Case& k : {Case{"sword", 87.5, 0, "ARMING SWORD / 2 WT / 88%"},
                        Case{"leather-armor", 100, 0.25, "PADDED LEATHER ARMOR / 6 WT / 100%"},
                        Case{"no-such-thing", 0.4, 0, "NO-SUCH-THING / 0 WT / 0%"}}) {
    EquipmentItem item;
    item.TemplateId = k.Template;
    item.Durability = k.Durability;
    item.WeightReduction = k.Reduction;
    EXPECT_EQ(DepotsPanel::ItemLabel(item), k.Label);
  }

  ScreenContext ctx = game->Screens();
  // The largest tick stands for no known time and shows dashes instead of a huge countdown.
  EXPECT_EQ(DepotsPanel::Until(ctx, std::numeric_limits<std::int64_t>::max()), "--:--");
  // Ten ticks make a second, so 650 ticks after the shown tick 1000 are 65 seconds. A tick already
  // past shows zero, never a negative time.
  EXPECT_EQ(DepotsPanel::Until(ctx, 1000 + 650), "01:05");
  EXPECT_EQ(DepotsPanel::Until(ctx, 10), "00:00");
}

TEST_F(Depots, EmptyView) {
  // At zone 0 the company holds no forward zone to build in, so the hint asks for zone 1. From
  // zone 2 on, it speaks of building instead.
  state().Zone = 0;
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "NO FORWARD SUPPLY DEPOT YET"));
  auto hint = Find(texts, "Hold zone 1 first");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->Color, ZivurUvuv::Accent);
  EXPECT_TRUE(Has(texts, "NO CARAVANS IN FLIGHT"));
  EXPECT_TRUE(Has(texts,
                  "400 WEIGHT PER DEPOT (FOOD 1, TIMBER 2, IRON 3, GOLD AND MEDICAL 0.01, GEAR BY ITEM) / 0 "
                  "READY RUNNERS AT HOME / LOST WITH ITS ZONE"));

  // One runner also changes the wording from RUNNERS to RUNNER.
  state().Zone = 2;
  Runner("r");
  texts = Camp();
  EXPECT_TRUE(Contains(texts, "/ 1 READY RUNNER AT HOME /"));
  EXPECT_TRUE(Has(texts, "Stock orders, recall and runner posts appear here once one is built or under construction."));
  TryCamp("camp.depots.open-field");
  EXPECT_EQ(game->Tab, GameTab::Defense);

  // A final stand lists no depot, but the company still has one: it is told so.
  game->Tab = GameTab::Camp;
  Site(1);
  state().FinalStand.Mut().Active = true;
  texts = Camp();
  EXPECT_FALSE(Has(texts, "NO FORWARD SUPPLY DEPOT YET"));
  EXPECT_TRUE(Has(texts, "FORWARD DEPOTS CUT OFF BY THE FINAL STAND"));
  // Lifted first, so that the next text can come from the defeat alone.
  state().FinalStand.Mut().Active = false;
  state().Phase = "Defeated";
  texts = Camp();
  EXPECT_FALSE(Has(texts, "NO FORWARD SUPPLY DEPOT YET"));
  EXPECT_TRUE(Has(texts, "FORWARD DEPOTS OUT OF USE: THE COMPANY IS DEFEATED"));
}

TEST_F(Depots, TabsFollowTheListedZones) {
  // With the front at zone 8 all seven sites are listed, one more than there are tabs.
  state().Zone = 8;
  for (std::int32_t z = 1; z <= 7; ++z) Site(z, z == 2);
  camp().DepotZone = 5;  // not 7 below: 5 is listed
  auto texts = Camp();
  EXPECT_EQ(camp().DepotZone, 5);
  EXPECT_TRUE(Find(texts, "ZONE 2 D"));  // "ZONE 2 DAMAGED", cut to the tab
  EXPECT_TRUE(Control("camp.depots.zone.6"));
  EXPECT_FALSE(Control("camp.depots.zone.7"));  // six tabs at most
  EXPECT_EQ(Control("camp.depots.zone.3"), (Quorvane::Engine::Rectangle{677, 322, 154, 30}));
  camp().DepotZone = 7;  // listed without a tab: still shown
  texts = Camp();
  EXPECT_TRUE(Has(texts, "ZONE 7 FORWARD SUPPLY DEPOT / SITE 1"));
  camp().DepotZone = 12;  // not listed: the first zone
  Camp();
  EXPECT_EQ(camp().DepotZone, 1);
  // A click on a tab stores the zone that the tab names, not its index.
  TryCamp("camp.depots.zone.4");
  EXPECT_EQ(camp().DepotZone, 4);

  // A section number past either end still draws a section, the one with NEW TARGET, instead of an
  // empty body.
  for (std::int32_t section : {7, -1}) {
    camp().DepotSection = section;
    EXPECT_TRUE(Has(Camp(), "NEW TARGET")) << section;
  }
  TryCamp("camp.depots.section.rules");
  EXPECT_EQ(camp().DepotSection, 3);
  EXPECT_TRUE(Has(Camp(), "LOADING PRIORITY / ALL DEPOTS"));
}

// One case for each state of the chip. A project takes precedence over the damage of its site,
// which is why the repair case does not read DAMAGED.
TEST_F(Depots, StatusChip) {
  struct Case {
    const char* Name;
    std::function<void()> Setup;
    const char* Text;
    Quorvane::Engine::Color Color;
  };
  const std::vector<Case> cases = {
      {"built", [this] { Site(1); }, "OPERATIONAL", ZivurUvuv::Good},
      {"project in phase 1 at half",
       [this] {
         // Three phases count equally: one done and 450 of 900 ticks in the second give 1.5 / 3 =
         // 50%. It reads PAUSED despite the BuilderId, because the company has no troop "b".
         auto p = Project(1);
         p.Mut().PhaseIndex = 1;
         p.Mut().CompletedPhaseTicks = 450;  // of 900
         p.Mut().BuilderId = "b";
       },
       "UNDER CONSTRUCTION 50% / PAUSED", ZivurUvuv::Accent},
      {"project with NaN work",
       [this] {
         // NaN work counts as none, so two finished phases of three remain. 66.67 is cut to 66,
         // not rounded.
         auto p = Project(1);
         p.Mut().PhaseIndex = 2;
         p.Mut().CompletedPhaseTicks = std::nan("");
         p.Mut().BuilderId = "b";
       },
       "UNDER CONSTRUCTION 66% / PAUSED", ZivurUvuv::Accent},
      {"repair, paused without a builder",
       [this] {
         Site(1, true);
         Project(1).Mut().Repair = true;
       },
       "REPAIRING 0% / PAUSED", ZivurUvuv::Accent},
      {"damaged", [this] { Site(1, true); }, "DAMAGED: REPAIR FROM THE FIELD", ZivurUvuv::Danger},
      {"danger near",
       [this] {
         // The depot is at zone 2 here. Zone 1, shown by the cases before, is no longer listed, so
         // the view moves to this one.
         Site(2);
         auto e = Ref<Quorvane::Domain::EnemyState>::New();
         e.Mut().Position = 10;
         e.Mut().Health = 5;
         state().Enemies.Add(e);
       },
       "OPERATIONAL / DANGER NEAR", ZivurUvuv::Danger},
  };
  for (const Case& k : cases) {
    // Cases share one company, so the sites, projects and enemies of the case before must go
    // first.
    state().Sites.Clear();
    state().Construction.Mut().Projects.Clear();
    state().Enemies.Clear();
    k.Setup();
    const auto texts = Camp();
    const auto chip = Find(texts, k.Text);
    ASSERT_TRUE(chip) << k.Name;
    // Find is also satisfied by a longer text that starts the same way, such as OPERATIONAL /
    // DANGER NEAR, so the whole text is compared here.
    EXPECT_EQ(chip->Text, k.Text) << k.Name;
    EXPECT_EQ(chip->Color, k.Color) << k.Name;
  }
}

// Drafts belong to the depot named by DraftZone and load from its stock order only when that zone
// changes. Reloading on every frame would wipe the player's edits.
TEST_F(Depots, DraftsReloadOnlyWhenTheDepotChanges) {
  Site(1);
  Site(2);
  auto order = Ref<StockOrder>::New();
  order.Mut().Zone = 2;
  order.Mut().Enabled = true;
  order.Mut().Food = 40_m;
  order.Mut().Route = "off-road";
  state().Logistics.Mut().Orders.Add(order);
  Item("s1", "sword", "HomeDepot");
  camp().DepotSection = 1;
  Camp();
  // Zone 1 has no stock order, so its drafts start from the defaults, with the road as route.
  EXPECT_EQ(panel().DraftZone, 1);
  EXPECT_FALSE(panel().DraftOffRoad);
  TryCamp("camp.depots.gear.pick.0");
  EXPECT_TRUE(panel().GearPicks.Contains("s1"));

  // The change of depot loads the order of zone 2 and also drops the item picked for zone 1.
  TryCamp("camp.depots.zone.2");
  Camp();
  EXPECT_EQ(panel().DraftFood, 40_m);
  EXPECT_TRUE(panel().DraftEnabled);
  EXPECT_TRUE(panel().DraftOffRoad);
  EXPECT_TRUE(panel().GearPicks.empty());
  panel().DraftFood = 70_m;
  order.Mut().Food = 10_m;  // the server's order changes: the edit stays
  Camp();
  EXPECT_EQ(panel().DraftFood, 70_m);
}

TEST_F(Depots, RecallReasonsInTurn) {
  Site(1);
  auto stock = Stock(1, {{"food", 5_m}});
  struct Step {
    std::function<void()> Mend;  // clears the reason above
    const char* Reason;
  };
  state().Phase = "Recovering";
  // The steps add up, each clearing the reason before it, so they must stay in the panel's order
  // of checks. In the last one the caravan is still in the list but delivered, and so no longer
  // blocks a recall.
  std::vector<Step> steps = {
      {[] {}, "Caravans travel during setup or defense."},
      // A listed depot that stands undamaged is operational: the next reason.
      {[&, this] {
         state().Phase = "Setup";
         stock.Mut().Stock.Clear();
       },
       "The depot holds no stock."},
      {[&, this] {
         stock.Mut().Stock.Set("food", 5_m);
         Caravan("x", "recall", 1);
       },
       "A recall caravan is already on its way."},
      {[this] { state().Logistics.Mut().Caravans[0].Mut().Delivered = true; },
       "No idle Supply runner with a functional carrying frame at home."},
  };
  for (const Step& s : steps) {
    s.Mend();
    const Probe p = Press("recall");
    EXPECT_EQ(p.Tip, s.Reason);
    EXPECT_FALSE(p.Sent) << s.Reason;
  }
  Runner("r");
  panel().DraftOffRoad = true;
  // The value is the bare route here, without the zone in front, because the target already names
  // the zone.
  EXPECT_EQ(Order(Press("recall")), "recall-stock | 1 | off-road");
}

TEST_F(Depots, PostAndBringHome) {
  Site(1);
  // Bram is added first, so offering Ada shows that the choice goes by id and not by position.
  Runner("b-runner").Mut().Name = "Bram";
  Runner("a-runner").Mut().Name = "Ada";
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "NO RUNNER POSTED: MEDIC REFILLS COME FROM HOME"));
  EXPECT_TRUE(Has(texts, "POST ADA"));  // the smallest id
  // The target is the runner and the value the zone of the post, with the route after a colon when
  // it is off-road.
  EXPECT_EQ(Order(Press("post")), "post-runner | a-runner | 1");
  panel().DraftOffRoad = true;
  EXPECT_EQ(Order(Press("post")), "post-runner | a-runner | 1:off-road");

  // A runner walking to the post.
  auto walk = Caravan("b-runner", "post", 1);
  // 300 ticks at ten a second show as 00:30.
  walk.Mut().ArrivalTick = 1000 + 300;
  texts = Camp();
  EXPECT_TRUE(Has(texts, "Bram WALKING TO POST / 00:30"));
  // Ada is still free, but with someone on the way the button no longer offers her by name.
  EXPECT_TRUE(Has(texts, "POST RUNNER"));
  EXPECT_EQ(Press("post").Tip, "A runner is already walking to this post.");

  // Posted and away, then at its post.
  state().Logistics.Mut().Caravans.Clear();
  Post("b-runner", 1, "transfer");
  texts = Camp();
  EXPECT_TRUE(Has(texts, "POSTED: Bram / AWAY ON A TRIP"));
  EXPECT_EQ(Press("bring-home").Tip, "Wait for the runner to finish its current trip.");
  // Posting again puts the assignment back to "depot-post", which means the runner is at its post.
  Post("b-runner", 1);
  EXPECT_TRUE(Has(Camp(), "POSTED: Bram / REFILLS MEDICS, CARRIES TRANSFERS"));
  // Bringing a runner home is the same order as posting it, with "none" in place of the zone.
  EXPECT_EQ(Order(Press("bring-home")), "post-runner | b-runner | none:off-road");
  panel().DraftOffRoad = false;
  EXPECT_EQ(Order(Press("bring-home")), "post-runner | b-runner | none");
  state().Phase = "Preparation";
  EXPECT_EQ(Press("bring-home").Tip, "Runners travel during setup or defense.");
}

TEST_F(Depots, ConstructionRow) {
  // Zone 1 and plot 2 give the target 1:2 that the construction orders use.
  auto project = Project(1, 2);
  AddTroop(state(), "b", [](TroopState& t) {
    t.Name = "Bo";
    t.JobId = "builder";
    t.Assignment = "idle";
  });
  // RESUME needs an idle builder to name in its order, so one is added here with its tools.
  Wear(state(), "b", "builders-tools");
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "NO BUILDER ASSIGNED"));
  // A depot still being built has the construction row in place of the recall and post buttons.
  EXPECT_FALSE(Control("camp.depots.recall"));
  EXPECT_EQ(Order(Press("resume")), "assign-construction | 1:2 | b");
  EXPECT_EQ(Press("pause").Tip, "No builder is working on it.");

  project.Mut().BuilderId = "b";
  EXPECT_TRUE(Has(Camp(), "BUILDER: Bo"));
  EXPECT_EQ(Press("resume").Tip, "A builder is already assigned.");
  EXPECT_EQ(Order(Press("pause")), "pause-construction | 1:2 | ");

  // Defeated (the view then lists no depot; the row itself): every button
  // says so, PAUSE included.
  state().Phase = "Defeated";
  // The project still has a builder, so RESUME would otherwise say that one is assigned: defeat is
  // checked before the other reasons.
  for (const char* id : {"resume", "pause", "cancel"}) {
    const Probe p =
        Try("camp.depots." + std::string(id), [&](ScreenContext& ctx) { panel().DrawConstructionRow(ctx, *project); });
    EXPECT_EQ(p.Tip, "The company is defeated.") << id;
    EXPECT_FALSE(p.Sent) << id;
  }
}

TEST_F(Depots, CancelNeedsTwoClicksWithinFourSeconds) {
  Project(1, 0);
  game->Now = 100;
  EXPECT_FALSE(Press("cancel").Sent);
  EXPECT_TRUE(Find(Camp(), "CONFIRM CANCEL"));  // "CONFIRM CANCEL: LOSE INPUTS?", cut to the button
  // 3.5 seconds after the first click, so this one confirms.
  game->Now = 103.5;
  EXPECT_EQ(Order(Press("cancel")), "cancel-construction | 1:0 | ");

  // A second click after 4 s only arms it again.
  game->Now = 200;
  // Arms the button anew; 4.5 seconds later that has run out.
  Press("cancel");
  game->Now = 204.5;
  EXPECT_FALSE(Press("cancel").Sent);
  EXPECT_TRUE(Find(Camp(), "CONFIRM CANCEL"));  // "CONFIRM CANCEL: LOSE INPUTS?", cut to the button
}

TEST_F(Depots, DamagedDepotOpensTheFieldOnItsZone) {
  Site(1, true);
  EXPECT_TRUE(Has(Camp(), "STOCK HERE IS OUT OF REACH UNTIL THE DEPOT IS REPAIRED."));
  TryCamp("camp.depots.open-field");
  EXPECT_EQ(game->Tab, GameTab::Defense);
  // The company stands at zone 2, so a view on zone 1 comes from the depot and not from the front.
  EXPECT_EQ(game->FieldView->Viewer.ViewZone, 1);
}

}  // namespace
}  // namespace Brindlemoor::Testing
