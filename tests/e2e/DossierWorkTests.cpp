// The dossier's PROFILE and WORK sections in the real program against the
// test game server: an input script on a farmer's WORK section assigns it to
// the food plot, steps to the next troop (the forge artisan), raises the queue
// count and queues a craft, and the server's record holds both orders with
// their values; and screenshots of PROFILE and WORK for a soldier, a worker, a
// smith and a medic of the large generated company (kept in the test's scratch
// folder for review when BRINDLEMOOR_E2E_KEEP is set).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Brindlemoor/json/ClientJson.h"
#include "CompanyFixture.h"
#include "ProgramRun.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Domain/WorkQueueState.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

class DossierProgram : public ProgramOnOwnServer {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    ids = Fixtures::PrepareDossierTroops(company.State.Mut());
    ASSERT_EQ(ids.size(), 4u);
  }

  std::vector<std::string> ids;  // soldier, farmer, smith, medic
};

// The y of the QUEUE button's row in the section's own layout: the card's rows
// of the smith's first recipe, as the crafting view lays them out.
int QueueRowY() {
  const auto recipes = Quorvane::Content::CraftRecipeContent::For("forge-artisan");
  const auto& r = *recipes.at(0);
  const auto& t = *Quorvane::Content::EquipmentContent::Templates().TryGet(r.TemplateId);
  int rows =
      4 + (r.Basic() ? 0 : 1) + (r.MinSkill > 0) + (t.DamageBonus > 0) + (t.FlatArmor > 0) + (t.ProductionBonus > 0);
  return 422 + 22 * rows + (r.Basic() ? 0 : 24);
}

TEST_F(DossierProgram, ScriptAssignsAWorkerAndQueuesACraft) {
  company.State->Troops[2].Mut().Assignment = "idle";  // the farmer, off its work
  // Room in the company's work queue: the smith's first five orders only.
  auto& waiting = company.State.Mut().WorkQueue.Mut().Orders;
  auto kept = Quorvane::Core::List<Quorvane::Core::Ref<Quorvane::Domain::QueuedWork>>::New();
  for (const auto& order : waiting) {
    if (order->WorkerId == ids[2] && kept.Count() < 5) kept.Add(order);
  }
  waiting = kept;
  // Canvas points: the game area is drawn 120 px up, the dossier's section 44 px down.
  //   500,266  ASSIGN TO FARMING (section 353,324, 330 x 36)
  //   1085,y   "+" of the queue count, 1210,y QUEUE (section 1110, row y + 10)
  const int row = QueueRowY() - 120 + 44;
  const std::string plus = "click:1085," + std::to_string(row + 28);
  const std::string queue = "click:1210," + std::to_string(row + 28);
  const fs::path shot = dir / "queued.png";
  const int code =
      Run({"--tab", "WORK", "--select-troop", ids[1], "--input-script",
           "click:500,266;press:PageDown;" + plus + ";" + plus + ";" + queue + ";shot:" + shot.string() + ";exit"},
          120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ExpectPicture(shot);

  std::vector<Quorvane::Domain::GameCommand> orders;
  for (const RecordedRequest& r : server->Requests("POST", "/commands")) {
    if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
  }
  ASSERT_EQ(orders.size(), 2u) << program.Out() << program.Err();
  EXPECT_EQ(orders[0].Type, "assign");
  EXPECT_EQ(orders[0].TargetId, ids[1]);
  EXPECT_EQ(orders[0].Value, "food");
  EXPECT_EQ(orders[1].Type, "queue-work");
  EXPECT_EQ(orders[1].TargetId, ids[2]);
  EXPECT_EQ(orders[1].Value, "craft:" + Quorvane::Content::CraftRecipeContent::For("forge-artisan").at(0)->Id + ":3");
}

TEST_F(DossierProgram, ScreenshotsOfProfileAndWork) {
  const char* const names[] = {"soldier", "worker", "smith", "medic"};
  for (std::size_t k = 0; k < 4; ++k) {
    for (const char* tab : {"PERSONNEL", "WORK"}) {
      SCOPED_TRACE(std::string(names[k]) + " " + tab);
      const fs::path shot = dir / (std::string(names[k]) + "-" + tab + ".png");
      const int code =
          Run({"--tab", tab, "--select-troop", ids[k], "--screenshot", shot.string(), "--exit-after-frame"}, 100);
      if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
      ASSERT_EQ(code, 0) << program.Err();
      ExpectPicture(shot);
    }
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
