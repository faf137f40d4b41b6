// One poll cycle's cost on the main thread with the large generated company:
// the hand-off of a finished cycle (a new company state, the world document,
// the server tick, the snapshot) and the shown-state update of that frame
// (the clock and the enemies' interpolated positions). The company document is
// decoded beforehand, as the network task decodes it on its own thread; its
// decode time is reported apart ("decode_ms", off the main thread). Goal: the
// main-thread part under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "bench/ClientBench.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using namespace Brindlemoor;

using ClientBench::MemoryStore;

void HandOff(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto store = std::make_shared<MemoryStore>();
  store->files["session.json"] = R"({"companyId":"c1","token":"t"})";
  ClientHost host;
  host.Store = store;
  ZivurUvuv game({"--server", "http://127.0.0.1:1/", "--skip-report"}, host);

  const std::string document = Fixtures::MakeCompanyDocument(1'000'000, 3);
  const auto decodeStart = std::chrono::steady_clock::now();
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::CompanyState>> states;
  for (int i = 0; i < 2; ++i) states.push_back(ClientJson::Default().CompanyState().Read(document));
  const double decodeMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - decodeStart).count() / 2;
  const JsonElement world = JsonElement::Parse(R"({"elapsedTicks": 1000, "nations": []})");

  std::int64_t tick = 1000;
  std::size_t enemies = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::promise<void> done;
    done.set_value();
    game.NetworkTask = done.get_future();
    game.NetCycle = ZivurUvuv::NetworkCycle{};
    game.NetCycle.Epoch = game.SessionEpoch;
    // A fresh state each cycle, as the server's changing document gives, so
    // that the one it replaces is let go inside the timed part.
    game.ReceivedState = ClientJson::Default().CompanyState().Read(document);
    (void)i;
    game.PendingWorld = world;
    tick += 5;
    game.PendingServerTicks = tick;
    game.PendingSnapshotTick = tick;
    game.Now += 0.5;
    state.ResumeTiming();

    const auto serverTick = game.InstallHandOff();
    game.AdvanceClock(serverTick);
    enemies += game.ViewEnemies(game.State).size();
    benchmark::DoNotOptimize(enemies);
  }
  state.counters["decode_ms"] = decodeMs;
  state.counters["doc_kb"] = static_cast<double>(document.size()) / 1024;
  state.counters["enemies"] = static_cast<double>(states[0]->Enemies.Count());
}
BENCHMARK(HandOff)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
