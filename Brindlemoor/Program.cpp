/*
 * Chooses the session file from the arguments and builds the host options around it.
 */
#include "Brindlemoor/Program.h"

#include <algorithm>
#include <memory>

#include "Brindlemoor/ClientPayload.h"
#include "Brindlemoor/FileClientStore.h"
#include "Brindlemoor/WindowChrome.h"

namespace Brindlemoor {

namespace fs = std::filesystem;

fs::path Program::SessionPath(const std::vector<std::string>& arguments) {
  fs::path path;
  const auto at = std::find(arguments.begin(), arguments.end(), "--session");
  // A trailing "--session" with no value falls back to the default path.
  if (at != arguments.end() && at + 1 != arguments.end()) {
    path = *(at + 1);
  } else {
    path = LocalDataFolder() / "Quorvane-MMO" / "session.json";
  }
  // Being absolute, even a bare file name has a parent folder, which CreateHost needs for the
  // store.
  return fs::absolute(path).lexically_normal();
}

ClientHost Program::CreateHost(const fs::path& sessionPath) {
  ClientHost host;
  host.Store = std::make_shared<FileClientStore>(sessionPath.parent_path());
  host.SessionFile = sessionPath.filename().string();
  host.ArtSource = [] { return ClientPayload::ArtSource(); };
  host.ApplyWindowChrome = WindowChrome::Apply;
  host.AllowUpdates = true;
  return host;
}

}  // namespace Brindlemoor
