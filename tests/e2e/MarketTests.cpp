// The MARKET tab in the real program against the test server's exchange: an
// input script buys ten timber from the cheapest other company's listing and
// then the cheapest weapon listed, and the server's record holds both orders
// with their exact values; and screenshots of BROWSE on a resource and on a
// gear category (kept in the test's scratch folder for review when
// BRINDLEMOOR_E2E_KEEP is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

// The company trades (its phase is past preparation) with 100 gold at the
// exchange; the world is some hours old, so the sales spread over the chart.
class MarketProgram : public ProgramWithServer {
 protected:
  void SetUp() override {
    ProgramWithServer::SetUp();
    server.SetElapsedTicks(60000);
    auto& state = company.State.Mut();
    state.Phase = "Defending";
    state.Exchange.Set("gold", Quorvane::Core::Decimal(100));
  }
  int Run(std::vector<std::string> arguments, double seconds) {
    std::vector<std::string> all = {"--session",     SessionFile().string(), "--server", server.Address(),
                                    "--skip-report", "--no-guide",           "--tab",    "EXCHANGE"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    program.Launch(all);
    return program.WaitExit(seconds);
  }
  std::vector<Quorvane::Domain::GameCommand> Orders() const {
    std::vector<Quorvane::Domain::GameCommand> orders;
    for (const RecordedRequest& r : server.Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }
  static void ExpectPicture(const fs::path& shot) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const auto image = DecodePngFile(shot);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
};

TEST_F(MarketProgram, ScriptBuysTimberAndAListedWeapon) {
  // Canvas points (the game area is drawn 120 px up):
  //   1164,428  BUY 10 TIMBER (the cheapest other listing, L1 at 2.00, opens on 10 units)
  //   150,388   the WEAPONS row of the category column
  //   1164,350  BUY ITEM (the cheapest weapon, G3, a bow at 11.00)
  const fs::path shot = dir / "bought.png";
  const int code =
      Run({"--input-script", "click:1164,428;click:150,388;click:1164,350;shot:" + shot.string() + ";exit"}, 90);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(shot);

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 2u) << program.Out();
  EXPECT_EQ(orders[0].Type, "buy");
  EXPECT_EQ(orders[0].TargetId, "L1");
  EXPECT_EQ(orders[0].Value, "10");
  EXPECT_EQ(orders[0].ExpectedRevision, 7);
  EXPECT_EQ(orders[1].Type, "buy-listed-gear");
  EXPECT_EQ(orders[1].TargetId, "G3");
  EXPECT_TRUE(orders[1].Value.IsNull());
  EXPECT_EQ(orders[1].ExpectedRevision, 8);
}

TEST_F(MarketProgram, ScreenshotOfBrowseOnAResource) {
  const fs::path shot = dir / "market-timber.png";
  const int code = Run({"--market-category", "timber", "--screenshot", shot.string(), "--exit-after-frame"}, 90);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(shot);
}

TEST_F(MarketProgram, ScreenshotOfBrowseOnAGearCategory) {
  const fs::path shot = dir / "market-weapons.png";
  const int code = Run({"--market-category", "weapons", "--screenshot", shot.string(), "--exit-after-frame"}, 90);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(shot);
}

}  // namespace
}  // namespace Brindlemoor::Testing
