// The CAMP tab in the real program against the test game server: an input
// script queues a construction, cancels a project's phase, and sets a medic's
// refill policy, and the server's record holds each order with its value; and
// screenshots of the FACILITIES, OPERATIONS and MEDIC BAGS views of the large
// generated company (kept in the test's scratch folder for review when
// BRINDLEMOOR_E2E_KEEP is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "Quorvane.Domain/ConstructionState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;

class CampProgram : public ProgramOnOwnServer {
 protected:
  void Wear(const std::string& troopId, const std::string& templateId) {
    auto item = Ref<EquipmentItem>::New();
    item.Mut().Id = troopId + "-" + templateId;
    item.Mut().TemplateId = templateId;
    item.Mut().OwnerId = company.State->Id;
    item.Mut().SetLocation("Troop");
    item.Mut().SetTroopId(troopId);
    item.Mut().Slot = "main-hand";
    company.State.Mut().Equipment.Mut().Items.Add(item);
  }
  std::vector<Quorvane::Domain::GameCommand> Orders() const {
    std::vector<Quorvane::Domain::GameCommand> orders;
    for (const RecordedRequest& r : server->Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }
};

TEST_F(CampProgram, ScriptBuildsCancelsAPhaseAndSetsARefillPolicy) {
  Start(false);
  auto& state = company.State.Mut();
  state.Zone = 0;
  state.Phase = "Defending";
  state.Depot.Set("timber", Decimal(50));
  state.Depot.Set("gold", Decimal(50));
  TroopState& builder = state.Troops[0].Mut();
  builder.JobId = "builder";
  builder.Career = "Economic";
  builder.Assignment = "idle";
  builder.Health = builder.MaxHealth;
  builder.Cell = -1;
  Wear(builder.Id().Get(), "builders-tools");
  TroopState& medic = state.Troops[1].Mut();
  medic.JobId = "field-medic";
  medic.Health = medic.MaxHealth;
  // A workshop project on home plot 2, without a builder.
  auto project = Ref<Quorvane::Domain::ConstructionProject>::New();
  project.Mut().FacilityId = "workshop";
  project.Mut().Zone = 0;
  project.Mut().Site = 1;
  state.Construction.Mut().Projects.Add(project);
  const std::string builderId = builder.Id().Get(), medicId = medic.Id().Get();

  // Canvas points (the game area is drawn 120 px up):
  //   585,327   QUEUE CONSTRUCTION of the food plot    1190,469  CANCEL of the workshop's project
  //   1056,120  the MEDIC BAGS tab                      483,270   SELECT <the medic>
  //   450,398   REFILL: OFF -> ON                      959,398   the target's "-" (20 -> 19)
  //   1189,398  APPLY POLICY
  // Each order is answered before the next is clicked (held keys only wait).
  const std::string wait = "hold:f12,2;";
  const int code = Run({"--tab", "CAMP", "--select-troop", builderId, "--input-script",
                        "click:585,327;" + wait + "click:1190,469;" + wait +
                            "click:1056,120;click:483,270;click:450,398;click:959,398;click:1189,398;" + wait + "exit"},
                       120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 3u) << program.Err();
  EXPECT_EQ(orders[0].Type, "build");
  EXPECT_EQ(orders[0].TargetId, builderId);
  EXPECT_EQ(orders[0].Value, "food-plot");
  EXPECT_EQ(orders[1].Type, "cancel-construction");
  EXPECT_EQ(orders[1].TargetId, "0:1");
  EXPECT_TRUE(orders[1].Value.IsNull());
  EXPECT_EQ(orders[2].Type, "medical-refill-policy");
  EXPECT_EQ(orders[2].TargetId, medicId);
  EXPECT_EQ(orders[2].Value, R"({"enabled":true,"threshold":5,"load":19,"route":"road","emergency":false})");
}

class CampScreenshots : public CampProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(CampScreenshots, OfTheLargeCompany) {
  Start(true);
  const fs::path shot = dir / (std::string("camp-") + GetParam() + ".png");
  const int code = Run({"--tab", GetParam(), "--select-troop", company.State->Troops[3]->Id().Get(), "--screenshot",
                        shot.string(), "--exit-after-frame"},
                       100);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(shot);
}

INSTANTIATE_TEST_SUITE_P(Views, CampScreenshots, ::testing::Values("CAMP", "OPERATIONS", "LOGISTICS"));

}  // namespace
}  // namespace Brindlemoor::Testing
