// The MEDIC BAGS view: the no-medic branch, the drafts copied on a change of
// medic, the steppers' bounds (also from a saved policy out of range), LOAD /
// UNLOAD / UNLOAD ALL enablement and values, the status and saved-policy lines,
// APPLY POLICY's payload, and the paged refill trips with their status.
#include <limits>
#include <string>
#include <vector>

#include "CampTestSupport.h"
#include "Quorvane.Domain/MedicalLogisticsState.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;
using Quorvane::Domain::MedicalRefillPolicy;
using Quorvane::Domain::MedicalRefillTrip;

// Sets up a medic, a depot and refill data in the company state, draws the MEDIC BAGS view, clicks
// its controls by id and checks the texts, drafts and orders that come out. Medic and Policy fill
// the state, Press clicks a stepper or toggle, and Trips builds on the same fixture to add refill
// trips. The order of calls matters: the drafts are copied from the saved policy when a draw meets
// a different selected medic, so a policy has to be set before that draw. Times are shown against
// tick 1000, at ten ticks to the second.
class MedicBags : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    camp().MedicBagsOpen = true;
    game->ShownTick = 1000;
    state().Depot = {{"medical", 50_m}};
  }
  // Adds a field medic and also selects that medic, so a second call moves the selection to the
  // newer one. The returned Ref lets a test change the troop after it has joined the roster. With
  // kit false the medic has no treatment kit, which blocks loading but not unloading.
  Ref<TroopState> Medic(const std::string& id, Decimal carried = 0_m, bool kit = true) {
    auto m = AddTroop(state(), id, [&](TroopState& t) {
      t.Name = "Medic " + id;
      t.JobId = "field-medic";
      t.CarriedMedical = carried;
    });
    if (kit) Wear(state(), id, "medic-kit");
    game->SelectedId = id;
    return m;
  }
  // Builds a new policy object per call and sets it under the medic's id, so a second call for the
  // same id stands for a newer saved policy.
  void Policy(const std::string& id, bool enabled, Decimal threshold, Decimal load, const std::string& route,
              bool emergency) {
    auto p = Ref<MedicalRefillPolicy>::New();
    p.Mut().Enabled = enabled;
    p.Mut().Threshold = threshold;
    p.Mut().Load = load;
    p.Mut().Route = route;
    p.Mut().Emergency = emergency;
    state().MedicalLogistics.Mut().Policies.Set(id, p);
  }
  // Drops the result of each click, so it suits the steppers and toggles, whose effect is read
  // from the drafts afterwards. Tests that need the order sent call TryCamp themselves.
  void Press(const std::string& id, int times = 1) {
    for (int i = 0; i < times; ++i) TryCamp("camp.medic-bags." + id);
  }
  MedicBagsPanel& bags() { return camp().MedicBags; }
};

// Walks the fallbacks in turn: a trainee's finishing time while no living medic exists, a select
// button once one does, and the way to the Personnel tab when the roster is empty.
TEST_F(MedicBags, NoMedicSelected) {
  AddTroop(state(), "f", [](TroopState& t) { t.JobId = "farmer"; });
  // 650 ticks remain after tick 1000, which is 65 seconds and reads 01:05.
  AddTroop(state(), "t", [](TroopState& t) {
    t.Name = "Tam";
    t.TrainingJobId = "field-medic";
    t.TrainingUntilTick = 1000 + 650;
  });
  // Stands for a medic seen earlier. The draw has to clear it, so that the next medic selected
  // counts as a change and gets fresh drafts.
  bags().PolicyMedicId = "old";
  auto texts = Camp();
  EXPECT_EQ(bags().PolicyMedicId, "");
  EXPECT_TRUE(Has(texts, "SELECT A LIVING FIELD MEDIC IN THE ROSTER TO LOAD A POUCH OR SET REFILL ORDERS."));
  EXPECT_TRUE(Has(texts, "Tam finishes field medic training in 01:05."));
  EXPECT_TRUE(Has(texts, "HOME DEPOT 50 DOSES / POUCH CAPACITY 20"));

  // A dead medic does not count; a living one is offered.
  AddTroop(state(), "d", [](TroopState& t) { t.JobId = "field-medic", t.Health = 0; });
  AddTroop(state(), "m", [](TroopState& t) { t.JobId = "field-medic", t.Name = "Ysolde"; });
  texts = Camp();
  EXPECT_TRUE(Has(texts, "SELECT YSOLDE"));
  EXPECT_FALSE(Find(texts, "Tam finishes"));
  EXPECT_EQ(Control("camp.medic-bags.select-medic"), (Quorvane::Engine::Rectangle{353, 372, 260, 36}));
  TryCamp("camp.medic-bags.select-medic");
  EXPECT_EQ(game->SelectedId, "m");

  state().Troops.Clear();
  // The click on SELECT left m selected, so the selection is emptied along with the roster.
  game->SelectedId.clear();
  TryCamp("camp.medic-bags.train-medic");
  EXPECT_EQ(game->Tab, GameTab::Personnel);
}

// Keeps two sources apart: the SAVED REFILL line follows the stored policy at each draw, while the
// buttons show drafts that hold the player's unsent edits.
TEST_F(MedicBags, DraftsCopiedOnlyWhenTheMedicChanges) {
  Medic("a");
  Medic("b");
  Policy("b", true, 7_m, 15_m, "off-road", true);
  // Medic selected b last, so a is chosen again here. It has no stored policy and shows the
  // defaults: off, trigger 5, target 20, road.
  game->SelectedId = "a";
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "SAVED REFILL: DISABLED / AT OR BELOW 5 / TARGET 20 / FORWARD ROAD"));
  for (const char* s : {"REFILL: OFF", "TRIGGER 5", "TARGET 20"}) EXPECT_TRUE(Has(texts, s)) << s;
  // The toggles' labels are cut to their 136 px; their drafts say what they show.
  EXPECT_FALSE(bags().RefillOffRoadDraft);
  EXPECT_FALSE(bags().RefillEmergencyDraft);

  game->SelectedId = "b";
  texts = Camp();
  EXPECT_TRUE(Has(texts, "SAVED REFILL: ENABLED / AT OR BELOW 7 / TARGET 15 / FORWARD OFF-ROAD / EMERGENCY"));
  for (const char* s : {"REFILL: ON", "TRIGGER 7", "TARGET 15"}) EXPECT_TRUE(Has(texts, s)) << s;
  EXPECT_TRUE(bags().RefillOffRoadDraft);
  EXPECT_TRUE(bags().RefillEmergencyDraft);
  // The trigger draft goes from 7 to 6 and the route from off-road to road, neither of them sent.
  Press("trigger-down");
  Press("route");
  // A new policy from the server leaves the drafts of the same medic alone.
  Policy("b", false, 2_m, 10_m, "road", false);
  texts = Camp();
  EXPECT_TRUE(Has(texts, "TRIGGER 6"));
  EXPECT_FALSE(bags().RefillOffRoadDraft);
  EXPECT_TRUE(Has(texts, "SAVED REFILL: DISABLED / AT OR BELOW 2 / TARGET 10 / FORWARD ROAD"));
  game->SelectedId = "a";
  // The view has to be drawn once with a selected, or it would not notice the change of medic.
  // Coming back to b then drops the edited 6 and copies the stored 2.
  Camp();
  game->SelectedId = "b";
  EXPECT_TRUE(Has(Camp(), "TRIGGER 2"));
}

// The pouch quantity stays within 1 to 20. The trigger stays at 0 or more and below the target,
// and the target stays within 1 to 20.
TEST_F(MedicBags, Steppers) {
  Medic("a");
  // More clicks than the range needs: 5 reaches 20 after 15 clicks and the other five change
  // nothing. The 25 down clicks likewise stop at 1.
  Press("quantity-up", 20);
  EXPECT_EQ(camp().PouchQuantity, 20_m);
  Press("quantity-down", 25);
  EXPECT_EQ(camp().PouchQuantity, 1_m);

  struct Case {
    Decimal Trigger, Target;
    std::string Button;
    Decimal WantTrigger, WantTarget;
  };
  // The first five rows sit on a bound, so the click leaves both drafts alone. The last three have
  // room and move one draft by one: target-down at 5 and 12 gives 5 and 11.
  const std::vector<Case> cases{
      {19_m, 20_m, "trigger-up", 19_m, 20_m}, {19_m, 20_m, "target-down", 19_m, 20_m},
      {0_m, 1_m, "trigger-down", 0_m, 1_m},   {0_m, 1_m, "target-down", 0_m, 1_m},
      {5_m, 20_m, "target-up", 5_m, 20_m},    {5_m, 12_m, "target-down", 5_m, 11_m},
      {5_m, 12_m, "trigger-up", 6_m, 12_m},   {5_m, 12_m, "target-up", 5_m, 13_m},
  };
  for (const Case& c : cases) {
    bags().RefillThresholdDraft = c.Trigger;
    bags().RefillLoadDraft = c.Target;
    Press(c.Button);
    EXPECT_EQ(bags().RefillThresholdDraft, c.WantTrigger) << c.Button;
    EXPECT_EQ(bags().RefillLoadDraft, c.WantTarget) << c.Button;
  }
}

// The target is brought into 1 to 20 first and the trigger then held to between 0 and one below
// it. A saved 9 and 4 gives target 4 and trigger 3.
TEST_F(MedicBags, SavedPolicyOutOfRangeStartsTheDraftsInRange) {
  struct Case {
    Decimal Threshold, Load, WantTrigger, WantTarget;
  };
  const std::vector<Case> cases{
      {30_m, 40_m, 19_m, 20_m},  // both above the pouch
      {9_m, 4_m, 3_m, 4_m},      // trigger above the target
      {-3_m, 0_m, 0_m, 1_m},     // no target at all
      {5_m, 5_m, 4_m, 5_m},      // trigger equal to the target
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "m" + std::to_string(n++);
    // A new id for each case makes the draw below see a change of medic and copy that case's
    // policy.
    Medic(id);
    Policy(id, true, c.Threshold, c.Load, "road", false);
    Camp();
    EXPECT_EQ(bags().RefillThresholdDraft, c.WantTrigger) << id;
    EXPECT_EQ(bags().RefillLoadDraft, c.WantTarget) << id;
    // Target first, which makes room for the trigger: 3 and 4 become 3 and 5, then 4 and 5. From
    // 19 and 20 neither click moves anything.
    Press("target-up");
    Press("trigger-up");
    EXPECT_LT(bags().RefillThresholdDraft, bags().RefillLoadDraft) << id;
    EXPECT_LE(bags().RefillLoadDraft, 20_m) << id;
  }
}

// The quantity stays at its starting 5 for each case, so loading needs 5 doses in the depot and
// room for 5 in the pouch, unloading needs 5 in the pouch, and UNLOAD ALL needs more than none.
TEST_F(MedicBags, LoadAndUnloadEnablement) {
  struct Case {
    std::string Name;
    Decimal Carried;
    bool Kit;
    std::function<void(CompanyState&, TroopState&)> Change;
    bool Load, Unload, UnloadAll;
    std::string Status;
  };
  const std::string ready = "HOME LOAD / UNLOAD READY";
  const std::string noKit = "FUNCTIONAL FIELD TREATMENT KIT REQUIRED TO LOAD / UNLOAD STILL AVAILABLE";
  // The status line tells of the medic and the place, not of the amounts, so it reads ready even
  // where stock or room stops a button. The defeated case is also in zone 1 and shows that defeat
  // is named before the zone. A tour counts as occupied although its tick 9 lies before tick 1000.
  const std::vector<Case> cases{
      {"empty pouch", 0_m, true, {}, true, false, false, ready},
      {"18 doses: no room for 5", 18_m, true, {}, false, true, true, ready},
      {"exactly full after", 15_m, true, {}, true, true, true, ready},
      {"no kit", 6_m, false, {}, false, true, true, noKit},
      {"depot short", 0_m, true,
       [](CompanyState& s, TroopState&) {
         // A hundredth of a dose under the 5 asked for is enough to disable LOAD.
         s.Depot = {{"medical", 4.99_m}};
       },
       false, false, false, ready},
      {"away from home", 6_m, true, [](CompanyState& s, TroopState&) { s.Zone = 1; }, false, false, false,
       "HOME ZONE 0 REQUIRED FOR MANUAL LOAD / UNLOAD"},
      {"defeated", 6_m, true, [](CompanyState& s, TroopState&) { s.Phase = "Defeated", s.Zone = 1; }, false, false,
       false, "COMPANY DEFEATED"},
      {"on the lane", 6_m, true, [](CompanyState&, TroopState& t) { t.Cell = 2; }, false, false, false,
       "MOVE MEDIC OFF LANE AND SET IDLE FOR MANUAL LOAD / UNLOAD"},
      {"not idle", 6_m, true, [](CompanyState&, TroopState& t) { t.Assignment = "support"; }, false, false, false,
       "MOVE MEDIC OFF LANE AND SET IDLE FOR MANUAL LOAD / UNLOAD"},
      {"on tour", 6_m, true, [](CompanyState&, TroopState& t) { t.TourUntilTick = 9; }, false, false, false,
       "MEDIC OCCUPIED / HOME CUSTODY REQUIRED"},
      {"technique", 6_m, true, [](CompanyState&, TroopState& t) { t.Abilities.Mut().ActionReadyTick = 1001; }, false,
       false, false, "MEDIC OCCUPIED / HOME CUSTODY REQUIRED"},
  };
  for (const Case& c : cases) {
    // The fixture is set up once for the test, not for each case, so whatever an earlier case
    // changed is put back here.
    state().Troops.Clear();
    state().Equipment.Mut().Items.Clear();
    state().Depot = {{"medical", 50_m}};
    state().Zone = 0;
    state().Phase = "Defending";
    auto m = Medic("m", c.Carried, c.Kit);
    // Cases without a change hold an empty std::function, and calling one would throw.
    if (c.Change) c.Change(state(), m.Mut());
    EXPECT_EQ(TryCamp("camp.medic-bags.load").Sent.has_value(), c.Load) << c.Name;
    EXPECT_EQ(TryCamp("camp.medic-bags.unload").Sent.has_value(), c.Unload) << c.Name;
    EXPECT_EQ(TryCamp("camp.medic-bags.unload-all").Sent.has_value(), c.UnloadAll) << c.Name;
    EXPECT_FALSE(TryCamp("camp.medic-bags.load").Tip) << c.Name;  // no tooltips on these
    auto status = Find(Camp(), c.Status);
    ASSERT_TRUE(status) << c.Name;
    EXPECT_EQ(status->Y, 438);
    EXPECT_EQ(status->Color, c.Status == ready ? ZivurUvuv::Good : ZivurUvuv::Accent) << c.Name;
  }
}

// LOAD and UNLOAD send the chosen quantity, while UNLOAD ALL sends the exact amount held as text,
// with its own number of decimals.
TEST_F(MedicBags, OrderValues) {
  Medic("m", 3.456_m);
  const auto load = TryCamp("camp.medic-bags.load").Sent;
  ASSERT_TRUE(load);
  EXPECT_EQ(load->Type, "load-medical");
  EXPECT_EQ(load->TargetId, "m");
  EXPECT_EQ(load->Value, "5");
  // With 3.456 held, the starting quantity of 5 would leave UNLOAD disabled.
  camp().PouchQuantity = 3_m;
  const auto unload = TryCamp("camp.medic-bags.unload").Sent;
  ASSERT_TRUE(unload);
  EXPECT_EQ(unload->Type, "unload-medical");
  EXPECT_EQ(unload->Value, "3");
  // The whole pouch, exactly: "3.46" would ask for more than is held.
  const std::vector<std::pair<Decimal, std::string>> pouches{
      {3.456_m, "3.456"}, {0.004_m, "0.004"}, {2.50_m, "2.50"}, {20_m, "20"}};
  for (const auto& [held, text] : pouches) {
    state().Troops[0].Mut().CarriedMedical = held;
    const auto all = TryCamp("camp.medic-bags.unload-all").Sent;
    ASSERT_TRUE(all) << text;
    EXPECT_EQ(all->Type, "unload-medical");
    EXPECT_EQ(all->TargetId, "m");
    EXPECT_EQ(all->Value, text);
  }
  // The last pouch of the loop is still in place, so the line shows a full 20/20.
  auto pouch = Find(Camp(), "Medic m: 20/20 DOSES / PROTECTED 0");
  ASSERT_TRUE(pouch);
  EXPECT_EQ(pouch->Color, ZivurUvuv::Good);
}

// The payload is built from the drafts: trigger 5 + 2 = 7 and target 20 - 3 = 17, with the three
// toggles flipped from their defaults.
TEST_F(MedicBags, ApplyPolicyPayload) {
  auto m = Medic("m");
  Press("refill");
  Press("emergency");
  Press("route");
  Press("trigger-up", 2);
  Press("target-down", 3);
  const Probe p = TryCamp("camp.medic-bags.apply");
  ASSERT_TRUE(p.Sent);
  EXPECT_EQ(p.Sent->Type, "medical-refill-policy");
  EXPECT_EQ(p.Sent->TargetId, "m");
  EXPECT_EQ(p.Sent->Value, R"({"enabled":true,"threshold":7,"load":17,"route":"off-road","emergency":true})");
  EXPECT_TRUE(bags().RefillEnabledDraft);  // kept after sending
  Press("route");
  Press("refill");
  EXPECT_EQ(TryCamp("camp.medic-bags.apply").Sent->Value,
            R"({"enabled":false,"threshold":7,"load":17,"route":"road","emergency":true})");
  // A medic on tour and a defeated company each block the order. The tour is cleared before the
  // phase is set so that defeat alone explains the second refusal.
  m.Mut().TourUntilTick = 5;
  EXPECT_FALSE(TryCamp("camp.medic-bags.apply").Sent);
  m.Mut().TourUntilTick = 0;
  state().Phase = "Defeated";
  EXPECT_FALSE(TryCamp("camp.medic-bags.apply").Sent);
}

// Adds trips to the medic fixture. Its tests select no medic, so the trip list has to appear
// without one.
class Trips : public MedicBags {
 protected:
  // Fixes what the tests don't vary: medic m, zone 2, 4.5 doses and 1 protected. The trip is in
  // the state before it is returned, so a caller can still adjust it, as the missing-medic check
  // does.
  Ref<MedicalRefillTrip> Trip(const std::string& runner, bool refuge, bool delivered, std::int64_t arrival,
                              std::int64_t back) {
    auto t = Ref<MedicalRefillTrip>::New();
    t.Mut().RunnerId = runner;
    t.Mut().MedicId = "m";
    t.Mut().Zone = 2;
    t.Mut().Amount = 4.5_m;
    t.Mut().ProtectedAmount = 1_m;
    t.Mut().Refuge = refuge;
    t.Mut().Delivered = delivered;
    t.Mut().ArrivalTick = arrival;
    t.Mut().ReturnTick = back;
    state().MedicalLogistics.Mut().Trips.Add(t);
    return t;
  }
};

TEST_F(Trips, StatusOfEachKind) {
  AddTroop(state(), "m", [](TroopState& t) { t.Name = "Mara"; });
  AddTroop(state(), "r", [](TroopState& t) { t.Name = "Rolf"; });
  // The largest tick stands for a runner with no return planned. At a refuge, after delivery, that
  // reads as waiting for a successor instead of a countdown.
  const std::int64_t never = std::numeric_limits<std::int64_t>::max();
  struct Case {
    bool Refuge, Delivered;
    std::int64_t Back;
    std::string Status;
  };
  // Before delivery the countdown runs to the arrival: 1100 - 1000 is 100 ticks, or 00:10. After
  // it the return counts: 1300 gives 00:30, and 900, already past, stops at 00:00 instead of going
  // negative.
  const std::vector<Case> cases{
      {true, true, never, "AT EXCHANGE REFUGE / WAITS FOR SUCCESSOR"},
      {true, true, 1300, "EXCHANGE REFUGE / RUNNER RETURN 00:30"},
      {true, false, 1300, "EXCHANGE REFUGE ARRIVAL 00:10"},
      {false, true, 1300, "RUNNER RETURN 00:30"},
      {false, false, never, "ARRIVAL 00:10"},
      {false, true, 900, "RUNNER RETURN 00:00"},
  };
  for (const Case& c : cases) {
    state().MedicalLogistics.Mut().Trips.Clear();
    Trip("r", c.Refuge, c.Delivered, 1100, c.Back);
    auto texts = Camp();
    EXPECT_TRUE(Has(texts, "Rolf TO Mara / ZONE 2 / 4.5 DOSES / PROTECTED 1"));
    auto status = Find(texts, c.Status);
    ASSERT_TRUE(status) << c.Status;
    EXPECT_EQ(status->Text, c.Status);  // no transport leg: nothing follows
    EXPECT_EQ(status->Y, 658 + 18);
    EXPECT_EQ(status->Color, c.Refuge ? ZivurUvuv::Accent : ZivurUvuv::Good);
  }
  state().MedicalLogistics.Mut().Trips.Clear();
  // Neither id names a troop, so the row falls back to the words RUNNER and MEDIC.
  Trip("gone", false, false, 1100, 0).Mut().MedicId = "gone";
  EXPECT_TRUE(Has(Camp(), "RUNNER TO MEDIC / ZONE 2 / 4.5 DOSES / PROTECTED 1"));
  state().MedicalLogistics.Mut().Trips.Clear();
  EXPECT_TRUE(Has(Camp(), "NO MEDICAL REFILL TRIPS IN FLIGHT"));
  EXPECT_TRUE(Has(Camp(), "1/1"));
}

// Three trips fit on a page, so seven fill pages of 3, 3 and 1. RefillTripPage counts from 0 and
// the label from 1.
TEST_F(Trips, Paging) {
  for (int i = 0; i < 7; ++i) Trip("r" + std::to_string(i), false, false, 1100, 0);
  state().MedicalLogistics.Mut().Trips.Insert(2, Ref<MedicalRefillTrip>());  // a null entry is no trip
  EXPECT_TRUE(Has(Camp(), "1/3"));
  EXPECT_FALSE(TryCamp("camp.medic-bags.trips-prev").Sent);
  EXPECT_EQ(bags().RefillTripPage, 0);  // PREV is disabled on the first page
  Press("trips-next", 5);
  EXPECT_EQ(bags().RefillTripPage, 2);  // NEXT is disabled on the last page
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "3/3"));
  int rows = 0;
  for (const Shown& s : texts) rows += s.Text.starts_with("ARRIVAL ");
  // The row count is what proves the null entry is skipped: eight trips would also make three
  // pages, but with two rows on the last.
  EXPECT_EQ(rows, 1);
  // Trips end: the page is clamped to the last one.
  state().MedicalLogistics.Mut().Trips = {state().MedicalLogistics->Trips[0]};
  EXPECT_TRUE(Has(Camp(), "1/1"));
  EXPECT_EQ(bags().RefillTripPage, 0);
  Press("trips-prev");
  EXPECT_EQ(bags().RefillTripPage, 0);
}

}  // namespace
}  // namespace Brindlemoor::Testing
