// The exchange's share of the main thread:
// - Market/Parse: a bare parse of a world document with 2,000 open listings
//   (1,200 resources, 800 items) and 5,000 sales into the JSON tree;
// - Market/Decode: reading the same parsed document into the three market
//   lists (resource offers, gear offers, sales), as the MARKET tab does every
//   frame; its counter decode_to_parse is the ratio of the two (goal: 2 or less);
// - Market/Browse/<subject>/<document>: CPU per frame of the MARKET tab's
//   BROWSE view on the recording device with the built art and fonts, for a
//   resource (timber) and a gear category (weapons), on an everyday document
//   (60 listings, 200 sales) and on the large one (goal: under 0.5 ms);
// - Market/<view>/large: CPU per frame of the SELL, MY LISTINGS and VAULT
//   views on the large document, the company holding goods and gear at the
//   exchange and at home (goal: under 0.5 ms each).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "Brindlemoor/market/MarketData.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "bench/ClientBench.h"

using namespace Quorvane::Engine;
using Brindlemoor::JsonElement;
using Brindlemoor::MarketData;
using Brindlemoor::ZivurUvuv;
using ClientBench::ThreadSeconds;

namespace {

const char* const Resources[] = {"food", "timber", "iron", "medical"};
const char* const Templates[] = {"sword", "pike", "bow", "crossbow", "shield", "leather-armor", "charm", "logging-axe"};

std::string Price(std::mt19937& random) {
  const int cents = 50 + static_cast<int>(random() % 2000);
  const std::string c = std::to_string(cents % 100);
  return std::to_string(cents / 100) + "." + (c.size() < 2 ? "0" + c : c);
}

// A world document of that many listings of each kind and sales, a quarter
// of the listings sold or cancelled on top (left out by the open filter).
std::string WorldText(int resources, int gear, int sales) {
  std::mt19937 random(20261219);
  std::string out = R"({"elapsedTicks":500000,"nations":[],"market":[)";
  for (int i = 0; i < resources + resources / 4; ++i) {
    if (i > 0) out += ",";
    const std::string seller = "c" + std::to_string(random() % 40 + 1);
    out += R"({"id":"L)" + std::to_string(i) + R"(","sellerId":")" + seller + R"(","sellerName":"Company )" + seller +
           R"(","resource":")" + Resources[random() % 4] + R"(","amount":)" + std::to_string(random() % 80 + 1) + "." +
           std::to_string(random() % 10) + R"(,"unitPrice":)" + Price(random) + R"(,"sold":)" +
           std::to_string(random() % 5) + R"(,"buyerId":)" + (i >= resources && i % 2 == 0 ? R"("c7")" : "null") +
           R"(,"cancelled":)" + (i >= resources && i % 2 == 1 ? "true" : "false") + "}";
  }
  out += R"(],"equipmentMarket":[)";
  for (int i = 0; i < gear + gear / 4; ++i) {
    if (i > 0) out += ",";
    const std::string seller = "c" + std::to_string(random() % 40 + 1);
    out += R"({"id":"G)" + std::to_string(i) + R"(","sellerId":")" + seller + R"(","sellerName":"Company )" + seller +
           R"(","templateId":")" + Templates[random() % 8] + R"(","price":)" + Price(random) + R"(,"quality":)" +
           std::to_string(random() % 30) + R"(,"exceptional":)" + (random() % 9 == 0 ? "true" : "false") +
           R"(,"durability":)" + std::to_string(random() % 100) + R"(.5,"maxDurability":100,"permanentWear":)" +
           std::to_string(random() % 20) + R"(,"handling":0.05,"affixes":[{"id":"keen","value":0.4}],"buyerId":)" +
           (i >= gear ? R"("c9")" : "null") + "}";
  }
  out += R"(],"marketSales":[)";
  for (int i = 0; i < sales; ++i) {
    if (i > 0) out += ",";
    const bool item = random() % 3 == 0;
    out += R"({"tick":)" + std::to_string(500000 - (sales - i) * 80) + R"(,"listingId":"S)" + std::to_string(i) +
           R"(","kind":")" + (item ? "equipment" : "resource") + R"(","item":")" +
           (item ? Templates[random() % 8] : Resources[random() % 4]) + R"(","quality":)" +
           std::to_string(random() % 30) + R"(,"amount":)" + std::to_string(random() % 40 + 1) + R"(,"unitPrice":)" +
           Price(random) + R"(,"sellerId":"c)" + std::to_string(random() % 40 + 1) + R"("})";
  }
  return out + "]}";
}

const std::string& Large() {
  static const std::string text = WorldText(1200, 800, 5000);
  return text;
}

std::size_t Decode(const JsonElement& world) {
  return MarketData::ResourceOffers(world).size() + MarketData::GearOffers(world).size() +
         MarketData::MarketSales(world).size();
}

double ParseSeconds() {
  const double start = ThreadSeconds();
  for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(JsonElement::Parse(Large()));
  return (ThreadSeconds() - start) / 20;
}

void BM_Parse(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(JsonElement::Parse(Large()));
  s.counters["bytes"] = static_cast<double>(Large().size());
}

void BM_Decode(benchmark::State& s) {
  const JsonElement world = JsonElement::Parse(Large());
  std::size_t entries = 0;
  const double start = ThreadSeconds();
  std::int64_t n = 0;
  for (auto _ : s) {
    entries = Decode(world);
    benchmark::DoNotOptimize(entries);
    ++n;
  }
  const double decode = (ThreadSeconds() - start) / static_cast<double>(n);
  s.counters["entries"] = static_cast<double>(entries);
  s.counters["decode_to_parse"] = decode / ParseSeconds();
}

std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, const std::string& world, const std::string& category) {
  auto game = ClientBench::MakeGame(device, std::make_shared<DirectoryAssetSource>(QUORVANE_ART_DIR));
  auto state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
  state.Mut().Id = "c3";
  state.Mut().Phase = "Defending";
  state.Mut().Exchange.Set("gold", Quorvane::Core::Decimal(250));
  game->State = state;
  game->Online = true;
  game->Tab = Brindlemoor::GameTab::Exchange;
  game->World = JsonElement::Parse(world);
  game->ShownTick = 500000;
  game->Market->Category = category;
  return game;
}

// The tab as the game frame draws it, in game-area coordinates.
void Frame(GraphicsDevice& device, ZivurUvuv& g) {
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.DrawMarket();
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

// CPU per frame of the tab as it stands, once its art is in.
void Measure(benchmark::State& s, RecordingGraphicsDevice& device, ZivurUvuv& g) {
  ClientBench::DrawUntilIdle(device, g, Frame, 200);
  double cpu = 0;
  std::int64_t frames = 0;
  for (auto _ : s) {
    const double start = ThreadSeconds();
    Frame(device, g);
    cpu += ThreadSeconds() - start;
    ++frames;
  }
  s.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0;
}

void Browse(benchmark::State& s, const std::string& category, bool large) {
  static const std::string everyday = WorldText(60, 40, 200);
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, large ? Large() : everyday, category);
  Measure(s, device, *g);
}

// The company's goods and gear for the selling views.
void Holdings(ZivurUvuv& g) {
  auto& state = g.State.Mut();
  state.Exchange.Set("timber", Quorvane::Core::Decimal(40));
  state.Exchange.Set("iron", Quorvane::Core::Decimal::Parse("12.5"));
  state.Depot.Set("food", Quorvane::Core::Decimal(300));
  for (int i = 0; i < 12; ++i) {
    auto item = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>::New();
    item.Mut().Id = "i" + std::to_string(i);
    item.Mut().TemplateId = Templates[i % 8];
    item.Mut().OwnerId = state.Id;
    item.Mut().SetLocation(i % 3 == 0 ? "HomeDepot" : "Exchange");
    state.Equipment.Mut().Items.Add(item);
  }
}

void View(benchmark::State& s, Brindlemoor::MarketView view) {
  RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = Game(device, Large(), "timber");
  Holdings(*g);
  g->Market->View = view;
  Measure(s, device, *g);
}

}  // namespace

BENCHMARK(BM_Parse)->Name("Market/Parse")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Name("Market/Decode")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Browse, timber_everyday, "timber", false)
    ->Name("Market/Browse/timber/everyday")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Browse, weapons_everyday, "weapons", false)
    ->Name("Market/Browse/weapons/everyday")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Browse, timber_large, "timber", true)
    ->Name("Market/Browse/timber/large")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Browse, weapons_large, "weapons", true)
    ->Name("Market/Browse/weapons/large")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(View, sell, Brindlemoor::MarketView::Sell)->Name("Market/Sell/large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(View, mine, Brindlemoor::MarketView::Mine)->Name("Market/Mine/large")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(View, vault, Brindlemoor::MarketView::Vault)
    ->Name("Market/Vault/large")
    ->Unit(benchmark::kMillisecond);
