/*
 * Answers questions about a company's zones, building plots, enemies and occupied troops by
 * scanning its state, and works out ability strength and companion food. The last two are linked:
 * a companion's food depends on its handler's AbilityValue, which in turn counts an ability only
 * while HasPrerequisite finds the tool it needs. Nothing is written, and null list entries are
 * skipped.
 */
#include "Quorvane.Domain/NeighbourRules.h"

#include <array>
#include <string>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/SimulationIndexes.h"

namespace Quorvane::Domain::NeighbourRules {

namespace {

// Assignments that keep a troop from any other work.
constexpr std::array<std::string_view, 14> kBusyAssignments = {
    "bonding",        "teaching",        "assessing",       "depot-post",        "bulk-pickup",
    "construction",   "escort-refuge",   "caravan-refuge",  "escort-transit",    "medical-return",
    "medical-refuge", "medical-transit", "caravan-transit", "companion-training"};

constexpr double kContactPosition = 32;
constexpr double kMaxUpkeepCut = 0.5;

bool HasPrerequisite(const CompanyState& company, const TroopState& troop, const Content::AbilityDefinition& ability) {
  if (ability.RequiredTool.IsNull()) return true;
  // A troop without an id cannot be looked up among worn items, so the whole item list is searched
  // instead. The loop tests owner, troop and location itself, so both sources follow the same
  // rules.
  const auto& items =
      troop.Id().IsNull() ? company.Equipment->Items : SimulationIndexes::Worn(*company.Equipment, troop.Id());
  for (const auto& item : items) {
    if (item && item->OwnerId == company.Id && item->TroopId() == troop.Id() && item->Location() == "Troop" &&
        item->Functional() && item->TemplateId == ability.RequiredTool)
      return true;
  }
  return false;
}

}  // namespace

// Defeat is tested before the final stand and gives -1, below the home zone 0; a final stand pulls
// the front back to 0 whatever Zone says.
std::int32_t FrontZone(const CompanyState& state) {
  if (state.Phase == "Defeated") return -1;
  if (state.FinalStand->Active) return 0;
  return state.Zone;
}

bool SiteOperational(const CompanyState& state, std::string_view facilityId, std::int32_t zone) {
  for (const auto& site : state.Sites)
    if (site && site->Zone == zone && site->FacilityId == facilityId && !site->Damaged) return true;
  return false;
}

// A damaged site still holds its plot, unlike in SiteOperational, and a construction project
// claims one before any site stands there.
bool SiteTaken(const CompanyState& state, std::int32_t zone, std::int32_t plot) {
  for (const auto& site : state.Sites)
    if (site && site->Zone == zone && site->Site == plot) return true;
  for (const auto& project : state.Construction->Projects)
    if (project && project->Zone == zone && project->Site == plot) return true;
  return false;
}

bool InContact(const CompanyState& state) {
  for (const auto& enemy : state.Enemies)
    if (enemy && enemy->Position <= kContactPosition) return true;
  return false;
}

bool MedicalBusy(const CompanyState& state, const Core::Text& troopId) {
  for (const auto& trip : state.MedicalLogistics->Trips)
    if (trip && trip->RunnerId == troopId) return true;
  return false;
}

bool AbilityBusy(const TroopState& troop) {
  if (troop.Progression->Course) return true;
  if (troop.Assignment.IsNull()) return false;
  for (std::string_view busy : kBusyAssignments)
    if (troop.Assignment == busy) return true;
  return false;
}

// Adds the power of slotted passives and running buffs with the effect. An ability slotted twice
// counts once, but buffs are not merged: a passive of 0.2 in two slots and two buffs of 0.1 give
// 0.4. A null company skips the tool checks.
double AbilityValue(const CompanyState* company, const TroopState& troop, std::string_view effect, std::int64_t now) {
  const auto& abilities = Content::AbilityContent::Abilities();
  double passive = 0;
  const auto& slotted = troop.Abilities->Passive;
  for (std::size_t i = 0; i < slotted.Count(); ++i) {
    const Core::Text& id = slotted[i];
    if (id.IsNull()) continue;
    const auto* definition = abilities.TryGet(id.Get());
    if (definition == nullptr) continue;
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) seen = slotted[j] == id;
    if (seen) continue;
    if (definition->Supported && definition->Effect == effect && troop.Abilities->Known.Contains(id) &&
        (company == nullptr || HasPrerequisite(*company, troop, *definition)))
      passive += definition->Power;
  }
  double buffs = 0;
  for (const auto& buff : troop.Abilities->Buffs) {
    if (!buff || buff->Effect != effect || buff->UntilTick <= now) continue;
    // With a company given, a buff whose ability is null or unknown is dropped, because its tool
    // cannot be checked.
    if (company != nullptr) {
      const auto* definition = buff->AbilityId.IsNull() ? nullptr : abilities.TryGet(buff->AbilityId.Get());
      if (definition == nullptr || !HasPrerequisite(*company, troop, *definition)) continue;
    }
    buffs += buff->Power;
  }
  return passive + buffs;
}

Core::Decimal CompanionFoodPerHour(const CompanyState& state, const TroopState& troop, std::int64_t now) {
  if (troop.Kind != "Companion" || troop.Assignment == "kennel-delivery") return Core::Decimal();
  const auto* creature = troop.JobId.IsNull() ? nullptr : Content::CompanionContent::Creatures().TryGet(troop.JobId);
  if (creature == nullptr) return Core::Decimal();
  double cut = 0;
  if (!troop.HandlerId.IsNull()) {
    // A handler who is not found or has no health left gives no cut, so the companion eats its
    // full ration.
    const auto handler = SimulationIndexes::FindTroop(state, troop.HandlerId);
    if (handler && handler->Health > 0)
      cut = Core::CsClamp(AbilityValue(&state, *handler, "companion-upkeep", now), 0.0, kMaxUpkeepCut);
  }
  // A NaN value cannot become a decimal; it cuts nothing rather than failing the sum.
  if (cut != cut) cut = 0;
  // At 2 food an hour, a value of 0.3 leaves 1.4, and 0.8 is held to the cap of 0.5 and leaves 1.
  // A negative value is raised to 0, so it cannot increase the food.
  return creature->FoodPerHour * (Core::Decimal(1) - Core::Decimal::FromDouble(cut));
}

}  // namespace Quorvane::Domain::NeighbourRules
