// Main-thread CPU per frame of the dossier's PROFILE and WORK sections on the
// recording device, with the built art and fonts, for the forge artisan of the
// generated company (every recipe of the catalogue, a craft under way and a
// 20-order queue; the recipe shown is a special one with its full card):
// - Dossier/Profile/Recording, Dossier/Work/Recording: the section alone;
// - Dossier/<section>/Offscreen: the same through SDL_Renderer's OpenGL driver
//   under the offscreen video driver, with draw calls and the recording figure.
#include <benchmark/benchmark.h>

#include <memory>

#include "Brindlemoor/company/WorkSection.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
using ClientBench::ThreadSeconds;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, bool work) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  auto state = Brindlemoor::Fixtures::MakeCompanyState(64, 1);
  const auto ids = Brindlemoor::Fixtures::PrepareDossierTroops(state.Mut());
  game->State = state;
  game->Online = true;
  game->Tab = work ? Brindlemoor::GameTab::Work : Brindlemoor::GameTab::Personnel;
  game->SelectedId = ids.at(2);
  const auto recipes = Quorvane::Content::CraftRecipeContent::For("forge-artisan");
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (!recipes[i]->Basic()) game->WorkView->RecipeIndex = static_cast<int>(i);
  }
  return game;
}

// The section as the dossier draws it: 44 px below the game area.
template <bool Work>
void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset + Point{0, 44};
  if (Work) {
    g.DrawTroopWork();
  } else {
    g.DrawPersonnel();
  }
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

template <bool Work>
void Section(benchmark::State& s) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, Work);
  ClientBench::DrawUntilIdle(device, *g, Frame<Work>, 200);
  double cpu = 0;
  std::int64_t frames = 0;
  for (auto _ : s) {
    const double start = ThreadSeconds();
    Frame<Work>(device, *g);
    cpu += ThreadSeconds() - start;
    ++frames;
  }
  s.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0;
}

template <bool Work>
void Offscreen(benchmark::State& s) {
  ClientBench::Offscreen(
      s, "dossier benchmark", [](GraphicsDevice& device) { return Game(device, Work); }, Frame<Work>);
}

}  // namespace

BENCHMARK(Section<false>)->Name("Dossier/Profile/Recording")->Unit(benchmark::kMillisecond);
BENCHMARK(Section<true>)->Name("Dossier/Work/Recording")->Unit(benchmark::kMillisecond);
BENCHMARK(Offscreen<false>)->Name("Dossier/Profile/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK(Offscreen<true>)->Name("Dossier/Work/Offscreen")->Unit(benchmark::kMicrosecond);
