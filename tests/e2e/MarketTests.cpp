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

#include "MarketProgram.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

TEST_F(MarketProgram, ScriptBuysTimberAndAListedWeapon) {
  // Canvas points (the game area is drawn 120 px up):
  //   1164,428  BUY 10 TIMBER (the cheapest other listing, L1 at 2.00, opens on 10 units)
  //   150,388   the WEAPONS row of the category column
  //   1164,350  BUY ITEM (the cheapest weapon, G3, a bow at 11.00)
  const fs::path shot = dir / "bought.png";
  RunToShot({"--input-script", "click:1164,428;click:150,388;click:1164,350;shot:" + shot.string() + ";exit"}, shot);
  if (IsSkipped() || HasFatalFailure()) return;

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 2u) << program.Out();
  ExpectOrder(orders[0], "buy", "L1", "10", 7);
  ExpectOrder(orders[1], "buy-listed-gear", "G3", "(none)", 8);
}

TEST_F(MarketProgram, ScreenshotOfBrowseOnAResource) {
  const fs::path shot = dir / "market-timber.png";
  RunToShot({"--market-category", "timber", "--screenshot", shot.string(), "--exit-after-frame"}, shot);
}

TEST_F(MarketProgram, ScreenshotOfBrowseOnAGearCategory) {
  const fs::path shot = dir / "market-weapons.png";
  RunToShot({"--market-category", "weapons", "--screenshot", shot.string(), "--exit-after-frame"}, shot);
}

}  // namespace
}  // namespace Brindlemoor::Testing
