// MY LISTINGS on the recording device: the listing lines (remaining texts,
// standing chips, the six-row cut), the two-click CANCEL of resource and gear
// listings, the own sales newest first with commission and proceeds, and the
// empty view.
#include <string>
#include <vector>

#include "MarketTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using C = ZivurUvuvConstants;

// Amount and price go into the JSON without quotes, so they arrive as numbers with the digits the
// caller wrote. The tick is fixed at 100 for each sale, which leaves the position in the list to
// decide which sale is newer.
std::string Sale(const std::string& id, const std::string& seller, const std::string& amount, const std::string& price,
                 const std::string& kind = "resource", const std::string& item = "food") {
  return R"({"tick":100,"listingId":")" + id + R"(","kind":")" + kind + R"(","item":")" + item +
         R"(","quality":4,"amount":)" + amount + R"(,"unitPrice":)" + price + R"(,"sellerId":")" + seller + R"("})";
}

class MineTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    // Set after the base setup, so each test of this fixture draws the Mine view without clicking
    // its tab first.
    M().View = MarketView::Mine;
  }
};

TEST_F(MineTest, ListingLinesShowRemainingAndStanding) {
  struct Case {
    std::string name;
    std::vector<std::string> market, gear;
    std::string remaining, chip;
    bool undercut;
  };
  // The first listing of each case is the company's own. Its remaining 25 and the last argument 15
  // add up to the 40 in the text. The iron at 0.10 and the pike at 1 are cheaper but are different
  // goods, so they must not count as undercutting.
  const std::vector<Case> cases = {
      {"undercut",
       {Listing("L1", "c1", "timber", "25", "2.00", "15"), Listing("L2", "c2", "timber", "5", "1.95"),
        Listing("L3", "c2", "iron", "5", "0.10")},
       {},
       "25 OF 40",
       "UNDERCUT: LOWEST 1.95",
       true},
      {"tied",
       {Listing("L1", "c1", "timber", "25", "2.00", "15"), Listing("L2", "c2", "timber", "5", "2.00")},
       {},
       "25 OF 40",
       "LOWEST",
       false},
      {"alone", {Listing("L1", "c1", "timber", "2.5", "2.00")}, {}, "2.5 OF 2.5", "LOWEST", false},
      {"gear undercut",
       {},
       {Gear("G1", "c1", "sword", "9"), Gear("G2", "c2", "sword", "8.5"), Gear("G3", "c2", "pike", "1")},
       "1",
       "UNDERCUT: LOWEST 8.50",
       true},
      {"gear lowest", {}, {Gear("G1", "c1", "sword", "9"), Gear("G3", "c2", "pike", "1")}, "1", "LOWEST", false},
  };
  // The world of the last case stays loaded after the loop, and the check of the gear name below
  // depends on it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World(c.market, c.gear);
    Draw();
    EXPECT_EQ(At(470, 366), c.remaining);
    const auto chip = Find(c.chip);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->Tint, c.undercut ? C::Danger : C::Good);
    EXPECT_EQ(At(470, 406), "");  // only the company's own listings are lines
  }
  // A gear line names the item with its quality.
  EXPECT_EQ(At(96, 366), ZivurUvuv::GearName("sword") + " (Q3)");
}

TEST_F(MineTest, SixLinesResourcesFirstThenACount) {
  std::vector<std::string> market;
  // Prices fall from 1.5 to 1.1 as the listings are added, so plain document order would fail the
  // positions below.
  for (int i = 0; i < 5; ++i)
    market.push_back(Listing("L" + std::to_string(i), "c1", "food", "1", "1." + std::to_string(5 - i)));
  // The sword at 0.5 is cheaper than the resources yet must stand below them: price sorts within
  // each group.
  World(market, {Gear("G1", "c1", "sword", "0.5"), Gear("G2", "c1", "pike", "3")});
  Draw();
  // Resources by price first (L4 at 1.1 .. L0 at 1.5), then gear by price.
  EXPECT_TRUE(Control("market.mine.cancel.L4"));
  EXPECT_EQ(Control("market.mine.cancel.L4")->Y, 354);
  // Lines are 40 apart: L0 is the fifth at 354 + 4 x 40 = 514, G1 takes the sixth at 554, and G2
  // is left for the count.
  EXPECT_EQ(Control("market.mine.cancel.L0")->Y, 514);
  EXPECT_EQ(Control("market.mine.cancel.G1")->Y, 554);
  EXPECT_FALSE(Control("market.mine.cancel.G2"));
  EXPECT_EQ(At(96, 598), "+1 MORE LISTINGS");
}

TEST_F(MineTest, CancelTakesTwoClicksAndWaitsForTrading) {
  World({Listing("L1", "c1", "timber", "8", "1.00")}, {Gear("G1", "c1", "sword", "5")});
  game->Now = 50;
  Draw();
  EXPECT_EQ(All("CANCEL").size(), 2u);
  ClickControl("market.mine.cancel.L1");
  EXPECT_EQ(Sent(), "(nothing)");
  Draw();
  // "CONFIRM CANCEL?", as far as the device's button fits it.
  EXPECT_EQ(LabelIn("market.mine.cancel.L1").rfind("CONFIRM CANC", 0), 0u);
  // Three seconds after the first click at 50, so the cancel is still armed.
  game->Now = 53;
  ClickControl("market.mine.cancel.L1");
  EXPECT_EQ(Sent(), "cancel-listing|L1|(none)");

  // A pending command keeps the order buttons disabled, so it is cleared before the next cancel.
  game->PendingCommand.reset();
  game->Now = 100;
  ClickControl("market.mine.cancel.G1");
  ClickControl("market.mine.cancel.G1");
  EXPECT_EQ(Sent(), "cancel-gear-listing|G1|(none)");

  game->PendingCommand.reset();
  state.Mut().Phase = "Preparation";
  Draw();
  EXPECT_FALSE(EnabledControl("market.mine.cancel.L1"));
  HoverControl("market.mine.cancel.L1");
  EXPECT_EQ(game->TipText, "Trading starts with defense.");
}

TEST_F(MineTest, OwnSalesNewestFirstWithCommissionAndProceeds) {
  World({}, {},
        {Sale("S1", "c1", "1", "1"), Sale("S2", "c1", "2", "1"), Sale("S3", "c2", "50", "1"),
         Sale("S4", "c1", "1", "14.00", "equipment", "sword"), Sale("S5", "c1", "3", "1"),
         Sale("S6", "c1", "10", "1.05")});
  Draw();
  struct Row {
    std::string sold, commission, proceeds;
  };
  // The commission is five percent. Ten at 1.05 make 10.50, of which 0.525 shows as 0.53; the
  // proceeds of 9.97 are 10.50 less that rounded figure, so the two columns add up.
  const std::vector<Row> rows = {
      {"10 @ 1.05", "-0.53", "9.97"},
      {"3 @ 1.00", "-0.15", "2.85"},
      {"1 @ 14.00", "-0.70", "13.30"},
      {"2 @ 1.00", "-0.10", "1.90"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = 668 + 34 * static_cast<int>(i) + 11;
    SCOPED_TRACE(y);
    EXPECT_EQ(At(470, y), rows[i].sold);
    EXPECT_EQ(At(700, y), rows[i].commission);
    EXPECT_TRUE(Find(rows[i].proceeds));
  }
  EXPECT_EQ(At(96, 668 + 68 + 11), ZivurUvuv::GearName("sword") + " (Q4)");
  EXPECT_EQ(At(96, 668 + 11), "FOOD");
  // Five of the six sales are the company's own and four rows fit, so S1 is the one counted here.
  EXPECT_EQ(At(96, 808), "+1 EARLIER SALES");
  EXPECT_FALSE(Shows("50 @ 1.00"));
}

TEST_F(MineTest, NothingListedOrSold) {
  // The world holds a listing and a sale, both of another company, so the view must be empty by
  // ownership and not by an empty document.
  World({Listing("L1", "c2", "timber", "8", "1.00")}, {}, {Sale("S1", "c2", "1", "1")});
  Draw();
  EXPECT_EQ(Paragraph(texts, 96, 366),
            "You have no open listings. List goods or gear held at the exchange from the Sell view. To change a "
            "price, cancel and list again.");
  EXPECT_EQ(At(96, 682), "NO SALES IN THE LAST DAY");
  EXPECT_TRUE(Shows("COMPLETED SALES, LAST 24 HOURS"));
}

}  // namespace
}  // namespace Brindlemoor::Testing
