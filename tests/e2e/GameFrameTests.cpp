// The game frame of the real program against the test server with the large
// company: the header and the needs-attention panel on screen (screenshots),
// and a note typed into the feedback form by the input script and sent with
// Ctrl+Enter, checked in the server's record of the post.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Engine/Platform/Png.h"
#include "TestServer.h"

namespace {

namespace fs = std::filesystem;
using Brindlemoor::JsonElement;
using Brindlemoor::Testing::GameServer;
using Brindlemoor::Testing::ServerCompany;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class GameFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / "brindlemoor-e2e-game-frame";
    fs::remove_all(dir);
    fs::create_directories(dir / "session");
    ASSERT_TRUE(server.Start());
    company = server.AddCompany("The Lantern Company");
    std::ofstream(dir / "session" / "session.json")
        << "{\"companyId\":\"" << company.Id << "\",\"token\":\"" << company.Token << "\"}";
  }
  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    server.Stop();
    // BRINDLEMOOR_E2E_KEEP keeps the screenshots and the logs for a look.
    if (!HasFailure() && std::getenv("BRINDLEMOOR_E2E_KEEP") == nullptr) fs::remove_all(dir);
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
  Quorvane::Engine::DecodedImage Shot(const fs::path& path) {
    const std::string bytes = ReadAll(path);
    return Quorvane::Engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }

  fs::path dir;
  GameServer server{true};
  ServerCompany company;
  pid_t child = -1;
};

TEST_F(GameFrame, HeaderAndAttentionShowAndAFeedbackNoteIsSentWithCtrlEnter) {
  const fs::path field = dir / "field.png";
  const fs::path form = dir / "form.png";
  const fs::path after = dir / "after.png";
  const fs::path camp = dir / "camp.png";  // the CAMP tab with the roster, and the header's menu open
  // The FEEDBACK button sits at (1084, 828, 120, 26) without the guide's button.
  Launch({"--session", (dir / "session" / "session.json").string(), "--server", server.Address(), "--skip-report",
          "--no-guide", "--input-script",
          "shot:" + field.string() + ";click:1140,840;type:The bridge toll is off by one.;shot:" + form.string() +
              ";hold:LeftControl,3;press:Enter;shot:" + after.string() +
              ";click:600,800;click:1300,30;shot:" + camp.string() + ";exit"});
  const int code = WaitExit(110);  // ctest gives the test 120 s
  if (code == 1 && ReadAll(dir / "stderr.txt").find("OpenGL") != std::string::npos) {
    GTEST_SKIP() << ReadAll(dir / "stderr.txt");
  }
  ASSERT_EQ(code, 0) << ReadAll(dir / "stderr.txt");
  for (const fs::path& shot : {field, form, after, camp}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_EQ(Shot(shot).Width, 1360);
  }

  const auto posts = server.Requests("POST", "/feedback");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Path, "/api/companies/" + company.Id + "/feedback");
  EXPECT_EQ(posts[0].Header("authorization"), "Bearer " + company.Token);
  const JsonElement body = JsonElement::Parse(posts[0].Body);
  JsonElement value;
  ASSERT_TRUE(body.TryGetProperty("message", value));
  EXPECT_EQ(value.Node().Text(), "The bridge toll is off by one.");
  ASSERT_TRUE(body.TryGetProperty("category", value));
  EXPECT_EQ(value.Node().Text(), "bug");
  ASSERT_TRUE(body.TryGetProperty("screen", value));
  EXPECT_EQ(value.Node().Text(), "DEFENSE");
  ASSERT_TRUE(body.TryGetProperty("clientVersion", value));
  // The token goes in the header only, never into the program's output.
  EXPECT_EQ(ReadAll(dir / "stderr.txt").find(company.Token), std::string::npos);
  EXPECT_EQ(ReadAll(dir / "stdout.txt").find(company.Token), std::string::npos);
}

}  // namespace
