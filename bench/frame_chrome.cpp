// Main-thread CPU of the game frame's own parts over the generated company
// (64 troops), on the recording device:
// - Frame/Attention: building the needs-attention list (the FIELD tab builds
//   it twice a frame: for the tab's count and for the panel);
// - Frame/HeaderBarAttention: one frame's header, command bar (with its count)
//   and attention panel, as the FIELD tab draws them.
#include <benchmark/benchmark.h>

#include <memory>

#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device) {
  auto game = ClientBench::MakeGame(device, nullptr);
  static const auto state = Brindlemoor::Fixtures::MakeCompanyState(64, 7, 2);
  game->State = state;
  return game;
}

void Attention(benchmark::State& s) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto game = Game(device);
  std::size_t entries = 0;
  for (auto _ : s) {
    auto items = game->Attention(game->State);
    entries = items.size();
    benchmark::DoNotOptimize(items);
  }
  s.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(Attention)->Name("Frame/Attention")->Unit(benchmark::kMicrosecond);

void HeaderBarAttention(benchmark::State& s) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto game = Game(device);
  for (auto _ : s) {
    game->Canvas->Begin();
    game->FieldPanelRects.clear();
    game->Canvas->Offset = ZivurUvuv::ContentOffset;
    game->DrawAttention(game->State, 1346, 224);
    game->Canvas->Offset = {0, 0};
    game->DrawHeader(game->State);
    game->DrawCommandBar();
    game->Canvas->End();
  }
  s.counters["quads/frame"] =
      benchmark::Counter(static_cast<double>(device.SpriteCount), benchmark::Counter::kAvgIterations);
}
BENCHMARK(HeaderBarAttention)->Name("Frame/HeaderBarAttention")->Unit(benchmark::kMicrosecond);

}  // namespace
