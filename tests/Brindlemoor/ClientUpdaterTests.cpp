// The self-updater against a local HTTPS server with its own certificate
// authority: good update (swap and restart in a scratch folder), no update,
// damaged downloads, another origin, an interrupted download, unusable
// addresses; the speed sample, the preview states and the background clean-ups.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "Brindlemoor/ClientUpdater.h"
#include "TestTls.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

// Drives the updater through real downloads, file swaps and process starts in scratch folders. In
// the server tests a fixture runs an HTTPS server on a free local port; Publish sets the manifest
// and the build it serves, RunUpdate starts an updater and waits until it is idle, and the test
// then compares state, texts and files on disk. The server's handlers read the fixture's fields
// when a request arrives, so a test must set them before it starts a run. The remaining tests call
// single functions directly or set an updater's state by hand, with no server.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& text, fs::perms perms = fs::perms::owner_all) {
  std::ofstream(path, std::ios::binary) << text;
  // The mode is set explicitly, so it does not depend on the umask; by default the file is
  // executable by its owner.
  fs::permissions(path, perms);
}

// Computes the digest separately from ClientUpdater::HashFile, so the two can be checked against
// each other. SHA-256 gives 32 bytes and so 64 digits.
std::string Sha256Hex(const std::string& data, bool upper) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0x5E gives '5', then 'E'.
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 15];
  }
  return text;
}

fs::path MakeScratch() {
  std::string pattern = (fs::temp_directory_path() / "brindlemoor-updater-XXXXXX").string();
  // mkdtemp writes the final name into the string's own buffer, so the pattern returned below is
  // the folder just made. Failure throws because an ASSERT cannot be used in a function with a
  // result.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}

// The running build (never run) and the published one: a script that writes
// each argument it was given on a line of <its path>.ran.
const std::string OldBuild = "#!/bin/sh\necho old build\n";
// The quoted "$@" keeps an argument with spaces in one piece and an empty one as an empty line, so
// the output shows exactly how the arguments arrived.
const std::string NewBuild = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.ran\"\n";

// One server and one scratch folder per test, with the certificates shared by the whole suite. A
// test alters the server's answers by changing fields such as manifestStatus or interrupt between
// runs, not while a request is under way.
class Updater : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    authorityFolder_ = MakeScratch();
    tls_ = MakeTestTls(authorityFolder_);
  }
  static void TearDownTestSuite() { fs::remove_all(authorityFolder_); }

  void SetUp() override {
    scratch = MakeScratch();
    exe = scratch / "brindlemoor";
    WriteAll(exe, OldBuild);
    server = std::make_unique<httplib::SSLServer>(tls_.CertificateFile.c_str(), tls_.KeyFile.c_str());
    // The server is not valid if the certificate or key could not be loaded; stopping here gives a
    // clearer failure than a later handshake error.
    ASSERT_TRUE(server->is_valid());
    server->Get("/upd/version.json", [this](const httplib::Request&, httplib::Response& res) {
      ++manifestHits;
      res.status = manifestStatus;
      // A redirect status gets a Location on this same server, so the answer is a complete
      // redirect and the client really has to decide whether to follow it.
      if (manifestStatus >= 300 && manifestStatus < 400) res.set_header("Location", "/upd/elsewhere.json");
      res.set_content(manifest, "application/json");
    });
    server->Get("/upd/brindlemoor-new", [this](const httplib::Request&, httplib::Response& res) {
      ++fileHits;
      // The status is looked at before interrupt, so an error answer carries no part of the build.
      if (fileStatus != 200) {
        res.status = fileStatus;
        if (fileStatus >= 300 && fileStatus < 400) res.set_header("Location", "/upd/brindlemoor-moved");
        return;
      }
      if (interrupt) {
        // Half the body, then the connection drops.
        const std::size_t half = published.size() / 2;
        // The full length is announced but only half is written: a build of 100 bytes is promised
        // as 100 and 50 arrive. The next call has an offset above 0 and returns false, which makes
        // the library give up the response.
        res.set_content_provider(published.size(), "application/octet-stream",
                                 [this, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset > 0) return false;
                                   sink.write(published.data(), half);
                                   return true;
                                 });
        return;
      }
      res.set_content(published, "application/octet-stream");
    });
    // Binding happens on this thread, before the listening thread starts, so the port is known
    // when the folder address is put together.
    port = server->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() before the loop runs would be lost, and TearDown would wait forever.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    folder = "https://127.0.0.1:" + std::to_string(port) + "/upd/";
  }

  void TearDown() override {
    // The updater goes first, while its server is still running. Then stop() ends the listening
    // loop so that join() can return; a thread that is still joinable when destroyed would end the
    // process.
    updater.reset();
    server->stop();
    thread.join();
    std::error_code ec;
    // A test may have taken write access away from the folder, and its files could not be removed
    // without it. The error code keeps a failure here from throwing.
    fs::permissions(scratch, fs::perms::owner_all, ec);
    fs::remove_all(scratch);
  }

  // Body, size, digest and file name are given separately so that a test can make the manifest
  // disagree with what is served.
  void Publish(const std::string& build, std::int64_t size, const std::string& sha, const std::string& file) {
    published = build;
    // The values are pasted into the JSON as they are, so they must not contain quotes or
    // backslashes.
    manifest = R"({"file":")" + file + R"(","sha256":")" + sha + R"(","size":)" + std::to_string(size) +
               R"(,"version":"2026.11.03","notes":["Faster caravans"]})";
  }
  void Publish(const std::string& build) { Publish(build, build.size(), Sha256Hex(build, true), "brindlemoor-new"); }

  // A run from this folder to its end.
  ClientUpdater& RunUpdate(std::vector<std::string> arguments = {"--server", "https://play.example/"}) {
    // This destroys the updater of the previous run, so a reference returned by an earlier
    // RunUpdate must not be used after this point.
    updater = std::make_unique<ClientUpdater>(folder, exe.string(), std::move(arguments));
    // Makes the updater accept the test authority; it has to be set before Start, since the first
    // request already needs it.
    updater->TrustFile = tls_.AuthorityFile;
    updater->Start();
    // A run that hangs fails after 30 seconds instead of blocking the suite; the steady clock is
    // not affected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!updater->Idle() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(updater->Idle());
    return *updater;
  }

  // The running build is as it was, with nothing left beside it.
  void ExpectUntouched() {
    EXPECT_EQ(ReadAll(exe), OldBuild);
    // The download is written to ".new" and the replaced build is kept as ".old", so either one
    // left over means that a failed run did not clean up.
    EXPECT_FALSE(fs::exists(exe.string() + ".new"));
    EXPECT_FALSE(fs::exists(exe.string() + ".old"));
  }

  static inline fs::path authorityFolder_;
  static inline TestTls tls_;
  fs::path scratch, exe;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = 0;
  std::string folder;
  std::string manifest;
  std::string published;
  int manifestStatus = 200;
  int fileStatus = 200;
  bool interrupt = false;
  // Raised on the server's threads and read by the test, hence atomic. They count over the whole
  // test and are not reset between runs.
  std::atomic<int> manifestHits{0}, fileHits{0};
  std::unique_ptr<ClientUpdater> updater;
};

TEST_F(Updater, GoodUpdateSwapsTheFilesAndStartsTheNewBuildWithTheSameArguments) {
  Publish(NewBuild);
  // Each argument would change if it went through a shell or a joined command line: split at the
  // space, stripped of its quotes, expanded at $HOME, cut at the semicolon, or dropped for being
  // empty.
  const std::vector<std::string> arguments = {"--session", "/tmp/a b/session.json", "it's \"quoted\"", "$HOME;rm -rf x",
                                              ""};
  ClientUpdater& u = RunUpdate(arguments);
  ASSERT_EQ(u.State, ClientUpdater::Restarting) << u.Title() << " / " << u.Detail();
  EXPECT_EQ(u.Title(), "Installed. Restarting Brindlemoor");
  EXPECT_EQ(u.Received, static_cast<std::int64_t>(NewBuild.size()));
  EXPECT_EQ(u.Total, static_cast<std::int64_t>(NewBuild.size()));
  ASSERT_TRUE(u.Latest());
  EXPECT_EQ(u.Latest()->Version, "2026.11.03");

  EXPECT_EQ(ReadAll(exe), NewBuild);
  // The replaced build stays beside the new one after a good update; ForgetPrevious is what
  // deletes it.
  EXPECT_EQ(ReadAll(exe.string() + ".old"), OldBuild);
  EXPECT_FALSE(fs::exists(exe.string() + ".new"));
  // A downloaded file is not executable by itself, so the updater has to set this bit before it
  // can start the build.
  EXPECT_NE(fs::status(exe).permissions() & fs::perms::owner_exec, fs::perms::none);

  // The new build ran, with every argument as one argument, unchanged.
  // The build writes them one line at a time: wait for the whole list.
  const fs::path ran = exe.string() + ".ran";
  std::string expected;
  for (const std::string& a : arguments) expected += a + "\n";
  // Waits at most 500 times 10 ms, about 5 seconds. Comparing the whole text avoids reading a list
  // that is only half written.
  for (int i = 0; i < 500 && ReadAll(ran) != expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadAll(ran), expected);
}

TEST_F(Updater, MatchingHashInEitherCaseIsUpToDateAndDownloadsNothing) {
  for (bool upper : {false, true}) {
    // The manifest carries the digest of the running file, while the body on offer is a different
    // build. A download would therefore show up both in fileHits and on disk.
    Publish(NewBuild, NewBuild.size(), Sha256Hex(OldBuild, upper), "brindlemoor-new");
    ClientUpdater& u = RunUpdate();
    EXPECT_EQ(u.State, ClientUpdater::UpToDate);
    // Being up to date has no title of its own; the text of the check stays.
    EXPECT_EQ(u.Title(), "Checking for updates\xE2\x80\xA6");
    EXPECT_TRUE(u.Latest());
    EXPECT_EQ(fileHits, 0);
    ExpectUntouched();
  }
}

// Every download that does not match the manifest is refused before it is
// marked executable or moved, and the running build stays as it was.
TEST_F(Updater, DamagedDownloadsAreRefusedAndLeaveTheRunningBuild) {
  // The body is what the server sends; size and sha are what the manifest claims about it.
  struct Case {
    const char* name;
    std::string body;
    std::int64_t size;
    std::string sha;
  };
  // As long as the real build but with other contents, so the size agrees and only the digest can
  // give it away.
  const std::string same = std::string(NewBuild.size(), 'x');
  // The short body lacks the first byte and the long one has five too many, both against the true
  // size. In the last case the body is right and just the digest is missing, which must not count
  // as a match.
  const Case cases[] = {
      {"bad hash", same, static_cast<std::int64_t>(same.size()), Sha256Hex(NewBuild, true)},
      {"one byte short", NewBuild.substr(1), static_cast<std::int64_t>(NewBuild.size()), Sha256Hex(NewBuild, true)},
      {"longer than the manifest", NewBuild + "extra", static_cast<std::int64_t>(NewBuild.size()),
       Sha256Hex(NewBuild, true)},
      {"no digest", NewBuild, static_cast<std::int64_t>(NewBuild.size()), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Publish(c.body, c.size, c.sha, "brindlemoor-new");
    ClientUpdater& u = RunUpdate();
    EXPECT_EQ(u.State, ClientUpdater::Failed);
    EXPECT_EQ(u.Title(), "The download was damaged");
    EXPECT_EQ(u.Detail(), "Try again. The new build will download from the start.");
    // The stages are ordered, and a mismatch may be found while downloading or while verifying;
    // either is accepted, but not a failure during the check.
    EXPECT_GE(u.FailedStage, ClientUpdater::Downloading);
    ExpectUntouched();
  }
}

TEST_F(Updater, FileOnAnotherOriginIsNeverFetched) {
  // The first three differ from the folder address in one part each: host name, port or scheme.
  // The last has no scheme and names another host. Even localhost, which normally leads to the
  // same machine, counts as another origin than 127.0.0.1.
  for (std::string file : {"https://localhost:" + std::to_string(port) + "/upd/brindlemoor-new",
                           "https://127.0.0.1:" + std::to_string(port + 1) + "/upd/brindlemoor-new",
                           "http://127.0.0.1:" + std::to_string(port) + "/upd/brindlemoor-new",
                           std::string("//example.org/brindlemoor-new")}) {
    SCOPED_TRACE(file);
    Publish(NewBuild, NewBuild.size(), Sha256Hex(NewBuild, true), file);
    ClientUpdater& u = RunUpdate();
    EXPECT_EQ(u.State, ClientUpdater::Failed);
    EXPECT_EQ(u.FailedStage, ClientUpdater::Downloading);
    EXPECT_EQ(u.Title(), "The update failed");
    EXPECT_NE(u.Detail().find("another server"), std::string::npos) << u.Detail();
    ExpectUntouched();
  }
  // Has to come before the allowed case below, which does fetch the file.
  EXPECT_EQ(fileHits, 0);
  // A path that climbs out of the folder stays on the same server: allowed.
  Publish(NewBuild, NewBuild.size(), Sha256Hex(NewBuild, true), "../upd/brindlemoor-new");
  // "/upd/" joined with "../upd/brindlemoor-new" gives "/upd/brindlemoor-new" again. This case
  // goes last because it really swaps the running build.
  EXPECT_EQ(RunUpdate().State, ClientUpdater::Restarting);
}

TEST_F(Updater, InterruptedDownloadIsANetworkFailureAndARetryStartsOver) {
  Publish(NewBuild);
  interrupt = true;
  ClientUpdater& u = RunUpdate();
  EXPECT_EQ(u.State, ClientUpdater::Failed);
  EXPECT_EQ(u.FailedStage, ClientUpdater::Downloading);
  // Bytes are missing here too, but the response broke off before its announced length, so it is
  // reported as a lost connection. A complete response with the wrong contents is reported as
  // damaged.
  EXPECT_EQ(u.Title(), "Couldn't reach the update server");
  EXPECT_EQ(u.Detail(), "Check your connection, then try again.");
  ExpectUntouched();

  // A partial file left by an earlier run is truncated by the next download.
  WriteAll(exe.string() + ".new", std::string(100000, 'p'), fs::perms::owner_read | fs::perms::owner_write);
  // The leftover of 100000 bytes is longer than the new build, so if it were not cut off, its tail
  // would spoil both size and digest. The retry uses the same updater object, which must be able
  // to start again after a failure.
  interrupt = false;
  u.Speed = 5;
  u.Start();
  EXPECT_EQ(u.Speed, 0);  // reset by Start
  while (!u.Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(u.State, ClientUpdater::Restarting);
  EXPECT_EQ(ReadAll(exe), NewBuild);
}

TEST_F(Updater, ManifestFailuresStopAtChecking) {
  struct Case {
    const char* body;
    int status;
    const char* title;
    const char* detail;  // nullptr: the error's own
  };
  // "null" is valid JSON without any content and has a message of its own. "<html>" is not JSON at
  // all, so the detail comes from the parsing error and is just checked not to be empty.
  const Case cases[] = {
      {"null", 200, "The update server sent an empty version file", "Try again in a moment."},
      {"{}", 404, "Couldn't reach the update server", "Check your connection, then try again."},
      // Redirects are not followed and "not modified" carries no version file:
      // both are status failures of the check.
      {"{}", 301, "Couldn't reach the update server", "Check your connection, then try again."},
      {"{}", 302, "Couldn't reach the update server", "Check your connection, then try again."},
      {"", 304, "Couldn't reach the update server", "Check your connection, then try again."},
      {"<html>", 200, "The update failed", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    manifest = c.body;
    manifestStatus = c.status;
    ClientUpdater& u = RunUpdate();
    EXPECT_EQ(u.State, ClientUpdater::Failed);
    EXPECT_EQ(u.FailedStage, ClientUpdater::Checking);
    EXPECT_EQ(u.Title(), c.title);
    if (c.detail) {
      EXPECT_EQ(u.Detail(), c.detail);
    }
    EXPECT_FALSE(u.Detail().empty());
    ExpectUntouched();
  }
}

// The download's own answers: anything but a success, a redirect and "not
// modified" among them, fails the download stage and leaves the running build.
TEST_F(Updater, DownloadStatusFailuresStopAtDownloading) {
  for (const int status : {301, 302, 304, 404, 500}) {
    SCOPED_TRACE(status);
    Publish(NewBuild);
    // The manifest is still served with 200 and is correct, so the run gets past the check and the
    // failure can come only from the download.
    fileStatus = status;
    ClientUpdater& u = RunUpdate();
    EXPECT_EQ(u.State, ClientUpdater::Failed);
    EXPECT_EQ(u.FailedStage, ClientUpdater::Downloading);
    EXPECT_EQ(u.Title(), "Couldn't reach the update server");
    EXPECT_EQ(u.Detail(), "Check your connection, then try again.");
    ExpectUntouched();
  }
}

TEST_F(Updater, UnverifiedServersAndPlainHttpElsewhereAreRefused) {
  Publish(NewBuild);
  // Without the test authority the server's certificate is not trusted.
  updater = std::make_unique<ClientUpdater>(folder, exe.string(), std::vector<std::string>{});
  updater->Start();
  while (!updater->Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(updater->State, ClientUpdater::Failed);
  EXPECT_EQ(updater->Title(), "Couldn't reach the update server");
  // The TLS handshake fails before a request is sent, so the handler is not reached even once.
  EXPECT_EQ(manifestHits, 0);

  // Plain HTTP to another machine, a scheme that is not supported even on this machine, and an
  // address without a scheme. The message must repeat the address so that the user can see what
  // was wrong with it.
  for (const char* address : {"http://updates.example.org/b/", "ftp://127.0.0.1/b/", "updates/b/"}) {
    SCOPED_TRACE(address);
    // RunUpdate builds its updater from this field, so the fixture's own server plays no part in
    // these runs.
    folder = address;
    ClientUpdater& u = RunUpdate();
    EXPECT_EQ(u.State, ClientUpdater::Failed);
    EXPECT_EQ(u.FailedStage, ClientUpdater::Checking);
    EXPECT_EQ(u.Title(), "The update failed");
    EXPECT_NE(u.Detail().find(address), std::string::npos) << u.Detail();
  }
}

TEST_F(Updater, PlainHttpOnThisMachineIsAllowed) {
  httplib::Server plain;
  const std::string build = NewBuild;
  plain.Get("/b/version.json", [&](const httplib::Request&, httplib::Response& res) {
    // The digest is that of the running file, so the run ends as up to date and the file "x" is
    // not requested; this server has no handler for it.
    res.set_content(R"({"file":"x","sha256":")" + Sha256Hex(OldBuild, true) + R"(","size":1})", "application/json");
  });
  const int plainPort = plain.bind_to_any_port("127.0.0.1");
  std::thread t([&] { plain.listen_after_bind(); });
  while (!plain.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  folder = "http://127.0.0.1:" + std::to_string(plainPort) + "/b/";
  EXPECT_EQ(RunUpdate().State, ClientUpdater::UpToDate);
  // The loop must be stopped before the join, and both must happen before the server object goes
  // out of scope.
  plain.stop();
  t.join();
}

TEST_F(Updater, FolderWithoutWriteAccessSaysSo) {
  // Permission bits do not hold root back, so the refusal could not be produced.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  Publish(NewBuild);
  // Without write access the running build can still be read and hashed, so the check succeeds; it
  // is creating the new file beside it that fails.
  fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_exec);
  ClientUpdater& u = RunUpdate();
  EXPECT_EQ(u.State, ClientUpdater::Failed);
  EXPECT_EQ(u.FailedStage, ClientUpdater::Downloading);
  EXPECT_EQ(u.Title(), "This folder doesn't allow updates");
  fs::permissions(scratch, fs::perms::owner_all);
  ExpectUntouched();
}

TEST_F(Updater, BuildThatCannotStartIsTakenOutAgain) {
  // Verified but not a program this system can start: the running build goes back.
  const std::string garbage =
      "\x7f"
      "not a program";
  // Size and digest are taken from the garbage itself, so verification passes and the failure
  // comes only when the system is asked to start the file.
  Publish(garbage);
  ClientUpdater& u = RunUpdate();
  EXPECT_EQ(u.State, ClientUpdater::Failed);
  // Installing and starting belong to the verifying stage, so a failed start is reported there. By
  // then the files were already swapped, and ExpectUntouched shows that the swap was undone.
  EXPECT_EQ(u.FailedStage, ClientUpdater::Verifying);
  EXPECT_EQ(u.Title(), "The update failed");
  ExpectUntouched();
}

TEST_F(Updater, ForgetPreviousDeletesTheOldBuild) {
  const fs::path old = exe.string() + ".old";
  WriteAll(old, OldBuild);
  ClientUpdater u(folder, exe.string(), {});
  u.ForgetPrevious(old);
  // A path that does not exist is accepted without an error.
  u.ForgetPrevious(scratch / "missing");
  // The deletion runs in the background, so the file may still be there until this call returns.
  u.WaitForBackground();
  EXPECT_FALSE(fs::exists(old));
}

TEST(UpdaterFiles, HashFileIsUpperCaseHexOfTheWholeFile) {
  const fs::path scratch = MakeScratch();
  std::string big(200000, '\0');
  // As 7 is odd, the bytes run through all 256 values before they repeat. Zero bytes are among
  // them, so treating the contents as text would give a different digest.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  WriteAll(scratch / "f", big);
  EXPECT_EQ(ClientUpdater::HashFile(scratch / "f"), Sha256Hex(big, true));
  WriteAll(scratch / "e", "");
  // An empty file has a digest as well, the SHA-256 of no bytes; it is not an error and not an
  // empty text. A missing file throws instead.
  EXPECT_EQ(ClientUpdater::HashFile(scratch / "e"), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_THROW(ClientUpdater::HashFile(scratch / "missing"), std::system_error);
  fs::remove_all(scratch);
}

TEST(UpdaterFiles, CleanExtractionsKeepsTheCurrentBuildAndLeavesLinksAlone) {
  const fs::path scratch = MakeScratch();
  const fs::path builds = scratch / "builds";
  const fs::path outside = scratch / "outside";
  fs::create_directories(builds / "current" / "art");
  fs::create_directories(builds / "older" / "art");
  fs::create_directories(builds / "Other");
  fs::create_directories(outside / "keepme");
  WriteAll(builds / "loose-file", "x");
  fs::create_directory_symlink(outside, builds / "link");
  // A root that is a link is not followed at all.
  fs::create_directory_symlink(outside, scratch / "linked-root");

  // "CURRENT/" must still match the folder "current": neither case nor the trailing slash counts.
  // The missing root is passed over without stopping the clean-up.
  ClientUpdater::CleanExtractionsIn(builds / "CURRENT/", {builds, scratch / "missing", scratch / "linked-root"});
  EXPECT_TRUE(fs::exists(builds / "current" / "art"));
  EXPECT_FALSE(fs::exists(builds / "older"));
  EXPECT_FALSE(fs::exists(builds / "Other"));
  // Only folders are removed; a loose file among the builds stays.
  EXPECT_TRUE(fs::exists(builds / "loose-file"));
  EXPECT_TRUE(fs::is_symlink(builds / "link"));
  // This folder can be reached both through the link among the builds and through the linked root,
  // so it survives only if neither is followed.
  EXPECT_TRUE(fs::exists(outside / "keepme"));
  fs::remove_all(scratch);
}

// --- Without a server ---------------------------------------------------------------

TEST(UpdaterCreate, NoUpdaterInADevelopmentBuildAndPreviewsByTheirMode) {
  // This test build has no payload id: it runs from its own folder.
  EXPECT_EQ(ClientUpdater::Create({}), nullptr);
  // An address by itself does not bring an updater into a build that has no payload id.
  EXPECT_EQ(ClientUpdater::Create({"--update-url", "https://updates.example.org/b"}), nullptr);
  EXPECT_EQ(ClientUpdater::Create({"--update-preview"}), nullptr);  // no value: ignored

  struct Case {
    const char* mode;
    int state;
    const char* title;
    int failedStage;
    bool latest;
  };
  // Modes are matched without regard to case, and an unknown one shows the network failure. Latest
  // is empty where the check has not finished or has failed, because no manifest is known at that
  // point.
  const Case cases[] = {
      {"checking", ClientUpdater::Checking, "Checking for updates\xE2\x80\xA6", 0, false},
      {"DOWNLOAD", ClientUpdater::Downloading, "A new build is on the road", 0, true},
      {"verify", ClientUpdater::Verifying, "Checking the download and installing", 0, true},
      {"restart", ClientUpdater::Restarting, "Installed. Restarting Brindlemoor", 0, true},
      {"folder", ClientUpdater::Failed, "This folder doesn't allow updates", ClientUpdater::Verifying, true},
      {"anything", ClientUpdater::Failed, "Couldn't reach the update server", ClientUpdater::Checking, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto u = ClientUpdater::Create({"--tab", "WELCOME", "--update-preview", c.mode});
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->IsPreview);
    EXPECT_EQ(u->State, c.state);
    EXPECT_EQ(u->Title(), c.title);
    EXPECT_EQ(u->FailedStage, c.failedStage);
    EXPECT_EQ(u->Latest().has_value(), c.latest);
    // The figures are fixed and the same in each mode, showing a download at about 62 per cent.
    EXPECT_EQ(u->Total, 39951360);
    EXPECT_EQ(u->Received, 24770000);
    u->Start();  // a preview never runs
    EXPECT_EQ(u->State, c.state);
    EXPECT_TRUE(u->Idle());
  }
  auto download = ClientUpdater::Preview("download");
  // An ASSERT, because the next line reads index 3, which exists only if there are at least four
  // notes.
  ASSERT_EQ(download->Latest()->Notes.Count(), 4u);
  EXPECT_EQ(download->Latest()->Notes[3], "Net income per hour in the resource bar");
}

TEST(UpdaterCreate, UpdateFolderEndsInExactlyOneSlash) {
  // None, one or three slashes at the end give the same address; the names of the manifest and the
  // build are resolved against it.
  for (const char* value : {"https://u.example/b", "https://u.example/b/", "https://u.example/b///"}) {
    EXPECT_EQ(ClientUpdater::FolderAddress(value), "https://u.example/b/");
  }
}

// The failure texts by the kind of error (a refused folder cannot be staged for
// root, who writes anywhere, so the mapping is checked here as well).
TEST(UpdaterFail, TextsFollowTheKindOfError) {
  struct Case {
    // Each case calls Fail itself, so the error keeps its real type, which is what the texts are
    // chosen by.
    std::function<void(ClientUpdater&)> fail;
    const char* title;
    const char* detail;
  };
  const auto systemError = [](std::errc e) { return std::system_error(std::make_error_code(e), "open"); };
  const Case cases[] = {
      {[](ClientUpdater& u) { u.Fail(ClientUpdater::Verifying, UpdateProblem("Own title", "Own detail")); },
       "Own title", "Own detail"},
      {[&](ClientUpdater& u) { u.Fail(ClientUpdater::Downloading, systemError(std::errc::permission_denied)); },
       "This folder doesn't allow updates", nullptr},
      {[&](ClientUpdater& u) { u.Fail(ClientUpdater::Downloading, systemError(std::errc::read_only_file_system)); },
       "This folder doesn't allow updates", nullptr},
      {[](ClientUpdater& u) {
         // A filesystem_error is also a system_error, so a failed move is judged by its code like
         // a failed open. Denied, not permitted and read-only all blame the folder, while a full
         // disk gives the general failure.
         u.Fail(ClientUpdater::Downloading,
                fs::filesystem_error("move", std::make_error_code(std::errc::operation_not_permitted)));
       },
       "This folder doesn't allow updates", nullptr},
      {[&](ClientUpdater& u) { u.Fail(ClientUpdater::Downloading, systemError(std::errc::no_space_on_device)); },
       "The update failed", nullptr},
      {[](ClientUpdater& u) { u.Fail(ClientUpdater::Checking, UpdateNetworkError("timed out")); },
       "Couldn't reach the update server", "Check your connection, then try again."},
      {[](ClientUpdater& u) { u.Fail(ClientUpdater::Checking, std::runtime_error("bad manifest")); },
       "The update failed", "bad manifest"},
  };
  for (const Case& c : cases) {
    // No run is started, so neither the address nor the path has to exist.
    ClientUpdater u("https://u.example/", "/nonexistent", {});
    c.fail(u);
    EXPECT_EQ(u.State, ClientUpdater::Failed);
    EXPECT_EQ(u.Title(), c.title);
    if (c.detail) {
      EXPECT_EQ(u.Detail(), c.detail);
    }
    // Quitting is possible after a failure in any stage, including verifying, which does not allow
    // it while it is in progress.
    EXPECT_TRUE(u.CanQuit());
  }
  ClientUpdater u("https://u.example/", "/nonexistent", {});
  // Checks the full detail text and the stage, which the table above leaves out for folder errors.
  u.Fail(ClientUpdater::Downloading, systemError(std::errc::permission_denied));
  EXPECT_EQ(u.FailedStage, ClientUpdater::Downloading);
  EXPECT_EQ(u.Detail(),
            "The new build couldn't be written beside Brindlemoor.exe. Move the exe somewhere you can write, such as "
            "Desktop or Documents, and open it again.");
}

TEST(UpdaterSample, SpeedIsSampledEveryHalfSecondAndSmoothed) {
  ClientUpdater u("https://u.example/", "/nonexistent", {});
  // The state is set by hand and the times are passed in, so the results do not depend on a real
  // clock or a real download.
  u.State = ClientUpdater::Downloading;
  struct Step {
    double now;
    std::int64_t received;
    double speed;
  };
  // First sample only records its start; 0.4 s later nothing; then the rate;
  // then 0.3 new + 0.7 old.
  const Step steps[] = {{10.0, 0, 0}, {10.4, 400, 0}, {10.5, 1000, 2000}, {11.5, 2000, 0.3 * 1000 + 0.7 * 2000}};
  // At 10.4 only 0.4 s have passed, so the starting point stays at 10.0. At 10.5 the rate is 1000
  // bytes in 0.5 s, or 2000, taken as it is because there is no earlier speed. At 11.5 it is 1000
  // bytes in 1 s, and 0.3 * 1000 + 0.7 * 2000 gives 1700.
  for (const Step& s : steps) {
    u.Received = s.received;
    u.Sample(s.now);
    EXPECT_DOUBLE_EQ(u.Speed, s.speed) << s.now;
  }
  // The time at which Sample first saw the state; later samples in the same state do not move it.
  EXPECT_DOUBLE_EQ(u.StateSince, 10.0);
  u.State = ClientUpdater::Verifying;
  // Sample notices the change by comparing State with SampledState, and so StateSince moves to
  // 12.0.
  u.Sample(12.0);
  EXPECT_DOUBLE_EQ(u.StateSince, 12.0);
  EXPECT_EQ(u.SampledState, ClientUpdater::Verifying);
  EXPECT_TRUE(u.CanQuit() == false);

  // A preview keeps its fixed speed.
  auto preview = ClientUpdater::Preview("download");
  preview->Sample(1);
  // One second has passed with no new bytes, which would pull a sampled speed down.
  preview->Sample(2);
  EXPECT_DOUBLE_EQ(preview->Speed, 4400000.0);
}

}  // namespace
}  // namespace Brindlemoor::Testing
