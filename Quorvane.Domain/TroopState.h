#pragma once
// TroopState: every troop of a company (a person, a companion or a summon), and
// a troop's march between zones.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/CombatEffect.h"
#include "Quorvane.Domain/GatheringCycle.h"
#include "Quorvane.Domain/ProgressionState.h"
#include "Quorvane.Domain/WithdrawalLeg.h"

namespace Quorvane::Domain {

// A troop's march between zones; positions are in zones and may be fractional.
class DeploymentMarch {
 public:
  double From = 0;
  std::int32_t ToZone = 0;
  std::int64_t StartTick = 0;
  std::int64_t ArriveTick = 0;
};

class TroopState {
 public:
  // The troop id, unique within the company. Setting a different id (null equals
  // only null) bumps SimulationIndexes::TroopIdVersion, so that troop indexes
  // built over the old id rebuild; setting the same id changes nothing.
  const Core::Text& Id() const { return id_; }
  void SetId(Core::Text id);

  Core::Text Name = "";
  Core::Text Career = "Military";  // "Military" or "Economic"
  Core::Text OwnerCompanyId = "";
  Core::Text JobId = "recruit";
  bool IntroEligible = false;
  Core::Text Trait = "Steady";
  Core::Text Potential = "Average";
  Core::Map<std::string, std::int32_t> Aptitudes;
  Core::Map<std::string, std::int32_t> KnownAptitudes;
  bool Assessed = true;
  std::int64_t AssessmentUntilTick = 0;
  double Health = 60;
  double MaxHealth = 60;
  std::int32_t Cell = -1;  // -1: off the lane
  Core::Text Assignment = "idle";
  Core::Text TrainingJobId;
  std::int64_t TrainingUntilTick = 0;
  std::int64_t AttackReadyTick = 0;
  double Experience = 0;
  double FoodDebtSeconds = 0;
  double WageDebtSeconds = 0;
  bool Deserted = false;
  Core::Ref<AbilityState> Abilities = Core::Ref<AbilityState>::New();
  Core::Ref<ProgressionState> Progression = Core::Ref<ProgressionState>::New();
  std::int64_t TourUntilTick = 0;  // 0 when not on tour
  std::int32_t Squad = 0;
  Core::Decimal TourMedical;
  Core::Decimal CarriedMedical;
  Core::Decimal ProtectedCarriedMedical;
  std::int64_t MusterArrivalTick = 0;

  // Health above 0 (so false for 0, a negative health and NaN).
  bool Alive() const { return Health > 0; }

  Core::List<Core::Ref<CombatEffect>> EnemyEffects = Core::List<Core::Ref<CombatEffect>>::New();
  Core::List<Core::Ref<CombatEffect>> CareEffects;
  Core::Text Kind = "Person";  // "Person", "Companion" or "Summon"
  Core::Text HandlerId;        // companion: its handler troop
  bool Bonded = false;
  bool HoldingTrained = false;
  std::int64_t CompanionReadyTick = 0;
  Core::Text CasterId;         // summon: the troop that summoned it
  Core::Text SummonAbilityId;  // summon: the ability that summoned it
  std::int64_t ExpiresAtTick = 0;
  Core::Ref<WithdrawalLeg> Withdrawal;
  Core::Ref<DeploymentMarch> March;
  Core::Ref<GatheringCycle> Gathering;

 private:
  Core::Text id_ = "";
};

}  // namespace Quorvane::Domain
