// Unpacking the art payload: first start, reuse, rebuilding what an interrupted
// start left, several processes at once, and archives that must be refused.
#include "Brindlemoor/ClientPayload.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Brindlemoor {
namespace {

namespace fs = std::filesystem;

// One archive entry for MakeZip. Mode can also claim a link or a device, which the refusal tests
// need.
struct Entry {
  std::string Name;
  std::string Content;
  unsigned Mode = 0100644;  // unix type and permission bits
};

// A ZIP archive in memory, written with libzip as the build's packer writes it.
std::vector<std::uint8_t> MakeZip(const std::vector<Entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close() gives up the archive's reference to the source. This extra one keeps the buffer
  // alive so the finished bytes can be read afterwards; zip_source_free() below releases it.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const Entry& e : entries) {
    // The last argument 0 leaves the content with the caller and libzip reads it only in
    // zip_close(), so entries must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, e.Content.data(), e.Content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << e.Name;
    // The unix mode sits in the upper 16 bits of the external attributes: 0100644 is 0x81A4 and is
    // stored as 0x81A40000.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, e.Mode << 16);
  }
  // The archive is written into the buffer only here, so the size and bytes are read after it.
  EXPECT_EQ(zip_close(archive), 0);
  std::vector<std::uint8_t> bytes;
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, so a link would be judged itself and not its target. The mask drops the file type: a
// folder's 040700 gives 0700.
unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// No entry stands for a folder, so folders such as art/fonts/spectral exist only if unpacking
// creates the parents of each file.
const std::vector<Entry> kArt{
    {"art/interface/skin.json", "{\"assets\":[]}"},
    {"art/interface/panel.png", std::string("\x89PNG\r\n\x1a\n", 8)},
    {"art/fonts/spectral/README.txt", "fonts"},
};

// Gives each test its own temporary root. The builds folder under it is not created here, so
// PrepareIn has to make the whole path on a first start.
class PayloadTest : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/payload-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    builds_ = root_ / "data" / "Brindlemoor" / "builds";
    target_ = builds_ / "b1";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Everything in the builds folder besides the complete payload folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    // A refusal may come before the builds folder is made; that counts as nothing left over.
    if (!fs::exists(builds_)) return names;
    for (const auto& e : fs::directory_iterator(builds_)) {
      if (e.path() != target_) names.push_back(e.path().filename().string());
    }
    return names;
  }

  fs::path root_, builds_, target_;
  const std::vector<std::uint8_t> zip_ = MakeZip(kArt);
};

// The number 4242 is passed as the process id, which names the work folder, so the tests can
// foresee that name. The marker's content is the payload id itself.
TEST_F(PayloadTest, FirstStartUnpacksPrivatelyAndMarksTheFolderLast) {
  const fs::path got = ClientPayload::PrepareIn(builds_, "b1", zip_, 4242);
  EXPECT_EQ(got, target_);
  EXPECT_EQ(ReadText(target_ / "art/interface/skin.json"), "{\"assets\":[]}");
  EXPECT_EQ(ReadText(target_ / "art/interface/panel.png"), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(ReadText(target_ / ".complete"), "b1");
  // The parent of the builds folder is checked too: folders created on the way must be as private
  // as the payload folder.
  for (const fs::path& folder :
       {builds_, builds_.parent_path(), target_, target_ / "art", target_ / "art/fonts/spectral"}) {
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PayloadTest, ACompleteFolderIsReusedWithoutTheArchive) {
  ClientPayload::PrepareIn(builds_, "b1", zip_, 4242);
  // A changed file shows the reuse: unpacking again would bring back the archive's text.
  WriteText(target_ / "art/interface/skin.json", "kept");
  // No archive at all: a complete folder must not need it, nor be rewritten.
  EXPECT_EQ(ClientPayload::PrepareIn(builds_, "b1", {}, 4243), target_);
  EXPECT_EQ(ReadText(target_ / "art/interface/skin.json"), "kept");
}

// Without .complete the folder counts as unfinished, whatever it holds. It must be replaced and
// not merely written over, or junk.txt would survive.
TEST_F(PayloadTest, AFolderWithoutItsMarkerIsRebuilt) {
  WriteText(target_ / "art/interface/skin.json", "half");
  WriteText(target_ / "junk.txt", "from an interrupted start");
  ClientPayload::PrepareIn(builds_, "b1", zip_, 4242);
  EXPECT_EQ(ReadText(target_ / "art/interface/skin.json"), "{\"assets\":[]}");
  EXPECT_FALSE(fs::exists(target_ / "junk.txt"));
  EXPECT_EQ(ReadText(target_ / ".complete"), "b1");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PayloadTest, AStaleWorkFolderOfThisProcessIdIsRemovedFirst) {
  // The work folder is named after the payload id and the process id. Process ids come round
  // again, so an earlier start can have left this very folder; anything still in it would end up
  // in the finished payload.
  const fs::path work = builds_ / "b1.unpack-4242";
  WriteText(work / "art/interface/skin.json", "stale");
  WriteText(work / "deep/er/junk.txt", "stale");
  ClientPayload::PrepareIn(builds_, "b1", zip_, 4242);
  EXPECT_EQ(ReadText(target_ / "art/interface/skin.json"), "{\"assets\":[]}");
  EXPECT_FALSE(fs::exists(target_ / "deep"));
  EXPECT_TRUE(Leftovers().empty());
}

// With neither a complete folder nor an archive there is nothing to start from, and the error must
// come without leaving a folder behind.
TEST_F(PayloadTest, AMissingArchiveStopsStartUpWithItsMessage) {
  try {
    ClientPayload::PrepareIn(builds_, "b1", {}, 4242);
    FAIL() << "no error";
  } catch (const PayloadError& e) {
    EXPECT_STREQ(e.what(), "This build is missing its art payload.");
  }
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PayloadTest, ADamagedArchiveIsRefusedAndLeavesNothing) {
  std::vector<std::uint8_t> damaged = zip_;
  // A ZIP's directory is at its end, so the first half has lost it. The noise below has no ZIP
  // structure at all.
  damaged.resize(damaged.size() / 2);
  EXPECT_THROW(ClientPayload::PrepareIn(builds_, "b1", damaged, 4242), PayloadError);
  std::vector<std::uint8_t> noise(400, 0x5A);
  EXPECT_THROW(ClientPayload::PrepareIn(builds_, "b1", noise, 4242), PayloadError);
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PayloadTest, EntriesThatCouldReachOutsideAreRefused) {
  // Some names would leave the folder, others, such as "art//x.txt" and "./art/x.txt", would stay
  // inside but are not in plain form; both kinds are refused. The backslash name counts because
  // Windows takes it as a separator.
  for (const std::string name : {"../escaped.txt", "art/../../escaped.txt", "/tmp/escaped.txt", "art\\..\\x.txt",
                                 "art//x.txt", "./art/x.txt", "art/./x.txt", "..", "/"}) {
    std::vector<Entry> entries = kArt;
    // The bad entry comes after the good ones, so a refusal must also leave none of the files
    // listed before it.
    entries.push_back({name, "outside"});
    EXPECT_THROW(ClientPayload::PrepareIn(builds_, "b1", MakeZip(entries), 4242), PayloadError) << name;
    EXPECT_FALSE(fs::exists(target_)) << name;
    EXPECT_TRUE(Leftovers().empty()) << name;
  }
  EXPECT_FALSE(fs::exists(builds_.parent_path() / "escaped.txt"));
  // The work folder lies directly in the builds folder, so "../escaped.txt" and
  // "art/../../escaped.txt" would both land here.
  EXPECT_FALSE(fs::exists(builds_ / "escaped.txt"));
}

TEST_F(PayloadTest, LinksAndDevicesAreRefused) {
  for (unsigned mode : {0120777u, 0020644u, 0010644u}) {  // a link, a character device, a pipe
    std::vector<Entry> entries = kArt;
    // In a ZIP the content of a link entry is the link's target, so with the first mode this entry
    // would point at a file outside the payload.
    entries.push_back({"art/interface/link.png", "/etc/passwd", mode});
    EXPECT_THROW(ClientPayload::PrepareIn(builds_, "b1", MakeZip(entries), 4242), PayloadError) << std::oct << mode;
    EXPECT_FALSE(fs::exists(target_));
    EXPECT_TRUE(Leftovers().empty());
  }
}

TEST_F(PayloadTest, APayloadIdThatIsNotAFolderNameIsRefused) {
  // The id becomes one folder name under the builds folder. "a/b" would nest a second level and
  // ".." would name the parent.
  for (const std::string id : {"../b1", "a/b", "..", ""}) {
    EXPECT_THROW(ClientPayload::PrepareIn(builds_, id, zip_, 4242), PayloadError) << id;
  }
  EXPECT_FALSE(fs::exists(builds_.parent_path().parent_path() / "b1"));
}

TEST_F(PayloadTest, ProcessesStartingTogetherAllEndAtTheSameCompleteFolder) {
  // Enough files that the unpacking of one process overlaps the others'.
  std::vector<Entry> many;
  for (int i = 0; i < 300; ++i)
    many.push_back({"art/many/f" + std::to_string(i) + ".txt", std::string(2000, 'a' + i % 26)});
  const std::vector<std::uint8_t> zip = MakeZip(many);
  // A pipe as a starting gate: nobody writes to it, and a read returns only at end of file, when
  // the last write end is closed. That is why each child closes its inherited copy before it
  // reads.
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 4; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char c;
      (void)!::read(gate[0], &c, 1);  // wait until every child is ready
      // Exit codes: 0 for the expected folder, 2 for another path, 3 for an exception. Leaving
      // through _exit keeps the child from running TearDown, which would delete the root under the
      // other processes.
      int code = 0;
      try {
        // The child's real process id gives each one its own work folder; only the finished target
        // is shared.
        code = ClientPayload::PrepareIn(builds_, "b1", zip, ::getpid()) == target_ ? 0 : 2;
      } catch (...) {
        code = 3;
      }
      ::_exit(code);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // opens the gate for all at once
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(ReadText(target_ / ".complete"), "b1");
  // The last file, to show that the folder was complete when marked: 299 % 26 is 13, so it holds
  // 2000 times 'n'.
  EXPECT_EQ(ReadText(target_ / "art/many/f299.txt"), std::string(2000, 'a' + 299 % 26));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PayloadTest, TheBuildsOwnArchiveUnpacksIntoTheArtLayout) {
  std::ifstream in(QUORVANE_PAYLOAD_ZIP, std::ios::binary);
  ASSERT_TRUE(in) << QUORVANE_PAYLOAD_ZIP;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ClientPayload::PrepareIn(builds_, "b1", bytes, 4242);
  // Exactly what the art folder of a development build holds, under "art".
  const fs::path art = fs::path(QUORVANE_PAYLOAD_ZIP).parent_path() / "art";
  // Counted so that an empty art folder, where the loop compares nothing, fails the test.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(art)) {
    if (!e.is_regular_file()) continue;
    const fs::path unpacked = target_ / "art" / fs::relative(e.path(), art);
    EXPECT_EQ(ReadText(unpacked), ReadText(e.path())) << unpacked;
    ++files;
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(fs::is_regular_file(target_ / "art/interface/skin.json"));
}

TEST(ClientPayloadContentId, TheBuildsIdIsTheDigestOfItsArchive) {
  // The id beside the archive is the start of the archive's SHA-256, so new art
  // (a new archive) gives a new id.
  const std::string archive = ReadText(QUORVANE_PAYLOAD_ZIP);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  ASSERT_EQ(EVP_Digest(archive.data(), archive.size(), digest, &length, EVP_sha256(), nullptr), 1);
  std::string expected;
  // Eight bytes give 16 hex digits, high half first: a byte 0x3F adds "3f".
  for (unsigned int i = 0; i < 8; ++i) {
    expected += "0123456789abcdef"[digest[i] >> 4];
    expected += "0123456789abcdef"[digest[i] & 15];
  }
  // Compared as a whole, so the id file may not even end in a newline.
  EXPECT_EQ(ReadText(std::string(QUORVANE_PAYLOAD_ZIP) + ".id"), expected);
}

TEST(ClientPayloadContentId, JoinsTheConfiguredIdWhenThereIsOne) {
  struct Case {
    std::optional<std::string> configured;
    std::string contentId;
    std::optional<std::string> expected;
  };
  // A content id that cannot be used is left out without an error and the configured id stands
  // alone. Without a configured id the result stays none, even when the content id is good.
  const std::vector<Case> cases{
      {std::nullopt, "0123abcd", std::nullopt},  // a development build stays one
      {"b7", "0123abcd", "b7-0123abcd"},
      {"b7", "", "b7"},      // no archive embedded (the tests)
      {"b7", "../x", "b7"},  // never anything but letters and digits in a folder name
      {"b7", "01 23", "b7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClientPayload::WithContentId(c.configured, c.contentId), c.expected) << c.contentId;
  }
  // The test program embeds no archive, so none of its id either.
  EXPECT_TRUE(ClientPayload::EmbeddedContentId().empty());
}

TEST(ClientPayloadNames, SafeEntryNames) {
  // A trailing slash marks a folder entry and is allowed. Two dots are refused only as a whole
  // path part, so "a..b" passes.
  for (const char* name : {"art/a.png", "art/", "art/interface/skin.json", "SDL2.dll", "art/a..b/c"}) {
    EXPECT_TRUE(ClientPayload::IsSafeEntryName(name)) << name;
  }
}

TEST(ClientPayloadRoot, ADevelopmentBuildFindsItsArtBesideItself) {
  // With a PayloadId the root would be an unpacked folder, so the checks below hold only without
  // one.
  if (ClientPayload::PayloadId()) GTEST_SKIP() << "configured with a PayloadId";
  ClientPayload::Prepare();
  EXPECT_EQ(ClientPayload::Root(), ExecutableFolder());
  // The test executable has no art folder beside it: the canvas runs without art.
  if (!fs::exists(ExecutableFolder() / "art")) {
    EXPECT_EQ(ClientPayload::ArtSource(), nullptr);
  }
}

}  // namespace
}  // namespace Brindlemoor
