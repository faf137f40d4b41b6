// The display values: figures the server computes for the client to show.
// FlowLine and ZoneDefinition are immutable and read through their
// constructors; a parameter the object leaves out takes its type's zero value.
#include "Brindlemoor/json/CompanyStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;
using Quorvane::Content::ZoneDefinition;

JsonObjectContract<CompanyDisplay> JsonRecord<CompanyDisplay>::Create() {
  using S = CompanyDisplay;
  return JsonObjectContract<S>()
      .Property("Zones", &S::Zones)
      .Property("EconomyRunning", &S::EconomyRunning)
      .Property("Forecast", &S::Forecast)
      .Property("InContact", &S::InContact)
      .Property("SpawnPosition", &S::SpawnPosition)
      .Property("EnemyKinds", &S::EnemyKinds)
      .Property("ExceptionalItems", &S::ExceptionalItems)
      .Property("Troops", &S::Troops)
      .Property("MedicalWorkRate", &S::MedicalWorkRate)
      .Property("Recovery", &S::Recovery, JsonRecordDefault::Fill);
}

JsonObjectContract<ZoneDefinition> JsonRecord<ZoneDefinition>::Create() {
  using S = ZoneDefinition;
  return JsonObjectContract<S>::Bound(JsonParam("Depth", &S::Depth), JsonParam("Seed", &S::Seed),
                                      JsonParam("RoadWidth", &S::RoadWidth), JsonParam("Faction", &S::Faction),
                                      JsonParam("BuildSites", &S::BuildSites));
}

JsonObjectContract<ResourceForecast> JsonRecord<ResourceForecast>::Create() {
  using S = ResourceForecast;
  // Net is computed from the two lists: never written, and a "net" member is skipped.
  return JsonObjectContract<S>()
      .Property("Gains", &S::Gains)
      .Property("Losses", &S::Losses)
      .Property("Net", &S::Net, JsonIgnore::Always);
}

JsonObjectContract<FlowLine> JsonRecord<FlowLine>::Create() {
  using S = FlowLine;
  return JsonObjectContract<S>::Bound(JsonParam("Source", &S::Source), JsonParam("PerHour", &S::PerHour));
}

JsonObjectContract<EnemyKindDisplay> JsonRecord<EnemyKindDisplay>::Create() {
  using S = EnemyKindDisplay;
  return JsonObjectContract<S>().Property("AttackSeconds", &S::AttackSeconds).Property("Ranged", &S::Ranged);
}

JsonObjectContract<TroopDisplay> JsonRecord<TroopDisplay>::Create() {
  using S = TroopDisplay;
  return JsonObjectContract<S>()
      .Property("DamagePerSecond", &S::DamagePerSecond)  // nullable: null is no value
      .Property("VeteranDamage", &S::VeteranDamage)
      .Property("VeteranHealth", &S::VeteranHealth)
      .Property("ExpectedWork", &S::ExpectedWork)
      .Property("WorkCapacity", &S::WorkCapacity)
      .Property("BaseOutputPerHour", &S::BaseOutputPerHour)  // nullable
      .Property("OutputPerHour", &S::OutputPerHour)          // nullable
      .Property("Promotions", &S::Promotions);
}

JsonObjectContract<RecoveryDisplay> JsonRecord<RecoveryDisplay>::Create() {
  using S = RecoveryDisplay;
  return JsonObjectContract<S>()
      .Property("AttendantId", &S::AttendantId)
      .Property("BonusHealthPerSecond", &S::BonusHealthPerSecond)
      .Property("MedicalPerBonusHealth", &S::MedicalPerBonusHealth);
}

}  // namespace Brindlemoor
