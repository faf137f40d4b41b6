// Main-thread CPU per frame of the roster panel with 60 troops of the generated
// company, on the recording device with the generated art and fonts (our code
// alone, no GPU), once its portraits and glyphs are cached:
// - Company/Roster/<sort>: the panel (filter tabs with their counts, the sorted
//   list, nine rows with portrait, name, status, job line and health strip);
// - Company/RosterAndDossier: the roster beside the dossier's frame with a
//   troop selected (section tabs, status chip, health, key hint);
// - Company/Roster/Offscreen, Company/RosterAndDossier/Offscreen: the same
//   through SDL_Renderer's OpenGL driver under the offscreen video driver, with
//   the draw calls per frame and the recording figure beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Brindlemoor/company/RosterScreen.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, const std::string& sort) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  static const auto state = Brindlemoor::Fixtures::MakeCompanyState(60, 1);
  game->State = state;
  game->Roster->RosterSort = sort;
  game->Tab = Brindlemoor::GameTab::Personnel;
  game->SelectedId = state->Troops[3]->Id().Get();
  return game;
}

void Frame(GraphicsDevice& device, ZivurUvuv& g, bool dossier) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  if (dossier) g.DrawDossier();
  g.DrawRoster(g.State);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

void Run(benchmark::State& state, const std::string& sort, bool dossier) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, sort);
  ClientBench::Warm(device, *g, [dossier](GraphicsDevice& d, ZivurUvuv& game) { Frame(d, game, dossier); });
  const std::size_t quads = device.SpriteCount;
  for (auto _ : state) Frame(device, *g, dossier);
  state.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / state.iterations();
}

void Offscreen(benchmark::State& state, bool dossier) {
  ClientBench::Offscreen(
      state, "roster benchmark", [](GraphicsDevice& device) { return Game(device, "ROSTER"); },
      [dossier](GraphicsDevice& d, ZivurUvuv& game) { Frame(d, game, dossier); });
}

}  // namespace

BENCHMARK_CAPTURE(Offscreen, roster, false)->Name("Company/Roster/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, dossier, true)->Name("Company/RosterAndDossier/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, roster, std::string("ROSTER"), false)
    ->Name("Company/Roster/ROSTER")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, name, std::string("NAME"), false)->Name("Company/Roster/NAME")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, job, std::string("JOB"), false)->Name("Company/Roster/JOB")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, health, std::string("HEALTH"), false)
    ->Name("Company/Roster/HEALTH")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, dossier, std::string("ROSTER"), true)
    ->Name("Company/RosterAndDossier")
    ->Unit(benchmark::kMicrosecond);
