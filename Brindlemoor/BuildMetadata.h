#pragma once
// The key/value entries compiled into the executable ("DefaultServerUrl",
// "UpdateUrl", "ClientVersion", "PayloadId"), set at configure time as CMake
// cache settings of the same names. A development build leaves them empty.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brindlemoor {

// The value of the first entry whose key equals key (ordinal) and whose value
// is not empty or white space; otherwise none.
std::optional<std::string> BuildMetadata(std::string_view key);

// The same rule over a given list of entries (what BuildMetadata applies to the
// compiled-in ones).
std::optional<std::string> FindMetadata(const std::vector<std::pair<std::string, std::string>>& entries,
                                        std::string_view key);

}  // namespace Brindlemoor
