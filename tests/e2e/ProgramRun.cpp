/*
 * Starts programs as child processes for the end-to-end tests, waits for them with a time limit
 * and gathers their exit codes and output. ProgramRun::Launch completes the command line and
 * environment, ChildProcess::Start spawns the child, and Wait polls it until it is reaped. Finish
 * ends a child that overstays and prints Report, which reads the log and output files back. A pid_
 * above 0 marks a child not yet reaped; once it is gone, exitCode_ holds the result. In
 * ProgramOnOwnServer, Start must come before Run, which needs the server's address and the
 * company.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <thread>

extern char** environ;

namespace Brindlemoor::Testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Quorvane::Engine::DecodedImage DecodePngFile(const fs::path& path) {
  const std::string bytes = ReadAll(path);
  return Quorvane::Engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The values go into the JSON unescaped, so they must hold no quotes or backslashes. The temporary
// stream closes at the end of the statement, so the file is complete before a program is launched.
void WriteSession(const fs::path& file, const std::string& companyId, const std::string& token) {
  std::ofstream(file) << "{\"companyId\":\"" << companyId << "\",\"token\":\"" << token << "\"}";
}

// Even with `seconds` at 0 the condition runs once. Time spent inside it counts towards the limit.
bool WaitUntil(const std::function<bool()>& condition, double seconds, double step) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::duration<double>(step));
  }
  return condition();
}

namespace {

// The last `lines` lines of a text.
std::string Tail(const std::string& text, std::size_t lines) {
  // For "a\nb\nc\n" and 2 lines, the search starts before the final break, finds the one at 3,
  // then the one at 1, and returns "b\nc\n". A text with fewer lines comes back whole.
  std::size_t at = text.size();
  if (at > 0 && text[at - 1] == '\n') --at;  // the last line's own line break
  std::size_t seen = 0;
  while (at > 0) {
    const std::size_t found = text.rfind('\n', at - 1);
    if (found == std::string::npos) break;
    if (++seen == lines) return text.substr(found + 1);
    at = found;
  }
  return text;
}

// Needs a running test: outside one there is no current test info to name the folder after.
fs::path FolderOfThisTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      std::string("brindlemoor-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid());
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised names
  }
  return fs::path(::testing::TempDir()) / name;
}

}  // namespace

ScratchFolder::ScratchFolder() : fs::path(FolderOfThisTest()) {
  // A second scratch folder in the same test has the same path, so making it empties the first.
  fs::remove_all(*this);
  fs::create_directories(*this);
}

ScratchFolder::~ScratchFolder() {
  if (::testing::Test::HasFailure() || std::getenv("BRINDLEMOOR_E2E_KEEP") != nullptr) return;
  // The overload with an error code does not throw on a file system error, which would end the
  // process from inside a destructor.
  std::error_code ignored;
  fs::remove_all(*this, ignored);
}

void ChildProcess::Start(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                         const fs::path& out, const fs::path& err) {
  Kill();
  exitCode_ = -1;
  std::vector<std::string> arguments = argv;
  std::vector<char*> args;
  for (std::string& a : arguments) args.push_back(a.data());
  args.push_back(nullptr);

  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool changed = false;
    // The "=" keeps a change to PATH from also dropping a variable such as PATH_EXTRA.
    for (const auto& [name, value] : environment) changed = changed || entry.starts_with(name + "=");
    if (!changed) entries.push_back(entry);
  }
  for (const auto& [name, value] : environment) {
    if (value) entries.push_back(name + "=" + *value);
  }
  // Pointers are taken only once `entries` is complete, because its growth moves the strings and
  // would leave earlier pointers dangling.
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool onPath = arguments[0].find('/') == std::string::npos;
  const int error = onPath ? posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), envp.data())
                           : posix_spawn(&pid_, args[0], &files, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns the error number itself. pid_ is unspecified after a failure, so it is
  // reset before Kill could signal it.
  if (error != 0) {
    pid_ = -1;
    exitCode_ = 127;
    ADD_FAILURE() << "cannot start " << arguments[0] << ": " << std::strerror(error);
  }
}

int ChildProcess::Wait(double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (pid_ > 0) {
    int status = 0;
    // waitpid gives 0 while the child runs. Once it is reaped the loop is skipped, and later calls
    // return the stored code.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      break;
    }
    if (Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

void ChildProcess::End() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (Wait(5) == -1) Kill();
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  // The system may reuse the number of a reaped process, so keeping it could send a later signal
  // to a stranger.
  pid_ = -1;
  exitCode_ = 128;
}

void ProgramRun::Launch(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{BRINDLEMOOR_EXE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const auto named = std::find(arguments.begin(), arguments.end(), "--frame-log");
  if (named != arguments.end() && named + 1 != arguments.end()) {
    frameLog_ = *(named + 1);
  } else {
    frameLog_ = dir_ / "frames.log";
    // Without this, a run that never reaches its first frame would be reported with the previous
    // run's log.
    fs::remove(frameLog_);
    argv.insert(argv.end(), {"--frame-log", frameLog_.string()});
  }
  child_.Start(argv,
               {{"SDL_VIDEODRIVER", "offscreen"},
                {"XDG_DATA_HOME", (dir_ / "data").string()},
                {"QUORVANE_SERVER", std::nullopt},
                {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
               dir_ / "stdout.txt", dir_ / "stderr.txt");
}

int ProgramRun::Finish(double seconds) {
  const int code = child_.Wait(seconds);
  if (code != -1) return code;
  // Ending the child before the report lets the tails include what it writes while closing. The
  // caller still gets -1, whatever code the child ended with.
  child_.End();
  std::cout << "[ program ] still running after " << seconds << " s; ended.\n" << Report() << std::flush;
  return -1;
}

std::string ProgramRun::Report() const {
  const std::string log = ReadAll(frameLog_);
  const auto lines = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
  std::ostringstream s;
  s << "-- frame log " << frameLog_.string() << ": " << lines << " lines (one at the first frame, then one per 120)\n"
    << Tail(log, 3) << "\n-- standard output (tail)\n"
    << Tail(Out(), 20) << "\n-- standard error (tail)\n"
    << Tail(Err(), 20) << "\n";
  return s.str();
}

fs::path ProgramWithServer::SessionFile(const std::string& token) const {
  const fs::path file = dir / "session" / "session.json";
  fs::create_directories(file.parent_path());
  WriteSession(file, company.Id, token);
  return file;
}

void ProgramOnOwnServer::Start(bool large) {
  server = std::make_unique<GameServer>(large);
  ASSERT_TRUE(server->Start());
  company = server->AddCompany("The Lantern Company");
}

int ProgramOnOwnServer::Run(const std::vector<std::string>& arguments, double seconds) {
  const fs::path session = dir / "session" / "session.json";
  fs::create_directories(session.parent_path());
  // Written anew for each run, since the program deletes its session file when the server answers
  // 401.
  WriteSession(session, company.Id, company.Token);
  std::vector<std::string> all = {"--session",       session.string(), "--server",
                                  server->Address(), "--skip-report",  "--no-guide"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  program.Launch(all);
  return program.Finish(seconds);
}

void ProgramOnOwnServer::ExpectPicture(const fs::path& shot) {
  ASSERT_TRUE(fs::exists(shot)) << shot;
  const auto image = DecodePngFile(shot);
  EXPECT_EQ(image.Width, 1360);
  EXPECT_EQ(image.Height, 860);
}

}  // namespace Brindlemoor::Testing
