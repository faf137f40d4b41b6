#pragma once
// FormationState (CompanyState::Formation): the ranks in use, the section facing
// the enemy and the per-squad formation data.
//
// Lane geometry: squad = section * 4 + rank * 2 + lane (3 sections, 2 ranks, 2
// lanes); cells 0..8 hold troops, 9 and 10 summons; Cell -1 is off the lane.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class SquadFormationState {
 public:
  std::int32_t Squad = 0;  // 0..11
  // Troop id -> cell chosen for it in this squad.
  Core::Map<std::string, std::int32_t> ChosenCells = Core::Map<std::string, std::int32_t>::New();
  Core::List<Core::Text> OriginalFrontTroopIds = Core::List<Core::Text>::New();
  bool EmergencyReshaped = false;
  Core::List<std::int32_t> EmergencyCells = Core::List<std::int32_t>::New();
};

class FormationState {
 public:
  std::int32_t Ranks = 1;    // squad ranks per section in use (1 or 2)
  std::int32_t Section = 0;  // road section facing the enemy
  Core::List<Core::Ref<SquadFormationState>> Squads = Core::List<Core::Ref<SquadFormationState>>::New();

  // The first entry of Squads for that squad number, or null.
  Core::Ref<SquadFormationState> SquadRecord(std::int32_t squad) const {
    for (const auto& entry : Squads)
      if (entry && entry->Squad == squad) return entry;
    return nullptr;
  }
};

}  // namespace Quorvane::Domain
