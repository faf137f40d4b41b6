#pragma once
// What the FIELD tab's benchmarks share: the generated company cut to a lane of
// 60 troops in squad cells and 80 enemies, a game object with the shipped art
// looking at a point of the field, and one frame of the tab as the game frame
// draws it.
#include <memory>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace FieldBench {

// The generated company cut to 60 troops, every one alive in a squad cell
// (five cells of each of the twelve slots), and 80 living enemies.
inline Quorvane::Core::Ref<Quorvane::Domain::CompanyState> LaneState() {
  using Quorvane::Core::Ref;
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

// The field point (road position turned into the plane, height) of the engaged
// section's front squads, where the lane benchmarks look.
inline Brindlemoor::ZivurUvuv::Vector2 LanePoint(const Quorvane::Domain::CompanyState& state) {
  using Brindlemoor::ZivurUvuv;
  const ZivurUvuv::Vector2 w = ZivurUvuv::SquadCellLayout(state.Formation->Section * 4, 4, 1);
  return {1240.0f - w.X, ZivurUvuv::Bend(w.X) + w.Y};
}

// A game object on `device` with the shipped art, showing `state` at `zoom`
// with the field point `look` at the field's centre (as far as the camera may go).
inline std::unique_ptr<Brindlemoor::ZivurUvuv> MakeGame(
    Quorvane::Engine::GraphicsDevice& device, const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state,
    float zoom, Brindlemoor::ZivurUvuv::Vector2 look) {
  auto game = ClientBench::MakeGame(device, std::make_shared<Quorvane::Engine::DirectoryAssetSource>(QUORVANE_ART_DIR));
  game->State = state;
  game->Camera.Zoom = zoom;
  game->Camera.Position = look - Brindlemoor::ZivurUvuv::FieldCentre;
  game->ClampCamera();
  return game;
}

// One frame of the FIELD tab as the game frame draws it; without panels, the
// panels over the field are left out.
inline void Frame(Quorvane::Engine::GraphicsDevice& device, Brindlemoor::ZivurUvuv& g, bool panels = true) {
  g.Canvas->Begin();
  g.Canvas->Offset = Brindlemoor::ZivurUvuv::ContentOffset;
  g.DrawBattlefield(g.State->Zone, false, false);
  g.DrawDefense();
  if (panels) g.DrawFieldPanels(g.State);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

}  // namespace FieldBench
