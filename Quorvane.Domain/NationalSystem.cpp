/*
 * Decides whether a troop may sign up for or leave on a national tour, and whether home stock can
 * pay for tours or donations. Each decision runs its checks in a fixed order and returns the
 * sentence of the first that fails, so reordering them changes what the player reads. Ineligible
 * builds on MainHand, TroopBlock on Commitment, and DonateBlock on Capacity and Donatable, while
 * enrolment and donations share one cutoff test. The company state is only read.
 */
#include "Quorvane.Domain/NationalSystem.h"

#include <array>

#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/NationalContent.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AbilityIntegration.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Quorvane::Domain {

namespace {

using Content::NationalContent;
using Core::Decimal;

// Commitment counts a tour only with one of these statuses; a new status that should bind the
// troop has to be added here.
constexpr std::array<std::string_view, 4> kActiveStatuses = {"enrolled", "traveling", "accepted", "served"};

bool Lists(const Core::List<std::string>& jobs, const Core::Text& jobId) {
  if (jobId.IsNull()) return false;
  for (const auto& job : jobs)
    if (job == jobId.Get()) return true;
  return false;
}

// cutoff - now is below the margin, exactly (the difference of two ticks can
// exceed the range of a tick).
bool TooClose(std::int64_t cutoffTick, std::int64_t now) {
  // A cutoff already past is settled first, because the unsigned subtraction below would wrap to a
  // huge number and read as plenty of time. With the margin of 300, cutoff 1000 and now 701 leave
  // 299 and are too close, while now 700 leaves exactly 300 and is still in time.
  if (cutoffTick < now) return true;
  return static_cast<std::uint64_t>(cutoffTick) - static_cast<std::uint64_t>(now) <
         static_cast<std::uint64_t>(NationalSystem::CutoffMargin);
}

bool RunsShipment(const CompanyState& state, const Core::Text& id) {
  for (const auto& shipment : state.Shipments)
    if (shipment && shipment->RunnerId == id) return true;
  return false;
}

// Health "0 or less", as the rule has it (a NaN health is not).
bool NoLongerWithCompany(const TroopState* troop) { return troop == nullptr || troop->Health <= 0 || troop->Deserted; }

}  // namespace

std::string NationalSystem::DefaultDuty(const Core::Text& jobId) {
  for (const auto& [id, duty] : NationalContent::Duties())
    if (Lists(duty.Jobs, jobId)) return duty.Id;
  return "frontline";
}

// An item that is not functional is passed over rather than ending the search, so it does not hide
// a working one later in the list.
Core::Ref<EquipmentItem> NationalSystem::MainHand(const CompanyState& state, const TroopState& troop) {
  for (const auto& item : state.Equipment->Items) {
    if (item && item->Location() == "Troop" && item->TroopId() == troop.Id() && item->Slot == "main-hand" &&
        item->Functional())
      return item;
  }
  return {};
}

Core::Text NationalSystem::Ineligible(const CompanyState& state, const TroopState& troop,
                                      const Content::NationalTier& tier, const Content::NationalDuty& duty) {
  if (troop.Kind != "Person") return "Only people serve national tours.";
  // Written as the rule has it: a NaN health is not "0 or less".
  if (troop.Health <= 0 || troop.Deserted) return "The troop is not available.";
  if (!Lists(duty.Jobs, troop.JobId)) {
    std::string jobs;
    bool first = true;
    for (const auto& job : duty.Jobs) {
      if (!first) jobs += ", ";
      jobs += job;
      first = false;
    }
    return duty.Name + " duty requires one of: " + jobs + ".";
  }
  const auto item = MainHand(state, troop);
  // No item, an item without a template id and an id unknown to the table all end as a null tmpl,
  // which the next test refuses before it reads Jobs. A template with an empty job list is refused
  // as well, without asking CompatibleJob.
  const auto* tmpl = item && !item->TemplateId.IsNull()
                         ? Content::EquipmentContent::Templates().TryGet(item->TemplateId.Get())
                         : nullptr;
  if (tmpl == nullptr || tmpl->Jobs.Count() == 0 || !EquipmentSystem::CompatibleJob(*tmpl, troop.JobId))
    return "Requires a functional job-compatible main-hand item equipped.";
  if (troop.Experience < tier.MinExperience)
    return tier.Name + " requires " + Core::Format(tier.MinExperience, "0.#") + " experience (has " +
           Core::Format(troop.Experience, "0.#") + ").";
  // MinReadiness is a share of full health: 0.5 with a MaxHealth of 80 asks for 40, shown as 50%.
  // Exactly 40 passes.
  if (troop.Health < tier.MinReadiness * troop.MaxHealth)
    return tier.Name + " requires at least " + Core::Format(tier.MinReadiness * 100, "0") + "% health.";
  if (troop.FoodDebtSeconds >= ShortageLimit || troop.WageDebtSeconds >= ShortageLimit)
    return "Not ready: the troop is suffering a food or wage shortage penalty.";
  return {};
}

Core::Text NationalSystem::DepartureBlock(const CompanyState& state, const TroopState* troop) {
  // Must stay ahead of the checks that dereference troop, since this is the one that catches a
  // null pointer.
  if (NoLongerWithCompany(troop)) return "is no longer with the company";
  if (state.Phase == "Defeated") return "lost its home";
  if (state.FinalStand->Active) return "is holding the home line in a final stand";
  if (troop->Cell >= 0) return "was still deployed on the lane";
  if (troop->Assignment == "support") return "was posted as roadside support";
  if (!troop->TrainingJobId.IsNull() || AbilityIntegration::Busy(*troop))
    return "was occupied by training, instruction or other work";
  const Core::Text& id = troop->Id();
  // Stationed is looked up by id, so a troop without one is judged by its Withdrawal alone.
  if (troop->Withdrawal || (!id.IsNull() && state.Withdrawal->Stationed.Contains(id.Get())))
    return "was withdrawing or stationed at a fallback position";
  if (RunsShipment(state, id) || EquipmentSystem::IsBusy(*state.Equipment, id) ||
      MedicalLogisticsSystem::IsBusy(state, id) || TransportSystem::IsTraveling(state, id))
    return "was away on another task";
  if (troop->CarriedMedical > Decimal()) return "still carried a private medical pouch";
  return {};
}

Core::Text NationalSystem::EnrollWindowBlock(const CompanyState& state, std::int64_t cutoffTick, std::int64_t now) {
  if (state.Phase == "Preparation" || state.Phase == "Defeated") return "National enrollment begins with defense.";
  if (TooClose(cutoffTick, now)) return "The next muster cutoff is too close for a thirty-second march.";
  return {};
}

Core::Text NationalSystem::TroopBlock(const CompanyState& state, const TroopState* troop) {
  // Health is tested as not above 0, so a NaN is refused here, whereas the "0 or less" tests in
  // Ineligible and DepartureBlock let it through.
  if (troop == nullptr || !(troop->Health > 0) || troop->Career != "Military" || troop->JobId == "recruit" ||
      !troop->TrainingJobId.IsNull() || troop->TourUntilTick > 0)
    return "Select a trained military troop at home.";
  bool enrolled = static_cast<bool>(Commitment(state, troop->Id()));
  // Any tour record of the troop blocks, whatever its status, so one that Commitment passes over
  // still counts here.
  for (const auto& tour : state.National->Tours)
    if (tour && tour->TroopId == troop->Id()) enrolled = true;
  if (enrolled) return "This troop is already committed to a national tour.";
  if (troop->CarriedMedical > Decimal())
    return "Unload the private medical pouch at home before committing to national service.";
  return {};
}

Core::Text NationalSystem::PrepaidBlock(const CompanyState& state, std::int32_t tours) {
  const Decimal food = NationalContent::TourFood() * Decimal(tours);
  const Decimal gold = NationalContent::TourGold() * Decimal(tours);
  if (state.Depot.GetOr("food") >= food && state.Depot.GetOr("gold") >= gold) return {};
  // The amounts for a single tour are written out in words, so this sentence has to be kept in
  // step with TourFood and TourGold.
  if (tours == 1) return "Tour requires five food and five gold prepaid.";
  return Core::ToText(tours) + " tours require " + Core::Format(food, "0") + " food and " + Core::Format(gold, "0") +
         " gold prepaid.";
}

Core::Ref<TourEnrollment> NationalSystem::Commitment(const CompanyState& state, const Core::Text& troopId) {
  for (const auto& tour : state.National->Tours) {
    if (!tour || tour->TroopId != troopId) continue;
    // A tour with another status does not end the search, as a later record of the same troop may
    // be active.
    for (std::string_view status : kActiveStatuses)
      if (tour->Status == status) return tour;
  }
  return {};
}

// An empty result means the purpose refuses the resource, which DonateBlock reports differently
// from a capacity that is used up. The army reserve has the same capacity for each resource it
// accepts; an advantage takes its listed cost of the resource, so that cost doubles as the
// donation limit.
std::optional<Decimal> NationalSystem::Capacity(std::string_view purpose, std::string_view resource) {
  if (purpose == ReservePurpose) {
    for (const auto& accepted : NationalContent::ReserveResources())
      if (accepted == resource) return NationalContent::ReserveCapacity();
    return std::nullopt;
  }
  const auto* advantage = NationalContent::Advantages().TryGet(std::string(purpose));
  if (advantage == nullptr) return std::nullopt;
  const Decimal* cost = advantage->Cost.TryGet(std::string(resource));
  if (cost == nullptr) return std::nullopt;
  return *cost;
}

Decimal NationalSystem::Donatable(const CompanyState& state, std::string_view resource) {
  const std::string key(resource);
  const Decimal held = state.Depot.GetOr(key);
  const Decimal protectedPart = state.RecoveryProtected.GetOr(key);
  Decimal free;
  try {
    free = held - protectedPart;
  } catch (const Core::OverflowError&) {
    // Only absurd stocks get here; the sign of the difference is that of the stock.
    free = held.IsNegative() ? Decimal() : Decimal::MaxValue();
  }
  // With 30 held and 12 protected, 18 can be given; with 5 held and 12 protected the answer is 0
  // rather than -7.
  return free < Decimal() ? Decimal() : free;
}

Core::Text NationalSystem::DonateBlock(const CompanyState& state, std::string_view purpose, std::string_view resource,
                                       const Decimal& amount, const Decimal& funded, bool acceptsDonations,
                                       std::int64_t cutoffTick, std::int64_t now) {
  if (state.Phase == "Preparation" || state.Phase == "Defeated") return "National donations begin with defense.";
  if (TooClose(cutoffTick, now)) return "The next muster cutoff is too close to deliver donated goods.";
  // Looked up before acceptsDonations is considered, so a purpose that does not take the resource
  // gets its own sentence even when the event is closed to donations.
  const std::optional<Decimal> capacity = Capacity(purpose, resource);
  if (!capacity) return "That purpose does not accept this resource.";
  if (!acceptsDonations) return "This event no longer accepts donations.";
  Decimal left;
  try {
    left = *capacity - funded;
  } catch (const Core::OverflowError&) {
    // Funded beyond the decimal range in either direction.
    left = funded.IsNegative() ? Decimal::MaxValue() : Decimal::MinValue();
  }
  // With a capacity of 50 and 42 funded, 8 is left: giving 8 passes, while 10 is refused with a
  // sentence naming the 8. An overfunded purpose leaves a negative amount and counts as full.
  if (left <= Decimal()) return "This purpose is already fully funded for the event.";
  if (amount > left)
    return "Only " + Core::Format(left, "0.##") + " more " + std::string(resource) +
           " can fund this purpose for the event.";
  if (Donatable(state, resource) < amount)
    return "Insufficient donatable home stock; fallback recovery supplies are reserved for home use.";
  return {};
}

// An id that matches no advantage comes back as it was given rather than as an error.
std::string NationalSystem::PurposeName(std::string_view purpose) {
  if (purpose == ReservePurpose) return "the army reserve";
  if (const auto* advantage = NationalContent::Advantages().TryGet(std::string(purpose)))
    return Core::InvariantLower(advantage->Name);
  return std::string(purpose);
}

}  // namespace Quorvane::Domain
