// The game tests and the built-in default server: a player may have the local
// test server running on 127.0.0.1:5080 (the README invites it) while the tests
// run. A game made by the test fixture without "--server" must poll a port of
// its own, never that one; only a game asked for the built-in server reaches it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

// A listener on the built-in server's port, counting the connections made to
// it; not listening when another program holds the port.
class BuiltInPort {
 public:
  BuiltInPort() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(5080);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listening_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 16) == 0;
  }
  BuiltInPort(const BuiltInPort&) = delete;
  BuiltInPort& operator=(const BuiltInPort&) = delete;
  ~BuiltInPort() { close(fd_); }

  bool Listening() const { return listening_; }
  // Accepts (and closes) what has connected so far; the total.
  int Connections() {
    for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0;) {
      close(client);
      ++connections_;
    }
    return connections_;
  }

 private:
  int fd_ = -1;
  bool listening_ = false;
  int connections_ = 0;
};

class BuiltInServerTest : public GameTest {
 protected:
  // A signed-in game run for about a second of wall time, polling as it goes.
  void PlayASecond(ZivurUvuv& g) {
    g.ForceActive = true;
    for (int frame = 0; frame < 50; ++frame) {
      Frame(frame * 0.1);
      if (g.NetworkTask.valid()) g.NetworkTask.wait_for(std::chrono::milliseconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(BuiltInServerTest, OnlyAGameAskedForTheBuiltInServerReachesIt) {
  BuiltInPort port;
  store->Files["session.json"] = R"({"companyId":"c-1","token":"t0k"})";

  // As every game test makes its game: whatever listens on 5080, nothing of it
  // reaches the game, which finds no server of its own.
  ZivurUvuv& g = Make({"--no-guide"});
  PlayASecond(g);
  EXPECT_FALSE(g.Online);
  if (!port.Listening()) GTEST_SKIP() << "another program holds 127.0.0.1:5080; the game stayed off it";
  EXPECT_EQ(port.Connections(), 0);

  // The same game asked for the built-in server polls it, so the listener
  // above would have seen a stray poll.
  builtInServer = true;
  ZivurUvuv& reaching = Make({"--no-guide"});
  reaching.ForceActive = true;
  Frame(0.0);
  ASSERT_TRUE(reaching.NetworkTask.valid());
  for (int i = 0; i < 250 && port.Connections() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(port.Connections(), 1);
}

}  // namespace
}  // namespace Brindlemoor::Testing
