// Reading and writing large documents through the typed contracts, beside
// RapidJSON's bare SAX parse of the same bytes:
//   - a company-like document of the benchmark's own records (about 1 MB:
//     nested records, lists, maps, numbers, decimals and strings);
//   - the generated company state document of the JSON tests (about 1 MB,
//     every record family), decoded into a CompanyState through ClientJson
//     and written back.
// Each benchmark reports its MB/s and "x_sax", its time over the bare parse's
// time of the same bytes measured in the same run (the typed read of the
// company state should stay within 2x). The company state's decode also
// reports its heap use against the document's size: "peak_x_doc" while it
// decodes and "kept_x_doc" for the decoded state alone.
// The company decode reads in one pass (no tree); BM_CompanyDecodeTreeAndOnePass
// times it against the read through the parsed tree in the same rounds, on
// the 1 MB document and on a small company of a few tens of KB, with the heap
// peaks of both (goals of the one-pass decode: within 1.5x the bare parse, a
// heap peak within 2.5x the document), and BM_CompanyStateOnePassSkip times
// the one-pass decoder's parse alone. Each decode there is timed on its own,
// without freeing the state it made; "one_pass_and_free_x_sax" times the
// decode and the freeing together.
#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/JsonElement.h"
#include "bench/AllocationCounter.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

// The heap figures count what operator new hands out while heap::on is set.
namespace heap = AllocationCounter::Heap;

using namespace Brindlemoor;
using Quorvane::Core::Decimal;
using Quorvane::Core::List;
using Quorvane::Core::Map;
using Quorvane::Core::Ref;
using Quorvane::Core::Set;
using Quorvane::Core::Text;

namespace bench {

struct Effect {
  Text Kind;
  double Amount = 0;
  std::int64_t UntilTick = 0;
};

struct Troop {
  Text Name, Job, Kind = "Person";
  double Health = 100, MaxHealth = 100, Experience = 0;
  std::int32_t Level = 1, Squad = -1, Cell = -1;
  bool Wounded = false;
  Decimal Upkeep;
  std::optional<double> Morale;
  Map<std::string, std::int32_t> Aptitudes;
  List<Text> Abilities;
  List<Ref<Effect>> Effects;
  const Text& Id() const { return id; }
  void SetId(Text v) { id = std::move(v); }
  Text id;
};

struct Enemy {
  Text Id, Kind;
  double Position = 100, Health = 0;
  std::int32_t Zone = 0;
  Map<std::string, double> Contributions;
};

struct Event {
  std::int64_t Tick;
  Text Message, Category, Subject;
  std::int64_t Sequence;
  Event(std::int64_t tick = 0, Text message = {}, Text category = "Info", Text subject = {}, std::int64_t seq = 0)
      : Tick(tick),
        Message(std::move(message)),
        Category(std::move(category)),
        Subject(std::move(subject)),
        Sequence(seq) {}
};

// A record that takes none of the document's members: its read is the
// one-pass decoder's parse alone.
struct Nothing {};

struct Company {
  Text Id, Name, Phase;
  std::int64_t Revision = 0, Tick = 0;
  Map<std::string, Decimal> Depot;
  List<Ref<Troop>> Troops;
  List<Ref<Enemy>> Enemies;
  List<Ref<Event>> Events;
  Set<Text> Known;
};

}  // namespace bench

namespace Brindlemoor {
template <>
struct JsonRecord<bench::Effect> {
  static JsonObjectContract<bench::Effect> Create() {
    using bench::Effect;
    return JsonObjectContract<Effect>()
        .Property("Kind", &Effect::Kind)
        .Property("Amount", &Effect::Amount)
        .Property("UntilTick", &Effect::UntilTick);
  }
};
template <>
struct JsonRecord<bench::Troop> {
  static JsonObjectContract<bench::Troop> Create() {
    using bench::Troop;
    return JsonObjectContract<Troop>()
        .Property("Id", &Troop::Id, &Troop::SetId)
        .Property("Name", &Troop::Name)
        .Property("Job", &Troop::Job)
        .Property("Kind", &Troop::Kind)
        .Property("Health", &Troop::Health)
        .Property("MaxHealth", &Troop::MaxHealth)
        .Property("Experience", &Troop::Experience)
        .Property("Level", &Troop::Level)
        .Property("Squad", &Troop::Squad)
        .Property("Cell", &Troop::Cell)
        .Property("Wounded", &Troop::Wounded)
        .Property("Upkeep", &Troop::Upkeep)
        .Property("Morale", &Troop::Morale)
        .Property("Aptitudes", &Troop::Aptitudes)
        .Property("Abilities", &Troop::Abilities)
        .Property("Effects", &Troop::Effects);
  }
};
template <>
struct JsonRecord<bench::Enemy> {
  static JsonObjectContract<bench::Enemy> Create() {
    using bench::Enemy;
    return JsonObjectContract<Enemy>()
        .Property("Id", &Enemy::Id)
        .Property("Kind", &Enemy::Kind)
        .Property("Position", &Enemy::Position)
        .Property("Health", &Enemy::Health)
        .Property("Zone", &Enemy::Zone)
        .Property("Contributions", &Enemy::Contributions);
  }
};
template <>
struct JsonRecord<bench::Event> {
  static JsonObjectContract<bench::Event> Create() {
    using bench::Event;
    return JsonObjectContract<Event>::Bound(JsonParam("Tick", &Event::Tick), JsonParam("Message", &Event::Message),
                                            JsonParam("Category", &Event::Category, Text("Info")),
                                            JsonParam("Subject", &Event::Subject, Text()),
                                            JsonParam("Sequence", &Event::Sequence, std::int64_t{0}));
  }
};
template <>
struct JsonRecord<bench::Nothing> {
  static JsonObjectContract<bench::Nothing> Create() { return JsonObjectContract<bench::Nothing>(); }
};
template <>
struct JsonRecord<bench::Company> {
  static JsonObjectContract<bench::Company> Create() {
    using bench::Company;
    return JsonObjectContract<Company>()
        .Property("Id", &Company::Id)
        .Property("Name", &Company::Name)
        .Property("Phase", &Company::Phase)
        .Property("Revision", &Company::Revision)
        .Property("Tick", &Company::Tick)
        .Property("Depot", &Company::Depot)
        .Property("Troops", &Company::Troops)
        .Property("Enemies", &Company::Enemies)
        .Property("Events", &Company::Events)
        .Property("Known", &Company::Known);
  }
};
}  // namespace Brindlemoor

namespace {

// A deterministic company of about 1 MB of JSON.
std::string MakeDocument() {
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return seed;
  };
  const char* jobs[] = {"recruit", "field-medic", "scout", "sapper", "forager", "smith"};
  const char* resources[] = {"food", "timber", "iron", "gold", "medical"};
  bench::Company c;
  c.Id = "c0ffee00c0ffee00c0ffee00c0ffee00";
  c.Name = "The Brindle Company";
  c.Phase = "Defending";
  c.Revision = 123456;
  c.Tick = 987654321;
  c.Depot = Map<std::string, Decimal>::New();
  for (const char* r : resources) c.Depot.Set(r, Decimal(static_cast<std::int64_t>(next() % 100000)) / Decimal(100));
  c.Troops = List<Ref<bench::Troop>>::New();
  c.Enemies = List<Ref<bench::Enemy>>::New();
  c.Events = List<Ref<bench::Event>>::New();
  c.Known = Set<Text>::New();
  std::size_t size = 0;
  for (int i = 0; size < 1'000'000; ++i) {
    auto t = Ref<bench::Troop>::New();
    bench::Troop& tr = t.Mut();
    tr.SetId("troop-" + std::to_string(next() % 1000000));
    tr.Name = "Soldier " + std::to_string(i) + " \"the Brave\"";
    tr.Job = jobs[next() % 6];
    tr.Health = static_cast<double>(next() % 10000) / 97.0;
    tr.Experience = static_cast<double>(next() % 100000) / 13.0;
    tr.Level = static_cast<std::int32_t>(next() % 30);
    tr.Squad = static_cast<std::int32_t>(next() % 12);
    tr.Cell = static_cast<std::int32_t>(next() % 9);
    tr.Wounded = next() % 4 == 0;
    tr.Upkeep = Decimal(static_cast<std::int64_t>(next() % 1000)) / Decimal(100);
    if (next() % 2) tr.Morale = static_cast<double>(next() % 100) / 10.0;
    tr.Aptitudes = Map<std::string, std::int32_t>::New();
    tr.Aptitudes.Set("strength", static_cast<std::int32_t>(next() % 10));
    tr.Aptitudes.Set("endurance", static_cast<std::int32_t>(next() % 10));
    tr.Abilities = List<Text>{Text("shield-wall"), Text("rally"), Text("first-aid")};
    tr.Effects = List<Ref<bench::Effect>>::New();
    for (int k = 0; k < 2; ++k) {
      auto e = Ref<bench::Effect>::New();
      e.Mut().Kind = "bleeding";
      e.Mut().Amount = static_cast<double>(next() % 1000) / 7.0;
      e.Mut().UntilTick = static_cast<std::int64_t>(next() % 100000000);
      tr.Effects.Add(e);
    }
    c.Troops.Add(t);
    auto en = Ref<bench::Enemy>::New();
    en.Mut().Id = "enemy-" + std::to_string(i);
    en.Mut().Kind = "raider";
    en.Mut().Position = static_cast<double>(next() % 10000) / 100.0;
    en.Mut().Health = static_cast<double>(next() % 5000) / 3.0;
    en.Mut().Zone = static_cast<std::int32_t>(next() % 40);
    en.Mut().Contributions = Map<std::string, double>::New();
    en.Mut().Contributions.Set(tr.Id().Get(), 12.5);
    c.Enemies.Add(en);
    c.Events.Add(Ref<bench::Event>::New(static_cast<std::int64_t>(next() % 100000000),
                                        Text("Zone " + std::to_string(i % 40) + " held against the raiders."),
                                        Text("Combat"), Text("zone:" + std::to_string(i % 40)), i));
    c.Known.Add(Text("method-" + std::to_string(i % 50)));
    if (i % 64 == 0) size = JsonWrite(c).size();
  }
  return JsonWrite(c);
}

const std::string& Document() {
  static const std::string doc = MakeDocument();
  return doc;
}

constexpr unsigned kSaxFlags =
    rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

// The parse with a handler that does nothing, from a read-only string (the
// faster of RapidJSON's two ways here: parsing in place needs a copy first).
void BareSaxParse(const std::string& doc) {
  rapidjson::BaseReaderHandler<> handler;
  rapidjson::Reader reader;
  rapidjson::StringStream stream(doc.c_str());
  if (reader.Parse<kSaxFlags>(stream, handler).IsError()) std::abort();
}

void BareSaxParseInSitu(const std::string& doc) {
  std::string copy = doc;
  rapidjson::BaseReaderHandler<> handler;
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(copy.data());
  if (reader.Parse<kSaxFlags | rapidjson::kParseInsituFlag>(stream, handler).IsError()) std::abort();
}

// Thread CPU time, so that other work on the machine does not skew the ratios.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::string& CompanyDocument() {
  static const std::string doc = Brindlemoor::Fixtures::MakeCompanyDocument();
  return doc;
}

// Seconds of one bare SAX parse of a document: the best of a few runs of
// either way of parsing.
double BareSaxSecondsOf(const std::string& doc) {
  double best = 1e9;
  for (int round = 0; round < 30; ++round) {
    double start = CpuSeconds();
    if (round % 2) {
      BareSaxParse(doc);
    } else {
      BareSaxParseInSitu(doc);
    }
    best = std::min(best, CpuSeconds() - start);
  }
  return best;
}

double BareSaxSeconds() {
  static const double seconds = BareSaxSecondsOf(Document());
  return seconds;
}

double CompanyBareSaxSeconds() {
  static const double seconds = BareSaxSecondsOf(CompanyDocument());
  return seconds;
}

template <typename F>
void RunOn(benchmark::State& state, const std::string& doc, double bare, F body) {
  double start = CpuSeconds();
  for (auto _ : state) body(doc);
  double per = (CpuSeconds() - start) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
  state.counters["doc_MB"] = static_cast<double>(doc.size()) / 1e6;
  state.counters["sax_MB/s"] = static_cast<double>(doc.size()) / bare / 1e6;
  state.counters["x_sax"] = per / bare;
}

template <typename F>
void Run(benchmark::State& state, F body) {
  RunOn(state, Document(), BareSaxSeconds(), body);
}

template <typename F>
void RunCompany(benchmark::State& state, F body) {
  RunOn(state, CompanyDocument(), CompanyBareSaxSeconds(), body);
}

void BM_RapidJsonBareSax(benchmark::State& state) {
  Run(state, [](const std::string& doc) { BareSaxParse(doc); });
}

void BM_RapidJsonBareSaxInSitu(benchmark::State& state) {
  Run(state, [](const std::string& doc) { BareSaxParseInSitu(doc); });
}

void BM_JsonTree(benchmark::State& state) {
  Run(state, [](const std::string& doc) { benchmark::DoNotOptimize(JsonDocument::Parse(doc)); });
}

void BM_TypedRead(benchmark::State& state) {
  Run(state, [](const std::string& doc) {
    Ref<bench::Company> c = JsonRead<Ref<bench::Company>>(doc);
    benchmark::DoNotOptimize(c);
  });
}

void BM_TypedWrite(benchmark::State& state) {
  static const Ref<bench::Company> company = JsonRead<Ref<bench::Company>>(Document());
  Run(state, [](const std::string&) { benchmark::DoNotOptimize(JsonWrite(company)); });
}

void BM_CompanyStateBareSax(benchmark::State& state) {
  RunCompany(state, [](const std::string& doc) { BareSaxParse(doc); });
}

// The first step of the decode alone: the parse into the tree.
void BM_CompanyStateTree(benchmark::State& state) {
  RunCompany(state, [](const std::string& doc) { benchmark::DoNotOptimize(JsonDocument::Parse(doc)); });
}

// The one-pass decoder's parse of the company document with nothing taken.
void BM_CompanyStateOnePassSkip(benchmark::State& state) {
  RunCompany(state, [](const std::string& doc) { benchmark::DoNotOptimize(JsonRead<Ref<bench::Nothing>>(doc)); });
}

void BM_CompanyStateRead(benchmark::State& state) {
  RunCompany(state, [](const std::string& doc) {
    Ref<Quorvane::Domain::CompanyState> c = ClientJson::Default().CompanyState().Read(doc);
    benchmark::DoNotOptimize(c);
  });
  // One more decode, outside the timing, for the heap figures.
  const std::string& doc = CompanyDocument();
  heap::live.store(0);
  heap::peak.store(0);
  heap::on.store(true);
  Ref<Quorvane::Domain::CompanyState> c = ClientJson::Default().CompanyState().Read(doc);
  heap::on.store(false);
  std::int64_t kept = heap::live.load();
  std::int64_t peak = heap::peak.load();
  state.counters["peak_x_doc"] = static_cast<double>(peak) / static_cast<double>(doc.size());
  state.counters["kept_x_doc"] = static_cast<double>(kept) / static_cast<double>(doc.size());
}

void BM_CompanyStateWrite(benchmark::State& state) {
  static const Ref<Quorvane::Domain::CompanyState> company =
      ClientJson::Default().CompanyState().Read(CompanyDocument());
  RunCompany(state,
             [](const std::string&) { benchmark::DoNotOptimize(ClientJson::Default().CompanyState().Write(company)); });
}

// The company decode through the parsed tree (JsonReadTree) against the
// one-pass decode (ClientJson's), beside the bare SAX parse of the same bytes,
// measured in rounds that take each in turn; the figures are the medians of
// the rounds: "tree_x_sax" and "one_pass_x_sax" (time over the bare parse's),
// "tree_peak_x_doc" and "one_pass_peak_x_doc" (the heap's high mark over the
// document's size while one decode runs). Argument 0: the document of about
// 1 MB; 1: the small company of about 36 KB.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double SecondsPer(int reps, F body) {
  double start = CpuSeconds();
  for (int i = 0; i < reps; ++i) body();
  return (CpuSeconds() - start) / reps;
}

// CPU seconds per call of a decode, each call timed on its own: the result is
// freed after its span ends, so the figure is the decode alone (freeing a
// state is the cost of replacing it, timed apart by SecondsPer).
template <typename F>
double DecodeSecondsPer(int reps, F decode) {
  double total = 0;
  for (int i = 0; i < reps; ++i) {
    const double start = CpuSeconds();
    auto result = decode();
    total += CpuSeconds() - start;
    benchmark::DoNotOptimize(result);
  }
  return total / reps;
}

template <typename F>
double PeakOf(const std::string& doc, F body) {
  heap::live.store(0);
  heap::peak.store(0);
  heap::on.store(true);
  body();
  heap::on.store(false);
  return static_cast<double>(heap::peak.load()) / static_cast<double>(doc.size());
}

void BM_CompanyDecodeTreeAndOnePass(benchmark::State& state) {
  static const std::string small = Brindlemoor::Fixtures::MakeSmallCompanyDocument();
  const std::string& doc = state.range(0) == 0 ? CompanyDocument() : small;
  using State = Ref<Quorvane::Domain::CompanyState>;
  const int reps = std::max<int>(1, static_cast<int>(3'000'000 / doc.size()));
  std::vector<double> sax, tree, onePass, onePassFreed, treePeak, onePassPeak;
  const auto bare = [&] {
    BareSaxParse(doc);
    return 0;
  };
  const auto bareInSitu = [&] {
    BareSaxParseInSitu(doc);
    return 0;
  };
  for (auto _ : state) {
    for (int round = 0; round < 15; ++round) {
      sax.push_back(std::min(DecodeSecondsPer(reps, bare), DecodeSecondsPer(reps, bareInSitu)));
      tree.push_back(DecodeSecondsPer(reps, [&] { return JsonReadTree<State>(doc); }));
      onePass.push_back(DecodeSecondsPer(reps, [&] { return ClientJson::Default().CompanyState().Read(doc); }));
      onePassFreed.push_back(
          SecondsPer(reps, [&] { benchmark::DoNotOptimize(ClientJson::Default().CompanyState().Read(doc)); }));
      treePeak.push_back(PeakOf(doc, [&] { benchmark::DoNotOptimize(JsonReadTree<State>(doc)); }));
      onePassPeak.push_back(
          PeakOf(doc, [&] { benchmark::DoNotOptimize(ClientJson::Default().CompanyState().Read(doc)); }));
    }
  }
  std::vector<double> treeRatio, onePassRatio, onePassFreedRatio;
  for (std::size_t i = 0; i < sax.size(); ++i) {
    treeRatio.push_back(tree[i] / sax[i]);
    onePassRatio.push_back(onePass[i] / sax[i]);
    onePassFreedRatio.push_back(onePassFreed[i] / sax[i]);
  }
  state.counters["doc_KB"] = static_cast<double>(doc.size()) / 1e3;
  state.counters["sax_us"] = Median(sax) * 1e6;
  state.counters["tree_x_sax"] = Median(treeRatio);
  state.counters["one_pass_x_sax"] = Median(onePassRatio);
  // The decode and the freeing of the state it made, back to back.
  state.counters["one_pass_and_free_x_sax"] = Median(onePassFreedRatio);
  state.counters["tree_peak_x_doc"] = Median(treePeak);
  state.counters["one_pass_peak_x_doc"] = Median(onePassPeak);
}

BENCHMARK(BM_RapidJsonBareSax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonBareSaxInSitu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyStateBareSax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyStateTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyStateOnePassSkip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyStateRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyStateWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyDecodeTreeAndOnePass)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
