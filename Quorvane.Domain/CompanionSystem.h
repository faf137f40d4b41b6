#pragma once
// CompanionSystem: companions (kennel creatures bonded to a handler) and
// summons: who blocks enemies on the lane, which companion belongs to a
// handler, what the kennel offers, what a companion eats at home and the
// status line a companion or summon shows. Stateless; ordinal comparisons.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;
class KennelState;

class CompanionSystem {
 public:
  CompanionSystem() = delete;

  // Every person; a holding-trained companion whose creature can hold; nothing else.
  static bool Blocks(const TroopState& troop);
  // A companion that blocks.
  static bool IsHoldingCompanion(const TroopState& troop);
  // A companion fed from the home depot: any but one still being delivered.
  static bool EatsAtHome(const TroopState& troop);
  // The handler's first living companion in troop order, or null.
  static Core::Ref<TroopState> CompanionOf(const CompanyState& state, const TroopState& handler);
  // Creatures of that kind on offer now: the stock plus one per full 30
  // minutes since RestockedTick, at most the creature's MaxStock; 0 for an
  // unknown creature.
  static std::int32_t Available(const KennelState& kennel, const std::string& creatureId, std::int64_t now);
  // A person whose job belongs to the discipline "Beast bonding".
  static bool IsBeastBonder(const TroopState& troop);
  // Food the companion eats per hour at home, less its living handler's
  // "companion-upkeep" value (at most half).
  static Core::Decimal FoodPerHour(const CompanyState& state, const TroopState& troop, std::int64_t now);
  // "SUMMON 01:05", "HOUND BONDED / HOLDS", "WAR BOAR TRAINING 09:59", "FALLEN", ...
  static std::string Status(const TroopState& troop, std::int64_t now);
};

}  // namespace Quorvane::Domain
