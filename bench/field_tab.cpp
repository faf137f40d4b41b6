// Main-thread CPU per frame of the whole FIELD tab (the battlefield without its
// front pass, then the lane: squads and their cells, 60 troops standing in
// them, 80 enemies on the road, summon slots, effects, the front pass and the
// overlay) over the generated company, at zoom 0.6 and 1.7, once its art is
// built:
// - FieldTab/<zoom>/Recording: our code alone, on the recording device, with
//   the quads per frame;
// - FieldTab/<zoom>/Offscreen: through SDL_Renderer's OpenGL driver under
//   SDL's offscreen video driver, presented each frame; with the draw calls per
//   frame and the recording figure of the same frames beside it.
#include <benchmark/benchmark.h>

#include "bench/FieldBench.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, float zoom) {
  static const auto state = FieldBench::LaneState();
  return FieldBench::MakeGame(device, state, zoom, FieldBench::LanePoint(*state));
}

void Frame(GraphicsDevice& device, ZivurUvuv& g) { FieldBench::Frame(device, g); }

// The zoom's scene.
auto Scene(float zoom) {
  return [zoom](GraphicsDevice& device) { return Game(device, zoom); };
}

void Recording(benchmark::State& state, float zoom) { ClientBench::Recording(state, Scene(zoom), Frame); }

void Offscreen(benchmark::State& state, float zoom) {
  ClientBench::Offscreen(state, "field tab benchmark", Scene(zoom), Frame);
}

}  // namespace

BENCHMARK_CAPTURE(Recording, z06, 0.6f)->Name("FieldTab/0.6/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z06, 0.6f)->Name("FieldTab/0.6/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, z17, 1.7f)->Name("FieldTab/1.7/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z17, 1.7f)->Name("FieldTab/1.7/Offscreen")->Unit(benchmark::kMicrosecond);
