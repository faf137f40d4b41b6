/*
 * Answers lookups of settings fixed at build time: BuildMetadata puts the four macros in a table
 * made on first use, and FindMetadata searches it, so a macro the build left undefined reads as
 * absent.
 */
#include "Brindlemoor/BuildMetadata.h"

#include "Quorvane.Core/TextUtil.h"

// The build defines these on this file alone (CMakeLists.txt), so that changing
// one recompiles one file.
#ifndef BRINDLEMOOR_DEFAULT_SERVER_URL
#define BRINDLEMOOR_DEFAULT_SERVER_URL ""
#endif
#ifndef BRINDLEMOOR_UPDATE_URL
#define BRINDLEMOOR_UPDATE_URL ""
#endif
#ifndef BRINDLEMOOR_CLIENT_VERSION
#define BRINDLEMOOR_CLIENT_VERSION ""
#endif
#ifndef BRINDLEMOOR_PAYLOAD_ID
#define BRINDLEMOOR_PAYLOAD_ID ""
#endif

namespace Brindlemoor {

std::optional<std::string> FindMetadata(const std::vector<std::pair<std::string, std::string>>& entries,
                                        std::string_view key) {
  for (const auto& [k, v] : entries) {
    // Trim only decides whether a value counts: a blank one is skipped and the search goes on,
    // while a match is returned with its own spaces.
    if (k == key && !Quorvane::Core::Trim(v).empty()) return v;
  }
  return std::nullopt;
}

std::optional<std::string> BuildMetadata(std::string_view key) {
  static const std::vector<std::pair<std::string, std::string>> entries{
      {"DefaultServerUrl", BRINDLEMOOR_DEFAULT_SERVER_URL},
      {"UpdateUrl", BRINDLEMOOR_UPDATE_URL},
      {"ClientVersion", BRINDLEMOOR_CLIENT_VERSION},
      {"PayloadId", BRINDLEMOOR_PAYLOAD_ID},
  };
  return FindMetadata(entries, key);
}

}  // namespace Brindlemoor
