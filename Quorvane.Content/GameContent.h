#pragma once
// The core tables of the game content: the carry weight of each resource, the
// job table (the base jobs joined with those the ability and companion content
// add), the facilities, the enemy templates and the profile an untrained
// recruit fights with. Built once on first use; read-only afterwards, from any
// thread.
#include <string>

#include "Quorvane.Content/EnemyDefinition.h"
#include "Quorvane.Content/FacilityDefinition.h"
#include "Quorvane.Content/JobDefinition.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class GameContent {
 public:
  GameContent() = delete;

  // 50, the class's first decimal constant; carried as data (no rule of the client
  // reads it, so it has no name of its own).
  static Core::Decimal Constant1();
  // Carry weight of one unit: food 1, timber 2, iron 3, gold 0.01, medical 0.01.
  static const Core::OrderedMap<std::string, Core::Decimal>& ResourceWeights();
  // The 28 jobs in table order; "recruit" is not among them.
  static const Core::OrderedMap<std::string, JobDefinition>& Jobs();
  static const Core::OrderedMap<std::string, FacilityDefinition>& Facilities();
  // The 10 enemy templates: the four base enemies, then EnemyContent::Templates().
  static const Core::OrderedMap<std::string, EnemyDefinition>& Enemies();
  // The profile of an untrained troop (job id "recruit").
  static const JobDefinition& Recruit();

  // The job's entry of Jobs(); Recruit() for "recruit"; nullptr for any other id
  // (a creature or summon id is not a job).
  static const JobDefinition* CombatProfile(const std::string& jobId);
};

}  // namespace Quorvane::Content
