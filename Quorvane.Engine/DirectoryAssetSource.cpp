/*
 * Reads art files from below one folder, turning a relative path into an independent binary
 * stream. Exists and Open both pass the path through IsSafeRelativePath before joining it to
 * Folder, but one answers false and the other throws. ReadAll drains such a stream into memory.
 */
#include "Quorvane.Engine/DirectoryAssetSource.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Quorvane::Engine {
namespace {

// A file stream that owns the buffer it reads through.
class AssetStream final : public std::ifstream {
 public:
  explicit AssetStream(const std::filesystem::path& path) {
    // Set before open, because a standard library may ignore a buffer handed over once the file is
    // open.
    rdbuf()->pubsetbuf(buffer_, sizeof buffer_);
    open(path, std::ios::in | std::ios::binary);
  }

 private:
  char buffer_[4096];
};

}  // namespace

std::vector<std::uint8_t> ReadAll(std::istream& stream) {
  std::vector<std::uint8_t> bytes;
  char chunk[4096];
  // A short last read sets failbit yet still delivers bytes, so gcount decides: 5000 bytes arrive
  // as 4096, then 904, then 0, which ends the loop.
  while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + stream.gcount());
  }
  if (stream.bad()) throw std::runtime_error("reading an asset failed");
  return bytes;
}

bool DirectoryAssetSource::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Segments are compared whole, so "a..b" passes and "a/.." fails.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool DirectoryAssetSource::Exists(std::string_view path) const {
  if (!IsSafeRelativePath(path)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(Folder) / std::filesystem::path(path), error);
}

std::unique_ptr<std::istream> DirectoryAssetSource::Open(std::string_view path) const {
  if (!IsSafeRelativePath(path)) {
    throw std::invalid_argument("asset path must be relative and stay inside the art folder: '" + std::string(path) +
                                "'");
  }
  const std::filesystem::path full = std::filesystem::path(Folder) / std::filesystem::path(path);
  std::error_code error;
  // Checked first because on some platforms a folder can be opened like a file and fails only when
  // read.
  if (std::filesystem::is_directory(full, error)) {
    throw std::system_error(EISDIR, std::generic_category(), "cannot open asset '" + std::string(path) + "'");
  }
  auto stream = std::make_unique<AssetStream>(full);
  if (!stream->is_open()) {
    const int code = errno != 0 ? errno : ENOENT;
    throw std::system_error(code, std::generic_category(), "cannot open asset '" + std::string(path) + "'");
  }
  return stream;
}

}  // namespace Quorvane::Engine
