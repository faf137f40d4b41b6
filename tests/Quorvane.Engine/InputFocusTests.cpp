// Input snapshot, pointer mapping, the one pending click, keys, panning and
// focus navigation, on the recording device.
#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"

namespace Quorvane::Engine {
namespace {

using Testing::RecordingCanvas;

class Input : public ::testing::Test {
 protected:
  explicit Input(int width = 1360, int height = 860) : rc(nullptr, width, height) {}

  // One update step with the mouse at (x, y) and the left button as given.
  void Step(int x, int y, bool left = false, bool active = true) {
    rc.device.Input.Mouse.X = x;
    rc.device.Input.Mouse.Y = y;
    rc.device.Input.Mouse.LeftButton = left ? ButtonState::Pressed : ButtonState::Released;
    c.UpdateInput(active);
  }
  void Key(Keys key, bool down) { rc.device.Input.Keyboard.SetKey(key, down); }
  void Pad(Buttons button, bool down) { rc.device.Input.GamePad.SetButton(button, down); }

  RecordingCanvas rc;
  PixelCanvas& c = rc.canvas;
};

TEST_F(Input, PointerMapsThroughTheLetterbox) {
  struct Case {
    int backWidth, backHeight, mouseX, mouseY;
    Point pointer;
  };
  const Case cases[] = {
      {1360, 860, 100, 200, {100, 200}},
      {2720, 1720, 1360, 860, {680, 430}},
      {1920, 1080, 106, 0, {0, 0}},
      {1920, 1080, 50, 540, {-44, 430}},  // over the left bar: (50 - 106) * 1360 / 1707 truncates toward zero
      {1920, 1080, 1813, 1079, {1360, 859}},
      {800, 600, 400, 20, {680, -45}},
      {0, 0, 30, 40, {40800, 34400}},  // zero-sized viewport: divisor 1, no failure
  };
  for (const Case& k : cases) {
    rc.device.SetBackBufferSize(k.backWidth, k.backHeight);
    Step(k.mouseX, k.mouseY);
    EXPECT_EQ(c.Pointer, k.pointer) << k.backWidth << " x " << k.backHeight << " at " << k.mouseX << ", " << k.mouseY;
  }
}

TEST_F(Input, AClickOverTheBarsHitsNothing) {
  rc.device.SetBackBufferSize(1920, 1080);
  Step(50, 540);
  Step(50, 540, true);
  ASSERT_TRUE(c.ClickPending);
  EXPECT_FALSE(c.Hit({0, 0, 1360, 860}));
  EXPECT_TRUE(c.ClickPending);
}

TEST_F(Input, HoldingTheButtonRegistersOneClickOnThePress) {
  Step(10, 10);
  Step(10, 10, true);
  EXPECT_TRUE(c.ClickPending);
  EXPECT_EQ(c.ClickPoint, (Point{10, 10}));
  EXPECT_TRUE(c.Hit({0, 0, 20, 20}));
  for (int frame = 0; frame < 3; ++frame) {
    Step(12, 12, true);
    EXPECT_FALSE(c.ClickPending) << "frame " << frame;
  }
  Step(12, 12, false);
  Step(12, 12, true);
  EXPECT_TRUE(c.ClickPending);
}

// A button's events between frames ('d' press, 'u' release, frames split by
// '|', the device's present state after them in brackets) against the state
// each frame reads ('D' down, 'U' up) and the clicks the canvas takes.
TEST_F(Input, ButtonLatchGivesEveryPressBetweenFramesItsFrame) {
  struct Case {
    const char* events;
    const char* frames;
    int clicks;
  };
  const Case cases[] = {
      {"|||", "UUU", 0},
      {"du||", "DUU", 1},                           // a tap between two frames
      {"d[d]|[d]|u[u]", "DDU", 1},                  // held over frames: one click on the press
      {"d|ud|u|", "DUDU", 2},                       // released and pressed again between two frames
      {"dudu|||", "DUDU", 2},                       // two taps before one frame
      {"[d]|[d]|[u]", "DDU", 1},                    // no events, only the device's state
      {"du[u]|[u]", "DU", 1},                       // the state after the tap adds nothing
      {"ddd[d]|uu", "DU", 1},                       // repeats are ignored
      {"dudududududu|||||", "DUDUDUDUU", 4},        // more than the latch holds: merged, ends up
      {"dudududududud|||||||||", "DUDUDUDDDD", 4},  // ... and ends down when it was left down
  };
  for (const Case& t : cases) {
    ButtonLatch latch;
    std::string frames;
    int clicks = 0;
    rc.device.Input.Mouse = {};
    c.UpdateInput(true);
    c.ClickPending = false;
    const std::string events = t.events;
    const std::string expected = t.frames;
    std::size_t at = 0;
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
      for (; at < events.size() && events[at] != '|'; ++at) {
        const char e = events[at];
        if (e == 'd' || e == 'u') latch.Record(e == 'd' ? ButtonState::Pressed : ButtonState::Released);
        if (e == '[') {
          latch.Record(events[at + 1] == 'd' ? ButtonState::Pressed : ButtonState::Released);
          at += 2;
        }
      }
      if (at < events.size()) ++at;  // the '|'
      const ButtonState state = latch.NextFrame();
      frames += state == ButtonState::Pressed ? 'D' : 'U';
      rc.device.Input.Mouse.LeftButton = state;
      c.UpdateInput(true);
      if (c.Hit({0, 0, 1360, 860})) ++clicks;
    }
    EXPECT_EQ(frames, expected) << t.events;
    EXPECT_EQ(clicks, t.clicks) << t.events;
  }
}

TEST_F(Input, APendingClickIsNotReplacedByAnother) {
  Step(10, 10);
  Step(10, 10, true);
  Step(300, 300, false);
  Step(300, 300, true);
  EXPECT_EQ(c.ClickPoint, (Point{10, 10}));
}

TEST_F(Input, TheFirstWidgetOverTheClickTakesIt) {
  Step(50, 50);
  Step(50, 50, true);
  EXPECT_FALSE(c.Hit({100, 100, 10, 10}));  // elsewhere: the click stays
  EXPECT_TRUE(c.Hit({0, 0, 100, 100}));
  EXPECT_FALSE(c.Hit({40, 40, 20, 20}));  // drawn later, same point
}

TEST_F(Input, HitEdgesAreHalfOpenAndRespectTheOffset) {
  struct Case {
    Rectangle r;
    Point offset;
    bool hit;
  };
  const Case cases[] = {{{50, 50, 1, 1}, {0, 0}, true},     {{51, 50, 5, 5}, {0, 0}, false},
                        {{45, 45, 5, 5}, {0, 0}, false},    {{45, 45, 6, 6}, {0, 0}, true},
                        {{50, 170, 1, 1}, {0, -120}, true}, {{50, 50, 1, 1}, {0, -120}, false}};
  for (const Case& k : cases) {
    c.ClickPending = true;
    c.ClickPoint = {50, 50};
    c.Offset = k.offset;
    EXPECT_EQ(c.Hit(k.r), k.hit) << k.r.X << ", " << k.r.Y << " " << k.r.Width << " x " << k.r.Height;
  }
}

TEST_F(Input, HitNeedsActiveAndInteractive) {
  c.ClickPending = true;
  c.ClickPoint = {5, 5};
  c.Interactive = false;
  EXPECT_FALSE(c.Hit({0, 0, 10, 10}));
  c.Interactive = true;
  c.Active = false;
  EXPECT_FALSE(c.Hit({0, 0, 10, 10}));
  c.Active = true;
  EXPECT_TRUE(c.Hit({0, 0, 10, 10}));
}

TEST_F(Input, AnInactiveWindowDropsClicksButStillMapsThePointer) {
  Step(10, 10);
  Step(10, 10, true);
  ASSERT_TRUE(c.ClickPending);
  Step(20, 30, true, false);
  EXPECT_FALSE(c.ClickPending);
  EXPECT_FALSE(c.Active);
  EXPECT_EQ(c.Pointer, (Point{20, 30}));
  Key(Keys::A, true);
  Step(20, 30, false, false);
  EXPECT_FALSE(c.Held(Keys::A));
}

TEST_F(Input, HeldAndKeyPressed) {
  Key(Keys::W, true);
  Step(0, 0);
  EXPECT_TRUE(c.Held(Keys::W));
  EXPECT_TRUE(c.KeyPressed(Keys::W));
  Step(0, 0);
  EXPECT_TRUE(c.Held(Keys::W));
  EXPECT_FALSE(c.KeyPressed(Keys::W));  // down in both frames
  c.Typing = true;
  EXPECT_FALSE(c.Held(Keys::W));  // a text field owns the keyboard
  c.Typing = false;

  c.ScriptHeld.insert(Keys::E);
  EXPECT_TRUE(c.Held(Keys::E));
  c.ScriptPressed.insert(Keys::Escape);
  c.Typing = true;
  EXPECT_TRUE(c.KeyPressed(Keys::Escape));  // Typing is the caller's test for presses
  c.Typing = false;
  Step(0, 0);
  EXPECT_FALSE(c.KeyPressed(Keys::Escape));  // script presses last one frame
  EXPECT_TRUE(c.Held(Keys::E));
}

TEST_F(Input, WheelScrollIsTheChangeOfTheRawValue) {
  rc.device.Input.Mouse.ScrollWheelValue = 240;
  Step(0, 0);
  rc.device.Input.Mouse.ScrollWheelValue = 120;
  Step(0, 0);
  EXPECT_EQ(c.Scroll(), -120);
  Step(0, 0);
  EXPECT_EQ(c.Scroll(), 0);
}

TEST_F(Input, PanWithTheRightOrMiddleButton) {
  Step(100, 100);
  rc.device.Input.Mouse.RightButton = ButtonState::Pressed;
  Step(110, 95);
  EXPECT_TRUE(c.PanHeld());
  EXPECT_TRUE(c.PanPressed());
  EXPECT_EQ(c.PointerDelta(), (Point{10, -5}));
  Step(115, 95);
  EXPECT_TRUE(c.PanHeld());
  EXPECT_FALSE(c.PanPressed());
  rc.device.Input.Mouse.RightButton = ButtonState::Released;
  rc.device.Input.Mouse.MiddleButton = ButtonState::Pressed;
  Step(115, 95);
  EXPECT_FALSE(c.PanPressed());  // the right button was down the frame before
  Step(115, 95, false, false);
  EXPECT_FALSE(c.PanHeld());  // inactive window
}

TEST_F(Input, ScriptedDragLastsItsFrames) {
  Step(0, 0);
  // The input script sets these after UpdateInput in its update step.
  c.Pointer = {400, 300};
  c.DragStep = {-8, 2};
  c.DragFrames = 2;
  c.DragStarted = true;
  c.Active = true;
  EXPECT_TRUE(c.PanHeld());
  EXPECT_TRUE(c.PanPressed());
  EXPECT_EQ(c.PointerDelta(), (Point{-8, 2}));
  int heldFrames = 1;
  for (int frame = 0; frame < 5; ++frame) {
    Step(0, 0, false, false);  // even an inactive window keeps a scripted drag
    if (c.PanHeld()) {
      ++heldFrames;
      EXPECT_FALSE(c.PanPressed());
      EXPECT_EQ(c.PointerDelta(), (Point{-8, 2}));
    }
  }
  // The starting frame, the step that clears DragStarted (2 frames left), then 2 -> 1; at 0 it ends.
  EXPECT_EQ(heldFrames, 3);
}

// --- Focus navigation ---------------------------------------------------------

class Focus : public Input {
 protected:
  Focus() {
    c.Navigation = true;
    Step(-100, -100);  // the pointer rests outside the canvas
  }
  // A frame in which these rectangles are registered (they become LastFocusRects).
  void Frame(const std::vector<Rectangle>& rects) {
    c.Begin();
    for (const Rectangle& r : rects) c.Focusable(r);
    c.End();
  }
  void Press(Keys key) {
    Key(key, true);
    Step(-100, -100);
    Key(key, false);
  }
};

TEST_F(Focus, TheStraightCandidateBeatsTheDiagonalOne) {
  // Centres: focused (110, 110); straight right at +100; diagonal at (+60, +30): 60 + 2 x 30 = 120.
  const Rectangle focused{100, 100, 20, 20}, straight{200, 100, 20, 20}, diagonal{160, 130, 20, 20};
  Frame({diagonal, focused, straight});
  c.HasFocus = true;
  c.FocusRect = focused;
  Press(Keys::Right);
  EXPECT_TRUE(c.HasFocus);
  EXPECT_EQ(c.FocusRect, straight);
}

TEST_F(Focus, EqualScoresKeepTheFirstRegistered) {
  // Seen from the centre (110, 110), both lie 40 ahead and 10 aside: score 60 each.
  const Rectangle focused{100, 100, 20, 20}, below{100, 140, 20, 20}, upperRight{140, 90, 20, 20},
      lowerRight{140, 110, 20, 20};
  Frame({focused, upperRight, lowerRight, below});
  c.HasFocus = true;
  c.FocusRect = focused;
  Press(Keys::Right);
  EXPECT_EQ(c.FocusRect, upperRight);
}

TEST_F(Focus, AtAnEdgeTheFocusStaysPut) {
  const Rectangle focused{100, 100, 20, 20}, left{20, 100, 20, 20};
  Frame({left, focused});
  c.HasFocus = true;
  c.FocusRect = focused;
  Press(Keys::Right);
  EXPECT_TRUE(c.HasFocus);
  EXPECT_EQ(c.FocusRect, focused);
}

TEST_F(Focus, TheFirstPressPlacesTheFocusNearestTheAnchorWhateverTheDirection) {
  const Rectangle farRight{900, 100, 40, 20}, nearLeft{300, 100, 40, 20}, tie{520, 100, 40, 20};
  c.FocusAnchor = {420, 110};
  Frame({farRight, nearLeft, tie});  // nearLeft and tie are both 100 from the anchor
  Press(Keys::Right);
  EXPECT_TRUE(c.HasFocus);
  EXPECT_EQ(c.FocusRect, nearLeft);
}

TEST_F(Focus, NothingRegisteredMeansNoFocus) {
  Frame({});
  Press(Keys::Down);
  EXPECT_FALSE(c.HasFocus);
}

TEST_F(Focus, DirectionsAndTheirPrecedence) {
  const Rectangle mid{500, 400, 20, 20}, up{500, 300, 20, 20}, down{500, 500, 20, 20}, left{400, 400, 20, 20},
      right{600, 400, 20, 20};
  struct Case {
    std::vector<Keys> keys;
    Buttons pad;
    Rectangle expected;
  };
  const Case cases[] = {
      {{Keys::Up}, Buttons::None, up},
      {{Keys::Down}, Buttons::None, down},
      {{Keys::Left}, Buttons::None, left},
      {{Keys::Right}, Buttons::None, right},
      {{}, Buttons::DPadLeft, left},
      {{}, Buttons::DPadDown, down},
      {{Keys::Right, Keys::Up}, Buttons::None, up},  // up first
      {{Keys::Left}, Buttons::DPadDown, down},       // down before left
  };
  for (const Case& k : cases) {
    Frame({mid, up, down, left, right});
    c.HasFocus = true;
    c.FocusRect = mid;
    for (Keys key : k.keys) Key(key, true);
    if (k.pad != Buttons::None) Pad(k.pad, true);
    Step(-100, -100);
    EXPECT_EQ(c.FocusRect, k.expected);
    for (Keys key : k.keys) Key(key, false);
    if (k.pad != Buttons::None) Pad(k.pad, false);
    Step(-100, -100);
  }
}

TEST_F(Focus, ArrowsWhileTypingDoNotMoveTheFocusButTheDPadDoes) {
  const Rectangle a{100, 100, 20, 20}, b{200, 100, 20, 20};
  Frame({a, b});
  c.HasFocus = true;
  c.FocusRect = a;
  c.Typing = true;
  Press(Keys::Right);
  EXPECT_EQ(c.FocusRect, a);
  Pad(Buttons::DPadRight, true);
  Step(-100, -100);
  EXPECT_EQ(c.FocusRect, b);
}

TEST_F(Focus, MouseUseAndNavigationOffDropTheFocusButTheBarsDoNot) {
  const Rectangle a{100, 100, 20, 20};
  auto focusAgain = [&] {
    Frame({a});
    c.HasFocus = true;
    c.FocusRect = a;
  };
  focusAgain();
  rc.device.SetBackBufferSize(1920, 1080);
  Step(20, 500);  // moved, but over the left bar: outside the canvas
  EXPECT_TRUE(c.HasFocus);
  Step(500, 500);  // moved inside the canvas
  EXPECT_FALSE(c.HasFocus);

  focusAgain();
  Step(500, 500);  // still: nothing moved
  EXPECT_TRUE(c.HasFocus);
  Step(500, 500, true);  // a click is pending
  EXPECT_FALSE(c.HasFocus);

  c.ClickPending = false;
  focusAgain();
  c.Navigation = false;
  Step(500, 500);
  EXPECT_FALSE(c.HasFocus);
  EXPECT_TRUE(c.FocusRect.IsEmpty());
}

TEST_F(Focus, ActivationNeedsAFocusAndIgnoresEnterWhileTyping) {
  const Rectangle a{100, 100, 20, 20};
  Frame({a});
  Press(Keys::Enter);
  EXPECT_FALSE(c.Activated);  // nothing focused
  c.HasFocus = true;
  c.FocusRect = a;
  Press(Keys::Space);
  EXPECT_TRUE(c.Activated);
  Step(-100, -100);
  EXPECT_FALSE(c.Activated);  // cleared at the next step
  c.Typing = true;
  Press(Keys::Enter);
  EXPECT_FALSE(c.Activated);
  Pad(Buttons::A, true);
  Step(-100, -100);
  EXPECT_TRUE(c.Activated);
  Step(-100, -100);
  EXPECT_FALSE(c.Activated);  // A held, not newly down
}

TEST_F(Focus, FocusableRegistersWithTheOffsetOnlyWhenInteractive) {
  c.Begin();
  c.Offset = {0, -120};
  c.HasFocus = true;
  c.FocusRect = {10, -20, 30, 30};
  EXPECT_TRUE(c.Focusable({10, 100, 30, 30}));
  c.Interactive = false;
  EXPECT_FALSE(c.Focusable({10, 100, 30, 30}));
  EXPECT_EQ(c.FocusRects, (std::vector<Rectangle>{{10, -20, 30, 30}}));
  c.End();
}

}  // namespace
}  // namespace Quorvane::Engine
