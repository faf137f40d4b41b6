// Main-thread CPU of the game frame's own parts over the generated company
// (64 troops), on the recording device:
// - Frame/Attention: building the needs-attention list (the FIELD tab builds
//   it twice a frame: for the tab's count and for the panel);
// - Frame/HeaderBarAttention: one frame's header, command bar (with its count)
//   and attention panel, as the FIELD tab draws them, without art (texts in
//   the 5 x 7 fallback glyphs, a quad for each of their pixels);
// - Frame/HeaderBarAttention/Art: the same with the shipped skin, fonts and
//   icons, as a player sees it (a quad a glyph, nine a skinned panel);
// - Frame/Whole/Art: the whole frame of the FIELD tab at zoom 0.6 (the
//   camera's start) with the shipped art, the header and bar included.
#include <benchmark/benchmark.h>

#include <memory>

#include "Quorvane.Engine/DirectoryAssetSource.h"

#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, bool art = false) {
  auto game = ClientBench::MakeGame(device, art ? std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR) : nullptr);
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

void HeaderBarAttention(benchmark::State& s, bool art) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto game = Game(device, art);
  auto frame = [](GraphicsDevice&, ZivurUvuv& g) {
    g.Canvas->Begin();
    g.FieldPanelRects.clear();
    g.Canvas->Offset = ZivurUvuv::ContentOffset;
    g.DrawAttention(g.State, 1346, 224);
    g.Canvas->Offset = {0, 0};
    g.DrawHeader(g.State);
    g.DrawCommandBar();
    g.Canvas->End();
  };
  if (art) ClientBench::Warm(device, *game, frame);
  const std::size_t quads = device.SpriteCount;
  for (auto _ : s) frame(device, *game);
  s.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / static_cast<double>(s.iterations());
}
BENCHMARK_CAPTURE(HeaderBarAttention, NoArt, false)->Name("Frame/HeaderBarAttention")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaderBarAttention, Art, true)->Name("Frame/HeaderBarAttention/Art")->Unit(benchmark::kMicrosecond);

void Whole(benchmark::State& s) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto game = Game(device, true);
  game->Camera.Zoom = 0.6f;
  auto frame = [](GraphicsDevice&, ZivurUvuv& g) {
    Quorvane::Engine::GameTime time;
    time.ElapsedSeconds = 1.0 / 60.0;
    g.Draw(time);
  };
  ClientBench::Warm(device, *game, frame);
  const std::size_t quads = device.SpriteCount;
  for (auto _ : s) frame(device, *game);
  s.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / static_cast<double>(s.iterations());
}
BENCHMARK(Whole)->Name("Frame/Whole/Art")->Unit(benchmark::kMicrosecond);

}  // namespace
