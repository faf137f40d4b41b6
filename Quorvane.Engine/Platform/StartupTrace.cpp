#include "Quorvane.Engine/Platform/StartupTrace.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Quorvane.Core/NumberFormat.h"

namespace Quorvane::Engine::StartupTrace {
namespace {

std::atomic<bool> enabled{false};
double mainSeconds = 0;

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds since the process started: field 22 of /proc/self/stat is the start
// in clock ticks since boot, which CLOCK_BOOTTIME also counts from.
double SinceExec() {
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // After the name: state is field 3, start time field 22.
  for (int i = 3; i < 22 && (fields >> field); ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return 0;
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (perSecond <= 0) return 0;
  return Seconds(CLOCK_BOOTTIME) - static_cast<double>(ticks) / static_cast<double>(perSecond);
}

// Resident megabytes and thread count from /proc/self/status.
void Memory(double& residentMb, long long& threads) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) residentMb = std::stod(line.substr(6)) / 1024.0;
    if (line.rfind("Threads:", 0) == 0) threads = std::stoll(line.substr(8));
  }
}

}  // namespace

void Enable() {
  mainSeconds = Seconds(CLOCK_MONOTONIC);
  enabled = true;
}

bool Enabled() { return enabled; }

void Mark(const char* phase) {
  if (!enabled) return;
  const double sinceMain = Seconds(CLOCK_MONOTONIC) - mainSeconds;
  double residentMb = 0;
  long long threads = 0;
  Memory(residentMb, threads);
  const std::string line = "startup " + std::string(phase) + " " + Core::Format(sinceMain * 1000.0, "0.0") + " ms, " +
                           Core::Format(SinceExec() * 1000.0, "0") + " ms since exec, rss " +
                           Core::Format(residentMb, "0.0") + " MB, threads " + Core::FormatInteger(threads, "0") + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace Quorvane::Engine::StartupTrace
