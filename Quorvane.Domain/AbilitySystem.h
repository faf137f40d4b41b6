#pragma once
// AbilitySystem: how much of an effect a troop draws from its slotted passives
// and running buffs, whether it wears the tool an ability needs, and the fixed
// vocabularies of ability orders. Stateless and read only; every comparison is
// ordinal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Content/AbilityDefinition.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/AbilityState.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

class AbilitySystem {
 public:
  AbilitySystem() = delete;

  // The six order triggers and the three order targets, in the order the
  // loadout screen lays them out.
  static const std::vector<std::string>& Triggers();
  static const std::vector<std::string>& Targets();
  // Ids of the abilities whose effect regenerates stamina or mana.
  static const Core::Set<std::string>& RegenAbilities();
  // Every ability's default order: the order defaults with the ability's own trigger.
  static const Core::OrderedMap<std::string, AbilityOrder>& DefaultOrders();
  // The effect keys that act in combat.
  static const Core::Set<std::string>& CombatEffects();

  // True when the ability needs no tool, or when the troop wears a functional
  // item of the required template that the company owns.
  static bool HasPrerequisite(const CompanyState& company, const TroopState& troop,
                              const Content::AbilityDefinition& ability);
  // The effect's value on the troop at now: the Power of each distinct slotted,
  // known, supported passive with that effect, plus the Power of each buff of
  // that effect still running. With a company, a passive or a buff counts only
  // while the troop wears the ability's tool; without one (null), tools are not
  // checked.
  static double Value(const CompanyState* company, const TroopState& troop, std::string_view effect, std::int64_t now);

  // Why an order about a technique is refused. A query named for a reason runs
  // its checks in order and gives the sentence of the first that applies, or
  // null when the order is allowed. A null company is a state not yet shown.
  //
  // True when the troop is free for extra instruction: the company (not null)
  // is past preparation and not defeated, and the troop is alive, off the road,
  // idle, not training, not on tour, not on a course and awaiting no promotion.
  static bool FreeForInstruction(const CompanyState* company, const TroopState& troop);
  // Why the troop cannot learn the ability: not in the game, preparation, not free.
  static Core::Text LearnReason(const CompanyState* company, const TroopState& troop,
                                const Content::AbilityDefinition& ability);
  // Why the troop cannot slot the ability: not learned, not in the game, its
  // squad in combat (a living enemy while it stands on the road), on tour.
  static Core::Text SlotReason(const CompanyState* company, const TroopState& troop,
                               const Content::AbilityDefinition& ability);
};

}  // namespace Quorvane::Domain
