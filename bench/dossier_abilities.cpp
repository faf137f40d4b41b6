// Main-thread CPU per frame of the dossier's ABILITIES section on the recording
// device, with the built art and fonts, for a troop of the generated company
// whose curriculum is full (it has held every job, so it sees every technique)
// and who has a slotted active selected, so the order editor is drawn too:
// - Abilities/Techniques/Recording: the technique list, detail and loadout;
// - Abilities/Progression/Recording: the progression view with its rank list;
// - Abilities/<view>/Offscreen: the same through SDL_Renderer's OpenGL driver
//   under the offscreen video driver, with draw calls and the recording figure.
#include <benchmark/benchmark.h>

#include <memory>

#include "Brindlemoor/company/AbilitiesSection.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, bool progression) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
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
  game->Tab = Brindlemoor::GameTab::Abilities;
  game->SelectedId = troop.Id().Get();
  game->AbilitiesView->AbilityTroopId = game->SelectedId;
  game->AbilitiesView->SelectedAbility = "scatter-volley";
  game->AbilitiesView->ProgressionOpen = progression;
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
  ClientBench::CpuPerFrame(s, device, *g, Frame);
  s.counters["techniques"] = static_cast<double>(ZivurUvuv::Curriculum(*g->State->Troops[0]).size());
}

void BM_Techniques(benchmark::State& s) { Section(s, false); }
void BM_Progression(benchmark::State& s) { Section(s, true); }

void Offscreen(benchmark::State& s, bool progression) {
  ClientBench::Offscreen(
      s, "abilities benchmark", [progression](GraphicsDevice& device) { return Game(device, progression); }, Frame);
}

}  // namespace

BENCHMARK(BM_Techniques)->Name("Abilities/Techniques/Recording")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Progression)->Name("Abilities/Progression/Recording")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Offscreen, techniques, false)->Name("Abilities/Techniques/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, progression, true)->Name("Abilities/Progression/Offscreen")->Unit(benchmark::kMicrosecond);
