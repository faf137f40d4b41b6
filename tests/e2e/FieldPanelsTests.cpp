// The FIELD tab's panels in the real program against the test server with the
// large company: the input script opens the roster and the orders panel,
// selects a soldier on the road, sends it home from the orders panel and places
// it in the squad plan (each order's value read from the server's record);
// screenshots of the tab with all panels during a wave, in a final stand and of
// a rear zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Brindlemoor/FileClientStore.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Engine::Vector2;

std::string Integer(double v) { return Quorvane::Core::FormatInteger(static_cast<std::int64_t>(std::floor(v)), "0"); }

class FieldPanels : public ProgramWithServer {
 protected:
  FieldPanels() : ProgramWithServer(true) {}

  // The troop of slot 4 cell 0 (the engaged section's front squad), with cell 4
  // of that squad left empty and the lane out of contact.
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> PrepareLane() {
    auto& state = company.State.Mut();
    Quorvane::Core::Ref<Quorvane::Domain::TroopState> mover;
    for (const auto& t : state.Troops) {
      auto& troop = t.Mut();
      if (troop.Squad == 4 && (troop.Cell == 0 || troop.Cell == 4)) troop.Cell = -1;
      if (!mover && troop.Kind == "Person" && troop.Health > 0) mover = t;
    }
    if (!mover) return mover;
    mover.Mut().Squad = 4;
    mover.Mut().Cell = 0;
    mover.Mut().March = nullptr;
    mover.Mut().Withdrawal = nullptr;
    mover.Mut().Career = "Military";
    mover.Mut().TrainingJobId = Quorvane::Core::Text();
    mover.Mut().AssessmentUntilTick = 0;
    state.Withdrawal.Mut().Current = nullptr;
    if (state.Display) state.Display.Mut().InContact = false;
    return mover;
  }

  // Where the squad plan's cell k lies (canvas point) for this state with the
  // roster and the orders panel open, from the same drawing on a recording device.
  Quorvane::Engine::Point PlanCell(int k) {
    Quorvane::Engine::RecordingGraphicsDevice device;
    ClientHost host;
    host.Store = std::make_shared<FileClientStore>(dir / "probe");
    ZivurUvuv g({"--no-guide", "--skip-report"}, std::move(host));
    g.Canvas = std::make_unique<Quorvane::Engine::PixelCanvas>(device, nullptr, false);
    g.State = company.State;
    g.Roster->RosterOpen = true;
    g.FieldView->Orders.OrdersOpen = true;
    g.Canvas->Begin();
    g.DrawFieldPanels(g.State);
    g.Canvas->End();
    const auto r = g.Controls.FindCurrent("field.plan.cell." + std::to_string(k));
    EXPECT_TRUE(r);
    if (!r) return {0, 0};
    g.Canvas.reset();
    return {r->X + r->Width / 2, r->Y + r->Height / 2 - 120};
  }

  // Copies a screenshot to the folder named by FIELD_PANELS_SHOTS, when set, to look at.
  static void KeepShot(const fs::path& shot) {
    if (const char* keep = std::getenv("FIELD_PANELS_SHOTS")) {
      fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    }
  }

  static std::string Pt(Quorvane::Engine::Point p) { return Integer(p.X) + "," + Integer(p.Y); }
};

TEST_F(FieldPanels, OrdersPanelSendHomeAndSquadPlanPlacement) {
  const auto mover = PrepareLane();
  ASSERT_TRUE(mover);
  const auto& state = *company.State;
  ASSERT_EQ(state.Formation->Section, 1);
  int width = 1;
  for (const auto& zone : state.Display->Zones)
    if (zone->Depth == state.Zone) width = zone->RoadWidth;

  // Cell 0 of slot 4 at the field centre at zoom 1.2 (as the FIELD tab test does). The two
  // zoom steps before the plan's click give the first order time to be taken.
  const Vector2 centre = ZivurUvuv::SquadCellLayout(4, 0, width);
  const Quorvane::Engine::Point cell0{680 + 9, 538 + 9 - 120};
  const Quorvane::Engine::Point roster{8 + 64, 187 + 12 - 120};
  const Quorvane::Engine::Point orders{1224 + 64, 187 + 12 - 120};
  const Quorvane::Engine::Point sendHome{1046 + 68, 674 + 18 - 120};
  const Quorvane::Engine::Point plan = PlanCell(4);
  const fs::path shot = dir / "field-panels-wave.png";
  const std::string script = "zoom:1.2;center:" + Integer(centre.X) + "," + Integer(centre.Y) + ";click:" + Pt(roster) +
                             ";click:" + Pt(orders) + ";click:" + Pt(cell0) + ";click:" + Pt(sendHome) +
                             ";zoom:1.2;zoom:1.2;click:" + Pt(plan) + ";shot:" + shot.string() + ";exit";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--input-script", script});
  const int code = program.WaitExit(120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();

  const auto posted = server.Requests("POST", "/commands");
  std::vector<std::string> seen;
  for (const auto& request : posted) {
    const auto order = ClientJson::Default().GameCommand().Read(request.Body);
    ASSERT_TRUE(order) << request.Body;
    seen.push_back(order->Type.Get() + " " + order->TargetId.Get() + " " + order->Value.Get());
  }
  const std::string id = mover->Id().Get();
  EXPECT_EQ(seen, (std::vector<std::string>{"deploy " + id + " -1", "deploy " + id + " 1:0:0:4"}));
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(DecodePngFile(shot).Width, 1360);
  KeepShot(shot);
}

TEST_F(FieldPanels, FinalStandAndRearZoneScreenshots) {
  PrepareLane();
  auto& state = company.State.Mut();
  state.Phase = "FinalStand";
  auto& stand = state.FinalStand.Mut();
  stand.Active = true;
  for (int i = 0; i < 5; ++i) stand.Breakthrough.Add(Quorvane::Core::Ref<Quorvane::Domain::BreakthroughEnemy>::New());
  for (int i = 0; i < 2; ++i) {
    auto e = Quorvane::Core::Ref<Quorvane::Domain::EnemyState>::New();
    e.Mut().Health = 20;
    e.Mut().MaxHealth = 40;
    stand.HomeEnemies.Add(e);
  }
  const fs::path standShot = dir / "field-panels-final-stand.png";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--open-roster", "--open-orders", "--screenshot", standShot.string(), "--exit-after-frame"});
  int code = program.WaitExit(120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();
  ASSERT_TRUE(fs::exists(standShot));

  // After the stand: the front is back in its zone, and zone 1 behind it is viewed.
  state.Phase = "Defending";
  stand.Active = false;
  ++state.Revision;  // the server sends a new document only for a new revision
  const fs::path rearShot = dir / "field-panels-rear.png";
  ProgramRun rear{dir};
  rear.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
               "--open-orders", "--view-zone", "1", "--screenshot", rearShot.string(), "--exit-after-frame"});
  code = rear.WaitExit(120);
  ASSERT_EQ(code, 0) << rear.Err() << rear.Out();
  ASSERT_TRUE(fs::exists(rearShot));
  KeepShot(standShot);
  KeepShot(rearShot);
}

}  // namespace
}  // namespace Brindlemoor::Testing
