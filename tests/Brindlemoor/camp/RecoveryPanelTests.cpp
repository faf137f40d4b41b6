// The recovery panel's rows (troop, tent, attendant, rates, costs) and the
// runner queue: crafts left out, two rows listed, texts, colours, the gear
// name of a missing item, and the one-click cancel.
#include <string>
#include <vector>

#include "CampTestSupport.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/WorkQueueState.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;
using Quorvane::Domain::CompanyDisplay;
using Quorvane::Domain::QueuedWork;
using Quorvane::Domain::WorkQueueState;

// Draws the recovery panel and the runner queue each on its own and compares the texts, their
// places and colours with the state behind them. In the first fixture Rows draws the panel and Row
// picks the text at a given height, so each call shows the state as it stands then. RunnerQueue
// fills the work queue through Add and reads it back through Queue, which drops the cancel labels.
class Recovery : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    state().Display = Ref<CompanyDisplay>::New();
    game->ShownTick = 1000;
  }
  std::vector<Shown> Rows() {
    return Texts([this](ScreenContext& ctx) { camp().DrawRecovery(ctx); });
  }
  std::optional<Shown> Row(int y) {
    for (const Shown& s : Rows()) {
      if (s.Y == y) return s;
    }
    return std::nullopt;
  }
};

// Follows one troop from no selection through full health and healing to working.
TEST_F(Recovery, TroopRow) {
  EXPECT_EQ(Row(456)->Text, "SELECT A TROOP TO SEE REST AND HEALTH RECOVERY STATUS");
  AddTroop(state(), "a", [](TroopState& t) { t.Name = "Ada", t.Health = 60, t.MaxHealth = 60; });
  game->SelectedId = "a";
  auto row = Row(456);
  EXPECT_EQ(row->Text, "Ada: 60.0/60.0 HP / RESTING / Fully recovered.");
  EXPECT_EQ(row->Color, ZivurUvuv::Accent);
  // 12.25 is exact in binary and sits halfway between two tenths, so the expected 12.3 shows that
  // halves round up.
  state().Troops[0].Mut().Health = 12.25;
  // Restoring health costs food, so the depot gets some before the row is expected to read as
  // recovering.
  state().Depot = {{"food", 1_m}};
  row = Row(456);
  EXPECT_EQ(row->Text, "Ada: 12.3/60.0 HP / RESTING / HEALTH RECOVERING");
  EXPECT_EQ(row->Color, ZivurUvuv::Good);
  // A work assignment alone ends the resting state, with health and food unchanged.
  state().Troops[0].Mut().Assignment = "food";
  EXPECT_EQ(Row(456)->Text,
            "Ada: 12.3/60.0 HP / NOT RESTING / Requires ten quiet seconds without work, travel or occupied actions.");
}

// The tent row names the first failing check, in the order phase, tent, zone, food, medical. The
// defeated case fails all five and still names the phase.
TEST_F(Recovery, TentRowAndCost) {
  struct Case {
    std::string Phase;
    bool Tent;
    int Zone;
    Decimal Food, Medical;
    std::string Issue;
    std::string Cost;
  };
  // The cost depends on a built tent in zone 0, not on the issue shown: such a tent uses the
  // display's 0.04 even when food is short, and the other cases fall back to 0.020. Medical
  // supplies need to be above zero, and 0.01 is enough.
  const std::vector<Case> cases{
      {"Preparation", true, 0, 1_m, 1_m, "WAITS FOR ACTIVE DEFENSE", "0.040"},
      {"Defeated", false, 2, 0_m, 0_m, "WAITS FOR ACTIVE DEFENSE", "0.020"},
      {"Defending", false, 0, 1_m, 1_m, "TENT NOT BUILT", "0.020"},
      {"Defending", true, 3, 1_m, 1_m, "OUTSIDE HOME ZONE", "0.020"},
      {"Defending", true, 0, 0_m, 1_m, "FOOD REQUIRED", "0.040"},
      {"Defending", true, 0, 1_m, -1_m, "MEDICAL SUPPLIES REQUIRED", "0.040"},
      {"Defending", true, 0, 1_m, 0.01_m, "", "0.040"},
  };
  state().Display.Mut().Recovery.Mut().MedicalPerBonusHealth = 0.04_m;
  for (const Case& c : cases) {
    state().Phase = c.Phase;
    // Starts from the depot alone, or a tent from an earlier case would still stand.
    state().Facilities = {"depot"};
    if (c.Tent) state().Facilities.Add("recovery-tent");
    state().Zone = c.Zone;
    state().Depot = {{"food", c.Food}, {"medical", c.Medical}};
    auto tent = Row(480);
    EXPECT_EQ(tent->Text,
              "TENT: " + (c.Issue.empty() ? "PASSIVE CARE AVAILABLE" : c.Issue) + " / HOME CAMP + 3 FORMATION ROWS");
    EXPECT_EQ(tent->Color, c.Issue.empty() ? ZivurUvuv::Good : ZivurUvuv::Dim) << c.Issue;
    EXPECT_EQ(Row(552)->Text, "COST / HP RESTORED: 0.01 FOOD / BONUS HP ALSO COSTS " + c.Cost + " MEDICAL") << c.Issue;
  }
  EXPECT_EQ(Row(528)->Text, "BASE HP/S: NATURAL 0.3 + TENT 0.5 PER PATIENT / ATTENDANT 0.4 TOTAL");
  EXPECT_TRUE(Find(Rows(), "REST AFTER 10 QUIET SECONDS. SAFE OFF-LANE TROOPS NEED NO PATIENT ASSIGNMENT."));
  EXPECT_TRUE(
      Contains(Rows(), "LANE HEALTH RECOVERY WAITS UNTIL ALL LIVING ENEMIES ARE CLEARED. RATES ARE SUPPLY-LIMITED."));
}

// Tells three states apart: nobody living is assigned, someone is assigned but the display names
// no working attendant, and an attendant the display does name.
TEST_F(Recovery, AttendantRow) {
  state().Facilities = {"depot", "recovery-tent"};
  state().Depot = {{"food", 5_m}, {"medical", 5_m}};
  EXPECT_EQ(Row(504)->Text,
            "ATTENDANT: UNSTAFFED / ASSIGN ONE TRAINED MEDICAL ATTENDANT WITH A FUNCTIONAL NURSING KIT");
  AddTroop(state(), "n", [](TroopState& t) { t.Name = "Nell", t.Assignment = "recovery", t.Health = 0; });
  EXPECT_EQ(Row(504)->Text,
            "ATTENDANT: UNSTAFFED / ASSIGN ONE TRAINED MEDICAL ATTENDANT WITH A FUNCTIONAL NURSING KIT");  // dead
  // Alive again, the nurse counts as assigned staff, but the display has no attendant id yet, so
  // the row reads unavailable.
  state().Troops[0].Mut().Health = 10;
  EXPECT_EQ(Row(504)->Text, "ATTENDANT: ASSIGNED STAFF UNAVAILABLE / CHECK TOOLS AND OTHER DUTIES");
  // A reference into the display the panel draws from, so the later writes show up in the next Row
  // call.
  auto& recovery = state().Display.Mut().Recovery.Mut();
  recovery.AttendantId = "gone";  // names no troop
  EXPECT_EQ(Row(504)->Text, "ATTENDANT: ASSIGNED STAFF UNAVAILABLE / CHECK TOOLS AND OTHER DUTIES");
  recovery.AttendantId = "n";
  recovery.BonusHealthPerSecond = 0.4;
  auto row = Row(504);
  EXPECT_EQ(row->Text, "ATTENDANT: Nell / 0.40 TOTAL BONUS HP/S SHARED ACROSS PATIENTS");
  EXPECT_EQ(row->Color, ZivurUvuv::Good);
  // Leaving the home zone dims the attendant's row too, although the attendant data is the same.
  state().Zone = 1;  // the tent has an issue
  EXPECT_EQ(Row(504)->Color, ZivurUvuv::Dim);
}

// Leaves the work queue as the camp fixture provides it until Add is called, which is how the
// absent queue can be tested.
class RunnerQueue : public CampTest {
 protected:
  // Creates the queue on first use and appends, so the order of calls is the order of the rows. An
  // order without waiting text is drawn in the good colour, and one with it gets the reason
  // appended and the accent colour.
  Ref<QueuedWork> Add(const std::string& id, const std::string& kind, const std::string& subject, Decimal remaining,
                      Decimal total, Quorvane::Core::Text waiting = {}) {
    if (!state().WorkQueue) state().WorkQueue = Ref<WorkQueueState>::New();
    auto w = Ref<QueuedWork>::New();
    w.Mut().Id = id;
    w.Mut().Kind = kind;
    w.Mut().Subject = subject;
    w.Mut().Remaining = remaining;
    w.Mut().Total = total;
    w.Mut().Waiting = waiting;
    state().WorkQueue.Mut().Orders.Add(w);
    return w;
  }
  // The queue's texts without the cancel buttons' labels.
  std::vector<Shown> Queue() {
    std::vector<Shown> out;
    for (const Shown& s : Texts([this](ScreenContext& ctx) { camp().DrawRunnerQueue(ctx, 480, 646); })) {
      if (s.Text != "X") out.push_back(s);
    }
    return out;
  }
};

// The heading counts all three errands while two get a row. Rows start 24 below the heading and
// are 21 apart, with each cancel button 3 above its text.
TEST_F(RunnerQueue, CraftsLeftOutTwoRowsListed) {
  Add("c1", "craft", "spear", 1_m, 1_m);
  Add("d1", "deposit", "food", 12_m, 20_m);
  state().WorkQueue.Mut().Orders.Add(Ref<QueuedWork>());  // a null entry is no errand
  Add("c2", "craft", "axe", 1_m, 1_m);
  // Amounts show at most two decimals without padding: 7.125 becomes 7.13 and 2.5 stays as it is.
  Add("k1", "collect", "gold", 2.5_m, 7.125_m, "No runner is free.");
  Add("g1", "collect-gear", "item-9", 1_m, 1_m);
  auto texts = Queue();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, "RUNNER QUEUE (3)");
  EXPECT_EQ(std::tie(texts[0].X, texts[0].Y), std::make_tuple(480, 646));
  EXPECT_EQ(texts[1].Text, "SEND 12/20 food");
  EXPECT_EQ(texts[1].Y, 670);
  EXPECT_EQ(texts[1].Color, ZivurUvuv::Good);
  EXPECT_EQ(texts[2].Text, "COLLECT 2.5/7.13 gold / No runner is free.");
  EXPECT_EQ(texts[2].Y, 691);
  EXPECT_EQ(texts[2].Color, ZivurUvuv::Accent);
  // Buttons are numbered by listed errand, not by place in the orders: number 0 belongs to d1,
  // which stands second behind a craft.
  EXPECT_EQ(Control("camp.runner-queue.0.cancel"), (Quorvane::Engine::Rectangle{790, 667, 30, 20}));
  EXPECT_EQ(Control("camp.runner-queue.1.cancel"), (Quorvane::Engine::Rectangle{790, 688, 30, 20}));
  EXPECT_FALSE(Control("camp.runner-queue.2.cancel"));
}

TEST_F(RunnerQueue, CollectGearNamesTheItemOrTheEmptyId) {
  auto item = Ref<EquipmentItem>::New();
  item.Mut().Id = "item-1";
  // The name comes from the item's template, so the order's item id has to be looked up in the
  // equipment first. An id that matches nothing gives the name for an empty template.
  item.Mut().TemplateId = "compounding-kit";
  state().Equipment.Mut().Items.Add(item);
  Add("g1", "collect-gear", "item-1", 1_m, 1_m);
  Add("g2", "collect-gear", "gone", 1_m, 1_m);
  auto texts = Queue();
  EXPECT_EQ(texts[1].Text, "COLLECT " + ZivurUvuv::GearName("compounding-kit"));
  EXPECT_EQ(texts[2].Text, "COLLECT " + ZivurUvuv::GearName(""));
}

TEST_F(RunnerQueue, CancelTakesOneClick) {
  Add("d1", "deposit", "food", 12_m, 20_m);
  const Probe p =
      Try("camp.runner-queue.0.cancel", [this](ScreenContext& ctx) { camp().DrawRunnerQueue(ctx, 480, 646); });
  ASSERT_TRUE(p.Sent);
  EXPECT_EQ(p.Sent->Type, "cancel-work");
  EXPECT_EQ(p.Sent->TargetId, "d1");
  // The order's id in the target is all the cancel carries.
  EXPECT_TRUE(p.Sent->Value.IsNull());
}

TEST_F(RunnerQueue, EmptyOrAbsentQueue) {
  // No Add has run, so this is the absent queue. It draws the same heading as a queue with no
  // orders.
  EXPECT_EQ(Queue().front().Text, "RUNNER QUEUE (0)");
  state().WorkQueue = Ref<WorkQueueState>::New();
  state().WorkQueue.Mut().Orders = {};
  EXPECT_EQ(Queue().size(), 1u);
}

}  // namespace
}  // namespace Brindlemoor::Testing
