// The update gate and its screen: what the gate lets through and which keys it
// takes in each state, the 0.6 s exit after a restart, and what the screen
// draws for each updater state (through the recording device).
#include <algorithm>
#include <chrono>
#include <thread>

#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Color;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Keys;

class UpdateGate : public GameTest {
 protected:
  // A game whose gate holds this updater.
  ZivurUvuv& With(std::unique_ptr<ClientUpdater> updater) {
    ZivurUvuv& g = Make({});
    g.ForceActive = true;
    g.Updater = std::move(updater);
    return g;
  }
  // An updater that never ran, in this state (a plain-http folder elsewhere:
  // a started run fails at once, without the network).
  static std::unique_ptr<ClientUpdater> Fixed(int state) {
    auto u = std::make_unique<ClientUpdater>("http://updates.example.org/", "/nonexistent", std::vector<std::string>{});
    u->State = state;
    return u;
  }
  void Press(Keys key, double now) {
    device.Input.Keyboard.SetKey(key, true);
    Frame(now);
    device.Input.Keyboard.SetKey(key, false);
    Frame(now + 0.01);
  }
  // The texts drawn in the last frame, lower-cased (the canvas rewrites case).
  std::vector<std::pair<std::string, Color>> Texts() const {
    std::vector<std::pair<std::string, Color>> out;
    for (const DrawRecord* r : device.Texts())
      out.emplace_back(Quorvane::Core::InvariantLower(r->Text.Text), r->Text.Tint);
    return out;
  }
  // The tint of the text drawn as lower, or cut from it at a maximum width
  // (the tests draw with the 5 x 7 glyphs, wider than the fonts, and those
  // cut without an ellipsis).
  std::optional<Color> TintOf(const std::string& lower) const {
    for (const auto& [text, tint] : Texts()) {
      if (text == lower || (text.size() >= 12 && lower.starts_with(text))) return tint;
    }
    return std::nullopt;
  }
  bool Drew(const std::string& lower) const { return TintOf(lower).has_value(); }
  void DrawFrame(double now) {
    device.ClearRecords();
    Frame(now);
  }
};

TEST_F(UpdateGate, HoldsTheFrameUntilUpToDate) {
  ZivurUvuv& g = With(Fixed(ClientUpdater::Downloading));
  DrawFrame(1.0);
  EXPECT_TRUE(g.UpdateScreenShown());
  EXPECT_FALSE(Drew("found a company. prepare your people. hold the road."));
  EXPECT_TRUE(Drew("download"));

  g.Updater->State = ClientUpdater::UpToDate;
  DrawFrame(1.1);
  EXPECT_FALSE(g.UpdateScreenShown());
  EXPECT_FALSE(g.UpdateGate());
  EXPECT_TRUE(Drew("found a company. prepare your people. hold the road."));

  g.Updater.reset();  // no updater: the game runs
  EXPECT_FALSE(g.UpdateGate());
}

// Esc quits in Checking, Downloading and Failed, nothing in Verifying and
// Restarting; never while a text field owns the keyboard.
TEST_F(UpdateGate, EscapeQuitsOnlyWhereTheUpdaterCanQuit) {
  struct Case {
    int state;
    bool typing;
    bool quits;
  };
  const Case cases[] = {
      {ClientUpdater::Checking, false, true},    {ClientUpdater::Downloading, false, true},
      {ClientUpdater::Failed, false, true},      {ClientUpdater::Verifying, false, false},
      {ClientUpdater::Restarting, false, false}, {ClientUpdater::Downloading, true, false},
      {ClientUpdater::Failed, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto updater = Fixed(c.state);
    updater->IsPreview = true;  // a preview's Restarting never exits by itself
    ZivurUvuv& g = With(std::move(updater));
    g.Canvas->Typing = c.typing;
    Press(Keys::Escape, 1.0);
    EXPECT_EQ(g.ExitRequested, c.quits);
  }
}

TEST_F(UpdateGate, EnterRetriesOnlyAfterAFailure) {
  ZivurUvuv& g = With(Fixed(ClientUpdater::Downloading));
  Press(Keys::Enter, 1.0);
  EXPECT_EQ(g.Updater->State, ClientUpdater::Downloading);

  g.Updater->Fail(ClientUpdater::Checking, std::runtime_error("first failure"));
  g.Canvas->Typing = true;
  Press(Keys::Enter, 2.0);
  EXPECT_EQ(g.Updater->Detail(), "first failure");

  g.Canvas->Typing = false;
  Press(Keys::Enter, 3.0);
  while (!g.Updater->Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The retry ran the whole check again (and failed on the plain-http folder).
  EXPECT_EQ(g.Updater->State, ClientUpdater::Failed);
  EXPECT_NE(g.Updater->Detail().find("plain http"), std::string::npos) << g.Updater->Detail();
  EXPECT_FALSE(g.ExitRequested);
}

TEST_F(UpdateGate, RestartingExitsSixTenthsOfASecondAfterItWasFirstSeenButNotInAPreview) {
  ZivurUvuv& g = With(Fixed(ClientUpdater::Restarting));
  Frame(5.0);
  Frame(5.5);
  EXPECT_FALSE(g.ExitRequested);
  Frame(5.61);
  EXPECT_TRUE(g.ExitRequested);

  ZivurUvuv& p = With(ClientUpdater::Preview("restart"));
  Frame(1.0);
  Frame(9.0);
  EXPECT_FALSE(p.ExitRequested);
  EXPECT_TRUE(p.UpdateScreenShown());
}

TEST_F(UpdateGate, QuickCheckShowsOnlyTheWordmark) {
  ZivurUvuv& g = With(Fixed(ClientUpdater::Checking));
  DrawFrame(2.0);  // first seen at 2.0
  DrawFrame(2.39);
  EXPECT_TRUE(Drew("brindlemoor"));
  EXPECT_FALSE(Drew("checking for updates\xE2\x80\xA6"));
  DrawFrame(2.41);
  EXPECT_TRUE(Drew("checking for updates\xE2\x80\xA6"));
  EXPECT_FALSE(Drew("check"));  // no steps, no panel texts while checking
  (void)g;
}

// What each preview state shows: heading, title, figures, the line under the
// road, notes and footer.
TEST_F(UpdateGate, ScreenTextsForEachState) {
  struct Case {
    const char* mode;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  const std::string wait = "while you wait";
  const Case cases[] = {
      {"download",
       {"update 2026.11.03", "a new build is on the road", "38.1 mb", "62%",
        "23.6 of 38.1 mb  \xC2\xB7  4.2 mb/s  \xC2\xB7  about 4 s left", "in this build",
        "net income per hour in the resource bar", wait, "esc  quit",
        "play unlocks as soon as this copy matches the current build."},
       {"try again", "update needed"}},
      {"verify",
       {"checking the download and installing", "100%", "matching the sha-256  \xC2\xB7  swapping in the new exe"},
       {"esc  quit"}},
      {"restart", {"installed. restarting brindlemoor", "you'll be back at sign-in in a moment"}, {"esc  quit"}},
      {"folder",
       {"update needed", "this folder doesn't allow updates", "38.1 mb", "try again", "quit",
        "enter  try again   \xC2\xB7   esc  quit", "play stays locked until this copy matches the current build.",
        "larger waves, cheaper troops and veteran ranks"},
       {"roadside support between road sections", "62%"}},
      {"offline",
       {"update needed", "couldn't reach the update server", "your copy is out of date",
        "or the check couldn't finish"},
       {"in this build", "38.1 mb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    With(ClientUpdater::Preview(c.mode));
    DrawFrame(1.0);
    for (const std::string& text : c.shown) EXPECT_TRUE(Drew(text)) << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(Drew(text)) << text;
  }
}

TEST_F(UpdateGate, StepColoursFollowTheStageAndTheFailure) {
  ZivurUvuv& g = With(ClientUpdater::Preview("offline"));  // failed while checking
  DrawFrame(1.0);
  EXPECT_EQ(TintOf("check"), ZivurUvuv::Danger);
  EXPECT_EQ(TintOf("download"), ZivurUvuv::Dim * 0.55f);

  g.Updater = ClientUpdater::Preview("folder");  // failed while verifying
  DrawFrame(2.0);
  EXPECT_EQ(TintOf("check"), ZivurUvuv::Good);
  EXPECT_EQ(TintOf("download"), ZivurUvuv::Good);
  EXPECT_EQ(TintOf("verify"), ZivurUvuv::Danger);
  EXPECT_EQ(TintOf("restart"), ZivurUvuv::Dim * 0.55f);

  g.Updater = ClientUpdater::Preview("download");
  DrawFrame(3.0);
  EXPECT_EQ(TintOf("check"), ZivurUvuv::Good);
  EXPECT_EQ(TintOf("download"), ZivurUvuv::Accent);
}

TEST_F(UpdateGate, DownloadStatsLine) {
  struct Case {
    std::int64_t received, total;
    double speed;
    const char* line;
  };
  const double mb = 1048576;
  const Case cases[] = {
      {24770000, 39951360, 4400000.0, "23.6 of 38.1 MB  \xC2\xB7  4.2 MB/s  \xC2\xB7  about 4 s left"},
      {5, 0, 0, "0.0 of 0.0 MB"},
      {0, 39951360, 0, "0.0 of 38.1 MB"},
      {0, static_cast<std::int64_t>(60 * mb), mb, "0.0 of 60.0 MB  \xC2\xB7  1.0 MB/s  \xC2\xB7  about 1 min left"},
      {0, static_cast<std::int64_t>(59.2 * mb), mb, "0.0 of 59.2 MB  \xC2\xB7  1.0 MB/s  \xC2\xB7  about 60 s left"},
      {0, static_cast<std::int64_t>(0.5 * mb), mb, "0.0 of 0.5 MB  \xC2\xB7  1.0 MB/s  \xC2\xB7  finishing"},
      {0, static_cast<std::int64_t>(61 * mb), mb, "0.0 of 61.0 MB  \xC2\xB7  1.0 MB/s  \xC2\xB7  about 2 min left"},
      {10, 5, mb, "0.0 of 0.0 MB  \xC2\xB7  1.0 MB/s  \xC2\xB7  finishing"},
  };
  for (const Case& c : cases) {
    ClientUpdater u("https://u.example/", "/nonexistent", {});
    u.Received = c.received;
    u.Total = c.total;
    u.Speed = c.speed;
    EXPECT_EQ(ZivurUvuv::DownloadStats(u), c.line);
  }
}

TEST_F(UpdateGate, ZeroTotalShowsZeroPercent) {
  auto u = Fixed(ClientUpdater::Downloading);
  u->Total = 0;
  u->Received = 500;
  With(std::move(u));
  DrawFrame(1.0);
  EXPECT_TRUE(Drew("0%"));
  EXPECT_TRUE(Drew("0.0 of 0.0 mb"));
  EXPECT_TRUE(Drew("update"));  // no manifest yet: no version
}

}  // namespace
}  // namespace Brindlemoor::Testing
