// Main-thread CPU per frame of each CAMP view with the generated company of 60
// troops (projects, medical batches, refill trips and a selected troop), on the
// recording device with the generated art and fonts (our code alone, no GPU),
// once its images and glyphs are cached:
// - Camp/Facilities: builder and site lines, six facility cards with their art,
//   projects and overtime;
// - Camp/Operations: work assignment, recovery rows, medical workshop and the
//   compounding allowance;
// - Camp/MedicBags: the selected medic's pouch and policy editor and the trips;
// - Camp/<view>/Offscreen: the same through SDL_Renderer's OpenGL driver under
//   the offscreen video driver, with the draw calls per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Brindlemoor/camp/CampScreen.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::CampView;
using Brindlemoor::ZivurUvuv;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, CampView view) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  static const auto state = Brindlemoor::Fixtures::MakeCompanyState(60, 1);
  game->State = state;
  game->Online = true;
  game->Tab = Brindlemoor::GameTab::Camp;
  game->Camp->Open(view);
  // The medic view shows a field medic's pouch; the others a troop of the list.
  std::string selected = state->Troops[3]->Id().Get();
  if (view == CampView::MedicBags) {
    for (const auto& troop : state->Troops) {
      if (troop && troop->Health > 0 &&
          Quorvane::Content::AbilityContent::InDiscipline(troop->JobId, "Field medicine")) {
        selected = troop->Id().Get();
        break;
      }
    }
  }
  game->SelectedId = selected;
  return game;
}

void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  ClientBench::ContentFrame(device, g, [](ZivurUvuv& game) { game.DrawCamp(); });
}

void Run(benchmark::State& state, CampView view) {
  ClientBench::Recording(
      state, [view](GraphicsDevice& device) { return Game(device, view); }, Frame);
}

void Offscreen(benchmark::State& state, CampView view) {
  ClientBench::Offscreen(
      state, "camp benchmark", [view](GraphicsDevice& device) { return Game(device, view); }, Frame);
}

}  // namespace

BENCHMARK_CAPTURE(Run, facilities, CampView::Facilities)->Name("Camp/Facilities")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, operations, CampView::Operations)->Name("Camp/Operations")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, medic_bags, CampView::MedicBags)->Name("Camp/MedicBags")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, facilities, CampView::Facilities)
    ->Name("Camp/Facilities/Offscreen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, operations, CampView::Operations)
    ->Name("Camp/Operations/Offscreen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, medic_bags, CampView::MedicBags)
    ->Name("Camp/MedicBags/Offscreen")
    ->Unit(benchmark::kMicrosecond);
