// Main-thread CPU per frame of each section of the CAMP tab's DEPOTS view with
// the generated company of 60 troops given 10 forward depots, 200 spare items
// at home and 30 caravans in flight, on the recording device with the
// generated art and fonts (our code alone, no GPU), once its glyphs are cached:
// - Depots/<section>: the frame (depot tabs, chip, stock line, runner row),
//   the section and the caravan list;
// - Depots/<section>/Offscreen: the same through SDL_Renderer's OpenGL driver
//   under the offscreen video driver, with the draw calls per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "Brindlemoor/camp/CampScreen.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::CampView;
using Brindlemoor::ZivurUvuv;

namespace {

const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& Company() {
  static const auto state = [] {
    auto s = Brindlemoor::Fixtures::MakeCompanyState(60, 1);
    // The generated company already has 5 caravans in flight.
    Brindlemoor::Fixtures::PrepareDepots(s.Mut(), 10, 200, 25);
    return s;
  }();
  return state;
}

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, int section) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  game->State = Company();
  game->Online = true;
  game->Tab = Brindlemoor::GameTab::Camp;
  game->Camp->Open(CampView::Depots);
  game->Camp->DepotZone = 1;
  game->Camp->DepotSection = section;
  return game;
}

void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  ClientBench::ContentFrame(device, g, [](ZivurUvuv& game) { game.DrawCamp(); });
}

void Run(benchmark::State& state, int section) {
  ClientBench::Recording(
      state, [section](GraphicsDevice& device) { return Game(device, section); }, Frame);
}

void Offscreen(benchmark::State& state, int section) {
  ClientBench::Offscreen(
      state, "depots benchmark", [section](GraphicsDevice& device) { return Game(device, section); }, Frame);
}

}  // namespace

BENCHMARK_CAPTURE(Run, order, 0)->Name("Depots/Order")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, gear, 1)->Name("Depots/Gear")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, transfer, 2)->Name("Depots/Transfer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, rules, 3)->Name("Depots/Rules")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, order, 0)->Name("Depots/Order/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, gear, 1)->Name("Depots/Gear/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, transfer, 2)->Name("Depots/Transfer/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, rules, 3)->Name("Depots/Rules/Offscreen")->Unit(benchmark::kMicrosecond);
