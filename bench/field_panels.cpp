// Main-thread CPU per frame of the FIELD tab with every panel open (wave bar,
// orders panel with the withdrawal doctrine and the soldier's orders, squad
// plan, defense strip with its chips, ticker, needs-attention list) beside the
// same tab with the panels closed, over the generated company cut to 60 troops
// in squad cells and 80 enemies, at zoom 1.2 with the art built:
// - FieldPanels/<open|closed>/Recording: our code alone, on the recording
//   device, with the quads per frame;
// - FieldPanels/<open|closed>/Offscreen: through SDL_Renderer's OpenGL driver
//   under SDL's offscreen video driver, with the draw calls per frame.
// The panels' cost is the difference between the open and closed figures.
#include <benchmark/benchmark.h>

#include <memory>

#include "Brindlemoor/field/FieldScreen.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;

namespace {

// 60 troops alive in squad cells (five of each slot), one of them selected, and 80 living enemies.
Ref<CompanyState> LaneState() {
  auto state = Brindlemoor::Fixtures::MakeCompanyState(64, 1);
  auto& s = state.Mut();
  auto troops = Quorvane::Core::List<Ref<Quorvane::Domain::TroopState>>::New();
  for (std::size_t i = 0; i < 60 && i < s.Troops.size(); ++i) {
    auto t = s.Troops[i];
    t.Mut().Squad = static_cast<int>(i % 12);
    t.Mut().Cell = static_cast<int>(i / 12);
    t.Mut().Health = t->MaxHealth > 1 ? t->MaxHealth - 1 : 1;
    t.Mut().March = nullptr;
    troops.Add(t);
  }
  s.Troops = troops;
  auto enemies = Quorvane::Core::List<Ref<Quorvane::Domain::EnemyState>>::New();
  for (std::size_t i = 0; i < 80 && i < s.Enemies.size(); ++i) {
    auto e = s.Enemies[i];
    e.Mut().Health = e->MaxHealth > 2 ? e->MaxHealth / 2 : 1;
    enemies.Add(e);
  }
  s.Enemies = enemies;
  return state;
}

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, bool open) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  static const auto state = LaneState();
  game->State = state;
  game->Camera.Zoom = 1.2f;
  const ZivurUvuv::Vector2 w = ZivurUvuv::SquadCellLayout(state->Formation->Section * 4, 4, 1);
  game->Camera.Position = ZivurUvuv::Vector2{1240.0f - w.X, ZivurUvuv::Bend(w.X) + w.Y} - ZivurUvuv::FieldCentre;
  game->ClampCamera();
  if (!state->Troops.empty()) game->SelectedId = state->Troops[0]->Id().Get();
  game->RosterOpen = open;
  game->FieldView->Orders.OrdersOpen = open;
  return game;
}

// One frame of the FIELD tab as the game frame draws it; closed: without the
// panels over the field.
void Frame(GraphicsDevice& device, ZivurUvuv& g, bool open) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.DrawBattlefield(g.State->Zone, false, false);
  g.DrawDefense();
  if (open) g.DrawFieldPanels(g.State);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

auto Scene(bool open) {
  return [open](GraphicsDevice& device) { return Game(device, open); };
}
auto Drawing(bool open) {
  return [open](GraphicsDevice& device, ZivurUvuv& g) { Frame(device, g, open); };
}

void Recording(benchmark::State& state, bool open) { ClientBench::Recording(state, Scene(open), Drawing(open)); }

void Offscreen(benchmark::State& state, bool open) {
  ClientBench::Offscreen(state, "field panels benchmark", Scene(open), Drawing(open));
}

}  // namespace

BENCHMARK_CAPTURE(Recording, open, true)->Name("FieldPanels/open/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, closed, false)->Name("FieldPanels/closed/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, open, true)->Name("FieldPanels/open/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, closed, false)->Name("FieldPanels/closed/Offscreen")->Unit(benchmark::kMicrosecond);
