// The child processes of the end-to-end tests: exit codes, a time-out that
// leaves the child running until it is killed, the environment handed over and
// the captured output; and a scratch folder of each test's own.
#include "ProgramRun.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

TEST(ChildProcess, ReportsExitCodesTimeOutsAndKills) {
  const ScratchFolder dir;
  ChildProcess child;
  child.Start({"sh", "-c", "exit 3"}, {}, dir / "out", dir / "err");
  EXPECT_EQ(child.Wait(10), 3);
  EXPECT_EQ(child.Wait(0), 3);  // asked again: the same child's code

  child.Start({"sleep", "30"}, {}, dir / "out", dir / "err");
  EXPECT_EQ(child.Wait(0.2), -1);
  child.Kill();
  EXPECT_EQ(child.Wait(0), 128);

  child.Start({"sleep", "30"}, {}, dir / "out", dir / "err");
  child.End();  // SIGTERM is enough for sleep
  EXPECT_EQ(child.Wait(0), 128);
}

TEST(ChildProcess, HandsOverTheChangedEnvironmentAndCapturesItsOutput) {
  const ScratchFolder dir;
  setenv("BRINDLEMOOR_TEST_KEPT", "kept", 1);
  setenv("BRINDLEMOOR_TEST_GONE", "here", 1);
  setenv("BRINDLEMOOR_TEST_SET", "old", 1);
  ChildProcess child;
  child.Start({"sh", "-c",
               "echo \"$BRINDLEMOOR_TEST_KEPT ${BRINDLEMOOR_TEST_GONE-unset} $BRINDLEMOOR_TEST_SET\"; echo oops >&2"},
              {{"BRINDLEMOOR_TEST_GONE", std::nullopt}, {"BRINDLEMOOR_TEST_SET", "new value"}}, dir / "out",
              dir / "err");
  ASSERT_EQ(child.Wait(10), 0);
  EXPECT_EQ(ReadAll(dir / "out"), "kept unset new value\n");
  EXPECT_EQ(ReadAll(dir / "err"), "oops\n");
}

TEST(ChildProcess, AProgramThatCannotStartFailsTheTest) {
  const ScratchFolder dir;
  ChildProcess child;
  EXPECT_NONFATAL_FAILURE(child.Start({"/nonexistent/program"}, {}, dir / "out", dir / "err"), "cannot start");
  EXPECT_EQ(child.Wait(0), 127);
}

// ctest runs the tests of one suite side by side, each in a process of its own.
TEST(ScratchFolder, IsNamedAfterTheTestAndThisProcessAndRemovedAfterAPass) {
  fs::path used;
  {
    const ScratchFolder dir;
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(dir.filename(), "brindlemoor-ScratchFolder-IsNamedAfterTheTestAndThisProcessAndRemovedAfterAPass-" +
                                  std::to_string(getpid()));
    std::ofstream(dir / "shot.png") << "x";
    used = dir;
  }
  if (std::getenv("BRINDLEMOOR_E2E_KEEP") == nullptr) {
    EXPECT_FALSE(fs::exists(used));
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
