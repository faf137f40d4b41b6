// The MARKET tab on the recording device: the view tabs and their counts, the
// dispatch, the footer, the category column, the market widgets (stepper,
// pager, price chart), and BROWSE's buying: selection repair, quantity
// presets, purse and load lines, the LOWEST chip, paging, the orders sent with
// their exact values, the two-click cancel, gear condition texts, and a world
// document full of faults that still draws.
#include <cmath>
#include <string>
#include <vector>

#include "Brindlemoor/market/MarketWidgets.h"
#include "MarketTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::Rectangle;
using C = ZivurUvuvConstants;

// Expected values are parsed from text, so no binary floating-point rounding gets into the
// comparisons.
Decimal D(const char* text) { return Decimal::Parse(text); }

// --- The frame ---------------------------------------------------------------------------

TEST_F(MarketTest, TabLabelsCountOwnListingsAndItemsAtTheExchange) {
  // The one listing belongs to another company, so both labels must appear without a count in
  // brackets.
  World({Listing("L1", "c2", "timber", "5", "1")});
  Draw();
  EXPECT_TRUE(Shows("MY LISTINGS"));
  EXPECT_TRUE(Shows("VAULT"));

  // L1, L2 and G1 make the three of the label. L3 has another seller, and the seller "C1" of G2
  // does not match "c1", because ids compare with their case.
  World({Listing("L1", "c1", "timber", "5", "1"), Listing("L2", "c1", "iron", "5", "1"),
         Listing("L3", "c2", "iron", "5", "1")},
        {Gear("G1", "c1", "sword", "3"), Gear("G2", "C1", "sword", "3")});
  auto& items = state.Mut().Equipment.Mut().Items;
  // Only i1 and i2 count for the vault: i3 lies elsewhere, i4 has another owner, and the place
  // "exchange" of i5 differs in case.
  items.Add(Item("i1", "c1", "Exchange"));
  items.Add(Item("i2", "c1", "Exchange"));
  items.Add(Item("i3", "c1", "HomeDepot"));
  items.Add(Item("i4", "c2", "Exchange"));
  items.Add(Item("i5", "c1", "exchange"));
  // Goods at the exchange do not add to the vault's number, which stays at the two items.
  state.Mut().Exchange.Set("timber", D("40"));
  Draw();
  EXPECT_TRUE(Shows("MY LISTINGS (3)"));
  EXPECT_TRUE(Shows("VAULT (2)"));
  // Right-aligned: BROWSE starts at 716 and VAULT ends at 1318.
  EXPECT_EQ(Control("market.tab.browse"), (Rectangle{716, 228, 132, 40}));
  // Neighbouring tabs are six pixels apart: 716 + 132 + 6 = 854, then 972 and 1182. The widths
  // depend on the labels, so a changed count can move the tabs to the left of it.
  EXPECT_EQ(Control("market.tab.sell"), (Rectangle{854, 228, 112, 40}));
  EXPECT_EQ(Control("market.tab.mine"), (Rectangle{972, 228, 204, 40}));
  EXPECT_EQ(Control("market.tab.vault"), (Rectangle{1182, 228, 136, 40}));
}

TEST_F(MarketTest, ATabClickShowsItsViewFromPageOneAndKeepsTheSelection) {
  std::vector<std::string> market;
  // Prices rise with the index from 1.10 to 1.29, so the sorted order equals the order of
  // creation. A page has nine rows, which makes three pages of nine, nine and two.
  for (int i = 0; i < 20; ++i)
    market.push_back(Listing("L" + std::to_string(100 + i), "c2", "timber", "5", "1." + std::to_string(10 + i)));
  World(market);
  Draw();
  EXPECT_TRUE(Shows("PAGE 1 OF 3"));
  ClickControl("market.page.next");
  ClickControl("market.page.next");
  EXPECT_EQ(M().Page, 2);
  // The second row of the third page is entry 2 x 9 + 1 = 19 counted from zero, which is L119.
  ClickControl("market.row.1");
  EXPECT_EQ(M().SelectedListing, "L119");

  ClickControl("market.tab.sell");
  EXPECT_EQ(M().View, MarketView::Sell);
  EXPECT_EQ(M().Page, 0);
  // The heading of the category column belongs to the Browse view, so its absence shows that
  // another view was drawn.
  EXPECT_FALSE(Shows("RESOURCES"));
  EXPECT_TRUE(Shows("ESC RETURNS TO THE FIELD"));
  ClickControl("market.tab.browse");
  EXPECT_TRUE(Shows("PAGE 1 OF 3"));
  EXPECT_EQ(M().SelectedListing, "L119");

  // The open view's tab does nothing.
  M().Page = 1;
  // Page 1 is set by hand first: had the click been treated as a change of view, the page would go
  // back to 0.
  ClickControl("market.tab.browse");
  EXPECT_EQ(M().Page, 1);
}

TEST_F(MarketTest, EveryViewHasItsTabAndAStartOptionOpensIt) {
  for (MarketView view : {MarketView::Sell, MarketView::Mine, MarketView::Vault}) {
    M().View = view;
    Draw();
    EXPECT_FALSE(Shows("RESOURCES"));
    EXPECT_TRUE(Shows("THE NATIONAL EXCHANGE"));
    EXPECT_TRUE(Control("market.tab.vault"));
  }
  // The view name matches in any case, and an unknown one falls back to Browse. The category must
  // match exactly, so "Iron" and "gold" both end at timber. The EQUIPMENTMARKET tab changes the
  // default category to weapons, but a category given as an option wins over it.
  const std::vector<std::pair<std::vector<std::string>, std::pair<MarketView, std::string>>> cases = {
      {{"--market-view", "vault", "--market-category", "armor"}, {MarketView::Vault, "armor"}},
      {{"--market-view", "Mine", "--market-category", "iron"}, {MarketView::Mine, "iron"}},
      {{"--market-view", "SHOP", "--market-category", "gold"}, {MarketView::Browse, "timber"}},
      {{"--market-category", "Iron"}, {MarketView::Browse, "timber"}},
      {{"--tab", "EQUIPMENTMARKET"}, {MarketView::Browse, "weapons"}},
      {{"--tab", "EQUIPMENTMARKET", "--market-category", "tools"}, {MarketView::Browse, "tools"}},
  };
  for (const auto& [arguments, expected] : cases) {
    Make(arguments);
    EXPECT_EQ(game->Market->View, expected.first) << arguments[1];
    EXPECT_EQ(game->Market->Category, expected.second) << arguments[1];
  }
}

TEST_F(MarketTest, FooterCountsIdleRunnersShipmentsAndQueuedErrands) {
  // The change runs on the new troop before it is added, so each line below states just what sets
  // that runner apart.
  const auto add = [&](const std::string& id, const std::string& job, auto change) {
    auto t = Ref<TroopState>::New();
    t.Mut().SetId(id);
    t.Mut().JobId = job;
    change(t.Mut());
    state.Mut().Troops.Add(t);
  };
  // This runner has to stay first in the list: the second half of the test removes index 0 to
  // leave no runner idle.
  add("r1", "supply-runner", [](TroopState&) {});                                  // idle
  add("r2", "supply-runner", [](TroopState& t) { t.TrainingJobId = "pikeman"; });  // in training
  add("r3", "supply-runner", [](TroopState& t) { t.Health = 0; });                 // fallen
  add("r4", "supply-runner", [](TroopState&) {});                                  // on a shipment
  add("r5", "supply-runner", [](TroopState& t) { t.Assignment = "depot-post"; });  // posted
  add("f1", "farmer", [](TroopState&) {});
  auto shipment = Ref<Quorvane::Domain::ShipmentState>::New();
  shipment.Mut().RunnerId = "r4";
  // A delivered shipment still counts as moving and still keeps r4 from being idle.
  shipment.Mut().Delivered = true;
  state.Mut().Shipments.Add(shipment);
  auto queue = Ref<Quorvane::Domain::WorkQueueState>::New();
  // Three of these four orders are errands for the footer; craft is not one of them.
  for (const char* kind : {"craft", "deposit", "collect-gear", "collect"}) {
    auto order = Ref<Quorvane::Domain::QueuedWork>::New();
    order.Mut().Kind = kind;
    queue.Mut().Orders.Add(order);
  }
  state.Mut().WorkQueue = queue;
  Draw();
  // The total of three fits r1, r4 and r5, with the runner in training and the fallen one left
  // out. The farmer has another job and is no part of it.
  const auto runners = Find("1 OF 3 SUPPLY RUNNERS IDLE");
  ASSERT_TRUE(runners);
  EXPECT_EQ(runners->X, 52);
  EXPECT_EQ(runners->Y, 840);
  EXPECT_EQ(runners->Tint, C::Good);
  EXPECT_EQ(At(352, 840), "1 SHIPMENTS MOVING / 3 QUEUED");
  const auto fills = Fills();
  EXPECT_NE(std::find_if(fills.begin(), fills.end(),
                         [](const auto& f) {
                           return f.first == Rectangle{44, 826, 1278, 1};
                         }),
            fills.end());

  // Beside the guide card; no runner idle.
  state.Mut().Troops.RemoveAt(0);
  // With a guide present the footer starts 298 pixels further right: its texts move from 52 to 350
  // and from 352 to 650. The rule above it keeps its right end, as 44 + 1278 and 342 + 980 are
  // both 1322.
  game->GuideView->Guide = Quorvane::Domain::TutorialGuide();
  Draw();
  const auto none = Find("0 OF 2 SUPPLY RUNNERS IDLE");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->X, 350);
  EXPECT_EQ(none->Tint, C::Accent);
  EXPECT_EQ(At(650, 840), "1 SHIPMENTS MOVING / 3 QUEUED");
  const auto beside = Fills();
  EXPECT_NE(std::find_if(beside.begin(), beside.end(),
                         [](const auto& f) {
                           return f.first == Rectangle{342, 826, 980, 1};
                         }),
            beside.end());
}

TEST_F(MarketTest, CategoryColumnCountsAndSwitchesSubjects) {
  // Resources are counted in units on offer and gear in listings: timber shows 30 + 12.5 = 42.5
  // and iron 5 + 5 = 10, while the sword and the bow make 2 weapons. Rows are 34 apart.
  World({Listing("L1", "c2", "timber", "30", "2"), Listing("L2", "c2", "timber", "12.5", "2.4"),
         Listing("L4", "c3", "iron", "5", "4"), Listing("L5", "c3", "iron", "5", "5"),
         Listing("L6", "c3", "food", "0", "1")},
        {Gear("G1", "c2", "sword", "3"), Gear("G2", "c2", "bow", "4"), Gear("G3", "c2", "shield", "5")});
  Draw();
  ASSERT_TRUE(Find("42.5"));
  EXPECT_EQ(Find("42.5")->Y, 356 + 12);  // the second resource row
  EXPECT_EQ(Find("10")->Y, 390 + 12);
  EXPECT_EQ(Find("2")->Y, 492 + 12);  // weapons
  EXPECT_EQ(Find("1")->Y, 526 + 12);  // shields
  EXPECT_EQ(Find("TIMBER")->Tint, C::MarketGold);
  // Nothing was clicked yet: drawing picks the cheapest timber listing by itself.
  EXPECT_EQ(M().SelectedListing, "L1");

  M().Page = 0;
  ClickControl("market.category.iron");
  EXPECT_EQ(M().Category, "iron");
  EXPECT_EQ(M().SelectedListing, "L4");  // chosen in the same frame
  ClickControl("market.row.1");
  EXPECT_EQ(M().SelectedListing, "L5");
  ClickControl("market.category.iron");  // already selected: nothing changes
  // A second choice of the same category would have put the selection back to L4, the cheapest.
  EXPECT_EQ(M().SelectedListing, "L5");

  // The category id and its label differ: "off-hand" is shown as SHIELDS, and its listings come
  // from the gear table.
  ClickControl("market.category.off-hand");
  EXPECT_EQ(M().Category, "off-hand");
  EXPECT_EQ(M().SelectedListing, "G3");
  EXPECT_TRUE(Shows("SHIELDS"));
  EXPECT_TRUE(Shows("USED GEAR, ONE PER LISTING"));
}

// --- Widgets -------------------------------------------------------------------------------

class MarketWidgetTest : public MarketTest {
 protected:
  // Draws one stepper outside of a full frame and returns the value after that draw. A click on
  // plus or minus can be put in first, and the drawn texts are left in the fixture for the caller
  // to check.
  Decimal Step(const char* value, const char* step, const char* min, const char* max, bool clickPlus = false,
               bool clickMinus = false) {
    auto& c = *game->Canvas;
    if (clickPlus || clickMinus) {
      // The buttons stand at both ends of the stepper, minus at x 100 and plus 150 further right;
      // the offsets 19 and 17 land inside them.
      Point(clickPlus ? 100 + 150 + 19 : 100 + 19, 500 + 17);
      c.ClickPoint = c.Pointer;
      c.ClickPending = true;
    }
    device.ClearRecords();
    ScreenContext ctx = game->Screens();
    MarketWidgets w(ctx);
    const Decimal result = w.Stepper(100, 500, D(value), D(step), D(min), D(max), false, "test");
    // No frame runs here to use up the click, so it is cleared by hand; otherwise the next stepper
    // or pager drawn could take it again.
    c.ClickPending = false;
    texts.clear();
    for (const auto* r : device.Texts()) texts.push_back(r->Text);
    return result;
  }
};

TEST_F(MarketWidgetTest, StepperRoundsToTwoDecimalsHalvesToEvenAndClamps) {
  struct Case {
    const char *value, *min, *max, *result;
  };
  // Both 12.345 and 12.355 lie halfway and go to the even digit, 12.34 and 12.36. When the minimum
  // is above the maximum, as with 3 and 1, the minimum wins, whether the value lies above or below
  // it.
  const std::vector<Case> cases = {
      {"12.345", "0", "100", "12.34"},
      {"12.355", "0", "100", "12.36"},
      {"12.5", "0", "100", "12.5"},
      {"150", "0", "100", "100"},
      {"-3", "0", "100", "0"},
      {"5", "3", "1", "3"},
      {"0", "3", "1", "3"},
      {"0.5", "0.5", "0.5", "0.5"},
  };
  // Compared as text, because 12.5 and 12.50 are equal as numbers and the digits matter here: the
  // result must not be padded to two decimals.
  for (const Case& c : cases) EXPECT_EQ(Step(c.value, "1", c.min, c.max).ToString(), c.result) << c.value;
}

TEST_F(MarketWidgetTest, StepperMultipliesTheStepWhileShiftOrControlIsHeld) {
  auto& c = *game->Canvas;
  EXPECT_EQ(Step("2", "0.1", "0", "1000", true), D("2.1"));
  // Shift makes the step ten times as large, 2 + 10 x 0.1 = 3, and Control a hundred times, 2 +
  // 100 x 0.1 = 12.
  c.ScriptHeld.insert(Quorvane::Engine::Keys::LeftShift);
  EXPECT_EQ(Step("2", "0.1", "0", "1000", true), D("3"));
  c.ScriptHeld.insert(Quorvane::Engine::Keys::RightControl);  // Control wins over Shift
  EXPECT_EQ(Step("2", "0.1", "0", "1000", true), D("12"));
  c.ScriptHeld.clear();
  // The box shows the value after this frame's "-" click.
  EXPECT_EQ(Step("2", "1", "0", "10", false, true), D("1"));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "1"; }));
  // The minus click at the minimum would give -1 and is clamped back to 0.
  EXPECT_EQ(Step("0", "1", "0", "10", false, true), D("0"));
}

TEST_F(MarketWidgetTest, PagerIsEnabledOnlyWhereThereIsAPageToGoTo) {
  ScreenContext ctx = game->Screens();
  MarketWidgets w(ctx);
  // The pager takes the page by reference and changes it itself on a click. Records are cleared
  // first, so the texts are those of this one pager.
  const auto pager = [&](std::int32_t& page, std::int32_t pages) {
    device.ClearRecords();
    w.Pager(page, pages, 978, 784);
    texts.clear();
    for (const auto* r : device.Texts()) texts.push_back(r->Text);
  };
  // Pages count from zero in the code and from one in the label, so page 2 of 3 is the last.
  std::int32_t page = 0;
  pager(page, 1);
  // With a single page nothing is drawn, neither buttons nor label.
  EXPECT_TRUE(texts.empty());
  pager(page, 3);
  EXPECT_TRUE(Shows("PAGE 1 OF 3"));
  EXPECT_FALSE(Enabled("<"));
  EXPECT_TRUE(Enabled(">"));
  page = 2;
  pager(page, 3);
  EXPECT_TRUE(Shows("PAGE 3 OF 3"));
  EXPECT_TRUE(Enabled("<"));
  EXPECT_FALSE(Enabled(">"));
  // The pager hangs to the left of its x: the "<" button begins 196 before 978, and this point
  // lies inside it.
  Point(978 - 196 + 20, 784 + 15);
  game->Canvas->ClickPoint = game->Canvas->Pointer;
  game->Canvas->ClickPending = true;
  pager(page, 3);
  EXPECT_EQ(page, 1);
}

TEST_F(MarketWidgetTest, PriceChartOfAFlatSeriesSitsAtMidHeight) {
  ScreenContext ctx = game->Screens();
  MarketWidgets w(ctx);
  const auto sale = [](std::int64_t tick, const char* price, const char* kind = "resource",
                       const char* item = "timber") {
    // Quality 4, amount 3 and seller c2 are the same for all sales of this test; the labels "3
    // timber" and "(Q4)" below come from them.
    return MarketSaleView{tick, "s", kind, item, 4, D("3"), D(price), "c2"};
  };
  // Draws the chart alone and returns its latest point's square (Highlight, 5 x 5).
  const auto chart = [&](const std::vector<MarketSaleView>& sales, const char* unit) -> std::optional<Rectangle> {
    Fills();  // flushes what was drawn before
    device.ClearRecords();
    w.PriceHistory(1006, 622, 316, sales, unit);
    texts.clear();
    for (const auto* r : device.Texts()) texts.push_back(r->Text);
    // Colour and width together pick out the square. It is centred on its point with two pixels on
    // each side, so a point at (1314, 677) gives a square at (1312, 675).
    for (const auto& [r, color] : Fills()) {
      if (color == C::MarketGold && r.Width == 5) return r;
    }
    return std::nullopt;
  };
  // Box (1006, 644, 316, 66): points from x 1014 to 1314, flat at y 644 + 33.
  EXPECT_EQ(chart({sale(100, "2.00"), sale(200, "2.00")}, "timber"), (Rectangle{1312, 675, 5, 5}));
  EXPECT_TRUE(Shows("2.00"));
  EXPECT_TRUE(Shows("3 timber"));

  // Equal ticks spread nothing; the highest price sits at the top.
  EXPECT_EQ(chart({sale(100, "1"), sale(100, "3", "equipment", "sword")}, ""), (Rectangle{1012, 652, 5, 5}));
  // With both sales at tick 100 the latest stays at the left end, x 1014, and as the higher price
  // it sits at y 654, ten below the top of the box. An equipment sale is labelled with name and
  // quality instead of amount and unit.
  EXPECT_TRUE(Shows("Arming sword (Q4)"));

  // A line needs two points, so with no sale or just one there is no square and a sentence takes
  // its place.
  EXPECT_FALSE(chart({}, "timber"));
  EXPECT_TRUE(Shows("NO SALES YET"));
  EXPECT_FALSE(chart({sale(5, "1")}, "timber"));
  EXPECT_TRUE(Shows("ONE SALE SO FAR"));
}

// --- Buying resources ----------------------------------------------------------------------

TEST_F(MarketTest, QuantityPresetsPurseUseAndThePurseSentence) {
  Purse("25");
  World({Listing("L1", "c2", "timber", "30", "2.00")});
  Draw();
  EXPECT_EQ(M().SelectedListing, "L1");
  // The purse would pay for 12 of the 30 units, but the preset stops at 10. Those cost 20 of 25
  // gold, hence 80% and 5.00 left.
  EXPECT_EQ(M().BuyQuantity, D("10"));
  EXPECT_TRUE(Enabled("BUY 10 TIMBER"));
  EXPECT_TRUE(Shows("80%"));
  EXPECT_TRUE(Shows("5.00"));  // purse after

  // MAX is what the purse can pay in whole units: 25 / 2.00 = 12.5, cut to 12.
  ClickControl("market.quantity.max");
  EXPECT_EQ(M().BuyQuantity, D("12"));
  EXPECT_TRUE(Shows("BUY 12 TIMBER"));

  // ALL takes the whole listing whatever the purse holds: 30 x 2.00 = 60.00, which is 240% of 25
  // and leaves -35.00. The quantity is allowed to stand; it is the order that is blocked.
  ClickControl("market.quantity.all");
  EXPECT_EQ(M().BuyQuantity, D("30"));
  ASSERT_TRUE(Find("240%"));
  EXPECT_EQ(Find("240%")->Tint, C::Danger);
  ASSERT_TRUE(Find("-35.00"));
  EXPECT_EQ(Find("-35.00")->Tint, C::Danger);
  EXPECT_TRUE(Shows("60.00"));
  EXPECT_FALSE(Enabled("BUY 30 TIMBER"));
  HoverControl("market.buy");
  EXPECT_EQ(game->TipText, "The exchange purse holds 25.00 gold. Send gold from the Vault.");

  // An empty purse: one unit, a full bar, no percentage.
  state.Mut().Exchange.Remove("gold");
  // The quantity is preset when a listing is newly selected, so the selection is dropped to make
  // the next draw choose again; the 30 would otherwise stay.
  M().SelectedListing.reset();
  Draw();
  EXPECT_EQ(M().BuyQuantity, D("1"));
  EXPECT_TRUE(Shows("-"));
  EXPECT_FALSE(Enabled("BUY 1 TIMBER"));
  HoverControl("market.buy");
  EXPECT_EQ(game->TipText, "The exchange purse holds 0.00 gold. Send gold from the Vault.");
}

TEST_F(MarketTest, SelectionPresetsTheQuantityFromThePurse) {
  struct Case {
    const char *purse, *amount, *price, *quantity;
  };
  // The preset is the smallest of ten, the whole units the purse can pay and the amount on offer,
  // but at least one unit unless the listing holds less. So 9.99 at price 1 gives 9, a purse of 1
  // or -5 at price 2 gives 1, and an amount of 0.5 gives 0.5.
  const std::vector<Case> cases = {
      {"25", "30", "2.00", "10"}, {"25", "30", "5", "5"},     {"25", "4", "1", "4"}, {"1", "30", "2", "1"},
      {"-5", "30", "2", "1"},     {"100", "0.5", "1", "0.5"}, {"0", "30", "0", "1"}, {"9.99", "30", "1", "9"},
  };
  for (const Case& c : cases) {
    Purse(c.purse);
    // L1 has the same id in each case, so without this the quantity of the case before would be
    // kept.
    M().SelectedListing.reset();
    World({Listing("L1", "c2", "timber", c.amount, c.price)});
    Draw();
    EXPECT_EQ(M().BuyQuantity, D(c.quantity)) << c.purse << " " << c.amount << " " << c.price;
  }
}

TEST_F(MarketTest, AListingOfHalfAUnitStaysAtHalfAUnit) {
  Purse("100");
  M().Category = "medical";
  // With half a unit on offer the usual minimum of one unit would exceed the listing, so lower and
  // upper bound are both 0.5 and none of the four buttons can move the quantity.
  World({Listing("M1", "c2", "medical", "0.5", "3")});
  Draw();
  for (const char* control :
       {"market.quantity.plus", "market.quantity.minus", "market.quantity.all", "market.quantity.max"}) {
    ClickControl(control);
    EXPECT_EQ(M().BuyQuantity, D("0.5")) << control;
  }
  EXPECT_TRUE(Shows("BUY 0.5 MEDICAL"));
  ClickControl("market.buy");
  EXPECT_EQ(Sent(), "buy|M1|0.5");
}

TEST_F(MarketTest, AFreeListingAffordsNothingByThePurseButMayBeBought) {
  // With a price of zero there is no number of units that uses up the purse, so MAX is disabled,
  // while ALL depends on the amount alone and the preset falls to one unit.
  World({Listing("L1", "c2", "timber", "8", "0")});
  Draw();
  EXPECT_EQ(M().BuyQuantity, D("1"));
  EXPECT_FALSE(Enabled("MAX"));
  EXPECT_TRUE(Enabled("ALL"));
  EXPECT_TRUE(Enabled("BUY 1 TIMBER"));
  ClickControl("market.buy");
  EXPECT_EQ(Sent(), "buy|L1|1");
}

TEST_F(MarketTest, RunnerLoadsOfAPurchase) {
  struct Case {
    const char *resource, *quantity, *loads, *weight;
  };
  // A load carries 50 weight: 50 food fit in one, 50.5 need a second, and 30 iron at 3 each weigh
  // 90 and need two. The number of loads is rounded up and is at least one, even for the unknown
  // resource, which weighs 0.
  const std::vector<Case> cases = {
      {"timber", "7", "1", "14"},    {"iron", "30", "2", "90"},        {"food", "50", "1", "50"},
      {"food", "50.5", "2", "50.5"}, {"medical", "0.5", "1", "0.005"}, {"gold", "10", "1", "0.10"},
      {"unknown", "9", "1", "0"},
  };
  for (const Case& c : cases) {
    const auto [loads, weight] = MarketScreen::Loads(c.resource, D(c.quantity));
    // The text form also checks the digits carried, such as 0.10 for ten gold at 0.01 each.
    EXPECT_EQ(loads.ToString(), c.loads) << c.resource << " " << c.quantity;
    EXPECT_EQ(weight.ToString(), c.weight) << c.resource << " " << c.quantity;
  }
  Purse("200");
  M().Category = "iron";
  World({Listing("I1", "c2", "iron", "30", "1")});
  Draw();
  ClickControl("market.quantity.all");
  EXPECT_TRUE(Shows("2 (90 WEIGHT)"));
  EXPECT_TRUE(Shows("30 x 1.00"));
}

TEST_F(MarketTest, BuyingSendsTheQuantityWithTheDigitsItCarries) {
  Purse("1000");
  World({Listing("L1", "c2", "timber", "12.5", "2.00")});
  Draw();
  ClickControl("market.buy");
  // The order carries "10" and not "10.00", and after ALL it carries "12.5": the quantity is not
  // formatted like a price.
  EXPECT_EQ(Sent(), "buy|L1|10");
  EXPECT_EQ(game->PendingCommand->ExpectedRevision, 7);
  // Pending: the order buttons are disabled, the stepper is not.
  Draw();
  EXPECT_FALSE(Enabled("BUY 10 TIMBER"));
  EXPECT_TRUE(Enabled("+"));
  // Clearing the pending command stands for its completion and enables BUY again for the second
  // order.
  game->PendingCommand.reset();
  ClickControl("market.quantity.all");
  ClickControl("market.buy");
  EXPECT_EQ(Sent(), "buy|L1|12.5");

  // Outside trading nothing can be bought.
  game->PendingCommand.reset();
  // The quantity survives the change of phase; the button still names 12.5 and is merely disabled,
  // with the reason in its tip.
  state.Mut().Phase = "Preparation";
  Draw();
  EXPECT_FALSE(Enabled("BUY 12.5 TIMBER"));
  HoverControl("market.buy");
  EXPECT_EQ(game->TipText, "Trading starts with defense.");
}

TEST_F(MarketTest, SelectionPrefersOtherCompaniesListings) {
  // The own listing is the cheaper of the two, so choosing by price alone would give L1.
  World({Listing("L1", "c1", "timber", "8", "1.00"), Listing("L2", "c2", "timber", "8", "2.00")});
  Draw();
  EXPECT_EQ(M().SelectedListing, "L2");
  EXPECT_TRUE(Shows("BUY FROM"));
  // The own listing is still there to click, marked in the seller column.
  const auto own = Find("YOUR LISTING");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->X, 640);
  EXPECT_EQ(own->Y, 428 + 13);
  EXPECT_EQ(own->Tint, C::MarketSteel);
  // Row 0 is L1, as the table is still sorted by price. Selecting it turns the panel from buying
  // to cancelling.
  ClickControl("market.row.0");
  EXPECT_EQ(M().SelectedListing, "L1");
  EXPECT_TRUE(Shows("CANCEL LISTING"));

  // Alone, the own listing is chosen; a selection that vanished is replaced at once.
  World({Listing("L1", "c1", "timber", "8", "1.00", "2")});
  M().SelectedListing = "L2";
  Draw();
  EXPECT_EQ(M().SelectedListing, "L1");
  // The words now appear twice, once in the seller column and once in the panel of the selected
  // listing.
  EXPECT_EQ(All("YOUR LISTING").size(), 2u);
  World({});
  Draw();
  EXPECT_FALSE(M().SelectedListing);
  EXPECT_TRUE(Shows("SELECT A LISTING TO BUY FROM IT."));
  EXPECT_TRUE(Shows("-"));
}

TEST_F(MarketTest, TenListingsMakeTwoPagesAndTheLastPageGoesWhenItsListingDoes) {
  std::vector<std::string> market;
  // Amount and price both rise with the index, so the amount in column 288 tells which listing a
  // row shows: "1" for L0 and "10" for L9.
  for (int i = 0; i < 10; ++i)
    market.push_back(
        Listing("L" + std::to_string(i), "c2", "timber", std::to_string(i + 1), "1." + std::to_string(10 + i)));
  World(market);
  Draw();
  EXPECT_TRUE(Shows("PAGE 1 OF 2"));
  // The LOWEST chip stands on the first row of page 1 only.
  const auto chip = [&] {
    int n = 0;
    for (const auto& t : All("LOWEST")) n += t.Y == 428 + 13 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(chip(), 1);
  ClickControl("market.page.next");
  EXPECT_EQ(M().Page, 1);
  Draw();
  EXPECT_TRUE(Shows("PAGE 2 OF 2"));
  // Nine rows fill page one, so the tenth listing stands alone in the first row here, and the
  // second row, 36 further down, is empty.
  EXPECT_EQ(At(288, 428 + 13), "10");
  EXPECT_EQ(At(288, 464 + 13), "");
  EXPECT_EQ(chip(), 0);

  // Nine listings are left and fit on one page. The stored page 1 no longer exists, so drawing
  // brings it back to 0, and the pager vanishes.
  market.pop_back();
  World(market);
  Draw();
  EXPECT_EQ(M().Page, 0);
  EXPECT_FALSE(Shows("PAGE 1 OF 1"));
  EXPECT_EQ(At(288, 428 + 13), "1");
}

TEST_F(MarketTest, CancellingAnOwnListingTakesTwoClicksWithinFourSeconds) {
  World({Listing("L1", "c1", "timber", "8", "1.00", "2")}, {Gear("G1", "c1", "sword", "5")});
  game->Now = 100;
  Draw();
  EXPECT_TRUE(Shows("YOUR LISTING"));
  ClickControl("market.cancel-listing");
  EXPECT_EQ(Sent(), "(nothing)");
  Draw();
  EXPECT_TRUE(Shows("CONFIRM CANCEL LISTING?"));
  // 3.9 seconds after the first click, just inside the window.
  game->Now = 103.9;
  ClickControl("market.cancel-listing");
  EXPECT_EQ(Sent(), "cancel-listing|L1|(none)");
  game->PendingCommand.reset();

  // Too late: the second click only arms it again.
  game->Now = 200;
  Draw();
  EXPECT_TRUE(Shows("CANCEL LISTING"));
  ClickControl("market.cancel-listing");
  // Exactly four seconds after the click at 200 is already too late. This click then counts as a
  // new first one, so nothing is sent and the question appears again.
  game->Now = 204;
  ClickControl("market.cancel-listing");
  EXPECT_EQ(Sent(), "(nothing)");
  Draw();
  EXPECT_TRUE(Shows("CONFIRM CANCEL LISTING?"));

  // The own gear listing cancels the same way.
  M().Category = "weapons";
  // Far beyond the window of the click at 204, so the gear listing starts unarmed and needs two
  // clicks of its own.
  game->Now = 300;
  Draw();
  EXPECT_TRUE(Shows("The item returns to your exchange stock."));
  ClickControl("market.cancel-listing");
  game->Now = 301;
  ClickControl("market.cancel-listing");
  EXPECT_EQ(Sent(), "cancel-gear-listing|G1|(none)");
}

// --- Buying gear -----------------------------------------------------------------------------

TEST_F(MarketTest, GearConditionTexts) {
  struct Case {
    std::string members;
    std::string row;
    std::string panel;
  };
  // The row shows the stored durability as a whole percentage, the panel with up to one decimal:
  // 64.25 becomes 64% and 64.3%. The panel writes "of" for a maximum of 120, but a percentage when
  // the maximum is missing, 100 or negative. A durability given as a string is not read as a
  // number and counts as 0.
  const std::vector<Case> cases = {
      {R"("durability":87,"maxDurability":120)", "Q3 / 87% DUR", "Quality 3 / durability 87 of 120 / wear 0%"},
      {R"("durability":87)", "Q3 / 87% DUR", "Quality 3 / durability 87% / wear 0%"},
      {R"("durability":87,"maxDurability":100)", "Q3 / 87% DUR", "Quality 3 / durability 87% / wear 0%"},
      {R"("durability":64.25,"permanentWear":12.5,"exceptional":true)", "Q3 / 64% DUR",
       "Quality 3, exceptional / durability 64.3% / wear 12.5%"},
      {R"("durability":"87","maxDurability":-4)", "Q3 / 0% DUR", "Quality 3 / durability 0% / wear 0%"},
  };
  Purse("50");
  M().Category = "weapons";
  for (const Case& c : cases) {
    World({}, {Gear("G1", "c2", "sword", "14.00", c.members)});
    // Drops the selection of the case before, so that the panel is built from a fresh choice of
    // the new G1.
    M().SelectedListing.reset();
    Draw();
    EXPECT_EQ(At(590, 428 + 13), c.row) << c.members;
    EXPECT_EQ(Paragraph(texts, 1006, 332), Quorvane::Engine::PixelCanvas::Readable(c.panel)) << c.members;
  }
}

TEST_F(MarketTest, GearPanelQualitiesSellerPurseAndBuying) {
  // The purse lies between the two prices: 20 - 14.00 leaves 6.00 and allows the sword, 20 - 25
  // gives -5.00 and blocks the pike.
  Purse("20");
  M().Category = "weapons";
  World({}, {Gear("G1", "c2", "sword", "14.00", R"("durability":87)"),
             Gear("G2", "c3", "pike", "25",
                  R"("recipeId":"ash-pike","affixes":[{"id":"keen","value":0.4}],"handling":0.05)")});
  Draw();
  EXPECT_EQ(M().SelectedListing, "G1");
  // Neutral and without affixes: no qualities line, the seller line follows the condition.
  const int t = 332 + 20;
  // These heights are measured from the end of the condition text. A qualities line in between
  // would push the seller down, so they also show that none was drawn.
  EXPECT_EQ(At(1006, t + 8), "SELLER");
  EXPECT_EQ(At(1086, t + 8), "Seller c2");
  EXPECT_EQ(At(1006, t + 70), "PURSE AFTER");
  EXPECT_TRUE(Shows("6.00"));
  EXPECT_TRUE(Enabled("BUY ITEM"));
  ClickControl("market.buy-item");
  // Gear is bought as a whole item, so the order has no quantity.
  EXPECT_EQ(Sent(), "buy-listed-gear|G1|(none)");
  game->PendingCommand.reset();

  ClickControl("market.row.1");
  EXPECT_EQ(M().SelectedListing, "G2");
  // The name comes from the recipe "ash-pike" and not from the template "pike".
  EXPECT_TRUE(Shows("Ash-shaft pike"));
  const std::string qualities = ZivurUvuv::AffixText({{"keen", 0.4}}) + " / HANDLING +5% ATTACK SPEED";
  bool good = false;
  // The qualities line is found by its place below the condition and by its Good tint; the text
  // built above is what a failure prints.
  for (const auto& line : texts) good = good || (line.X == 1006 && line.Y == 354 && line.Tint == C::Good);
  EXPECT_TRUE(good) << qualities;
  ASSERT_TRUE(Find("-5.00"));
  EXPECT_EQ(Find("-5.00")->Tint, C::Danger);
  EXPECT_FALSE(Enabled("BUY ITEM"));
  HoverControl("market.buy-item");
  EXPECT_EQ(game->TipText, "The exchange purse holds 20.00 gold. Send gold from the Vault.");
  // No LOWEST chip in gear tables.
  for (const auto& chip : All("LOWEST")) EXPECT_NE(chip.Y, 428 + 13);
}

TEST_F(MarketTest, EmptySubjectsAskForListings) {
  // No world is set in this test, so both subjects are drawn without a listing or a sale.
  Draw();
  EXPECT_EQ(Paragraph(texts, 288, 446),
            Quorvane::Engine::PixelCanvas::Readable(
                "No timber is listed right now. Sell your own from the Sell view, or check back as other companies "
                "list goods."));
  EXPECT_TRUE(Shows("SELECT A LISTING TO BUY FROM IT."));
  EXPECT_TRUE(Shows("NO SALES YET"));
  // Gear has its own sentence and its own prompt, and the id "accessory" appears to the player as
  // charms.
  M().Category = "accessory";
  Draw();
  EXPECT_EQ(Paragraph(texts, 288, 446),
            Quorvane::Engine::PixelCanvas::Readable(
                "No charms are listed right now. List gear you hold at the exchange from the Sell view."));
  EXPECT_TRUE(Shows("SELECT AN ITEM TO SEE ITS DETAILS."));
  EXPECT_TRUE(Shows("CHARMS"));
}

TEST_F(MarketTest, HeaderCardShowsTheSubjectsFigures) {
  // The sales give the average by amount: (2 x 3.00 + 1 x 6.00) / 3 = 4.00, where a plain mean
  // would be 4.50. The iron sale at 60.00 must stay out of it, and out of the last sale too,
  // although it is the newest.
  World({Listing("L1", "c2", "timber", "30", "2.00"), Listing("L2", "c2", "timber", "12.5", "2.40")}, {},
        {R"({"tick":1,"kind":"resource","item":"timber","amount":2,"unitPrice":3.00})",
         R"({"tick":2,"kind":"resource","item":"timber","amount":1,"unitPrice":6.00})",
         R"({"tick":3,"kind":"resource","item":"iron","amount":1,"unitPrice":60.00})"});
  Draw();
  // The subtitle (cut to the card's text width on the test device's fallback glyphs).
  EXPECT_EQ(At(368, 320), "TIMBER");
  // Compared by its beginning, since the rest of the line may be cut to the card's width.
  EXPECT_EQ(At(368, 350).rfind("RESOURCE / WEIGHT 2 PER", 0), 0u) << At(368, 350);
  // LOWEST, 24H AVERAGE, LAST SALE, AVAILABLE from x 272 + 706 - 4 x 108 - 6 = 540.
  EXPECT_EQ(At(540, 348), "2.00");
  EXPECT_EQ(At(648, 348), "4.00");
  EXPECT_EQ(At(756, 348), "6.00");
  EXPECT_EQ(At(864, 348), "42.5");
  EXPECT_EQ(At(540, 322), "LOWEST");
}

TEST_F(MarketTest, AWorldDocumentFullOfFaultsStillDraws) {
  // The largest value a Decimal can hold, so adding to the purse or multiplying it would overflow.
  state.Mut().Exchange.Set("gold", Decimal::MaxValue());
  game->ShownTick = 5;
  // The document is parsed directly, as the listing helpers would give it the right shape. It
  // mixes the largest decimals, whose products overflow, numbers like 1e300 beyond a Decimal,
  // ticks at both ends of 64 bits, whose difference overflows, wrong types, missing members, and
  // entries that are not objects at all.
  game->World = JsonElement::Parse(R"({
    "market":[
      {"id":5,"resource":"timber","sellerId":"c2","amount":79228162514264337593543950335,"unitPrice":79228162514264337593543950335},
      {"id":"x","resource":"timber","amount":-79228162514264337593543950335,"unitPrice":79228162514264337593543950335},
      {"id":"y","resource":"timber","amount":1e300,"unitPrice":"cheap"},
      {"id":"z","resource":"timber","amount":0.0000000000000000000000000001,"unitPrice":-5},
      {"id":"w","resource":"timber","amount":3,"unitPrice":0.0000000000000000000000000001,"sellerId":"c1"},
      "text", null, [1,2], {"resource":"iron","unitPrice":0,"amount":0}, {"resource":["medical"]}],
    "equipmentMarket":[
      {"id":"g","templateId":"sword","price":79228162514264337593543950335,"quality":1.5,"durability":1e300,
       "maxDurability":-3,"permanentWear":"x","affixes":[{"id":"keen","value":1e308},{"id":"nope","value":-1}, 4],
       "handling":1e308,"protection":-1e308,"weightReduction":5,"exceptional":"yes"},
      {"templateId":null,"price":-79228162514264337593543950335}, 7, {"recipeId":"nothing","templateId":"","affixes":"x"}],
    "marketSales":[
      {"tick":-9223372036854775808,"kind":"resource","item":"timber","amount":79228162514264337593543950335,"unitPrice":79228162514264337593543950335},
      {"tick":9223372036854775807,"kind":"resource","item":"timber","amount":79228162514264337593543950335,"unitPrice":-79228162514264337593543950335},
      {"tick":1.5,"kind":"resource","item":"timber"},
      {"kind":"equipment","item":"sword","tick":9223372036854775807,"unitPrice":1,"quality":99999999999},
      {"kind":"equipment","item":"sword","tick":-9223372036854775808,"unitPrice":79228162514264337593543950335},
      {"kind":"equipment","item":null}, false]
  })");
  std::vector<std::string> subjects = C::MarketResources();
  for (const auto& g : C::GearCategories()) subjects.push_back(g.Id);
  // An unknown category must also draw, since the category is a plain string that can be set to
  // anything.
  subjects.push_back("not-a-subject");
  for (const std::string& subject : subjects) {
    M().Category = subject;
    // Each round starts from the quantity, page and selection the clicks of the round before have
    // left, so faults that need an earlier click come up as well.
    for (int round = 0; round < 3; ++round) {
      EXPECT_NO_THROW(Draw()) << subject;
      for (const char* control : {"market.quantity.max", "market.quantity.all", "market.quantity.plus", "market.row.1",
                                  "market.buy", "market.buy-item", "market.page.next"}) {
        // Which controls exist depends on the subject and its listings, so an absent one is passed
        // over and is no failure.
        if (Control(control)) {
          EXPECT_NO_THROW(ClickControl(control)) << subject << " " << control;
        }
      }
      // An order sent in this round would keep the order buttons disabled in the next.
      game->PendingCommand.reset();
    }
  }
  // The other views, with the largest holdings, a null item and a null shipment, clicked through.
  state.Mut().Exchange.Set("timber", Decimal::MaxValue());
  // A debt of the largest size in the depot, the opposite extreme to the timber at the exchange.
  state.Mut().Depot.Set("food", -Decimal::MaxValue());
  state.Mut().Equipment.Mut().Items.Add(Item("i1", "c1", "Exchange"));
  // A Ref made without New holds no object, so code that walks the items or the shipments has to
  // check each entry before it reads it.
  state.Mut().Equipment.Mut().Items.Add(Ref<EquipmentItem>());
  state.Mut().Shipments.Add(Ref<Quorvane::Domain::ShipmentState>());
  for (MarketView view : {MarketView::Sell, MarketView::Mine, MarketView::Vault}) {
    M().View = view;
    // Cancelling takes two clicks, so the second round gets to what the first one merely armed.
    for (int round = 0; round < 2; ++round) {
      EXPECT_NO_THROW(Draw());
      for (const char* control :
           {"market.sell.price.plus", "market.sell.all", "market.sell.undercut", "market.sell.match",
            "market.sell.list", "market.sell.item:i1", "market.mine.cancel.w", "market.vault.amount.plus",
            "market.vault.send.food", "market.vault.collect.timber", "market.vault.collect-gear.i1"}) {
        if (Control(control)) {
          EXPECT_NO_THROW(ClickControl(control)) << control;
        }
        game->PendingCommand.reset();
      }
    }
  }
  // A purse far in debt with a listing of the largest price.
  state.Mut().Exchange.Set("gold", -Decimal::MaxValue());
  M().View = MarketView::Browse;
  M().Category = "timber";
  EXPECT_NO_THROW(Draw());
}

}  // namespace
}  // namespace Brindlemoor::Testing
