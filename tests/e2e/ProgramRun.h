// What the end-to-end tests share to run programs as child processes: a
// scratch folder of each test's own, a child started safely from a process
// that already runs threads (the test server's), waited for with a time-out
// and ended, and the real program under the offscreen driver with its output
// captured in the scratch folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvane.Engine/Platform/Png.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {

// The whole content of a file ("" when it cannot be read).
std::string ReadAll(const std::filesystem::path& path);

// Checks the condition every `step` seconds until it holds (true) or `seconds`
// have passed (false; it is checked once more at the end). The one waiting loop
// of the end-to-end tests: for a server's requests, a file, a game object's
// state (a condition that also runs a frame).
bool WaitUntil(const std::function<bool()>& condition, double seconds, double step = 0.02);

// The picture in a PNG file.
Quorvane::Engine::DecodedImage DecodePngFile(const std::filesystem::path& path);

// Writes a session file for the company: its id and the token.
void WriteSession(const std::filesystem::path& file, const std::string& companyId, const std::string& token);

// An empty folder of the running test, named after its suite, its name and
// this process (tests of one fixture run in parallel under ctest -j). It is
// removed at the end unless the test failed or BRINDLEMOOR_E2E_KEEP is set,
// so that the screenshots and logs are there for a look.
class ScratchFolder : public std::filesystem::path {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Changes to a child's environment: a value sets the variable, none removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One child process of this test. Everything it needs is made before it is
// started, and it is started with posix_spawn, so nothing runs between fork and
// exec that could wait for a lock another thread held. Killed (this child only)
// when it is destroyed.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (looked up on PATH when it names no folder) with this
  // process's environment changed as given, its standard output and error into
  // these files. A child that cannot be started fails the test.
  void Start(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
             const std::filesystem::path& out, const std::filesystem::path& err);
  // Its exit code (128 when a signal ended it, 127 when it could not start),
  // or -1 while it is still running after `seconds`.
  int Wait(double seconds);
  // Asks it to end (SIGTERM), and kills it after 5 s.
  void End();
  // Kills it (SIGKILL) and reaps it.
  void Kill();

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;  // of the last child reaped
};

// The real program under SDL's offscreen driver, with its data folders in
// `dir`/data, no server or session bus from the test's environment, its
// output in `dir`/stdout.txt and `dir`/stderr.txt and its frame log in
// `dir`/frames.log unless the arguments name another.
class ProgramRun {
 public:
  explicit ProgramRun(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Starts it with these arguments (ending a run still going).
  void Launch(const std::vector<std::string>& arguments);
  // Its exit code, or -1 while it is still running after `seconds`.
  int WaitExit(double seconds) { return child_.Wait(seconds); }
  // Its exit code; or, when it is still running after `seconds`, -1 after
  // asking it to end (it then says on its error output what its screenshot
  // still waited for) and printing what tells a slow machine from a hang: the
  // tail of its frame log and of its output.
  int Finish(double seconds);
  // That report: how many frame log lines, the last of them, the output's tails.
  std::string Report() const;
  void Kill() { child_.Kill(); }
  std::string Out() const { return ReadAll(dir_ / "stdout.txt"); }
  std::string Err() const { return ReadAll(dir_ / "stderr.txt"); }
  // True when it ended because this machine gives it no OpenGL renderer.
  bool NoOpenGl(int code) const { return code == 1 && Err().find("OpenGL") != std::string::npos; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path frameLog_;
  ChildProcess child_;
};

// A test of the real program against the test game server, which has founded
// one company. Members end in reverse order: the program, the server, then the
// scratch folder.
class ProgramWithServer : public ::testing::Test {
 protected:
  // largeState: the company is the large generated one.
  explicit ProgramWithServer(bool largeState = false) : server(largeState) {}
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    company = server.AddCompany("The Lantern Company");
  }
  // Writes `dir`/session/session.json for the company with this token.
  std::filesystem::path SessionFile(const std::string& token) const;
  std::filesystem::path SessionFile() const { return SessionFile(company.Token); }

  ScratchFolder dir;
  GameServer server;
  ServerCompany company;
  ProgramRun program{dir};
};

// A test of the real program against a test game server that the test starts
// itself, founding the large or the small company, with the program signed in
// to that company. Members end in reverse order: the program, the server, then
// the scratch folder.
class ProgramOnOwnServer : public ::testing::Test {
 protected:
  // Starts the server and founds the company (large: the large generated one).
  void Start(bool large);
  // Runs the program signed in to the company, without the report and the
  // guide, with these arguments after those; its exit code, or -1 when it had
  // not ended after `seconds` (then ended, as ProgramRun::Finish does).
  int Run(const std::vector<std::string>& arguments, double seconds);
  // The screenshot exists and holds the whole canvas (1360 x 860).
  static void ExpectPicture(const std::filesystem::path& shot);

  ScratchFolder dir;
  std::unique_ptr<GameServer> server;
  ServerCompany company;
  ProgramRun program{dir};
};

}  // namespace Brindlemoor::Testing
