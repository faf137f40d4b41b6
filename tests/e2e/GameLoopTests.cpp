// The whole game loop on the real offscreen window and OpenGL renderer, with a
// company state handed in directly (the program has no option that loads one
// from a file): the input script's gating, console echo and steps, and the
// game's screenshots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "ProgramRun.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/Png.h"

namespace {

namespace fs = std::filesystem;
using Brindlemoor::ClientHost;
using Brindlemoor::ZivurUvuv;

class NoStore final : public Brindlemoor::IClientStore {
 public:
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  void Write(const std::string&, const std::string&) override {}
  void Delete(const std::string&) override {}
};

TEST(GameLoop, ScriptDrivesTheGameWithAStateHandedIn) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("QUORVANE_SERVER");
  const Brindlemoor::Testing::ScratchFolder dir;
  const fs::path field = dir / "field.png";
  const fs::path company = dir / "company.png";

  ClientHost host;
  host.Store = std::make_shared<NoStore>();
  host.ArtSource = [] { return std::make_shared<Quorvane::Engine::DirectoryAssetSource>(QUORVANE_ART_DIR); };
  std::unique_ptr<ZivurUvuv> game;
  try {
    game = std::make_unique<ZivurUvuv>(
        std::vector<std::string>{"--open-roster", "--no-guide", "--screenshot", field.string(), "--input-script",
                                 "press:Escape; click:300,800 ;shot:" + company.string() + ";exit"},
        host);
  } catch (const Quorvane::Engine::PlatformError& e) {
    GTEST_SKIP() << "no window here: " << e.what();
  }
  auto state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
  game->State = state;

  ::testing::internal::CaptureStdout();
  try {
    game->Run();
  } catch (const Quorvane::Engine::PlatformError& e) {
    ::testing::internal::GetCapturedStdout();
    GTEST_SKIP() << "no OpenGL renderer here: " << e.what();
  }
  const std::string out = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(out, "input-script: press:Escape\ninput-script: click:300,800\ninput-script: shot:" + company.string() +
                     "\ninput-script: exit\n");
  EXPECT_TRUE(game->ExitRequested);
  // Escape on the field closed the roster; the click chose the COMPANY tab.
  EXPECT_FALSE(game->Roster->RosterOpen);
  EXPECT_EQ(game->Tab, Brindlemoor::GameTab::Personnel);
  // Steps run 2 s apart from 2 s on: exit was the fourth, at 8 s of game time,
  // and the game ended before a fifth step would have been due (a starved
  // machine may run a few late catch-up updates first).
  EXPECT_GE(game->Now, 8.0);
  EXPECT_LT(game->Now, 10.0);
  for (const fs::path& shot : {field, company}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = Quorvane::Engine::DecodePng(bytes);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
  game.reset();
}

}  // namespace
