/*
 * Answers questions about companions and summons from the state handed in, without changing any
 * troop or kennel. Most answers start by matching the troop's Kind and then looking up its
 * creature through the job id, with an unknown creature giving a neutral result.
 * IsHoldingCompanion builds on Blocks, and Status uses it for its suffix. FoodPerHour also reaches
 * the handler through the troop index and the handler's ability value.
 */
#include "Quorvane.Domain/CompanionSystem.h"

#include "Quorvane.Domain/AbilitySystem.h"

#include <cmath>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/KennelState.h"
#include "Quorvane.Domain/SimulationIndexes.h"

namespace Quorvane::Domain {

namespace {

using Content::AbilityContent;
using Content::AbilityDefinition;
using Content::CompanionContent;
using Content::CreatureDefinition;

constexpr std::int64_t kRestockTicks = 18000;  // one creature per 30 minutes
constexpr double kMaxUpkeepCut = 0.5;          // upkeep abilities at most halve the food

// The null test must come before Get. Callers have to accept a null result, which stands for a
// missing job id as well as an unknown creature.
const CreatureDefinition* FindCreature(const Core::Text& jobId) {
  if (jobId.IsNull()) return nullptr;
  return CompanionContent::Creatures().TryGet(jobId.Get());
}

// mm:ss of a tick count (ten ticks a second); minutes are not limited to two digits.
std::string Clock(std::int64_t ticks) {
  // Integer division drops part seconds: 654 ticks give 65 seconds, shown as 01:05. A deadline
  // already passed gives a negative count, which is shown as 00:00.
  std::int64_t seconds = ticks / 10;
  if (seconds < 1) seconds = 0;
  const std::int64_t minutes = seconds / 60;
  const std::int64_t rest = seconds - 60 * minutes;
  return Core::FormatInteger(minutes, "00") + ":" + Core::FormatInteger(rest, "00");
}

}  // namespace

bool CompanionSystem::Blocks(const TroopState& troop) {
  if (troop.Kind == "Person") return true;
  if (troop.Kind == "Companion" && troop.HoldingTrained) {
    const CreatureDefinition* creature = FindCreature(troop.JobId);
    return creature != nullptr && creature->CanHold;
  }
  return false;
}

bool CompanionSystem::IsHoldingCompanion(const TroopState& troop) { return troop.Kind == "Companion" && Blocks(troop); }

bool CompanionSystem::EatsAtHome(const TroopState& troop) {
  return troop.Kind == "Companion" && !(troop.Assignment == "kennel-delivery");
}

Core::Ref<TroopState> CompanionSystem::CompanionOf(const CompanyState& state, const TroopState& handler) {
  // Empty entries and the dead are skipped, so a fallen companion does not hide a living one later
  // in the list.
  for (const auto& troop : state.Troops)
    if (troop && troop->Health > 0 && troop->Kind == "Companion" && troop->HandlerId == handler.Id()) return troop;
  return nullptr;
}

std::int32_t CompanionSystem::Available(const KennelState& kennel, const std::string& creatureId, std::int64_t now) {
  const CreatureDefinition* creature = CompanionContent::Creatures().TryGet(creatureId);
  if (creature == nullptr) return 0;
  // Only full intervals count: 45000 ticks since the last restock make 2, not 2.5. A RestockedTick
  // later than now could make the quotient negative, so it is raised to 0 and cannot eat into the
  // stock.
  std::int64_t restocks = (now - kennel.RestockedTick) / kRestockTicks;
  if (restocks < 0) restocks = 0;
  const std::int64_t offered = restocks + kennel.Stock.GetOr(creatureId, 0);
  // The cap is applied in 64 bits, before narrowing, so a very long absence cannot wrap the count.
  // With MaxStock 3, a stock of 1 and 4 restocks, 3 are on offer.
  return static_cast<std::int32_t>(std::min<std::int64_t>(creature->MaxStock, offered));
}

bool CompanionSystem::IsBeastBonder(const TroopState& troop) {
  return troop.Kind == "Person" && AbilityContent::InDiscipline(troop.JobId, "Beast bonding");
}

Core::Decimal CompanionSystem::FoodPerHour(const CompanyState& state, const TroopState& troop, std::int64_t now) {
  if (!EatsAtHome(troop)) return Core::Decimal();
  const CreatureDefinition* creature = FindCreature(troop.JobId);
  if (creature == nullptr) return Core::Decimal();
  Core::Ref<TroopState> handler;
  if (!troop.HandlerId.IsNull()) handler = SimulationIndexes::FindTroop(state, troop.HandlerId);
  double cut = 0;
  // A missing or dead handler leaves the cut at 0, so the companion then eats the full amount.
  if (handler && handler->Health > 0) {
    cut = Core::CsClamp(AbilitySystem::Value(&state, *handler, "companion-upkeep", now), 0, kMaxUpkeepCut);
    // A value that is not a number cuts nothing (it cannot become a decimal).
    if (std::isnan(cut)) cut = 0;
  }
  if (cut == 0) return creature->FoodPerHour;
  // A cut of 0.25 on 4 food per hour leaves 3; an ability value of 0.8 has been clamped to 0.5 and
  // leaves 2.
  return creature->FoodPerHour * (Core::Decimal(1) - Core::Decimal::FromDouble(cut));
}

std::string CompanionSystem::Status(const TroopState& troop, std::int64_t now) {
  // Summons are settled before Health is looked at, so they show their countdown and never
  // "FALLEN".
  if (troop.Kind == "Summon") return "SUMMON " + Clock(troop.ExpiresAtTick - now);
  if (troop.Health > 0) {
    const CreatureDefinition* creature = FindCreature(troop.JobId);
    const std::string name = creature != nullptr ? Core::InvariantUpper(creature->Name) : troop.JobId.Get();
    // The assignments are tested before Bonded, so a creature still arriving or bonding shows its
    // countdown instead of "UNBONDED".
    if (troop.Assignment == "kennel-delivery") return name + " ARRIVING " + Clock(troop.CompanionReadyTick - now);
    if (troop.Assignment == "bonding") return name + " BONDING " + Clock(troop.CompanionReadyTick - now);
    if (troop.Assignment == "companion-training") return name + " TRAINING " + Clock(troop.CompanionReadyTick - now);
    if (!troop.Bonded) return name + " UNBONDED";
    return name + " BONDED" + (IsHoldingCompanion(troop) ? " / HOLDS" : "");
  }
  return troop.Assignment == "lost" ? "LOST WITH HANDLER" : "FALLEN";
}

}  // namespace Quorvane::Domain
