// One canvas frame of 2,000 sprites, 2,000 fills and 200 text runs, with the
// generated skin and fonts:
// - EngineFrame/Recording: our code alone (canvas, sprite batch, text layout
//   and glyph lookup) on the recording device, which draws nothing;
// - EngineFrame/Offscreen: the same through SDL_Renderer's OpenGL driver under
//   SDL's offscreen video driver, presented each frame. Its CPU time is the
//   main thread's: our code plus SDL's and the GL driver's submission work
//   (Mesa rasterises on threads of its own).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"

using namespace Quorvane::Engine;

namespace {

const char* const kTexts[] = {"WAVE 12 STARTS IN 0:42", "HP 45 / 60",         "SUBMITTING ORDER...",
                              "Field medic, level 3",   "FOOD 1,240 (+36/H)", "HOLD THE LINE"};

void DrawFrame(PixelCanvas& c, const Texture2D& sprite) {
  for (int i = 0; i < 2000; ++i) {
    c.Sprite(&sprite, {static_cast<float>(20 + (i % 50) * 26), static_cast<float>(60 + (i / 50) * 20)}, 1.0f,
             std::nullopt, (i & 1) != 0);
  }
  for (int i = 0; i < 2000; ++i) {
    c.Fill((i % 80) * 17, (i / 80) * 34, 15, 30, Color(20 + i % 200, 40, 60, 255));
  }
  for (int i = 0; i < 200; ++i) {
    const int sizeClass = 1 + i % 3;
    c.Text(kTexts[i % 6], 10 + (i % 5) * 270, 10 + (i / 5) * 21, (i % 4 == 0) ? c.Accent : c.Ink, sizeClass, 40);
  }
}

std::unique_ptr<Texture2D> SpriteTexture(GraphicsDevice& device) {
  auto texture = device.CreateTexture(24, 36);
  std::vector<Color> texels(24 * 36, Color(120, 90, 60, 255));
  texture->SetData(texels);
  return texture;
}

void Run(benchmark::State& state, GraphicsDevice& device) {
  PixelCanvas canvas(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), false);
  if (!canvas.Regular) {
    state.SkipWithError("no fonts in the art folder " QUORVANE_ART_DIR);
    return;
  }
  const auto sprite = SpriteTexture(device);
  for (int warm = 0; warm < 3; ++warm) {  // glyphs rasterised, batches sized
    canvas.Begin();
    DrawFrame(canvas, *sprite);
    canvas.End();
    device.Present();
  }
  for (auto _ : state) {
    canvas.Begin();
    DrawFrame(canvas, *sprite);
    canvas.End();
    device.Present();
  }
  state.counters["quads/frame"] = benchmark::Counter(4000 + 200.0 * 14);  // about 14 glyphs a run
}

void EngineFrameRecording(benchmark::State& state) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  Run(state, device);
}

void EngineFrameOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.Title = "engine frame benchmark";
  settings.Hidden = true;
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlGraphicsDevice> device;
  try {
    window = std::make_unique<GameWindow>(settings);
    device = std::make_unique<SdlGraphicsDevice>(*window, false);
  } catch (const PlatformError& e) {
    state.SkipWithError(e.what());
    return;
  }
  Run(state, *device);
}

}  // namespace

BENCHMARK(EngineFrameRecording)->Name("EngineFrame/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameOffscreen)->Name("EngineFrame/Offscreen")->Unit(benchmark::kMicrosecond);
