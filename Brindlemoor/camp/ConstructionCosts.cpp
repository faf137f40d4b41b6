// What building a facility costs and who may build it.
#include "Brindlemoor/camp/ConstructionCosts.h"

#include <algorithm>

#include "Brindlemoor/camp/CampFormat.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/SimulationIndexes.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using Quorvane::Content::ConstructionContent;

namespace {

// Works out the materials each construction phase takes, turns them into cost texts, and decides
// whether a build can start and whether a troop can lead it. PhaseShare is the base for the start
// check and the facility cost line, while a running project's line takes its figures from the
// construction system. The builder check goes through the troop's state, then shipments and
// projects, and last the worn tools.
Decimal Held(const Domain::CompanyState& state, const std::string& resource) {
  return state.Depot.GetOr(resource, Decimal());
}

std::int32_t PhaseCount() { return static_cast<std::int32_t>(ConstructionContent::Phases().size()); }

}  // namespace

Domain::ConstructionMaterials PhaseShare(const Decimal& timber, const Decimal& iron, std::int32_t phase) {
  if (phase < 0 || phase >= PhaseCount()) return {};
  const Decimal share = ConstructionContent::Phases()[static_cast<std::size_t>(phase)].MaterialShare;
  return {timber * share, iron * share};
}

bool CanStart(const Domain::CompanyState& state, const Decimal& timber, const Decimal& iron, const Decimal& gold) {
  const Domain::ConstructionMaterials first = PhaseShare(timber, iron, 0);
  // Holding exactly the required amount is enough, and a resource missing from the depot still
  // passes when the need is 0.
  return Held(state, "timber") >= first.Timber && Held(state, "iron") >= first.Iron && Held(state, "gold") >= gold;
}

std::string Stack(const Decimal& timber, const Decimal& iron, std::string_view separator) {
  std::string out;
  if (timber > Decimal()) out = Amount(timber) + " TIMBER";
  if (iron > Decimal()) {
    // The separator goes in only after timber has been written, so iron alone has no leading gap.
    if (!out.empty()) out += separator;
    out += Amount(iron) + " IRON";
  }
  return out.empty() ? "NO MATERIALS" : out;
}

std::string Stack(const Domain::ConstructionMaterials& materials, std::string_view separator) {
  return Stack(materials.Timber, materials.Iron, separator);
}

std::string PhaseCosts(const Decimal& timber, const Decimal& iron, const Decimal& gold) {
  std::string out = "START " + Amount(gold) + " GOLD + " + Stack(PhaseShare(timber, iron, 0), " ") + " / THEN ";
  // Starts at 1 because phase 0 is already in the START part. A later phase that takes nothing
  // still gets its place in the list, as NO MATERIALS.
  for (std::int32_t phase = 1; phase < PhaseCount(); ++phase) {
    if (phase > 1) out += ", ";
    out += Stack(PhaseShare(timber, iron, phase), " ");
  }
  return out;
}

std::string NextDraw(const Domain::ConstructionProject& project) {
  if (!project.DrawnPhases.has_value()) return "";
  // DrawnPhases is a count, so it is also the index of the first phase not yet drawn. With
  // PhaseIndex 1 and one phase drawn, p is 1 and the text says DRAWS; with two drawn, p is 2 and
  // it says NEXT DRAWS.
  const std::int32_t p = std::max(project.PhaseIndex, *project.DrawnPhases);
  if (p >= PhaseCount()) return " / ALL MATERIALS DRAWN";
  return std::string(" / ") + (p == project.PhaseIndex ? "DRAWS" : "NEXT DRAWS") + " " +
         Stack(Domain::ConstructionSystem::PhaseMaterials(project, p), " ");
}

bool WearsFunctional(const Domain::CompanyState& state, const Domain::TroopState& troop, std::string_view templateId) {
  // The worn-item index holds only items of a named wearer.
  const Domain::EquipmentState& equipment = *state.Equipment;
  // A troop with a null id cannot be looked up in the index, so the whole item list is scanned;
  // the checks in the loop apply to both sources.
  const Core::List<Core::Ref<Domain::EquipmentItem>> items =
      troop.Id().IsNull() ? equipment.Items : Domain::SimulationIndexes::Worn(equipment, troop.Id());
  for (const auto& ref : items) {
    if (!ref) continue;
    const Domain::EquipmentItem& item = *ref;
    if (item.Location() == "Troop" && item.TroopId() == troop.Id() && item.OwnerId == state.Id &&
        item.Slot == "main-hand" && item.TemplateId.Get() == templateId && item.Functional())
      return true;
  }
  return false;
}

bool HasFacility(const Domain::CompanyState& state, std::string_view facilityId) {
  for (const auto& id : state.Facilities) {
    if (id == facilityId) return true;
  }
  return false;
}

std::optional<std::string> BuilderUnavailable(const Domain::CompanyState& state,
                                              const Core::Ref<Domain::TroopState>& troop) {
  if (state.Phase == "Defeated") return "COMPANY DEFEATED";
  // The null test must stay first, since the other tests and the reference below dereference the
  // troop.
  if (!troop || !(troop->Health > 0) || !(troop->JobId == "builder")) return "TRAINED LIVING BUILDER REQUIRED";
  const Domain::TroopState& t = *troop;
  static const std::string kOccupied = "BUILDER OCCUPIED / PAUSE CURRENT PROJECT TO REASSIGN";
  if (!(t.Assignment == "idle")) return kOccupied;
  bool busy = t.Cell >= 0 || !t.TrainingJobId.IsNull() || !t.Progression->Course.IsNull() || t.TourUntilTick > 0 ||
              Domain::EquipmentSystem::IsBusy(*state.Equipment, t.Id());
  // The break has to come before the assignment: busy is overwritten for each shipment, so without
  // it a match on the first of two shipments would be reset to false by the second. The project
  // loop relies on the same guard to keep what was found here.
  for (const auto& shipment : state.Shipments) {
    if (busy) break;
    busy = shipment && shipment->RunnerId == t.Id();
  }
  for (const auto& project : state.Construction->Projects) {
    if (busy) break;
    busy = project && project->BuilderId == t.Id();
  }
  if (busy) return kOccupied;
  // Tools are checked last, so an occupied builder without tools is reported as occupied.
  if (!WearsFunctional(state, t, "builders-tools")) return "FUNCTIONAL BUILDER TOOLS REQUIRED";
  return std::nullopt;
}

}  // namespace Brindlemoor
