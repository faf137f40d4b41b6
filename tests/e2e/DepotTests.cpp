// The CAMP tab's DEPOTS view in the real program against the test game server:
// an input script saves a stock order and sends a stock transfer, and the
// server's record holds both orders with their exact values; and screenshots
// of the four depot sections of the large generated company (kept in the
// test's scratch folder for review when BRINDLEMOOR_E2E_KEEP is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "CompanyFixture.h"
#include "ProgramRun.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/FacilitySite.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;

class DepotProgram : public ::testing::Test {
 protected:
  void Start(bool large) {
    server = std::make_unique<GameServer>(large);
    ASSERT_TRUE(server->Start());
    company = server->AddCompany("The Lantern Company");
  }
  int Run(const std::vector<std::string>& arguments, double seconds) {
    const fs::path session = dir / "session" / "session.json";
    fs::create_directories(session.parent_path());
    WriteSession(session, company.Id, company.Token);
    std::vector<std::string> all = {"--session",       session.string(), "--server",
                                    server->Address(), "--skip-report",  "--no-guide"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    program.Launch(all);
    return program.WaitExit(seconds);
  }
  std::vector<Quorvane::Domain::GameCommand> Orders() const {
    std::vector<Quorvane::Domain::GameCommand> orders;
    for (const RecordedRequest& r : server->Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }

  ScratchFolder dir;
  std::unique_ptr<GameServer> server;
  ServerCompany company;
  ProgramRun program{dir};
};

TEST_F(DepotProgram, ScriptSavesAStockOrderAndSendsATransfer) {
  Start(false);
  auto& state = company.State.Mut();
  state.Zone = 3;
  state.Phase = "Defending";
  for (std::int32_t zone : {1, 2}) {
    auto site = Ref<Quorvane::Domain::FacilitySite>::New();
    site.Mut().FacilityId = "forward-depot";
    site.Mut().Zone = zone;
    state.Sites.Add(site);
  }
  auto stock = Ref<Quorvane::Domain::ForwardDepotStock>::New();
  stock.Mut().Zone = 1;
  stock.Mut().Stock.Set("food", Decimal::Parse("30.5"));
  state.Logistics.Mut().Depots.Add(stock);
  // The second troop is a supply runner at its post in zone 1, with a frame.
  auto& runner = state.Troops[1].Mut();
  runner.JobId = "supply-runner";
  runner.Assignment = "depot-post";
  runner.Health = runner.MaxHealth;
  state.Logistics.Mut().Posts.Set(runner.Id().Get(), 1);
  auto frame = Ref<Quorvane::Domain::EquipmentItem>::New();
  frame.Mut().Id = "frame";
  frame.Mut().TemplateId = "carrying-frame";
  frame.Mut().OwnerId = state.Id;
  frame.Mut().SetLocation("Troop");
  frame.Mut().SetTroopId(runner.Id());
  frame.Mut().Slot = "main-hand";
  state.Equipment.Mut().Items.Add(frame);

  // Canvas points (the game area is drawn 120 px up):
  //   1071,360  ORDER's FOOD "+" (twice: 20)     443,492   ORDER: OFF -> ON
  //   1189,492  SAVE ORDER                        1157,282  the TRANSFER section
  //   794,380   TRANSFER's FOOD "ALL"             1189,498  SEND TRANSFER
  const std::string wait = "hold:f12,2;";
  const int code = Run({"--tab", "DEPOTS", "--depot-zone", "1", "--depot-section", "order", "--input-script",
                        "click:1071,360;click:1071,360;click:443,492;click:1189,492;" + wait +
                            "click:1157,282;click:794,380;click:1189,498;" + wait + "exit"},
                       120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 2u) << program.Err();
  EXPECT_EQ(orders[0].Type, "stock-order");
  EXPECT_EQ(orders[0].TargetId, "1");
  EXPECT_EQ(orders[0].Value, R"({"enabled":true,"food":20,"gold":0,"medical":0,"route":"road","timber":0,"iron":0})");
  EXPECT_EQ(orders[1].Type, "transfer-stock");
  EXPECT_EQ(orders[1].TargetId, "1");
  EXPECT_EQ(orders[1].Value,
            R"({"to":2,"food":30.5,"gold":0,"medical":0,"timber":0,"iron":0,"items":[],"route":"road"})");
}

class DepotScreenshots : public DepotProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(DepotScreenshots, OfTheLargeCompany) {
  Start(true);
  Fixtures::PrepareDepots(company.State.Mut());
  const fs::path shot = dir / (std::string("depots-") + GetParam() + ".png");
  const int code = Run({"--tab", "DEPOTS", "--depot-zone", "1", "--depot-section", GetParam(), "--screenshot",
                        shot.string(), "--exit-after-frame"},
                       100);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ASSERT_TRUE(fs::exists(shot)) << shot;
  const auto image = DecodePngFile(shot);
  EXPECT_EQ(image.Width, 1360);
  EXPECT_EQ(image.Height, 860);
}

INSTANTIATE_TEST_SUITE_P(Sections, DepotScreenshots, ::testing::Values("ORDER", "GEAR", "TRANSFER", "RULES"));

}  // namespace
}  // namespace Brindlemoor::Testing
