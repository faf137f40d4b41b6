// The FRONT tab in the real program against the test server's nation: an
// input script ticks two soldiers and enrols them (the queue sends one order,
// waits for its answer, then the next), donates ten timber to the palisade and
// puts a stored trophy on display; the server's record holds every order with
// its exact values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "Quorvane.Domain/LegacyState.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;

// The company defends; its two troops are armed pikemen ready to serve, the
// home depot can prepay two tours and donate timber, and one trophy is stored.
class FrontProgram : public ProgramWithServer {
 protected:
  void SetUp() override {
    ProgramWithServer::SetUp();
    server.SetElapsedTicks(60000);
    auto& state = company.State.Mut();
    state.Phase = "Defending";
    for (const char* food : {"food", "gold", "timber"}) state.Depot.Set(food, Decimal(60));
    for (const auto& troop : state.Troops) {
      auto& t = troop.Mut();
      t.JobId = "pikeman";
      t.Experience = 40;
      auto item = Ref<Quorvane::Domain::EquipmentItem>::New();
      item.Mut().Id = t.Id().Get() + "-pike";
      item.Mut().TemplateId = "pike";
      item.Mut().OwnerId = state.Id;
      item.Mut().SetLocation("Troop");
      item.Mut().SetTroopId(t.Id());
      item.Mut().Slot = "main-hand";
      state.Equipment.Mut().Items.Add(item);
    }
    auto trophy = Ref<Quorvane::Domain::Trophy>::New();
    trophy.Mut().Id = "tr1";
    trophy.Mut().BenefitId = "guard";
    trophy.Mut().Item.Mut().TemplateId = "sword";
    state.Legacy.Mut().Trophies = Quorvane::Core::List<Ref<Quorvane::Domain::Trophy>>{trophy};
  }
  std::vector<Quorvane::Domain::GameCommand> Orders() const {
    std::vector<Quorvane::Domain::GameCommand> orders;
    for (const RecordedRequest& r : server.Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }
};

TEST_F(FrontProgram, ScriptEnrollsTwoDonatesAndDisplaysATrophy) {
  // Canvas points (the game area is drawn 120 px up):
  //   368,310 / 368,340  the tick boxes of the muster roll's first two rows
  //   1099,416           ENROLL
  //   1185,504           +10 on the palisade's timber row
  //   1245,123 / 784,123 the LEGACY tab, then its TROPHIES tab
  //   1271,243           DISPLAY on the first stored trophy
  const fs::path shot = dir / "front-trophies.png";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--tab", "CAMPAIGN", "--input-script",
                  "click:368,310;click:368,340;click:1099,416;click:1185,504;click:1245,123;click:784,123;"
                  "click:1271,243;shot:" +
                      shot.string() + ";exit"});
  const int code = program.WaitExit(120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ASSERT_TRUE(fs::exists(shot));

  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 4u) << program.Out();
  struct Expected {
    std::string Type;
    std::optional<std::string> Target;
    std::string Value;
  };
  const std::vector<Expected> expected{
      {"enroll", "t1", "standard:frontline"},
      {"enroll", "t2", "standard:frontline"},
      {"donate", "3", "palisade:timber:10"},
      {"display-trophy", std::nullopt, "tr1"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(orders[i].Type, expected[i].Type) << i;
    if (expected[i].Target) {
      EXPECT_EQ(orders[i].TargetId, *expected[i].Target) << i;
    } else {
      EXPECT_TRUE(orders[i].TargetId.IsNull()) << i;
    }
    EXPECT_EQ(orders[i].Value, expected[i].Value) << i;
    // Each order carries the revision its predecessor's answer made: the second
    // enrolment waited for the first to be answered and the state to follow.
    EXPECT_EQ(orders[i].ExpectedRevision, 7 + static_cast<std::int64_t>(i)) << i;
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
