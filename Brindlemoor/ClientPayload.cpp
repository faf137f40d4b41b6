/*
 * Turns the zip archive linked into the executable into a folder on disk and tells the client
 * where its art lies. Prepare takes the payload id, and PrepareIn either finds a finished folder
 * of that name or unpacks the archive into a work folder, marks it complete and renames it into
 * place. Marker and rename let several processes start at once without using each other's
 * half-written files. Prepare then stores the result in the root that Root and ArtSource read, so
 * it has to run before them; without a payload id the root stays the executable's folder.
 */
#include "Brindlemoor/ClientPayload.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "Brindlemoor/BuildMetadata.h"
#include "Brindlemoor/FileClientStore.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"

// The payload archive, linked into the executable from an .incbin object (see
// Brindlemoor/program/). Weak, so that a program without it (the tests) links
// and sees no payload.
extern "C" {
// Each blob is a start and an end symbol whose distance is its length. A weak symbol that nothing
// defines has a null address, which the accessors below test before subtracting.
extern const unsigned char brindlemoor_payload_zip[] __attribute__((weak));
extern const unsigned char brindlemoor_payload_zip_end[] __attribute__((weak));
extern const unsigned char brindlemoor_payload_id[] __attribute__((weak));
extern const unsigned char brindlemoor_payload_id_end[] __attribute__((weak));
}

namespace Brindlemoor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".complete";

bool Exists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Removes a folder with everything in it; links are removed, never followed.
void RemoveTree(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) throw std::system_error(ec, "cannot delete " + path.string());
}

// For clean-up paths: a failed delete is dropped so that it can't replace the error being reported
// or spoil a finished unpack.
void RemoveTreeQuietly(const fs::path& path) noexcept {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// mkdir 0700 inside the work folder; an existing component must be a real folder.
void MakeFolder(const fs::path& path) {
  // Creating first and looking only on EEXIST lets several entries share a folder, and lstat keeps
  // a link to a folder from passing as one.
  if (::mkdir(path.c_str(), 0700) == 0) return;
  if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), "cannot create " + path.string());
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw std::system_error(EEXIST, std::generic_category(), "cannot create " + path.string());
  }
}

// Creates every folder of a relative path below root.
void MakeFolders(const fs::path& root, std::string_view relative) {
  fs::path at = root;
  std::size_t start = 0;
  while (start < relative.size()) {
    std::size_t slash = relative.find('/', start);
    if (slash == std::string_view::npos) slash = relative.size();
    at /= std::string(relative.substr(start, slash - start));
    MakeFolder(at);
    start = slash + 1;
  }
}

// Read-only libzip handle over memory. The 0 passed to zip_source_buffer_create leaves the bytes
// owned by the caller, so they must outlive this object.
class ZipArchive {
 public:
  explicit ZipArchive(std::span<const std::uint8_t> bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
      archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
      // A successful open takes over the source; after a failed one it is still ours to free.
      if (!archive_) zip_source_free(source);
    }
    if (!archive_) {
      // Copied before zip_error_fini, which releases storage the text may live in.
      std::string message = zip_error_strerror(&error);
      zip_error_fini(&error);
      throw PayloadError("The art payload of this build is damaged: " + message + ".");
    }
    zip_error_fini(&error);
  }
  ~ZipArchive() {
    if (archive_) zip_discard(archive_);
  }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  zip_t* Get() const { return archive_; }

 private:
  zip_t* archive_ = nullptr;
};

[[noreturn]] void Damaged(const std::string& name, const std::string& why) {
  throw PayloadError("The art payload of this build is damaged: entry \"" + name + "\": " + why + ".");
}

void ExtractEntry(zip_t* archive, zip_uint64_t index, const fs::path& work) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
    Damaged("#" + std::to_string(index), zip_strerror(archive));
  }
  const std::string name = st.name;
  if (!ClientPayload::IsSafeEntryName(name)) {
    throw PayloadError("The art payload of this build has an unsafe entry: \"" + name + "\".");
  }
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) {
    Damaged(name, zip_strerror(archive));
  }
  const bool isFolder = name.back() == '/';
  if (opsys == ZIP_OPSYS_UNIX) {
    // Unix archivers keep the file mode in the upper 16 bits: 0x81A40000 gives 0100644, a regular
    // file. Type 0 means no type was recorded and is let through.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    const mode_t type = mode & S_IFMT;
    // Only files and folders: a link could point anywhere, a device is never art.
    if (type != 0 && type != S_IFREG && type != S_IFDIR) {
      throw PayloadError("The art payload of this build has an entry that is not a plain file: \"" + name + "\".");
    }
  }
  if (isFolder) {
    MakeFolders(work, std::string_view(name).substr(0, name.size() - 1));
    return;
  }
  const std::size_t slash = name.rfind('/');
  // An archive need not list a folder before its files, or at all, so the parents are made here
  // too.
  if (slash != std::string::npos) MakeFolders(work, std::string_view(name).substr(0, slash));

  const fs::path target = work / name;
  // O_EXCL: an entry never overwrites one written before it.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + target.string());
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) {
    ::close(fd);
    Damaged(name, zip_strerror(archive));
  }
  std::vector<char> buffer(64 * 1024);
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
    if (n < 0) {
      std::string why = zip_file_strerror(file);
      zip_fclose(file);
      ::close(fd);
      Damaged(name, why);
    }
    if (n == 0) break;
    const char* p = buffer.data();
    std::size_t left = static_cast<std::size_t>(n);
    // write may take fewer bytes than offered, so p and left advance by what was accepted until
    // the chunk is out; EINTR just retries.
    while (left > 0) {
      const ssize_t w = ::write(fd, p, left);
      if (w < 0) {
        if (errno == EINTR) continue;
        const int saved = errno;
        zip_fclose(file);
        ::close(fd);
        throw std::system_error(saved, std::generic_category(), "cannot write " + target.string());
      }
      p += w;
      left -= static_cast<std::size_t>(w);
    }
    total += static_cast<zip_uint64_t>(n);
  }
  // The result is kept until fd is closed too, so that a throw leaks neither handle. close is
  // checked because it can report a delayed write error.
  const int closed = zip_fclose(file);
  if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "cannot write " + target.string());
  if (closed != 0) Damaged(name, "unreadable");
  if ((st.valid & ZIP_STAT_SIZE) && total != st.size) Damaged(name, "shorter than recorded");
}

void ExtractAll(std::span<const std::uint8_t> bytes, const fs::path& work) {
  ZipArchive archive(bytes);
  const zip_int64_t count = zip_get_num_entries(archive.Get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) ExtractEntry(archive.Get(), static_cast<zip_uint64_t>(i), work);
}

// Flushes the unpacked files to disk before the marker vouches for them.
void SyncFolder(const fs::path& folder) {
  // syncfs flushes the whole file system holding the folder, which covers files and directory
  // entries in one call instead of an fsync for each.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

fs::path LocalDataFolder() {
  const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored; the search goes on with HOME, then the user's password
  // entry. HOME=/srv/u gives /srv/u/.local/share.
  if (!xdg.empty() && xdg.front() == '/') return fs::path(xdg);
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
      home = found->pw_dir;
    }
  }
  if (home.empty()) throw std::runtime_error("No home folder is known: set HOME or XDG_DATA_HOME.");
  return fs::path(home) / ".local" / "share";
}

fs::path ExecutableFolder() {
  std::error_code ec;
  // The link names the running binary whatever the working directory is; the current folder is the
  // fallback when it can't be read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path();
  return exe.parent_path();
}

const std::optional<std::string>& ClientPayload::PayloadId() {
  static const std::optional<std::string> id = WithContentId(BuildMetadata("PayloadId"), EmbeddedContentId());
  return id;
}

std::optional<std::string> ClientPayload::WithContentId(const std::optional<std::string>& configured,
                                                        std::string_view contentId) {
  // Without a configured id the result is none, even if a content id is linked in. "1.4" with
  // "ab12" gives "1.4-ab12", so a changed content id gets its own folder; an empty one, or one
  // such as "ab/12", leaves "1.4".
  if (!configured) return std::nullopt;
  const bool plain = std::all_of(contentId.begin(), contentId.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (contentId.empty() || !plain) return configured;
  return *configured + "-" + std::string(contentId);
}

std::string_view ClientPayload::EmbeddedContentId() {
  if (brindlemoor_payload_id == nullptr || brindlemoor_payload_id_end == nullptr) return {};
  return {reinterpret_cast<const char*>(brindlemoor_payload_id),
          static_cast<std::size_t>(brindlemoor_payload_id_end - brindlemoor_payload_id)};
}

fs::path& ClientPayload::MutableRoot() {
  // Root hands out a reference to this same object, so Prepare's assignment shows through
  // references taken earlier. No lock guards it: Prepare belongs before other threads read it.
  static fs::path root = ExecutableFolder();
  return root;
}

const fs::path& ClientPayload::Root() { return MutableRoot(); }

fs::path ClientPayload::BuildsRoot() { return LocalDataFolder() / "Brindlemoor" / "builds"; }

std::span<const std::uint8_t> ClientPayload::EmbeddedArchive() {
  if (brindlemoor_payload_zip == nullptr || brindlemoor_payload_zip_end == nullptr) return {};
  return {reinterpret_cast<const std::uint8_t*>(brindlemoor_payload_zip),
          static_cast<std::size_t>(brindlemoor_payload_zip_end - brindlemoor_payload_zip)};
}

bool ClientPayload::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::string_view rest = name;
  if (rest.back() == '/') rest.remove_suffix(1);  // a folder entry
  if (rest.empty()) return false;
  std::size_t start = 0;
  // The <= lets a slash left at the end show up as an empty segment: "art//" loses one slash
  // above, then "art/" reaches start 4, equal to its size, and is refused.
  while (start <= rest.size()) {
    std::size_t slash = rest.find('/', start);
    if (slash == std::string_view::npos) slash = rest.size();
    const std::string_view segment = rest.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = slash + 1;
  }
  return true;
}

fs::path ClientPayload::PrepareIn(const fs::path& buildsRoot, const std::string& payloadId,
                                  std::span<const std::uint8_t> archive, long processId) {
  // IsSafeEntryName alone would accept slashes, but the id must name one folder directly below
  // buildsRoot.
  if (!IsSafeEntryName(payloadId) || payloadId.find('/') != std::string::npos) {
    throw PayloadError("The payload id of this build is not a folder name: \"" + payloadId + "\".");
  }
  const fs::path target = buildsRoot / payloadId;
  const fs::path marker = target / kMarker;
  // Later starts end here without unpacking. Only the marker's presence counts; its content isn't
  // read.
  if (Exists(marker)) return target;

  CreatePrivateDirectories(buildsRoot);
  fs::path work = target;
  // Id "1.4-ab12" and process 4242 give "1.4-ab12.unpack-4242". Lying beside target, it can be
  // renamed without crossing file systems.
  work += ".unpack-" + std::to_string(processId);
  try {
    // Left over by an earlier attempt of a process with the same id.
    if (Exists(work)) RemoveTree(work);
    if (archive.empty()) throw PayloadError("This build is missing its art payload.");
    MakeFolder(work);
    ExtractAll(archive, work);
    SyncFolder(work);
    // Written last, so that a folder carries the marker only after the steps before it have
    // finished.
    WriteFileAtomically(work / kMarker, payloadId);
    if (Exists(target)) {
      // Another process may have finished between our first look and now: its
      // folder is complete and in use, so ours is the one to discard.
      if (Exists(marker)) {
        RemoveTreeQuietly(work);
        return target;
      }
      // An interrupted earlier start: move it aside first, so that the name is
      // free at once, then delete it.
      fs::path stale = target;
      stale += ".stale-" + std::to_string(processId);
      RemoveTreeQuietly(stale);
      // ENOENT means the old folder was moved away since the check, which leaves the name free
      // just the same.
      if (::rename(target.c_str(), stale.c_str()) != 0 && errno != ENOENT) {
        throw std::system_error(errno, std::generic_category(), "cannot move " + target.string());
      }
      RemoveTreeQuietly(stale);
    }
    // Fails if another process put its filled folder here since the check; the handler below then
    // finds that marker and returns target.
    if (::rename(work.c_str(), target.c_str()) != 0) {
      throw std::system_error(errno, std::generic_category(), "cannot move " + work.string());
    }
  } catch (...) {
    // Never leave a half-unpacked folder behind. When another process of the
    // same build completed the payload meanwhile, its folder serves us too.
    RemoveTreeQuietly(work);
    if (Exists(marker)) return target;
    throw;
  }
  return target;
}

void ClientPayload::Prepare() {
  const std::optional<std::string>& id = PayloadId();
  if (!id) return;  // a development build finds its art beside itself
  MutableRoot() = PrepareIn(BuildsRoot(), *id, EmbeddedArchive(), static_cast<long>(::getpid()));
}

std::shared_ptr<const Quorvane::Engine::IAssetSource> ClientPayload::ArtSource() {
  const fs::path art = Root() / "art";
  std::error_code ec;
  // The error_code overload turns an absent or unreadable folder into a null result instead of an
  // exception, so callers must expect null.
  if (!fs::is_directory(art, ec)) return nullptr;
  return std::make_shared<Quorvane::Engine::DirectoryAssetSource>(art.string());
}

}  // namespace Brindlemoor
