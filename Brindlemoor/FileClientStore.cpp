/*
 * Stores each named text as one file directly inside Folder. Read, Write and Delete first pass the
 * name through PathOf, which keeps them inside that folder. Write creates the folder when needed
 * and hands the bytes to WriteFileAtomically, while Read collects the raw bytes and decodes them.
 * A missing file is a normal result for Read and Delete; other system failures are thrown with the
 * errno of the failing call.
 */
#include "Brindlemoor/FileClientStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace fs = std::filesystem;

namespace {

// Takes the reason from errno, so nothing that may change errno can come between the failed call
// and this one.
[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// As File.ReadAllText does: a leading UTF-8 byte-order mark is dropped and each
// invalid byte becomes U+FFFD.
std::string DecodeText(std::string bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  if (Quorvane::Core::IsValidUtf8(bytes)) return bytes;
  std::string out;
  // U+FFFD takes three bytes in UTF-8, so the result can outgrow the input.
  out.reserve(bytes.size() + 16);
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = 1;
    Quorvane::Core::AppendUtf8(out, Quorvane::Core::DecodeUtf8(bytes, at, length));
    at += length;
  }
  return out;
}

// Owns one descriptor and closes it on every way out, exceptions included. Copying is deleted
// because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  // Hands the descriptor to the caller, who must close it; the destructor then does nothing.
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

void CreatePrivateDirectories(const fs::path& folder) {
  if (folder.empty()) return;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      throw std::system_error(ENOTDIR, std::generic_category(), "cannot create the folder " + folder.string());
    }
    return;
  }
  // Parents come first, since mkdir makes only one level. The recursion ends at an existing
  // folder, an empty path or the root, which is its own parent.
  if (folder.has_parent_path() && folder.parent_path() != folder) CreatePrivateDirectories(folder.parent_path());
  // EEXIST is accepted because another process may have made the folder since the stat. A path
  // ending in '/' also gets here: "a/b/" has the parent "a/b", just created.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno("cannot create the folder", folder);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  fs::path temp = path;
  // The process id separates running clients and the counter separates calls within one, so
  // simultaneous writes do not share a temporary file. O_EXCL makes the open fail if the name is
  // taken.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.Get() < 0) ThrowErrno("cannot write", temp);
  auto fail = [&](const char* what) {
    // close and unlink may overwrite errno, so the original reason is put back before it is
    // thrown.
    int saved = errno;
    ::close(fd.Release());
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno(what, path);
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd.Get(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write");
    }
    // write may take only part of the data: if 8192 of 10000 bytes went out, the next round sends
    // the remaining 1808.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename makes it the file's content.
  if (::fsync(fd.Get()) != 0) fail("cannot write");
  // Some write errors are reported only by close, so the rename waits for its result.
  if (::close(fd.Release()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno("cannot write", path);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno("cannot replace", path);
  }
}

fs::path FileClientStore::PathOf(const std::string& name) const {
  // A '/' or ".." could lead out of the folder, and a NUL would cut the name short in the system
  // calls.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    throw std::invalid_argument("not a file name of the store: " + name);
  }
  return Folder / name;
}

std::optional<std::string> FileClientStore::Read(const std::string& name) {
  const fs::path path = PathOf(name);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    // ENOTDIR means that part of the folder's path is not a folder, so the file cannot exist.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowErrno("cannot read", path);
  }
  struct stat st {};
  // A folder can be opened read-only, but reading it would fail, so its kind is checked first.
  if (::fstat(fd.Get(), &st) != 0) ThrowErrno("cannot read", path);
  if (S_ISDIR(st.st_mode)) return std::nullopt;  // File.Exists is false for a folder
  std::string bytes;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read", path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return DecodeText(std::move(bytes));
}

void FileClientStore::Write(const std::string& name, const std::string& text) {
  const fs::path path = PathOf(name);
  CreatePrivateDirectories(Folder);
  WriteFileAtomically(path, text);
}

void FileClientStore::Delete(const std::string& name) {
  const fs::path path = PathOf(name);
  struct stat st {};
  // lstat examines a symbolic link itself, as unlink does: a link to a folder is removed and the
  // folder stays.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    ThrowErrno("cannot delete", path);
  }
  if (S_ISDIR(st.st_mode)) return;  // not a file: nothing to delete
  // ENOENT here means the file vanished after the lstat, which is the wanted result.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("cannot delete", path);
}

}  // namespace Brindlemoor
