// The window starts without SDL's game-controller subsystem (the game loop
// starts it after the first frame); a pad that was connected all along then
// arrives as an added device and is read from the next pump on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Quorvane.Engine/Input.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/VirtualPad.h"

namespace Quorvane::Engine {
namespace {

TEST(GamePadStart, APadConnectedBeforeThePadsStartIsReadOnceTheyStart) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.Title = "engine pad test";
  settings.Hidden = true;
  std::unique_ptr<GameWindow> window;
  try {
    window = std::make_unique<GameWindow>(settings);
  } catch (const PlatformError& e) {
    GTEST_SKIP() << "no window can be opened here: " << e.what();
  }
  // A virtual pad of SDL's own, plugged in before the pads start.
  std::unique_ptr<VirtualPad> pad;
  try {
    pad = std::make_unique<VirtualPad>();
  } catch (const PlatformError& e) {
    FAIL() << e.what();
  }

  InputDevices input;
  window->PumpEvents(input);
  EXPECT_FALSE(input.GamePad.IsConnected);
  window->StartGamePads();
  window->StartGamePads();  // once is enough; again changes nothing
  window->PumpEvents(input);
  EXPECT_TRUE(input.GamePad.IsConnected);

  window.reset();
  pad.reset();
}

}  // namespace
}  // namespace Quorvane::Engine
