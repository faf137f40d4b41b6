// The FIELD tab in the real program against the test server with the large
// company: the input script selects a troop by clicking its cell, places it in
// an empty cell (the server's record holds the "deploy" order with its value)
// and changes the zoom; screenshots at zoom 1.2, 0.6 and 1.7 with the enemies
// of the wave on the road.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Quorvane.Engine/Platform/Png.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Quorvane::Engine::Vector2;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Integer(double v) { return Quorvane::Core::FormatInteger(static_cast<std::int64_t>(std::floor(v)), "0"); }

class FieldTab : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / "brindlemoor-field-tab";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(server.Start());
    company = server.AddCompany("The Lantern Company");
  }
  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    server.Stop();
  }
  void Launch(const std::vector<std::string>& arguments) {
    child = fork();
    if (child == 0) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      unsetenv("QUORVANE_SERVER");
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      if (!freopen((dir / "stdout.txt").c_str(), "w", stdout) || !freopen((dir / "stderr.txt").c_str(), "w", stderr)) {
        _exit(126);
      }
      std::vector<std::string> copy = arguments;
      std::string exe = BRINDLEMOOR_EXE;
      std::vector<char*> argv{exe.data()};
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
  }
  int WaitExit(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  fs::path dir;
  GameServer server{true};
  ServerCompany company;
  pid_t child = -1;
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
  const fs::path session = dir / "session.json";
  std::ofstream(session) << "{\"companyId\":\"" << company.Id << "\",\"token\":\"" << company.Token << "\"}";
  Launch({"--session", session.string(), "--server", server.Address(), "--skip-report", "--no-guide", "--input-script",
          script});
  const int code = WaitExit(90);
  const std::string err = ReadAll(dir / "stderr.txt");
  if (code == 1 && err.find("OpenGL") != std::string::npos) GTEST_SKIP() << err;
  ASSERT_EQ(code, 0) << err << ReadAll(dir / "stdout.txt");

  const auto orders = server.Requests("POST", "/commands");
  ASSERT_EQ(orders.size(), 1u) << "one order: the selecting click sends nothing";
  const auto order = ClientJson::Default().GameCommand().Read(orders[0].Body);
  ASSERT_TRUE(order) << orders[0].Body;
  EXPECT_EQ(order->Type, "deploy");
  EXPECT_EQ(order->TargetId, mover->Id());
  EXPECT_EQ(order->Value, "1:0:0:4");

  for (const fs::path& shot : {near, wide, close}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const std::string bytes = ReadAll(shot);
    const auto image =
        Quorvane::Engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
