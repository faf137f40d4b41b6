// The territory, legacy, ability, smithing and construction rules over states
// with null in every nullable place and lists of null entries: each answers
// what the rules give for "missing", and none fails.
#include <gtest/gtest.h>

#include <optional>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/ValorContent.h"
#include "Quorvane.Domain/AbilityArea.h"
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

#include "tests/Quorvane.Domain/SmallStates.h"

namespace {

using namespace Quorvane;
using namespace SmallStates;
using Core::Text;
using namespace Domain;

// Two tests put null-filled records through static rule queries and pin the exact answer of each.
// The first passes records whose own members are null. The second builds a defending company whose
// lists hold null entries beside null-filled records, so that lookups get past the first checks
// and into the lists. Its company is writable and changes along the way, so the order of its
// assertions matters. The lookup here dereferences its result, so an id passed to it must exist in
// the ability content.
const Content::AbilityDefinition& Ability(const char* id) { return *Content::AbilityContent::Abilities().TryGet(id); }

// Builds a fresh item on each call, so no test sees another's changes. Fields not set here,
// durability among them, keep their defaults, and expectations such as 100 durability rest on
// that.
Ref<EquipmentItem> NullItem() {
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& i = item.Mut();
  i.Id = nullptr;
  i.TemplateId = nullptr;
  i.OwnerId = nullptr;
  i.SetLocation(nullptr);
  i.Affixes = nullptr;
  return item;
}

Ref<ConstructionProject> NullProject() {
  auto project = Ref<ConstructionProject>::New();
  project.Mut().FacilityId = nullptr;
  project.Mut().BuilderId = nullptr;
  project.Mut().DrawnPhases = 0;  // pending, for a facility that is not there
  return project;
}

// Both lists are null rather than empty. The second test swaps Threat for a list with one null
// entry to cover the other case.
Ref<EnemyState> NullEnemy() {
  auto enemy = Ref<EnemyState>::New();
  enemy.Mut().Id = nullptr;
  enemy.Mut().TemplateId = nullptr;
  enemy.Mut().Threat = nullptr;
  enemy.Mut().Contributions = nullptr;
  return enemy;
}

TEST(NullStateAbilityRules, NullEverywhere) {
  // The handles stay in scope for the whole test because c and t are references into what they
  // hold.
  const auto company = NullCompany();
  const CompanyState& c = *company;
  const auto troop = NullTroop();
  const TroopState& t = *troop;
  const auto item = NullItem();
  const auto project = NullProject();
  const auto enemy = NullEnemy();

  EXPECT_EQ(TerritorySystem::FrontZone(c), 0);
  // Only the cause is null here; the other fields keep their defaults, so the answer has to come
  // from a record that exists but does not say why the zone was lost.
  LostZone zone;
  zone.Cause = nullptr;
  EXPECT_FALSE(TerritorySystem::RecaptureOpen(zone, 0));

  EXPECT_EQ(TrophySystem::All(c).Count(), 0u);
  EXPECT_EQ(TrophySystem::Displayed(c), 0);
  EXPECT_EQ(TrophySystem::Bonus(c, "guard"), 0);

  EXPECT_EQ(ValorSystem::Level(c, "production-lore"), 0);
  EXPECT_TRUE(ValorSystem::Boost(c, "production-boost", 0).IsNull());
  EXPECT_EQ(ValorSystem::Earned(c), 0);
  EXPECT_EQ(ValorSystem::HighestZone(c), 0);
  // A missing legacy still has a price: the level reads as 0, and the next step from there costs
  // 4, not nothing. The purchase comes from the content table, so this number is tied to that
  // entry.
  EXPECT_EQ(ValorSystem::NextCost(c, *Content::ValorContent::Purchases().TryGet("production-lore")), 4);

  // The two abilities give opposite answers for the same company and troop, which shows that null
  // state is not simply refused: each ability's own requirement still decides.
  EXPECT_FALSE(AbilitySystem::HasPrerequisite(c, t, Ability("quiet-focus")));
  EXPECT_TRUE(AbilitySystem::HasPrerequisite(c, t, Ability("bonded-tenacity")));
  EXPECT_EQ(AbilitySystem::Value(&c, t, "mana-regen", 0), 0);
  // The company is passed by pointer, so having no company at all must give the same 0 as a
  // company full of nulls.
  EXPECT_EQ(AbilitySystem::Value(nullptr, t, "mana-regen", 0), 0);

  EXPECT_EQ(AbilityThreat::Lookup(*enemy, Text()), 0);
  EXPECT_EQ(AbilityThreat::Peek(*enemy, "t1", 500), 0);
  EXPECT_EQ(AbilityThreat::Leader(*enemy, 500), Text());

  EXPECT_FALSE(AbilityIntegration::Busy(t));
  EXPECT_FALSE(AbilityArea::UsesFriendlyFire(""));
  EXPECT_EQ(AptitudeSystem::Grade(nullptr, "elemental"), 0);
  // An empty text means nothing blocks the job. The next check names a job that needs elemental
  // aptitude, and there the null aptitudes count as grade 0, so the refusal is spelled out.
  EXPECT_EQ(AptitudeSystem::JobBlock(t, Text()), Text());
  EXPECT_EQ(AptitudeSystem::JobBlock(t, "elemental-novice"),
            "Spellcraft requires rare innate elemental magic aptitude; this person shows none.");
  EXPECT_FALSE(AptitudeSystem::SeatTaken(t));

  EXPECT_TRUE(AbilitySmithing::Job(c, Text()).IsNull());
  EXPECT_FALSE(AbilitySmithing::Repairable(c, *item));  // not at the home depot
  EXPECT_TRUE(AbilitySmithing::PinnedTarget(c, t).IsNull());
  EXPECT_EQ(AbilitySmithing::RepairMode(c, t, *item), nullptr);
  EXPECT_EQ(AbilitySmithing::PredictedMode(0, c, t), nullptr);
  SmithingState smithing;
  smithing.Patches = nullptr;
  smithing.RepairJobs = nullptr;
  EXPECT_TRUE(AbilitySmithing::PatchOf(smithing, Text()).IsNull());
  // With no patch to look up there is nothing to take off, so the item's untouched default
  // durability comes back.
  EXPECT_EQ(AbilitySmithing::UnpatchedDurability(c, *item), 100);
  EXPECT_FALSE(AbilitySmithing::HasRestorationSense(c, 0));
  const RepairPreview preview = AbilitySmithing::Preview(0, c, *item);
  EXPECT_EQ(preview.Points, 0);
  EXPECT_TRUE(preview.Technique.IsNull());
  // Zero points still read as 1 min of work, not 0. The wording stays approximate because nobody
  // in this company has restoration sense, as checked above.
  EXPECT_EQ(AbilitySmithing::Describe(preview),
            "Company repair: about 0 iron and 1 min; roughly 45+ days of use left (Restoration sense gives exact "
            "figures).");
  CraftOrder order;
  order.Id = nullptr;
  order.Technique = nullptr;
  // With a null technique on the order, the answer is the bare ability name with no detail after
  // it.
  EXPECT_EQ(AbilitySmithing::Tradeoff(Ability("forge-rhythm"), order), "Forge rhythm");

  // The project also lacks a builder and a facility, yet the phase is what gets reported, so the
  // phase check comes first. The second test sets a phase to get beyond it.
  EXPECT_EQ(ConstructionSystem::PauseReason(0, c, *project), "Construction unavailable in this company phase");
  EXPECT_EQ(ConstructionSystem::PendingDraw(*project), (ConstructionMaterials{}));
  // No shortfall is nullopt, which is a different answer from a shortfall of zero materials.
  EXPECT_EQ(ConstructionSystem::MaterialShortfall(c, *project), std::nullopt);
  EXPECT_EQ(ConstructionSystem::PhaseMaterials(*project, 0), (ConstructionMaterials{}));
  // An unknown facility falls back to 200 work rather than 0.
  EXPECT_EQ(ConstructionSystem::RequiredWork(*project, 0), 200);
  EXPECT_FALSE(ConstructionSystem::HasTools(c, t));
}

TEST(NullStateAbilityRules, NullEntriesAndMembers) {
  // A defending company whose lists hold null entries beside records full of nulls.
  auto company = NullCompany();
  CompanyState& c = company.Mut();
  // Without this phase PauseReason would stop at the company phase and never look at the builder.
  c.Phase = "Defending";
  // The null entry and the troop with a null id come first, so a search for b1 or a1 has to step
  // over both before it finds its match.
  c.Troops = Core::List<Ref<TroopState>>{nullptr, NullTroop()};
  auto builder = NullTroop();
  builder.Mut().SetId("b1");
  builder.Mut().Assignment = "construction";
  builder.Mut().JobId = "builder";
  c.Troops.Add(builder);
  auto artisan = NullTroop();
  artisan.Mut().SetId("a1");
  artisan.Mut().JobId = "repair-artisan";
  c.Troops.Add(artisan);
  c.Equipment = Ref<EquipmentState>::New();
  auto& equipment = c.Equipment.Mut();
  equipment.Items = Core::List<Ref<EquipmentItem>>{nullptr, NullItem()};
  equipment.Crafts = Core::List<Ref<CraftOrder>>{nullptr};
  equipment.Deliveries = nullptr;
  equipment.Smithing = Ref<SmithingState>::New();
  // The job ties artisan a1 to a null item id, which is also the id of the item in Items, so the
  // pin leads to that item. A null entry stands before it in the list.
  auto job = Ref<RepairTechniqueJob>::New();
  job.Mut().ArtisanId = "a1";
  job.Mut().ItemId = nullptr;
  job.Mut().AbilityId = nullptr;
  equipment.Smithing.Mut().RepairJobs = Core::List<Ref<RepairTechniqueJob>>{nullptr, job};
  equipment.Smithing.Mut().Patches = Core::List<Ref<FieldPatch>>{nullptr};
  c.Legacy = Ref<LegacyState>::New();
  c.Legacy.Mut().Trophies = Core::List<Ref<Trophy>>{nullptr};
  c.Legacy.Mut().Boosts = Core::List<Ref<ActiveBoost>>{nullptr};
  c.Legacy.Mut().Upgrades = nullptr;
  c.Legacy.Mut().Record = nullptr;

  auto project = NullProject();
  project.Mut().BuilderId = "b1";
  // Builder b1 is found with the right assignment and job, so the check moves on to the tools, and
  // no usable item exists. With b9, an id no troop has, it stops earlier at the missing builder.
  EXPECT_EQ(ConstructionSystem::PauseReason(0, c, *project), "Functional builder's tools required");
  project.Mut().BuilderId = "b9";
  EXPECT_EQ(ConstructionSystem::PauseReason(0, c, *project), "Builder unavailable");

  EXPECT_EQ(TrophySystem::Displayed(c), 0);
  EXPECT_EQ(TrophySystem::Bonus(c, "guard"), 0);
  EXPECT_TRUE(ValorSystem::Boost(c, Text(), 0).IsNull());
  EXPECT_EQ(ValorSystem::HighestZone(c), 0);

  const auto& items = c.Equipment->Items;
  // Asked before PinnedTarget below, while the job is still in the list; afterwards there would be
  // no pin left for this check to exercise.
  EXPECT_EQ(AbilitySmithing::RepairMode(c, *artisan, *items[1]), nullptr);  // pinned to the item without id
  EXPECT_FALSE(AbilitySmithing::HasRestorationSense(c, 0));
  EXPECT_EQ(AbilitySmithing::Preview(0, c, *items[1]).Points, 0);
  // The pinned item (the one without an id) is not at the home depot: the pin
  // is stale and goes.
  EXPECT_TRUE(AbilitySmithing::PinnedTarget(c, *artisan).IsNull());
  // The list began with two entries, the null one and the artisan's job. One remaining means the
  // stale job was dropped while the null entry did no harm.
  EXPECT_EQ(c.Equipment->Smithing->RepairJobs.Count(), 1u);

  auto enemy = NullEnemy();
  enemy.Mut().Threat = Core::List<Ref<ThreatEntry>>{nullptr};
  EXPECT_EQ(AbilityThreat::Leader(*enemy, 0), Text());
}

}  // namespace
