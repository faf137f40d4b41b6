// Main-thread CPU per frame of the dossier's ABILITIES section on the recording
// device, with the built art and fonts, for a troop of the generated company
// whose curriculum is full (it has held every job, so it sees every technique)
// and who has a slotted active selected, so the order editor is drawn too:
// - Abilities/Techniques/Recording: the technique list, detail and loadout;
// - Abilities/Progression/Recording: the progression view with its rank list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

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

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, bool progression) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Brindlemoor::ClientHost host;
  host.Store = std::make_shared<NoStore>();
  auto game = std::make_unique<ZivurUvuv>(std::vector<std::string>{}, host);
  game->Canvas = std::make_unique<PixelCanvas>(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR), false);
  auto state = Brindlemoor::Fixtures::MakeCompanyState(64, 1);
  auto& troop = state->Troops[0].Mut();
  troop.JobId = "shield-bearer";
  troop.Kind = "Person";
  troop.Progression.Mut().Course = {};
  troop.Progression.Mut().PendingPromotionJobId = Quorvane::Core::Text();
  auto held = Quorvane::Core::Set<Quorvane::Core::Text>::New();
  for (const auto& [id, job] : Quorvane::Content::GameContent::Jobs()) held.Add(id);
  troop.Progression.Mut().HeldJobs = held;
  auto& abilities = troop.Abilities.Mut();
  abilities.Known = Quorvane::Core::Set<Quorvane::Core::Text>::New();
  for (const auto& [id, d] : Quorvane::Content::AbilityContent::Abilities()) abilities.Known.Add(id);
  abilities.Active = Quorvane::Core::List<Quorvane::Core::Text>::New();
  for (const char* id : {"brace", "scatter-volley", "interpose"}) abilities.Active.Add(id);
  game->State = state;
  game->Online = true;
  game->Tab = "ABILITIES";
  game->SelectedId = troop.Id().Get();
  game->AbilityTroopId = game->SelectedId;
  game->SelectedAbility = "scatter-volley";
  game->ProgressionOpen = progression;
  return game;
}

// The section as the dossier draws it: 44 px below the game area.
void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset + Point{0, 44};
  g.DrawAbilities();
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

void Section(benchmark::State& s, bool progression) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, progression);
  for (int i = 0; i < 200 && !(i > 3 && g->Canvas->Art->Idle()); ++i) Frame(device, *g);
  double cpu = 0;
  std::int64_t frames = 0;
  for (auto _ : s) {
    const double start = ThreadSeconds();
    Frame(device, *g);
    cpu += ThreadSeconds() - start;
    ++frames;
  }
  s.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0;
  s.counters["techniques"] = static_cast<double>(ZivurUvuv::Curriculum(*g->State->Troops[0]).size());
}

void BM_Techniques(benchmark::State& s) { Section(s, false); }
void BM_Progression(benchmark::State& s) { Section(s, true); }

}  // namespace

BENCHMARK(BM_Techniques)->Name("Abilities/Techniques/Recording")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Progression)->Name("Abilities/Progression/Recording")->Unit(benchmark::kMillisecond);
