/*
 * Decides who may hold a roadside post and how many posts the current zone has. Block is the full
 * test for taking one: it joins the troop's own fitness, the company's phase, contact with the
 * enemy and the free capacity, in that order, and the first failure supplies the sentence shown.
 * Leaving needs only a living post holder and a lane out of combat. No post is stored as a record:
 * a troop holds one by having the assignment "support".
 */
#include "Quorvane.Domain/SupportSystem.h"

#include <string>

#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Domain/AbilityIntegration.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Quorvane::Domain {

namespace {

constexpr const char* kLaneInCombat = "Roadside posts change only while the lane is out of combat.";

bool RunsShipment(const CompanyState& state, const Core::Text& id) {
  for (const auto& shipment : state.Shipments)
    if (shipment && shipment->RunnerId == id) return true;
  return false;
}

}  // namespace

std::int32_t SupportSystem::Capacity(const CompanyState& state) {
  std::int32_t legacy = 0;
  // Legacy facilities carry no plot number, so they are taken to fill the lowest plots. Names are
  // counted once: "a", "a", "b" take plots 0 and 1, and the scan below starts at plot 2.
  if (state.Sites.Count() == 0 && state.Zone == 0) {
    auto distinct = Core::Set<Core::Text>::New();
    for (const auto& facility : state.Facilities) distinct.Add(facility);
    legacy = static_cast<std::int32_t>(distinct.Count());
  }
  std::int32_t free = 0;
  for (std::int32_t plot = legacy; plot < Plots; ++plot)
    if (!SiteSystem::Taken(state, state.Zone, plot)) ++free;
  // Eight free plots still give seven posts. With eight or more legacy facilities the loop never
  // runs and the result is 0.
  return free < MaxPosts ? free : MaxPosts;
}

std::int32_t SupportSystem::Count(const CompanyState& state) {
  std::int32_t count = 0;
  for (const auto& troop : state.Troops)
    if (troop && troop->Health > 0 && troop->Assignment == "support") ++count;
  return count;
}

double SupportSystem::Reach(const CompanyState& state, const TroopState& troop) {
  // The null test comes first because the table is searched with the plain string inside the id.
  const auto* job = troop.JobId.IsNull() ? nullptr : Content::GameContent::Jobs().TryGet(troop.JobId.Get());
  if (job == nullptr || job->Damage <= 0) return 0;
  const EquipmentBonuses bonuses = EquipmentSystem::GetBonuses(*state.Equipment, troop.Id());
  if (!bonuses.HasWeapon) return 1;
  // A job range of 6 with a weapon range of 4 gives 4: a better weapon cannot lift a troop above
  // its job, nor the job above its weapon.
  return Core::CsMin(job->Range, bonuses.WeaponRange);
}

Core::Text SupportSystem::PhaseBlock(const CompanyState& state) {
  if (state.Phase != "Setup" && state.Phase != "Defending")
    return "Roadside posts are held only during setup or defense.";
  if (state.Withdrawal->Current) return "A withdrawal is under way.";
  if (state.FinalStand->Active) return "The home base is in a final stand.";
  return {};
}

Core::Text SupportSystem::TroopBlock(const CompanyState& state, const TroopState* troop) {
  // Written as a negated comparison so that a NaN health is refused too.
  if (troop == nullptr || !(troop->Health > 0) || troop->Kind != "Person" || troop->Deserted)
    return "Select a living soldier.";
  if (troop->Career != "Military" || troop->JobId == "recruit" || !troop->TrainingJobId.IsNull())
    return "Select a trained military troop.";
  if (troop->Cell >= 0) return "Move this troop off the lane first.";
  if (troop->TourUntilTick > 0) return "This troop is on national service.";
  const Core::Text& id = troop->Id();
  if (AbilityIntegration::Busy(*troop) || EquipmentSystem::IsBusy(*state.Equipment, id) ||
      TransportSystem::IsTraveling(state, id) || LogisticsSystem::IsBusy(state, id) ||
      MedicalLogisticsSystem::IsBusy(state, id) || RunsShipment(state, id) ||
      (!id.IsNull() && state.Withdrawal->Stationed.Contains(id.Get())))
    return "This troop is occupied elsewhere.";
  // The comparison is strict: a reach of exactly 2 is refused.
  if (Reach(state, *troop) > MinReach) return {};
  return "Only a fighter whose equipped weapon reaches beyond " + Core::Format(MinReach, "0") +
         " ranks (such as an archer with a bow) can shoot from the roadside.";
}

Core::Text SupportSystem::Block(const CompanyState& state, const TroopState* troop) {
  if (state.Phase == "Defeated") return "This company has fallen.";
  // Tested before the idle check below, which would otherwise refuse a post holder with a less
  // exact reason.
  if (troop != nullptr && troop->Assignment == "support") return "This soldier already holds a roadside post.";
  // TroopBlock gives a reason for a null troop, so the code after this line may dereference the
  // pointer.
  if (Core::Text reason = TroopBlock(state, troop); !reason.IsNull()) return reason;
  if (troop->Assignment != "idle") return "Only an idle off-lane soldier can take a roadside post.";
  if (Core::Text reason = PhaseBlock(state); !reason.IsNull()) return reason;
  if (FormationSystem::InContact(state)) return kLaneInCombat;
  const std::int32_t capacity = Capacity(state);
  // Building on a plot can push the capacity below the posts already held, hence a less-than test
  // and not one for equality. At capacity 0 it always fails, and the next line picks the matching
  // sentence.
  if (Count(state) < capacity) return {};
  if (capacity == 0) return "Every build plot of this zone is built over; no roadside post is free.";
  return "This zone's free build plots offer " + Core::ToText(capacity) + " roadside post" +
         (capacity == 1 ? "" : "s") + "; all are taken.";
}

Core::Text SupportSystem::LeaveBlock(const CompanyState& state, const TroopState* troop) {
  if (troop == nullptr || !(troop->Health > 0) || troop->Assignment != "support")
    return "This soldier holds no roadside post.";
  if (FormationSystem::InContact(state)) return kLaneInCombat;
  return {};
}

}  // namespace Quorvane::Domain
