// The executable's entry. Kept out of the Brindlemoor library so that the test
// executables, which link the library, have no second main().
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

namespace {

// The heap, unless the player's environment tunes it: two arenas at most (the
// driver's rendering threads and the art and network pools would otherwise
// each take one and keep freed memory parked in it), and blocks of 256 KiB or
// more mapped each of its own, so that freeing decoded art returns the memory
// (glibc otherwise raises that bound with every such block freed, up to 32 MiB,
// and the freed pixels stay in the heap).
void TuneHeap() {
  if (std::getenv("GLIBC_TUNABLES") != nullptr || std::getenv("MALLOC_ARENA_MAX") != nullptr ||
      std::getenv("MALLOC_MMAP_THRESHOLD_") != nullptr) {
    return;
  }
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

}  // namespace

}  // namespace Brindlemoor

int main(int argc, char** argv) {
  Brindlemoor::TuneHeap();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  // "--startup-trace": clock points of the start-up on standard error.
  if (std::find(arguments.begin(), arguments.end(), "--startup-trace") != arguments.end()) {
    Quorvane::Engine::StartupTrace::Enable();
    Quorvane::Engine::StartupTrace::Mark("main");
  }
  return Brindlemoor::Program::Main(arguments);
}
