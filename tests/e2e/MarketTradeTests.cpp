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

#include "MarketProgram.h"
#include "Quorvane.Domain/WorkQueueState.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using namespace Quorvane::Domain;

// The company trades with 25 timber, 4.5 iron and 60 gold at the exchange,
// 30 food at home, two swords and a pike at the exchange, a bow at home and
// one runner on the road with timber.
class MarketTradeProgram : public MarketProgram {
 protected:
  void SetUp() override {
    MarketProgram::SetUp();
    auto& state = company.State.Mut();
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
  void Shot(const std::string& view) {
    const fs::path shot = dir / ("market-" + view + ".png");
    RunToShot({"--market-view", view, "--screenshot", shot.string(), "--exit-after-frame"}, shot);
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
  RunToShot({"--market-view", "SELL", "--input-script",
             "click:668,542;click:1074,128;click:1234,252;click:1234,252;click:1250,128;click:628,287;shot:" +
                 shot.string() + ";exit"},
            shot);
  if (IsSkipped() || HasFatalFailure()) return;

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 3u) << program.Out();
  ExpectOrder(orders[0], "list", "(none)", "timber:25:2.00", 7);
  ExpectOrder(orders[1], "cancel-listing", "L3", "(none)", 8);
  ExpectOrder(orders[2], "deposit", "(none)", "food:10", 9);
}

TEST_F(MarketTradeProgram, ScriptCancelsQueuedWorkFromTheVaultsRunnerQueue) {
  // A collect errand waiting in the company's work queue, first in the
  // vault's runner queue; its X (drawn at 790,667 in the game area) is at
  // canvas point 805,557.
  auto work = Ref<QueuedWork>::New();
  work.Mut().Id = "w-collect";
  work.Mut().Kind = "collect";
  work.Mut().Subject = "gold";
  work.Mut().Remaining = Decimal::Parse("20");
  work.Mut().Total = Decimal::Parse("20");
  auto& queue = company.State.Mut().WorkQueue;
  if (queue.IsNull()) queue = Ref<WorkQueueState>::New();
  if (queue->Orders.IsNull()) queue.Mut().Orders = Quorvane::Core::List<Ref<QueuedWork>>::New();
  queue.Mut().Orders.Add(work);
  const fs::path shot = dir / "cancelled.png";
  RunToShot({"--market-view", "VAULT", "--input-script", "click:805,557;shot:" + shot.string() + ";exit"}, shot);
  if (IsSkipped() || HasFatalFailure()) return;

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u) << program.Out();
  ExpectOrder(orders[0], "cancel-work", "w-collect", "(none)", 7);
}

TEST_F(MarketTradeProgram, ScreenshotOfSell) { Shot("SELL"); }

TEST_F(MarketTradeProgram, ScreenshotOfMyListings) { Shot("MINE"); }

TEST_F(MarketTradeProgram, ScreenshotOfVault) { Shot("VAULT"); }

}  // namespace
}  // namespace Brindlemoor::Testing
