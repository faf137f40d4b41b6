// Main-thread CPU per frame of the FIELD tab over the home camp with every one
// of its eight sites built and 40 workers at them (the battlefield, the lane,
// the camp's buildings, workers and props, the panels), once its art is built,
// at zoom 0.6 and 1.7:
// - FieldSites/<zoom>/Recording: our code alone, on the recording device, with
//   the quads per frame;
// - FieldSites/<zoom>/Offscreen: through SDL_Renderer's OpenGL driver under
//   SDL's offscreen video driver, presented each frame, with the draw calls.
#include <benchmark/benchmark.h>

#include "bench/FieldBench.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;

namespace {

// The generated company at home, cut to 40 troops, every one at work off the
// lane, and the eight home sites built.
Ref<CompanyState> CampState() {
  auto state = Brindlemoor::Fixtures::MakeCompanyState(64, 1);
  auto& s = state.Mut();
  s.Zone = 0;
  s.Phase = "Preparation";
  const char* facilities[] = {"depot",         "training-area", "food-plot",        "timber-worksite",
                              "iron-worksite", "workshop",      "medical-workshop", "food-plot"};
  s.Sites = Quorvane::Core::List<Ref<Quorvane::Domain::FacilitySite>>::New();
  for (int site = 0; site < 8; ++site) {
    auto record = Ref<Quorvane::Domain::FacilitySite>::New();
    record.Mut().FacilityId = facilities[site];
    record.Mut().Zone = 0;
    record.Mut().Site = site;
    s.Sites.Add(record);
  }
  s.Construction.Mut().Projects.Clear();
  const char* work[] = {"food", "timber", "iron", "medical", "crafting", "teaching"};
  auto troops = Quorvane::Core::List<Ref<Quorvane::Domain::TroopState>>::New();
  for (std::size_t i = 0; i < 40 && i < s.Troops.size(); ++i) {
    auto t = s.Troops[i];
    t.Mut().Cell = -1;
    t.Mut().Health = t->MaxHealth > 0 ? t->MaxHealth : 1;
    t.Mut().TourUntilTick = 0;
    t.Mut().March = nullptr;
    t.Mut().Assignment = work[i % 6];
    troops.Add(t);
  }
  s.Troops = troops;
  s.Enemies.Clear();
  s.Transport.Mut().Legs.Clear();
  return state;
}

// Centred between the camp's sites.
std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, float zoom) {
  static const auto state = CampState();
  const ZivurUvuv::Vector2 foot = ZivurUvuv::SiteFoot(1);
  return FieldBench::MakeGame(device, state, zoom, {1240.0f - foot.X, foot.Y - 250.0f});
}

void Frame(GraphicsDevice& device, ZivurUvuv& g) { FieldBench::Frame(device, g); }

auto Scene(float zoom) {
  return [zoom](GraphicsDevice& device) { return Game(device, zoom); };
}

void Recording(benchmark::State& state, float zoom) { ClientBench::Recording(state, Scene(zoom), Frame); }

void Offscreen(benchmark::State& state, float zoom) {
  ClientBench::Offscreen(state, "field sites benchmark", Scene(zoom), Frame);
}

}  // namespace

BENCHMARK_CAPTURE(Recording, z06, 0.6f)->Name("FieldSites/0.6/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z06, 0.6f)->Name("FieldSites/0.6/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, z17, 1.7f)->Name("FieldSites/1.7/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, z17, 1.7f)->Name("FieldSites/1.7/Offscreen")->Unit(benchmark::kMicrosecond);
