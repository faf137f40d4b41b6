/*
 * Runs the frame loop over a window that starts hidden and a graphics device that is created only
 * when Run starts. Each pass pumps window events into the device's Input, turns the time passed
 * into updates, then draws and presents once. In fixed-step mode a pass with less than one step
 * due sleeps and starts over without drawing. Closing the window or setting exitRequested_ ends
 * the loop, and UnloadContent then runs while the device still exists.
 */
#include "Quorvane.Engine/Platform/Game.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"
#include "Quorvane.Engine/Platform/StartupTrace.h"

namespace Quorvane::Engine {

Game::Game() {
  WindowSettings settings;
  settings.Hidden = true;
  window_ = std::make_unique<GameWindow>(settings);
}

Game::~Game() {
  // The device was built on *window_, so it goes first.
  device_.reset();
  window_.reset();
}

GraphicsDevice& Game::Device() {
  if (!device_) throw std::logic_error("the graphics device exists only once the game runs");
  return *device_;
}

void Game::Run() {
  // Sized before the device is made, as the OpenGL drawable takes the window's size at that point.
  window_->SetClientSize(PreferredBackBufferWidth, PreferredBackBufferHeight);
  window_->SetMouseVisible(IsMouseVisible);
  device_ = std::make_unique<SdlGraphicsDevice>(*window_, SynchronizeWithVerticalRetrace);
  StartupTrace::Mark("renderer");
  window_->Show();
  LoadContent();
  StartupTrace::Mark("content");
  bool first = true;  // the first frame's phases are marked

  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  // The loop starts one step due, so that the first frame is drawn at once
  // rather than a step after the content is loaded.
  double accumulated = TargetElapsedSeconds;
  GameTime time;
  while (!exitRequested_) {
    window_->PumpEvents(device_->Input);
    if (window_->CloseRequested()) break;

    const auto now = Clock::now();
    const double passed = std::chrono::duration<double>(now - previous).count();
    previous = now;

    if (IsFixedTimeStep) {
      accumulated += passed;
      if (accumulated < TargetElapsedSeconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(TargetElapsedSeconds - accumulated));
        continue;
      }
      int steps = 0;
      // With a 1/60 s step, 0.04 s due gives two updates and leaves about 0.0067 s for the next
      // pass.
      while (accumulated >= TargetElapsedSeconds && steps < 5 && !exitRequested_) {
        time.ElapsedSeconds = TargetElapsedSeconds;
        time.TotalSeconds += TargetElapsedSeconds;
        // At 3.5 steps due the first two updates are marked slow (3.5 and 2.5 due) and the third
        // (1.5) is not.
        time.IsRunningSlowly = accumulated >= 2 * TargetElapsedSeconds;
        Update(time);
        accumulated -= TargetElapsedSeconds;
        ++steps;
        if (accumulated >= TargetElapsedSeconds) window_->PumpEvents(device_->Input);
      }
      if (steps == 5) accumulated = 0;  // too far behind: drop the backlog
    } else {
      time.ElapsedSeconds = passed;
      time.TotalSeconds += passed;
      time.IsRunningSlowly = false;
      Update(time);
    }
    if (exitRequested_) break;
    if (first) StartupTrace::Mark("first-update");
    Draw(time);
    if (first) StartupTrace::Mark("first-draw");
    device_->Present();
    if (first) {
      StartupTrace::Mark("first-frame");
      window_->StartGamePads();
    }
    first = false;
  }
  UnloadContent();
}

}  // namespace Quorvane::Engine
