// The troops (also those of evacuation convoys), their marches and timed
// effects, and the recruits on offer.
#include "Brindlemoor/json/CompanyStateJson.h"

#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;

JsonObjectContract<TroopState> JsonRecord<TroopState>::Create() {
  using S = TroopState;
  // Entries marked WhenNull are left out while their value is null; the others are written even
  // then, so a troop without a March has no such member, while a null Squad still appears.
  // WhenNull tests for null alone, so an empty list of CareEffects is written. Alive follows
  // Health: a document with Health 0 and Alive true changes Health and nothing else.
  return JsonObjectContract<S>()
      // Through the counting setter: a read id other than "" moves the troop-id
      // counter once, so that troop indexes built before rebuild.
      .Property("Id", &S::Id, &S::SetId)
      .Property("Name", &S::Name)
      .Property("Career", &S::Career)
      .Property("OwnerCompanyId", &S::OwnerCompanyId)
      .Property("JobId", &S::JobId)
      .Property("IntroEligible", &S::IntroEligible)
      .Property("Trait", &S::Trait)
      .Property("Potential", &S::Potential)
      .Property("Aptitudes", &S::Aptitudes, JsonIgnore::WhenNull)
      .Property("KnownAptitudes", &S::KnownAptitudes, JsonIgnore::WhenNull)
      .Property("Assessed", &S::Assessed)
      .Property("AssessmentUntilTick", &S::AssessmentUntilTick)
      .Property("Health", &S::Health)
      .Property("MaxHealth", &S::MaxHealth)
      .Property("Cell", &S::Cell)
      .Property("Assignment", &S::Assignment)
      .Property("TrainingJobId", &S::TrainingJobId)
      .Property("TrainingUntilTick", &S::TrainingUntilTick)
      .Property("AttackReadyTick", &S::AttackReadyTick)
      .Property("Experience", &S::Experience)
      .Property("FoodDebtSeconds", &S::FoodDebtSeconds)
      .Property("WageDebtSeconds", &S::WageDebtSeconds)
      .Property("Deserted", &S::Deserted)
      .Property("Abilities", &S::Abilities, JsonRecordDefault::Fill)
      .Property("Progression", &S::Progression, JsonRecordDefault::Fill)
      .Property("TourUntilTick", &S::TourUntilTick)
      .Property("Squad", &S::Squad)
      .Property("TourMedical", &S::TourMedical)
      .Property("CarriedMedical", &S::CarriedMedical)
      .Property("ProtectedCarriedMedical", &S::ProtectedCarriedMedical)
      .Property("MusterArrivalTick", &S::MusterArrivalTick)
      .Property("Alive", &S::Alive)  // computed from Health: written, never read
      .Property("EnemyEffects", &S::EnemyEffects)
      .Property("CareEffects", &S::CareEffects, JsonIgnore::WhenNull)
      .Property("Kind", &S::Kind)
      .Property("HandlerId", &S::HandlerId)
      .Property("Bonded", &S::Bonded)
      .Property("HoldingTrained", &S::HoldingTrained)
      .Property("CompanionReadyTick", &S::CompanionReadyTick)
      .Property("CasterId", &S::CasterId)
      .Property("SummonAbilityId", &S::SummonAbilityId)
      .Property("ExpiresAtTick", &S::ExpiresAtTick)
      .Property("Withdrawal", &S::Withdrawal)
      .Property("March", &S::March, JsonIgnore::WhenNull)
      .Property("Gathering", &S::Gathering, JsonIgnore::WhenNull);
}

JsonObjectContract<DeploymentMarch> JsonRecord<DeploymentMarch>::Create() {
  using S = DeploymentMarch;
  // Both ends of the march are kept as ticks and no progress is stored. With StartTick 100 and
  // ArriveTick 160, a document read at tick 130 still describes a march that is 30 of 60 ticks
  // along.
  return JsonObjectContract<S>()
      .Property("From", &S::From)
      .Property("ToZone", &S::ToZone)
      .Property("StartTick", &S::StartTick)
      .Property("ArriveTick", &S::ArriveTick);
}

JsonObjectContract<CombatEffect> JsonRecord<CombatEffect>::Create() {
  using S = CombatEffect;
  // The end of an effect is stored as UntilTick, not as a remaining length, so it must be compared
  // with the current tick and not counted down.
  return JsonObjectContract<S>()
      .Property("Type", &S::Type)
      .Property("SourceId", &S::SourceId)
      .Property("Power", &S::Power)
      .Property("UntilTick", &S::UntilTick);
}

JsonObjectContract<RecruitCandidate> JsonRecord<RecruitCandidate>::Create() {
  using S = RecruitCandidate;
  // Id goes by its plain member pointer here, not through a setter as in TroopState, so reading a
  // recruit does not move the troop-id counter. Aptitudes follows the same rule as for a troop and
  // is left out while null.
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("Name", &S::Name)
      .Property("Career", &S::Career)
      .Property("Trait", &S::Trait)
      .Property("Potential", &S::Potential)
      .Property("Cost", &S::Cost)
      .Property("Unusual", &S::Unusual)
      .Property("Aptitudes", &S::Aptitudes, JsonIgnore::WhenNull);
}

}  // namespace Brindlemoor
