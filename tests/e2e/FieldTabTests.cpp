// The FIELD tab in the real program against the test server with the large
// company: the input script selects a troop by clicking its cell, places it in
// an empty cell (the server's record holds the "deploy" order with its value)
// and changes the zoom; screenshots at zoom 1.2, 0.6 and 1.7 with the enemies
// of the wave on the road.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Engine::Vector2;

std::string Integer(double v) { return Quorvane::Core::FormatInteger(static_cast<std::int64_t>(std::floor(v)), "0"); }

class FieldTab : public ProgramWithServer {
 protected:
  FieldTab() : ProgramWithServer(true) {}
};

TEST_F(FieldTab, SelectDeployAndZoom) {
  // Make the engaged section's front squad (slot 4) hold one troop in cell 0 and leave cell 4 empty.
  auto& state = company.State.Mut();
  int width = 1;
  for (const auto& zone : state.Display->Zones)
    if (zone->Depth == state.Zone) width = zone->RoadWidth;
  ASSERT_EQ(state.Formation->Section, 1);
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> mover;
  for (const auto& t : state.Troops) {
    auto& troop = t.Mut();
    if (troop.Squad == 4 && (troop.Cell == 0 || troop.Cell == 4)) troop.Cell = -1;
    if (!mover && troop.Kind == "Person" && troop.Health > 0) mover = t;
  }
  ASSERT_TRUE(mover);
  mover.Mut().Squad = 4;
  mover.Mut().Cell = 0;
  mover.Mut().March = nullptr;
  mover.Mut().Withdrawal = nullptr;

  // The script centres the camera on cell 4 at zoom 1.2: that cell's point is
  // the field centre (680, 538), and every other point lies zoom x its plane
  // distance from it. Clicks are canvas points: game-area y less 120.
  const float zoom = 1.2f;
  const auto plane = [&](int cell) {
    const Vector2 w = ZivurUvuv::SquadCellLayout(4, cell, width);
    return Vector2{1240 - w.X, ZivurUvuv::Bend(w.X) + w.Y};
  };
  const Vector2 centre = ZivurUvuv::SquadCellLayout(4, 4, width);
  const auto canvas = [&](int cell) {
    const Vector2 p = (plane(cell) - plane(4)) * zoom + ZivurUvuv::FieldCentre;
    return Integer(p.X + 9) + "," + Integer(p.Y + 9 - 120);  // inside the 23-pixel box
  };
  const fs::path near = dir / "field-1.2.png";
  const fs::path wide = dir / "field-0.6.png";
  const fs::path close = dir / "field-1.7.png";
  const std::string script = "zoom:1.2;center:" + Integer(centre.X) + "," + Integer(centre.Y) + ";click:" + canvas(0) +
                             ";click:" + canvas(4) + ";shot:" + near.string() + ";zoom:0.6;shot:" + wide.string() +
                             ";zoom:1.7;shot:" + close.string() + ";exit";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--input-script", script});
  const int code = program.Finish(90);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();

  const auto orders = server.Requests("POST", "/commands");
  ASSERT_EQ(orders.size(), 1u) << "one order: the selecting click sends nothing";
  const auto order = ClientJson::Default().GameCommand().Read(orders[0].Body);
  ASSERT_TRUE(order) << orders[0].Body;
  EXPECT_EQ(order->Type, "deploy");
  EXPECT_EQ(order->TargetId, mover->Id());
  EXPECT_EQ(order->Value, "1:0:0:4");

  for (const fs::path& shot : {near, wide, close}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const auto image = DecodePngFile(shot);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
