// The local store's file rules, the session path start-up chooses, the host it
// fills, and the build metadata lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Brindlemoor/BuildMetadata.h"
#include "Brindlemoor/FileClientStore.h"
#include "Brindlemoor/Program.h"

namespace Brindlemoor {
namespace {

namespace fs = std::filesystem;

// Checks file handling against real files: a new temporary folder is made for each fixture test
// and removed afterwards. The store tests use that fixture through an alias, while the session
// path tests derive from it and also put back two environment variables and the working directory,
// because those belong to the whole process. One of them follows the path from command line to
// disk: arguments give a session path, the path gives a host, and a write through the host's store
// lands at that path. The metadata lookup works on plain pairs and needs no folder.
class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/store-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // mkdtemp fills in the X characters in place, so the pattern is a writable array and root_ is
    // copied only after the call.
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    // An ASSERT cannot be used in a function that returns a value; if stat fails, the zeroed
    // struct makes the result 0.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so comparing with
    // 0700 is exact.
    return st.st_mode & 07777;
  }
  std::size_t EntriesIn(const fs::path& folder) const {
    // The iterator leaves out "." and "..", so an empty folder counts 0; hidden files do count.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path root_;
};

using FileClientStoreTest = TempFolder;

TEST_F(FileClientStoreTest, MissingFilesReadAsNoneAndDeleteQuietly) {
  FileClientStore store(root_ / "never" / "made");
  EXPECT_EQ(store.Read("session.json"), std::nullopt);
  EXPECT_NO_THROW(store.Delete("session.json"));
  EXPECT_FALSE(fs::exists(root_ / "never"));  // reading and deleting create nothing
}

TEST_F(FileClientStoreTest, WriteCreatesThePrivateFolderAndReplacesTheWholeFile) {
  const fs::path folder = root_ / "a" / "b";
  FileClientStore store(folder);
  store.Write("session.json", "{\"companyId\":\"c1\",\"token\":\"a long first token\"}");
  store.Write("session.json", "{}");
  EXPECT_EQ(store.Read("session.json"), "{}");          // no tail of the longer text
  EXPECT_EQ(ReadBytes(folder / "session.json"), "{}");  // no byte-order mark
  // Neither level exists before the first write, so the folder made on the way must be private
  // too, not just the last one.
  EXPECT_EQ(ModeOf(root_ / "a"), 0700u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(folder / "session.json"), 0600u);
  EXPECT_EQ(EntriesIn(folder), 1u);  // no temporary file left behind
  store.Delete("session.json");
  EXPECT_EQ(store.Read("session.json"), std::nullopt);
}

TEST_F(FileClientStoreTest, ReadsUtf8AsFileReadAllTextDoes) {
  FileClientStore store(root_);
  // The temporary stream is closed at the end of the statement, so the bytes are on file before
  // Read opens it.
  std::ofstream(root_ / "bom.json", std::ios::binary) << "\xEF\xBB\xBF[\"caf\xC3\xA9\"]";
  EXPECT_EQ(store.Read("bom.json"), "[\"caf\xC3\xA9\"]");
  std::ofstream(root_ / "bad.json", std::ios::binary) << "[\"\xFF\"]";
  EXPECT_EQ(store.Read("bad.json"), "[\"\xEF\xBF\xBD\"]");  // U+FFFD, still valid text
}

TEST_F(FileClientStoreTest, FileSystemErrorsReachTheCaller) {
  std::ofstream(root_ / "plain-file") << "x";
  // A regular file stands where a parent folder is needed, so the folder cannot be made.
  FileClientStore store(root_ / "plain-file" / "sub");
  EXPECT_THROW(store.Write("session.json", "{}"), std::system_error);
  FileClientStore folderAsFile(root_);
  fs::create_directory(root_ / "guide.json");
  // A folder under the wanted name reads as no file, but writing over it is an error.
  EXPECT_EQ(folderAsFile.Read("guide.json"), std::nullopt);
  EXPECT_THROW(folderAsFile.Write("guide.json", "[]"), std::system_error);
}

TEST_F(FileClientStoreTest, NamesArePlainFileNames) {
  FileClientStore store(root_ / "store");
  for (const char* name : {"../escape.json", "sub/file.json", "", ".", ".."}) {
    // A bad name raises invalid_argument, which is not a system_error, so callers can tell it from
    // a disk failure.
    EXPECT_THROW(store.Write(name, "x"), std::invalid_argument) << name;
    EXPECT_THROW(store.Read(name), std::invalid_argument) << name;
  }
  // From root_/store, "../escape.json" would have landed exactly here.
  EXPECT_FALSE(fs::exists(root_ / "escape.json"));
}

class SessionPathTest : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    Save("XDG_DATA_HOME", savedXdg_);
    Save("HOME", savedHome_);
    savedCwd_ = fs::current_path();
  }
  void TearDown() override {
    // The test may have moved into the temporary folder, so the process leaves it before the base
    // class removes it.
    fs::current_path(savedCwd_);
    Restore("XDG_DATA_HOME", savedXdg_);
    Restore("HOME", savedHome_);
    TempFolder::TearDown();
  }
  static void Save(const char* name, std::optional<std::string>& into) {
    // An unset variable leaves the optional empty, which Restore turns into unsetenv; a variable
    // set to empty text is kept as such. The text is copied because a later setenv may invalidate
    // the pointer.
    const char* v = std::getenv(name);
    if (v) into = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

  std::optional<std::string> savedXdg_, savedHome_;
  fs::path savedCwd_;
};

TEST_F(SessionPathTest, DefaultsToTheDataFolderAndIgnoresATrailingOption) {
  ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  const fs::path expected = root_ / "xdg" / "Quorvane-MMO" / "session.json";
  EXPECT_EQ(Program::SessionPath({}), expected);
  // The last --session has no value after it, so it counts as not given.
  EXPECT_EQ(Program::SessionPath({"--tab", "WELCOME", "--session"}), expected);
  // Without an absolute XDG_DATA_HOME the data folder is ~/.local/share.
  ::setenv("HOME", (root_ / "home").c_str(), 1);
  for (const char* xdg : {"", "relative/data"}) {
    ::setenv("XDG_DATA_HOME", xdg, 1);
    EXPECT_EQ(Program::SessionPath({}), root_ / "home/.local/share/Quorvane-MMO/session.json") << xdg;
  }
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Program::SessionPath({}), root_ / "home/.local/share/Quorvane-MMO/session.json");
}

TEST_F(SessionPathTest, ARelativeSessionIsResolvedAndItsFolderBecomesTheStore) {
  fs::current_path(root_);
  const fs::path path =
      Program::SessionPath({"--server", "x", "--session", "profiles/../p2/me.json", "--session", "b"});
  // The ".." is folded away although no profiles folder exists, and the first of the two --session
  // values wins over "b".
  EXPECT_EQ(path, root_ / "p2" / "me.json");
  ClientHost host = Program::CreateHost(path);
  EXPECT_EQ(host.SessionFile, "me.json");
  EXPECT_TRUE(host.AllowUpdates);
  EXPECT_TRUE(host.BackgroundArt);
  EXPECT_FALSE(host.DefaultServer.has_value());
  ASSERT_NE(host.Store, nullptr);
  // The path was split into a folder for the store and a file name for SessionFile; this write
  // also creates p2.
  host.Store->Write(host.SessionFile, "{}");
  EXPECT_EQ(ReadBytes(root_ / "p2" / "me.json"), "{}");
  // The window frame's colouring is handed to the game; on Linux the window
  // manager draws the frame, so the action has nothing to show beyond being there.
  EXPECT_TRUE(static_cast<bool>(host.ApplyWindowChrome));
}

TEST(BuildMetadataTest, TheFirstEntryWithAValueCounts) {
  const std::vector<std::pair<std::string, std::string>> entries{
      {"PayloadId", ""}, {"PayloadId", " \t "}, {"payloadid", "lower"}, {"PayloadId", "b7"}, {"PayloadId", "b8"}};
  // The empty and blank values are passed over, "payloadid" fails on case, and "b7" comes before
  // "b8".
  EXPECT_EQ(FindMetadata(entries, "PayloadId"), "b7");
  EXPECT_EQ(FindMetadata(entries, "UpdateUrl"), std::nullopt);
  // Blank means Unicode white space, not just ASCII spaces and tabs.
  EXPECT_EQ(FindMetadata({{"ClientVersion", "\xE2\x80\x83"}}, "ClientVersion"), std::nullopt);  // em space
}

}  // namespace
}  // namespace Brindlemoor
