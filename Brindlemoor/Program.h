#pragma once
// The program's entry: unpacks the art payload when needed, chooses the session
// file, fills the host options and runs the game object until its loop ends.
#include <filesystem>
#include <string>
#include <vector>

#include "Brindlemoor/ClientHost.h"

namespace Brindlemoor {

struct Program {
  // The start-up sequence; arguments without the program name. Returns the
  // process exit code: 0 when the game loop ended, 1 when start-up failed (the
  // message went to standard error). Defined with main() in Brindlemoor/program/.
  static int Main(const std::vector<std::string>& arguments);

  // The argument after the first "--session" when one follows it, else
  // "session.json" in the folder "Quorvane-MMO" of the user's data folder;
  // made absolute against the current folder.
  static std::filesystem::path SessionPath(const std::vector<std::string>& arguments);

  // The host options start-up gives the game object for that session file: the
  // store over its folder, its file name, the art source of the payload, the
  // window chrome and the permission to update.
  static ClientHost CreateHost(const std::filesystem::path& sessionPath);
};

}  // namespace Brindlemoor
