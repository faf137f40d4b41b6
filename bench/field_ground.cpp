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
#include <memory>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
using ClientBench::ThreadSeconds;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, float zoom, bool background) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), background);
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

// The zoom's scene, its images built up front.
auto Scene(float zoom) {
  return [zoom](GraphicsDevice& device) { return Game(device, zoom, false); };
}

void Recording(benchmark::State& state, float zoom) { ClientBench::Recording(state, Scene(zoom), Frame); }

void Offscreen(benchmark::State& state, float zoom) {
  ClientBench::Offscreen(state, "field benchmark", Scene(zoom), Frame);
}

void FirstBuild(benchmark::State& state) {
  ClientBench::Window w = ClientBench::OpenWindow(state, "field benchmark");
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
