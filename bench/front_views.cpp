// Main-thread CPU per frame of each FRONT view with the generated company of 60
// troops, every one of them enrolled in a national tour (their states spread
// over enrolled, traveling, accepted, served and rejected), and a world whose
// nation holds 200 events, on the recording device with the generated art and
// fonts (our code alone, no GPU), once its images and glyphs are cached:
// - Front/WarRoom: header, timeline, muster roll page, commitment, the shared
//   advantages of the next event and the last settled one;
// - Front/Evacuation: a committed evacuation with its convoys and withdrawal;
// - Front/Legacy: the valor shop and the record;
// - Front/Trophies: the trophy hall.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Brindlemoor/front/FrontScreen.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using namespace Quorvane::Engine;
using Brindlemoor::FrontView;
using Brindlemoor::ZivurUvuv;

namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TourEnrollment;

const Ref<CompanyState>& EnrolledCompany() {
  static const Ref<CompanyState> state = [] {
    auto s = Brindlemoor::Fixtures::MakeCompanyState(60, 1);
    const char* statuses[] = {"enrolled", "traveling", "accepted", "served", "rejected"};
    auto& tours = s.Mut().National.Mut().Tours;
    tours = Quorvane::Core::List<Ref<TourEnrollment>>::New();
    int i = 0;
    for (const auto& troop : s->Troops) {
      auto tour = Ref<TourEnrollment>::New();
      tour.Mut().Id = "bench-tour-" + std::to_string(i);
      tour.Mut().TroopId = troop->Id();
      tour.Mut().Status = statuses[i % 5];
      tour.Mut().Tier = i % 3 == 0 ? "high" : "standard";
      tour.Mut().ReturnTick = 5000 + 37 * i;
      tour.Mut().Reason = "Turned away at muster";
      tours.Add(tour);
      ++i;
    }
    return s;
  }();
  return state;
}

Brindlemoor::JsonElement World() {
  std::string events;
  for (int n = 1; n <= 200; ++n) {
    if (!events.empty()) events += ",";
    events += n < 200
                  ? R"({"number":)" + std::to_string(n) +
                        R"(,"status":"settled","completed":["palisade"],"acceptedTroops":40,"rejectedTroops":2,)"
                        R"("consumed":120.5,"returned":8,"funded":{"palisade":{"timber":60}}})"
                  : R"({"number":200,"status":"open","funded":{"palisade":{"timber":30},"reserve":{"medical":400}}})";
  }
  return Brindlemoor::JsonElement::Parse(
      R"({"nations":[{"id":"brindlemark","name":"Brindlemark","status":"standing","frontier":6},)"
      R"({"id":"south","name":"South Reach","status":"collapsing","frontier":3,"collapse":{"deadlineTick":90000,)"
      R"("stage":"strained","destinations":["brindlemark"]}}],)"
      R"("nation":{"name":"Brindlemark","frontier":6,"nextBattleTick":9000,"eventsScheduled":200,"events":[)" +
      events + R"(],"reports":[{"summary":"The line held."}]}})");
}

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, FrontView view) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  game->State = EnrolledCompany();
  game->World = World();
  game->Online = true;
  game->Tab = Brindlemoor::GameTab::Campaign;
  Brindlemoor::Destination to;
  to.Tab = Brindlemoor::GameTab::Campaign;
  to.Front = view;
  game->Navigate(to);
  return game;
}

void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  ClientBench::ContentFrame(device, g, [](ZivurUvuv& game) { game.DrawFront(); });
}

void Run(benchmark::State& state, FrontView view) {
  ClientBench::Recording(
      state, [view](GraphicsDevice& device) { return Game(device, view); }, Frame);
}

}  // namespace

BENCHMARK_CAPTURE(Run, war_room, FrontView::WarRoom)->Name("Front/WarRoom")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, evacuation, FrontView::Evacuation)->Name("Front/Evacuation")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, legacy, FrontView::Legacy)->Name("Front/Legacy")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, trophies, FrontView::Trophies)->Name("Front/Trophies")->Unit(benchmark::kMicrosecond);
