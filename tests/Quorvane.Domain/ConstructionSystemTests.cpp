// ConstructionSystem over a small company with one builder and one project, and
// the real facility and phase tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/ConstructionSystem.h"

#include "tests/Quorvane.Domain/SmallStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace SmallStates;
using Domain::ConstructionMaterials;
using Domain::ConstructionPhaseTechnique;
using Domain::ConstructionProject;
using Domain::ConstructionSystem;

// A value above 0 leaves room for ticks that already lie in the past, such as the tour case's 5.
constexpr std::int64_t kNow = 1000;

// A defending company whose builder "b1", assigned to construction and wearing
// builder's tools, works a workshop project in zone 2 that does not track its draws.
struct Site {
  Ref<CompanyState> company = Company();
  Ref<TroopState> builder;
  Ref<EquipmentItem> tools;
  Ref<ConstructionProject> project = Ref<ConstructionProject>::New();

  Site() {
    company.Mut().Phase = "Defending";
    builder = AddTroop(company.Mut(), "b1", "builder");
    builder.Mut().Assignment = "construction";
    tools = Wear(company.Mut(), "b1", "builders-tools");
    // DrawnPhases is left unset, so the material check does not apply until a test assigns it.
    // Without that, the empty depot would pause the project in tests about other reasons.
    project.Mut().FacilityId = "workshop";
    project.Mut().BuilderId = "b1";
    project.Mut().Zone = 2;
    company.Mut().Construction.Mut().Projects.Add(project);
  }
  CompanyState& State() { return company.Mut(); }
  TroopState& Builder() { return builder.Mut(); }
  ConstructionProject& Project() { return project.Mut(); }
  // Evaluates the project afresh at kNow, so a test can change the site and ask again.
  Core::Text Reason() { return ConstructionSystem::PauseReason(kNow, *company, *project); }
};

// The checks in their order, each with a change that makes it fail and the
// sentence it gives. The changes touch different things, so any set of them
// can be made together.
struct Check {
  // The tests compare this with the full text, so a change of wording in PauseReason has to be
  // repeated here.
  const char* sentence;
  std::function<void(Site&)> fail;
};

// The position in this list is the priority being tested, so a new check must be inserted where
// PauseReason makes it. The list is built once and kept for later calls.
const std::vector<Check>& Checks() {
  static const std::vector<Check> checks = {
      {"Home lost", [](Site& s) { s.State().Phase = "Defeated"; }},
      {"Construction unavailable in this company phase", [](Site& s) { s.State().Phase = "FinalStand"; }},
      {"No builder assigned", [](Site& s) { s.Project().BuilderId = ""; }},
      {"Builder unavailable", [](Site& s) { s.Builder().Health = 0; }},
      {"Builder not assigned to construction", [](Site& s) { s.Builder().Assignment = "idle"; }},
      {"Builder travelling to the zone 2 site", [](Site& s) { s.Project().ArrivalTick = kNow + 100; }},
      {"Builder occupied", [](Site& s) { s.Builder().Cell = 0; }},  // on the lane
      {"Functional builder's tools required", [](Site& s) { s.tools.Mut().Durability = 0; }},
      {"Builder performing an ability", [](Site& s) { s.Builder().Abilities.Mut().ActionReadyTick = kNow + 1; }},
      {"Waiting for materials: 3 timber and 2 iron more at the home depot",
       [](Site& s) { s.Project().DrawnPhases = 0; }},
  };
  return checks;
}

TEST(ConstructionSystem, PauseReasonChecksInOrder) {
  Site clear;
  // The untouched site must give no reason; otherwise a later failure could not be traced to the
  // one change made.
  EXPECT_EQ(clear.Reason(), Core::Text());
  const auto& checks = Checks();
  for (std::size_t k = 0; k < checks.size(); ++k) {
    // The check alone, and the check with every later one failing too: the first
    // failing check's sentence wins. Earlier changes are made last, so that the
    // phase of the first check is the one that stays.
    Site alone;
    checks[k].fail(alone);
    EXPECT_EQ(alone.Reason(), checks[k].sentence) << "alone: " << checks[k].sentence;
    Site all;
    // The index is lowered after the comparison, so the loop runs from the last check down to k
    // itself. With ten checks and k at 8 it applies 9 and then 8.
    for (std::size_t j = checks.size(); j-- > k;) checks[j].fail(all);
    EXPECT_EQ(all.Reason(), checks[k].sentence) << "with later ones: " << checks[k].sentence;
  }
}

// Covers variants that share a sentence and the exact boundaries. An arrival or ability tick equal
// to kNow no longer holds the builder back, while a tour tick of 5, long before kNow, still makes
// the builder count as occupied.
TEST(ConstructionSystem, PauseReasonDetails) {
  struct Case {
    const char* label;
    std::function<void(Site&)> change;
    Core::Text reason;
  };
  const Case cases[] = {
      {"Setup", [](Site& s) { s.State().Phase = "Setup"; }, Core::Text()},
      {"Preparation", [](Site& s) { s.State().Phase = "Preparation"; }, Core::Text()},
      {"Recovering", [](Site& s) { s.State().Phase = "Recovering"; }, "Construction unavailable in this company phase"},
      {"null phase", [](Site& s) { s.State().Phase = nullptr; }, "Construction unavailable in this company phase"},
      {"defeated without builder",
       [](Site& s) {
         // The phase is checked before the builder, so a lost home is reported even with a null
         // builder id.
         s.State().Phase = "Defeated";
         s.Project().BuilderId = nullptr;
       },
       "Home lost"},
      {"null builder id", [](Site& s) { s.Project().BuilderId = nullptr; }, "No builder assigned"},
      {"unknown builder", [](Site& s) { s.Project().BuilderId = "b9"; }, "Builder unavailable"},
      {"farmer", [](Site& s) { s.Builder().JobId = "farmer"; }, "Builder occupied"},
      {"training", [](Site& s) { s.Builder().TrainingJobId = "archer"; }, "Builder occupied"},
      {"course", [](Site& s) { s.Builder().Progression.Mut().Course = Ref<Domain::AbilityCourse>::New(); },
       "Builder occupied"},
      {"tour", [](Site& s) { s.Builder().TourUntilTick = 5; }, "Builder occupied"},
      {"smithing",
       [](Site& s) {
         auto craft = Ref<Domain::CraftOrder>::New();
         // It is the smith's id on an open craft order that ties the builder down; nothing on the
         // troop itself changes.
         craft.Mut().SmithId = "b1";
         s.State().Equipment.Mut().Crafts.Add(craft);
       },
       "Builder occupied"},
      {"arrived", [](Site& s) { s.Project().ArrivalTick = kNow; }, Core::Text()},
      {"ability ends now", [](Site& s) { s.Builder().Abilities.Mut().ActionReadyTick = kNow; }, Core::Text()},
      // The work multiplier under the heaviest debt is 0.375, so debt alone never
      // stops a builder; the supply check lets it through to the materials.
      {"debt in Setup",
       [](Site& s) {
         s.State().Phase = "Setup";
         s.Builder().FoodDebtSeconds = 1e9;
         s.Builder().WageDebtSeconds = 1e9;
       },
       Core::Text()},
      {"enough materials",
       [](Site& s) {
         s.Project().DrawnPhases = 0;
         // This is exactly what the first workshop phase needs, so meeting the amount is enough
         // and no surplus is required.
         s.State().Depot.Set("timber", 3_m);
         s.State().Depot.Set("iron", 2_m);
       },
       Core::Text()},
  };
  for (const auto& c : cases) {
    Site site;
    c.change(site);
    EXPECT_EQ(site.Reason(), c.reason) << c.label;
  }
}

// Each case but the first spoils one condition. The tools must be a builder's kit in usable state,
// owned by the company and worn by this very troop in the right slot.
TEST(ConstructionSystem, HasTools) {
  struct Case {
    const char* label;
    std::function<void(EquipmentItem&)> change;
    bool has;
  };
  const Case cases[] = {
      {"worn", [](EquipmentItem&) {}, true},
      {"broken", [](EquipmentItem& i) { i.Durability = 0; }, false},
      {"worn out", [](EquipmentItem& i) { i.PermanentWear = 100; }, false},
      {"another company's", [](EquipmentItem& i) { i.OwnerId = "c2"; }, false},
      {"off hand", [](EquipmentItem& i) { i.Slot = "off-hand"; }, false},
      {"a pickaxe", [](EquipmentItem& i) { i.TemplateId = "pickaxe"; }, false},
      {"at the depot", [](EquipmentItem& i) { i.SetLocation("HomeDepot"); }, false},
      {"on someone else", [](EquipmentItem& i) { i.SetTroopId("b2"); }, false},
  };
  for (const auto& c : cases) {
    Site site;
    c.change(site.tools.Mut());
    EXPECT_EQ(ConstructionSystem::HasTools(*site.company, *site.builder), c.has) << c.label;
  }
}

TEST(ConstructionSystem, PendingDrawAndShortfall) {
  using Pair = std::optional<ConstructionMaterials>;
  struct Case {
    const char* facility;
    bool repair;
    std::int32_t phase;
    std::optional<std::int32_t> drawn;
    Pair pending;
  };
  // A draw is pending while the count of drawn phases is tracked and does not exceed the current
  // phase. Phase 1 of the workshop takes 0.7 of 30 and 20, so 21 and 14. The tent repair takes a
  // tenth of 7.5 and 2.5, rounded up to 0.8 and 0.3. An unknown facility gives an empty draw, not
  // none.
  const Case cases[] = {
      {"workshop", false, 1, 1, ConstructionMaterials{21_m, 14_m}},  // 30 timber and 20 iron, 0.7 of it
      {"workshop", false, 1, 0, ConstructionMaterials{21_m, 14_m}},
      {"workshop", false, 1, 2, std::nullopt},  // drawn already
      {"workshop", false, 1, std::nullopt, std::nullopt},
      {"workshop", false, 3, 3, std::nullopt},                             // past the last phase
      {"workshop", false, -1, -1, std::nullopt},                           // no such phase
      {"recovery-tent", true, 0, 0, ConstructionMaterials{0.8_m, 0.3_m}},  // half of 15 and 5, rounded up
      {"no-such-facility", false, 0, 0, ConstructionMaterials{}},
  };
  for (const auto& c : cases) {
    ConstructionProject project;
    project.FacilityId = c.facility;
    project.Repair = c.repair;
    project.PhaseIndex = c.phase;
    project.DrawnPhases = c.drawn;
    EXPECT_EQ(ConstructionSystem::PendingDraw(project), c.pending) << c.facility << " " << c.phase;
  }

  Site site;
  site.Project().PhaseIndex = 1;
  site.Project().DrawnPhases = 1;
  // 10 of the 21 timber are there, so 11 are missing, and with no iron the full 14 are.
  site.State().Depot.Set("timber", 10_m);
  EXPECT_EQ(ConstructionSystem::MaterialShortfall(*site.company, *site.project), (ConstructionMaterials{11_m, 14_m}));
  EXPECT_EQ(site.Reason(), "Waiting for materials: 11 timber and 14 iron more at the home depot");
  // Surplus timber does not matter and iron matches the need exactly, so there is no shortfall at
  // all.
  site.State().Depot.Set("timber", 80_m);
  site.State().Depot.Set("iron", 14_m);
  EXPECT_EQ(ConstructionSystem::MaterialShortfall(*site.company, *site.project), std::nullopt);
  // Subtracting this stock from the need of 14 would go past the largest Decimal, so the result
  // has to stay at that maximum instead of failing.
  site.State().Depot.Set("iron", -Core::Decimal::MaxValue());  // absurd: everything is missing
  EXPECT_EQ(ConstructionSystem::MaterialShortfall(*site.company, *site.project)->Iron, Core::Decimal::MaxValue());

  Site repair;
  repair.Project().FacilityId = "recovery-tent";
  repair.Project().Repair = true;
  repair.Project().DrawnPhases = 0;
  // One iron covers the 0.3 needed, so the sentence names only the timber.
  repair.State().Depot.Set("iron", 1_m);
  EXPECT_EQ(repair.Reason(), "Waiting for materials: 0.8 timber more at the home depot");
}

TEST(ConstructionSystem, RequiredWork) {
  ConstructionProject project;
  // The first check runs before a technique list is assigned, giving the plain 900 of phase 1.
  EXPECT_EQ(ConstructionSystem::RequiredWork(project, 1), 900);
  // The lambda captures the project by reference and appends to its list, so the list must be
  // created before the first call.
  auto add = [&](std::int32_t phase, double factor) {
    auto t = Ref<ConstructionPhaseTechnique>::New();
    t.Mut().Phase = phase;
    t.Mut().WorkFactor = factor;
    project.Techniques.Add(t);
  };
  project.Techniques = Core::List<Ref<ConstructionPhaseTechnique>>::New();
  add(1, 0.8);
  add(2, 0.1);  // another phase
  add(1, 0.5);
  project.Techniques.Add(nullptr);
  // Factors of techniques for the same phase multiply: 0.8 times 0.5 is 0.4, so 360. The entry for
  // phase 2 does not mix in, and the null entry is skipped.
  EXPECT_DOUBLE_EQ(ConstructionSystem::RequiredWork(project, 1), 900 * 0.4);
  // Phase 2 has a base of 100, and its single factor of 0.1 brings it to 10.
  EXPECT_DOUBLE_EQ(ConstructionSystem::RequiredWork(project, 2), 10);
  project.Repair = true;
  EXPECT_DOUBLE_EQ(ConstructionSystem::RequiredWork(project, 0), 100);
  EXPECT_DOUBLE_EQ(ConstructionSystem::RequiredWork(project, 9), 50);  // clamped to the last phase
}

// A material with amount 0 is left out of the text, except that two zeros still read as 0 timber
// so the text is not empty.
TEST(ConstructionSystem, MaterialsAndAmount) {
  struct Case {
    Core::Decimal timber;
    Core::Decimal iron;
    const char* text;
  };
  const Case cases[] = {
      {20_m, 14_m, "20 timber and 14 iron"},
      {0_m, 5_m, "5 iron"},
      {2.5_m, 0_m, "2.5 timber"},
      {0.8_m, 0_m, "0.8 timber"},
      {12.50_m, 0.333_m, "12.5 timber and 0.33 iron"},
      {0_m, 0_m, "0 timber"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConstructionSystem::Materials({c.timber, c.iron}), c.text);
  EXPECT_EQ(ConstructionSystem::Amount(12_m), "12");
  // A third has no exact decimal form; at most two decimals are shown and trailing zeros are
  // dropped, so 12.50 reads 12.5.
  EXPECT_EQ(ConstructionSystem::Amount(Core::Decimal(1) / Core::Decimal(3)), "0.33");
  // The half is rounded away from zero; rounding to the even digit would give 0 here.
  EXPECT_EQ(ConstructionSystem::Amount(0.005_m), "0.01");
}

}  // namespace
