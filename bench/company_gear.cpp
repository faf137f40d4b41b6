// Main-thread CPU per frame of the GEAR section (300 company items, both
// views) and of the RECRUIT view, for a troop of the generated company, with
// the built art and fonts:
// - Gear/Equip/Recording, Gear/Trade/Recording, Recruit/Recording: on the
//   recording device;
// - .../Offscreen: the same through SDL_Renderer's OpenGL driver under the
//   offscreen video driver, with draw calls and the recording figure.
#include <benchmark/benchmark.h>

#include <memory>

#include "Brindlemoor/company/GearSection.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

enum class View { Equip, Trade, Recruit };

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, View view) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  // 75 troops carry 4 items each: 300 company items.
  auto state = Brindlemoor::Fixtures::MakeCompanyState(75, 1);
  auto& troop = state->Troops[1].Mut();
  troop.Kind = "Person";
  troop.JobId = "shield-bearer";
  troop.Health = troop.MaxHealth;
  game->State = state;
  game->Online = true;
  game->SelectedId = troop.Id().Get();
  game->Tab = view == View::Recruit ? Brindlemoor::GameTab::Recruit : Brindlemoor::GameTab::Gear;
  game->GearView->GearTrade = view == View::Trade;
  game->GearView->AllGear = true;  // the list sorts all 300 items
  game->GearView->SelectedItemId = state->Equipment->Items[3]->Id.Get();
  return game;
}

void Frame(GraphicsDevice& device, ZivurUvuv& g, View view) {
  g.Canvas->Begin();
  if (view == View::Recruit) {
    g.Canvas->Offset = ZivurUvuv::ContentOffset;
    g.DrawRecruitment();
  } else {
    g.Canvas->Offset = ZivurUvuv::ContentOffset + Point{0, 44};
    g.DrawGear();
  }
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

void Recording(benchmark::State& s, View view) {
  ClientBench::Recording(
      s, [view](GraphicsDevice& device) { return Game(device, view); },
      [view](GraphicsDevice& device, ZivurUvuv& g) { Frame(device, g, view); });
}

void Offscreen(benchmark::State& s, View view) {
  ClientBench::Offscreen(
      s, "gear benchmark", [view](GraphicsDevice& device) { return Game(device, view); },
      [view](GraphicsDevice& device, ZivurUvuv& g) { Frame(device, g, view); });
}

}  // namespace

BENCHMARK_CAPTURE(Recording, equip, View::Equip)->Name("Gear/Equip/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, trade, View::Trade)->Name("Gear/Trade/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, recruit, View::Recruit)->Name("Recruit/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, equip, View::Equip)->Name("Gear/Equip/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, trade, View::Trade)->Name("Gear/Trade/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, recruit, View::Recruit)->Name("Recruit/Offscreen")->Unit(benchmark::kMicrosecond);
