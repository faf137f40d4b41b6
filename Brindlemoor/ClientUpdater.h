#pragma once
// ClientUpdater: the self-updater. When the update folder publishes a build
// whose SHA-256 differs from the running executable's, it downloads that build
// beside the executable, checks it, swaps the two files and starts the new one
// with the same arguments. The update gate holds the game in every state but
// UpToDate.
//
// A run, on a pool task (the state changes only after the step before it worked):
//   Checking     GET <folder>/version.json (15 s limit), hash the executable;
//                equal (either letter case) -> UpToDate, old builds cleaned
//   Downloading  stream the manifest's File into <exe>.new
//   Verifying    size, then SHA-256, of <exe>.new; only then mark it executable,
//                move <exe> to <exe>.old and <exe>.new to <exe>; start <exe>
//   Restarting   the new build runs; the gate exits 0.6 s later
//   Failed       any step raised: Title/Detail by the kind of error, FailedStage
//                the state it happened in; <exe>.new is deleted
//
// What makes the download trustworthy: the manifest and the file come over
// https only (plain http only from this machine, for tests), the file only from
// the update folder's own origin (scheme, host and port), with no redirects;
// the file is written owner-only and becomes executable only once its size and
// SHA-256 match the manifest. A failed or interrupted run leaves the running
// executable as it was, so the next start runs the same build.
//
// Threads: the run writes State, Title, Detail, Latest, Total and Received; the
// main thread reads them each frame and writes only the sampling members and,
// through Start, the reset values. Every shared member is read and written
// whole (atomics; the texts and the manifest behind one lock), and Title is set
// before State.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Brindlemoor/json/UpdateManifest.h"

namespace boost::asio {
class thread_pool;
}

namespace Brindlemoor {

// A failure with texts of its own for the update screen: the title is the
// message.
class UpdateProblem : public std::runtime_error {
 public:
  UpdateProblem(const std::string& title, std::string detail) : std::runtime_error(title), Detail(std::move(detail)) {}
  std::string Detail;
};

// The network failed: no connection, DNS, TLS, a status outside 2xx, or the
// manifest's time limit.
class UpdateNetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ClientUpdater {
 public:
  using Manifest = Brindlemoor::Manifest;
  using UpdateProblem = Brindlemoor::UpdateProblem;

  static constexpr int Checking = 0;
  static constexpr int Downloading = 1;
  static constexpr int Verifying = 2;
  static constexpr int Restarting = 3;
  static constexpr int Failed = 4;
  static constexpr int UpToDate = 5;

  // The updater of these command-line arguments (without the program name), or
  // none: without "--update-url" and "UpdateUrl", in a development build run
  // from its own folder, or without an executable path. A returned updater
  // other than a preview has been started.
  static std::unique_ptr<ClientUpdater> Create(const std::vector<std::string>& arguments);
  // A preview updater showing one fixed state ("checking", "download",
  // "verify", "restart", "folder", anything else: a network failure).
  static std::unique_ptr<ClientUpdater> Preview(const std::string& mode);
  // The update folder of a "--update-url" or "UpdateUrl" value: trailing '/'
  // removed, one added.
  static std::string FolderAddress(std::string value);
  // The build-metadata value of key, or none.
  static std::optional<std::string> Metadata(const std::string& key);

  // An updater over this folder (ending in one "/") for this executable; not started.
  ClientUpdater(std::string updateFolder, std::string executablePath, std::vector<std::string> arguments);
  // Stops a run that is still going (a stalled download included) and waits for it.
  ~ClientUpdater();
  ClientUpdater(const ClientUpdater&) = delete;
  ClientUpdater& operator=(const ClientUpdater&) = delete;

  // Starts (or restarts) a run; nothing for a preview or while a run is going.
  void Start();
  // Once a frame from the gate, before it looks at the state: the state's
  // first-seen time and the download speed estimate.
  void Sample(double now);
  bool CanQuit() const;
  // The run has ended (or none was started).
  bool Idle() const;

  // Read by the gate and the screens.
  std::string Title() const;
  std::string Detail() const;
  std::optional<Manifest> Latest() const;

  std::atomic<int> State{Checking};
  std::optional<std::string> CurrentVersion;
  std::string UpdateFolder;
  std::string ExecutablePath;
  std::vector<std::string> Arguments;
  std::atomic<std::int64_t> Received{0};
  std::atomic<std::int64_t> Total{0};
  double Speed = 0;
  double StateSince = 0;
  int SampledState = -1;
  double SampleTime = -1.0;
  std::int64_t SampleReceived = 0;
  std::atomic<int> FailedStage{Checking};
  // A preview updater: it never runs, and its Restarting never exits the game.
  // (Named apart from the static Preview, which builds one.)
  bool IsPreview = false;
  // Certificate authorities trusted instead of the system's (a PEM file); tests
  // with their own authority set it. Empty: the system's.
  std::string TrustFile;

  // The steps of a run, public for the tests. Download and HashFile run on the
  // calling thread (the run's).
  void Run();
  // limit: the manifest's size; a body longer than it stops (it cannot verify).
  void Download(const std::string& address, const std::filesystem::path& path, std::int64_t limit = -1);
  static std::string HashFile(const std::filesystem::path& path);
  // Deletes the file at path on a pool task: up to 10 attempts, 1 s apart.
  void ForgetPrevious(const std::filesystem::path& path);
  // Deletes, on a pool task, the other builds' payload folders.
  void CleanExtractions();
  // The same, over given roots (the tests' scratch folders); returns when done.
  static void CleanExtractionsIn(const std::filesystem::path& keep, const std::vector<std::filesystem::path>& roots);
  void Fail(int stage, const std::exception& error);
  // The manifest's File resolved against the update folder; throws when it
  // leaves the folder's origin.
  std::string FileAddress(const Manifest& latest) const;
  // The pool tasks started so far have ended (tests).
  void WaitForBackground();

 private:
  void SetTexts(std::string title, std::string detail);
  void SetTitle(std::string title);
  void Post(std::function<void()> work);
  std::string Get(const std::string& address, long timeoutMs);

  mutable std::mutex textLock_;
  std::string title_ = "Checking for updates\xE2\x80\xA6";
  std::string detail_;
  std::optional<Manifest> latest_;

  std::future<void> Worker;
  std::unique_ptr<boost::asio::thread_pool> pool_;
  std::atomic<bool> stopping_{false};
  std::mutex stopLock_;
  std::condition_variable stopSignal_;
  std::mutex backgroundLock_;
  std::vector<std::shared_future<void>> background_;
};

}  // namespace Brindlemoor
