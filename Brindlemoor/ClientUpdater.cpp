/*
 * Replaces the running executable with a newer build from a web folder. Create builds the updater
 * and Start posts Run to the pool, where the steps report trouble by throwing; Run's one handler
 * deletes the partial download and lets Fail turn the error into screen texts. Meanwhile the main
 * thread polls State, the counters and the locked texts, and calls Sample for the speed. The
 * destructor sets stopping_, which both curl's progress callback and the retry wait of
 * ForgetPrevious watch, so a stalled transfer cannot hold up the join of the pool.
 */
#include "Brindlemoor/ClientUpdater.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "Brindlemoor/BuildMetadata.h"
#include "Brindlemoor/ClientPayload.h"
#include "Brindlemoor/CommandLine.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

extern char** environ;

namespace Brindlemoor {

namespace fs = std::filesystem;
namespace Core = Quorvane::Core;

namespace {

// Shared by curl's receive buffer in Download and the read buffer in HashFile.
constexpr std::size_t BufferSize = 65536;
// A version file is a few hundred bytes; a body beyond this is not one.
constexpr std::size_t ManifestLimit = 4 * 1024 * 1024;

// The initial title_ in the header repeats this text, so the two must change together.
const char* const CheckingTitle = "Checking for updates\xE2\x80\xA6";
const char* const DownloadingTitle = "A new build is on the road";
const char* const VerifyingTitle = "Checking the download and installing";
const char* const RestartingTitle = "Installed. Restarting Brindlemoor";

// Returned, not thrown, so that each caller's throw stays visible. It serves a body that is too
// long, a wrong length and a wrong hash alike.
UpdateProblem Damaged() {
  return UpdateProblem("The download was damaged", "Try again. The new build will download from the start.");
}

// The static is initialised once, even with several threads, and remembers its result: after a
// failed start every later run fails here too.
void CurlGlobalInit() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) throw std::runtime_error("The network library could not start.");
}

// Owns the handle and the buffer that curl writes its error text into, so both live equally long.
// Pass it by reference: a copy would clean the same handle up twice.
struct CurlEasy {
  CURL* Handle = curl_easy_init();
  char Error[CURL_ERROR_SIZE] = {};
  ~CurlEasy() {
    if (Handle != nullptr) curl_easy_cleanup(Handle);
  }
};

// A non-zero result makes curl abandon the transfer. curl also calls this while no data arrives,
// which is how the destructor gets out of a stalled download.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

// Settings of every request: http(s) only, no redirects (a redirect could
// leave the update folder's origin), peer and host name verified.
void Configure(CurlEasy& curl, const std::string& address, const std::string& trustFile, std::atomic<bool>& stopping) {
  if (curl.Handle == nullptr) throw std::runtime_error("The network library could not start.");
  CURL* h = curl.Handle;
  curl_easy_setopt(h, CURLOPT_URL, address.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its timeouts, which would be unsound on a pool thread.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!trustFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, trustFile.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, curl.Error);
  // Progress reporting is off by default in curl; without this line AbortWhenStopping would not be
  // called.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopping);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &stopping);
}

// Prefers the detailed text in the error buffer and falls back to curl's general text for the
// code. Fail shows fixed words for this type, so the message does not reach the screen.
UpdateNetworkError NetworkError(const CurlEasy& curl, CURLcode code) {
  std::string message = curl.Error[0] != '\0' ? curl.Error : curl_easy_strerror(code);
  return UpdateNetworkError(message);
}

long StatusOf(const CurlEasy& curl) {
  long status = 0;
  curl_easy_getinfo(curl.Handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

UpdateNetworkError StatusError(long status) {
  return UpdateNetworkError("The update server answered with status " + Core::ToText(status) + ".");
}

// Scheme, host (lower case) and port of an absolute address; none when it is not one.
struct Origin {
  std::string Scheme, Host, Port;
  bool operator==(const Origin&) const = default;
};

// curl allocates the part, so it is copied into a string and released with curl_free. A part that
// the address lacks gives none.
std::optional<std::string> UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
  std::string text = value;
  curl_free(value);
  return text;
}

struct CurlUrl {
  CURLU* Handle = curl_url();
  ~CurlUrl() { curl_url_cleanup(Handle); }
};

// The default-port flag fills in the scheme's port when the address names none, so an https
// address with ":443" and one without it have equal origins. Lower-casing makes the comparison
// ignore the case of scheme and host.
std::optional<Origin> OriginOf(CURLU* url) {
  auto scheme = UrlPart(url, CURLUPART_SCHEME);
  auto host = UrlPart(url, CURLUPART_HOST);
  auto port = UrlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{Core::InvariantLower(*scheme), Core::InvariantLower(*host), *port};
}

// The update folder must be an absolute https address, or plain http on this
// machine (test servers).
void CheckFolderAddress(const std::string& folder) {
  CurlUrl url;
  std::optional<Origin> origin;
  if (url.Handle != nullptr && curl_url_set(url.Handle, CURLUPART_URL, folder.c_str(), 0) == CURLUE_OK) {
    origin = OriginOf(url.Handle);
  }
  if (!origin || (origin->Scheme != "https" && origin->Scheme != "http")) {
    throw std::runtime_error("The update folder address \"" + folder + "\" is not an absolute https address.");
  }
  if (origin->Scheme == "http" && !IsLoopback(folder)) {
    throw std::runtime_error("The update folder address \"" + folder +
                             "\" uses plain http, which only a server on this machine may use.");
  }
}

// Recognises the errors that mean the folder cannot be written, which Fail answers with advice to
// move the program. It works only for errors thrown as std::system_error, so file failures must
// keep going through FileError or a similar type.
bool IsAccessDenied(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  if (system == nullptr) return false;
  const std::error_code code = system->code();
  return code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
         code == std::errc::read_only_file_system;
}

// Takes the error number as an argument because the string work in here could change errno.
std::system_error FileError(int error, const fs::path& path, const char* what) {
  return std::system_error(error, std::generic_category(), std::string(what) + " " + path.string());
}

// The user's temporary folder: $TMPDIR when absolute, else /tmp.
fs::path TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && tmp[0] == '/') return tmp;
  return "/tmp";
}

}  // namespace

// --- Creation ---------------------------------------------------------------------

std::optional<std::string> ClientUpdater::Metadata(const std::string& key) { return BuildMetadata(key); }

// Three threads let the run, the retrying ForgetPrevious and the folder clean-up go on side by
// side; with one, a run would wait behind the retries of ForgetPrevious.
ClientUpdater::ClientUpdater(std::string updateFolder, std::string executablePath, std::vector<std::string> arguments)
    : UpdateFolder(std::move(updateFolder)),
      ExecutablePath(std::move(executablePath)),
      Arguments(std::move(arguments)),
      pool_(std::make_unique<boost::asio::thread_pool>(3)) {}

// The flag is set before the lock is taken. A waiter in ForgetPrevious holds stopLock_ from its
// check of the flag until it sleeps, so it either sees the flag or is already waiting when the
// notification comes. The join must come last, since the tasks use members of this object.
ClientUpdater::~ClientUpdater() {
  stopping_ = true;
  {
    std::lock_guard lock(stopLock_);
    stopSignal_.notify_all();
  }
  pool_->join();
}

std::unique_ptr<ClientUpdater> ClientUpdater::Create(const std::vector<std::string>& arguments) {
  // Comes before the payload check, so a preview also works in a development build.
  if (auto mode = OptionValue(arguments, "--update-preview")) return Preview(*mode);
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec || executable.empty()) return nullptr;
  // A development build run from its own folder updates nothing. The
  // program's base folder is the executable's own folder.
  if (!ClientPayload::PayloadId()) return nullptr;
  // The command line wins over the address built into the program.
  std::optional<std::string> folder = OptionValue(arguments, "--update-url");
  if (!folder) folder = Metadata("UpdateUrl");
  if (!folder) return nullptr;
  auto updater = std::make_unique<ClientUpdater>(FolderAddress(*folder), executable.string(), arguments);
  // Set before Start, so this unlocked member is not written while a run is going.
  updater->CurrentVersion = Metadata("ClientVersion");
  updater->Start();
  return updater;
}

// The final slash matters to FileAddress: a relative name resolved against "x/dl" would replace
// "dl", while against "x/dl/" it lands inside. For example "x/dl//" becomes "x/dl/".
std::string ClientUpdater::FolderAddress(std::string value) {
  while (!value.empty() && value.back() == '/') value.pop_back();
  return value + "/";
}

// Builds an updater whose members are set by hand for one screen. IsPreview stops Start and the
// speed sampling, so the numbers stay put: 24770000 of 39951360 bytes is 62 percent, and at
// 4400000 bytes a second about 3.5 seconds remain.
std::unique_ptr<ClientUpdater> ClientUpdater::Preview(const std::string& mode) {
  auto updater = std::make_unique<ClientUpdater>("", "", std::vector<std::string>{});
  updater->IsPreview = true;
  updater->CurrentVersion = Metadata("ClientVersion");
  updater->latest_ =
      Manifest("Brindlemoor.exe", "", 39951360, "2026.11.03",
               {"The Front tab is now a national war room", "Larger waves, cheaper troops and veteran ranks",
                "Roadside support between road sections", "Net income per hour in the resource bar"});
  updater->Total = 39951360;
  updater->Received = 24770000;
  updater->Speed = 4400000.0;
  const std::string lower = Core::InvariantLower(mode);
  if (lower == "checking") {
    updater->latest_.reset();
  } else if (lower == "download") {
    updater->SetTitle(DownloadingTitle);
    updater->State = Downloading;
  } else if (lower == "verify") {
    updater->SetTitle(VerifyingTitle);
    updater->State = Verifying;
  } else if (lower == "restart") {
    updater->SetTitle(RestartingTitle);
    updater->State = Restarting;
  } else if (lower == "folder") {
    // Goes through the real Fail with a real error code, so the preview shows the same texts as a
    // folder that cannot be written.
    updater->Fail(Verifying, std::system_error(std::make_error_code(std::errc::permission_denied)));
  } else {
    updater->latest_.reset();
    updater->Fail(Checking, UpdateNetworkError("preview"));
  }
  return updater;
}

// --- Members read by the screen -------------------------------------------------

std::string ClientUpdater::Title() const {
  std::lock_guard lock(textLock_);
  return title_;
}

std::string ClientUpdater::Detail() const {
  std::lock_guard lock(textLock_);
  return detail_;
}

std::optional<Manifest> ClientUpdater::Latest() const {
  std::lock_guard lock(textLock_);
  return latest_;
}

void ClientUpdater::SetTexts(std::string title, std::string detail) {
  std::lock_guard lock(textLock_);
  title_ = std::move(title);
  detail_ = std::move(detail);
}

// Leaves detail_ alone; Start clears it at the beginning of a run.
void ClientUpdater::SetTitle(std::string title) {
  std::lock_guard lock(textLock_);
  title_ = std::move(title);
}

// False while files are checked and swapped and while the new build starts, so that quitting is
// not offered between the two renames. The state is read once, so all three comparisons judge the
// same value.
bool ClientUpdater::CanQuit() const {
  const int state = State;
  return state == Checking || state == Downloading || state == Failed;
}

// A wait of zero seconds only polls the future. Worker has no shared state before the first Start,
// hence the check of valid first.
bool ClientUpdater::Idle() const {
  return !Worker.valid() || Worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// --- Start and Sample -------------------------------------------------------------

void ClientUpdater::Start() {
  if (IsPreview || !Idle()) return;
  SetTexts(CheckingTitle, "");
  State = Checking;
  Total = 0;
  Received = 0;
  Speed = 0;
  // A negative time marks that no sample has been taken yet.
  SampleTime = -1.0;
  // A packaged_task can only be moved, so a shared pointer lets the posted function be copied and
  // keeps the task alive until it has run.
  auto task = std::make_shared<std::packaged_task<void()>>([this] { Run(); });
  Worker = task->get_future();
  boost::asio::post(*pool_, [task] { (*task)(); });
}

// The state's first-seen time; while downloading, a speed sample at most every
// 0.5 s, smoothed 0.3 new / 0.7 old. The first sample of a download only
// records its starting point.
void ClientUpdater::Sample(double now) {
  const int state = State;
  if (state != SampledState) {
    SampledState = state;
    StateSince = now;
  }
  if (IsPreview || state != Downloading) return;
  const std::int64_t received = Received;
  if (SampleTime >= 0) {
    if (now - SampleTime < 0.5) return;
    const double rate = static_cast<double>(received - SampleReceived) / (now - SampleTime);
    // The first rate is taken as it is, since there is nothing to smooth. Later, an old speed of
    // 4000000 and a new rate of 5000000 give 1500000 + 2800000 = 4300000.
    Speed = Speed <= 0 ? rate : 0.3 * rate + 0.7 * Speed;
  }
  SampleTime = now;
  SampleReceived = received;
}

// --- The run ------------------------------------------------------------------------

void ClientUpdater::Run() {
  const fs::path executable = ExecutablePath;
  const fs::path newPath = ExecutablePath + ".new";
  const fs::path oldPath = ExecutablePath + ".old";
  ForgetPrevious(oldPath);
  try {
    // curl starts (and loads) on this task, not on the thread that made the updater.
    CurlGlobalInit();
    // Must come before the first request, so that nothing is fetched from an address that fails
    // the rule.
    CheckFolderAddress(UpdateFolder);
    const std::string body = Get(UpdateFolder + "version.json", 15000);
    const std::optional<Manifest> latest = ClientJson::Default().Manifest().Read(body);
    if (!latest) throw UpdateProblem("The update server sent an empty version file", "Try again in a moment.");
    {
      std::lock_guard lock(textLock_);
      latest_ = latest;
    }
    // HashFile writes upper-case digits and the manifest may use lower case, hence the comparison
    // without regard to case.
    if (Core::OrdinalEqualsIgnoreCase(HashFile(executable), static_cast<const std::string&>(latest->Sha256))) {
      State = UpToDate;
      CleanExtractions();
      return;
    }

    // A first value for the progress display; Download replaces it when the reply states its
    // length.
    Total = latest->Size;
    SetTitle(DownloadingTitle);
    State = Downloading;
    Download(FileAddress(*latest), newPath, latest->Size);

    SetTitle(VerifyingTitle);
    State = Verifying;
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(newPath, ec);
    if (ec) throw std::system_error(ec, "cannot read " + newPath.string());
    // The sign is tested first because a negative size would turn into a huge number in the
    // unsigned comparison.
    if (latest->Size < 0 || length != static_cast<std::uintmax_t>(latest->Size)) throw Damaged();
    if (!Core::OrdinalEqualsIgnoreCase(HashFile(newPath), static_cast<const std::string&>(latest->Sha256))) {
      throw Damaged();
    }

    // Only a verified file becomes executable: the running build's mode bits.
    struct stat running {};
    // Keeps the permission bits of the running build and adds full rights for the owner: 0644
    // becomes 0744. The mask drops set-user-id and similar bits, and 0755 serves when the running
    // file cannot be examined.
    const mode_t mode = ::stat(executable.c_str(), &running) == 0 ? (running.st_mode & 0777) | S_IRWXU : 0755;
    if (::chmod(newPath.c_str(), mode) != 0) throw FileError(errno, newPath, "cannot mark executable");

    // The swap: the executable to ".old" (replacing), then ".new" onto the
    // executable's path without replacing; when that fails, ".old" goes back.
    if (::rename(executable.c_str(), oldPath.c_str()) != 0) throw FileError(errno, executable, "cannot move");
    // Fails if something has appeared at the executable's path since the move above, instead of
    // overwriting it.
    if (::renameat2(AT_FDCWD, newPath.c_str(), AT_FDCWD, executable.c_str(), RENAME_NOREPLACE) != 0) {
      // Saved at once, because the rename that follows may change errno.
      const int error = errno;
      ::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, executable.c_str(), RENAME_NOREPLACE);
      throw FileError(error, newPath, "cannot move");
    }

    // The new build, with the same arguments one by one: no shell.
    std::vector<char*> argv;
    // posix_spawn takes pointers to writable text, so the program path and the arguments are
    // copied into locals that outlive the call. Arguments lacks the program name, which therefore
    // goes in first, and a null pointer ends the list.
    std::string program = ExecutablePath;
    argv.push_back(program.data());
    std::vector<std::string> arguments = Arguments;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // The result is the error number itself; errno is not used.
    const int spawned = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
      // A build that cannot start is not kept: the running one goes back in
      // place, so the next start runs it as before.
      ::rename(executable.c_str(), newPath.c_str());
      ::rename(oldPath.c_str(), executable.c_str());
      throw std::system_error(spawned, std::generic_category(), "cannot start " + ExecutablePath);
    }
    SetTitle(RestartingTitle);
    State = Restarting;
  } catch (const std::exception& error) {
    // Removal errors are ignored so that the original error is the one reported. After a failed
    // spawn the rejected build is back at this path, so it is deleted here too.
    std::error_code ignored;
    fs::remove(newPath, ignored);
    // State still names the step that threw, because it is passed by value before Fail changes it
    // to Failed.
    Fail(State, error);
  }
}

// Reads a small reply into memory. The time limit covers the whole transfer, and errors are thrown
// in a fixed order: the size limit, then the transfer, then the status.
std::string ClientUpdater::Get(const std::string& address, long timeoutMs) {
  CurlEasy curl;
  Configure(curl, address, TrustFile, stopping_);
  std::string body;
  bool tooLong = false;
  struct Sink {
    std::string* Body;
    bool* TooLong;
  } sink{&body, &tooLong};
  curl_easy_setopt(curl.Handle, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl.Handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(
      curl.Handle, CURLOPT_WRITEFUNCTION,
      +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
        auto* s = static_cast<Sink*>(user);
        // Tested before appending, so the body never grows past the limit; exactly 4194304 bytes
        // still pass. Returning 0 makes curl stop with a write error.
        if (s->Body->size() + size * count > ManifestLimit) {
          *s->TooLong = true;
          return 0;
        }
        s->Body->append(data, size * count);
        return size * count;
      });
  const CURLcode code = curl_easy_perform(curl.Handle);
  // Checked before the curl code, which would only say that writing failed.
  if (tooLong) throw std::runtime_error("The version file is larger than any version file.");
  if (code != CURLE_OK) throw NetworkError(curl, code);
  const long status = StatusOf(curl);
  // curl counts a completed 404 as success, so the status needs its own check. A redirect ends
  // here as well, since it is not followed.
  if (status < 200 || status > 299) throw StatusError(status);
  return body;
}

// Setting a second address on a handle that already has one resolves it against the first. "a.exe"
// lands inside the update folder, while a full address replaces it and must then pass the origin
// comparison.
std::string ClientUpdater::FileAddress(const Manifest& latest) const {
  const std::string& file = latest.File;
  if (file.empty()) throw std::runtime_error("The version file names no file to download.");
  CurlUrl folder;
  CurlUrl resolved;
  if (folder.Handle == nullptr || resolved.Handle == nullptr ||
      curl_url_set(folder.Handle, CURLUPART_URL, UpdateFolder.c_str(), 0) != CURLUE_OK ||
      curl_url_set(resolved.Handle, CURLUPART_URL, UpdateFolder.c_str(), 0) != CURLUE_OK ||
      curl_url_set(resolved.Handle, CURLUPART_URL, file.c_str(), 0) != CURLUE_OK) {
    throw std::runtime_error("The version file names a file that is not an address: \"" + file + "\".");
  }
  const auto address = UrlPart(resolved.Handle, CURLUPART_URL);
  if (!address || OriginOf(folder.Handle) != OriginOf(resolved.Handle)) {
    throw std::runtime_error("The version file names a file on another server: \"" + file + "\".");
  }
  return *address;
}

// The body streams through curl's 65536-byte buffer straight into the file; the
// file is created (or truncated) owner-only once a 2xx reply's headers are in.
void ClientUpdater::Download(const std::string& address, const fs::path& path, std::int64_t limit) {
  CurlEasy curl;
  Configure(curl, address, TrustFile, stopping_);
  // State shared by the two callbacks below. File stays -1 until a 2xx reply opens it, and Status
  // stays 0 until a final reply's headers have ended.
  struct Transfer {
    ClientUpdater* Self;
    CURL* Handle;
    const fs::path* Path;
    std::int64_t Limit;
    int File = -1;
    int FileError = 0;
    long Status = 0;
    bool TooLong = false;
  } transfer{this, curl.Handle, &path, limit};

  curl_easy_setopt(curl.Handle, CURLOPT_BUFFERSIZE, static_cast<long>(BufferSize));
  curl_easy_setopt(curl.Handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(
      curl.Handle, CURLOPT_HEADERFUNCTION,
      +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
        auto* t = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        // curl delivers one header line per call; the empty line ends the block, and only then is
        // the reply judged.
        if (line != "\r\n" && line != "\n") return size * count;
        long status = 0;
        curl_easy_getinfo(t->Handle, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 100 && status < 200) return size * count;  // an interim reply
        t->Status = status;
        // Stops before any body is written, so an error page neither creates nor truncates the
        // file.
        if (status < 200 || status > 299) return 0;
        curl_off_t length = -1;
        curl_easy_getinfo(t->Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // A length of -1 means the server stated none; the manifest's size then stays as the
        // total.
        if (length >= 0) t->Self->Total = length;
        // Opened once per transfer, so a later empty header line cannot truncate what has been
        // written. O_NOFOLLOW refuses a link at this path, and the fchmod covers a file that
        // already existed, to which the mode given to open does not apply.
        if (t->File < 0) {
          t->File = ::open(t->Path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
          if (t->File < 0) {
            t->FileError = errno;
            return 0;
          }
          ::fchmod(t->File, 0600);
        }
        return size * count;
      });
  curl_easy_setopt(curl.Handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(
      curl.Handle, CURLOPT_WRITEFUNCTION,
      +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (t->File < 0) return 0;
        // More than the manifest's size can never verify: stop here
        // rather than fill the disk.
        if (t->Limit >= 0 && t->Self->Received + static_cast<std::int64_t>(n) > t->Limit) {
          t->TooLong = true;
          return 0;
        }
        std::size_t done = 0;
        // write may take only part of the block or be interrupted by a signal, so it repeats until
        // all n bytes are out.
        while (done < n) {
          const ssize_t wrote = ::write(t->File, data + done, n - done);
          if (wrote < 0) {
            if (errno == EINTR) continue;
            t->FileError = errno;
            return 0;
          }
          done += static_cast<std::size_t>(wrote);
        }
        t->Self->Received += static_cast<std::int64_t>(n);
        return n;
      });
  const CURLcode code = curl_easy_perform(curl.Handle);
  // close can report a write error that came late; an earlier error is kept in preference to it.
  if (transfer.File >= 0 && ::close(transfer.File) != 0 && transfer.FileError == 0) transfer.FileError = errno;
  // The order matters: a callback that stops the transfer makes curl report only a general write
  // error, so the recorded causes are examined before the curl code.
  if (transfer.FileError != 0) throw FileError(transfer.FileError, path, "cannot write");
  if (transfer.Status != 0 && (transfer.Status < 200 || transfer.Status > 299)) throw StatusError(transfer.Status);
  if (transfer.TooLong) throw Damaged();
  if (code != CURLE_OK) throw NetworkError(curl, code);
  if (transfer.File < 0) throw UpdateNetworkError("The update server sent no reply.");
}

// Returns the SHA-256 as 64 upper-case hex digits, reading in blocks so that memory use does not
// grow with the file.
std::string ClientUpdater::HashFile(const fs::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw FileError(errno, path, "cannot read");
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    ::close(file);
    throw std::runtime_error("SHA-256 is not available.");
  }
  std::vector<unsigned char> buffer(BufferSize);
  while (true) {
    const ssize_t got = ::read(file, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(file);
      throw FileError(error, path, "cannot read");
    }
    if (got == 0) break;
    EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &length);
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, then low: the byte 0x3F gives "3" and "F".
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 15];
  }
  return text;
}

// --- Failure ------------------------------------------------------------------------

void ClientUpdater::Fail(int stage, const std::exception& error) {
  if (const auto* problem = dynamic_cast<const UpdateProblem*>(&error)) {
    SetTexts(problem->what(), problem->Detail);
  } else if (IsAccessDenied(error)) {
    SetTexts("This folder doesn't allow updates",
             "The new build couldn't be written beside Brindlemoor.exe. Move the exe somewhere you can write, such as "
             "Desktop or Documents, and open it again.");
  } else if (dynamic_cast<const UpdateNetworkError*>(&error) != nullptr) {
    SetTexts("Couldn't reach the update server", "Check your connection, then try again.");
  } else {
    SetTexts("The update failed", error.what());
  }
  // Texts and stage are stored before State, so a reader that sees Failed also finds what belongs
  // to it.
  FailedStage = stage;
  State = Failed;
}

// --- Background clean-ups -------------------------------------------------------------

void ClientUpdater::Post(std::function<void()> work) {
  auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
  {
    std::lock_guard lock(backgroundLock_);
    background_.push_back(task->get_future().share());
  }
  boost::asio::post(*pool_, [task] { (*task)(); });
}

// Takes the list out under the lock and waits without it, so running tasks can still call Post. It
// repeats until the list is empty, because a task may have added another. The run itself is
// tracked by Worker, not here.
void ClientUpdater::WaitForBackground() {
  while (true) {
    std::vector<std::shared_future<void>> pending;
    {
      std::lock_guard lock(backgroundLock_);
      pending.swap(background_);
    }
    if (pending.empty()) break;
    for (auto& task : pending) task.wait();
  }
}

void ClientUpdater::ForgetPrevious(const fs::path& path) {
  Post([this, path] {
    for (int attempt = 0; attempt < 10; ++attempt) {
      std::error_code ec;
      // Looks at the entry itself without following a link, so a link whose target is gone still
      // counts as present and is removed.
      if (!fs::exists(fs::symlink_status(path, ec))) return;
      if (fs::remove(path, ec) && !ec) return;
      std::unique_lock lock(stopLock_);
      // Sleeps a second between attempts but wakes at once when the updater is being destroyed.
      if (stopSignal_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_.load(); })) return;
    }
  });
}

void ClientUpdater::CleanExtractions() {
  Post([] {
    const fs::path keep = ClientPayload::PayloadId() ? ClientPayload::Root() : ExecutableFolder();
    CleanExtractionsIn(keep, {ClientPayload::BuildsRoot(), TemporaryFolder() / "brindlemoor-extract" / "Brindlemoor"});
  });
}

// Each root must be a real folder of this user (the one under the shared
// temporary folder could be anyone's, or a link to somewhere else); its real
// sub-folders other than keep are deleted, links among them are left alone.
void ClientUpdater::CleanExtractionsIn(const fs::path& keep, const std::vector<fs::path>& roots) {
  const std::string kept = keep.lexically_normal().string();
  for (const fs::path& root : roots) {
    struct stat info {};
    // lstat describes a link itself, so a root that is a link fails the directory test and is
    // skipped.
    if (::lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    std::error_code ec;
    // The error-code forms keep an unreadable root from throwing; the loop ends there and the next
    // root is tried.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code entryError;
      // Plain files directly in a root also stay, since only directories pass.
      if (!fs::is_directory(it->symlink_status(entryError)) || entryError) continue;
      std::string full = it->path().lexically_normal().string();
      while (full.size() > 1 && full.back() == '/') full.pop_back();
      std::string keepTrimmed = kept;
      while (keepTrimmed.size() > 1 && keepTrimmed.back() == '/') keepTrimmed.pop_back();
      if (Core::OrdinalEqualsIgnoreCase(full, keepTrimmed)) continue;
      // A folder that cannot be fully deleted is passed over without an error.
      fs::remove_all(it->path(), entryError);
    }
  }
}

}  // namespace Brindlemoor
