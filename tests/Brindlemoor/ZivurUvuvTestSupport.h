#pragma once
// Shared helpers of the game-object tests: a game object on SDL's offscreen
// window with its canvas on the recording device, an in-memory store, and a
// small company state to hand in directly.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/company/DossierFrame.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Brindlemoor/company/RecruitScreen.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/overlays/ChatOverlay.h"
#include "Brindlemoor/overlays/FeedbackForm.h"
#include "Brindlemoor/overlays/GuideOverlay.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"

namespace Brindlemoor::Testing {

class MemoryStore final : public IClientStore {
 public:
  std::optional<std::string> Read(const std::string& name) override {
    if (Broken) throw std::runtime_error("disk on fire");
    const auto found = Files.find(name);
    if (found == Files.end()) return std::nullopt;
    return found->second;
  }
  void Write(const std::string& name, const std::string& text) override { Files[name] = text; }
  void Delete(const std::string& name) override { Files.erase(name); }

  std::map<std::string, std::string> Files;
  bool Broken = false;
};

// A company state with troops of these ids.
inline Quorvane::Core::Ref<Quorvane::Domain::CompanyState> StateWithTroops(const std::vector<std::string>& ids) {
  auto state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
  for (const std::string& id : ids) {
    auto troop = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
    troop.Mut().SetId(Quorvane::Core::Text(id));
    state.Mut().Troops.Add(troop);
  }
  return state;
}

// A loopback port held by this process and never listened on: a connection to
// it is refused at once, and no other program can take the port meanwhile.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no loopback port to hold");
    }
    port_ = ntohs(address.sin_port);
  }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  ~ClosedPort() {
    if (fd_ >= 0) close(fd_);
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class GameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
  void SetUp() override { unsetenv("QUORVANE_SERVER"); }

  // A game object read from these arguments, with a canvas on the recording
  // device (no art), as LoadContent would leave it. Without a "--server" it
  // talks to a port of its own that refuses every connection, never to the
  // built-in default server (another program may be listening there), unless
  // the test sets builtInServer and then runs no frame.
  ZivurUvuv& Make(std::vector<std::string> arguments, ClientHost host = {}) {
    if (!host.Store) host.Store = store;
    if (!host.DefaultServer && !builtInServer) host.DefaultServer = closedPort.Address();
    game = std::make_unique<ZivurUvuv>(std::move(arguments), std::move(host));
    game->Canvas = std::make_unique<Quorvane::Engine::PixelCanvas>(device, nullptr, false);
    game->Canvas->Accent = ZivurUvuv::Accent;
    game->Canvas->Ink = ZivurUvuv::Ink;
    return *game;
  }

  // One frame of the loop at this game time.
  void Frame(double now, double elapsed = 1.0 / 60.0) {
    Quorvane::Engine::GameTime time;
    time.TotalSeconds = now;
    time.ElapsedSeconds = elapsed;
    game->Update(time);
    game->Draw(time);
  }

  // A left click at p, taken by the next widget drawn there.
  void Click(Quorvane::Engine::Point p) {
    auto& c = *game->Canvas;
    c.Pointer = p;
    c.ClickPoint = p;
    c.ClickPending = true;
    c.Active = true;
  }

  ClosedPort closedPort;
  bool builtInServer = false;
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  Quorvane::Engine::RecordingGraphicsDevice device;
  std::unique_ptr<ZivurUvuv> game;
};

}  // namespace Brindlemoor::Testing
