// Shared widgets and formatters: the order button's tooltip rule, tooltip
// placement, the two-click confirmation and the countdown texts.
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Rectangle;

// Calls the game object's widget helpers directly, inside one canvas frame that SetUp opens, and
// checks their results, the tooltip they leave behind or the fills that reach the recording
// device. The game loop doesn't run here, so the tests set the pointer, the clock (Now) and the
// tick (ShownTick) by hand. A tooltip passes through two stages: Btn or Tip stores it in TipText,
// then DrawTip draws it and clears it.
class Widgets : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->Canvas->Begin();
    game->Online = true;
  }
  // The rectangles of the fills drawn since the last ClearRecords.
  std::vector<Rectangle> Fills() const {
    // Ending the batch hands its queued sprites to the recording device. It is reopened at once
    // because the frame from SetUp is still open and a test may go on drawing.
    game->Canvas->Batch->End();
    game->Canvas->BeginBatch(Quorvane::Engine::BlendState::AlphaBlend(), Quorvane::Engine::SamplerState::PointClamp());
    std::vector<Rectangle> out;
    for (const DrawRecord* r : device.SpritesOf(game->Canvas->Pixel.get())) {
      const auto& s = r->Sprite;
      out.push_back({static_cast<int>(s.Position.X), static_cast<int>(s.Position.Y), static_cast<int>(s.Size.X),
                     static_cast<int>(s.Size.Y)});
    }
    return out;
  }
};

TEST_F(Widgets, RefusedButtonExplainsItselfButPendingOrderDoesNot) {
  ZivurUvuv& g = *game;
  g.Canvas->Pointer = {120, 118};
  g.Btn("DISMISS", 100, 100, 160, false, false, true, std::string("Not while deployed."));
  EXPECT_EQ(g.TipText, "Not while deployed.");

  // The tip stays until something clears it, so without this reset the next check would still see
  // the refused button's text.
  g.TipText.reset();
  g.PendingCommand = Quorvane::Domain::GameCommand();
  g.Btn("DISMISS", 100, 100, 160, true, false, true, std::string("unused"));
  EXPECT_FALSE(g.TipText);
  // Outside the button: no tooltip either way.
  g.Canvas->Pointer = {99, 118};
  // The button's left edge is at x = 100, so a pointer at x = 99 misses it by one pixel.
  g.Btn("DISMISS", 100, 100, 160, false, false, false, std::string("Not while deployed."));
  EXPECT_FALSE(g.TipText);
}

TEST_F(Widgets, LaterTipWinsAndTipsHonourTheOffset) {
  ZivurUvuv& g = *game;
  g.Canvas->Pointer = {50, 50};
  g.Tip({0, 0, 100, 100}, std::string("under"));
  g.Tip({40, 40, 20, 20}, std::string("over"));
  g.Tip({0, 0, 100, 100}, std::string(""));  // empty: ignored
  EXPECT_EQ(g.TipText, "over");
  g.TipText.reset();
  g.Canvas->Offset = {0, -120};  // game-area rectangle (40, 170) is canvas (40, 50)
  g.Tip({40, 170, 20, 20}, std::string("shifted"));
  EXPECT_EQ(g.TipText, "shifted");
  // TipPoint keeps the pointer's canvas position; the offset moves only the rectangle, 170 - 120 =
  // 50.
  EXPECT_EQ(g.TipPoint, (Quorvane::Engine::Point{50, 50}));
}

TEST_F(Widgets, TooltipNearTheBottomGoesAboveThePointer) {
  ZivurUvuv& g = *game;
  g.TipText = "one\ntwo\nthree";
  g.TipPoint = {200, 800};
  device.ClearRecords();
  g.DrawTip();
  const auto fills = Fills();
  ASSERT_FALSE(fills.empty());
  // h = 20 x 3 + 14 = 74; y = 800 - 74 - 10 = 716; x = 200 + 16.
  EXPECT_EQ(fills[0].X, 216);
  EXPECT_EQ(fills[0].Y, 716);
  EXPECT_EQ(fills[0].Height, 74);
  EXPECT_FALSE(g.TipText);
}

TEST_F(Widgets, TooltipNearTheRightEdgeEndsAt1356) {
  ZivurUvuv& g = *game;
  const std::string text = "A TOOLTIP OF SOME WIDTH";
  const int w = g.Canvas->TextWidth(text, 1, ZivurUvuv::Ink);
  g.TipText = text;
  g.TipPoint = {1340, 100};
  device.ClearRecords();
  g.DrawTip();
  const auto fills = Fills();
  ASSERT_FALSE(fills.empty());
  // At the usual 16 to the right of the pointer the box would start at 1340 + 16 = 1356, so it is
  // moved left until its right edge lands there. Its height still fits, so y is 100 + 22 = 122.
  EXPECT_EQ(fills[0].X + fills[0].Width, 1356);
  EXPECT_EQ(fills[0].Width, w + 22);
  EXPECT_EQ(fills[0].Y, 122);
}

TEST_F(Widgets, WrapKeepsLongWordsWholeAndBreaksAtTheWidth) {
  ZivurUvuv& g = *game;
  // The limits are measured with the canvas's own glyphs, so the expected breaks hold whatever the
  // glyph width. The twelve-letter word is wider than the limit of four letters and still gets a
  // line to itself, uncut.
  const int word = g.Canvas->TextWidth("aaaa", 1, ZivurUvuv::Ink);
  const int two = g.Canvas->TextWidth("aaaa aaaa", 1, ZivurUvuv::Ink);
  EXPECT_EQ(g.WrapWidth("aaaa aaaa aaaa", two, 1), (std::vector<std::string>{"aaaa aaaa", "aaaa"}));
  EXPECT_EQ(g.WrapWidth("aaaaaaaaaaaa aaaa", word, 1), (std::vector<std::string>{"aaaaaaaaaaaa", "aaaa"}));
  EXPECT_TRUE(g.WrapWidth("", 100, 1).empty());
}

TEST_F(Widgets, ConfirmNeedsASecondClickWithinFourSeconds) {
  ZivurUvuv& g = *game;
  g.Now = 10;
  EXPECT_FALSE(g.Confirmed("dismiss:a"));
  EXPECT_EQ(g.ConfirmLabel("dismiss:a", "DISMISS"), "CONFIRM DISMISS?");
  EXPECT_EQ(g.ConfirmLabel("dismiss:b", "DISMISS"), "DISMISS");
  // 3.9 s after arming, so the second click counts. It also uses up the arming, and the label
  // falls back to the plain one.
  g.Now = 13.9;
  EXPECT_TRUE(g.Confirmed("dismiss:a"));
  EXPECT_FALSE(g.ArmedConfirm);
  EXPECT_EQ(g.ConfirmLabel("dismiss:a", "DISMISS"), "DISMISS");

  g.Now = 20;
  EXPECT_FALSE(g.Confirmed("dismiss:a"));
  // 4.1 s after arming at 20: the label has already reverted, before any click.
  g.Now = 24.1;
  EXPECT_EQ(g.ConfirmLabel("dismiss:a", "DISMISS"), "DISMISS");
  EXPECT_FALSE(g.Confirmed("dismiss:a"));  // too late: armed again
  EXPECT_FALSE(g.Confirmed("dismiss:b"));  // arming another key disarms the first
  EXPECT_FALSE(g.Confirmed("dismiss:a"));
}

TEST_F(Widgets, CountdownTexts) {
  ZivurUvuv& g = *game;
  // Ticks run at ten per second: 1000 + 2450 is 245 s, shown as 04:05. Remaining never folds
  // minutes into hours (7500 s is 125:00), while Hours does (2H 05M) and drops the seconds.
  g.ShownTick = 1000;
  const std::vector<std::tuple<std::int64_t, std::string, std::string>> cases = {
      {1059, "00:05", "0H 00M"},  // 5.9 s truncated to 5
      {1000 + 2450, "04:05", "0H 04M"},
      {1000 + 75000, "125:00", "2H 05M"},
      {1009, "00:00", "0H 00M"},  // below one second
      {500, "00:00", "0H 00M"},   // already past
      {1000 + 360000, "600:00", "10H 00M"},
  };
  for (const auto& [tick, remaining, hours] : cases) {
    EXPECT_EQ(g.Remaining(tick), remaining) << tick;
    EXPECT_EQ(g.Hours(tick), hours) << tick;
  }
}

TEST_F(Widgets, StatRowAndChipReturnTheirAdvance) {
  ZivurUvuv& g = *game;
  // 62 is the last argument, 40, plus 22 for the row. Chip instead returns a width, its text plus
  // 18.
  EXPECT_EQ(g.StatRow("HEALTH", "60 / 60", 100, 300, 40), 62);
  const int w = g.Chip("HURT", 10, 10, ZivurUvuv::Danger);
  EXPECT_EQ(w, g.Canvas->TextWidth("HURT", 1, ZivurUvuv::Danger) + 18);
}

}  // namespace
}  // namespace Brindlemoor::Testing
