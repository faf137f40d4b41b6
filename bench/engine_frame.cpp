// Main-thread CPU per canvas frame, with the generated skin and fonts, for two
// scenes:
// - the busy screen: 12 panels, 300 fills, 300 sprites and 120 text runs;
// - the stress scene: 2,000 sprites, 2,000 fills and 200 text runs.
// Each scene runs twice:
// - EngineFrame/<scene>/Recording: our code alone (canvas, sprite batch, text
//   layout and glyph lookup) on the recording device, which draws nothing;
// - EngineFrame/<scene>/Offscreen: the same through SDL_Renderer's OpenGL driver
//   under SDL's offscreen video driver, presented each frame. Its CPU time is
//   the main thread's: our code plus SDL's and the GL driver's submission work
//   (Mesa rasterises on threads of its own). Its counters give the draw calls
//   (SDL_RenderGeometry) per frame and the ratio of its CPU time to the same
//   frames on the recording device, measured in the same run.
// EngineFrame/DriverQuads/Offscreen/<quads>/<w>/<h> gives what the driver alone
// costs the main thread per quad (plain fills, one texture, one call): the
// least any scene of that many quads can cost on the driver it runs on.
// EngineFrame/Fit/<characters> cuts a line of that many characters to 300
// canvas pixels with an ellipsis (PixelCanvas::Fit, no layout cache).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"
#include "Quorvane.Engine/Platform/SpriteBatch.h"

using namespace Quorvane::Engine;

namespace {

const char* const kTexts[] = {"WAVE 12 STARTS IN 0:42", "HP 45 / 60",         "SUBMITTING ORDER...",
                              "Field medic, level 3",   "FOOD 1,240 (+36/H)", "HOLD THE LINE"};

using Scene = void (*)(PixelCanvas&, const Texture2D&);

// A screen of the game at its busiest: panels with headings, rows of fills,
// the figures of a field and their labels.
void BusyScreen(PixelCanvas& c, const Texture2D& sprite) {
  for (int i = 0; i < 12; ++i) c.Panel(10 + (i % 4) * 340, 10 + (i / 4) * 280, 330, 270, (i & 1) != 0);
  for (int i = 0; i < 300; ++i) {
    c.Fill(20 + (i % 30) * 44, 40 + (i / 30) * 80, 40, 6, Color(20 + i % 200, 40, 60, 255));
  }
  for (int i = 0; i < 300; ++i) {
    c.Sprite(&sprite, {static_cast<float>(30 + (i % 30) * 44), static_cast<float>(90 + (i / 30) * 80)}, 1.0f,
             std::nullopt, (i & 1) != 0);
  }
  for (int i = 0; i < 120; ++i) {
    const int sizeClass = 1 + i % 3;
    c.Text(kTexts[i % 6], 20 + (i % 4) * 340, 20 + (i / 4) * 28, (i % 4 == 0) ? c.Accent : c.Ink, sizeClass, 40);
  }
}

void StressScene(PixelCanvas& c, const Texture2D& sprite) {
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

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Rig {
  std::unique_ptr<PixelCanvas> canvas;
  std::unique_ptr<Texture2D> sprite;
};

// A canvas with the shipped art and a few frames drawn (glyphs rasterised,
// batches sized); nullptr canvas when the art folder has no fonts.
Rig Open(GraphicsDevice& device, Scene scene) {
  Rig rig;
  rig.canvas = std::make_unique<PixelCanvas>(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), false);
  if (!rig.canvas->Regular) {
    rig.canvas.reset();
    return rig;
  }
  rig.sprite = SpriteTexture(device);
  for (int warm = 0; warm < 3; ++warm) {
    rig.canvas->Begin();
    scene(*rig.canvas, *rig.sprite);
    rig.canvas->End();
    device.Present();
  }
  return rig;
}

void Frame(GraphicsDevice& device, Rig& rig, Scene scene) {
  rig.canvas->Begin();
  scene(*rig.canvas, *rig.sprite);
  rig.canvas->End();
  device.Present();
}

// Main-thread CPU seconds per frame of the scene on the recording device.
double RecordingSecondsPerFrame(Scene scene, int frames) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  Rig rig = Open(device, scene);
  if (!rig.canvas) return 0;
  const double start = ThreadSeconds();
  for (int i = 0; i < frames; ++i) Frame(device, rig, scene);
  return (ThreadSeconds() - start) / frames;
}

void Recording(benchmark::State& state, Scene scene) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  Rig rig = Open(device, scene);
  if (!rig.canvas) {
    state.SkipWithError("no fonts in the art folder " QUORVANE_ART_DIR);
    return;
  }
  const std::size_t quads = device.SpriteCount;
  for (auto _ : state) Frame(device, rig, scene);
  state.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / state.iterations();
}

// A hidden window with its SDL device under the offscreen driver; false (and
// the benchmark skipped with the reason) where none can be had.
bool OpenOffscreen(benchmark::State& state, std::unique_ptr<GameWindow>& window,
                   std::unique_ptr<SdlGraphicsDevice>& device) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.Title = "engine frame benchmark";
  settings.Hidden = true;
  try {
    window = std::make_unique<GameWindow>(settings);
    device = std::make_unique<SdlGraphicsDevice>(*window, false);
  } catch (const PlatformError& e) {
    state.SkipWithError(e.what());
    return false;
  }
  return true;
}

void Offscreen(benchmark::State& state, Scene scene) {
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlGraphicsDevice> device;
  if (!OpenOffscreen(state, window, device)) return;
  Rig rig = Open(*device, scene);
  if (!rig.canvas) {
    state.SkipWithError("no fonts in the art folder " QUORVANE_ART_DIR);
    return;
  }
  const std::size_t calls = device->DrawCalls();
  const double start = ThreadSeconds();
  for (auto _ : state) Frame(*device, rig, scene);
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  const auto frames = static_cast<double>(state.iterations());
  // The canvas frame and the copy of the canvas into the back buffer.
  state.counters["draws/frame"] = static_cast<double>(device->DrawCalls() - calls) / frames;
  const double engine = RecordingSecondsPerFrame(scene, 200);
  state.counters["engine_us"] = engine * 1e6;
  state.counters["x_engine"] = engine > 0 ? perFrame / engine : 0;
}

// The driver's own cost per quad: range(0) quads of range(1) x range(2) pixels
// (a grid over the window), one texture, one blend state, straight into the
// back buffer through the sprite batch and the device, presented each frame.
// Its "us/quad" is the main thread's CPU per quad: what a scene of that many
// quads costs at least on this driver, whatever the engine does before it.
void DriverQuads(benchmark::State& state) {
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlGraphicsDevice> device;
  if (!OpenOffscreen(state, window, device)) return;
  const auto count = static_cast<int>(state.range(0));
  const auto w = static_cast<int>(state.range(1));
  const auto h = static_cast<int>(state.range(2));
  auto white = device->CreateTexture(1, 1);
  const Color texel = Color::White();
  white->SetData(std::span<const Color>(&texel, 1));
  const Rectangle view = device->Viewport();
  const int columns = std::max(1, view.Width / (w + 2));
  const int rows = std::max(1, view.Height / (h + 2));
  SpriteBatch batch(*device);
  auto frame = [&] {
    device->Clear(Color(11, 12, 14));
    batch.Begin(BlendState::AlphaBlend(), SamplerState::PointClamp());
    for (int i = 0; i < count; ++i) {
      const int cell = i % (columns * rows);
      batch.Draw(*white, Rectangle{(cell % columns) * (w + 2), (cell / columns) * (h + 2), w, h},
                 Color(20 + i % 200, 40, 60, 255));
    }
    batch.End();
    device->Present();
  };
  for (int warm = 0; warm < 3; ++warm) frame();
  const double start = ThreadSeconds();
  for (auto _ : state) frame();
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["us/quad"] = perFrame * 1e6 / count;
}

// One over-long line cut to a narrow width, measured afresh every time.
void FitLine(benchmark::State& state) {
  RecordingGraphicsDevice device(1360, 860);
  PixelCanvas canvas(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), false);
  const Font font = canvas.Face("x", canvas.Ink, 1).Font;
  std::string line;
  while (line.size() < static_cast<std::size_t>(state.range(0))) line += "Hold the line at the ford. ";
  line.resize(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PixelCanvas::Fit(font, line, 300, canvas.Scale));
}

}  // namespace

BENCHMARK(DriverQuads)
    ->Name("EngineFrame/DriverQuads/Offscreen")
    ->Args({7000, 15, 30})
    ->Args({7000, 2, 2})
    ->Args({1000, 15, 30})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FitLine)->Name("EngineFrame/Fit")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, BusyScreen, BusyScreen)
    ->Name("EngineFrame/BusyScreen/Recording")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, BusyScreen, BusyScreen)
    ->Name("EngineFrame/BusyScreen/Offscreen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, StressScene, StressScene)
    ->Name("EngineFrame/StressScene/Recording")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, StressScene, StressScene)
    ->Name("EngineFrame/StressScene/Offscreen")
    ->Unit(benchmark::kMicrosecond);
