/*
 * Decides whether a troop is at rest and, building on that, which reason if any holds back its
 * natural healing. Both answers are computed from the state and the tick passed in, and nothing is
 * modified.
 */
#include "Quorvane.Domain/RecoverySystem.h"

#include "Quorvane.Domain/AbilityIntegration.h"

#include <array>
#include <string>
#include <string_view>

#include "Quorvane.Domain/AbilityCare.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

// Measured in ticks, so ten ticks make a second.
constexpr std::int64_t kQuietTicks = 100;  // ten quiet seconds

constexpr std::array<std::string_view, 5> kRestingAssignments = {"idle", "defense", "support", "awaiting-promotion",
                                                                 "national-combat"};

bool RestingAssignment(const Core::Text& assignment) {
  if (assignment.IsNull()) return false;
  for (const auto resting : kRestingAssignments)
    if (assignment.Get() == resting) return true;
  return false;
}

bool InDefensePhase(const CompanyState& state) { return state.Phase == "Setup" || state.Phase == "Defending"; }

const std::string& FoodKey() {
  static const std::string key = "food";
  return key;
}

}  // namespace

bool RecoverySystem::Shipping(const CompanyState& state, const Core::Text& troopId) {
  for (const auto& shipment : state.Shipments)
    if (shipment && shipment->RunnerId == troopId) return true;
  return false;
}

bool RecoverySystem::IsResting(std::int64_t now, const CompanyState& state, const TroopState& troop) {
  if (!(troop.Health > 0) || troop.Deserted) return false;
  if (!RestingAssignment(troop.Assignment)) return false;
  // A running tour rules out rest except in national combat; HealthPauseReason still reports such
  // a troop as away before it asks about rest.
  if (troop.TourUntilTick != 0 && !(troop.Assignment == "national-combat")) return false;
  if (!troop.TrainingJobId.IsNull() || AbilityIntegration::Busy(troop) ||
      EquipmentSystem::IsBusy(*state.Equipment, troop.Id()) || Shipping(state, troop.Id()))
    return false;
  if (now < troop.Abilities->ActionReadyTick) return false;
  // With the last activity at tick 950, tick 1040 is only 90 ticks on, so QuietRest decides; from
  // tick 1050 the troop rests without it.
  if (now - troop.Abilities->LastActivityTick < kQuietTicks) return AbilityCare::QuietRest(now, state, troop);
  return true;
}

// The first failing test supplies the sentence, so the order sets which reason is shown when
// several apply. Null means nothing blocks healing.
Core::Text RecoverySystem::HealthPauseReason(std::int64_t now, const CompanyState& state, const TroopState& troop) {
  if (!(troop.Health > 0) || troop.Deserted) return "Fallen personnel cannot recover.";
  if (!InDefensePhase(state)) return "Health recovery waits for defense to start.";
  if (troop.TourUntilTick != 0) return "Away on national service.";
  if (troop.Assignment == "national-combat") return "Away on national service.";
  if (!IsResting(now, state, troop)) return "Requires ten quiet seconds without work, travel or occupied actions.";
  // Living enemies matter only to a troop placed in a cell; one with a negative Cell heals
  // regardless of them.
  if (troop.Cell >= 0) {
    for (const auto& enemy : state.Enemies)
      if (enemy && enemy->Health > 0) return "Lane enemies prevent natural health recovery.";
  }
  if (troop.Health >= troop.MaxHealth) return "Fully recovered.";
  if (!(state.Depot.GetOr(FoodKey()) > Core::Decimal())) return "Recovery requires delivered food.";
  return nullptr;
}

}  // namespace Quorvane::Domain
