// Primitives and widgets: fallback colours, skin choices, clicks and focus.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace Quorvane::Engine {
namespace {

using Testing::Dest;
using Testing::MemoryAssetSource;
using Testing::RecordingCanvas;

// Checks what the canvas primitives and widgets draw, and how clicks and keyboard focus reach
// buttons, by running calls inside a recorded frame and comparing the sprites and texts that come
// out. FillsOf reduces the recorded fills to rectangle and tint in draw order, so tests can match
// whole lists or index into them. The Buttons fixture has no asset source by default and so
// exercises the fallback colours; SkinnedButtons passes in a generated skin and asks which skin
// texture was drawn. Pointer, click and focus state lives on the canvas and carries over from one
// frame to the next within a test.
struct Drawn {
  Rectangle rect;
  Color tint;
  // Compares rectangle and tint together, which lets EXPECT_EQ match a whole vector of fills,
  // order included.
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// Keeps draw order but drops rotation and origin, so tests of turned shapes read rc.Fills()
// directly instead.
std::vector<Drawn> FillsOf(const RecordingCanvas& rc) {
  std::vector<Drawn> out;
  for (const SpriteItem& s : rc.Fills()) out.push_back({Dest(s), s.Tint});
  return out;
}

// --- Primitives ----------------------------------------------------------------

TEST(Primitives, FillAndBorderSkipNonPositiveSizes) {
  RecordingCanvas rc;
  rc.Frame([&] {
    rc.canvas.Offset = {3, 4};
    rc.canvas.Fill(0, 0, 0, 10, Color::White());
    rc.canvas.Fill(0, 0, 10, -1, Color::White());
    rc.canvas.Fill(1, 2, 3, 4, Color(9, 9, 9));
  });
  // Only the third call survives: the offset (3, 4) moves (1, 2) to (4, 6) and leaves the 3 x 4
  // size alone.
  EXPECT_EQ(FillsOf(rc), (std::vector<Drawn>{{{4, 6, 3, 4}, Color(9, 9, 9)}}));

  const Color c(1, 2, 3);
  rc.Frame([&] { rc.canvas.Border(10, 20, 30, 40, c); });
  // Order is top, bottom, left, right. The far edges sit one pixel inside the size: 20 + 40 - 1 =
  // 59 for the bottom row and 10 + 30 - 1 = 39 for the right column. Columns run the full height,
  // so the corners are covered twice.
  EXPECT_EQ(FillsOf(rc), (std::vector<Drawn>{
                             {{10, 20, 30, 1}, c}, {{10, 59, 30, 1}, c}, {{10, 20, 1, 40}, c}, {{39, 20, 1, 40}, c}}));
  // With height 0 the columns are 1 x 0 and get skipped like other empty fills. A count of two
  // also shows that a new Frame drops what the previous one recorded.
  rc.Frame([&] { rc.canvas.Border(10, 20, 30, 0, c); });  // rows only
  EXPECT_EQ(FillsOf(rc).size(), 2u);
}

TEST(Primitives, LineTurnsThePixelWithItsThicknessOnOneSide) {
  RecordingCanvas rc;
  rc.Frame([&] {
    rc.canvas.Offset = {10, 0};
    rc.canvas.Line({0, 0}, {30, 40}, Color::White(), 2);
  });
  const auto fills = rc.Fills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].Position, (Vector2{10, 0}));
  // A line is one stretched fill: its length is the distance between the ends, sqrt(30² + 40²) =
  // 50, its height is the thickness, and it is rotated about the start point.
  EXPECT_FLOAT_EQ(fills[0].Size.X, 50);
  EXPECT_FLOAT_EQ(fills[0].Size.Y, 2);
  EXPECT_FLOAT_EQ(fills[0].Rotation, std::atan2(40.0f, 30.0f));
  rc.Frame([&] { rc.canvas.Line({0, 0}, {10, 0}, Color::White(), 3); });
  const auto corners = rc.Fills()[0].Corners();
  EXPECT_FLOAT_EQ(corners[2].Y, 3);  // below a line drawn left to right
}

TEST(Primitives, SpritePlacesTheBottomCentreOnTheFoot) {
  RecordingCanvas rc;
  auto texture = rc.device.CreateTexture(20, 30);
  rc.Frame([&] {
    rc.canvas.Offset = {0, -120};
    rc.canvas.Sprite(texture.get(), {100.5f, 300.5f}, 2.0f, std::nullopt, true);
    rc.canvas.Sprite(nullptr, {0, 0}, 1.0f);  // art not loaded yet: nothing
  });
  const auto sprites = rc.SpritesOf(texture.get());
  ASSERT_EQ(sprites.size(), 1u);
  // The offset turns y into 300.5 - 120 = 180.5, which rounds to 180; x rounds from 100.5 to 100.
  EXPECT_EQ(sprites[0].Position, (Vector2{100, 180}));  // halves to even
  EXPECT_EQ(sprites[0].Origin, (Vector2{20, 60}));      // (width / 2, height) scaled
  EXPECT_EQ(sprites[0].Size, (Vector2{40, 60}));
  EXPECT_EQ(sprites[0].Effects, SpriteEffects::FlipHorizontally);
  EXPECT_EQ(sprites[0].Tint, Color::White());
}

TEST(Primitives, DrawStretchesOrTurnsAboutTheCentre) {
  RecordingCanvas rc;
  auto texture = rc.device.CreateTexture(10, 8);
  rc.Frame([&] {
    rc.canvas.Offset = {1, 1};
    rc.canvas.Draw(texture.get(), Rectangle{5, 6, 70, 80}, Color(1, 1, 1), SpriteEffects::FlipVertically);
    rc.canvas.Draw(texture.get(), Vector2{50, 60}, Vector2{2, 3}, 0.5f);
  });
  const auto sprites = rc.SpritesOf(texture.get());
  ASSERT_EQ(sprites.size(), 2u);
  // The rectangle overload only shifts by the offset and stretches to the given size, whatever the
  // texture measures.
  EXPECT_EQ(Dest(sprites[0]), (Rectangle{6, 7, 70, 80}));
  EXPECT_EQ(sprites[0].Effects, SpriteEffects::FlipVertically);
  EXPECT_EQ(sprites[1].Position, (Vector2{51, 61}));
  // The scaled size is 10 x 2 by 8 x 3, or 20 x 24, and the origin is half of that, so the given
  // position is the centre of the turn.
  EXPECT_EQ(sprites[1].Origin, (Vector2{10, 12}));
  EXPECT_EQ(sprites[1].Size, (Vector2{20, 24}));
  EXPECT_FLOAT_EQ(sprites[1].Rotation, 0.5f);
}

TEST(Primitives, ShadowStretchesTheShadowTexture) {
  RecordingCanvas rc;
  rc.Frame([&] { rc.canvas.Shadow({100.9f, 50.0f}, 31.0f, 9.8f, 0.35f); });
  const auto sprites = rc.SpritesOf(rc.canvas.ShadowTexture.get());
  ASSERT_EQ(sprites.size(), 1u);
  // The rectangle is centred on the point before truncation: x is 100.9 - 15.5 = 85.4, y is 50 -
  // 4.9 = 45.1, and the height drops from 9.8 to 9.
  EXPECT_EQ(Dest(sprites[0]), (Rectangle{85, 45, 31, 9}));  // each value truncated
  EXPECT_EQ(sprites[0].Tint, Color(89, 89, 89, 89));        // white x 0.35
}

// --- Bars, panels, dividers -------------------------------------------------------

TEST(Widgets, BarFillsItsFraction) {
  struct Case {
    int w, h;
    double fraction;
    std::optional<Rectangle> fill;
  };
  // The fill sits 3 pixels in from each side, so a width of 106 leaves 100, and its height is at
  // least 1 even when the bar is only 6 high. Fractions above 1 are capped, but NaN and infinity
  // draw no fill at all rather than a full one. Width 9 leaves 3, and 1.5 rounds to 2.
  const Case cases[] = {{106, 12, 0.5, Rectangle{3, 3, 50, 6}},
                        {106, 12, 1.5, Rectangle{3, 3, 100, 6}},
                        {106, 12, -1.0, std::nullopt},
                        {106, 12, std::nan(""), std::nullopt},
                        {106, 12, INFINITY, std::nullopt},
                        {106, 6, 1.0, Rectangle{3, 3, 100, 1}},
                        {7, 12, 0.5, std::nullopt},  // round(0.5) is 0: halves to even
                        {9, 12, 0.5, Rectangle{3, 3, 2, 6}}};
  for (const Case& k : cases) {
    RecordingCanvas rc;
    rc.Frame([&] { rc.canvas.Bar(0, 0, k.w, k.h, k.fraction, "health"); });
    std::vector<Drawn> expected{{{0, 0, k.w, k.h}, Color(14, 18, 20)}};
    if (k.fill) expected.push_back({*k.fill, Color(108, 149, 128)});
    EXPECT_EQ(FillsOf(rc), expected) << k.w << " x " << k.h << " at " << k.fraction;
  }
}

TEST(Widgets, PanelAndDividerFallBackToColours) {
  RecordingCanvas rc;
  rc.Frame([&] {
    rc.canvas.Panel(10, 10, 100, 50, true);
    rc.canvas.Divider(10, 80, 100);
    rc.canvas.Divider(10, 90, 0);
  });
  const Color brass(141, 115, 81);
  // The panel is one translucent fill followed by a four-part border. The divider is a single row
  // 5 pixels below the given y, and the zero-width one adds nothing.
  EXPECT_EQ(FillsOf(rc), (std::vector<Drawn>{{{10, 10, 100, 50}, Color(14, 18, 20, 235)},
                                             {{10, 10, 100, 1}, brass},
                                             {{10, 59, 100, 1}, brass},
                                             {{10, 10, 1, 50}, brass},
                                             {{109, 10, 1, 50}, brass},
                                             {{10, 85, 100, 1}, brass}}));
}

TEST(Widgets, FocusRingIsTwoBordersOutside) {
  RecordingCanvas rc;
  rc.Frame([&] { rc.canvas.FocusRing({10, 10, 20, 20}); });
  const auto fills = FillsOf(rc);
  ASSERT_EQ(fills.size(), 8u);
  EXPECT_EQ(fills[0], (Drawn{{8, 8, 24, 1}, rc.canvas.Accent}));
  // Each border takes four fills, so index 4 starts the second one. It lies 3 pixels out, making
  // the width 20 + 6 = 26, at half the accent.
  EXPECT_EQ(fills[4], (Drawn{{7, 7, 26, 1}, rc.canvas.Accent * 0.5f}));
}

// --- Buttons ---------------------------------------------------------------------------

class Buttons : public ::testing::Test {
 protected:
  // The source has to arrive through the constructor because rc receives it when it is built; null
  // leaves the canvas without a skin.
  explicit Buttons(std::shared_ptr<const IAssetSource> source = nullptr) : rc(std::move(source)) {}
  // Writes the click state straight onto the canvas instead of going through UpdateInput, so the
  // next enabled button drawn under the point can take it.
  void ClickAt(int x, int y) {
    c.Pointer = c.ClickPoint = {x, y};
    c.ClickPending = true;
  }
  RecordingCanvas rc;
  // Must stay declared after rc: members are initialised in declaration order, and this reference
  // binds to a part of rc.
  PixelCanvas& c = rc.canvas;
};

TEST_F(Buttons, FallbackColoursByState) {
  struct Case {
    bool enabled, selected, hover;
    Color fill, border;
  };
  // Selected wins over hover, and disabled ignores both. Fill 0 is the background and fill 1 the
  // first edge of the border.
  const Case cases[] = {{true, false, false, Color(35, 44, 48), Color(94, 111, 105)},
                        {true, false, true, Color(58, 68, 68), Color(94, 111, 105)},
                        {true, true, true, Color(58, 79, 75), Color(94, 111, 105)},
                        {false, true, true, Color(26, 32, 36), Color(44, 51, 54)}};
  for (const Case& k : cases) {
    c.Pointer = k.hover ? Point{20, 20} : Point{500, 500};
    rc.Frame([&] { c.Button("GO", 10, 10, 100, 30, k.enabled, k.selected); });
    const auto fills = FillsOf(rc);
    ASSERT_GE(fills.size(), 5u);
    EXPECT_EQ(fills[0], (Drawn{{10, 10, 100, 30}, k.fill}));
    EXPECT_EQ(fills[1].tint, k.border);
  }
}

TEST_F(Buttons, LabelPlacement) {
  // Without faces a character is 12 pixels wide at size class 2: eight make 96.
  struct Case {
    int width;
    int start;
  };
  // The starts follow half the spare width held between 12 and 16: 260 gives 82, capped to 16; 100
  // gives 2, raised to 12; 127 gives 31 / 2 = 15.
  for (const Case& k : {Case{260, 16}, Case{100, 12}, Case{119, 12}, Case{128, 16}, Case{127, 15}}) {
    rc.Frame([&] { c.Button("ABCDEFGH", 0, 0, k.width, 40); });
    ASSERT_EQ(rc.Texts().size(), 1u);
    EXPECT_EQ(rc.Texts()[0].X, k.start) << "width " << k.width;
    EXPECT_EQ(rc.Texts()[0].Y, 13);  // (40 - 14) / 2
    EXPECT_EQ(rc.Texts()[0].SizeClass, 2);
  }
  rc.Frame([&] { c.Button("DISABLED", 0, 0, 200, 40, false); });
  EXPECT_EQ(rc.Texts()[0].Tint, c.DisabledInk);
}

TEST_F(Buttons, ADisabledButtonLeavesTheClickToTheNextOne) {
  ClickAt(20, 20);
  // Each flag starts at the opposite of its expected value, so a call that never ran would fail
  // the test.
  bool disabled = true, enabled = false, later = true;
  rc.Frame([&] {
    disabled = c.Button("A", 10, 10, 100, 30, false);
    // The three buttons share one rectangle. The first enabled one uses up the pending click,
    // which is why the third reports false.
    enabled = c.Button("B", 10, 10, 100, 30);
    later = c.Button("C", 10, 10, 100, 30);
  });
  EXPECT_FALSE(disabled);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(later);
}

TEST_F(Buttons, EmphasisFillsWithTheAccentUnlessDanger) {
  c.Pointer = {500, 500};
  rc.Frame([&] { c.Button("GO", 10, 10, 100, 30, true, false, false, true); });
  auto fills = FillsOf(rc);
  ASSERT_GE(fills.size(), 14u);
  // Fills 0 to 4 are the usual background and border. Emphasis then adds an accent fill inset by 3
  // pixels, 100 - 6 = 94 wide, with further accent edges after it.
  EXPECT_EQ(fills[5], (Drawn{{13, 13, 94, 24}, c.Accent * 0.42f}));
  EXPECT_EQ(fills[6].tint, c.Accent);
  EXPECT_EQ(fills[10].tint, c.Accent * 0.6f);
  c.Pointer = {20, 20};
  rc.Frame([&] { c.Button("GO", 10, 10, 100, 30, true, false, false, true); });
  EXPECT_EQ(FillsOf(rc)[5].tint, c.Accent * 0.55f);
  rc.Frame([&] { c.Button("GO", 10, 10, 100, 30, true, false, true, true); });
  // The pointer is still over the button here. Danger cancels emphasis, so the full accent seen at
  // index 6 above must not appear.
  for (const Drawn& d : FillsOf(rc)) EXPECT_NE(d.tint, c.Accent);
}

TEST_F(Buttons, AFocusedButtonActivatesOnceAndDrawsTheRing) {
  c.Navigation = true;
  // Keeps the mouse off the button, so the activation below can only come from the keyboard focus.
  rc.device.Input.Mouse.X = rc.device.Input.Mouse.Y = -50;
  c.UpdateInput(true);
  // This frame must come before the key press: drawing the button is what gives the focus
  // something to land on.
  rc.Frame([&] { c.Button("A", 100, 100, 100, 30); });
  rc.device.Input.Keyboard.SetKey(Keys::Down, true);
  c.UpdateInput(true);  // the first press places the focus
  // Released before the next UpdateInput, so that update sees Enter as the only key held.
  rc.device.Input.Keyboard.SetKey(Keys::Down, false);
  ASSERT_TRUE(c.HasFocus);
  rc.device.Input.Keyboard.SetKey(Keys::Enter, true);
  c.UpdateInput(true);
  ASSERT_TRUE(c.Activated);
  bool first = false, second = true;
  rc.Frame([&] {
    first = c.Button("A", 100, 100, 100, 30);
    // Checked between the two calls because the first button clears the flag as it returns true.
    EXPECT_FALSE(c.Activated);
    second = c.Button("B", 100, 100, 100, 30);  // same rectangle, same focus: the activation is used up
  });
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  // The ring: 2 and 3 pixels outside, in the accent.
  bool ring = false;
  // Searches the whole list because the button's own fills are recorded too. Two pixels out from x
  // = 100 is 98, and the width grows by 4 to 104.
  for (const Drawn& d : FillsOf(rc)) ring = ring || d == Drawn{{98, 98, 104, 1}, c.Accent};
  EXPECT_TRUE(ring);
  // A focused button never shows the pressed look, and a disabled one takes no focus.
  rc.Frame([&] { c.Button("A", 100, 100, 100, 30, false); });
  EXPECT_FALSE(c.HasFocus);
}

TEST_F(Buttons, WithoutTabSkinATabIsAButton) {
  ClickAt(20, 20);
  bool clicked = false;
  rc.Frame([&] { clicked = c.Tab("FIELD", 10, 10, 100, 30, true); });
  EXPECT_TRUE(clicked);
  // Same fill as a selected button under the pointer, which shows the fallback goes through the
  // button colours.
  EXPECT_EQ(FillsOf(rc)[0], (Drawn{{10, 10, 100, 30}, Color(58, 79, 75)}));
  EXPECT_EQ(rc.Texts()[0].Tint, c.Ink);
}

// With a skin: which entry each state draws.
std::shared_ptr<MemoryAssetSource> ButtonSkin() {
  auto source = std::make_shared<MemoryAssetSource>();
  std::string json = R"({"assets": [)";
  const char* ids[] = {"button-idle",   "button-hover", "button-pressed", "button-selected", "button-disabled",
                       "button-danger", "tab-idle",     "tab-hover",      "tab-selected"};
  int shade = 10;
  for (const char* id : ids) {
    source->Add(std::string("interface/") + id + ".png", Testing::SolidPng(16, 16, Color(shade, 0, 0)));
    shade += 10;
    // The text ends in '[' only before the first entry, so later entries get a comma and the JSON
    // stays valid.
    json += std::string(json.back() == '[' ? "" : ",") + R"({"id": "interface/)" + id + R"(", "path": ")" + id +
            R"(.png", "sliceInsets": [4, 4, 4, 4]})";
  }
  source->Add("interface/skin.json", json + "]}");
  return source;
}

class SkinnedButtons : public Buttons {
 protected:
  SkinnedButtons() : Buttons(ButtonSkin()) {}
  // The skin id drawn by the widget call.
  template <typename Call>
  std::string Drawn(Call&& call) {
    rc.Frame(call);
    for (const auto& [id, asset] : c.Skin) {
      if (!rc.SpritesOf(asset.Texture).empty()) return id;
    }
    return "";
  }
};

TEST_F(SkinnedButtons, TheFirstStateThatAppliesPicksTheFrame) {
  auto button = [&](bool enabled, bool selected, bool danger) {
    return Drawn([&] { c.Button("GO", 10, 10, 100, 30, enabled, selected, danger); });
  };
  c.Pointer = {500, 500};
  EXPECT_EQ(button(true, false, false), "button-idle");
  EXPECT_EQ(button(true, true, false), "button-selected");
  EXPECT_EQ(button(true, true, true), "button-danger");  // danger wins over selected
  EXPECT_EQ(button(false, true, true), "button-disabled");
  c.Pointer = {20, 20};
  EXPECT_EQ(button(true, false, false), "button-hover");
  EXPECT_EQ(button(true, true, false), "button-selected");
  // Stays pressed for the rest of the test, so the two idle results below also show that a held
  // button has no effect away from the pointer or when the canvas is not interactive.
  c.Mouse.LeftButton = ButtonState::Pressed;
  EXPECT_EQ(button(true, true, false), "button-pressed");  // only under the pointer with the button held
  c.Pointer = {500, 500};
  EXPECT_EQ(button(true, false, false), "button-idle");
  c.Interactive = false;
  c.Pointer = {20, 20};
  EXPECT_EQ(button(true, false, false), "button-idle");  // no hover beneath a modal
}

TEST_F(SkinnedButtons, TabsUseTheirOwnFrames) {
  auto tab = [&](bool selected) { return Drawn([&] { c.Tab("CAMP", 10, 10, 100, 30, selected); }); };
  c.Pointer = {500, 500};
  EXPECT_EQ(tab(false), "tab-idle");
  EXPECT_EQ(tab(true), "tab-selected");
  c.Pointer = {20, 20};
  EXPECT_EQ(tab(false), "tab-hover");
  rc.Frame([&] { c.Tab("CAMP", 10, 10, 100, 30, false); });
  // An unselected tab has its own label colour, shown here while hovered.
  EXPECT_EQ(rc.Texts()[0].Tint, Color(176, 182, 170));
}

}  // namespace
}  // namespace Quorvane::Engine
