// The muster roll: who is listed, ticks pruned as soldiers become blocked,
// the hand-over of a commitment, the label and tooltip of each tour state,
// which courier trip a medic shows, and the pages.
#include <string>
#include <vector>

#include "FrontTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Domain::NationalCourierTrip;
using Quorvane::Domain::TourEnrollment;

// Fills the muster roll with soldiers and tours, draws frames and reads single rows back by their
// position on the screen. Choices, the running swap and the page live in the front screen between
// frames, and each draw corrects them against the company's state, which is why many steps change
// the state, draw and then look at the screen's fields. Orders are recorded and not carried out.
// Tooltips depend on the pointer, which stays where a helper put it.
class MusterTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    World(R"({"nation":{"name":"N","nextBattleTick":101000,"eventsScheduled":1}})");
  }
  // Returns after 600 ticks, which the tooltips show as 01:00. The tour is tied to its soldier by
  // id alone.
  Ref<TourEnrollment> Tour(const std::string& troopId, const std::string& status) {
    auto tour = Ref<TourEnrollment>::New();
    tour.Mut().TroopId = troopId;
    tour.Mut().Status = status;
    tour.Mut().ReturnTick = game->ShownTick + 600;
    state().National.Mut().Tours.Add(tour);
    return tour;
  }
  // The texts of the row whose name is drawn with this text.
  std::vector<std::string> Row(const std::vector<Shown>& texts, const std::string& name) {
    // Stays at -1 when the name is not drawn, and the result is then empty. The name column at 388
    // keeps equal texts elsewhere from choosing the row.
    int y = -1;
    for (const Shown& s : texts) {
      if (s.Text == name && s.X == 388) y = s.Y;
    }
    std::vector<std::string> out;
    for (const Shown& s : texts) {
      // Takes the columns right of the name in drawing order: job first, health second, tour label
      // fourth.
      if (s.Y == y && s.X >= 520) out.push_back(s.Text);
    }
    return out;
  }
  // The tooltip with the pointer on the row of the troop.
  std::optional<std::string> RowTip(int row) {
    // Rows are 30 high and the first is met at 426 within the content area. The row counts from
    // zero on the page shown.
    game->Canvas->Pointer = {ZivurUvuv::ContentOffset.X + 400, ZivurUvuv::ContentOffset.Y + 426 + 30 * row};
    // Cleared first, so a tip left by an earlier frame cannot pass for this row's.
    game->TipText.reset();
    Front();
    return game->TipText;
  }
};

TEST_F(MusterTest, MembershipPruningAndHealthColours) {
  Soldier("ready");
  Soldier("fallen", [](TroopState& t) { t.Health = 0; });
  Soldier("fallen-serving", [](TroopState& t) { t.Health = 0; });
  // A tour keeps a fallen soldier on the roll. With ready and edge that makes three listed, one of
  // them committed; the economic worker and the companion are left out.
  Tour("fallen-serving", "accepted");
  AddTroop(state(), "worker", [](TroopState& t) { t.Career = "Economic"; });
  AddTroop(state(), "dog", [](TroopState& t) { t.Kind = "Companion"; });
  Soldier("edge", [](TroopState& t) { t.Health = 45; });  // exactly 75% of 60
  auto texts = Front();
  EXPECT_TRUE(Has(texts, "3 SOLDIERS / 1 COMMITTED / 0 CHOSEN"));
  EXPECT_FALSE(Has(texts, "fallen"));
  EXPECT_EQ(Find(texts, "fallen-serving")->Color, C::Dim);
  EXPECT_EQ(Row(texts, "ready").front(), "Pikeman");
  const auto edge = Row(texts, "edge");
  EXPECT_EQ(edge[1], "75%");
  for (const Shown& s : texts) {
    if (s.Text == "75%") {
      // 45 of 60 is exactly the 75% that standard risk asks for, so the limit itself counts as
      // healthy enough.
      EXPECT_EQ(s.Color, C::Ink);
    }
  }

  // A tick survives paging and is dropped once the soldier is blocked.
  front().ChosenTroops.Add("ready");
  // The worker is not on the roll at all; a tick on such a troop has to be dropped as well.
  front().ChosenTroops.Add("worker");
  texts = Front();
  EXPECT_FALSE(front().ChosenTroops.Contains("worker"));
  EXPECT_TRUE(front().ChosenTroops.Contains("ready"));
  // Troop 0 is ready, the first one added. Three doses in a pikeman's pouch block a tour until
  // they are unloaded.
  state().Troops[0].Mut().CarriedMedical = Decimal(3);
  texts = Front();
  EXPECT_FALSE(front().ChosenTroops.Contains("ready"));
  EXPECT_TRUE(Row(texts, "ready").back().starts_with("UNLOAD POU"));  // cut to 60 px by the wide test glyphs
}

TEST_F(MusterTest, SwapHandsACommitmentOver) {
  Soldier("a");
  Soldier("b");
  Tour("a", "enrolled");
  Front();
  EXPECT_TRUE(Control("front.muster.tick.b"));
  ClickControl("front.muster.swap.a");
  Front();
  // The frame before handles the click, and this one draws the roll as it looks during the swap.
  auto texts = Front();
  EXPECT_EQ(front().SwapFromId, "a");
  EXPECT_FALSE(Control("front.muster.tick.b")) << "nothing can be ticked during a swap";
  EXPECT_FALSE(Control("front.muster.all-ready"));
  EXPECT_TRUE(Has(texts, "PICK A READY SOLDIER TO TAKE OVER a'S COMMITMENT"));
  const auto probe = TryFront("front.muster.take-over.b");
  ASSERT_TRUE(probe.Sent);
  EXPECT_EQ(probe.Sent->Type, "replace-enrollment");
  // The target is the soldier who gives up the commitment and the value the one who takes it;
  // exchanging them would reverse the order's meaning.
  EXPECT_EQ(probe.Sent->TargetId, "a");
  EXPECT_EQ(probe.Sent->Value, "b");
  EXPECT_EQ(front().SwapFromId, "");

  // The swap ends by itself once that commitment is no longer enrolled.
  front().SwapFromId = "a";
  // A marching soldier can no longer be swapped, but the commitment can still be cancelled.
  state().National.Mut().Tours[0].Mut().Status = "traveling";
  Front();
  EXPECT_EQ(front().SwapFromId, "");
  const auto cancel = TryFront("front.muster.cancel.a");
  ASSERT_TRUE(cancel.Sent);
  EXPECT_EQ(cancel.Sent->Type, "cancel-enrollment");
  EXPECT_EQ(cancel.Sent->TargetId, "a");
  EXPECT_FALSE(Control("front.muster.swap.a"));
}

TEST_F(MusterTest, TourLabelsAndTooltips) {
  struct Case {
    std::string Status;
    std::function<void(TourEnrollment&, TroopState&)> Set;
    std::string Label;
    Quorvane::Engine::Color Color;
    // Compared with the whole tooltip in spite of its name, so a case must spell out every
    // sentence.
    std::string TipStart;
  };
  const std::vector<Case> cases{
      {"enrolled", {}, "STANDARD", C::Good, "Enrolled at standard risk, frontline duty. Departs for muster in 01:10."},
      {"enrolled", [](TourEnrollment&, TroopState& t) { t.Cell = 1; }, "NOT FREE", C::Accent,
       "Enrolled (standard). It was still deployed on the lane; it must be free when it departs in 01:10."},
      {"traveling", {}, "MARCHING", C::Good, "Marching to the muster point."},
      {"accepted", {}, "IN BATTLE", C::Accent, "Accepted at muster and fighting in its sector."},
      {"served", [](TourEnrollment& t, TroopState&) { t.SectorWon = true; }, "SERVED", C::Good,
       "Served its sector, which was won. Valor is paid when the tour ends in 01:00."},
      {"served",
       [](TourEnrollment& t, TroopState&) {
         t.Fallen = true;
         // The delivered doses add the closing sentence about couriers, which the other served
         // case does not have.
         t.CourierDelivered = Decimal(3);
       },
       "FELL", C::Danger,
       "Fell in its sector. Valor is paid when the tour ends in 01:00. National couriers delivered 3 doses."},
      {"rejected", [](TourEnrollment& t, TroopState&) { t.Reason = "Turned away at muster"; }, "REJECTED", C::Danger,
       "Turned away at muster. Home in 01:00."},
  };
  for (const Case& c : cases) {
    // Both lists start empty in each case, so the soldier is in the first row, where the tooltip
    // is read.
    state().Troops = Quorvane::Core::List<Ref<TroopState>>::New();
    state().National.Mut().Tours = Quorvane::Core::List<Ref<TourEnrollment>>::New();
    auto troop = Soldier("s");
    auto tour = Tour("s", c.Status);
    // Cases without a change hold an empty function, and calling that would throw.
    if (c.Set) c.Set(tour.Mut(), troop.Mut());
    const auto texts = Front();
    const auto row = Row(texts, "s");
    // Stops the test before the fourth column is read from a row that is too short.
    ASSERT_GE(row.size(), 4u) << c.Label;
    EXPECT_EQ(row[3], c.Label);
    EXPECT_EQ(Find(texts, c.Label)->Color, c.Color) << c.Label;
    EXPECT_EQ(RowTip(0).value_or(""), c.TipStart) << c.Label;
  }
}

TEST_F(MusterTest, MedicCourierPreferenceAndTip) {
  auto medic = Soldier("m", [](TroopState& t) {
    t.JobId = "field-medic";
    t.CarriedMedical = Decimal(4);
  });
  Tour("m", "accepted");
  // The pouch holds 4, already below the mark of 5, but no trip exists yet, so the tip gives the
  // rule instead of an arrival time.
  EXPECT_EQ(RowTip(0).value_or(""),
            "Accepted at muster and fighting in its sector.\nPouch 4/20 doses. A national courier sets out when it "
            "falls to 5, carrying pooled tour medicine, then the army reserve.");
  auto trip = [this](bool delivered, int arrival) {
    auto t = Ref<NationalCourierTrip>::New();
    t.Mut().MedicId = "m";
    t.Mut().Delivered = delivered;
    t.Mut().ArrivalTick = game->ShownTick + arrival;
    // Three doses from the tour and two from the reserve make up the 5 that the tooltip names.
    t.Mut().TourDoses = Decimal(3);
    t.Mut().ReserveDoses = Decimal(2);
    auto& couriers = state().National.Mut().Couriers;
    if (couriers.IsNull()) couriers = Quorvane::Core::List<Ref<NationalCourierTrip>>::New();
    couriers.Add(t);
    return t;
  };
  trip(true, 100);
  // The later trip in the list is still under way and is preferred to the delivered one before it.
  // Its 150 ticks are shown as 00:15.
  const auto underWay = trip(false, 150);
  EXPECT_TRUE(FrontScreen::CourierFor(*game->State, *medic) == underWay);
  EXPECT_TRUE(Has(Front(), "REFILLING"));
  EXPECT_EQ(RowTip(0).value_or(""),
            "Accepted at muster and fighting in its sector.\nPouch 4/20 doses. National courier arriving in 00:15 with "
            "5 doses (3 tour, 2 reserve).");
  // With both delivered, the choice falls back to the first trip, which also has the earlier
  // arrival.
  state().National.Mut().Couriers[1].Mut().Delivered = true;
  EXPECT_TRUE(FrontScreen::CourierFor(*game->State, *medic) == state().National->Couriers[0]);

  // Not a medic: the tooltip has no medicine part.
  EXPECT_EQ(FrontScreen::CourierTip(game->Screens(), TroopState(), TourEnrollment(), nullptr), "");
}

TEST_F(MusterTest, PagesOfTen) {
  // Ids run from s100 to s120. At ten a page that makes three pages, with s120 alone on the last
  // and s110 first on the second.
  for (int i = 0; i < 21; ++i) Soldier("s" + std::to_string(100 + i));
  auto texts = Front();
  EXPECT_TRUE(Has(texts, "1/3"));
  EXPECT_FALSE(Has(texts, "s110"));
  EXPECT_FALSE(TryFront("front.muster.prev").Drawn && front().MusterPage != 0);
  // Two clicks reach the last page; the other two show that the page stops at index 2.
  for (int i = 0; i < 4; ++i) {
    Front();
    ClickControl("front.muster.next");
  }
  texts = Front();
  EXPECT_EQ(front().MusterPage, 2);
  EXPECT_TRUE(Has(texts, "3/3"));
  EXPECT_TRUE(Has(texts, "s120"));

  // The wheel over the rows moves a page against it and stops at the first.
  auto& c = *game->Canvas;
  c.Pointer = {ZivurUvuv::ContentOffset.X + 500, ZivurUvuv::ContentOffset.Y + 500};
  for (int i = 0; i < 3; ++i) {
    // Scrolling is the difference between the two values, so both are set before each frame to
    // give one notch up. From page 2 the three notches lead to 1, 0 and 0.
    c.PreviousMouse.ScrollWheelValue = 0;
    c.Mouse.ScrollWheelValue = 120;
    Front();
  }
  EXPECT_EQ(front().MusterPage, 0);
  c.Mouse.ScrollWheelValue = -120;
  Front();
  EXPECT_EQ(front().MusterPage, 1);
  // Back to zero, so that the frames below do not scroll any further.
  c.Mouse.ScrollWheelValue = 0;

  // ALL READY ticks every ready soldier; then the same button clears.
  Front();
  ClickControl("front.muster.all-ready");
  Front();
  // Ten rows are drawn at a time, yet 21 are chosen: the button works on the whole roll and not
  // just on the page shown.
  EXPECT_EQ(front().ChosenTroops.Count(), 21u);
  EXPECT_TRUE(Has(Front(), "CLEAR"));

  state().Troops = Quorvane::Core::List<Ref<TroopState>>::New();
  // Exactly ten soldiers fill one page, so there is no next page to offer, though the view stood
  // on the second before.
  for (int i = 0; i < 10; ++i) Soldier("t" + std::to_string(i));
  Front();
  EXPECT_FALSE(Control("front.muster.next"));
}

}  // namespace
}  // namespace Brindlemoor::Testing
