// LOCAL sign-in typed into the real window: the program runs on an X server of
// its own (Xvfb) against the test game server, and the keystrokes come from
// xdotool through the X server, as a player's would (the input script does
// not run on the sign-in screen). Then the company state is shown, and the
// input script, which runs once a state is loaded, takes its screenshot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestServer.h"

namespace {

namespace fs = std::filesystem;
using Brindlemoor::Testing::GameServer;

using Brindlemoor::Testing::ChildProcess;
using Brindlemoor::Testing::ReadAll;
using Brindlemoor::Testing::WaitUntil;

bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

class WindowSignIn : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup installs them)";
    ASSERT_TRUE(server.Start());
    // A display number of our own: the first free one from 140 on.
    for (int n = 140 + getpid() % 50; n < 400; ++n) {
      if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
        display = ":" + std::to_string(n);
        break;
      }
    }
    ASSERT_FALSE(display.empty());
    xvfb.Start({"Xvfb", display, "-screen", "0", "1360x860x24", "-nolisten", "tcp"}, {}, dir / "xvfb.out",
               dir / "xvfb.err");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists("/tmp/.X11-unix/X" + display.substr(1)); }, 10)) << "no X server";
  }
  // Asked to end, so that the X server removes its socket and lock file.
  void TearDown() override {
    client.End();
    xvfb.End();
    server.Stop();
  }

  // xdotool on our display, for at most 20 s; true when it succeeded.
  bool X(const std::string& arguments) {
    return std::system(("DISPLAY=" + display + " timeout 20 xdotool " + arguments + " >>" +
                        (dir / "xdotool.log").string() + " 2>&1")
                           .c_str()) == 0;
  }

  Brindlemoor::Testing::ScratchFolder dir;
  std::string display;
  GameServer server;
  ChildProcess xvfb;
  ChildProcess client;
};

TEST_F(WindowSignIn, LocalPlaytestTypedIntoTheWindowSignsInAndShowsTheCompany) {
  const fs::path shot = dir / "company.png";
  const fs::path session = dir / "session.json";
  const fs::path frames = dir / "frames.log";
  client.Start({BRINDLEMOOR_EXE, "--server", server.Address(), "--session", session.string(), "--skip-report",
                "--no-guide", "--input-script", "shot:" + shot.string(), "--frame-log", frames.string()},
               {{"DISPLAY", display},
                {"SDL_VIDEODRIVER", "x11"},
                {"XDG_DATA_HOME", (dir / "data").string()},
                {"QUORVANE_SERVER", ""}},
               dir / "client.out", dir / "client.err");
  // The window, focused the way a window manager would.
  ASSERT_TRUE(X("search --sync --onlyvisible --name BRINDLEMOOR windowfocus --sync")) << ReadAll(dir / "xdotool.log");
  // The first frame drawn (its frame log line is written after it).
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(frames) && fs::file_size(frames) > 0; }, 60, 0.05))
      << ReadAll(dir / "client.err");

  // LOCAL is the starting mode against this loopback server; its one field
  // holds "The Lantern Company". Clear it (left Control held, then
  // Backspace), type a name with a Tab between (Tab keeps the one field), and
  // submit with Enter.
  // Typed keys are handled against the keyboard as the last frame found it, so
  // Control must have been seen down by a whole frame before Backspace comes.
  // A frame-log line written after the key was sent ends a frame; the frame
  // after it begins with the key down.
  const auto framesLogged = [&] {
    const std::string text = ReadAll(frames);
    return std::count(text.begin(), text.end(), '\n');
  };
  ASSERT_TRUE(X("keydown Control_L"));
  const auto before = framesLogged();
  ASSERT_TRUE(WaitUntil([&] { return framesLogged() > before; }, 120, 0.05)) << ReadAll(dir / "client.err");
  ASSERT_TRUE(X("key BackSpace"));
  ASSERT_TRUE(X("keyup Control_L"));
  ASSERT_TRUE(X("type --delay 40 'Xvfb Wardens'"));
  ASSERT_TRUE(X("key Tab"));
  ASSERT_TRUE(X("type --delay 40 '!'"));
  ASSERT_TRUE(X("key BackSpace"));
  ASSERT_TRUE(X("key Return"));

  // One request to found the company, carrying the name alone.
  const auto founding = [&] {
    std::vector<Brindlemoor::Testing::RecordedRequest> found;
    for (const auto& r : server.Requests("POST", "api/companies")) {
      if (r.Path == "/api/companies") found.push_back(r);
    }
    return found;
  };
  ASSERT_TRUE(WaitUntil([&] { return !founding().empty(); }, 15)) << ReadAll(dir / "client.err");

  // Then the company is polled with the new session's token; by then a second
  // founding request would have come.
  ASSERT_TRUE(WaitUntil([&] { return !server.Requests("GET", "api/companies/").empty(); }, 15));
  const auto founded = founding();
  ASSERT_EQ(founded.size(), 1u);
  EXPECT_EQ(founded[0].Body, R"({"name":"Xvfb Wardens"})");
  const auto polled = server.Requests("GET", "api/companies/");
  const std::string authorization = polled[0].Header("authorization");
  ASSERT_EQ(authorization.rfind("Bearer ", 0), 0u) << authorization;
  const std::string token = authorization.substr(7);
  ASSERT_FALSE(token.empty());

  // The state is shown: the input script runs and takes its screenshot.
  // Until it is written whole, the file does not decode.
  Quorvane::Engine::DecodedImage image;
  const auto decoded = [&] {
    if (!fs::exists(shot) || fs::file_size(shot) == 0) return false;
    try {
      image = Brindlemoor::Testing::DecodePngFile(shot);
    } catch (const std::exception&) {
      return false;
    }
    return image.Width > 0 && image.Height > 0;
  };
  ASSERT_TRUE(WaitUntil(decoded, 20)) << ReadAll(dir / "client.err");

  // The session file names the company, and the token is not in it in the clear.
  ASSERT_TRUE(fs::exists(session));
  const std::string stored = ReadAll(session);
  EXPECT_NE(stored.find("companyId"), std::string::npos) << stored;
  EXPECT_EQ(stored.find(token), std::string::npos);
  EXPECT_EQ(ReadAll(dir / "client.out").find(token), std::string::npos);
  EXPECT_EQ(ReadAll(dir / "client.err").find(token), std::string::npos);
}

}  // namespace
