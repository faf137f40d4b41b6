// Main-thread CPU per frame of the units on the lane: 60 soldiers in their
// animation frames (static sprites for jobs without frames) and 80 enemies,
// each with its health pip, at the field camera's zooms 0.6 and 1.7, on the
// recording device with the generated art, once every image is built.
#include <benchmark/benchmark.h>

#include <memory>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;

namespace {

// Derives every unit from its loop index, with no random numbers, so both zoom cases get the same
// company.
std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, float zoom) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  auto state = Core::Ref<Domain::CompanyState>::New();
  state.Mut().Phase = "Defending";
  const auto& jobs = ZivurUvuv::TroopFrames();
  for (int i = 0; i < 60; ++i) {
    auto troop = Core::Ref<Domain::TroopState>::New();
    troop.Mut().SetId("soldier-" + std::to_string(i));
    // The index wraps round the frame table, so its jobs repeat in turn. The table must not be
    // empty, since a modulo by zero is undefined.
    troop.Mut().JobId = (jobs.begin() + i % static_cast<int>(jobs.Count()))->first;
    troop.Mut().AttackReadyTick = 1000 + i % 8;
    state.Mut().Troops.Add(troop);
  }
  const auto& kinds = ZivurUvuv::EnemyFrames();
  for (int i = 0; i < 80; ++i) {
    auto enemy = Core::Ref<Domain::EnemyState>::New();
    enemy.Mut().Id = "enemy-" + std::to_string(i);
    enemy.Mut().TemplateId = (kinds.begin() + i % static_cast<int>(kinds.Count()))->first;
    enemy.Mut().Health = 10;
    enemy.Mut().MaxHealth = 20;
    enemy.Mut().Position = static_cast<float>(i);
    enemy.Mut().AttackReadyTick = 1000 + i % 12;
    state.Mut().Enemies.Add(enemy);
  }
  game->State = state;
  // The ready ticks set above start at 1000, so they lie 10 to 17 ahead of this time for troops
  // and 10 to 21 for enemies.
  game->ViewTime = 990;
  game->Camera.Zoom = zoom;
  return game;
}

void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  int i = 0;
  for (const auto& troop : g.State->Troops) {
    // Rows of 20, so 60 soldiers fill three: soldier 45 is in column 5 of row 2, at x 500, y 520.
    const ZivurUvuv::Vector2 foot{300.0f + static_cast<float>(i % 20) * 40, 400.0f + static_cast<float>(i / 20) * 60};
    // A false result means no animation frame was drawn, and the static sprite takes its place.
    if (!g.AnimatedSoldier(troop, foot)) g.UnitSprite(ZivurUvuv::TroopArt(troop), foot, 56, true, std::nullopt);
    g.HealthPip(foot, troop->Health / troop->MaxHealth, 24);
    ++i;
  }
  i = 0;
  for (const auto& enemy : g.State->Enemies) {
    // Rows of 40, so 80 enemies fill two: the last, 79, stands at x 1270, y 650.
    const ZivurUvuv::Vector2 foot{100.0f + static_cast<float>(i % 40) * 30, 600.0f + static_cast<float>(i / 40) * 50};
    g.AnimatedEnemy(enemy, foot, 50);
    g.HealthPip(foot, enemy->Health / enemy->MaxHealth, 24);
    ++i;
  }
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

void Units(benchmark::State& state, float zoom) {
  RecordingGraphicsDevice device;
  // SpriteCount must still count with this off, as the counter at the end depends on it.
  device.Recording = false;
  auto g = Game(device, zoom);
  ClientBench::DrawUntilIdle(device, *g, Frame, 5000);
  // Taken after the warm-up, so that its quads are subtracted from the total below.
  const std::size_t quads = device.SpriteCount;
  for (auto _ : state) {
    // Moves the clock on by a sixtieth of a second per iteration, while ViewTime stays at 990.
    g->Now += 1.0 / 60;
    Frame(device, *g);
  }
  state.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / state.iterations();
}

}  // namespace

BENCHMARK_CAPTURE(Units, Zoom_0_6, 0.6f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Units, Zoom_1_7, 1.7f)->Unit(benchmark::kMicrosecond);
