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

#include <cstdlib>
#include <ctime>
#include <memory>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;

namespace {

class NoStore final : public Brindlemoor::IClientStore {
 public:
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  void Write(const std::string&, const std::string&) override {}
  void Delete(const std::string&) override {}
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Brindlemoor::ClientHost host;
  host.Store = std::make_shared<NoStore>();
  auto game = std::make_unique<ZivurUvuv>(std::vector<std::string>{}, host);
  game->Canvas = std::make_unique<PixelCanvas>(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), false);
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

void Warm(GraphicsDevice& device, ZivurUvuv& g) {
  for (int i = 0; i < 5000 && !(i > 3 && g.Canvas->Art->Idle()); ++i) Frame(device, g);
  for (int i = 0; i < 3; ++i) Frame(device, g);
}

double RecordingSecondsPerFrame(float zoom, int frames) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, zoom);
  Warm(device, *g);
  const double start = ThreadSeconds();
  for (int i = 0; i < frames; ++i) Frame(device, *g);
  return (ThreadSeconds() - start) / frames;
}

void Recording(benchmark::State& state, float zoom) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, zoom);
  Warm(device, *g);
  const std::size_t quads = device.SpriteCount;
  for (auto _ : state) Frame(device, *g);
  state.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / state.iterations();
}

void Offscreen(benchmark::State& state, float zoom) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.Title = "field tab benchmark";
  settings.Hidden = true;
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlGraphicsDevice> device;
  try {
    window = std::make_unique<GameWindow>(settings);
    device = std::make_unique<SdlGraphicsDevice>(*window, false);
  } catch (const PlatformError& e) {
    state.SkipWithError(e.what());
    return;
  }
  auto g = Game(*device, zoom);
  Warm(*device, *g);
  const std::size_t calls = device->DrawCalls();
  const double start = ThreadSeconds();
  for (auto _ : state) Frame(*device, *g);
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["draws/frame"] = static_cast<double>(device->DrawCalls() - calls) / state.iterations();
  state.counters["cpu_us"] = perFrame * 1e6;
  state.counters["recording_us"] = RecordingSecondsPerFrame(zoom, 200) * 1e6;
  g->Canvas.reset();
}

}  // namespace

BENCHMARK_CAPTURE(Recording, z06, 0.6f)->Name("FieldTab/0.6/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z06, 0.6f)->Name("FieldTab/0.6/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, z17, 1.7f)->Name("FieldTab/1.7/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z17, 1.7f)->Name("FieldTab/1.7/Offscreen")->Unit(benchmark::kMicrosecond);
