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

#include <memory>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;

namespace {

// The generated company cut to 60 troops, every one alive in a squad cell
// (five cells of each of the twelve slots), and 80 living enemies.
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

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, float zoom) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  static const auto state = LaneState();
  game->State = state;
  game->Camera.Zoom = zoom;
  // Centred on the engaged section's front squads.
  const ZivurUvuv::Vector2 w = ZivurUvuv::SquadCellLayout(state->Formation->Section * 4, 4, 1);
  game->Camera.Position = ZivurUvuv::Vector2{1240.0f - w.X, ZivurUvuv::Bend(w.X) + w.Y} - ZivurUvuv::FieldCentre;
  game->ClampCamera();
  return game;
}

// One frame of the FIELD tab as the game frame draws it.
void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.DrawBattlefield(g.State->Zone, false, false);
  g.DrawDefense();
  g.DrawFieldPanels(g.State);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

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
