#pragma once
// The art payload of this build. The executable carries the art folder as an
// embedded ZIP archive ("payload.zip"); a build with a PayloadId unpacks it once
// into BuildsRoot/PayloadId and every later start of that build reuses it.
//
// Layout on disk: BuildsRoot/PayloadId/ holds the archive as extracted (the art
// tree under "art") and the marker ".complete" whose content is the PayloadId.
// A folder without the marker is not trusted and is rebuilt.
//
// Unpacking is safe against a broken or foreign archive: an entry name that is
// absolute, has a ".." segment or a backslash, and any entry that is a link or a
// device is refused, so nothing is written outside the folder; the folders are
// owner-only (0700). No native library is loaded from the payload: on Linux the
// libraries come from the system.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Quorvane.Engine/IAssetSource.h"

namespace Brindlemoor {

// Start-up cannot go on: the message is for the player.
class PayloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ClientPayload {
  // The build metadata "PayloadId", read once, followed by "-" and the embedded
  // archive's content id (EmbeddedContentId); none in a development build.
  static const std::optional<std::string>& PayloadId();
  // The configured id joined to the content id of its art, so that a build
  // whose art changed unpacks afresh even when its configured id did not: none
  // without a configured id; the configured id alone when the content id is
  // empty or not made of letters and digits.
  static std::optional<std::string> WithContentId(const std::optional<std::string>& configured,
                                                  std::string_view contentId);
  // The content id that the build embedded beside the archive (16 hex digits
  // of its SHA-256); empty when the build carries none.
  static std::string_view EmbeddedContentId();
  // The folder that holds the art folder: the executable's own folder until
  // Prepare has unpacked a payload, then the payload folder.
  static const std::filesystem::path& Root();
  // "builds" inside the folder "Brindlemoor" of the user's data folder
  // ($XDG_DATA_HOME, else ~/.local/share).
  static std::filesystem::path BuildsRoot();

  // Makes sure the payload of this build is unpacked and sets Root. Without a
  // PayloadId it does nothing. Throws PayloadError or std::system_error.
  static void Prepare();

  // The art-source factory of the host: the folder "art" under Root when it
  // exists, else none.
  static std::shared_ptr<const Quorvane::Engine::IAssetSource> ArtSource();

  // The archive embedded in the executable; empty when the build carries none.
  static std::span<const std::uint8_t> EmbeddedArchive();

  // The steps of Prepare for a given builds folder, id, archive (empty: missing)
  // and process id; returns the complete payload folder. Several processes may
  // run it at once for the same id: each unpacks into its own work folder and
  // the first to move its folder into place wins; the others discard theirs.
  static std::filesystem::path PrepareIn(const std::filesystem::path& buildsRoot, const std::string& payloadId,
                                         std::span<const std::uint8_t> archive, long processId);

  // True for a relative entry name that stays inside the folder it is unpacked
  // into: not empty, no leading '/', no '\\', no ".." or empty segment.
  static bool IsSafeEntryName(std::string_view name);

 private:
  static std::filesystem::path& MutableRoot();
};

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share (the home folder from the password database without HOME).
std::filesystem::path LocalDataFolder();
// The folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace Brindlemoor
