// The OPERATIONS view's work assignment and medical workshop: the assign
// buttons' reasons for every kind of troop, the status line, the batch line
// and its pause reasons in check order, and the compounding allowance's
// drafts, label, reasons and payload.
#include <cmath>
#include <string>
#include <vector>

#include "CampTestSupport.h"
#include "Quorvane.Domain/CompanyDisplay.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;
using Quorvane::Domain::CompanyDisplay;
using Quorvane::Domain::MedicalBatch;
using Quorvane::Domain::TroopDisplay;

// Checks the assign buttons of the OPERATIONS view and the medical workshop's batch and allowance
// lines against prepared troops, stock and display data. Worker and Expect set up the selected
// troop and its expected work, and Reasons then tries the buttons in the order of this list, so
// the expected reason lists must have the same seven places. Medical draws the workshop part
// alone. The case tables pile up several failures in one row where the order of the checks is what
// counts.
const std::vector<std::string> kIds{"food", "timber", "iron", "medical", "recovery", "repair", "idle"};

class Operations : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    camp().OperationsOpen = true;
    state().Display = Ref<CompanyDisplay>::New();
  }
  // An empty expectedWork leaves the field unset, which is how a builder's lack of standing work
  // is set up. A second call for the same troop replaces its display entry.
  void Expect(const std::string& troopId, const std::string& expectedWork) {
    auto d = Ref<TroopDisplay>::New();
    if (!expectedWork.empty()) d.Mut().ExpectedWork = expectedWork;
    state().Display.Mut().Troops.Set(troopId, d);
  }
  // Selects the new troop, since the assign buttons act on the selection. The change runs after
  // the career and job are filled in, so a case can override them.
  Ref<TroopState> Worker(const std::string& id, const std::string& job,
                         const std::function<void(TroopState&)>& change = {}) {
    auto t = AddTroop(state(), id, [&](TroopState& x) {
      x.Career = "Economic";
      x.JobId = job;
      if (change) change(x);
    });
    game->SelectedId = id;
    return t;
  }
  // The tooltip (reason) of each assign button; none for an enabled one.
  std::vector<std::optional<std::string>> Reasons() {
    std::vector<std::optional<std::string>> out;
    for (const std::string& id : kIds) {
      const Probe p = TryCamp("camp.assign." + id);
      EXPECT_TRUE(p.Drawn) << id;
      // A button either sends an order or explains why not, never both and never neither. The
      // check that it was drawn comes first, as an undrawn button would do neither.
      EXPECT_EQ(p.Sent.has_value(), !p.Tip.has_value()) << id;
      out.push_back(p.Tip);
    }
    return out;
  }
  std::vector<Shown> Medical() {
    return Texts([this](ScreenContext& ctx) { camp().DrawMedicalWork(ctx); });
  }
};

// Recruits, trainees, companions and soldiers are refused all seven buttons, even when the display
// has expected work for them. A trained worker may take the expected work or idle, and without
// any, idle is all that is left.
TEST_F(Operations, AssignReasonsForEveryKindOfTroop) {
  const std::string trained = "Only a trained economic worker takes work.";
  // An empty optional stands for an enabled button with no tooltip.
  const std::optional<std::string> ok;
  std::vector<std::optional<std::string>> all(7, trained);
  struct Case {
    std::string Name;
    std::function<void(TroopState&)> Change;
    std::string Job;
    std::string Expected;
    std::vector<std::optional<std::string>> Reasons;
  };
  const std::string orders = "A builder works on orders, not a standing assignment.";
  const std::string farms = "A farmer only does farming.";
  const std::vector<Case> cases{
      {"recruit", {}, "recruit", "", all},
      {"in training", [](TroopState& t) { t.TrainingJobId = "farmer"; }, "farmer", "food", all},
      {"companion", [](TroopState& t) { t.Kind = "Companion"; }, "farmer", "food", all},
      {"military", [](TroopState& t) { t.Career = "Military"; }, "farmer", "food", all},
      {"no expected work", {}, "builder", "", {orders, orders, orders, orders, orders, orders, ok}},
      {"farmer", {}, "farmer", "food", {ok, farms, farms, farms, farms, farms, ok}},
  };
  for (const Case& c : cases) {
    state().Troops.Clear();
    Worker("w", c.Job, c.Change);
    Expect("w", c.Expected);
    EXPECT_EQ(Reasons(), c.Reasons) << c.Name;
  }
  game->SelectedId.clear();
  EXPECT_EQ(Reasons(), std::vector<std::optional<std::string>>(7, std::string("Select a troop in the roster.")));
}

// Ada already farms, and the food button still sends its order when clicked.
TEST_F(Operations, AssignSendsTheIdAndShowsTheSelection) {
  Worker("w", "farmer", [](TroopState& t) { t.Name = "Ada", t.Assignment = "food"; });
  Expect("w", "food");
  const Probe p = TryCamp("camp.assign.food");
  ASSERT_TRUE(p.Sent);
  EXPECT_EQ(p.Sent->Type, "assign");
  EXPECT_EQ(p.Sent->TargetId, "w");
  EXPECT_EQ(p.Sent->Value, "food");
  // Buttons are 130 wide and 140 apart, so idle, the seventh, starts 6 x 140 = 840 to the right of
  // food.
  const std::vector<std::pair<std::string, Quorvane::Engine::Rectangle>> where{
      {"camp.assign.food", {353, 346, 130, 36}}, {"camp.assign.idle", {353 + 840, 346, 130, 36}}};
  for (const auto& [id, r] : where) EXPECT_EQ(Control(id), r);
  auto status = Find(Camp(), "Ada / ");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->Text, "Ada / Farming");
  EXPECT_EQ(status->Y, 402);
}

TEST_F(Operations, StatusLine) {
  EXPECT_TRUE(Has(Camp(), "SELECT A TRAINED WORKER IN THE ROSTER"));
  Worker("w", "smith", [](TroopState& t) { t.Name = "Bo", t.Assignment = "repair"; });
  // The trailing slash in the searched text asks for a repair status after the task, unlike the
  // farmer's line, which ends with it.
  auto status = Find(Camp(), "Bo / Repairing gear / ");
  ASSERT_TRUE(status) << "repair status";
}

// With no batch running, the line names the first thing missing, in the order phase, workshop,
// materials, worker.
TEST_F(Operations, BatchLineWithoutABatch) {
  struct Case {
    std::string Phase;
    bool Workshop;
    Decimal Timber, Gold;
    std::string Expected;
  };
  // The first row lacks everything and names the phase. A batch takes 1 timber and 1 gold, so 0.99
  // timber is short while exactly 1 of each moves on to asking for a supplier.
  const std::vector<Case> cases{
      {"Preparation", false, 0_m, 0_m, "PRODUCTION WAITS FOR DEFENSE"},
      {"Defending", false, 5_m, 5_m, "BUILD THE MEDICAL-SUPPLY WORKSHOP"},
      {"Defending", true, 0.99_m, 5_m, "WAITING FOR DELIVERED TIMBER AND GOLD"},
      {"Defending", true, 5_m, 0_m, "WAITING FOR DELIVERED TIMBER AND GOLD"},
      {"Defending", true, 1_m, 1_m, "ASSIGN A MEDICAL SUPPLIER WITH A FUNCTIONAL COMPOUNDING KIT"},
  };
  for (const Case& c : cases) {
    state().Phase = c.Phase;
    state().Facilities = {"depot"};
    if (c.Workshop) state().Facilities.Add("medical-workshop");
    state().Depot = {{"timber", c.Timber}, {"gold", c.Gold}};
    auto line = Find(Medical(), c.Expected);
    ASSERT_TRUE(line) << c.Expected;
    EXPECT_EQ(line->Y, 651);
  }
}

// Each case starts from a batch that is making progress and breaks one thing, or two where the
// order counts: the defeated case also has a dead worker, and the dead worker is also idle.
TEST_F(Operations, BatchPauseReasonsInCheckOrder) {
  struct Case {
    std::string Name;
    std::function<void(CompanyState&, TroopState&)> Change;
    std::string Tail;
  };
  // At rate 2, the 60:00 of work completes in 30:00. A tour tick of 5 is long past at tick 1000
  // and still makes the worker busy, while a technique counts because its tick 1001 is yet to
  // come. NaN compares false with everything, so a check for a rate of zero or less would let it
  // through.
  const std::vector<Case> cases{
      {"working", {}, "COMPLETES 30:00 AT CURRENT RATE"},
      {"preparation", [](CompanyState& s, TroopState&) { s.Phase = "Preparation"; }, "PAUSED / OPERATIONS INACTIVE"},
      {"defeated", [](CompanyState& s, TroopState& t) { s.Phase = "Defeated", t.Health = 0; },
       "PAUSED / OPERATIONS INACTIVE"},
      {"no workshop", [](CompanyState& s, TroopState&) { s.Facilities = {"depot"}; }, "PAUSED / WORKSHOP MISSING"},
      {"dead worker", [](CompanyState&, TroopState& t) { t.Health = 0, t.Assignment = "idle"; },
       "PAUSED / WORKER UNAVAILABLE"},
      {"reassigned", [](CompanyState&, TroopState& t) { t.Assignment = "food"; }, "PAUSED / WORKER REASSIGNED"},
      {"no kit", [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.Clear(); },
       "PAUSED / COMPOUNDING KIT UNAVAILABLE"},
      {"kit broken",
       [](CompanyState& s, TroopState&) {
         // The working kit has to go first, or the worker would still have one beside the broken
         // one.
         s.Equipment.Mut().Items.Clear();
         Wear(s, "m", "compounding-kit", [](EquipmentItem& i) { i.Durability = 0; });
       },
       "PAUSED / COMPOUNDING KIT UNAVAILABLE"},
      {"training", [](CompanyState&, TroopState& t) { t.TrainingJobId = "x"; }, "PAUSED / WORKER BUSY"},
      {"on tour", [](CompanyState&, TroopState& t) { t.TourUntilTick = 5; }, "PAUSED / WORKER BUSY"},
      {"technique", [](CompanyState&, TroopState& t) { t.Abilities.Mut().ActionReadyTick = 1001; },
       "PAUSED / PERFORMING WORK TECHNIQUE"},
      {"no rate", [](CompanyState& s, TroopState&) { s.Display.Mut().MedicalWorkRate = 0; },
       "PAUSED / NO PRODUCTION RATE"},
      {"NaN rate", [](CompanyState& s, TroopState&) { s.Display.Mut().MedicalWorkRate = std::nan(""); },
       "PAUSED / NO PRODUCTION RATE"},
  };
  for (const Case& c : cases) {
    state().Phase = "Defending";
    state().Facilities = {"depot", "medical-workshop"};
    state().Troops.Clear();
    state().Equipment.Mut().Items.Clear();
    // Two cases overwrite the rate with 0 and NaN, so it is set again along with the rest of the
    // state.
    state().Display.Mut().MedicalWorkRate = 2;
    game->ShownTick = 1000;
    auto w = AddTroop(state(), "m", [](TroopState& t) { t.Name = "Mia", t.Assignment = "medical"; });
    Wear(state(), "m", "compounding-kit");
    auto batch = Ref<MedicalBatch>::New();
    batch.Mut().WorkerId = "m";
    // 36000 ticks at ten to the second are 3600 seconds, shown as 60:00.
    batch.Mut().RemainingTicks = 36000;
    state().MedicalWork.Mut().Batches = {Ref<MedicalBatch>(), batch};  // a null entry draws nothing
    // Runs after the batch and kit are in place, so a change can take away what was just set up.
    if (c.Change) c.Change(state(), w.Mut());
    auto line = Find(Medical(), "Mia: 50 DOSES / WORK LEFT 60:00 / ");
    ASSERT_TRUE(line) << c.Name;
    // Find accepts the start of the line, so the full text is compared here to pin down the reason
    // after it.
    EXPECT_EQ(line->Text, "Mia: 50 DOSES / WORK LEFT 60:00 / " + c.Tail) << c.Name;
    EXPECT_EQ(line->Color, c.Tail.starts_with("COMPLETES") ? ZivurUvuv::Good : ZivurUvuv::Accent) << c.Name;
  }
  // A worker who is gone reads WORKER, with no rate.
  state().Troops.Clear();
  // The state still has the last case's NaN rate, yet the missing worker is named, since that
  // check comes earlier.
  EXPECT_TRUE(Find(Medical(), "WORKER: 50 DOSES / WORK LEFT 60:00 / PAUSED / WORKER UNAVAILABLE"));
  EXPECT_TRUE(
      Has(Medical(), "BATCH RESERVES 1 TIMBER + 1 GOLD / 50 DOSES / 60:00 BASE WORK. IDLING RETAINS PROGRESS."));
}

// Drafts run from 0 to 100000. A step that would pass either end stops on it.
TEST_F(Operations, AllowanceStepsCapAndPayload) {
  auto draw = [this](ScreenContext& ctx) { camp().DrawMedicalWork(ctx); };
  // Each click draws the workshop part again, so a step starts from the draft the previous one
  // left.
  auto press = [&](const std::string& id, int times) {
    for (int i = 0; i < times; ++i) Try("camp.compounding." + id, draw);
  };
  press("timber-down", 1);
  EXPECT_EQ(camp().Work.CompoundingTimberDraft, 0_m);
  press("timber-up", 3);
  press("gold-up", 1);
  EXPECT_EQ(camp().Work.CompoundingTimberDraft, 3_m);
  EXPECT_EQ(camp().Work.CompoundingGoldDraft, 1_m);
  EXPECT_TRUE(Has(Medical(), "SET 3 TIMBER / 1 GOLD"));

  // Shift steps by ten, up to the cap.
  camp().Work.CompoundingTimberDraft = 99995_m;
  game->Canvas->ScriptHeld = {Quorvane::Engine::Keys::LeftShift};
  press("timber-up", 1);
  EXPECT_EQ(camp().Work.CompoundingTimberDraft, 100000_m);
  press("gold-down", 1);
  EXPECT_EQ(camp().Work.CompoundingGoldDraft, 0_m);
  // Held keys stay down over later draws until they are cleared.
  game->Canvas->ScriptHeld.clear();

  const Probe p = Try("camp.compounding.send", draw);
  ASSERT_TRUE(p.Sent);
  EXPECT_EQ(p.Sent->Type, "medical-compounding-allowance");
  // The allowance belongs to the company, so the order names no target.
  EXPECT_TRUE(p.Sent->TargetId.IsNull());
  EXPECT_EQ(p.Sent->Value, R"({"timber":100000,"gold":0})");
  EXPECT_EQ(camp().Work.CompoundingTimberDraft, 100000_m);  // kept after sending
}

// The label follows the drafts: with both at zero the button withdraws, otherwise it allows.
// Withdrawing needs something left to withdraw, and defeat blocks the button whatever the amounts.
TEST_F(Operations, AllowanceLabelAndReasons) {
  auto draw = [this](ScreenContext& ctx) { camp().DrawMedicalWork(ctx); };
  struct Case {
    std::string Phase;
    Decimal LeftTimber, Draft;
    std::string Label;
    std::optional<std::string> Reason;
  };
  const std::vector<Case> cases{
      {"Defending", 3_m, 0_m, "WITHDRAW ALLOWANCE", std::nullopt},
      {"Defending", 0_m, 0_m, "WITHDRAW ALLOWANCE", "Set an amount first."},
      {"Defending", 0_m, 2_m, "ALLOW COMPOUNDING", std::nullopt},
      {"Defeated", 3_m, 2_m, "ALLOW COMPOUNDING", "The company is defeated."},
  };
  for (const Case& c : cases) {
    state().Phase = c.Phase;
    state().MedicalWork.Mut().CompoundingTimber = c.LeftTimber;
    // The draft goes into gold while the timber draft stays 0, so one material alone is enough to
    // turn the label to ALLOW COMPOUNDING.
    camp().Work.CompoundingGoldDraft = c.Draft;
    auto texts = Medical();
    EXPECT_TRUE(Has(texts, c.Label)) << c.Label;
    auto left = Find(texts, "FAST COMPOUNDING: ");
    ASSERT_TRUE(left);
    // No gold is left over in these cases, so the timber amount alone decides the colour.
    EXPECT_EQ(left->Color, c.LeftTimber > 0_m ? ZivurUvuv::Accent : ZivurUvuv::Dim);
    const Probe p = Try("camp.compounding.send", draw);
    EXPECT_EQ(p.Tip, c.Reason) << c.Label;
    EXPECT_EQ(p.Sent.has_value(), !c.Reason.has_value());
  }
  state().Phase = "Defending";
  state().MedicalWork.Mut().CompoundingTimber = 3_m;
  state().MedicalWork.Mut().CompoundingGold = 0.5_m;
  EXPECT_TRUE(Has(Medical(), "FAST COMPOUNDING: 3 TIMBER / 0.5 GOLD LEFT"));
}

}  // namespace
}  // namespace Brindlemoor::Testing
