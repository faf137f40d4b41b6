#pragma once
// Keyboard, mouse and game-pad state as the window's event pump leaves it at the
// start of a frame, and the text typed into the window.
//
// Key numbers are the Windows virtual-key values (Enter 13, Escape 27, Space 32,
// Left 37, Up 38, Right 39, Down 40, A..Z 65..90, ...), which is what the input
// script and the key tests name. Game-pad buttons are bit flags in the XInput
// layout (D-pad 1/2/4/8, A 0x1000, ...).
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Engine/Geometry.h"

namespace Quorvane::Engine {

enum class Keys : int {
  None = 0,
  Back = 8,
  Tab = 9,
  Enter = 13,
  Pause = 19,
  CapsLock = 20,
  Escape = 27,
  Space = 32,
  PageUp = 33,
  PageDown = 34,
  End = 35,
  Home = 36,
  Left = 37,
  Up = 38,
  Right = 39,
  Down = 40,
  PrintScreen = 44,
  Insert = 45,
  Delete = 46,
  D0 = 48,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  A = 65,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  LeftWindows = 91,
  RightWindows = 92,
  Apps = 93,
  NumPad0 = 96,
  NumPad1,
  NumPad2,
  NumPad3,
  NumPad4,
  NumPad5,
  NumPad6,
  NumPad7,
  NumPad8,
  NumPad9,
  Multiply = 106,
  Add = 107,
  Subtract = 109,
  Decimal = 110,
  Divide = 111,
  F1 = 112,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  NumLock = 144,
  Scroll = 145,
  LeftShift = 160,
  RightShift = 161,
  LeftControl = 162,
  RightControl = 163,
  LeftAlt = 164,
  RightAlt = 165,
  OemSemicolon = 186,
  OemPlus = 187,
  OemComma = 188,
  OemMinus = 189,
  OemPeriod = 190,
  OemQuestion = 191,
  OemTilde = 192,
  OemOpenBrackets = 219,
  OemPipe = 220,
  OemCloseBrackets = 221,
  OemQuotes = 222,
  OemBackslash = 226,
};

// The key with this name (ASCII case ignored), or the key whose value is this
// decimal number; nothing when the text is neither.
std::optional<Keys> KeyFromName(std::string_view name);
// The name of a key of the table above; its number for any other value.
std::string KeyName(Keys key);

class KeyboardState {
 public:
  bool IsKeyDown(Keys key) const { return InRange(key) && down_.test(static_cast<std::size_t>(key)); }
  bool IsKeyUp(Keys key) const { return !IsKeyDown(key); }
  void SetKey(Keys key, bool isDown) {
    if (InRange(key)) down_.set(static_cast<std::size_t>(key), isDown);
  }
  void Clear() { down_.reset(); }
  friend bool operator==(const KeyboardState&, const KeyboardState&) = default;

 private:
  static bool InRange(Keys key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < 256; }
  std::bitset<256> down_;
};

enum class ButtonState : std::uint8_t { Released, Pressed };

struct MouseState {
  int X = 0;  // window client pixels
  int Y = 0;
  // Accumulated wheel movement since the window opened; one notch is 120.
  int ScrollWheelValue = 0;
  ButtonState LeftButton = ButtonState::Released;
  ButtonState MiddleButton = ButtonState::Released;
  ButtonState RightButton = ButtonState::Released;
  ButtonState XButton1 = ButtonState::Released;
  ButtonState XButton2 = ButtonState::Released;

  Point Position() const { return {X, Y}; }
  friend bool operator==(const MouseState&, const MouseState&) = default;
};

// Turns one button's press and release events into the state each frame reads,
// one change per frame, so that no change is lost between two frames:
//   events since the last frame       this frame   next frame
//   (none), button up                 up           up
//   press                             down         down
//   press, release (a tap)            down         up    <- one click
//   held; release, press              up           down  <- a second click
//   press, release, press, release    down         up, then down, up
// Record takes the events in order (repeats of the present state are ignored)
// and may also be given the device's present state after them, which adds a
// change only where an event was missed. NextFrame returns the state for the
// frame and moves one change on. At most Capacity changes wait; beyond that
// the oldest clicks are merged, the latest state is kept.
class ButtonLatch {
 public:
  static constexpr std::size_t Capacity = 8;
  void Record(ButtonState state);
  ButtonState NextFrame();

 private:
  ButtonState shown_ = ButtonState::Released;
  std::array<ButtonState, Capacity> pending_{};
  std::size_t count_ = 0;
};

enum class Buttons : std::uint32_t {
  None = 0,
  DPadUp = 0x0001,
  DPadDown = 0x0002,
  DPadLeft = 0x0004,
  DPadRight = 0x0008,
  Start = 0x0010,
  Back = 0x0020,
  LeftStick = 0x0040,
  RightStick = 0x0080,
  LeftShoulder = 0x0100,
  RightShoulder = 0x0200,
  BigButton = 0x0800,
  A = 0x1000,
  B = 0x2000,
  X = 0x4000,
  Y = 0x8000,
};

constexpr Buttons operator|(Buttons a, Buttons b) {
  return static_cast<Buttons>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// The pad of player one. Sticks are -1..1 (up is positive Y) after an independent
// dead zone on each axis; triggers 0..1.
struct GamePadState {
  bool IsConnected = false;
  Buttons Pressed = Buttons::None;
  Vector2 LeftThumbStick;
  Vector2 RightThumbStick;
  float LeftTrigger = 0;
  float RightTrigger = 0;

  bool IsButtonDown(Buttons b) const {
    return (static_cast<std::uint32_t>(Pressed) & static_cast<std::uint32_t>(b)) == static_cast<std::uint32_t>(b) &&
           b != Buttons::None;
  }
  bool IsButtonUp(Buttons b) const { return !IsButtonDown(b); }
  void SetButton(Buttons b, bool isDown) {
    auto bits = static_cast<std::uint32_t>(Pressed);
    bits = isDown ? (bits | static_cast<std::uint32_t>(b)) : (bits & ~static_cast<std::uint32_t>(b));
    Pressed = static_cast<Buttons>(bits);
  }
  friend bool operator==(const GamePadState&, const GamePadState&) = default;
};

// Raw stick axis (-32768..32767) to -1..1 with the dead zone cut out and the rest
// rescaled, so that the output starts at 0 just past the dead zone.
float ApplyDeadZone(int raw, int deadZone);
constexpr int LeftThumbDeadZone = 7849;
constexpr int RightThumbDeadZone = 8689;
constexpr int TriggerThreshold = 30;  // of 255

// What the event pump keeps for the frame: the current state of every device.
struct InputDevices {
  KeyboardState Keyboard;
  MouseState Mouse;
  GamePadState GamePad;
};

// One typed character (a Unicode code point) with the key that produced it.
// Text typed through the platform's text input arrives with Keys::None; the
// editing keys arrive as control characters with their key: Back as U+0008,
// Tab as U+0009, Enter as U+000D and Delete as U+007F.
struct TextInputEventArgs {
  char32_t Character = 0;
  Keys Key = Keys::None;
};

}  // namespace Quorvane::Engine
