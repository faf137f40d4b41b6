#pragma once
// IClientStore over one folder on disk. Writes are atomic: the text goes to a
// temporary file in the same folder, which is then renamed over the target, so
// a crash or a full disk never leaves a half-written session file behind.
// New folders are created owner-only (0700) and files are written 0600, since
// the session file holds the player's token.
#include <filesystem>
#include <optional>
#include <string>

#include "Brindlemoor/IClientStore.h"

namespace Brindlemoor {

class FileClientStore final : public IClientStore {
 public:
  explicit FileClientStore(std::filesystem::path folder) : Folder(std::move(folder)) {}

  const std::filesystem::path Folder;

  // The file's text read as UTF-8 (a byte-order mark is dropped, invalid bytes
  // read as U+FFFD), or none when no such file exists.
  std::optional<std::string> Read(const std::string& name) override;
  void Write(const std::string& name, const std::string& text) override;
  void Delete(const std::string& name) override;

 private:
  // Folder / name; throws std::invalid_argument unless name is one plain file name.
  std::filesystem::path PathOf(const std::string& name) const;
};

// Creates folder and any missing parents, each new one owner-only (0700).
// Throws std::system_error on failure (also when a component is not a folder).
void CreatePrivateDirectories(const std::filesystem::path& folder);

// Writes bytes to path through a temporary file in the same folder and a rename;
// the file is 0600. Throws std::system_error on failure, leaving no temporary file.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace Brindlemoor
