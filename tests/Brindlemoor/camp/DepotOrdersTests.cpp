// The ORDER section: the rows' held, target and protected texts and colours,
// the steppers' limits against the depot's 400 weight, the summary line, the
// "stock-order" payload in its member order, and automatic recall.
#include <string>

#include "DepotTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;

class DepotOrders : public DepotTest {
 protected:
  void SetUp() override {
    DepotTest::SetUp();
    Site(1);
  }
  // The order is added without targets. A test sets them through the returned handle, which points
  // at the entry in the state.
  Ref<StockOrder> Saved(bool enabled, const std::string& route = "road") {
    auto o = Ref<StockOrder>::New();
    o.Mut().Zone = 1;
    o.Mut().Enabled = enabled;
    o.Mut().Route = route;
    state().Logistics.Mut().Orders.Add(o);
    return o;
  }
};

TEST_F(DepotOrders, RowsAndSummaryWithoutASavedOrder) {
  const auto texts = Camp();
  for (const char* label : {"MEDICAL", "FOOD", "GOLD", "TIMBER", "IRON"}) EXPECT_TRUE(Has(texts, label)) << label;
  // A row reads held / target. With a target of 0 nothing can be missing, so the text stays dim.
  const auto food = Find(texts, "0 / 0");
  ASSERT_TRUE(food);
  EXPECT_EQ(food->Color, ZivurUvuv::Dim);
  EXPECT_TRUE(Has(texts, "NO SAVED ORDER: NOTHING IS HAULED TO THIS DEPOT"));
  EXPECT_TRUE(Has(texts, "ORDER WEIGHT 0/400"));
  EXPECT_EQ(Control("camp.depots.order.save"), (Quorvane::Engine::Rectangle{1050, 594, 278, 36}));
}

TEST_F(DepotOrders, ShortAndProtectedRows) {
  auto o = Saved(true);
  o.Mut().Food = 100_m;
  o.Mut().Gold = 200_m;
  auto stock = Stock(1, {{"gold", 50_m}});
  // The protected amount is part of the 50 held and not added to it; the row repeats it in
  // brackets.
  stock.Mut().Protected.Set("gold", 12.5_m);
  auto texts = Camp();
  const auto food = Find(texts, "0 / 100");
  ASSERT_TRUE(food);
  EXPECT_EQ(food->Color, ZivurUvuv::Danger);
  const auto gold = Find(texts, "50 / 200 (12.5 PROTECTED)");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->Color, ZivurUvuv::Good);
  // The summary names just the goods with a target, so medical, timber and iron are left out.
  EXPECT_TRUE(Has(texts, "SAVED: ON / FOOD 100 / GOLD 200 / ROAD / RESTOCKS BELOW 50% OF A TARGET"));
  EXPECT_EQ(Find(texts, "SAVED: ")->Color, ZivurUvuv::Accent);

  o.Mut().Enabled = false;  // a disabled order is never short
  texts = Camp();
  EXPECT_EQ(Find(texts, "0 / 100")->Color, ZivurUvuv::Dim);
  EXPECT_EQ(Find(texts, "SAVED: ")->Color, ZivurUvuv::Dim);
}

TEST_F(DepotOrders, EnabledOrderWithoutTargets) {
  Saved(true);
  EXPECT_TRUE(Has(Camp(), "SAVED: ON / NO TARGETS / ROAD / RESTOCKS BELOW 50% OF A TARGET"));
}

TEST_F(DepotOrders, SteppersStayWithinTheirLimits) {
  Camp();
  panel().DraftMedical = 4_m;
  // A step down from 4 would pass below 0 and stops there instead.
  Press("order.medical.down");
  EXPECT_EQ(panel().DraftMedical, 0_m);

  // Iron (step 5, weight 3): 386 of weight leaves no room for 15 more.
  panel().DraftFood = 386_m;
  const Probe up = Press("order.iron.up");
  EXPECT_EQ(panel().DraftIron, 0_m);
  EXPECT_EQ(up.Tip, "Targets would exceed the depot's 400 weight.");
  // One iron step adds 5 x 3 = 15 of weight, and food weighs 1 each. So 386 would end at 401 and
  // is refused, while 385 ends at exactly 400, which is still allowed.
  panel().DraftFood = 385_m;
  Press("order.iron.up");
  EXPECT_EQ(panel().DraftIron, 5_m);
  EXPECT_TRUE(Has(Camp(), "ORDER WEIGHT 400/400"));

  // Drafts beyond the limit (as a saved order may load them) cannot be saved.
  panel().DraftFood = 500_m;
  const auto texts = Camp();
  // The 5 iron from the step above are still in the draft: 500 + 15 = 515.
  EXPECT_EQ(Find(texts, "ORDER WEIGHT 515/400")->Color, ZivurUvuv::Danger);
  EXPECT_EQ(Press("order.save").Tip, "Targets exceed the depot's carrying weight.");
}

TEST_F(DepotOrders, SaveSendsThePayloadInMemberOrder) {
  Camp();
  panel().DraftFood = 100_m;
  panel().DraftGold = 200_m;
  panel().DraftMedical = 20_m;
  panel().DraftOffRoad = true;
  Press("order.enabled");
  EXPECT_TRUE(panel().DraftEnabled);
  // The text is compared as a whole, so the order of the members counts: route stands between
  // medical and timber. Drafts that were not touched are sent as 0 and not left out.
  EXPECT_EQ(
      Order(Press("order.save")),
      R"(stock-order | 1 | {"enabled":true,"food":100,"gold":200,"medical":20,"route":"off-road","timber":0,"iron":0})");
  Press("order.route");
  EXPECT_FALSE(panel().DraftOffRoad);
  // A defeated company lists no depot; the section alone says why.
  state().Phase = "Defeated";
  for (const char* id : {"order.save", "order.auto-recall"}) {
    // The draw call is handed to Try directly, so the section's buttons can be tried without the
    // depot list around it.
    const Probe p = Try("camp.depots." + std::string(id),
                        [this](ScreenContext& ctx) { panel().DrawDepotOrder(ctx, 1, "1", {}, {}); });
    EXPECT_EQ(p.Tip, "The company is defeated.") << id;
    EXPECT_FALSE(p.Sent) << id;
  }
}

TEST_F(DepotOrders, AutoRecallFlips) {
  EXPECT_TRUE(Has(Camp(), "AUTO-RECALL: OFF"));
  EXPECT_EQ(Order(Press("order.auto-recall")), "auto-recall | 1 | on");
  // The list holds the zones with automatic recall. Zone 1 stands second, so a look at the first
  // entry would not be enough. The click itself does not change this state; the button just sends
  // the opposite of what it finds here.
  state().Logistics.Mut().AutoRecall = Quorvane::Core::List<std::int32_t>{3, 1};
  EXPECT_TRUE(Has(Camp(), "AUTO-RECALL: ON"));
  EXPECT_EQ(Order(Press("order.auto-recall")), "auto-recall | 1 | off");
}

}  // namespace
}  // namespace Brindlemoor::Testing
