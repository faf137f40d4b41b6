// The per-frame rule queries of a 60-troop company for the sites, stores,
// upkeep, recovery, repair, formation, withdrawal and companion classes: what
// the field view, the roster and the attention markers ask each frame.
//
// rules_frame_b/Frame runs them all; rules_frame_b/NumbersAndFlags runs only
// the queries that answer with a number or a flag and reports the heap
// allocations they made per frame (the goal is none). The Fixture variants ask
// the same of the generated company of the JSON tests (the large company
// document, decoded), over its first 60 troops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "Brindlemoor/json/ClientJson.h"

#include "Quorvane.Domain/AbilityCare.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EconomyForecast.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/GatheringSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/RecoverySystem.h"
#include "Quorvane.Domain/RepairWorkSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/WithdrawalSystem.h"
#include "bench/AllocationCounter.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Ref;
using Domain::CompanyState;
using Domain::TroopState;

constexpr std::int64_t kNow = 500000;
constexpr std::int32_t kRoadWidth = 2;
constexpr std::size_t kRoster = 60;

// The troops on screen: the company's first 60 (or all if fewer).
std::span<const Ref<TroopState>> Roster(const CompanyState& state) {
  return std::span(state.Troops.Items()).first(std::min(state.Troops.Count(), kRoster));
}

// 60 troops: 48 persons of assorted jobs (6 handlers, 2 repair artisans), 6
// companions with their handlers and 6 summons; 2 items per troop, 20 enemies
// on the road, a dozen sites, worksite batches, shipments and refill trips.
CompanyState BuildCompany() {
  CompanyState state;
  state.Id = "company-1";
  state.Phase = "Defending";
  state.Zone = 2;
  state.Formation.Mut().Ranks = 2;
  state.Depot.Set("food", 120_m);
  state.Depot.Set("iron", 8_m);
  state.Facilities.Add("workshop");
  state.MedicalWork.Mut().QuietRestUntilTick = kNow + 600;
  state.MedicalWork.Mut().QuietRestTicks = 40;
  state.MedicalWork.Mut().QuietRestAttendantId = "troop-7";
  const char* jobs[] = {"recruit",     "shield-bearer", "pikeman", "archer",
                        "field-medic", "farmer",        "handler", "repair-artisan"};
  const char* assignments[] = {"defense", "idle", "support", "gather", "defense", "idle", "repair", "construction"};
  for (int i = 0; i < 60; ++i) {
    auto troop = Ref<TroopState>::New();
    TroopState& t = troop.Mut();
    t.SetId("troop-" + std::to_string(i));
    if (i < 48) {
      t.JobId = jobs[i % 8];
      t.Assignment = assignments[i % 8];
      t.Squad = i % 12;
      t.Cell = i % 3 == 0 ? -1 : i % 9;
      t.Health = 20 + i;
      if (i % 8 == 6) {  // handlers with the upkeep passive
        t.Abilities.Mut().Known.Add("field-rations");
        t.Abilities.Mut().Passive.Add("field-rations");
      }
    } else if (i < 54) {
      t.Kind = "Companion";
      t.JobId = i % 2 == 0 ? "war-boar" : "hound";
      t.HandlerId = "troop-" + std::to_string((i - 48) * 8 + 6);
      t.Bonded = true;
      t.HoldingTrained = i % 2 == 0;
      t.Assignment = "defense";
      t.Squad = (i - 48) * 2;
      t.Cell = 4;
    } else {
      t.Kind = "Summon";
      t.JobId = "bound-shade";
      t.ExpiresAtTick = kNow + 1000 * i;
      t.Squad = (i - 54) * 4 % 12;
      t.Cell = 9 + i % 2;
    }
    t.Abilities.Mut().LastActivityTick = kNow - 30 * i;
    if (i % 10 == 9) {
      t.Withdrawal = Ref<Domain::WithdrawalLeg>::New();
      t.Withdrawal.Mut().Stage = "Traveling";
    }
    state.Troops.Add(troop);
    for (int k = 0; k < 2; ++k) {
      auto item = Ref<Domain::EquipmentItem>::New();
      item.Mut().Id = "item-" + std::to_string(i) + "-" + std::to_string(k);
      item.Mut().OwnerId = state.Id;
      item.Mut().TemplateId = i % 8 == 7 && k == 0 ? "smith-tools" : "sword";
      item.Mut().SetLocation(i % 5 == 4 && k == 1 ? "HomeDepot" : "Troop");
      item.Mut().SetTroopId(troop->Id());
      item.Mut().Slot = k == 0 ? "main-hand" : "body";
      item.Mut().Durability = 30 + (i * 7 + k) % 70;
      state.Equipment.Mut().Items.Add(item);
    }
  }
  state.Withdrawal.Mut().Stationed.Set("troop-19", 1);
  for (int e = 0; e < 20; ++e) {
    auto enemy = Ref<Domain::EnemyState>::New();
    enemy.Mut().Health = e % 4 == 0 ? 0 : 40;
    enemy.Mut().Position = 40.0f + 3 * e;
    state.Enemies.Add(enemy);
  }
  const char* facilities[] = {"food-plot", "iron-worksite", "timber-worksite", "forward-depot"};
  for (int s = 0; s < 12; ++s) {
    auto site = Ref<Domain::FacilitySite>::New();
    site.Mut().FacilityId = facilities[s % 4];
    site.Mut().Zone = s % 3;
    site.Mut().Site = s;
    site.Mut().Damaged = s % 5 == 0;
    state.Sites.Add(site);
  }
  state.Gathering = Ref<Domain::GatheringSites>::New();
  for (int b = 0; b < 10; ++b) {
    auto batch = Ref<Domain::SiteBatch>::New();
    batch.Mut().Facility = b % 2 == 0 ? "food-plot" : "iron-worksite";
    batch.Mut().State = b % 3 == 0 ? "gathering" : "waiting";
    batch.Mut().Amount = 0.25_m;
    batch.Mut().Reserved = 0.5_m;
    state.Gathering.Mut().Batches.Add(batch);
  }
  for (int r = 0; r < 3; ++r) {
    auto shipment = Ref<Domain::ShipmentState>::New();
    shipment.Mut().RunnerId = "troop-" + std::to_string(40 + r);
    state.Shipments.Add(shipment);
    auto trip = Ref<Domain::MedicalRefillTrip>::New();
    trip.Mut().RunnerId = "troop-" + std::to_string(30 + r);
    state.MedicalLogistics.Mut().Trips.Add(trip);
  }
  return state;
}

// The number and flag answers of one frame, folded so that nothing is optimised away.
std::int64_t NumbersAndFlags(const CompanyState& state) {
  using namespace Domain;
  std::int64_t sum = 0;
  for (const auto& troop : Roster(state)) {
    const TroopState& t = *troop;
    sum += FormationSystem::Depth(t);
    sum += FormationSystem::Fits(state, t, kRoadWidth);
    sum += WithdrawalSystem::HasLeftLine(t);
    sum += WithdrawalSystem::IsStationed(state, t);
    sum += CompanionSystem::Blocks(t);
    sum += CompanionSystem::IsHoldingCompanion(t);
    sum += RecoverySystem::IsResting(kNow, state, t);
    sum += AbilityCare::QuietRest(kNow, state, t);
    sum += MedicalLogisticsSystem::IsBusy(state, t.Id());
    if (CompanionSystem::IsBeastBonder(t)) sum += !CompanionSystem::CompanionOf(state, t).IsNull();
  }
  sum += FormationSystem::InContact(state);
  const EconomyUpkeep upkeep = EconomyForecast::Upkeep(state, kNow);
  sum += upkeep.Persons + upkeep.Companions + (upkeep.PersonFood + upkeep.CompanionFood).ToInt64();
  sum += GatheringSystem::FreeSpace(state, "food-plot").ToInt64();
  sum += GatheringSystem::FreeSpace(state, "iron-worksite").ToInt64();
  for (std::int32_t zone = 1; zone <= state.Zone; ++zone) sum += SiteSystem::Operational(state, "forward-depot", zone);
  return sum;
}

// The sentence and text answers of one frame.
std::size_t Sentences(const CompanyState& state) {
  using namespace Domain;
  std::size_t length = 0;
  for (const auto& troop : Roster(state)) {
    const TroopState& t = *troop;
    length += RecoverySystem::HealthPauseReason(kNow, state, t).size();
    if (!(t.Kind == "Person")) length += CompanionSystem::Status(t, kNow).size();
    if (t.JobId == "repair-artisan") length += RepairWorkSystem::Blocker(state, t).size();
  }
  return length;
}

void RunFrame(benchmark::State& bench, const CompanyState& state) {
  for (auto _ : bench) {
    benchmark::DoNotOptimize(NumbersAndFlags(state));
    benchmark::DoNotOptimize(Sentences(state));
  }
}

void RunNumbersAndFlags(benchmark::State& bench, const CompanyState& state) {
  benchmark::DoNotOptimize(NumbersAndFlags(state));  // builds the lazy troop and worn-item indexes
  const std::uint64_t before = AllocationCounter::allocations.load();
  std::uint64_t frames = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(NumbersAndFlags(state));
    ++frames;
  }
  bench.counters["allocs/frame"] =
      frames == 0 ? 0.0
                  : static_cast<double>(AllocationCounter::allocations.load() - before) / static_cast<double>(frames);
}

void Frame(benchmark::State& bench) { RunFrame(bench, BuildCompany()); }
BENCHMARK(Frame)->Name("rules_frame_b/Frame")->Unit(benchmark::kMicrosecond);

void NumbersAndFlagsOnly(benchmark::State& bench) { RunNumbersAndFlags(bench, BuildCompany()); }
BENCHMARK(NumbersAndFlagsOnly)->Name("rules_frame_b/NumbersAndFlags")->Unit(benchmark::kMicrosecond);

// The generated company of the JSON tests, read once from its large document.
const CompanyState& Fixture(benchmark::State& bench) {
  static const Ref<CompanyState> company =
      Brindlemoor::ClientJson::Default().CompanyState().Read(Brindlemoor::Fixtures::MakeCompanyDocument());
  bench.counters["troops"] = static_cast<double>(Roster(*company).size());
  return *company;
}

void FixtureFrame(benchmark::State& bench) { RunFrame(bench, Fixture(bench)); }
BENCHMARK(FixtureFrame)->Name("rules_frame_b/FixtureFrame")->Unit(benchmark::kMicrosecond);

void FixtureNumbersAndFlags(benchmark::State& bench) { RunNumbersAndFlags(bench, Fixture(bench)); }
BENCHMARK(FixtureNumbersAndFlags)->Name("rules_frame_b/FixtureNumbersAndFlags")->Unit(benchmark::kMicrosecond);

}  // namespace
