#pragma once
// JSON contracts of the company state document's root and of the records of
// its first half: display values, troops, enemies, formation and final stand,
// equipment, crafting and repair, recruits, abilities and progression, legacy,
// valor, trophies and the kennel. The second half is OperationsStateJson.h.
//
// One rule set holds for the whole document (JsonContract.h): names match
// without regard to ASCII case, an absent property keeps the constructor's
// default, null empties a text, collection or record and fails a number or a
// boolean, and the first fault fails the whole read with its path. Properties
// are listed in declaration order, which is also the written order; each
// contract says which properties the writer leaves out and which are computed.
//
// The root's contract reaches the second half's records through
// OperationsStateJson.h. The evacuation's "oldCamp" holds a whole company state
// again, read by the root's contract: the document recurses only as deep as its
// JSON nests, and the parser refuses more than 64 levels.
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/ProtocolContracts.h"
#include "Quorvane.Content/ZoneDefinition.h"
#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/CombatEffect.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EnemyState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/FinalStandState.h"
#include "Quorvane.Domain/FormationState.h"
#include "Quorvane.Domain/KennelState.h"
#include "Quorvane.Domain/LegacyState.h"
#include "Quorvane.Domain/ProgressionState.h"
#include "Quorvane.Domain/RecruitCandidate.h"
#include "Quorvane.Domain/ReportState.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/TerritoryState.h"
#include "Quorvane.Domain/TroopState.h"

// Declares that T is a record with a contract built by JsonRecord<T>::Create().
#define BRINDLEMOOR_JSON_RECORD(T)         \
  template <>                              \
  struct JsonRecord<T> {                   \
    static JsonObjectContract<T> Create(); \
  }

namespace Brindlemoor {

// The root and the records directly below it.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::CompanyState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::TerritoryState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::LostZone);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::ReportState);

// Display values.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::CompanyDisplay);
BRINDLEMOOR_JSON_RECORD(Quorvane::Content::ZoneDefinition);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::ResourceForecast);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::FlowLine);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::EnemyKindDisplay);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::TroopDisplay);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::RecoveryDisplay);

// Troops and recruits.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::TroopState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::DeploymentMarch);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::CombatEffect);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::RecruitCandidate);

// Enemies, final assaults, the formation and the final stand.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::EnemyState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::ThreatEntry);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::FinalAssaultState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::FormationState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::SquadFormationState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::FinalStandState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::BreakthroughEnemy);

// Equipment, crafting and repair.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::EquipmentState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::EquipmentItem);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::EquipmentAffix);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::CraftOrder);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::RepairOrder);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::GearDelivery);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::SmithingState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::RepairTechniqueJob);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::FieldPatch);

// Abilities, area casts and progression.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::AbilityState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::AbilityOrder);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::AbilityBuff);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::AbilityChannel);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::TreatmentRoutine);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::PendingAreaCast);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::ProgressionState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::AbilityCourse);

// Legacy, valor, trophies and the kennel.
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::LegacyState);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::LegacyRecord);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::ActiveBoost);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::ValorReceipt);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::Trophy);
BRINDLEMOOR_JSON_RECORD(Quorvane::Domain::KennelState);

}  // namespace Brindlemoor

#undef BRINDLEMOOR_JSON_RECORD
