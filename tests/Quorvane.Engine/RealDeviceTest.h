#pragma once
// A fixture for tests that draw on a real device: a hidden window with SDL's
// OpenGL renderer (SDL_VIDEODRIVER=offscreen unless set otherwise) and a canvas
// on it. Open skips the test, saying why, when no OpenGL renderer can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"

namespace Quorvane::Engine::Testing {

class RealDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

  // Opens a hidden window of this size with a canvas; skips without OpenGL.
  void Open(int width, int height, SdlDeviceOptions options = {}) {
    WindowSettings settings;
    settings.Title = "engine pixel test";
    settings.Width = width;
    settings.Height = height;
    settings.AllowUserResizing = true;
    settings.Hidden = true;
    try {
      window = std::make_unique<GameWindow>(settings);
      device = std::make_unique<SdlGraphicsDevice>(*window, false, options);
    } catch (const PlatformError& e) {
      GTEST_SKIP() << "no OpenGL renderer can be created here: " << e.what();
    }
    canvas = std::make_unique<PixelCanvas>(*device, nullptr, false);
  }
  void TearDown() override {
    canvas.reset();
    device.reset();
    window.reset();
  }

  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlGraphicsDevice> device;
  std::unique_ptr<PixelCanvas> canvas;
};

}  // namespace Quorvane::Engine::Testing
