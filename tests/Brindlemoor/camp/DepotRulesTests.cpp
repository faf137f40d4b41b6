// The RULES section and the caravan list: priority moves and DEFAULT ORDER for
// a null and an empty saved list, the home reserve rows with their drafts
// floored from the reserve, SET and DEFAULT, a defeated company, and the
// caravans' labels, timing and pages.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DepotTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;
using Quorvane::Core::List;
using Quorvane::Core::Text;

class DepotRules : public DepotTest {
 protected:
  void SetUp() override {
    DepotTest::SetUp();
    Site(1);
    // The rules are one of several sections, and a frame shows the one chosen here.
    camp().DepotSection = 3;
  }
};

TEST_F(DepotRules, PriorityMovesAndDefaultOrder) {
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "1. MEDICAL"));
  EXPECT_TRUE(Has(texts, "5. IRON"));
  // A move sends the complete new order and not the single step. The saved list does not change
  // until the server answers, so the next press starts from the default again, with medical still
  // in front.
  EXPECT_EQ(Order(Press("priority.1.up")), "supply-priority |  | food,medical,gold,timber,iron");
  EXPECT_EQ(Order(Press("priority.3.down")), "supply-priority |  | medical,food,gold,iron,timber");
  // The first row cannot go up and the last cannot go down.
  EXPECT_FALSE(Press("priority.0.up").Sent);
  EXPECT_FALSE(Press("priority.4.down").Sent);
  EXPECT_EQ(Control("camp.depots.priority.default"), (Quorvane::Engine::Rectangle{353, 604, 251, 36}));

  // No saved list: already the default. A saved list, even empty, can be reset.
  EXPECT_EQ(Press("priority.default").Tip, "Already the default order.");
  // An empty list shows the default order just as a missing one does, but it is a saved list, so
  // the button has something to reset.
  state().Logistics.Mut().Priority = List<Text>::New();
  EXPECT_TRUE(Has(Camp(), "1. MEDICAL"));
  EXPECT_EQ(Order(Press("priority.default")), "supply-priority |  | default");
  // A saved list is taken as it is: the unknown salt keeps its row, and the goods it lacks are not
  // filled in, so the move below sends two names.
  state().Logistics.Mut().Priority = List<Text>{Text("iron"), Text("salt")};
  texts = Camp();
  EXPECT_TRUE(Has(texts, "2. SALT"));
  EXPECT_EQ(Order(Press("priority.0.down")), "supply-priority |  | salt,iron");
}

TEST_F(DepotRules, HomeReserveRows) {
  // The default reserve of 20 food shown below is two hours of what these ten use.
  for (int i = 0; i < 10; ++i) AddTroop(state(), "p" + std::to_string(i));  // 1 food and 1 gold an hour each
  state().Depot.Set("food", 75_m);
  auto texts = Camp();
  const auto food = Find(texts, "75 / 20 DEFAULT");
  ASSERT_TRUE(food);
  EXPECT_EQ(food->Color, ZivurUvuv::Dim);
  // Drawing the row filled the draft from the reserve in force, so SET has a value without a step
  // being pressed.
  EXPECT_EQ(panel().ReserveDrafts.GetOr("food", 0_m), 20_m);
  // The draft equals the default, yet SET is offered, because it would turn the default into a
  // custom reserve. DEFAULT is refused as long as there is no custom one.
  EXPECT_EQ(Order(Press("reserve.food.set")), "home-reserve | food | 20");
  EXPECT_FALSE(Press("reserve.food.default").Sent);

  // The server took it: a custom reserve equal to the draft cannot be set again.
  state().Logistics.Mut().Reserves = Quorvane::Core::Map<std::string, Decimal>{{"food", 20_m}, {"iron", 12.5_m}};
  texts = Camp();
  EXPECT_EQ(Find(texts, "75 / 20")->Text, "75 / 20");
  EXPECT_EQ(Find(texts, "75 / 20")->Color, ZivurUvuv::Good);
  EXPECT_FALSE(Press("reserve.food.set").Sent);
  Press("reserve.food.up");
  // One step for food is 10, so the draft goes from 20 to 30 and differs from the reserve again.
  EXPECT_EQ(Order(Press("reserve.food.set")), "home-reserve | food | 30");

  // A draft made before the reserve was custom keeps its value; DEFAULT drops
  // it, and the next frame floors the new reserve.
  EXPECT_EQ(Order(Press("reserve.iron.default")), "home-reserve | iron | default");
  Camp();
  // The reserve of 12.5 is floored to 12. Since 12 differs from the reserve, SET is available at
  // once.
  EXPECT_EQ(panel().ReserveDrafts.GetOr("iron", 0_m), 12_m);
  EXPECT_EQ(Order(Press("reserve.iron.set")), "home-reserve | iron | 12");

  // One step for gold is 100 and the upper limit is 1000000. From 999900 the step lands on the
  // limit and is taken; from 999901 it would pass it by 1 and is dropped, leaving the draft as it
  // was. The lower end works differently: 4 medical less one step is cut to 0.
  panel().ReserveDrafts.Set("gold", 999900_m);
  Press("reserve.gold.up");
  EXPECT_EQ(panel().ReserveDrafts.GetOr("gold", 0_m), 1000000_m);
  panel().ReserveDrafts.Set("gold", 999901_m);
  Press("reserve.gold.up");
  EXPECT_EQ(panel().ReserveDrafts.GetOr("gold", 0_m), 999901_m);
  panel().ReserveDrafts.Set("medical", 4_m);
  Press("reserve.medical.down");
  EXPECT_EQ(panel().ReserveDrafts.GetOr("medical", 0_m), 0_m);
}

TEST_F(DepotRules, DefeatedCompanyChangesNoRule) {
  state().Phase = "Defeated";
  // With a saved list the reset would normally be open, so its tip has to name the defeat and not
  // the default order. The custom food reserve does the same for its DEFAULT button.
  state().Logistics.Mut().Priority = List<Text>{Text("food"), Text("gold")};
  state().Logistics.Mut().Reserves = Quorvane::Core::Map<std::string, Decimal>{{"food", 5_m}};
  state().Troops.Clear();
  // A defeated company lists no depot; the section alone.
  const auto rules = [this](ScreenContext& ctx) { panel().DrawDepotRules(ctx); };
  for (const char* id :
       {"priority.1.up", "priority.0.down", "reserve.food.set", "reserve.gold.set", "reserve.food.default"})
    EXPECT_FALSE(Try("camp.depots." + std::string(id), rules).Sent) << id;
  EXPECT_EQ(Try("camp.depots.priority.default", rules).Tip, "The company is defeated.");
  state().Phase = "Defending";
  // The same button sends once the company defends again, which shows that the defeat was what
  // held it back.
  EXPECT_TRUE(Try("camp.depots.priority.1.up", rules).Sent);
}

TEST_F(DepotRules, CaravanLabelsAndTiming) {
  AddTroop(state(), "r").Mut().Name = "Rook";
  struct Case {
    const char* Kind;
    std::function<void(CaravanTrip&)> Change;
    const char* First;
    const char* Second;
    bool Refuge;
  };
  // The highest tick stands for an arrival that is not known, and the timing then shows dashes
  // instead of a number.
  const std::int64_t never = std::numeric_limits<std::int64_t>::max();
  // Delivered switches the second line from the arrival to the return. Cargo and items are worded
  // apart, so a trip with one item and no cargo reads EMPTY + 1 ITEM. A runner who is not among
  // the troops is called RUNNER, and a kind without a label of its own, such as detour, appears in
  // capitals.
  const std::vector<Case> cases = {
      {"supply",
       [](CaravanTrip& t) {
         t.Cargo = Quorvane::Core::Map<std::string, Decimal>{{"food", 30_m}};
         t.Items = List<Text>{Text("a"), Text("b")};
       },
       "Rook / SUPPLY CARAVAN / ZONE 1 / 30 FOOD + 2 ITEMS", "ARRIVES IN 00:10", false},
      {"recall",
       [](CaravanTrip& t) {
         t.Auto = true;
         t.Delivered = true;
         t.Items = List<Text>{Text("a")};
       },
       "Rook / AUTO-RECALL / ZONE 1 / EMPTY + 1 ITEM", "HOME IN 00:20", false},
      {"recall", [](CaravanTrip& t) { t.Refuge = true; }, "Rook / RECALL / ZONE 1 / EMPTY", "TO EXCHANGE REFUGE 00:10",
       true},
      {"post",
       [](CaravanTrip& t) {
         t.Refuge = true;
         t.Delivered = true;
       },
       "Rook / TO POST / ZONE 1 / EMPTY", "EXCHANGE REFUGE / RETURN 00:20", true},
      {"transfer",
       [](CaravanTrip& t) {
         t.SourceZone = 3;
         t.Delivered = true;
       },
       "Rook / TRANSFER FROM ZONE 3 / ZONE 1 / EMPTY", "BACK AT POST IN 00:20", false},
      {"leave-post",
       [&](CaravanTrip& t) {
         t.RunnerId = "gone";
         t.ArrivalTick = never;
       },
       "RUNNER / LEAVING POST / ZONE 1 / EMPTY", "ARRIVES IN --:--", false},
      {"detour", [](CaravanTrip&) {}, "Rook / DETOUR / ZONE 1 / EMPTY", "ARRIVES IN 00:10", false},
  };
  for (const Case& k : cases) {
    state().Logistics.Mut().Caravans.Clear();
    auto trip = Caravan("r", k.Kind, 1);
    // The clock stands at tick 1000 and ten ticks make a second, so 1100 is 10 seconds away and
    // 1200 is 20.
    trip.Mut().ArrivalTick = 1100;
    trip.Mut().ReturnTick = 1200;
    // The change comes after the common ticks so that a case can replace them, as the one without
    // a known arrival does.
    k.Change(trip.Mut());
    const auto texts = Camp();
    EXPECT_TRUE(Has(texts, k.First)) << k.First;
    const auto second = Find(texts, k.Second);
    ASSERT_TRUE(second) << k.Second;
    EXPECT_EQ(second->Color, k.Refuge ? ZivurUvuv::Accent : ZivurUvuv::Good) << k.Second;
  }
}

TEST_F(DepotRules, CaravanHeaderAndPages) {
  auto& l = state().Logistics.Mut();
  l.CaravansDelivered = 4;
  // Counters that are still 0 are left out of the header, except for the deliveries.
  EXPECT_TRUE(Has(Camp(), "CARAVANS IN FLIGHT (0) / 4 DELIVERED"));
  EXPECT_TRUE(Has(Camp(), "NO CARAVANS IN FLIGHT"));
  l.TransfersDelivered = 2;
  l.AutoRecalls = 1;
  l.StockWeightLost = 12.5_m;
  // No troop with the id r is added in this test, which is why the rows below say RUNNER.
  for (int i = 0; i < 5; ++i) Caravan("r", "supply", i + 1);
  auto texts = Camp();
  EXPECT_TRUE(Has(texts,
                  "CARAVANS IN FLIGHT (5) / 4 DELIVERED / 2 TRANSFERS / 1 AUTO-RECALLS / 12.5 WEIGHT LOST "
                  "WITH ZONES"));
  EXPECT_TRUE(Has(texts, "1/3"));
  EXPECT_FALSE(Press("caravans.prev").Sent);
  // Two caravans fit on a page, so five need three pages. The page counts from 0, and the third
  // press must stay on the last one, 2.
  Press("caravans.next");
  Press("caravans.next");
  Press("caravans.next");
  EXPECT_EQ(panel().CaravanPage, 2);
  texts = Camp();
  EXPECT_TRUE(Has(texts, "RUNNER / SUPPLY CARAVAN / ZONE 5 / EMPTY"));
  EXPECT_FALSE(Contains(texts, "ZONE 4 / EMPTY"));
  // Four caravans fill two pages, so page 2 no longer exists. The next frame moves the page back
  // to 1.
  l.Caravans.RemoveAt(4);  // the list shrinks: the page follows
  Camp();
  EXPECT_EQ(panel().CaravanPage, 1);
}

}  // namespace
}  // namespace Brindlemoor::Testing
