// The enemies (also those at home in a final stand and in transport
// encounters), their threat entries, the pending final assaults, the defence
// formation and the final stand. Every property is always written.
#include "Brindlemoor/json/CompanyStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;

// JsonContractOf runs this once, on first use, and keeps the result for the life of the process.
// Each JSON name is the declared name with its first letter lowered, so "AttackReadyTick" becomes
// "attackReadyTick". Changing a string here changes the format: a document with the earlier name
// has that member skipped as unknown.
JsonObjectContract<EnemyState> JsonRecord<EnemyState>::Create() {
  using S = EnemyState;
  // The contract has no creator, so a read default-constructs the enemy and sets it member by
  // member; a member the document leaves out keeps the constructor's value. The order of the calls
  // is the order of writing. A read accepts any order, but tries the next name in this one first.
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("TemplateId", &S::TemplateId)
      .Property("Health", &S::Health)
      .Property("MaxHealth", &S::MaxHealth)
      .Property("Position", &S::Position)  // 32-bit: read to the nearest float, written shortest
      .Property("AttackReadyTick", &S::AttackReadyTick)
      .Property("Contributions", &S::Contributions)
      .Property("IsFinalAssault", &S::IsFinalAssault)
      .Property("FinalAssaultId", &S::FinalAssaultId)
      .Property("AbilityEffects", &S::AbilityEffects)
      .Property("Elite", &S::Elite)
      .Property("RoleReadyTick", &S::RoleReadyTick)
      .Property("RoleEffects", &S::RoleEffects)
      .Property("Threat", &S::Threat)  // a list of entries here; a number in BreakthroughEnemy
      .Property("ThreatTick", &S::ThreatTick)
      .Property("ContactTick", &S::ContactTick);
}

JsonObjectContract<ThreatEntry> JsonRecord<ThreatEntry>::Create() {
  using S = ThreatEntry;
  // Each Property() hands on the same contract as an rvalue and the return moves it out; it cannot
  // be copied, since it owns its creator through a unique_ptr.
  return JsonObjectContract<S>().Property("TroopId", &S::TroopId).Property("Value", &S::Value);
}

JsonObjectContract<FinalAssaultState> JsonRecord<FinalAssaultState>::Create() {
  using S = FinalAssaultState;
  return JsonObjectContract<S>().Property("Id", &S::Id).Property("Zone", &S::Zone).Property("Wave", &S::Wave);
}

JsonObjectContract<FormationState> JsonRecord<FormationState>::Create() {
  using S = FormationState;
  return JsonObjectContract<S>()
      .Property("Ranks", &S::Ranks)
      .Property("Section", &S::Section)
      .Property("Squads", &S::Squads);
}

JsonObjectContract<SquadFormationState> JsonRecord<SquadFormationState>::Create() {
  using S = SquadFormationState;
  return JsonObjectContract<S>()
      .Property("Squad", &S::Squad)
      .Property("ChosenCells", &S::ChosenCells)
      .Property("OriginalFrontTroopIds", &S::OriginalFrontTroopIds)
      .Property("EmergencyReshaped", &S::EmergencyReshaped)
      .Property("EmergencyCells", &S::EmergencyCells);
}

JsonObjectContract<FinalStandState> JsonRecord<FinalStandState>::Create() {
  using S = FinalStandState;
  // The enemies at home go through the EnemyState contract above, so a change there changes the
  // final stand's JSON as well.
  return JsonObjectContract<S>()
      .Property("Active", &S::Active)
      .Property("StartedTick", &S::StartedTick)
      .Property("StartZone", &S::StartZone)
      .Property("OverrunZones", &S::OverrunZones)
      .Property("Breakthrough", &S::Breakthrough)
      .Property("HomeEnemies", &S::HomeEnemies)
      .Property("LineIds", &S::LineIds)
      .Property("HomeCasualties", &S::HomeCasualties)
      .Property("ReservesCommitted", &S::ReservesCommitted)
      .Property("StrongestThreat", &S::StrongestThreat)
      .Property("StrongestTemplateId", &S::StrongestTemplateId)
      .Property("RecoveryUntilTick", &S::RecoveryUntilTick)
      .Property("RecoveryAllowance", &S::RecoveryAllowance)
      .Property("StandsWon", &S::StandsWon)
      .Property("LastValorAwarded", &S::LastValorAwarded);
}

JsonObjectContract<BreakthroughEnemy> JsonRecord<BreakthroughEnemy>::Create() {
  using S = BreakthroughEnemy;
  // "threat" is a list in EnemyState and a number here, so neither record reads the other's JSON:
  // an array where this number is due throws JsonError.
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("TemplateId", &S::TemplateId)
      .Property("Threat", &S::Threat);
}

}  // namespace Brindlemoor
