/*
 * Computes what a troop's abilities are worth at a given tick and why an order about one is
 * refused. Value adds up passives and running buffs and, when given a company, asks
 * HasPrerequisite about the tool behind each. The reason queries read troop and company state in a
 * fixed order, and the first obstacle supplies the sentence. The vocabularies and the tables drawn
 * from the ability content are built on first use and then shared, so callers receive references
 * to the same objects.
 */
#include "Quorvane.Domain/AbilitySystem.h"

#include <cstddef>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

using Content::AbilityContent;
using Content::AbilityDefinition;

// A null id and an unknown id both come back as null, and Value skips the entry in either case
// when it needs the ability.
const AbilityDefinition* FindAbility(const Core::Text& id) {
  if (id.IsNull()) return nullptr;
  return AbilityContent::Abilities().TryGet(id.Get());
}

// Whether the id occurs in the list before position `at`.
bool SeenBefore(const Core::List<Core::Text>& list, std::size_t at) {
  // Compares by position, so the first occurrence of an id reports false and each later one true.
  const auto& items = list.Items();
  for (std::size_t i = 0; i < at; ++i)
    if (items[i] == items[at]) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& AbilitySystem::Triggers() {
  static const std::vector<std::string> triggers = {"pressure", "injured", "self-injured",
                                                    "cluster",  "always",  "working"};
  return triggers;
}

const std::vector<std::string>& AbilitySystem::Targets() {
  static const std::vector<std::string> targets = {"nearest", "lowest-health", "strongest"};
  return targets;
}

const Core::Set<std::string>& AbilitySystem::RegenAbilities() {
  static const Core::Set<std::string> regen = [] {
    auto set = Core::Set<std::string>::New();
    // Gathered by effect alone; abilities that are not supported are included too.
    for (const auto& [id, ability] : AbilityContent::Abilities())
      if (ability.Effect == "stamina-regen" || ability.Effect == "mana-regen") set.Add(id);
    return set;
  }();
  return regen;
}

const Core::OrderedMap<std::string, AbilityOrder>& AbilitySystem::DefaultOrders() {
  static const Core::OrderedMap<std::string, AbilityOrder> orders = [] {
    Core::OrderedMap<std::string, AbilityOrder> map;
    for (const auto& [id, ability] : AbilityContent::Abilities()) {
      // A fresh order supplies the defaults, and only the trigger is taken from the ability.
      AbilityOrder order;
      order.Trigger = ability.Trigger;
      map.Set(id, order);
    }
    return map;
  }();
  return orders;
}

const Core::Set<std::string>& AbilitySystem::CombatEffects() {
  static const Core::Set<std::string> effects = {
      "damage", "slow",      "stun",        "damage-guard", "damage-slow", "damage-stun",    "guard",
      "taunt",  "interpose", "taunt-group", "heal",         "urgent-heal", "cleanse-poison", "cleanse-stun"};
  return effects;
}

bool AbilitySystem::HasPrerequisite(const CompanyState& company, const TroopState& troop,
                                    const AbilityDefinition& ability) {
  if (ability.RequiredTool.IsNull()) return true;
  const EquipmentState& equipment = *company.Equipment;
  // The worn-item index holds only items worn by a named troop; a troop without
  // an id is looked for through every item.
  const Core::List<Core::Ref<EquipmentItem>> items =
      troop.Id().IsNull() ? equipment.Items : SimulationIndexes::Worn(equipment, troop.Id());
  for (const auto& ref : items) {
    if (!ref) continue;
    const EquipmentItem& item = *ref;
    // The full test runs on either list. For a troop without an id, an item with no wearer also
    // matches on the troop id, so the location check is what keeps unworn items out.
    if (item.OwnerId == company.Id && item.TroopId() == troop.Id() && item.Location() == "Troop" && item.Functional() &&
        item.TemplateId == ability.RequiredTool)
      return true;
  }
  return false;
}

// Slots and buffs treat repeats differently: a passive slotted twice counts once, while two
// running buffs of 0.1 from the same ability add 0.2.
double AbilitySystem::Value(const CompanyState* company, const TroopState& troop, std::string_view effect,
                            std::int64_t now) {
  const AbilityState& abilities = *troop.Abilities;

  double passives = 0;
  const auto& passive = abilities.Passive.Items();
  for (std::size_t i = 0; i < passive.size(); ++i) {
    const AbilityDefinition* ability = FindAbility(passive[i]);
    if (ability == nullptr || SeenBefore(abilities.Passive, i)) continue;
    // Being slotted is not enough; the troop must also know the ability.
    if (!ability->Supported || ability->Effect != effect || !abilities.Known.Contains(passive[i])) continue;
    if (company != nullptr && !HasPrerequisite(*company, troop, *ability)) continue;
    passives += ability->Power;
  }

  double buffs = 0;
  for (const auto& ref : abilities.Buffs) {
    if (!ref) continue;
    const AbilityBuff& buff = *ref;
    // The end tick is exclusive: a buff until tick 200 counts at 199 and not at 200.
    if (!(buff.Effect == effect) || buff.UntilTick <= now) continue;
    if (company != nullptr) {
      const AbilityDefinition* ability = FindAbility(buff.AbilityId);
      // With a company, a buff from an unknown ability is dropped because its tool cannot be
      // checked; without one it still counts.
      if (ability == nullptr || !HasPrerequisite(*company, troop, *ability)) continue;
    }
    buffs += buff.Power;
  }

  return passives + buffs;
}

bool AbilitySystem::FreeForInstruction(const CompanyState* company, const TroopState& troop) {
  const ProgressionState& progression = *troop.Progression;
  // The null test must stay first, since the phase checks after it dereference the company.
  return company != nullptr && company->Phase != "Preparation" && company->Phase != "Defeated" && troop.Alive() &&
         troop.Cell < 0 && troop.Assignment == "idle" && troop.TrainingJobId.IsNullOrEmpty() &&
         troop.TourUntilTick == 0 && progression.Course.IsNull() && progression.PendingPromotionJobId.IsNullOrEmpty();
}

Core::Text AbilitySystem::LearnReason(const CompanyState* company, const TroopState& troop,
                                      const Content::AbilityDefinition& ability) {
  if (!ability.Supported) return "This technique is not in the game yet.";
  // Tested before the general check, which refuses this phase too but would give the less exact
  // sentence. A null company passes here and is refused by that check.
  if (company != nullptr && company->Phase == "Preparation") return "Extra instruction begins after defense starts.";
  if (!FreeForInstruction(company, troop)) {
    return "Needs an idle troop off the road, not in training, on tour or awaiting promotion.";
  }
  return {};
}

Core::Text AbilitySystem::SlotReason(const CompanyState* company, const TroopState& troop,
                                     const Content::AbilityDefinition& ability) {
  if (!troop.Abilities->Known.Contains(Core::Text(ability.Id))) return "Learn it first.";
  if (!ability.Supported) return "This technique is not in the game yet.";
  // Only a troop on the road is held back by enemies, and one living enemy is enough. Without a
  // company this check is skipped.
  if (troop.Cell >= 0 && company != nullptr) {
    for (const auto& enemy : company->Enemies) {
      if (!enemy.IsNull() && enemy->Health > 0) return "The squad is in combat.";
    }
  }
  if (troop.TourUntilTick != 0) return "Away on a national tour.";
  return {};
}

}  // namespace Quorvane::Domain
