// One frame of the overlays with the large generated company on the recording
// device (no rasterising): the return report, rebuilt and drawn as every frame
// while it is open, and the field guide's step, card and briefing. Both rebuild
// everything each frame by design; these figures say what that costs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using namespace Brindlemoor;

using ClientBench::MemoryStore;

struct Overlays {
  Overlays() : game({"--server", "http://127.0.0.1:1/"}, Host()) {
    game.Canvas = std::make_unique<Quorvane::Engine::PixelCanvas>(device, nullptr, false);
    game.Canvas->Accent = ZivurUvuv::Accent;
    game.Canvas->Ink = ZivurUvuv::Ink;
    device.Recording = false;
  }
  static ClientHost Host() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ClientHost host;
    host.Store = std::make_shared<MemoryStore>();
    return host;
  }
  Quorvane::Engine::RecordingGraphicsDevice device;
  ZivurUvuv game;
};

void ReportFrame(benchmark::State& state) {
  Overlays o;
  o.game.State = Fixtures::MakeCompanyState(64, 7, 2);
  o.game.World = JsonElement::Parse(R"({"nations":[{"id":"north","collapse":{"deadlineTick":90000}}]})");
  o.game.ShownTick = 50000;
  for (auto _ : state) {
    o.game.ReportView->ReportOpen = true;
    o.game.Canvas->Begin();
    o.game.DrawReport();
    o.game.Canvas->End();
  }
}
BENCHMARK(ReportFrame)->Unit(benchmark::kMicrosecond);

void GuideFrame(benchmark::State& state) {
  Overlays o;
  // A company at an early step: the guide is shown with its briefing.
  auto company = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
  company.Mut().Id = "c1";
  o.game.State = company;
  for (auto _ : state) {
    o.game.Canvas->Begin();
    o.game.UpdateGuide();
    o.game.DrawGuide();
    o.game.Canvas->End();
  }
}
BENCHMARK(GuideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
