// SELL on the recording device: the default choice and its price chain, the
// choice replaced when it is no longer held, the sell aids, the capped
// quantity with the held amount's decimals, gross, commission and proceeds,
// the competition sentence, the "+N MORE ITEMS" cut, the empty column, and the
// "list", "list-gear" and "deposit-gear" orders with their exact values.
#include <string>
#include <vector>

#include "MarketTestSupport.h"
#include "Quorvane.Content/EquipmentContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using C = ZivurUvuvConstants;

Decimal D(const char* text) { return Decimal::Parse(text); }

std::string Sale(const std::string& kind, const std::string& item, const std::string& amount, const std::string& price,
                 const std::string& seller = "c2") {
  return R"({"tick":100,"kind":")" + kind + R"(","item":")" + item + R"(","amount":)" + amount + R"(,"unitPrice":)" +
         price + R"(,"sellerId":")" + seller + R"("})";
}

class SellTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    M().View = MarketView::Sell;
  }
  void Hold(const char* resource, const char* amount) { state.Mut().Exchange.Set(resource, D(amount)); }
  void Add(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) {
    state.Mut().Equipment.Mut().Items.Add(item);
  }
};

TEST_F(SellTest, TheFirstHeldThingIsChosenWithItsPriceChain) {
  struct Case {
    std::string name;
    std::vector<std::string> market, gear, sales;
    bool item;  // sword "i1" at the exchange instead of food and iron
    struct {
      std::string key, price, quantity;
    } want;
  };
  const std::vector<Case> cases = {
      // The cheapest other seller; the company's own cheaper listing does not count.
      {"lowest other",
       {Listing("L1", "c1", "food", "5", "0.50"), Listing("L2", "c2", "food", "5", "1.35"),
        Listing("L3", "c3", "food", "5", "1.20"), Listing("L4", "c2", "iron", "5", "0.10")},
       {},
       {Sale("resource", "food", "10", "3")},
       false,
       {"food", "1.20", "12.5"}},
      // No other seller: the volume-weighted average 1.125, halves to even.
      {"average",
       {Listing("L1", "c1", "food", "5", "0.50")},
       {},
       {Sale("resource", "food", "10", "1.00"), Sale("resource", "food", "10", "1.25"),
        Sale("resource", "iron", "10", "9")},
       false,
       {"food", "1.12", "12.5"}},
      {"nothing known", {}, {}, {Sale("equipment", "sword", "1", "9")}, false, {"food", "1", "12.5"}},
      // An item: the cheapest other listing of its template, else its sales, else the catalogue price.
      {"item lowest",
       {},
       {Gear("G1", "c2", "sword", "7.255"), Gear("G2", "c2", "pike", "1"), Gear("G3", "c1", "sword", "2")},
       {},
       true,
       {"item:i1", "7.26", "10"}},
      {"item average",
       {},
       {Gear("G2", "c2", "pike", "1")},
       {Sale("equipment", "sword", "1", "8.50"), Sale("equipment", "sword", "1", "9.00"),
        Sale("equipment", "pike", "1", "1")},
       true,
       {"item:i1", "8.75", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.Mut().Exchange.Clear();
    state.Mut().Equipment.Mut().Items.Clear();
    M().SellKey.reset();
    M().SellQuantity = Decimal(10);
    if (c.item) {
      Add(Item("i1", "c1", "Exchange"));
    } else {
      Hold("food", "12.5");
      Hold("iron", "3");
    }
    World(c.market, c.gear, c.sales);
    Draw();
    EXPECT_EQ(M().SellKey, c.want.key);
    EXPECT_EQ(M().SellPrice.ToString(), c.want.price);
    EXPECT_EQ(M().SellQuantity.ToString(), c.want.quantity);
  }

  // With neither a competitor nor a sale, the item takes its catalogue price.
  state.Mut().Equipment.Mut().Items.Clear();
  Add(Item("i1", "c1", "Exchange"));
  M().SellKey.reset();
  World({});
  Draw();
  const auto* sword = Quorvane::Content::EquipmentContent::Templates().TryGet("sword");
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(M().SellPrice, Decimal::Round(sword->BuyPrice, 2));
}

TEST_F(SellTest, AChoiceNoLongerHeldIsReplacedBeforeDrawing) {
  Hold("food", "5");
  Hold("timber", "7");
  World({});
  Draw();
  ClickControl("market.sell.timber");
  EXPECT_EQ(M().SellKey, "timber");
  EXPECT_EQ(M().SellQuantity, D("7"));
  M().SellPrice = D("4");
  // A click on the chosen row changes nothing.
  ClickControl("market.sell.timber");
  EXPECT_EQ(M().SellPrice, D("4"));

  // Timber sold out: food is chosen and its figures are drawn in the same frame.
  Hold("timber", "0");
  Draw();
  EXPECT_EQ(M().SellKey, "food");
  EXPECT_TRUE(Shows("SELL FOOD"));
  EXPECT_FALSE(Shows("TIMBER"));

  // An item that left the exchange (or is no longer tradable) gives way too.
  state.Mut().Exchange.Clear();
  auto item = Item("i1", "c1", "Exchange");
  Add(item);
  Draw();
  EXPECT_EQ(M().SellKey, "item:i1");
  item.Mut().PermanentWear = 100;
  Draw();
  EXPECT_FALSE(M().SellKey);
  EXPECT_TRUE(Shows("Select something held at the exchange to list it for sale."));
}

TEST_F(SellTest, SellAidsFollowTheLowestAndTheAverage) {
  struct Case {
    std::string lowest;  // another seller's price, "" for none
    bool withSales;
    bool undercut;
    std::string undercutPrice;
    bool match;
  };
  const std::vector<Case> cases = {
      {"0.01", false, false, "", false},
      {"0.02", true, true, "0.01", true},
      {"2.50", true, true, "2.49", true},
      {"", true, false, "", true},
  };
  Hold("food", "20");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lowest);
    M().SellKey.reset();
    World(c.lowest.empty() ? std::vector<std::string>{}
                           : std::vector<std::string>{Listing("L1", "c2", "food", "5", c.lowest)},
          {},
          c.withSales ? std::vector<std::string>{Sale("resource", "food", "3", "1.333")} : std::vector<std::string>{});
    Draw();
    EXPECT_EQ(EnabledControl("market.sell.undercut"), c.undercut);
    EXPECT_EQ(EnabledControl("market.sell.match"), c.match);
    M().SellPrice = D("9");
    ClickControl("market.sell.undercut");
    EXPECT_EQ(MarketData::Price(M().SellPrice), c.undercut ? c.undercutPrice : "9.00");
    ClickControl("market.sell.match");
    EXPECT_EQ(MarketData::Price(M().SellPrice), c.match ? "1.33" : (c.undercut ? c.undercutPrice : "9.00"));
  }
  HoverControl("market.sell.undercut");
  EXPECT_EQ(game->TipText, "One hundredth of a gold below the cheapest competing listing.");
}

TEST_F(SellTest, ListingQuantityProceedsAndTheOrder) {
  struct Case {
    std::string held, quantity, price;
    std::string label, gross, commission, proceeds, value;
  };
  const std::vector<Case> cases = {
      {"40", "10.5", "1.00", "LIST 10.5 FOOD AT 1.00", "10.50", "-0.53", "9.97", "food:10.5:1.00"},
      // More asked than held: the held amount, with its own decimals.
      {"4.50", "10", "2.5", "LIST 4.5 FOOD AT 2.50", "11.25", "-0.57", "10.68", "food:4.50:2.5"},
      {"3", "3", "0.01", "LIST 3 FOOD AT 0.01", "0.03", "-0.01", "0.02", "food:3:0.01"},
  };
  World({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game->PendingCommand.reset();
    Hold("food", c.held.c_str());
    Draw();
    M().SellQuantity = D(c.quantity.c_str());
    M().SellPrice = D(c.price.c_str());
    Draw();
    EXPECT_EQ(LabelIn("market.sell.list"), c.label);
    EXPECT_TRUE(EnabledControl("market.sell.list"));
    EXPECT_EQ(At(448, 562), "GROSS");
    EXPECT_TRUE(Shows(c.gross));
    const auto commission = Find(c.commission);
    ASSERT_TRUE(commission);
    EXPECT_EQ(commission->Tint, C::Danger);
    EXPECT_TRUE(Shows(c.proceeds));
    ClickControl("market.sell.list");
    EXPECT_EQ(Sent(), "list||" + c.value);
  }

  // Outside trading LIST is refused with its reason.
  game->PendingCommand.reset();
  state.Mut().Phase = "Preparation";
  HoverControl("market.sell.list");
  EXPECT_EQ(game->TipText, "Trading starts with defense.");
  ClickControl("market.sell.list");
  EXPECT_EQ(Sent(), "(nothing)");
}

TEST_F(SellTest, CompetitionSentence) {
  struct Case {
    std::vector<std::string> market;
    std::string price;
    std::string sentence;
  };
  const std::string tail = " Proceeds stay in the exchange purse until you collect them.";
  const std::vector<std::string> two = {Listing("L1", "c2", "timber", "5", "3.00"),
                                        Listing("L2", "c3", "timber", "5", "3.50"),
                                        Listing("L3", "c1", "timber", "5", "1.00")};
  const std::vector<Case> cases = {
      {two, "3.00", "Your price would be the lowest of 3 listings."},
      {two, "2.00", "Your price would be the lowest of 3 listings."},
      {two, "3.20", "1 competing listings are cheaper."},
      {two, "4.00", "2 competing listings are cheaper."},
      {{Listing("L3", "c1", "timber", "5", "1.00")}, "3.00", "No one else is selling this right now."},
  };
  Hold("timber", "10");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    World(c.market);
    Draw();
    M().SellPrice = D(c.price.c_str());
    Draw();
    EXPECT_EQ(Paragraph(texts, 448, 692), c.sentence + tail);
  }
  EXPECT_EQ(At(1208, 348), "0");  // COMPETING: the own listing is none
}

TEST_F(SellTest, GearRowsStopBelow590AndCountTheRest) {
  for (const char* r : {"food", "timber", "iron", "medical"}) Hold(r, "1");
  for (int i = 0; i < 7; ++i) Add(Item("i" + std::to_string(i), "c1", "Exchange"));
  state.Mut().Display = Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>::New();
  state.Mut().Display.Mut().ExceptionalItems.Add("i1");
  World({});
  Draw();
  // Four resources and four items (rows at 322 .. 560); the next would start at 594.
  EXPECT_TRUE(Control("market.sell.item:i3"));
  EXPECT_FALSE(Control("market.sell.item:i4"));
  EXPECT_EQ(At(88, 602), "+3 MORE ITEMS");
  EXPECT_EQ(At(52, 634), "GEAR AT HOME");
  EXPECT_EQ(At(88, 664), "NO TRADABLE GEAR AT HOME");
  EXPECT_EQ(Control("market.sell.vault"), (Quorvane::Engine::Rectangle{52, 770, 352, 32}));

  // An exceptional item is named in accent in its row and, once chosen, in the hero title.
  const auto exceptional = [&] {
    std::vector<Quorvane::Engine::TextRun> found;
    for (const auto& t : texts) {
      if (t.Tint == C::Accent && t.Text == ZivurUvuv::ItemName(state->Equipment->Items[1])) found.push_back(t);
    }
    return found.size();
  };
  EXPECT_EQ(exceptional(), 1u);
  ClickControl("market.sell.item:i1");
  Draw();
  EXPECT_EQ(exceptional(), 2u);
  EXPECT_TRUE(Shows("Q0 / 100% DURABILITY / 0% WEAR"));
  EXPECT_EQ(LabelIn("market.sell.list"), "LIST ITEM AT " + MarketData::Price(M().SellPrice));
  M().SellPrice = D("12.5");
  ClickControl("market.sell.list");
  EXPECT_EQ(Sent(), "list-gear|i1|12.5");
}

TEST_F(SellTest, NothingHeldShowsTheEmptyColumnAndHomeGearGoesToTheExchange) {
  World({});
  Draw();
  EXPECT_EQ(Paragraph(texts, 52, 326), "Nothing is held at the exchange. Send goods or gear there first.");
  EXPECT_TRUE(Shows("GEAR AT HOME"));
  EXPECT_TRUE(Shows("NO TRADABLE GEAR AT HOME"));
  EXPECT_TRUE(Shows("Select something held at the exchange to list it for sale."));
  EXPECT_FALSE(Shows("PRICE EACH"));
  const auto vault = Control("market.sell.vault");
  ASSERT_TRUE(vault);
  EXPECT_GE(vault->Y, 770);
  ClickControl("market.sell.vault");
  EXPECT_EQ(M().View, MarketView::Vault);

  // Tradable gear at home, each with SEND; other companies' items and worn-out ones are left out.
  M().View = MarketView::Sell;
  Add(Item("h1", "c1", "HomeDepot"));
  Add(Item("h2", "c2", "HomeDepot"));
  auto worn = Item("h3", "c1", "HomeDepot");
  worn.Mut().PermanentWear = 100;
  Add(worn);
  Draw();
  EXPECT_TRUE(Control("market.sell.send.h1"));
  EXPECT_FALSE(Control("market.sell.send.h2"));
  EXPECT_FALSE(Control("market.sell.send.h3"));
  ClickControl("market.sell.send.h1");
  EXPECT_EQ(Sent(), "deposit-gear|h1|(none)");
  game->PendingCommand.reset();
  game->Market->ExchangeOffRoad = true;
  ClickControl("market.sell.send.h1");
  EXPECT_EQ(Sent(), "deposit-gear|h1|off-road");

  // SEND waits for trading.
  game->PendingCommand.reset();
  state.Mut().Phase = "Preparation";
  ClickControl("market.sell.send.h1");
  EXPECT_EQ(Sent(), "(nothing)");
}

}  // namespace
}  // namespace Brindlemoor::Testing
