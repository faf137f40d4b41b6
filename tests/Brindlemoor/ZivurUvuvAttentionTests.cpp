// The needs-attention list: each entry over a state that raises it (a table),
// their fixed order, the clicks, and the panel's rows, count and collapse.
#include <functional>

#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using Item = ZivurUvuv::AttentionItem;

// A defending company with food and gold to spare and nothing pending.
Ref<CompanyState> Quiet() {
  auto state = Ref<CompanyState>::New();
  auto& s = state.Mut();
  s.Id = Text("c1");
  s.Phase = Text("Defending");
  // Well above the level at which the home stock counts as low: the cases below put 24.5 inside it
  // and 25 outside. No other good is stocked, which AddWaitingProject relies on for its missing
  // timber.
  s.Depot.Set("food", Decimal(100));
  s.Depot.Set("gold", Decimal(100));
  return state;
}

// A soldier standing on the lane in squad 0: raises nothing by itself.
TroopState& AddTroop(Ref<CompanyState>& state, const std::string& id, const std::string& name) {
  // Returns the troop after it has joined the list, so a case can go on to change the one thing it
  // is about, as in AddTroop(s, "t1", "Ada").Cell = -1.
  auto troop = Ref<TroopState>::New();
  troop.Mut().SetId(Text(id));
  troop.Mut().Name = Text(name);
  troop.Mut().JobId = Text("pikeman");
  troop.Mut().Cell = 0;
  state.Mut().Troops.Add(troop);
  return troop.Mut();
}

void AddCandidates(Ref<CompanyState>& state, int n) {
  for (int i = 0; i < n; ++i) state.Mut().Candidates.Add(Ref<Quorvane::Domain::RecruitCandidate>::New());
}

void AddSite(Ref<CompanyState>& state, const std::string& facility, int zone, int site, bool damaged) {
  auto s = Ref<Quorvane::Domain::FacilitySite>::New();
  s.Mut().FacilityId = Text(facility);
  s.Mut().Zone = zone;
  s.Mut().Site = site;
  s.Mut().Damaged = damaged;
  state.Mut().Sites.Add(s);
}

// A builder with tools at work on a project whose phase needs timber the home
// depot lacks: the project waits for materials.
void AddWaitingProject(Ref<CompanyState>& state, const std::string& builderId) {
  auto& b = AddTroop(state, builderId, builderId);
  b.Career = Text("Economic");
  b.JobId = Text("builder");
  b.Assignment = Text("construction");
  b.Cell = -1;
  auto tools = Ref<Quorvane::Domain::EquipmentItem>::New();
  // The builder's id goes into the item's, so two waiting projects in one state get two separate
  // tools.
  tools.Mut().Id = Text("tools-" + builderId);
  tools.Mut().TemplateId = Text("builders-tools");
  // Read from the state, so its Id must be set before this call; Quiet does that.
  tools.Mut().OwnerId = state->Id;
  tools.Mut().SetLocation(Text("Troop"));
  tools.Mut().SetTroopId(Text(builderId));
  tools.Mut().Slot = Text("main-hand");
  state.Mut().Equipment.Mut().Items.Add(tools);
  auto project = Ref<Quorvane::Domain::ConstructionProject>::New();
  project.Mut().FacilityId = Text("forward-depot");
  project.Mut().BuilderId = Text(builderId);
  project.Mut().DrawnPhases = 0;
  state.Mut().Construction.Mut().Projects.Add(project);
}

class Attention : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
  }
  // Lists the entries of a state after making it the game's own. Both are needed for the clicks:
  // Go works on the game, so the game's state has to be the one the item was made from.
  std::vector<Item> Of(const Ref<CompanyState>& state) {
    game->State = state;
    return game->Attention(state);
  }
};

TEST_F(Attention, EachEntryOverAStateThatRaisesIt) {
  // Each case changes a Quiet state in build and gives the complete list it must lead to, so an
  // entry raised by accident fails it as well. Where texts is empty, tint and urgent are fillers
  // that nothing reads.
  struct Case {
    std::string name;
    std::function<void(Ref<CompanyState>&)> build;
    std::vector<std::string> texts;  // the whole list
    Quorvane::Engine::Color tint;    // of the first entry
    bool urgent = false;             // of the first entry
  };
  const auto D = ZivurUvuv::Danger;
  const auto A = ZivurUvuv::Accent;
  const auto G = ZivurUvuv::Good;
  // Several cases come in pairs on either side of a limit: 5 doses against 5.01, 24.5 food against
  // 25, four candidates against three. When a limit changes, both halves have to move, or the pair
  // no longer marks the edge.
  const std::vector<Case> cases{
      {"nothing", [](auto&) {}, {}, D, false},
      {"final stand", [](auto& s) { s.Mut().FinalStand.Mut().Active = true; }, {"Final stand under way"}, D, true},
      {"squad column beyond a road one wide",
       [](auto& s) { AddTroop(s, "t1", "Ada").Squad = 1; },
       {"A squad no longer fits the road"},
       D,
       true},
      {"squad row beyond one rank",
       [](auto& s) { AddTroop(s, "t1", "Ada").Squad = 2; },
       {"A squad no longer fits the road"},
       D,
       true},
      {"one unfed (no singular form)",
       [](auto& s) { AddTroop(s, "t1", "Ada").FoodDebtSeconds = 3; },
       {"1 unfed or unpaid"},
       D,
       true},
      {"a dead troop's debt does not count",
       [](auto& s) {
         auto& t = AddTroop(s, "t1", "Ada");
         t.WageDebtSeconds = 3;
         // The debt stays set; the troop being dead is what keeps the list empty.
         t.Health = 0;
       },
       {},
       D,
       false},
      {"one medic with exactly 5 doses",
       [](auto& s) {
         auto& t = AddTroop(s, "t1", "Ada");
         t.JobId = Text("field-medic");
         // The limit itself counts as low. With one medic the entry carries the name, with two it
         // turns into a count.
         t.CarriedMedical = Decimal(5);
       },
       {"Ada's pouch is low"},
       D,
       true},
      {"a medic with 5.01 doses",
       [](auto& s) {
         auto& t = AddTroop(s, "t1", "Ada");
         t.JobId = Text("field-medic");
         t.CarriedMedical = Decimal::Parse("5.01");
       },
       {},
       D,
       false},
      {"two medics low",
       [](auto& s) {
         AddTroop(s, "t1", "Ada").JobId = Text("field-medic");
         AddTroop(s, "t2", "Bo").JobId = Text("field-medic");
       },
       {"2 medic pouches low"},
       D,
       true},
      {"food 24.5 in setup",
       [](auto& s) {
         s.Mut().Phase = Text("Setup");
         s.Mut().Depot.Set("food", Decimal::Parse("24.5"));
       },
       {"Home food low: 24.5"},
       D,
       true},
      {"food 24.5 in preparation",
       [](auto& s) {
         // The same 24.5 food that raises an entry in Setup raises none in Preparation: the phase
         // decides, not the amount alone.
         s.Mut().Phase = Text("Preparation");
         s.Mut().Depot.Set("food", Decimal::Parse("24.5"));
       },
       {},
       D,
       false},
      {"food exactly 25, gold missing",
       [](auto& s) {
         s.Mut().Depot.Set("food", Decimal(25));
         // A good absent from the depot counts as 0 and is low, while the 25 food beside it is
         // just enough.
         s.Mut().Depot.Remove("gold");
       },
       {"Home gold low: 0"},
       D,
       true},
      {"one unread event",
       [](auto& s) {
         s.Mut().Report.Mut().Totals.Set("Combat", 3);
         // What counts is the total less what was acknowledged: 3 - 2 = 1.
         s.Mut().Report.Mut().AcknowledgedTotals.Set("Combat", 2);
       },
       {"1 unread report event"},
       A,
       true},
      {"many unread events",
       [](auto& s) {
         // Totals are summed over their kinds, 1200 + 34 = 1234, and the number is written without
         // a thousands separator.
         s.Mut().Report.Mut().Totals.Set("Combat", 1200);
         s.Mut().Report.Mut().Totals.Set("Loss", 34);
       },
       {"1234 unread report events"},
       A,
       true},
      {"one recruit without a job",
       [](auto& s) {
         auto& t = AddTroop(s, "t1", "Ada");
         t.JobId = Text("recruit");
         // Off the lane too, yet the list holds one entry: a recruit is reported as needing a job,
         // not as being off the road.
         t.Cell = -1;
       },
       {"Ada needs a job"},
       A,
       true},
      {"a recruit in training has one",
       [](auto& s) {
         auto& t = AddTroop(s, "t1", "Ada");
         t.JobId = Text("recruit");
         t.TrainingJobId = Text("pikeman");
       },
       {},
       D,
       false},
      {"two promotions",
       [](auto& s) {
         AddTroop(s, "t1", "Ada").Progression.Mut().PendingPromotionJobId = Text("sentinel");
         AddTroop(s, "t2", "Bo").Progression.Mut().PendingPromotionJobId = Text("sentinel");
       },
       {"2 promotions to confirm"},
       A,
       true},
      {"a soldier off the road",
       [](auto& s) { AddTroop(s, "t1", "Ada").Cell = -1; },
       {"Ada is off the road"},
       A,
       false},
      {"soldiers off the road while defeated",
       [](auto& s) {
         s.Mut().Phase = Text("Defeated");
         AddTroop(s, "t1", "Ada").Cell = -1;
       },
       {},
       D,
       false},
      {"two idle workers, a builder not counted",
       [](auto& s) {
         for (const char* id : {"w1", "w2", "w3"}) {
           auto& t = AddTroop(s, id, id);
           t.Career = Text("Economic");
           // Three workers have no assignment, but w3 is a builder, so the count is 2.
           t.JobId = Text(std::string(id) == "w3" ? "builder" : "farmer");
           t.Cell = -1;
         }
       },
       {"2 workers idle"},
       A,
       false},
      {"two projects waiting for materials and one without a builder",
       [](auto& s) {
         s.Mut().Phase = Text("Preparation");
         AddWaitingProject(s, "b1");
         AddWaitingProject(s, "b2");
         // Has no builder, so it is counted apart from the two that wait: the list gives 2 waiting
         // and 1 paused.
         s.Mut().Construction.Mut().Projects.Add(Ref<Quorvane::Domain::ConstructionProject>::New());
       },
       {"2 constructions waiting for materials", "1 construction paused"},
       D,
       true},
      {"one project waiting for materials",
       [](auto& s) {
         s.Mut().Phase = Text("Preparation");
         AddWaitingProject(s, "b1");
       },
       {"Construction waiting for materials"},
       D,
       true},
      {"a project without a builder",
       [](auto& s) { s.Mut().Construction.Mut().Projects.Add(Ref<Quorvane::Domain::ConstructionProject>::New()); },
       {"1 construction paused"},
       A,
       false},
      {"a working depot out of a good ordered",
       [](auto& s) {
         s.Mut().Zone = 2;
         AddSite(s, "forward-depot", 1, 0, false);
         auto order = Ref<Quorvane::Domain::StockOrder>::New();
         order.Mut().Zone = 1;
         order.Mut().Enabled = true;
         order.Mut().Food = Decimal(10);
         // Iron is ordered and missing as well. The depot still gets one entry, and it names food.
         order.Mut().Iron = Decimal(10);
         s.Mut().Logistics.Mut().Orders.Add(order);
       },
       {"Zone 1 depot out of food"},
       A,
       true},
      {"enemies past route access with stock at the front",
       [](auto& s) {
         s.Mut().Zone = 2;
         auto enemy = Ref<Quorvane::Domain::EnemyState>::New();
         enemy.Mut().Health = 10;
         enemy.Mut().Position = 12;
         s.Mut().Enemies.Add(enemy);
         auto depot = Ref<Quorvane::Domain::ForwardDepotStock>::New();
         depot.Mut().Zone = 2;
         depot.Mut().Stock.Set("food", Decimal(5));
         s.Mut().Logistics.Mut().Depots.Add(depot);
       },
       {"Enemies past route access: zone 2 depot stock at risk"},
       D,
       true},
      {"one damaged building",
       [](auto& s) { AddSite(s, "forward-depot", 0, 3, true); },
       {"Damaged forward supply depot in zone 0"},
       A,
       false},
      {"a damaged building under repair",
       [](auto& s) {
         AddSite(s, "forward-depot", 0, 3, true);
         auto project = Ref<Quorvane::Domain::ConstructionProject>::New();
         // Zone and site match the damaged building, which is what ties the project to it as its
         // repair. The damage entry then gives way to the paused one, as the project has no
         // builder.
         project.Mut().Zone = 0;
         project.Mut().Site = 3;
         s.Mut().Construction.Mut().Projects.Add(project);
       },
       {"1 construction paused"},
       A,
       false},
      {"four candidates and gold for the cheapest",
       [](auto& s) { AddCandidates(s, 4); },
       {"Recruit pool is full"},
       A,
       false},
      {"exactly three candidates", [](auto& s) { AddCandidates(s, 3); }, {}, D, false},
      {"four candidates, too little gold",
       [](auto& s) {
         AddCandidates(s, 4);
         // 30 stays over the low-gold limit, so that entry does not interfere, and falls one short
         // of the cheapest candidate at 31.
         s.Mut().Depot.Set("gold", Decimal(30));
         s.Mut().Candidates[0].Mut().Cost = Decimal(31);
         for (std::size_t i = 1; i < 4; ++i) s.Mut().Candidates[i].Mut().Cost = Decimal(40);
       },
       {},
       D,
       false},
      {"qualified", [](auto& s) { s.Mut().Qualified = true; }, {"Zone held: you may advance"}, G, false},
      {"placed in preparation",
       [](auto& s) {
         s.Mut().Phase = Text("Preparation");
         AddTroop(s, "t1", "Ada");
       },
       {"Squad placed: start defense"},
       G,
       false},
  };
  for (const Case& c : cases) {
    auto state = Quiet();
    c.build(state);
    const auto items = Of(state);
    std::vector<std::string> texts;
    for (const Item& i : items) texts.push_back(i.Text);
    EXPECT_EQ(texts, c.texts) << c.name;
    // An empty list has no first entry to read. A case that wrongly comes back empty has already
    // been reported by the text check, and the loop goes on.
    if (!items.empty()) {
      EXPECT_EQ(items[0].Tint, c.tint) << c.name;
      EXPECT_EQ(items[0].Urgent, c.urgent) << c.name;
    }
  }
}

// Raises eight entries in an order unrelated to the one expected: Qualified is set first and
// listed last, the final stand is set near the end and listed first. The list's order therefore
// cannot come from the order of the changes.
TEST_F(Attention, EntriesKeepTheirFixedOrder) {
  auto state = Quiet();
  auto& s = state.Mut();
  s.Qualified = true;
  AddCandidates(state, 4);
  AddSite(state, "forward-depot", 0, 3, true);
  AddTroop(state, "t1", "Ada").Cell = -1;
  AddTroop(state, "t2", "Bo").FoodDebtSeconds = 1;
  s.Report.Mut().Totals.Set("Info", 2);
  s.FinalStand.Mut().Active = true;
  // Below the limit of 25, so the gold entry appears, and still enough for a candidate at the
  // default cost, so the full pool does too.
  s.Depot.Set("gold", Decimal(20));
  std::vector<std::string> texts;
  for (const Item& i : Of(state)) texts.push_back(i.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Final stand under way", "1 unfed or unpaid", "Home gold low: 20",
                                             "2 unread report events", "Ada is off the road",
                                             "Damaged forward supply depot in zone 0", "Recruit pool is full",
                                             "Zone held: you may advance"}));
}

// Runs the items' Go directly, without drawing, and checks the views. The game is shared by all
// the steps, so a later step starts from where the earlier one left it.
TEST_F(Attention, ClicksTakeThePlayerWhereTheMatterIsSettled) {
  ZivurUvuv& g = *game;
  auto state = Quiet();
  AddTroop(state, "t1", "Ada");
  AddTroop(state, "t2", "Bo").FoodDebtSeconds = 1;
  auto items = Of(state);
  ASSERT_EQ(items.size(), 1u);
  items[0].Go();
  EXPECT_EQ(g.SelectedId, "t2");
  EXPECT_EQ(g.Tab, GameTab::Personnel);

  // A damaged site: the field shows its zone, or the company's own.
  state = Quiet();
  state.Mut().Zone = 3;
  AddSite(state, "forward-depot", 2, 1, true);
  // Moved off the field first, so arriving at Defense is the click's doing.
  g.Tab = GameTab::Camp;
  Of(state)[0].Go();
  EXPECT_EQ(g.Tab, GameTab::Defense);
  EXPECT_EQ(g.FieldView->Viewer.ViewZone, 2);
  state = Quiet();
  // The viewer still shows zone 2 from the step before. Now that is the company's own zone, so the
  // click has to turn the viewer off rather than leave it.
  state.Mut().Zone = 2;
  AddSite(state, "forward-depot", 2, 1, true);
  Of(state)[0].Go();
  EXPECT_FALSE(g.FieldView->Viewer.ViewZone);

  // Home food low: CAMP on OPERATIONS with the other views closed.
  state = Quiet();
  state.Mut().Depot.Set("food", Decimal(3));
  g.Camp->DepotsOpen = true;
  g.Camp->MedicBagsOpen = true;
  Of(state)[0].Go();
  EXPECT_EQ(g.Tab, GameTab::Camp);
  EXPECT_TRUE(g.Camp->OperationsOpen);
  EXPECT_FALSE(g.Camp->DepotsOpen);
  EXPECT_FALSE(g.Camp->MedicBagsOpen);

  // A depot out of stock: CAMP on DEPOTS showing that zone.
  state = Quiet();
  // The depot sits in zone 1, apart from the company in zone 2, so a DepotZone of 1 has to come
  // from the entry.
  state.Mut().Zone = 2;
  AddSite(state, "forward-depot", 1, 0, false);
  auto order = Ref<Quorvane::Domain::StockOrder>::New();
  order.Mut().Zone = 1;
  order.Mut().Enabled = true;
  order.Mut().Medical = Decimal(1);
  state.Mut().Logistics.Mut().Orders.Add(order);
  Of(state)[0].Go();
  EXPECT_TRUE(g.Camp->DepotsOpen);
  EXPECT_EQ(g.Camp->DepotZone, 1);

  // Unread events open the report; a promotion opens PROGRESSION.
  state = Quiet();
  state.Mut().Report.Mut().Totals.Set("Loss", 1);
  AddTroop(state, "t9", "Cy").Progression.Mut().PendingPromotionJobId = Text("sentinel");
  items = Of(state);
  items[0].Go();
  EXPECT_TRUE(g.ReportView->ReportOpen);
  items[1].Go();
  EXPECT_EQ(g.Tab, GameTab::Abilities);
  EXPECT_TRUE(g.AbilitiesView->ProgressionOpen);
  EXPECT_EQ(g.SelectedId, "t9");
}

class AttentionPanel : public Attention {
 protected:
  void SetUp() override {
    Attention::SetUp();
    game->Canvas->Begin();
  }
  std::vector<Quorvane::Engine::TextRun> Draw(const Ref<CompanyState>& state, int& bottom) {
    game->State = state;
    // Cleared first so that the texts returned are from this drawing alone; they are copied out
    // because the next call clears the records again.
    device.Records.clear();
    // 1346 is the right edge and 224 the top: a panel 300 wide starts at 1346 - 300 = 1046. The
    // value returned is the y where the panel ends.
    bottom = game->DrawAttention(state, 1346, 224);
    std::vector<Quorvane::Engine::TextRun> out;
    for (const auto* r : device.Texts()) out.push_back(r->Text);
    return out;
  }
  static bool Has(const std::vector<Quorvane::Engine::TextRun>& texts, const std::string& upper) {
    // The drawn text is upper-cased for the comparison and the wanted text is not, so callers must
    // pass capitals.
    return std::any_of(texts.begin(), texts.end(),
                       [&](const auto& t) { return Quorvane::Core::AsciiUpper(t.Text) == upper; });
  }
};

TEST_F(AttentionPanel, EmptySevenEntriesAndCollapsed) {
  ZivurUvuv& g = *game;
  int bottom = 0;
  auto texts = Draw(Quiet(), bottom);
  EXPECT_EQ(bottom, 224 + 38);
  EXPECT_TRUE(Has(texts, "NOTHING NEEDS YOU"));
  EXPECT_EQ(texts.size(), 1u);  // no count, no button
  ASSERT_EQ(g.FieldPanelRects.size(), 1u);
  EXPECT_EQ(g.FieldPanelRects[0], (Quorvane::Engine::Rectangle{1046, 224, 300, 38}));

  // Seven entries: six rows and "+1 MORE".
  auto state = Quiet();
  state.Mut().FinalStand.Mut().Active = true;
  state.Mut().Qualified = true;
  AddCandidates(state, 4);
  // t0 to t2 each raise one entry and t3 none; with the final stand, the qualification, the full
  // pool and the report that makes 3 + 4 = 7.
  for (int i = 0; i < 4; ++i) {
    auto& t = AddTroop(state, "t" + std::to_string(i), "T");
    if (i == 0) t.FoodDebtSeconds = 1;
    if (i == 1) t.Progression.Mut().PendingPromotionJobId = Text("sentinel");
    if (i == 2) t.Cell = -1;
  }
  state.Mut().Report.Mut().Totals.Set("Info", 5);
  ASSERT_EQ(Of(state).size(), 7u);
  texts = Draw(state, bottom);
  // Header 40, six rows of 28 and 20 for the line that counts the rest: 224 + 40 + 168 + 20 = 452.
  EXPECT_EQ(bottom, 224 + 40 + 28 * 6 + 20);
  EXPECT_TRUE(Has(texts, "NEEDS ATTENTION"));
  EXPECT_TRUE(Has(texts, "+1 MORE"));
  const auto count = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "7"; });
  ASSERT_NE(count, texts.end());
  EXPECT_EQ(count->Tint, ZivurUvuv::Danger);               // a Danger entry is among them
  EXPECT_FALSE(Has(texts, "ZONE HELD: YOU MAY ADVANCE"));  // the seventh is not shown

  g.AttentionCollapsed = true;
  texts = Draw(state, bottom);
  EXPECT_EQ(bottom, 224 + 40);
  EXPECT_FALSE(Has(texts, "+1 MORE"));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "7"; }));

  // The "+" button expands it again; a click on a row runs its action.
  auto& c = *g.Canvas;
  // Puts a click on the canvas by hand. It is acted on during the next Draw, so each click needs a
  // Draw before its effect can be checked.
  const auto click = [&](Quorvane::Engine::Point p) {
    c.Pointer = p;
    c.ClickPoint = p;
    c.ClickPending = true;
    c.Active = true;
  };
  click({1346 - 30, 224 + 12});
  Draw(state, bottom);
  EXPECT_FALSE(g.AttentionCollapsed);
  // y comes to 224 + 36 + 28 + 10 = 298. Rows count from 0 and the final stand holds row 0, so
  // this lands on the unfed entry, whose troop is t0.
  click({1346 - 200, 224 + 36 + 28 * 1 + 10});  // row 1: unfed
  Draw(state, bottom);
  EXPECT_EQ(g.Tab, GameTab::Personnel);
  EXPECT_EQ(g.SelectedId, "t0");
}

}  // namespace
}  // namespace Brindlemoor::Testing
