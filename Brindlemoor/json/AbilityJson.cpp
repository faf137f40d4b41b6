// A troop's abilities and career progression, and the area casts in flight.
#include "Brindlemoor/json/CompanyStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;

// The strings are the JSON names and the pointers the C++ fields, so a field can be renamed
// without touching the document, while a changed string alters the format. Channel and Routine are
// left out when null; the other members carry no such condition.
JsonObjectContract<AbilityState> JsonRecord<AbilityState>::Create() {
  using S = AbilityState;
  // A field added to the struct needs its own Property line here, or this contract will not carry
  // it.
  return JsonObjectContract<S>()
      .Property("Known", &S::Known)
      .Property("Active", &S::Active)
      .Property("Passive", &S::Passive)
      .Property("Orders", &S::Orders)
      .Property("Cooldowns", &S::Cooldowns)
      .Property("Buffs", &S::Buffs)
      .Property("Stamina", &S::Stamina)
      .Property("Mana", &S::Mana)
      .Property("ActionReadyTick", &S::ActionReadyTick)
      .Property("LastActivityTick", &S::LastActivityTick)
      .Property("LastRegenTick", &S::LastRegenTick)
      .Property("Channel", &S::Channel, JsonIgnore::WhenNull)
      .Property("Routine", &S::Routine, JsonIgnore::WhenNull)
      .Property("BlockRefundSecond", &S::BlockRefundSecond)
      .Property("BlockRefundInSecond", &S::BlockRefundInSecond);
}

// Each order has its own Enabled flag beside its Priority, so switching one off need not lose its
// other settings.
JsonObjectContract<AbilityOrder> JsonRecord<AbilityOrder>::Create() {
  using S = AbilityOrder;
  return JsonObjectContract<S>()
      .Property("Enabled", &S::Enabled)
      .Property("Priority", &S::Priority)
      .Property("Trigger", &S::Trigger)
      .Property("Target", &S::Target)
      .Property("FriendlyFire", &S::FriendlyFire);
}

JsonObjectContract<AbilityBuff> JsonRecord<AbilityBuff>::Create() {
  using S = AbilityBuff;
  return JsonObjectContract<S>()
      .Property("AbilityId", &S::AbilityId)
      .Property("TargetId", &S::TargetId)
      .Property("Effect", &S::Effect)
      .Property("Power", &S::Power)
      .Property("UntilTick", &S::UntilTick);
}

// The channel's progress (StepsLeft, NextStepTick, Treated) is part of the record, so a channel
// read back can go on from where it stood.
JsonObjectContract<AbilityChannel> JsonRecord<AbilityChannel>::Create() {
  using S = AbilityChannel;
  return JsonObjectContract<S>()
      .Property("AbilityId", &S::AbilityId)
      .Property("Effect", &S::Effect)
      .Property("TargetId", &S::TargetId)
      .Property("StepsLeft", &S::StepsLeft)
      .Property("NextStepTick", &S::NextStepTick)
      .Property("Cell", &S::Cell)
      .Property("Squad", &S::Squad)
      .Property("Treated", &S::Treated);
}

// Squad is also a name in AbilityChannel, but the two contracts are separate: changing one does
// not change the other.
JsonObjectContract<TreatmentRoutine> JsonRecord<TreatmentRoutine>::Create() {
  using S = TreatmentRoutine;
  return JsonObjectContract<S>()
      .Property("Squad", &S::Squad)
      .Property("Count", &S::Count)
      .Property("LastTick", &S::LastTick);
}

// Damage, SlowPower and SlowTicks travel with the cast itself, beside the ids of its ability and
// caster.
JsonObjectContract<PendingAreaCast> JsonRecord<PendingAreaCast>::Create() {
  using S = PendingAreaCast;
  return JsonObjectContract<S>()
      .Property("AbilityId", &S::AbilityId)
      .Property("CasterId", &S::CasterId)
      .Property("OwnerCompanyId", &S::OwnerCompanyId)
      .Property("Center", &S::Center)  // 32-bit
      .Property("Radius", &S::Radius)  // 32-bit
      .Property("MaxTargets", &S::MaxTargets)
      .Property("Damage", &S::Damage)
      .Property("SlowPower", &S::SlowPower)
      .Property("SlowTicks", &S::SlowTicks)
      .Property("ResolveTick", &S::ResolveTick);
}

// Course and PendingPromotionJobId have no WhenNull condition, unlike Channel and Routine in
// AbilityState; adding one would change which members are written.
JsonObjectContract<ProgressionState> JsonRecord<ProgressionState>::Create() {
  using S = ProgressionState;
  return JsonObjectContract<S>()
      .Property("Discipline", &S::Discipline)
      .Property("HeldJobs", &S::HeldJobs)
      .Property("Course", &S::Course)
      .Property("PendingPromotionJobId", &S::PendingPromotionJobId)
      .Property("RetainedCourseTicks", &S::RetainedCourseTicks)
      .Property("WorkExperience", &S::WorkExperience);
}

// TargetId is shared as a name with AbilityBuff and AbilityChannel, but here it is bound beside
// Kind.
JsonObjectContract<AbilityCourse> JsonRecord<AbilityCourse>::Create() {
  using S = AbilityCourse;
  return JsonObjectContract<S>()
      .Property("Kind", &S::Kind)
      .Property("TargetId", &S::TargetId)
      .Property("CompletesTick", &S::CompletesTick)
      .Property("TeacherId", &S::TeacherId)
      .Property("Method", &S::Method);
}

}  // namespace Brindlemoor
