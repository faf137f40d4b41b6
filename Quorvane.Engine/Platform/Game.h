#pragma once
// The game loop: one window, one graphics device, and Update then Draw once a
// frame on the main thread. A derived class overrides LoadContent, Update, Draw
// and UnloadContent; Run returns when the window is closed or Exit is called.
//
// Timing: a fixed step of TargetElapsedSeconds (1/60 s) by default; when the
// loop falls behind it runs up to five updates before one draw and then lets
// the rest go (IsRunningSlowly). With IsFixedTimeStep false every frame is one
// update of the time that really passed.
#include <memory>

#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/GraphicsDevice.h"

namespace Quorvane::Engine {

struct GameTime {
  double TotalSeconds = 0;
  double ElapsedSeconds = 0;
  bool IsRunningSlowly = false;
};

class Game {
 public:
  // Opens the window (hidden until Run); throws PlatformError when it cannot.
  Game();
  virtual ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Back-buffer size the window is given when Run starts (the window is then
  // centred on its display).
  int PreferredBackBufferWidth = 1360;
  int PreferredBackBufferHeight = 860;
  bool SynchronizeWithVerticalRetrace = true;
  // The mouse pointer is shown over the window.
  bool IsMouseVisible = true;
  bool IsFixedTimeStep = true;
  double TargetElapsedSeconds = 1.0 / 60.0;

  GameWindow& Window() { return *window_; }
  // Exists from the start of Run; throws std::logic_error before.
  GraphicsDevice& Device();
  bool IsActive() const { return window_->IsActive(); }

  // Creates the device, loads content and runs frames until asked to stop.
  void Run();
  // Ends the loop after the current frame.
  void Exit() { exitRequested_ = true; }

 protected:
  virtual void LoadContent() {}
  virtual void Update(const GameTime&) {}
  virtual void Draw(const GameTime&) {}
  virtual void UnloadContent() {}

 private:
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<GraphicsDevice> device_;
  bool exitRequested_ = false;
};

}  // namespace Quorvane::Engine
