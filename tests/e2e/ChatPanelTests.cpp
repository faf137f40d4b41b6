// The chat panel on the real offscreen window and OpenGL renderer, fed by a
// scripted socket in place of the server's chat: the screenshot shows the
// status line, names, wrapped lines, a refusal and the input box.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/overlays/ChatOverlay.h"
#include "ProgramRun.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/Png.h"

namespace {

namespace fs = std::filesystem;
using namespace Brindlemoor;

// Stands in for the chat's store and socket so that one test can run the whole game without a
// server. The test puts the fakes into a ClientHost, builds the game from it, sets the state,
// session and open chat by hand, and then calls Run. The socket hands over its scripted JSON
// messages and then blocks until it is disposed or cancelled. After Run returns, the test checks
// the chat's status and log and the size of the saved picture.
class NoStore final : public IClientStore {
 public:
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  void Write(const std::string&, const std::string&) override {}
  void Delete(const std::string&) override {}
};

// Hands out its messages one by one, then waits until it is disposed or the
// chat is cancelled.
class ScriptedSocket final : public IChatSocket {
 public:
  ScriptedSocket(std::deque<std::string> messages, std::shared_ptr<ChatCancellation> cancel)
      : messages_(std::move(messages)), cancel_(std::move(cancel)) {}
  SocketReceiveResult Receive(char* data, std::size_t size) override {
    // Disposal and cancellation are looked at only once the queue is empty, so scripted messages
    // still come out first. After that the throw is the only way out of the wait.
    while (messages_.empty()) {
      if (disposed_ || cancel_->IsCancellationRequested()) throw ChatSocketError("closed");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string m = messages_.front();
    messages_.pop_front();
    // The message has already left the queue, so what does not fit is lost: with size 4 and a
    // message of 10 bytes, 4 are copied and 6 dropped.
    const std::size_t n = std::min(size, m.size());
    std::copy_n(m.data(), n, data);
    return {n, SocketMessageType::Text, true, std::nullopt};
  }
  void Send(const std::string&) override {}
  bool IsOpen() const override { return !disposed_; }
  void Dispose() override { disposed_ = true; }

 private:
  std::deque<std::string> messages_;
  std::shared_ptr<ChatCancellation> cancel_;
  // Atomic so that Dispose can be called from another thread while Receive polls it.
  std::atomic<bool> disposed_{false};
};

TEST(ChatPanel, ScreenshotOfALiveChat) {
  // Has to come before the game is built, because SDL reads the driver's name when its video
  // starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("QUORVANE_SERVER");
  const Brindlemoor::Testing::ScratchFolder dir;
  const fs::path shot = dir / "chat.png";

  ClientHost host;
  host.Store = std::make_shared<NoStore>();
  host.ArtSource = [] { return std::make_shared<Quorvane::Engine::DirectoryAssetSource>(QUORVANE_ART_DIR); };
  // Ignores the address. Each call makes a new socket that starts the script from its first
  // message.
  host.ConnectSocket = [](const std::string&,
                          std::shared_ptr<ChatCancellation> cancel) -> std::shared_ptr<IChatSocket> {
    return std::make_shared<ScriptedSocket>(
        std::deque<std::string>{
            R"({"type":"ready","nation":"Vellmark","online":4,"sender":"me"})",
            R"({"type":"message","sender":"a","from":"Ada's Wardens","text":"Wolves at the north ford again."})",
            R"({"type":"message","sender":"me","from":"The Lantern Company","text":"We hold the bend; send timber if you can spare it."})",
            R"({"type":"message","sender":"b","from":"Orrin","text":"Supercalifragilisticexpialidociousmarchingorders, sorry."})",
            R"({"type":"rejected","message":"Too fast: wait a moment."})",
        },
        cancel);
  };
  std::unique_ptr<ZivurUvuv> game;
  try {
    game = std::make_unique<ZivurUvuv>(
        std::vector<std::string>{"--screenshot", shot.string(), "--exit-after-frame", "--skip-report"}, host);
  } catch (const Quorvane::Engine::PlatformError& e) {
    GTEST_SKIP() << "no window here: " << e.what();
  }
  game->State = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
  game->CurrentSession = Session("c1", "tok1");
  game->Chat->ChatOpen = true;
  game->Chat->ChatInput = "Holding the ford";
  // Run can throw PlatformError as well as the constructor, and both end in a skip; other
  // exceptions fail the test.
  try {
    game->Run();
  } catch (const Quorvane::Engine::PlatformError& e) {
    GTEST_SKIP() << "no OpenGL renderer here: " << e.what();
  }
  EXPECT_EQ(game->Chat->ChatStatus, "LIVE");
  // One ready, three chat messages and one rejected make five.
  EXPECT_EQ(game->Chat->ChatLog.size(), 5u);
  ASSERT_TRUE(fs::exists(shot));
  std::ifstream in(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto image = Quorvane::Engine::DecodePng(bytes);
  EXPECT_EQ(image.Width, 1360);
  EXPECT_EQ(image.Height, 860);
  game.reset();
}

}  // namespace
