// The start-up clock points: with "--startup-trace" the program writes one line
// per phase to standard error, in the order the start-up passes them, up to the
// first presented frame; without it, none.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The phase names of the lines that begin with "startup ", in order.
std::vector<std::string> Phases(const std::string& err) {
  std::vector<std::string> phases;
  std::istringstream lines(err);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("startup ", 0) != 0) continue;
    std::istringstream words(line.substr(8));
    std::string phase;
    words >> phase;
    phases.push_back(phase);
  }
  return phases;
}

TEST(StartupTrace, MarksEveryPhaseInOrderOnlyWhenAsked) {
  for (const bool traced : {true, false}) {
    Brindlemoor::Testing::ScratchFolder dir;
    Brindlemoor::Testing::ProgramRun program(dir);
    std::vector<std::string> arguments{"--tab", "WELCOME", "--screenshot", (dir / "shot.png").string(),
                                       "--exit-after-frame"};
    if (traced) arguments.push_back("--startup-trace");
    program.Launch(arguments);
    const int code = program.Finish(60);
    if (program.NoOpenGl(code)) GTEST_SKIP() << "no OpenGL renderer here: " << program.Err();
    ASSERT_EQ(code, 0) << program.Err();
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    const std::vector<std::string> expected =
        traced ? std::vector<std::string>{"main",     "payload", "video",        "window",     "game-object",
                                          "renderer", "content", "first-update", "first-draw", "first-frame"}
               : std::vector<std::string>{};
    EXPECT_EQ(Phases(program.Err()), expected) << program.Err();
    if (traced) {
      // Each line says how long since main and since exec, the resident memory and the threads.
      EXPECT_NE(program.Err().find(" ms since exec, rss "), std::string::npos) << program.Err();
      EXPECT_NE(program.Err().find(" MB, threads "), std::string::npos) << program.Err();
    }
  }
}

}  // namespace
