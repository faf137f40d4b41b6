#pragma once
// The game's one window over SDL2: title, resizing, client bounds, focus, and
// the event pump that turns SDL's events into the keyboard, mouse and game-pad
// state of InputDevices and into text-input events.
//
// OpenGL is attached by the graphics device (SdlGraphicsDevice), which refuses a
// video driver without it (SDL's 'dummy') with a PlatformError that says so.
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Quorvane.Engine/Input.h"

struct SDL_Window;

namespace Quorvane::Engine {

// A failure of the windowing or drawing platform, with a message meant for the user.
struct PlatformError : std::runtime_error {
  explicit PlatformError(const std::string& what) : std::runtime_error(what) {}
};

struct WindowSettings {
  std::string Title;
  int Width = 1360;
  int Height = 860;
  bool AllowUserResizing = false;
  bool MouseVisible = true;
  bool Hidden = false;  // created hidden; Show() makes it visible
};

class GameWindow {
 public:
  explicit GameWindow(const WindowSettings& settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  std::string Title() const;
  void SetTitle(const std::string& title);
  bool AllowUserResizing() const;
  void SetAllowUserResizing(bool allow);
  void SetMouseVisible(bool visible);
  // Position on the desktop and size of the drawable client area, in pixels.
  Rectangle ClientBounds() const;
  // Resizes the client area and centres the window on its display; a window
  // larger than the display keeps its top-left corner (and title bar) on it.
  // (Under SDL's offscreen driver the OpenGL drawable keeps the size it had when
  // the device was made, so there a window can only shrink.)
  void SetClientSize(int width, int height);
  // The usable area of the display the window is on (its whole area when the
  // platform tells no usable area); empty when there is no display.
  Rectangle DisplayBounds() const;
  void Show();
  // Centres the window on its display (see SetClientSize).
  void Centre();
  bool IsMinimized() const;
  // The window has the keyboard focus.
  bool IsActive() const { return active_; }
  // The user asked to close the window (or the platform asked to quit).
  bool CloseRequested() const { return closeRequested_; }

  // Subscribes to typed characters (see TextInputEventArgs).
  void OnTextInput(std::function<void(const TextInputEventArgs&)> handler);

  // Reads every waiting event and refreshes input to the devices' present state.
  void PumpEvents(InputDevices& input);
  // Starts SDL's game-controller subsystem (the game loop does once the first
  // frame is shown: it takes a few milliseconds that the first frame need not
  // wait for). Pads already connected then arrive as added devices; without
  // the subsystem the window works on, padless. Later calls do nothing.
  void StartGamePads();

  SDL_Window* Handle() const { return window_; }

 private:
  void RaiseText(const TextInputEventArgs& args);

  SDL_Window* window_ = nullptr;
  void* pad_ = nullptr;  // SDL_GameController of player one
  int padInstance_ = -1;
  int wheel_ = 0;
  bool active_ = false;
  bool closeRequested_ = false;
  std::uint32_t subsystems_ = 0;
  bool padsTried_ = false;
  KeyboardState keyboard_;
  // Left, middle, right, X1, X2: a tap between two frames still reads as a click.
  std::array<ButtonLatch, 5> mouseButtons_;
  std::vector<std::function<void(const TextInputEventArgs&)>> textHandlers_;
};

// Maps an SDL key code to the key numbers above; Keys::None for keys without one.
Keys KeyFromSdl(int sdlKeycode);

}  // namespace Quorvane::Engine
