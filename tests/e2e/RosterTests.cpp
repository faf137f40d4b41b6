// The roster and the dossier's frame in the real program against the test
// server with the large company: the input script clicks a roster row, steps
// the section with E and the troop with PageDown; the screenshots show the
// selected row, the open section's tab and the next troop selected.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Quorvane.Engine/Platform/Png.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Quorvane::Engine::DecodedImage Load(const fs::path& path) {
  const std::string bytes = ReadAll(path);
  return Quorvane::Engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Mean absolute difference of the colour channels of two shots over a canvas rectangle.
double Difference(const Quorvane::Engine::DecodedImage& a, const Quorvane::Engine::DecodedImage& b, int x, int y, int w,
                  int h) {
  double sum = 0;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      const std::size_t at = (static_cast<std::size_t>(row) * a.Width + col) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.Pixels[at + c]) - int(b.Pixels[at + c]));
    }
  }
  return sum / (3.0 * w * h);
}

class Roster : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / "brindlemoor-roster";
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
    if (!HasFailure()) fs::remove_all(dir);  // kept for a look when it fails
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

TEST_F(Roster, ClickSelectsKeysStepSectionAndTroop) {
  const fs::path first = dir / "roster.png";
  const fs::path gear = dir / "gear.png";
  const fs::path next = dir / "next-troop.png";
  // Rows stand at game-area y 286 + 49 k, canvas y 166 + 49 k; the fourth row is k = 3.
  const std::string script = "shot:" + first.string() + ";click:150,330;press:E;shot:" + gear.string() +
                             ";press:PageDown;shot:" + next.string() + ";exit";
  const fs::path session = dir / "session.json";
  std::ofstream(session) << "{\"companyId\":\"" << company.Id << "\",\"token\":\"" << company.Token << "\"}";
  Launch({"--session", session.string(), "--server", server.Address(), "--skip-report", "--no-guide", "--tab",
          "PERSONNEL", "--input-script", script});
  const int code = WaitExit(110);
  const std::string err = ReadAll(dir / "stderr.txt");
  if (code == 1 && err.find("OpenGL") != std::string::npos) GTEST_SKIP() << err;
  ASSERT_EQ(code, 0) << err << ReadAll(dir / "stdout.txt");

  const auto before = Load(first);
  const auto after = Load(gear);
  const auto stepped = Load(next);
  for (const auto* image : {&before, &after, &stepped}) {
    ASSERT_EQ(image->Width, 1360);
    ASSERT_EQ(image->Height, 860);
  }
  // Strips free of text: a row's left edge (x 41..50) and a tab's right end.
  const auto row = [](int k) { return std::array<int, 4>{41, 166 + 49 * k + 2, 10, 39}; };
  const auto tab = [](int i) { return std::array<int, 4>{353 + 128 * i + 100, 104, 16, 30}; };
  const auto changed = [](const auto& a, const auto& b, const std::array<int, 4>& r) {
    return Difference(a, b, r[0], r[1], r[2], r[3]);
  };
  // The click selected the fourth row; E opened GEAR and left PROFILE.
  EXPECT_GT(changed(before, after, row(3)), 4.0);
  EXPECT_LT(changed(before, after, row(2)), 1.0);
  EXPECT_GT(changed(before, after, tab(1)), 4.0);
  EXPECT_GT(changed(before, after, tab(0)), 4.0);
  EXPECT_LT(changed(before, after, tab(2)), 1.0);
  // PageDown moved the selection to the fifth row and kept the section.
  EXPECT_GT(changed(after, stepped, row(4)), 4.0);
  EXPECT_GT(changed(after, stepped, row(3)), 4.0);
  EXPECT_LT(changed(after, stepped, tab(1)), 1.0);
  // The roster sends no order.
  EXPECT_TRUE(server.Requests("POST", "/commands").empty());
}

}  // namespace
}  // namespace Brindlemoor::Testing
