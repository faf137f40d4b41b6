// The end-to-end tests' game server, started by hand to try the client without
// a game server:
//
//   build/tests/e2e/brindlemoor_test_server [--port 5080] [--large]
//
// then start the client (its default server is http://127.0.0.1:5080) and
// found a company with LOCAL PLAYTEST. --large gives every new company the
// large generated state. Ctrl+C ends it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestServer.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  int port = 5080;
  bool large = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--large") {
      large = true;
    } else {
      std::fprintf(stderr, "usage: brindlemoor_test_server [--port N] [--large]\n");
      return 2;
    }
  }
  Brindlemoor::Testing::GameServer server(large);
  if (!server.Start(port)) {
    std::fprintf(stderr, "brindlemoor_test_server: port %d on 127.0.0.1 is not free\n", port);
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("Test game server on %s%s; Ctrl+C ends it.\n", server.Address().c_str(),
              large ? " (large companies)" : "");
  std::fflush(stdout);
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
