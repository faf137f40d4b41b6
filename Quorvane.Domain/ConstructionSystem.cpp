/*
 * Tells why a construction project stands still and what its current phase needs in materials,
 * work and tools. PauseReason runs through the obstacles in a fixed order and ends with the
 * material check, where PendingDraw finds the undrawn amounts, MaterialShortfall sets them against
 * the home depot and Materials words the difference. RequiredWork is separate and gives a phase's
 * work ticks after techniques. Everything is read from the state; no materials are drawn and no
 * progress is made here.
 */
#include "Quorvane.Domain/ConstructionSystem.h"

#include <cstddef>

#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/SupplySystem.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

using Content::ConstructionContent;

// max(0, need - have). Only a depot amount near the decimal range's end can make
// the difference overflow; what is missing is then everything there is.
Core::Decimal Missing(const Core::Decimal& need, const Core::Decimal& have) {
  Core::Decimal missing;
  try {
    missing = need - have;
  } catch (const Core::OverflowError&) {
    // The sign of have tells which way the difference overflowed. A hugely negative stock pushes
    // it past the top, so the largest value is missing; a huge positive stock pushes it past the
    // bottom, so nothing is.
    return have.IsNegative() ? Core::Decimal::MaxValue() : Core::Decimal();
  }
  return Core::Decimal::Max(Core::Decimal(), missing);
}

// One of these conditions is enough. TourUntilTick is compared with 0 and not with now, so a tour
// counts until the field itself is cleared.
bool BuilderOccupied(const CompanyState& state, const TroopState& builder) {
  return !(builder.JobId == "builder") || builder.Cell >= 0 || !builder.TrainingJobId.IsNull() ||
         !builder.Progression->Course.IsNull() || builder.TourUntilTick != 0 ||
         EquipmentSystem::IsBusy(*state.Equipment, builder.Id());
}

}  // namespace

Core::Text ConstructionSystem::PauseReason(std::int64_t now, const CompanyState& state,
                                           const ConstructionProject& project) {
  // The order decides which reason is shown when several apply, and it also guards the code: the
  // builder is dereferenced only after the lookup has found a living troop. A null result means
  // that nothing pauses the work.
  const Core::Text& phase = state.Phase;
  if (phase == "Defeated") return "Home lost";
  if (!(phase == "Preparation" || phase == "Setup" || phase == "Defending"))
    return "Construction unavailable in this company phase";
  if (project.BuilderId.IsNullOrEmpty()) return "No builder assigned";
  const Core::Ref<TroopState> found = SimulationIndexes::FindTroop(state, project.BuilderId);
  if (found.IsNull() || !found->Alive()) return "Builder unavailable";
  const TroopState& builder = *found;
  if (!(builder.Assignment == "construction")) return "Builder not assigned to construction";
  // An ArrivalTick equal to now already counts as arrived.
  if (project.ArrivalTick > now) return "Builder travelling to the zone " + Core::ToText(project.Zone) + " site";
  if (BuilderOccupied(state, builder)) return "Builder occupied";
  if (!HasTools(state, builder)) return "Functional builder's tools required";
  if (now < builder.Abilities->ActionReadyTick) return "Builder performing an ability";
  // Supplies are not asked about during "Preparation"; in the other two phases that get this far,
  // a multiplier of 0 or less stops the work.
  if (!(phase == "Preparation") && SupplySystem::ProductionMultiplier(builder) <= Core::Decimal())
    return "Builder lacks supplies";
  if (const auto shortfall = MaterialShortfall(state, project))
    return "Waiting for materials: " + Materials(*shortfall) + " more at the home depot";
  return {};
}

// DrawnPhases is a count while PhaseIndex starts at 0, so the current phase is undrawn as long as
// the count is not above the index. At index 2, a count of 2 covers phases 0 and 1 and leaves
// phase 2 pending; a count of 3 means it has been drawn. Without a count nothing is pending, so
// such a project never waits for materials.
std::optional<ConstructionMaterials> ConstructionSystem::PendingDraw(const ConstructionProject& project) {
  const auto phaseCount = static_cast<std::int32_t>(ConstructionContent::Phases().size());
  // A negative phase index is past nothing and has no phase to draw for.
  if (!project.DrawnPhases.has_value() || *project.DrawnPhases > project.PhaseIndex || project.PhaseIndex < 0 ||
      project.PhaseIndex >= phaseCount)
    return std::nullopt;
  return PhaseMaterials(project, project.PhaseIndex);
}

std::optional<ConstructionMaterials> ConstructionSystem::MaterialShortfall(const CompanyState& state,
                                                                           const ConstructionProject& project) {
  const auto pending = PendingDraw(project);
  if (!pending) return std::nullopt;
  const Core::Decimal* timber = state.Depot.TryGet("timber");
  const Core::Decimal* iron = state.Depot.TryGet("iron");
  // A resource without a depot entry counts as 0. Needing 12 timber and 5 iron with 20 and 2 in
  // stock gives 0 and 3: the timber surplus does not offset the iron.
  ConstructionMaterials missing{Missing(pending->Timber, timber ? *timber : Core::Decimal()),
                                Missing(pending->Iron, iron ? *iron : Core::Decimal())};
  // Both are at least 0, so their sum is above 0 exactly when one of them is.
  if (missing.Timber.Sign() > 0 || missing.Iron.Sign() > 0) return missing;
  return std::nullopt;
}

ConstructionMaterials ConstructionSystem::PhaseMaterials(const ConstructionProject& project, std::int32_t phase) {
  const auto& phases = ConstructionContent::Phases();
  const Content::FacilityDefinition* facility =
      project.FacilityId.IsNull() ? nullptr : Content::GameContent::Facilities().TryGet(project.FacilityId.Get());
  // This test must precede the indexing below. An unknown facility or a phase out of range yields
  // default amounts rather than an error.
  if (facility == nullptr || phase < 0 || static_cast<std::size_t>(phase) >= phases.size()) return {};
  Core::Decimal timber = facility->Timber;
  Core::Decimal iron = facility->Iron;
  // The repair price replaces the full price before the phase's share is taken, so the share
  // applies to the reduced total. For a repair cost of 40 timber and a share of 0.25, the phase
  // needs 10.
  if (project.Repair) {
    timber = ConstructionContent::RepairCost(timber);
    iron = ConstructionContent::RepairCost(iron);
  }
  const Core::Decimal& share = phases[static_cast<std::size_t>(phase)].MaterialShare;
  return {timber * share, iron * share};
}

double ConstructionSystem::RequiredWork(const ConstructionProject& project, std::int32_t phase) {
  double work = ConstructionContent::WorkTicks(phase, project.Repair);
  // Factors of several techniques on the same phase multiply: 1000 ticks with 0.8 and 0.5 become
  // 400. Techniques recorded for other phases have no effect.
  for (const auto& technique : project.Techniques)
    if (technique && technique->Phase == phase) work *= technique->WorkFactor;
  return work;
}

bool ConstructionSystem::HasTools(const CompanyState& state, const TroopState& troop) {
  const EquipmentState& equipment = *state.Equipment;
  // The worn-item index holds only items worn by a named troop; a troop without
  // an id is looked for through every item.
  const Core::List<Core::Ref<EquipmentItem>> items =
      troop.Id().IsNull() ? equipment.Items : SimulationIndexes::Worn(equipment, troop.Id());
  for (const auto& ref : items) {
    if (!ref) continue;
    const EquipmentItem& item = *ref;
    // One single item has to meet all of these conditions. The TroopId test matters most when
    // every item is searched, since nothing has narrowed the list to this troop then.
    if (item.OwnerId == state.Id && item.Location() == "Troop" && item.TroopId() == troop.Id() &&
        item.Slot == "main-hand" && item.TemplateId == "builders-tools" && item.Functional())
      return true;
  }
  return false;
}

std::string ConstructionSystem::Materials(const ConstructionMaterials& amounts) {
  const bool timber = amounts.Timber.Sign() > 0;
  const bool iron = amounts.Iron.Sign() > 0;
  if (timber && iron) return Amount(amounts.Timber) + " timber and " + Amount(amounts.Iron) + " iron";
  if (iron) return Amount(amounts.Iron) + " iron";
  // This also serves when neither amount is above 0, so the text is never empty; zero amounts read
  // "0 timber".
  return Amount(amounts.Timber) + " timber";
}

// At most two decimals are shown and trailing zeros are dropped: 2.50 becomes "2.5" and 3 stays
// "3".
std::string ConstructionSystem::Amount(const Core::Decimal& value) { return Core::Format(value, "0.##"); }

}  // namespace Quorvane::Domain
