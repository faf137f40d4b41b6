// The real program, started as a player starts it, under SDL's offscreen video
// driver on the sign-in screen ("--tab WELCOME"):
// - ClientProgram/SignIn: the reported time is from the start of the process to
//   its first frame (the frame log's first line, written right after the frame
//   is drawn and presented); the counters are
//     cpu_per_frame_ms     the main thread's CPU time per frame, frames 120-240;
//     process_per_frame_ms the whole process's (Mesa rasterises on its own threads);
//     peak_rss_MB          the peak resident memory at frame 240.
// A development build finds its art beside itself; a build with a PayloadId
// unpacks it on an untimed first start, so the timed starts are warm ones.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// CPU nanoseconds of one thread (schedstat's first field).
long long ThreadCpuNs(pid_t pid, pid_t tid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

long long ProcessCpuNs(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    total += ThreadCpuNs(pid, static_cast<pid_t>(std::stol(task.path().filename().string())));
  }
  return total;
}

double PeakRssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

int LinesIn(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

struct Run {
  bool Ok = false;
  double FirstFrameSeconds = 0;
  double CpuPerFrameMs = 0;
  double ProcessPerFrameMs = 0;
  double PeakRssMb = 0;
};

// Starts the program on the sign-in screen and follows its frame log, whose
// lines are written at frames 1, 120 and 240; ends it after frame 240.
Run Launch(const fs::path& folder) {
  Run run;
  const fs::path log = folder / "frames.log";
  fs::remove(log);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ::inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MODIFY);
  std::vector<std::string> args{BRINDLEMOOR_EXE, "--tab", "WELCOME", "--frame-log", log.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = Clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    ::close(watch);
    return run;
  }
  int seen = 0;
  long long cpu120 = 0, process120 = 0;
  char buffer[4096];
  while (seen < 3) {
    if (::read(watch, buffer, sizeof buffer) <= 0) break;
    const int lines = LinesIn(log);
    if (lines >= 1 && seen < 1) {
      run.FirstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      seen = 1;
    }
    if (lines >= 2 && seen < 2) {
      cpu120 = ThreadCpuNs(pid, pid);
      process120 = ProcessCpuNs(pid);
      seen = 2;
    }
    if (lines >= 3) {
      run.CpuPerFrameMs = (ThreadCpuNs(pid, pid) - cpu120) / 120.0 / 1e6;
      run.ProcessPerFrameMs = (ProcessCpuNs(pid) - process120) / 120.0 / 1e6;
      run.PeakRssMb = PeakRssMb(pid);
      seen = 3;
    }
  }
  ::close(watch);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.Ok = seen == 3;
  return run;
}

void SignIn(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("client-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string data = (folder / "data").string();
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  // A first start unpacks the payload of a build with a PayloadId: the timed
  // starts are warm ones.
  Launch(folder);

  double cpuPerFrame = 0, processPerFrame = 0, peak = 0;
  for (auto _ : state) {
    const Run run = Launch(folder);
    if (!run.Ok) {
      state.SkipWithError("the program ended before its 240th frame");
      break;
    }
    state.SetIterationTime(run.FirstFrameSeconds);
    cpuPerFrame += run.CpuPerFrameMs;
    processPerFrame += run.ProcessPerFrameMs;
    peak = std::max(peak, run.PeakRssMb);
  }
  state.counters["cpu_per_frame_ms"] = benchmark::Counter(cpuPerFrame, benchmark::Counter::kAvgIterations);
  state.counters["process_per_frame_ms"] = benchmark::Counter(processPerFrame, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] = peak;
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(SignIn)->Name("ClientProgram/SignIn")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
