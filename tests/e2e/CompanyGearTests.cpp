// The GEAR, RECRUIT and companion screens in the real program against the test
// game server: input scripts equip an item on a troop, list another for trade
// and hire a recruit, and the server's record holds each order with its value;
// screenshots of GEAR (EQUIP and TRADE), RECRUIT and a companion's dossier are
// kept in the test's scratch folder (for review when BRINDLEMOOR_E2E_KEEP is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Ref;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;

class CompanyGearProgram : public ProgramWithServer {
 protected:
  void SetUp() override {
    ProgramWithServer::SetUp();
    auto& s = company.State.Mut();
    s.Phase = "Defending";
    s.Depot.Set("gold", 50);
    s.Exchange.Set("gold", 30);
    s.Troops[0].Mut().JobId = "shield-bearer";
    s.Troops[1].Mut().JobId = "handler";
    auto boar = Ref<TroopState>::New();
    boar.Mut().SetId("c1");
    boar.Mut().Name = "Grizzle";
    boar.Mut().Kind = "Companion";
    boar.Mut().JobId = "war-boar";
    boar.Mut().HandlerId = "t2";
    boar.Mut().Bonded = true;
    s.Troops.Add(boar);
    AddItem("i-sword", "sword", "HomeDepot");
    AddItem("i-armor", "leather-armor", "Exchange");
    AddItem("i-shield", "shield", "Troop").Mut().SetTroopId("t1");
    s.Equipment->Items[2].Mut().Slot = "off-hand";
    auto candidate = Ref<Quorvane::Domain::RecruitCandidate>::New();
    candidate.Mut().Id = "r1";
    candidate.Mut().Name = "Tamsin Reed";
    candidate.Mut().Cost = 8;
    s.Candidates.Add(candidate);
  }
  Ref<EquipmentItem> AddItem(const std::string& id, const std::string& templateId, const std::string& location) {
    auto item = Ref<EquipmentItem>::New();
    item.Mut().Id = id;
    item.Mut().TemplateId = templateId;
    item.Mut().SetLocation(location);
    company.State->Equipment.Mut().Items.Add(item);
    return item;
  }
  // Runs the program with these arguments after the session and server ones; its exit code.
  int Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"--session",      SessionFile().string(), "--server",
                                    server.Address(), "--skip-report",        "--no-guide"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    program.Launch(all);
    return program.WaitExit(100);
  }
  void ExpectPicture(const fs::path& shot) const {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const auto image = DecodePngFile(shot);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
  std::vector<Quorvane::Domain::GameCommand> Orders() const {
    std::vector<Quorvane::Domain::GameCommand> orders;
    for (const RecordedRequest& r : server.Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }
};

TEST_F(CompanyGearProgram, ScriptsEquipListAndHire) {
  // Canvas points: the game area is drawn 120 px up, the dossier's section 44 px down.
  //   1000,223  the first row of the gear list (the sword)   400,614  EQUIP TO MAIN HAND
  const fs::path equip = dir / "gear-equip.png";
  int code = Run({"--tab", "GEAR", "--select-troop", "t1", "--input-script",
                  "click:1000,223;click:400,614;shot:" + equip.string() + ";exit"});
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(equip);

  //   1000,271  the second row of the owned gear (the armour at the exchange)   500,430  LIST SELECTED ITEM
  const fs::path trade = dir / "gear-trade.png";
  code = Run({"--tab", "GEARTRADE", "--select-troop", "t1", "--input-script",
              "click:1000,271;click:500,430;shot:" + trade.string() + ";exit"});
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(trade);

  //   450,632  HIRE on the first candidate's card
  const fs::path recruit = dir / "recruit.png";
  code = Run({"--tab", "RECRUIT", "--input-script", "click:450,632;shot:" + recruit.string() + ";exit"});
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(recruit);

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 3u) << program.Err();
  EXPECT_EQ(orders[0].Type, "equip");
  EXPECT_EQ(orders[0].TargetId, "i-sword");
  EXPECT_EQ(orders[0].Value, "t1:main-hand");
  EXPECT_EQ(orders[1].Type, "list-gear");
  EXPECT_EQ(orders[1].TargetId, "i-armor");
  EXPECT_EQ(orders[1].Value, "10");
  EXPECT_EQ(orders[2].Type, "hire");
  EXPECT_EQ(orders[2].TargetId, "r1");
  EXPECT_TRUE(orders[2].Value.IsNullOrEmpty());
}

TEST_F(CompanyGearProgram, ScreenshotOfACompanionsDossier) {
  const fs::path shot = dir / "companion.png";
  const int code =
      Run({"--tab", "PERSONNEL", "--select-troop", "c1", "--screenshot", shot.string(), "--exit-after-frame"});
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(shot);
}

}  // namespace
}  // namespace Brindlemoor::Testing
