// One frame's questions to the territory, legacy, ability, aptitude, smithing
// and construction rules for a roster of 60 troops, on a company state built
// here: 60 troops with worn gear, slotted abilities and buffs, 20 enemies with
// a threat entry per troop, 4 construction projects, trophies and boosts.
//
// BM_RosterFrameNumbersAndFlags runs the queries that answer with a number or
// a flag and fails when they allocate; BM_RosterFrame adds the sentence and
// text queries a frame asks (pause reasons, threat leaders, the repair preview
// line and the job-choice panel of one troop).
//
// The Fixture variants ask the same frame of the generated company of the JSON
// tests (the large company document, decoded), over its first 60 troops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/AbilityIntegration.h"
#include "Quorvane.Domain/AbilitySmithing.h"
#include "Quorvane.Domain/AbilitySystem.h"
#include "Quorvane.Domain/AbilityThreat.h"
#include "Quorvane.Domain/AptitudeSystem.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/ConstructionSystem.h"
#include "Quorvane.Domain/TerritorySystem.h"
#include "Quorvane.Domain/TrophySystem.h"
#include "Quorvane.Domain/ValorSystem.h"
#include "bench/AllocationCounter.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Domain;
using Core::List;
using Core::Ref;
using Core::Text;

constexpr std::int64_t kNow = 50000;
constexpr int kTroops = 60;
constexpr int kEnemies = 20;

struct JobKit {
  const char* job;
  const char* tool;  // main-hand template
};
const JobKit kKits[] = {
    {"builder", "builders-tools"},
    {"repair-artisan", "smith-tools"},
    {"conjurer", "focus"},
    {"shield-bearer", "sword"},
    {"archer", "bow"},
    {"field-medic", "medic-kit"},
    {"pikeman", "pike"},
    {"farmer", "farm-tool"},
    {"elemental-novice", "focus"},
    {"weaponsmith", "smith-tools"},
};

Ref<EquipmentItem> Item(CompanyState& company, const std::string& id, const char* templateId) {
  auto item = Ref<EquipmentItem>::New();
  item.Mut().Id = id;
  item.Mut().TemplateId = templateId;
  item.Mut().OwnerId = company.Id;
  company.Equipment.Mut().Items.Add(item);
  return item;
}

void Worn(CompanyState& company, const std::string& id, const char* templateId, const Text& troop, const char* slot) {
  auto item = Item(company, id, templateId);
  item.Mut().SetLocation("Troop");
  item.Mut().SetTroopId(troop);
  item.Mut().Slot = slot;
  item.Mut().Durability = 80;
}

Ref<CompanyState> BuildCompany() {
  auto ref = Ref<CompanyState>::New();
  CompanyState& company = ref.Mut();
  company.Id = "company-7";
  company.Phase = "Defending";
  company.Zone = 3;
  company.Valor = 12;
  company.Equipment.Mut().Smithing = Ref<SmithingState>::New();
  company.Depot.Set("timber", Core::Decimal(40));
  company.Depot.Set("iron", Core::Decimal(6));

  const auto& curricula = Content::AbilityContent::Curricula();
  for (int i = 0; i < kTroops; ++i) {
    const JobKit& kit = kKits[i % (sizeof kKits / sizeof kKits[0])];
    auto troop = Ref<TroopState>::New();
    TroopState& t = troop.Mut();
    t.SetId("t" + std::to_string(i));
    t.JobId = kit.job;
    t.Assignment = i % 10 == 0 ? "construction" : (i % 7 == 0 ? "teaching" : "idle");
    t.Aptitudes = Core::Map<std::string, std::int32_t>::New();
    t.Aptitudes.Set("martial", i % 3);
    Worn(company, "w" + std::to_string(i), kit.tool, t.Id(), "main-hand");
    Worn(company, "a" + std::to_string(i), "leather-armor", t.Id(), "body");
    AbilityState& a = t.Abilities.Mut();
    const auto& curriculum = *curricula.TryGet(kit.job);
    for (const std::string& id : {curriculum.BasicActiveId, curriculum.BasicPassiveId}) a.Known.Add(id);
    a.Active.Add(curriculum.BasicActiveId);
    a.Active.Add(nullptr);
    a.Active.Add(i % 10 == 1 ? "careful-repair" : "no-such-technique");
    if (i % 10 == 1) a.Known.Add("careful-repair");
    a.Passive.Add(curriculum.BasicPassiveId);
    a.Passive.Add(i % 10 == 1 ? "restoration-sense" : "quiet-focus");
    a.Known.Add("restoration-sense");
    a.Known.Add("quiet-focus");
    for (int b = 0; b < 3; ++b) {
      auto buff = Ref<AbilityBuff>::New();
      buff.Mut().AbilityId = curriculum.BasicActiveId;
      buff.Mut().Effect = b == 0 ? "guard" : "repair-efficiency";
      buff.Mut().Power = 0.1;
      buff.Mut().UntilTick = kNow + (b - 1) * 100;
      a.Buffs.Add(buff);
    }
    auto order = Ref<AbilityOrder>::New();
    order.Mut().Priority = 40;
    a.Orders.Set(curriculum.BasicActiveId, order);
    company.Troops.Add(troop);
  }

  // Gear waiting for repair at the home depot, two of it pinned, one patched.
  for (int i = 0; i < 20; ++i) Item(company, "d" + std::to_string(i), "sword").Mut().Durability = 40 + i;
  auto& smithing = company.Equipment.Mut().Smithing.Mut();
  for (const char* itemId : {"d3", "d4"}) {
    auto job = Ref<RepairTechniqueJob>::New();
    job.Mut().ArtisanId = itemId[1] == '3' ? "t1" : "t11";
    job.Mut().ItemId = itemId;
    job.Mut().AbilityId = "careful-repair";
    smithing.RepairJobs.Add(job);
  }
  auto patch = Ref<FieldPatch>::New();
  patch.Mut().ItemId = "d5";
  patch.Mut().Points = 10;
  smithing.Patches.Add(patch);

  for (int e = 0; e < kEnemies; ++e) {
    auto enemy = Ref<EnemyState>::New();
    enemy.Mut().Id = "e" + std::to_string(e);
    enemy.Mut().ThreatTick = kNow - 150;
    for (int i = 0; i < kTroops; ++i) {
      auto entry = Ref<ThreatEntry>::New();
      entry.Mut().TroopId = "t" + std::to_string((i * 7 + e) % kTroops);
      entry.Mut().Value = (i * 13 + e * 5) % 40;
      enemy.Mut().Threat.Add(entry);
    }
    company.Enemies.Add(enemy);
  }

  // Four projects: two at work, one waiting for materials, one without a builder.
  const char* facilities[] = {"food-plot", "workshop", "iron-worksite", "recovery-tent"};
  for (int p = 0; p < 4; ++p) {
    auto project = Ref<ConstructionProject>::New();
    project.Mut().FacilityId = facilities[p];
    project.Mut().BuilderId = p == 3 ? "" : "t" + std::to_string(p * 10);
    project.Mut().PhaseIndex = 1;
    project.Mut().DrawnPhases = p == 2 ? std::optional<std::int32_t>(1) : std::nullopt;
    project.Mut().Techniques = List<Ref<ConstructionPhaseTechnique>>::New();
    project.Mut().Techniques.Add(Ref<ConstructionPhaseTechnique>::New());
    company.Construction.Mut().Projects.Add(project);
  }

  company.Legacy.Mut().Trophies = List<Ref<Trophy>>::New();
  for (int i = 0; i < 8; ++i) {
    auto trophy = Ref<Trophy>::New();
    trophy.Mut().BenefitId = i % 2 == 0 ? "guard" : "industry";
    trophy.Mut().Displayed = i < 6;
    company.Legacy.Mut().Trophies.Add(trophy);
  }
  for (const char* id : {"production-boost", "training-boost", "recovery-boost"}) {
    auto boost = Ref<ActiveBoost>::New();
    boost.Mut().Id = id;
    boost.Mut().UntilTick = kNow + 100;
    company.Legacy.Mut().Boosts.Add(boost);
  }
  company.Legacy.Mut().Upgrades.Set("production-lore", 1);
  return ref;
}

// The generated company of the JSON tests, read from its large document.
Ref<CompanyState> FixtureCompany() {
  return Brindlemoor::ClientJson::Default().CompanyState().Read(Brindlemoor::Fixtures::MakeCompanyDocument());
}

// The first item waiting at the home depot, else the first item (or none).
std::size_t FirstDepotItem(const CompanyState& company) {
  const auto& items = company.Equipment->Items.Items();
  const auto found = std::find_if(items.begin(), items.end(),
                                  [](const Ref<EquipmentItem>& item) { return item->Location() == "HomeDepot"; });
  return found == items.end() ? 0 : static_cast<std::size_t>(found - items.begin());
}

struct Frame {
  Ref<CompanyState> company;
  // The troops on screen: the company's first 60 (or all if fewer).
  std::span<const Ref<TroopState>> roster;
  // The item of the repair preview and the troop of the job-choice panel.
  const EquipmentItem* selected;
  const TroopState* chosen;
  // The texts the screens pass, built once as the screens hold them.
  Text guard = "guard", industry = "industry", lore = "production-lore", boost = "production-boost";
  std::vector<Text> jobs;

  Frame(Ref<CompanyState> state, std::size_t selectedItem)
      : company(std::move(state)),
        roster(std::span(company->Troops.Items()).first(std::min<std::size_t>(company->Troops.Count(), kTroops))),
        selected(selectedItem < company->Equipment->Items.Count() ? company->Equipment->Items[selectedItem].Get()
                                                                  : nullptr),
        chosen(roster.empty() ? nullptr : roster[std::min<std::size_t>(4, roster.size() - 1)].Get()) {
    for (const auto& [id, curriculum] : Content::AbilityContent::Curricula()) jobs.emplace_back(id);
  }
  // The company built here; the preview shows its pinned depot sword.
  Frame() : Frame(BuildCompany(), kTroops * 2 + 3) {}

  // Every query of one frame that answers with a number or a flag.
  double NumbersAndFlags() const {
    const CompanyState& c = *company;
    const auto& abilities = Content::AbilityContent::Abilities();
    double sum = 0;
    for (const auto& troop : roster) {
      const TroopState& t = *troop;
      sum += AbilityIntegration::Busy(t) + AptitudeSystem::SeatTaken(t);
      sum += AbilitySystem::Value(&c, t, "mana-regen", kNow) + AbilitySystem::Value(&c, t, "repair-efficiency", kNow) +
             AbilitySystem::Value(&c, t, "guard", kNow);
      for (const auto& id : t.Abilities->Active)
        if (const auto* ability = id.IsNull() ? nullptr : abilities.TryGet(id.Get()))
          sum += AbilitySystem::HasPrerequisite(c, t, *ability);
      if (t.JobId == "builder") sum += ConstructionSystem::HasTools(c, t);
    }
    if (!roster.empty())
      for (const auto& enemy : c.Enemies) sum += AbilityThreat::Peek(*enemy, roster[0]->Id(), kNow);
    for (const auto& project : c.Construction->Projects) {
      sum += ConstructionSystem::RequiredWork(*project, project->PhaseIndex);
      if (const auto shortfall = ConstructionSystem::MaterialShortfall(c, *project)) sum += shortfall->Iron.Sign();
    }
    for (const auto& item : c.Equipment->Items) {
      if (item->Location() != "HomeDepot") continue;
      sum += AbilitySmithing::Repairable(c, *item) + AbilitySmithing::UnpatchedDurability(c, *item);
    }
    sum += AbilitySmithing::HasRestorationSense(c, kNow);
    sum += TerritorySystem::FrontZone(c) + TrophySystem::Displayed(c) + TrophySystem::Bonus(c, guard) +
           TrophySystem::Bonus(c, industry) + ValorSystem::Level(c, lore) + ValorSystem::Earned(c) +
           ValorSystem::HighestZone(c) + !ValorSystem::Boost(c, boost, kNow).IsNull();
    return sum;
  }

  // The sentence and text queries of one frame.
  std::size_t Texts() const {
    const CompanyState& c = *company;
    std::size_t size = 0;
    for (const auto& project : c.Construction->Projects)
      size += ConstructionSystem::PauseReason(kNow, c, *project).size();
    for (const auto& enemy : c.Enemies) size += AbilityThreat::Leader(*enemy, kNow).size();
    if (selected) size += AbilitySmithing::Describe(AbilitySmithing::Preview(kNow, c, *selected)).size();
    if (chosen)
      for (const auto& job : jobs) size += AptitudeSystem::JobBlock(*chosen, job).size();
    return size;
  }
};

void BM_RosterFrameNumbersAndFlags(benchmark::State& state) {
  const Frame frame;
  benchmark::DoNotOptimize(frame.NumbersAndFlags());  // builds the lazy indexes and tables
  const std::uint64_t before = AllocationCounter::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(frame.NumbersAndFlags());
  const std::uint64_t made = AllocationCounter::allocations.load() - before;
  if (made != 0) state.SkipWithError(("allocated " + std::to_string(made) + " times").c_str());
}
BENCHMARK(BM_RosterFrameNumbersAndFlags)->Unit(benchmark::kMicrosecond);

void BM_RosterFrame(benchmark::State& state) {
  const Frame frame;
  benchmark::DoNotOptimize(frame.NumbersAndFlags());
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.NumbersAndFlags());
    benchmark::DoNotOptimize(frame.Texts());
  }
}
BENCHMARK(BM_RosterFrame)->Unit(benchmark::kMicrosecond);

// The fixture's frame: the same questions of the decoded large company.
const Frame& FixtureFrame(benchmark::State& state) {
  static const Frame frame = [] {
    const Ref<CompanyState> company = FixtureCompany();
    return Frame(company, FirstDepotItem(*company));
  }();
  state.counters["troops"] = static_cast<double>(frame.roster.size());
  state.counters["enemies"] = static_cast<double>(frame.company->Enemies.Count());
  state.counters["items"] = static_cast<double>(frame.company->Equipment->Items.Count());
  return frame;
}

void BM_FixtureFrameNumbersAndFlags(benchmark::State& state) {
  const Frame& frame = FixtureFrame(state);
  benchmark::DoNotOptimize(frame.NumbersAndFlags());  // builds the lazy indexes and tables
  const std::uint64_t before = AllocationCounter::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(frame.NumbersAndFlags());
  const std::uint64_t made = AllocationCounter::allocations.load() - before;
  if (made != 0) state.SkipWithError(("allocated " + std::to_string(made) + " times").c_str());
}
BENCHMARK(BM_FixtureFrameNumbersAndFlags)->Unit(benchmark::kMicrosecond);

void BM_FixtureFrame(benchmark::State& state) {
  const Frame& frame = FixtureFrame(state);
  benchmark::DoNotOptimize(frame.NumbersAndFlags());
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.NumbersAndFlags());
    benchmark::DoNotOptimize(frame.Texts());
  }
}
BENCHMARK(BM_FixtureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
