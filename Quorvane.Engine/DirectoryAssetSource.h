#pragma once
// The art folder on disk. A path is joined to Folder only when it is relative
// and has no ".." segment; any other path does not exist for Exists and throws
// std::invalid_argument for Open, so that nothing outside the folder is read.
#include <string>

#include "Quorvane.Engine/IAssetSource.h"

namespace Quorvane::Engine {

class DirectoryAssetSource final : public IAssetSource {
 public:
  explicit DirectoryAssetSource(std::string folder) : Folder(std::move(folder)) {}

  const std::string Folder;

  // True when a regular file (not a folder) exists at Folder joined with path.
  bool Exists(std::string_view path) const override;
  // Opens the file for reading (other readers may open it too) through a
  // 4096-byte buffer.
  std::unique_ptr<std::istream> Open(std::string_view path) const override;

  // The path is relative, not empty, and free of ".." segments and NUL bytes.
  static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace Quorvane::Engine
