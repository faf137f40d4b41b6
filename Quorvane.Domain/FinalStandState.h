#pragma once
// FinalStandState (CompanyState::FinalStand): the stand at home after enemies
// broke through, and the recovery after it.
#include <cstdint>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EnemyState.h"

namespace Quorvane::Domain {

class BreakthroughEnemy {
 public:
  Core::Text Id = "";
  Core::Text TemplateId = "";
  double Threat = 0;
};

class FinalStandState {
 public:
  bool Active = false;
  std::int64_t StartedTick = 0;
  std::int32_t StartZone = 0;
  std::int32_t OverrunZones = 0;
  Core::List<Core::Ref<BreakthroughEnemy>> Breakthrough = Core::List<Core::Ref<BreakthroughEnemy>>::New();
  Core::List<Core::Ref<EnemyState>> HomeEnemies = Core::List<Core::Ref<EnemyState>>::New();
  Core::List<Core::Text> LineIds = Core::List<Core::Text>::New();  // the home line, in line order
  std::int32_t HomeCasualties = 0;
  std::int32_t ReservesCommitted = 0;
  double StrongestThreat = 0;
  Core::Text StrongestTemplateId;
  std::int64_t RecoveryUntilTick = 0;
  std::int32_t RecoveryAllowance = 6;
  std::int32_t StandsWon = 0;
  std::int32_t LastValorAwarded = 0;
};

}  // namespace Quorvane::Domain
