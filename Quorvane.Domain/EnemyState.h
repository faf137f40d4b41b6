#pragma once
// An enemy on the company's road, and an announced final assault.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/CombatEffect.h"

namespace Quorvane::Domain {

class EnemyState {
 public:
  Core::Text Id = "";
  Core::Text TemplateId = "blightling";  // EnemyDefinition id
  double Health = 0;
  double MaxHealth = 0;
  // Place on the road in percent from home: 0 is home, 100 the spawn point.
  float Position = 100;
  std::int64_t AttackReadyTick = 0;
  // Per troop id, that troop's contribution against this enemy.
  Core::Map<std::string, double> Contributions = Core::Map<std::string, double>::New();
  bool IsFinalAssault = false;
  Core::Text FinalAssaultId;
  Core::List<Core::Ref<AbilityBuff>> AbilityEffects = Core::List<Core::Ref<AbilityBuff>>::New();
  bool Elite = false;
  std::int64_t RoleReadyTick = 0;
  Core::List<Core::Ref<CombatEffect>> RoleEffects = Core::List<Core::Ref<CombatEffect>>::New();
  Core::List<Core::Ref<ThreatEntry>> Threat = Core::List<Core::Ref<ThreatEntry>>::New();
  std::int64_t ThreatTick = 0;
  std::int64_t ContactTick = 0;
};

class FinalAssaultState {
 public:
  Core::Text Id = "";
  std::int32_t Zone = 0;
  std::int32_t Wave = 0;
};

}  // namespace Quorvane::Domain
