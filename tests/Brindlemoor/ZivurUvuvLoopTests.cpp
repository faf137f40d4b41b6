// The main loop: the back key's precedence, the field camera controls and the
// frame's own update steps.
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Keys;
using Quorvane::Engine::Vector2;

// Each entry in the list checks two things: what this Back just closed, and that the next thing in
// line is still open. A Back that closed two things at once, or took them out of order, therefore
// fails at its own step. The tenth entry repeats the ninth to show that Back is harmless once
// nothing is left to undo.
TEST_F(GameTest, BackClosesTheTopmostThingFirst) {
  ZivurUvuv& g = Make({"--open-roster", "--open-orders"});
  g.State = StateWithTroops({"a"});
  g.Tab = GameTab::Recruit;
  // From RECRUIT the seventh Back lands on this company tab, GEAR, and only the eighth goes on to
  // DEFENSE.
  g.Dossier->CompanyTab = GameTab::Gear;
  g.ReportView->ReportOpen = g.GuideView->BriefingOpen = g.MenuOpen = g.Chat->ChatOpen = g.Chat->ChatTyping = true;
  g.PlotMenus->PlotMenu = PlotMenuState{0, 3, {}};
  g.ArmedConfirm = "dismiss:a";

  // Each Back undoes exactly one thing, in this order.
  const std::vector<std::function<bool()>> closed = {
      [&] { return !g.ReportView->ReportOpen && g.GuideView->BriefingOpen; },
      [&] { return !g.GuideView->BriefingOpen && g.PlotMenus->PlotMenu; },
      [&] { return !g.PlotMenus->PlotMenu && g.MenuOpen; },
      [&] { return !g.MenuOpen && g.Chat->ChatOpen; },
      [&] { return !g.Chat->ChatOpen && !g.Chat->ChatTyping && g.ArmedConfirm; },
      [&] { return !g.ArmedConfirm && g.Tab == GameTab::Recruit; },
      [&] { return g.Tab == GameTab::Gear; },
      [&] { return g.Tab == GameTab::Defense && g.Roster->RosterOpen && g.FieldView->Orders.OrdersOpen; },
      [&] { return g.Tab == GameTab::Defense && !g.Roster->RosterOpen && !g.FieldView->Orders.OrdersOpen; },
      // Nothing left: a further Back changes nothing.
      [&] { return g.Tab == GameTab::Defense && !g.Roster->RosterOpen && !g.FieldView->Orders.OrdersOpen; },
  };
  for (std::size_t i = 0; i < closed.size(); ++i) {
    // The checks capture g by reference, so each one reads the live state after this call.
    g.Back();
    EXPECT_TRUE(closed[i]()) << "after Back " << i + 1;
  }
}

// Without a state Back still clears the armed confirm, but it then stops: the tab and the roster,
// which it would undo with a state present, stay as they are.
TEST_F(GameTest, BackWithoutStateOnlyClosesOverlays) {
  ZivurUvuv& g = Make({"--tab", "CAMP", "--open-roster"});
  g.ArmedConfirm = "x";
  g.Back();
  EXPECT_FALSE(g.ArmedConfirm);
  g.Back();
  EXPECT_EQ(g.Tab, GameTab::Camp);
  EXPECT_TRUE(g.Roster->RosterOpen);
}

TEST_F(GameTest, EscapeGoesBackUnlessTyping) {
  // Typing into the chat: the Escape that ends typing does not also go back.
  ClientHost host;
  // The socket factory throws, so opening the chat in this test never reaches a network.
  host.ConnectSocket = [](const std::string&, std::shared_ptr<ChatCancellation>) -> std::shared_ptr<IChatSocket> {
    throw ChatSocketError("no chat here");
  };
  ZivurUvuv& g = Make({"--open-roster", "--no-guide"}, host);
  g.State = StateWithTroops({"a"});
  g.CurrentSession = Session("c", "t");
  g.ForceActive = true;
  g.Chat->ChatOpen = true;
  g.Chat->ChatTyping = true;
  device.Input.Keyboard.SetKey(Keys::Escape, true);
  // This one press only ends the typing. If it also went back, the roster check below would fail.
  Frame(0.1);
  EXPECT_FALSE(g.Chat->ChatTyping);
  EXPECT_TRUE(g.Roster->RosterOpen);
  // The release gives the second press a fresh change from up to down.
  device.Input.Keyboard.SetKey(Keys::Escape, false);
  Frame(0.2);
  device.Input.Keyboard.SetKey(Keys::Escape, true);
  Frame(0.3);
  // Back takes an open chat before the roster, so reaching the roster with one more press means
  // that the chat is no longer open by now.
  EXPECT_FALSE(g.Roster->RosterOpen);
}

// --- Camera -------------------------------------------------------------------------

// The plane point under a canvas point (game-area coordinates).
Vector2 PlaneUnder(const ZivurUvuv& g, Vector2 s) {
  // This inverts the camera: the distance from the field centre is divided by the zoom, then the
  // camera position and the centre are added back. With zoom 0.6, centre X 680 and camera X 360,
  // canvas X 900 gives 220 / 0.6 + 360 + 680, about 1406.7.
  const Vector2 c = ZivurUvuv::FieldCenter;
  return {(s.X - c.X) / g.Camera.Zoom + g.Camera.Position.X + c.X,
          (s.Y - c.Y) / g.Camera.Zoom + g.Camera.Position.Y + c.Y};
}

TEST_F(GameTest, ZoomKeepsTheAnchoredWorldPointAndItsRange) {
  ZivurUvuv& g = Make({});
  const Vector2 anchor{1000, 300};
  // The values are steps added to the zoom, not targets. Starting at 0.6 they give 0.9, then 1.4,
  // then 2.3 held at 1.7, then -0.3 held at 0.5, so both ends of the range are reached.
  for (double z : {0.3, 0.5, 0.9, -2.0}) {
    const Vector2 before = PlaneUnder(g, anchor);
    g.ZoomAt(z, anchor);
    const Vector2 after = PlaneUnder(g, anchor);
    EXPECT_NEAR(after.X, before.X, 1e-3) << z;
    EXPECT_NEAR(after.Y, before.Y, 1e-3) << z;
    EXPECT_GE(g.Camera.Zoom, 0.5f);
    EXPECT_LE(g.Camera.Zoom, 1.7f);
  }
  // At the limit a further step must leave the position exactly as it was. Shifting it for a zoom
  // that did not happen would make the view creep.
  g.Camera.Zoom = 1.7f;
  const Vector2 at = g.Camera.Position;
  g.ZoomAt(0.4, anchor);
  EXPECT_EQ(g.Camera.Zoom, 1.7f);
  EXPECT_EQ(g.Camera.Position, at);
}

TEST_F(GameTest, WheelZoomsAtThePointerAndKeysAtTheCentre) {
  ZivurUvuv& g = Make({});
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.Canvas->Pointer = {900, 500};  // game-area point (900, 620): over the free field
  // Everything below depends on this, because the wheel is ignored while the pointer is over a
  // panel.
  ASSERT_TRUE(g.FieldPointerFree());
  const Vector2 anchor{900, 620};
  const Vector2 before = PlaneUnder(g, anchor);
  g.Canvas->Mouse.ScrollWheelValue = 240;  // two notches up: +0.2
  // Zero elapsed time leaves nothing for held keys to do, so the change comes from the wheel
  // alone.
  g.UpdateCamera(0.0);
  EXPECT_FLOAT_EQ(g.Camera.Zoom, 0.8f);
  EXPECT_NEAR(PlaneUnder(g, anchor).X, before.X, 1e-3);
  EXPECT_NEAR(PlaneUnder(g, anchor).Y, before.Y, 1e-3);

  // Over the roster panel the wheel does nothing; E zooms about the field centre.
  g.Roster->RosterOpen = true;
  g.Canvas->Pointer = {100, 400};
  // Levelling the two mouse states takes the earlier 240 out of the wheel difference, so the zoom
  // below comes from E.
  g.Canvas->PreviousMouse = g.Canvas->Mouse;
  g.Canvas->ScriptHeld.insert(Keys::E);
  const Vector2 centre = PlaneUnder(g, ZivurUvuv::FieldCenter);
  g.UpdateCamera(0.5);
  // Half a second at 0.9 per second gives the 0.45.
  EXPECT_FLOAT_EQ(g.Camera.Zoom, 0.8f + 0.45f);
  EXPECT_NEAR(PlaneUnder(g, ZivurUvuv::FieldCenter).X, centre.X, 1e-3);
}

TEST_F(GameTest, PanningDiagonallyIsAsFastAsStraight) {
  ZivurUvuv& g = Make({});
  // Each call resets the position and replaces the whole set of held keys, so the measurements do
  // not build on each other.
  auto distance = [&](std::vector<Keys> keys) {
    g.Camera.Position = {0, 0};
    g.Canvas->ScriptHeld = {keys.begin(), keys.end()};
    g.UpdateCamera(0.5);
    return g.Camera.Position.Length();
  };
  const float straight = distance({Keys::D});
  // The speed is 520 canvas pixels per second, divided by the zoom to get plane units: 0.5 * 520 /
  // 0.6 is about 433.3. The pan thus looks equally fast on screen at each zoom.
  EXPECT_NEAR(straight, 0.5f * 520.0f / 0.6f, 1e-2);
  // Without scaling the direction to length one, two keys would cover about 612.8 here. The pair
  // also mixes a letter with an arrow key.
  EXPECT_NEAR(distance({Keys::W, Keys::Left}), straight, 1e-2);
  EXPECT_NEAR(distance({Keys::Down, Keys::LeftShift}), 0.5f * 1100.0f / 0.6f, 1e-2);
  // Opposite keys cancel to a zero direction, which must not be normalised, or the position would
  // turn into NaN.
  EXPECT_EQ(distance({Keys::A, Keys::D}), 0.0f);
}

TEST_F(GameTest, DragFollowsThePointerWhileThePanButtonIsHeld) {
  ZivurUvuv& g = Make({});
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.Canvas->Pointer = {700, 400};
  g.Canvas->DragStep = {30, -12};
  g.Canvas->DragFrames = 2;
  g.Canvas->DragStarted = true;
  const Vector2 start = g.Camera.Position;
  g.UpdateCamera(0.0);
  EXPECT_TRUE(g.Dragging);
  // The camera moves against the pointer so that the ground follows it: 30 pixels right at zoom
  // 0.6 is 50 units left, and 12 pixels up is 20 units down.
  EXPECT_FLOAT_EQ(g.Camera.Position.X, start.X - 30.0f / 0.6f);
  EXPECT_FLOAT_EQ(g.Camera.Position.Y, start.Y + 12.0f / 0.6f);
  g.Canvas->DragFrames = 0;
  g.UpdateCamera(0.0);
  EXPECT_FALSE(g.Dragging);
}

TEST_F(GameTest, CameraRunsOnlyOnTheFieldAndIsAlwaysClamped) {
  ZivurUvuv& g = Make({"--tab", "CAMP", "--no-guide"});
  g.State = StateWithTroops({});
  g.ForceActive = true;
  g.Canvas->ScriptHeld.insert(Keys::D);
  // At zoom 0.6 the centre may reach at most 1106.7 and 870, which leaves the position at about
  // (426.7, 332). The clamp must work on the CAMP tab too, where the pan key does not.
  g.Camera.Position = {5000, 5000};
  Frame(0.5);
  // Clamped into the world: the view's centre at most 2240 - 680/zoom, 1460 - 354/zoom.
  EXPECT_FLOAT_EQ(g.Camera.Position.X + 680.0f, 2240.0f - 680.0f / 0.6f);
  EXPECT_FLOAT_EQ(g.Camera.Position.Y + 538.0f, 1460.0f - 354.0f / 0.6f);
  g.Camera.Position = {0, 0};
  Frame(0.6);
  // The baseline is read after a frame because (0, 0) may itself be moved by the clamp.
  const Vector2 still = g.Camera.Position;
  Frame(0.7);
  EXPECT_EQ(g.Camera.Position, still);  // CAMP tab: the pan key does nothing
  g.Tab = GameTab::Defense;
  Frame(0.8);
  // D has been held since the start, so changing the tab is enough to make the camera move.
  EXPECT_GT(g.Camera.Position.X, still.X);
}

TEST_F(GameTest, WheelScrollsTheRosterOneRowAgainstItsSign) {
  ZivurUvuv& g = Make({"--open-roster", "--no-guide"});
  std::vector<std::string> ids;
  for (int i = 0; i < 12; ++i) ids.push_back("t" + std::to_string(i));
  g.State = StateWithTroops(ids);
  g.ForceActive = true;
  device.Input.Mouse.X = 100;
  device.Input.Mouse.Y = 300;  // game-area (100, 420): over the roster list
  // Twelve rows stop at offset 3. The fourth step down changes nothing, and the step up after it
  // gives 2 at once, so the excess is not stored.
  const std::vector<std::pair<int, int>> steps = {{-120, 1}, {-120, 2}, {-120, 3}, {-120, 3}, {120, 2}};
  double now = 0.1;
  for (const auto& [wheel, expected] : steps) {
    // The device reports a running total, so each frame has to work from the difference.
    device.Input.Mouse.ScrollWheelValue += wheel;
    Frame(now += 0.1);
    EXPECT_EQ(g.Roster->RosterScroll, expected);
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing

namespace Brindlemoor::Testing {
namespace {

// The texts drawn in the last frame, upper-cased, in drawing order.
std::vector<std::string> DrawnTexts(const Quorvane::Engine::RecordingGraphicsDevice& device) {
  std::vector<std::string> out;
  for (const auto* r : device.Texts()) out.push_back(Quorvane::Core::AsciiUpper(r->Text.Text));
  return out;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& texts, const std::string& text) {
  // Only a whole text matches, and -1 stands for a text that was not drawn.
  const auto found = std::find(texts.begin(), texts.end(), text);
  return found == texts.end() ? -1 : found - texts.begin();
}

TEST_F(GameTest, DrawLayersScreenThenOverlaysThenTooltip) {
  ZivurUvuv& g = Make({"--tab", "CAMP", "--no-guide"});
  Frame(0.1);
  // Without a state: the sign-in screen, and no game frame.
  auto texts = DrawnTexts(device);
  EXPECT_GE(IndexOf(texts, "BRINDLEMOOR"), 0);
  EXPECT_EQ(IndexOf(texts, "CAMP"), -1);

  g.State = StateWithTroops({"a"});
  g.ReportView->ReportOpen = true;
  g.TipText = "TIP ON TOP";
  g.TipPoint = {100, 100};
  // This drops the sign-in frame's records, so whatever is found below was drawn by the second
  // frame.
  device.ClearRecords();
  Frame(0.2);
  texts = DrawnTexts(device);
  const auto screen = IndexOf(texts, "CAMP");
  const auto bar = IndexOf(texts, "MARKET");  // a command-bar tab
  const auto report = IndexOf(texts, "COMPANY RETURN REPORT");
  const auto tip = IndexOf(texts, "TIP ON TOP");
  EXPECT_EQ(IndexOf(texts, "BRINDLEMOOR"), -1);
  // Only the first text needs a presence check. A missing one has index -1, so each strict
  // comparison that follows also proves that the later text was drawn.
  ASSERT_GE(screen, 0);
  EXPECT_LT(screen, bar);
  EXPECT_LT(bar, report);
  EXPECT_LT(report, tip);
  // The sign-in frame counts as well.
  EXPECT_EQ(g.FrameCount, 2);
}

}  // namespace
}  // namespace Brindlemoor::Testing
