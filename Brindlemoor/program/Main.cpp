// The executable's entry. Kept out of the Brindlemoor library so that the test
// executables, which link the library, have no second main().
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Brindlemoor/ClientPayload.h"
#include "Brindlemoor/Program.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Engine/Platform/StartupTrace.h"

namespace Brindlemoor {

int Program::Main(const std::vector<std::string>& arguments) {
  try {
    ClientPayload::Prepare();
    Quorvane::Engine::StartupTrace::Mark("payload");
    ClientHost host = CreateHost(SessionPath(arguments));
    // The game object disposes of itself when it goes out of scope, also when
    // its loop ends by an error.
    ZivurUvuv game(arguments, std::move(host));
    Quorvane::Engine::StartupTrace::Mark("game-object");
    game.Run();
    return 0;
  } catch (const std::exception& e) {
    std::fputs("brindlemoor: ", stderr);
    std::fputs(e.what(), stderr);
    std::fputs("\n", stderr);
    return 1;
  }
}

}  // namespace Brindlemoor

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  // "--startup-trace": clock points of the start-up on standard error.
  if (std::find(arguments.begin(), arguments.end(), "--startup-trace") != arguments.end()) {
    Quorvane::Engine::StartupTrace::Enable();
    Quorvane::Engine::StartupTrace::Mark("main");
  }
  return Brindlemoor::Program::Main(arguments);
}
