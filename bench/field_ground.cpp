// Main-thread CPU per frame of the battlefield (ground layers, clutter, empty
// sites and both passes of the drawables) over a zone of the generated
// company, at the field camera's zooms 0.6, 1.2 and 1.7, once its masks,
// materials and sprites are built:
// - Field/Ground/<zoom>/Recording: our code alone, on the recording device;
// - Field/Ground/<zoom>/Offscreen: through SDL_Renderer's OpenGL driver under
//   SDL's offscreen video driver, presented each frame; with the draw calls per
//   frame and the recording figure of the same frames beside it.
// Field/FirstBuild/Offscreen draws a zone whose masks are not built yet, with
// background building, until all its art has arrived, and reports the slowest
// frame's CPU time (the uploads of finished masks land in those frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

class NoStore final : public Brindlemoor::IClientStore {
 public:
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  void Write(const std::string&, const std::string&) override {}
  void Delete(const std::string&) override {}
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, float zoom, bool background) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Brindlemoor::ClientHost host;
  host.Store = std::make_shared<NoStore>();
  auto game = std::make_unique<ZivurUvuv>(std::vector<std::string>{}, host);
  game->Canvas =
      std::make_unique<PixelCanvas>(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), background);
  static const auto state = Brindlemoor::Fixtures::MakeCompanyState(64, 1);
  game->State = state;
  game->Camera.Zoom = zoom;
  game->Camera.Position = ZivurUvuv::Vector2{1140.0f, ZivurUvuv::Bend(100) + 466.0f} - ZivurUvuv::FieldCentre;
  game->ClampCamera();
  return game;
}

// One frame of the battlefield as the game frame draws it on the FIELD tab
// with its front pass.
void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.DrawBattlefield(g.State->Zone, false, true);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

void Warm(GraphicsDevice& device, ZivurUvuv& g) {
  for (int i = 0; i < 5000 && !(i > 3 && g.Canvas->Art->Idle()); ++i) Frame(device, g);
  for (int i = 0; i < 3; ++i) Frame(device, g);
}

double RecordingSecondsPerFrame(float zoom, int frames) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, zoom, false);
  Warm(device, *g);
  const double start = ThreadSeconds();
  for (int i = 0; i < frames; ++i) Frame(device, *g);
  return (ThreadSeconds() - start) / frames;
}

void Recording(benchmark::State& state, float zoom) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, zoom, false);
  Warm(device, *g);
  const std::size_t quads = device.SpriteCount;
  for (auto _ : state) Frame(device, *g);
  state.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / state.iterations();
}

struct Window {
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlGraphicsDevice> device;
};

Window OpenWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.Title = "field benchmark";
  settings.Hidden = true;
  Window w;
  try {
    w.window = std::make_unique<GameWindow>(settings);
    w.device = std::make_unique<SdlGraphicsDevice>(*w.window, false);
  } catch (const PlatformError& e) {
    state.SkipWithError(e.what());
  }
  return w;
}

void Offscreen(benchmark::State& state, float zoom) {
  Window w = OpenWindow(state);
  if (!w.device) return;
  auto g = Game(*w.device, zoom, false);
  Warm(*w.device, *g);
  const std::size_t calls = w.device->DrawCalls();
  const double start = ThreadSeconds();
  for (auto _ : state) Frame(*w.device, *g);
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["draws/frame"] = static_cast<double>(w.device->DrawCalls() - calls) / state.iterations();
  state.counters["cpu_us"] = perFrame * 1e6;
  const double engine = RecordingSecondsPerFrame(zoom, 200);
  state.counters["recording_us"] = engine * 1e6;
  g->Canvas.reset();
}

void FirstBuild(benchmark::State& state) {
  Window w = OpenWindow(state);
  if (!w.device) return;
  for (auto _ : state) {
    auto g = Game(*w.device, 0.6f, true);
    double slowest = 0;
    int frames = 0;
    Frame(*w.device, *g);  // the first frame queues everything
    do {
      const double start = ThreadSeconds();
      Frame(*w.device, *g);
      slowest = std::max(slowest, ThreadSeconds() - start);
      ++frames;
    } while (!g->Canvas->Art->Idle() && frames < 100000);
    state.counters["slowest_frame_ms"] = slowest * 1e3;
    state.counters["frames_to_idle"] = frames;
    g->Canvas.reset();
  }
}

}  // namespace

BENCHMARK_CAPTURE(Recording, z06, 0.6f)->Name("Field/Ground/0.6/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z06, 0.6f)->Name("Field/Ground/0.6/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, z12, 1.2f)->Name("Field/Ground/1.2/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z12, 1.2f)->Name("Field/Ground/1.2/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, z17, 1.7f)->Name("Field/Ground/1.7/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z17, 1.7f)->Name("Field/Ground/1.7/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstBuild)->Name("Field/FirstBuild/Offscreen")->Iterations(1)->Unit(benchmark::kMillisecond);
