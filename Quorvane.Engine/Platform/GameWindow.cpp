/*
 * Wraps one SDL window and turns SDL's event queue into the input state a frame reads. PumpEvents
 * is the centre: it drains the queue into members that outlive the call (keyboard, button latches,
 * wheel total, open pad, focus and close flags), raises typed characters to the registered
 * handlers on the way, and finally copies a snapshot into the caller's InputDevices. The
 * constructor starts only the video subsystem; controllers stay silent until StartGamePads has
 * run. subsystems_ records what was started, so that the destructor quits exactly that.
 */
#include "Quorvane.Engine/Platform/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Engine/Platform/StartupTrace.h"

namespace Quorvane::Engine {

// Letters, digits, F1 to F12 and keypad 1 to 9 are runs of consecutive values in SDL, so they map
// by their offset from the first: SDLK_c is SDLK_a + 2 and becomes Keys::A + 2. This relies on
// Keys having the same runs in the same order. The other keys go through the switch, and a key
// without a counterpart gives Keys::None, which PumpEvents ignores.
Keys KeyFromSdl(int sdlKeycode) {
  const SDL_Keycode k = sdlKeycode;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Keys>(static_cast<int>(Keys::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Keys>(static_cast<int>(Keys::D0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Keys>(static_cast<int>(Keys::F1) + (k - SDLK_F1));
  // SDL numbers keypad 0 after keypad 9, so it lies outside this run and has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Keys>(static_cast<int>(Keys::NumPad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE:
      return Keys::Back;
    case SDLK_TAB:
      return Keys::Tab;
    case SDLK_RETURN:
      return Keys::Enter;
    // Both Enter keys become the same key, so either one also raises control character 13 in
    // PumpEvents.
    case SDLK_KP_ENTER:
      return Keys::Enter;
    case SDLK_PAUSE:
      return Keys::Pause;
    case SDLK_CAPSLOCK:
      return Keys::CapsLock;
    case SDLK_ESCAPE:
      return Keys::Escape;
    case SDLK_SPACE:
      return Keys::Space;
    case SDLK_PAGEUP:
      return Keys::PageUp;
    case SDLK_PAGEDOWN:
      return Keys::PageDown;
    case SDLK_END:
      return Keys::End;
    case SDLK_HOME:
      return Keys::Home;
    case SDLK_LEFT:
      return Keys::Left;
    case SDLK_UP:
      return Keys::Up;
    case SDLK_RIGHT:
      return Keys::Right;
    case SDLK_DOWN:
      return Keys::Down;
    case SDLK_PRINTSCREEN:
      return Keys::PrintScreen;
    case SDLK_INSERT:
      return Keys::Insert;
    case SDLK_DELETE:
      return Keys::Delete;
    case SDLK_LGUI:
      return Keys::LeftWindows;
    case SDLK_RGUI:
      return Keys::RightWindows;
    case SDLK_APPLICATION:
      return Keys::Apps;
    case SDLK_KP_0:
      return Keys::NumPad0;
    case SDLK_KP_MULTIPLY:
      return Keys::Multiply;
    case SDLK_KP_PLUS:
      return Keys::Add;
    case SDLK_KP_MINUS:
      return Keys::Subtract;
    case SDLK_KP_PERIOD:
      return Keys::Decimal;
    case SDLK_KP_DIVIDE:
      return Keys::Divide;
    case SDLK_NUMLOCKCLEAR:
      return Keys::NumLock;
    case SDLK_SCROLLLOCK:
      return Keys::Scroll;
    case SDLK_LSHIFT:
      return Keys::LeftShift;
    case SDLK_RSHIFT:
      return Keys::RightShift;
    case SDLK_LCTRL:
      return Keys::LeftControl;
    case SDLK_RCTRL:
      return Keys::RightControl;
    case SDLK_LALT:
      return Keys::LeftAlt;
    case SDLK_RALT:
      return Keys::RightAlt;
    case SDLK_SEMICOLON:
      return Keys::OemSemicolon;
    case SDLK_EQUALS:
      return Keys::OemPlus;
    // SDL keycodes follow the keyboard layout: the key may report '=' on one layout and '+' on
    // another, and both must give the same Keys value.
    case SDLK_PLUS:
      return Keys::OemPlus;
    case SDLK_COMMA:
      return Keys::OemComma;
    case SDLK_MINUS:
      return Keys::OemMinus;
    case SDLK_PERIOD:
      return Keys::OemPeriod;
    case SDLK_SLASH:
      return Keys::OemQuestion;
    case SDLK_BACKQUOTE:
      return Keys::OemTilde;
    case SDLK_LEFTBRACKET:
      return Keys::OemOpenBrackets;
    case SDLK_BACKSLASH:
      return Keys::OemPipe;
    case SDLK_RIGHTBRACKET:
      return Keys::OemCloseBrackets;
    case SDLK_QUOTE:
      return Keys::OemQuotes;
    case SDLK_LESS:
      return Keys::OemBackslash;
    default:
      return Keys::None;
  }
}

GameWindow::GameWindow(const WindowSettings& settings) {
  // The pads come later (StartGamePads).
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw PlatformError(std::string("SDL could not start its video subsystem: ") + SDL_GetError());
  }
  // From here on the video subsystem has to be given back, by the destructor or by the failure
  // path below.
  subsystems_ = SDL_INIT_VIDEO;
  StartupTrace::Mark("video");
  // No SDL_WINDOW_OPENGL here: the OpenGL renderer adds it when it is created
  // and so makes its drawable at the window's size by then. (SDL's offscreen
  // driver sizes its drawable once, when OpenGL is attached, and never resizes it.)
  Uint32 flags = 0;
  if (settings.AllowUserResizing) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.Width,
                             settings.Height, flags);
  if (window_ == nullptr) {
    // The error text and the driver name are fetched before the subsystem is shut down, since
    // after that SDL may have changed the one and has no driver to report for the other.
    const std::string reason = SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    // A constructor that throws never gets its destructor run, so the subsystem is released by
    // hand.
    SDL_QuitSubSystem(subsystems_);
    throw PlatformError("SDL could not open a window with the '" + std::string(driver ? driver : "?") +
                        "' video driver: " + reason);
  }
  SDL_ShowCursor(settings.MouseVisible ? SDL_ENABLE : SDL_DISABLE);
  // Lets SDL send the SDL_TEXTINPUT events from which PumpEvents takes typed characters; key
  // events alone carry no layout-aware text.
  SDL_StartTextInput();
  StartupTrace::Mark("window");
  // Only the starting value: the focus events in PumpEvents keep it current from here on.
  active_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// The reverse of the order of creation: the pad and the window must be closed while the subsystems
// they belong to are still running.
GameWindow::~GameWindow() {
  if (pad_ != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(subsystems_);
}

std::string GameWindow::Title() const { return SDL_GetWindowTitle(window_); }
void GameWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
// Read from SDL's own flags on each call, so there is no second copy to keep in step with
// SetAllowUserResizing.
bool GameWindow::AllowUserResizing() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) != 0; }
void GameWindow::SetAllowUserResizing(bool allow) { SDL_SetWindowResizable(window_, allow ? SDL_TRUE : SDL_FALSE); }
void GameWindow::SetMouseVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

Rectangle GameWindow::ClientBounds() const {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return {x, y, w, h};
}

// Prefers the usable area, which leaves out taskbars and docks, and falls back to the whole
// display when that is unavailable or empty. If both queries fail the result is an empty
// rectangle, which Centre takes as a sign to leave the window where it is.
Rectangle GameWindow::DisplayBounds() const {
  // SDL returns a negative index when it cannot tell the display; the first display is used then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
    if (SDL_GetDisplayBounds(display, &r) != 0) return {};
  }
  return {r.x, r.y, r.w, r.h};
}

void GameWindow::SetClientSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  Centre();
}

void GameWindow::Centre() {
  const Rectangle display = DisplayBounds();
  if (display.Width <= 0 || display.Height <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The frame the window manager draws around the client area, where there is one.
  int top = 0, left = 0, bottom = 0, right = 0;
  // Not every video driver can report borders; without them the client area is centred by itself.
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  // The window is centred with its frame, but the position set is that of the client area, hence
  // the left border added at the end. On a 1920 wide display at X 0, a 1360 wide window with 8
  // pixel borders gets (1920 - 1376) / 2 + 8 = 280. The max keeps a window larger than the display
  // from starting beyond its left edge.
  const int x = display.X + std::max(0, (display.Width - (w + left + right)) / 2) + left;
  const int y = display.Y + std::max(0, (display.Height - (h + top + bottom)) / 2) + top;
  SDL_SetWindowPosition(window_, x, y);
}

void GameWindow::Show() {
  // Taken before SDL_ShowWindow, which clears the flag. A window already visible is not centred
  // again, so it stays where the user put it.
  const bool hidden = (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0;
  SDL_ShowWindow(window_);
  // Some platforms (X11) place a window that was resized while hidden where it
  // was before; centre it again now that it is shown.
  if (hidden) Centre();
}
bool GameWindow::IsMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

// Makes one attempt at most: padsTried_ is set before the start, so a failure is not repeated on
// later calls. Once the subsystem runs, SDL queues an added event for each pad already plugged in,
// and PumpEvents opens one from there.
void GameWindow::StartGamePads() {
  if ((subsystems_ & SDL_INIT_GAMECONTROLLER) != 0 || padsTried_) return;
  padsTried_ = true;
  // Pads are optional: without the game-controller subsystem the window still works.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;
}

void GameWindow::OnTextInput(std::function<void(const TextInputEventArgs&)> handler) {
  textHandlers_.push_back(std::move(handler));
}

// Calls the handlers synchronously, in the order they were registered, from inside PumpEvents.
// They therefore run before the caller's InputDevices is filled for this pump.
void GameWindow::RaiseText(const TextInputEventArgs& args) {
  for (const auto& handler : textHandlers_) handler(args);
}

// Works in two stages. The loop first applies every queued event in order to the members, so
// nothing between two calls is skipped; then the members and SDL's present mouse and pad state are
// written to input. Keyboard and buttons carry over from call to call, while the pad state is
// built anew each time.
void GameWindow::PumpEvents(InputDevices& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        // Closing is only noted here; the rest of the queue is still handled.
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) break;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          active_ = false;
          keyboard_.Clear();  // keys released elsewhere never send their key-up here
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Keys key = KeyFromSdl(e.key.keysym.sym);
        const bool down = e.type == SDL_KEYDOWN;
        // A repeated key-down sets a key that is already down, so holding a key changes nothing
        // here.
        if (key != Keys::None) keyboard_.SetKey(key, down);
        // The editing keys reach text input as control characters, repeats included.
        if (down) {
          char32_t control = 0;
          if (key == Keys::Back) control = 8;
          if (key == Keys::Tab) control = 9;
          if (key == Keys::Enter) control = 13;
          if (key == Keys::Delete) control = 127;
          if (control != 0) RaiseText({control, key});
        }
        break;
      }
      case SDL_TEXTINPUT: {
        // The event carries UTF-8 that may hold several characters. DecodeUtf8 gives the byte
        // length of each one, so a two-byte character moves at by 2 and raises one event.
        const std::string_view text(e.text.text);
        std::size_t at = 0;
        while (at < text.size()) {
          std::size_t length = 1;
          const char32_t c = Core::DecodeUtf8(text, at, length);
          at += length;
          RaiseText({c, Keys::None});
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL counts buttons from 1 (left), the latches from 0: the right button, 3, uses latch 2.
        // Buttons beyond the array are ignored.
        const int index = e.button.button - SDL_BUTTON_LEFT;
        if (index >= 0 && index < static_cast<int>(mouseButtons_.size())) {
          mouseButtons_[static_cast<std::size_t>(index)].Record(e.type == SDL_MOUSEBUTTONDOWN ? ButtonState::Pressed
                                                                                              : ButtonState::Released);
        }
        break;
      }
      case SDL_MOUSEWHEEL: {
        // preciseY holds fractions of a notch from smooth wheels and touchpads. One notch counts
        // 120, so 0.25 adds 30. wheel_ is a running total that is never reset here; a reader takes
        // the difference between two frames.
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        wheel_ += static_cast<int>(std::lround(notches * 120.0f));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Only one pad is held at a time, and further ones are ignored while it is open. In this
        // event which is a device index, but in the removal event it is an instance id, so the id
        // is looked up now and kept for the comparison there.
        if (pad_ == nullptr && SDL_IsGameController(e.cdevice.which)) {
          pad_ = SDL_GameControllerOpen(e.cdevice.which);
          if (pad_ != nullptr) {
            padInstance_ =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(pad_)));
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ != nullptr && e.cdevice.which == padInstance_) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
          pad_ = nullptr;
          padInstance_ = -1;
        }
        break;
      default:
        break;
    }
  }

  input.Keyboard = keyboard_;

  int mx = 0, my = 0;
  const Uint32 buttons = SDL_GetMouseState(&mx, &my);
  // The events above in order, then the present state (which adds a change only
  // where an event was missed); the frame reads one change per button.
  auto state = [this, buttons](int b) {
    // The button mask alone would hide a press and release that both fall between two pumps, but
    // the loop above has already recorded them. SDL_BUTTON_X2 is 5 and gives index 4, so
    // mouseButtons_ needs at least five latches.
    ButtonLatch& latch = mouseButtons_[static_cast<std::size_t>(b - SDL_BUTTON_LEFT)];
    latch.Record((buttons & SDL_BUTTON(b)) != 0 ? ButtonState::Pressed : ButtonState::Released);
    return latch.NextFrame();
  };
  input.Mouse.X = mx;
  input.Mouse.Y = my;
  input.Mouse.ScrollWheelValue = wheel_;
  input.Mouse.LeftButton = state(SDL_BUTTON_LEFT);
  input.Mouse.MiddleButton = state(SDL_BUTTON_MIDDLE);
  input.Mouse.RightButton = state(SDL_BUTTON_RIGHT);
  input.Mouse.XButton1 = state(SDL_BUTTON_X1);
  input.Mouse.XButton2 = state(SDL_BUTTON_X2);

  // Starts from the default state on each call, so a pad that was unplugged leaves no button held
  // or stick tilted.
  GamePadState pad;
  auto* controller = static_cast<SDL_GameController*>(pad_);
  // The attached check covers a pad that is gone while its removal event has yet to be handled.
  if (controller != nullptr && SDL_GameControllerGetAttached(controller) == SDL_TRUE) {
    pad.IsConnected = true;
    auto button = [&](SDL_GameControllerButton b, Buttons flag) {
      if (SDL_GameControllerGetButton(controller, b) != 0) pad.SetButton(flag, true);
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, Buttons::DPadUp);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Buttons::DPadDown);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Buttons::DPadLeft);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Buttons::DPadRight);
    button(SDL_CONTROLLER_BUTTON_START, Buttons::Start);
    button(SDL_CONTROLLER_BUTTON_BACK, Buttons::Back);
    button(SDL_CONTROLLER_BUTTON_LEFTSTICK, Buttons::LeftStick);
    button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, Buttons::RightStick);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Buttons::LeftShoulder);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Buttons::RightShoulder);
    button(SDL_CONTROLLER_BUTTON_GUIDE, Buttons::BigButton);
    button(SDL_CONTROLLER_BUTTON_A, Buttons::A);
    button(SDL_CONTROLLER_BUTTON_B, Buttons::B);
    button(SDL_CONTROLLER_BUTTON_X, Buttons::X);
    button(SDL_CONTROLLER_BUTTON_Y, Buttons::Y);
    auto axis = [&](SDL_GameControllerAxis a) { return static_cast<int>(SDL_GameControllerGetAxis(controller, a)); };
    // SDL's stick y grows downwards; up is positive here.
    pad.LeftThumbStick = {ApplyDeadZone(axis(SDL_CONTROLLER_AXIS_LEFTX), LeftThumbDeadZone),
                          -ApplyDeadZone(axis(SDL_CONTROLLER_AXIS_LEFTY), LeftThumbDeadZone)};
    // The right stick has a dead zone of its own, and its y is negated like the left one's.
    pad.RightThumbStick = {ApplyDeadZone(axis(SDL_CONTROLLER_AXIS_RIGHTX), RightThumbDeadZone),
                           -ApplyDeadZone(axis(SDL_CONTROLLER_AXIS_RIGHTY), RightThumbDeadZone)};
    // Brings the axis from 0..32767 to 0..255, the scale of TriggerThreshold, then stretches what
    // lies above the threshold to 0..1. A full pull gives 255 and so exactly 1; just past the
    // threshold the result starts near 0 instead of jumping.
    auto trigger = [&](SDL_GameControllerAxis a) {
      const float v = static_cast<float>(axis(a)) / 32767.0f * 255.0f;
      return v <= static_cast<float>(TriggerThreshold) ? 0.0f : (v - TriggerThreshold) / (255.0f - TriggerThreshold);
    };
    pad.LeftTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.RightTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  }
  input.GamePad = pad;
}

}  // namespace Quorvane::Engine
