// Every rule query of the site, store, queue, upkeep, medical, recovery,
// repair, formation, withdrawal and companion classes over states with null in
// every nullable place, lists holding null entries and sub-records whose own
// lists are null: each answers as for a missing thing and nothing throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Quorvane.Domain/AbilityCare.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/EconomyForecast.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/GatheringSystem.h"
#include "Quorvane.Domain/KennelState.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/ProgressionSystem.h"
#include "Quorvane.Domain/RecoverySystem.h"
#include "Quorvane.Domain/RepairWorkSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/WithdrawalSystem.h"
#include "Quorvane.Domain/WorkQueueSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace RuleStates;
using Domain::CompanyState;
using Domain::TroopState;

// One shared set of questions is put to two company states: one with its root members null, and
// one that starts from it and puts back sub-records whose own lists are null or hold null entries.
// The shared set can hold only answers that are the same for both states, and it needs a fallen
// troop. Questions about a living person, a kennel without stock or a default march are asked in
// the tests themselves, after the shared set. Nothing is changed while asking, since state and
// troop are passed as const.
Core::Ref<TroopState> NullTroop() {
  auto ref = Core::Ref<TroopState>::New();
  TroopState& t = ref.Mut();
  t.SetId(nullptr);
  // Each chain assigns from right to left, so every member receives the null just stored in its
  // neighbour. Members joined in one chain therefore need types that can be assigned to each
  // other.
  t.Name = t.Career = t.OwnerCompanyId = t.JobId = t.Trait = t.Potential = nullptr;
  t.Aptitudes = t.KnownAptitudes = nullptr;
  t.Assignment = t.TrainingJobId = t.Kind = t.HandlerId = t.CasterId = t.SummonAbilityId = nullptr;
  t.Abilities = nullptr;
  t.Progression = nullptr;
  t.EnemyEffects = t.CareEffects = nullptr;
  t.Withdrawal = nullptr;
  t.March = nullptr;
  t.Gathering = nullptr;
  // NaN makes both Health > 0 and Health <= 0 false. The expected "FALLEN" answers therefore need
  // a life check that treats a failed Health > 0 as dead.
  t.Health = std::numeric_limits<double>::quiet_NaN();
  t.MaxHealth = std::numeric_limits<double>::quiet_NaN();
  return ref;
}

// Starts from a default state and overwrites members one by one. A nullable member added to
// CompanyState later keeps its default, and goes untested as null, until it is listed here too.
CompanyState NullState() {
  CompanyState s;
  s.Id = s.Name = s.Phase = s.Allegiance = nullptr;
  s.ClearedZones = nullptr;
  s.ProvenMethods = nullptr;
  s.PendingFinalAssaults = nullptr;
  s.Troops = nullptr;
  s.Enemies = nullptr;
  s.Facilities = nullptr;
  s.Sites = nullptr;
  s.Events = nullptr;
  s.CommandReceiptOrder = nullptr;
  s.Shipments = nullptr;
  s.Candidates = nullptr;
  s.PendingAreas = nullptr;
  s.Depot = s.Exchange = s.RecoveryProtected = nullptr;
  s.CommandResults = nullptr;
  s.AcceptedCommandPayloads = nullptr;
  s.Equipment = nullptr;
  s.MedicalWork = nullptr;
  s.MedicalLogistics = nullptr;
  s.Construction = nullptr;
  s.Formation = nullptr;
  s.Display = nullptr;
  s.FinalStand = nullptr;
  s.Territory = nullptr;
  s.Report = nullptr;
  s.Legacy = nullptr;
  s.Transport = nullptr;
  s.Kennel = nullptr;
  s.Withdrawal = nullptr;
  s.National = nullptr;
  s.Evacuation = nullptr;
  s.Logistics = nullptr;
  s.WorkQueue = nullptr;
  s.Gathering = nullptr;
  return s;
}

// Sub-records present but hollow: their lists and maps null, and every list of
// the root holding a null entry beside a null-filled record.
CompanyState HollowState() {
  // Whatever is not put back below stays null, the kennel and the phase included. The shared
  // questions count on both being missing in the two states.
  CompanyState s = NullState();
  // Index 0 is the null entry and index 1 the record; the second test takes its troop from index
  // 1.
  s.Troops = {nullptr, NullTroop()};
  s.Enemies = {nullptr};
  s.Sites = {nullptr, Core::Ref<Domain::FacilitySite>::New()};
  s.Sites[1].Mut().FacilityId = nullptr;
  // The shared questions ask about position 0, 0, so a site numbered 7 must not be found there.
  // Being damaged makes it a candidate for Repairable even though its facility is null.
  s.Sites[1].Mut().Site = 7;
  s.Sites[1].Mut().Damaged = true;
  s.Facilities = {nullptr};
  s.Shipments = {nullptr, Core::Ref<Domain::ShipmentState>::New()};
  s.Shipments[1].Mut().RunnerId = nullptr;
  s.Equipment = Core::Ref<Domain::EquipmentState>::New();
  s.Equipment.Mut().Items = {nullptr, Core::Ref<Domain::EquipmentItem>::New()};
  s.Equipment.Mut().Crafts = nullptr;
  s.Equipment.Mut().Deliveries = nullptr;
  s.Equipment.Mut().Smithing = Core::Ref<Domain::SmithingState>::New();
  s.Equipment.Mut().Smithing.Mut().RepairJobs = nullptr;
  s.MedicalWork = Core::Ref<Domain::MedicalWorkState>::New();
  s.MedicalWork.Mut().Batches = nullptr;
  // The company's rest period is open at any tick the tests use, so a false answer from QuietRest
  // cannot be put down to the rest having run out.
  s.MedicalWork.Mut().QuietRestUntilTick = std::numeric_limits<std::int64_t>::max();
  s.MedicalLogistics = Core::Ref<Domain::MedicalLogisticsState>::New();
  s.MedicalLogistics.Mut().Trips = nullptr;
  s.MedicalLogistics.Mut().Policies = nullptr;
  s.MedicalLogistics.Mut().Usage = nullptr;
  s.Construction = Core::Ref<Domain::ConstructionState>::New();
  s.Construction.Mut().Projects = {nullptr};
  s.Formation = Core::Ref<Domain::FormationState>::New();
  s.Formation.Mut().Squads = nullptr;
  s.Withdrawal = Core::Ref<Domain::WithdrawalState>::New();
  s.Withdrawal.Mut().Stationed = nullptr;
  s.Gathering = Core::Ref<Domain::GatheringSites>::New();
  s.Gathering.Mut().Batches = {nullptr, Core::Ref<Domain::SiteBatch>::New()};
  // A batch with neither facility nor state must not count against any site, so the food plot
  // still reports all of its 2 units as free.
  s.Gathering.Mut().Batches[1].Mut().Facility = nullptr;
  s.Gathering.Mut().Batches[1].Mut().State = nullptr;
  s.WorkQueue = Core::Ref<Domain::WorkQueueState>::New();
  s.WorkQueue.Mut().Orders = nullptr;
  return s;
}

// The troop passed in must be one that reads as fallen, since the pause reason and the status
// below are those of a dead person. EXPECT checks do not stop at the first failure, so one run
// reports every answer that differs.
void AskEverything(const CompanyState& state, const TroopState& troop) {
  using namespace Domain;
  const std::int64_t now = 1000;
  EXPECT_FALSE(SiteSystem::InZone(state, "workshop", 0));
  EXPECT_FALSE(SiteSystem::Operational(state, "workshop", 0));
  EXPECT_EQ(SiteSystem::Count(state, "depot"), 0);
  EXPECT_TRUE(SiteSystem::At(state, 0, 0).IsNull());
  EXPECT_FALSE(SiteSystem::Taken(state, 0, 0));
  // No repairable site is fine, and the loop then checks nothing. Any site returned is
  // dereferenced, so null entries must already be filtered out, and the only one that can come
  // back is the damaged site without a facility.
  for (const auto& site : SiteSystem::Repairable(state)) EXPECT_EQ(site->FacilityId, nullptr);
  // The capacity is 2 even with no such facility standing, and with nothing stored the free space
  // equals it.
  EXPECT_EQ(GatheringSystem::Capacity(state, "food-plot"), Core::Decimal(2));
  EXPECT_EQ(GatheringSystem::FreeSpace(state, "food-plot"), Core::Decimal(2));
  EXPECT_EQ(WorkQueueSystem::Orders(state).Count(), 0u);

  const EconomyUpkeep upkeep = EconomyForecast::Upkeep(state, now);
  // The hollow state does have a troop on its roster, but one with NaN health, and it must not be
  // counted as somebody to feed.
  EXPECT_EQ(upkeep.Persons + upkeep.Companions, 0);
  EXPECT_EQ(EconomyForecast::UpkeepPerHour(state, "food", now), Core::Decimal());

  EXPECT_FALSE(MedicalLogisticsSystem::IsBusy(state, troop.Id()));
  EXPECT_FALSE(AbilityCare::QuietRest(now, state, troop));
  EXPECT_FALSE(RecoverySystem::IsResting(now, state, troop));
  EXPECT_FALSE(RecoverySystem::Shipping(state, "t"));
  // The null phase would hold up recovery as well, but death is reported first. The living person
  // in the first test gets the phase answer instead.
  EXPECT_EQ(Said(RecoverySystem::HealthPauseReason(now, state, troop)), "Fallen personnel cannot recover.");
  EXPECT_EQ(Said(RepairWorkSystem::Blocker(state, troop)), "Artisan unavailable");
  EXPECT_TRUE(RepairWorkSystem::Target(state).IsNull());
  EXPECT_FALSE(RepairWorkSystem::HasTools(state, troop));
  EXPECT_EQ(ProgressionSystem::DisciplineTechniques(troop, "Smithing"), 0);

  EXPECT_EQ(FormationSystem::Depth(troop), 0);
  EXPECT_FALSE(FormationSystem::Placed(state, troop, 2));
  EXPECT_FALSE(FormationSystem::Fits(state, troop, 2));
  EXPECT_FALSE(FormationSystem::InContact(state));
  EXPECT_FALSE(WithdrawalSystem::HasLeftLine(troop));
  EXPECT_FALSE(WithdrawalSystem::IsStationed(state, troop));

  EXPECT_FALSE(CompanionSystem::Blocks(troop));
  EXPECT_FALSE(CompanionSystem::IsHoldingCompanion(troop));
  EXPECT_FALSE(CompanionSystem::EatsAtHome(troop));
  EXPECT_FALSE(CompanionSystem::IsBeastBonder(troop));
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, troop, now), Core::Decimal());
  EXPECT_EQ(CompanionSystem::Status(troop, now), "FALLEN");
  // Both states leave Kennel null, so this dereferences a null handle on purpose and relies on it
  // giving a default record.
  EXPECT_EQ(CompanionSystem::Available(*state.Kennel, "hound", now), 3);  // a missing kennel reads as a new one
}

TEST(RuleClassesOverNulls, NullEverywhereStateAndTroop) {
  const CompanyState nulls = NullState();
  const auto troop = NullTroop();
  // The troop is passed separately because this state has no roster to take it from.
  AskEverything(nulls, *troop);

  // A living, idle person in a state without a phase: no defense, so no recovery.
  const TroopState person;
  EXPECT_EQ(Said(Domain::RecoverySystem::HealthPauseReason(1000, nulls, person)),
            "Health recovery waits for defense to start.");
  // A living person gets the same answer as the fallen troop did, so here the reason does not
  // depend on health.
  EXPECT_EQ(Said(Domain::RepairWorkSystem::Blocker(nulls, person)), "Artisan unavailable");
  EXPECT_EQ(Domain::CompanionSystem::Status(person, 1000), "recruit UNBONDED");
  EXPECT_TRUE(Domain::CompanionSystem::CompanionOf(nulls, person).IsNull());
}

TEST(RuleClassesOverNulls, HollowSubRecordsAndNullEntries) {
  const CompanyState hollow = HollowState();
  AskEverything(hollow, *hollow.Troops[1]);

  Domain::KennelState kennel;
  kennel.Stock = nullptr;
  // A kennel whose stock is null is not the same as a missing one. It has 1 hound at tick 18000,
  // whereas the default kennel above already has 3 at tick 1000. An empty kind gives 0 at the same
  // tick.
  EXPECT_EQ(Domain::CompanionSystem::Available(kennel, "hound", 18000), 1);
  EXPECT_EQ(Domain::CompanionSystem::Available(kennel, "", 18000), 0);

  Domain::DeploymentMarch march;
  // A default march has covered no distance, even when asked at a later tick than 0.
  EXPECT_EQ(Domain::FormationSystem::MarchDistance(march, 5), 0);
}

}  // namespace
