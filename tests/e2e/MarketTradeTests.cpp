// Selling on the MARKET tab in the real program against the test server's
// exchange: an input script lists the timber held at the exchange, cancels the
// company's own timber listing with two clicks and sends food to the vault,
// and the server's record holds the three orders with their exact values; and
// screenshots of SELL, MY LISTINGS and VAULT (kept in the test's scratch
// folder for review when BRINDLEMOOR_E2E_KEEP is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using namespace Quorvane::Domain;

// The company trades with 25 timber, 4.5 iron and 60 gold at the exchange,
// 30 food at home, two swords and a pike at the exchange, a bow at home and
// one runner on the road with timber.
class MarketTradeProgram : public ProgramWithServer {
 protected:
  void SetUp() override {
    ProgramWithServer::SetUp();
    server.SetElapsedTicks(60000);
    auto& state = company.State.Mut();
    state.Phase = "Defending";
    state.Exchange.Set("gold", Decimal::Parse("60"));
    state.Exchange.Set("timber", Decimal::Parse("25"));
    state.Exchange.Set("iron", Decimal::Parse("4.5"));
    state.Depot.Set("food", Decimal::Parse("30"));
    const std::vector<std::pair<std::string, std::string>> items = {
        {"sword", "Exchange"}, {"pike", "Exchange"}, {"sword", "Exchange"}, {"bow", "HomeDepot"}};
    for (std::size_t i = 0; i < items.size(); ++i) {
      auto item = Ref<EquipmentItem>::New();
      item.Mut().Id = "m" + std::to_string(i);
      item.Mut().TemplateId = items[i].first;
      item.Mut().OwnerId = state.Id;
      item.Mut().Quality = 4 + static_cast<int>(i);
      item.Mut().Durability = 80;
      item.Mut().SetLocation(items[i].second);
      state.Equipment.Mut().Items.Add(item);
    }
    auto shipment = Ref<ShipmentState>::New();
    shipment.Mut().RunnerId = state.Troops.Count() > 0 ? state.Troops[0]->Id() : Quorvane::Core::Text("r1");
    shipment.Mut().Resource = "timber";
    shipment.Mut().Amount = Decimal::Parse("12");
    shipment.Mut().ToExchange = true;
    shipment.Mut().ArrivalTick = 60300;
    state.Shipments.Add(shipment);
  }
  int Run(std::vector<std::string> arguments, double seconds) {
    std::vector<std::string> all = {"--session",     SessionFile().string(), "--server", server.Address(),
                                    "--skip-report", "--no-guide",           "--tab",    "EXCHANGE"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    program.Launch(all);
    return program.WaitExit(seconds);
  }
  std::vector<GameCommand> Orders() const {
    std::vector<GameCommand> orders;
    for (const RecordedRequest& r : server.Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }
  void Shot(const std::string& view) {
    const fs::path shot = dir / ("market-" + view + ".png");
    const int code = Run({"--market-view", view, "--screenshot", shot.string(), "--exit-after-frame"}, 90);
    if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
    ASSERT_EQ(code, 0) << program.Err();
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const auto image = DecodePngFile(shot);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
};

TEST_F(MarketTradeProgram, ScriptListsCancelsAndSendsToTheVault) {
  // Canvas points (the game area is drawn 120 px up):
  //   668,542   LIST 25 TIMBER AT 2.00 (timber is chosen first; the cheapest other seller asks 2.00)
  //   1074,128  the MY LISTINGS tab
  //   1234,252  CANCEL of the own timber listing L3, then again to confirm (2 s apart)
  //   1250,128  the VAULT tab
  //   628,287   SEND on the food row (10 of the 30 at home)
  const fs::path shot = dir / "traded.png";
  const int code = Run(
      {"--market-view", "SELL", "--input-script",
       "click:668,542;click:1074,128;click:1234,252;click:1234,252;click:1250,128;click:628,287;shot:" + shot.string() +
           ";exit"},
      90);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ASSERT_TRUE(fs::exists(shot));

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 3u) << program.Out();
  EXPECT_EQ(orders[0].Type, "list");
  EXPECT_TRUE(orders[0].TargetId.IsNull() || orders[0].TargetId.Get().empty());
  EXPECT_EQ(orders[0].Value, "timber:25:2.00");
  EXPECT_EQ(orders[0].ExpectedRevision, 7);
  EXPECT_EQ(orders[1].Type, "cancel-listing");
  EXPECT_EQ(orders[1].TargetId, "L3");
  EXPECT_TRUE(orders[1].Value.IsNull());
  EXPECT_EQ(orders[1].ExpectedRevision, 8);
  EXPECT_EQ(orders[2].Type, "deposit");
  EXPECT_EQ(orders[2].Value, "food:10");
  EXPECT_EQ(orders[2].ExpectedRevision, 9);
}

TEST_F(MarketTradeProgram, ScreenshotOfSell) { Shot("SELL"); }

TEST_F(MarketTradeProgram, ScreenshotOfMyListings) { Shot("MINE"); }

TEST_F(MarketTradeProgram, ScreenshotOfVault) { Shot("VAULT"); }

}  // namespace
}  // namespace Brindlemoor::Testing
