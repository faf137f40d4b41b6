// Units on the field with the shipped art on a real device: soldiers in their
// squad cells, enemies on the road, workers, health pips, the road sections
// overlay and a portrait, written as PNGs into the build folder (field-shots/)
// to be looked at.
#include <filesystem>

#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Quorvane::Engine::Vector2;

TEST_F(FieldTest, UnitsScreenshotsAtTwoZooms) {
  OpenScreen("unit screenshots");
  if (!screen) return;
  ZivurUvuv& g = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
  g.Canvas->Accent = ZivurUvuv::Accent;
  g.Canvas->Ink = ZivurUvuv::Ink;
  g.Tab = GameTab::Defense;

  auto state = StateWithTroops({});
  state.Mut().Phase = "Defending";
  state.Mut().Formation.Mut().Ranks = 2;
  const std::vector<std::string> jobs{"pikeman", "shield-bearer", "archer", "field-medic", "sentinel", "recruit"};
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    auto troop = Core::Ref<Domain::TroopState>::New();
    troop.Mut().SetId("soldier-" + std::to_string(i));
    troop.Mut().JobId = jobs[i];
    troop.Mut().Squad = i < 3 ? 0 : 2;
    troop.Mut().Cell = static_cast<int>(i % 3) * 4;
    troop.Mut().Health = i == 4 ? 20 : 60;
    troop.Mut().AttackReadyTick = i == 0 ? 1010 : 0;  // the pikeman struck two ticks ago
    state.Mut().Troops.Add(troop);
  }
  const std::vector<std::string> enemies{"hollow-soldier", "husk-guard", "blightling", "ironhide", "venom-spitter"};
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    auto enemy = Core::Ref<Domain::EnemyState>::New();
    enemy.Mut().Id = "enemy-" + std::to_string(i);
    enemy.Mut().TemplateId = enemies[i];
    enemy.Mut().Health = 10;
    enemy.Mut().MaxHealth = 20;
    enemy.Mut().Position = 30 + 5 * static_cast<float>(i);
    state.Mut().Enemies.Add(enemy);
  }
  g.State = state;
  g.ViewTime = 992;
  const std::filesystem::path folder = std::filesystem::path(QUORVANE_BINARY_DIR) / "field-shots";
  std::filesystem::create_directories(folder);

  for (const float zoom : {0.6f, 1.2f}) {
    g.Camera.Zoom = zoom;
    g.Camera.Position = ZivurUvuv::Vector2{1240.0f - 420.0f, ZivurUvuv::Bend(420) + 466.0f} - ZivurUvuv::FieldCentre;
    g.Canvas->Pointer = {680, 520};
    int animated = 0;
    auto frame = [&] {
      animated = 0;
      g.Canvas->Offset = ZivurUvuv::ContentOffset;
      g.DrawBattlefield(0, false, false);
      g.DrawRoadSections(1);
      for (const auto& troop : g.State->Troops) {
        const Vector2 foot = g.SquadCellPoint(troop->Squad, troop->Cell, 1) + Vector2{8, 14};
        if (g.AnimatedSoldier(troop, foot)) {
          ++animated;
        } else {
          g.UnitSprite(ZivurUvuv::TroopArt(troop), foot, 56, true, std::nullopt);
        }
        g.HealthPip(foot, troop->Health / troop->MaxHealth, 24);
      }
      for (const auto& enemy : g.State->Enemies) {
        const float x = static_cast<float>(ZivurUvuv::SectionOffset(0) + 350) + enemy->Position * 6.2f;
        const Vector2 foot = g.Project({1240.0f - x, ZivurUvuv::Bend(x) + 438 + 24.0f * (enemy->Id == "enemy-1")});
        animated += g.AnimatedEnemy(enemy, foot, 50);
        g.HealthPip(foot, enemy->Health / enemy->MaxHealth, 24);
      }
      auto worker = Core::Ref<Domain::TroopState>::New();
      worker.Mut().SetId("worker");
      worker.Mut().JobId = "builder";
      animated += g.AnimatedWorker(worker, g.Project({1240.0f - 300, ZivurUvuv::Bend(300) + 600}));
      g.Canvas->Offset = {0, 0};
      g.Portrait(g.State->Troops[0]);
    };
    DrawSettled(frame);
    // Every soldier but the recruit (who stands as a sprite) has frames, as do
    // all five enemies and the builder.
    EXPECT_EQ(animated, 11) << "zoom " << zoom;
    g.Canvas->SavePng((folder / (zoom == 0.6f ? "units-0.6.png" : "units-1.2.png")).string());
  }
  g.Canvas.reset();
}

}  // namespace
}  // namespace Brindlemoor::Testing
