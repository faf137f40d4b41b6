// The MEDIC BAGS view: pouch, refill policy, refill trips.
#include "Brindlemoor/camp/MedicBagsPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/ConstructionCosts.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/OrderPayloads.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/OrderTypes.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using Core::Decimal;
using Quorvane::Content::AbilityContent;

namespace {

// Used for a troop's present job in FieldMedic and for its training job in DrawNoMedic, so both
// tests look for the same discipline.
constexpr std::string_view kFieldMedicine = "Field medicine";

// The null test comes first because the roster and the selection may hold empty refs. Only the
// present job counts; a troop still in training is found through TrainingJobId in DrawNoMedic.
bool FieldMedic(const Core::Ref<Domain::TroopState>& troop) {
  return troop && troop->Health > 0 && AbilityContent::InDiscipline(troop->JobId, kFieldMedicine);
}

// Scans the roster for the first match. A trip can name a troop that is no longer in the roster,
// and the fallback word keeps its row readable; none must not be null, since it becomes a
// std::string.
std::string TroopName(const Domain::CompanyState& state, const Core::Text& id, const char* none) {
  for (const auto& troop : state.Troops) {
    if (troop && troop->Id() == id) return troop->Name.Get();
  }
  return none;
}

}  // namespace

// Judges the company and the medic only. The treatment kit, the depot stock and the room in the
// pouch differ from button to button, so DrawMedic tests those itself.
std::optional<std::string> MedicBagsPanel::MedicalPouchUnavailable(const Domain::CompanyState& state,
                                                                   std::int64_t shownTick,
                                                                   const Domain::TroopState& medic) {
  if (state.Phase == "Defeated") return "COMPANY DEFEATED";
  if (state.Zone != 0) return "HOME ZONE 0 REQUIRED FOR MANUAL LOAD / UNLOAD";
  // A negative Cell means off the lane. Both halves must hold: a medic off the lane with any
  // assignment other than "idle" is still refused.
  if (medic.Cell >= 0 || !(medic.Assignment == "idle"))
    return "MOVE MEDIC OFF LANE AND SET IDLE FOR MANUAL LOAD / UNLOAD";
  // Any one of these duties blocks handling. The tick test is strict, so with ActionReadyTick 500
  // the medic is occupied at 499 and free at 500.
  if (medic.TourUntilTick > 0 || !medic.TrainingJobId.IsNull() || !medic.Progression->Course.IsNull() ||
      Domain::EquipmentSystem::IsBusy(*state.Equipment, medic.Id()) ||
      Domain::MedicalLogisticsSystem::IsBusy(state, medic.Id()) || shownTick < medic.Abilities->ActionReadyTick)
    return "MEDIC OCCUPIED / HOME CUSTODY REQUIRED";
  return std::nullopt;
}

// The target is clamped first because the trigger's upper bound comes from it. A saved 30/40
// (trigger/target) becomes 19/20, and 5/0 becomes 0/1. With the target at least 1, the trigger's
// bounds are never reversed, which std::clamp requires.
void MedicBagsPanel::KeepDraftsInRange() {
  RefillLoadDraft = std::clamp(RefillLoadDraft, Decimal(1), Decimal(kPouchCapacity));
  RefillThresholdDraft = std::clamp(RefillThresholdDraft, Decimal(), RefillLoadDraft - Decimal(1));
}

// Runs on every draw: the depot line, then either DrawMedic or DrawNoMedic, then the trips. The
// trips belong to the whole company, so they are listed whoever is selected.
void MedicBagsPanel::Draw(ScreenContext& ctx, Decimal& pouchQuantity) {
  const Domain::CompanyState& state = *ctx.State();
  Line(ctx, "FIELD MEDIC POUCH / PHYSICAL HOME SUPPLY", 353, 281, C::Accent);
  Line(ctx,
       "HOME DEPOT " + Amount(state.Depot.GetOr("medical", Decimal())) + " DOSES / POUCH CAPACITY " +
           Amount(Decimal(kPouchCapacity)),
       353, 305, C::Dim);
  const Core::Ref<Domain::TroopState> selected = ctx.Selected();
  // A selected troop that is dead or has another job is treated like no selection at all.
  if (FieldMedic(selected)) {
    DrawMedic(ctx, selected, pouchQuantity);
  } else {
    DrawNoMedic(ctx);
  }
  Line(ctx,
       "AUTOMATIC REFILL: SETUP OR DEFENDING / DEPLOYED MEDIC AT THRESHOLD. IDLE SUPPLY RUNNER + CARRYING "
       "FRAME.\nHOME 15S OUT + 15S BACK. BEYOND HOME: ROAD SAME TIME BUT EXPOSED TO ENEMIES ON ITS "
       "SEGMENT;\nOFF-ROAD 1.5X, SAFE UNTIL A ROUTE-ACCESS BREACH. DISABLING ORDERS KEEPS IN-FLIGHT CARGO.",
       353, 555, C::Dim, 930);
  DrawTrips(ctx);
  Line(ctx,
       "MEDIC MOVED, LOST OR FULL: UNDELIVERED CARGO RETURNS. A RUNNER POSTED AT A FORWARD DEPOT (CAMP: DEPOTS) "
       "REFILLS FROM ITS STOCK.",
       353, 780, C::Dim, 930);
}

void MedicBagsPanel::DrawNoMedic(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  // Forgetting the medic makes DrawMedic copy the saved policy afresh at the next selection, even
  // of the same medic. Edits that were not applied are lost here.
  PolicyMedicId.clear();
  Line(ctx, "SELECT A LIVING FIELD MEDIC IN THE ROSTER TO LOAD A POUCH OR SET REFILL ORDERS.", 353, 345, C::Accent,
       930);
  // Offers the first living field medic in roster order. Only one button is drawn, in the place
  // the training button would otherwise take.
  for (const auto& troop : state.Troops) {
    if (!FieldMedic(troop)) continue;
    if (Plain(ctx, "camp.medic-bags.select-medic", "SELECT " + Core::InvariantUpper(troop->Name.Get()), 353, 372, 260,
              36, true, false, true))
      ctx.Select(troop);
    // The return stands outside the click test on purpose: once a living medic exists, the
    // training hints below must not be drawn, clicked or not.
    return;
  }
  // Reached only when the roster has no living field medic. The first living trainee found gives
  // the waiting time, and the training button is then left out.
  for (const auto& troop : state.Troops) {
    if (!troop || !(troop->Health > 0) || troop->TrainingJobId.IsNull() ||
        !AbilityContent::InDiscipline(troop->TrainingJobId, kFieldMedicine))
      continue;
    Line(ctx, troop->Name.Get() + " finishes field medic training in " + ctx.Remaining(troop->TrainingUntilTick) + ".",
         353, 384, C::Dim, 930);
    return;
  }
  if (Plain(ctx, "camp.medic-bags.train-medic", "TRAIN A FIELD MEDIC", 353, 372, 260, 36, true, false, true)) {
    Destination to;
    to.Tab = GameTab::Personnel;
    ctx.Navigate(to);
  }
}

// The upper half acts on the pouch at once through commands; the lower half edits only the drafts
// until APPLY POLICY sends them. Each button draws and reports its click in the same call, so a
// line drawn before its button, such as QUANTITY, shows the new value on the next draw.
void MedicBagsPanel::DrawMedic(ScreenContext& ctx, const Core::Ref<Domain::TroopState>& medicRef,
                               Decimal& pouchQuantity) {
  const Domain::CompanyState& state = *ctx.State();
  const Domain::TroopState& medic = *medicRef;
  const Decimal capacity(kPouchCapacity);
  const Core::Ref<Domain::MedicalRefillPolicy>* saved = state.MedicalLogistics->Policies.TryGet(medic.Id().Get());
  // A null policy entry from the server counts as no policy.
  const Domain::MedicalRefillPolicy* policy = saved && *saved ? &**saved : nullptr;
  // The copy happens only when the medic changes; doing it on every draw would undo each click on
  // a stepper. A new saved policy for the same medic therefore shows in the SAVED REFILL line but
  // leaves the drafts alone. Without a policy the drafts start as off, 5, 20, road and no
  // emergency.
  if (PolicyMedicId != medic.Id().Get()) {
    RefillEnabledDraft = policy ? policy->Enabled : false;
    RefillThresholdDraft = policy ? policy->Threshold : Decimal(5);
    RefillLoadDraft = policy ? policy->Load : Decimal(20);
    RefillOffRoadDraft = policy && policy->Route == "off-road";
    RefillEmergencyDraft = policy ? policy->Emergency : false;
    PolicyMedicId = medic.Id().Get();
  }
  // A saved policy outside the editor's range starts the drafts at the nearest
  // values it can send (the steppers alone could not bring a target of 0 or
  // 40, or a trigger above the target, back into range).
  KeepDraftsInRange();

  Line(ctx,
       medic.Name.Get() + ": " + Amount(medic.CarriedMedical) + "/" + Amount(capacity) + " DOSES / PROTECTED " +
           Amount(medic.ProtectedCarriedMedical),
       353, 337, medic.CarriedMedical > Decimal() ? C::Good : C::Accent, 936, 2);
  Line(ctx, "PROTECTED AID REMAINS HOME-USE ONLY. COMBAT HEALING SPENDS THE MEDIC'S OWN POUCH.", 353, 366, C::Dim, 930);
  // Worked out once and shared by the three pouch buttons and the status line, so they cannot
  // disagree within a draw.
  const std::optional<std::string> unavailable = MedicalPouchUnavailable(state, ctx.ShownTick(), medic);
  const bool kit = WearsFunctional(state, medic, "medic-kit");

  Line(ctx, "QUANTITY " + Amount(pouchQuantity), 353, 405, C::Ink);
  if (Plain(ctx, "camp.medic-bags.quantity-down", "-", 500, 392, 38, 34))
    pouchQuantity = std::max(Decimal(1), pouchQuantity - Decimal(1));
  if (Plain(ctx, "camp.medic-bags.quantity-up", "+", 545, 392, 38, 34))
    pouchQuantity = std::min(capacity, pouchQuantity + Decimal(1));
  const Decimal carried = medic.CarriedMedical;
  // carried + quantity <= capacity, compared without the sum (a huge carried
  // amount from the server would overflow it).
  const bool room = carried <= capacity - pouchQuantity;
  // With quantity 5, a medic carrying 15 and a depot holding 5 can load to exactly 20; carrying
  // 16, or a depot of 4, disables the button. A depot without a "medical" entry counts as 0.
  const bool load = !unavailable && kit && state.Depot.GetOr("medical", Decimal()) >= pouchQuantity && room;
  if (Order(ctx, "camp.medic-bags.load", "LOAD", 612, 392, 160, load))
    ctx.Command("load-medical", medic.Id(), Domain::OrderValues::Amount(pouchQuantity));
  // Unloading does not ask for the kit. When less is carried than the chosen quantity, this button
  // is off and UNLOAD ALL takes the remainder.
  if (Order(ctx, "camp.medic-bags.unload", "UNLOAD", 784, 392, 160, !unavailable && carried >= pouchQuantity))
    ctx.Command("unload-medical", medic.Id(), Domain::OrderValues::Amount(pouchQuantity));
  // The whole pouch goes out with every digit it holds: a rounded text could
  // ask for more than is held, or for 0 while doses stay behind.
  if (Order(ctx, "camp.medic-bags.unload-all", "UNLOAD ALL", 956, 392, 190, !unavailable && carried > Decimal()))
    ctx.Command("unload-medical", medic.Id(), Domain::OrderValues::DecimalText(carried));

  // A missing kit stops loading only, which the second text says. A reason from
  // MedicalPouchUnavailable replaces either text, since it stops both directions.
  const char* ready =
      kit ? "HOME LOAD / UNLOAD READY" : "FUNCTIONAL FIELD TREATMENT KIT REQUIRED TO LOAD / UNLOAD STILL AVAILABLE";
  Line(ctx, unavailable ? *unavailable : std::string(ready), 353, 438, !unavailable && kit ? C::Good : C::Accent, 930);

  // Built from the saved policy and never from the drafts, so edits not yet applied can be
  // compared with it. The fallbacks 5, 20 and road must match those used when the drafts are
  // filled above.
  std::string savedLine = "SAVED REFILL: ";
  savedLine += policy && policy->Enabled ? "ENABLED" : "DISABLED";
  savedLine += " / AT OR BELOW " + Amount(policy ? policy->Threshold : Decimal(5));
  savedLine += " / TARGET " + Amount(policy ? policy->Load : Decimal(20));
  savedLine += " / FORWARD " + Core::InvariantUpper(policy ? policy->Route.Get() : std::string("road"));
  if (policy && policy->Emergency) savedLine += " / EMERGENCY";
  Line(ctx, savedLine, 353, 475, C::Accent);

  // Flips the draft only; nothing is sent until APPLY POLICY.
  if (Plain(ctx, "camp.medic-bags.route", RefillOffRoadDraft ? "ROUTE: OFF-ROAD" : "ROUTE: ROAD", 1050, 464, 136, 24,
            true, RefillOffRoadDraft))
    RefillOffRoadDraft = !RefillOffRoadDraft;
  ctx.Tip({1050, 464, 136, 24},
          "Forward refill route beyond home: road is exposed to enemies on its segment; off-road takes 1.5x as long "
          "but is safe until a route-access breach.");
  if (Plain(ctx, "camp.medic-bags.emergency", RefillEmergencyDraft ? "EMERGENCY: ON" : "EMERGENCY: OFF", 1192, 464, 136,
            24, true, RefillEmergencyDraft))
    RefillEmergencyDraft = !RefillEmergencyDraft;
  ctx.Tip({1192, 464, 136, 24},
          "Risk permission for the Emergency route technique: when this medic's pouch is empty, a runner with "
          "Emergency route equipped may take an authorized faster outward route. Off by default.");
  if (Order(ctx, "camp.medic-bags.refill", RefillEnabledDraft ? "REFILL: ON" : "REFILL: OFF", 353, 500, 194, true,
            RefillEnabledDraft))
    RefillEnabledDraft = !RefillEnabledDraft;

  const Decimal one(1);
  // Trigger and target hold each other at least one apart instead of pushing each other. At
  // trigger 19 and target 20, trigger-up stays at 19 and target-down stays at 20, so the trigger
  // has to come down first.
  Line(ctx, "TRIGGER " + Amount(RefillThresholdDraft), 569, 512, C::Ink);
  if (Plain(ctx, "camp.medic-bags.trigger-down", "-", 700, 500, 38, 34))
    RefillThresholdDraft = std::max(Decimal(), RefillThresholdDraft - one);
  if (Plain(ctx, "camp.medic-bags.trigger-up", "+", 745, 500, 38, 34))
    RefillThresholdDraft = std::min(RefillThresholdDraft + one, RefillLoadDraft - one);
  Line(ctx, "TARGET " + Amount(RefillLoadDraft), 809, 512, C::Ink);
  if (Plain(ctx, "camp.medic-bags.target-down", "-", 940, 500, 38, 34))
    RefillLoadDraft = std::max(RefillLoadDraft - one, RefillThresholdDraft + one);
  if (Plain(ctx, "camp.medic-bags.target-up", "+", 985, 500, 38, 34))
    RefillLoadDraft = std::min(capacity, RefillLoadDraft + one);
  // Stands between the steppers and APPLY POLICY so that the payload below is in range whichever
  // buttons were clicked in this draw.
  KeepDraftsInRange();

  // Looser than the pouch buttons: a medic on the lane or outside the home zone can still get new
  // orders. Only defeat or a tour blocks it.
  if (Order(ctx, "camp.medic-bags.apply", "APPLY POLICY", 1050, 500, 278,
            !(state.Phase == "Defeated") && medic.TourUntilTick == 0)) {
    // All five drafts go out together, including those not edited. The drafts are kept as they
    // are; the SAVED REFILL line changes only once the company state holds the new policy.
    ctx.Command("medical-refill-policy", medic.Id(),
                ClientJson::Default().RefillPolicyPayload().Write(
                    RefillPolicyPayload(RefillEnabledDraft, RefillThresholdDraft, RefillLoadDraft,
                                        RefillOffRoadDraft ? "off-road" : "road", RefillEmergencyDraft)));
  }
}

void MedicBagsPanel::DrawTrips(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  Line(ctx, "RESERVED MEDICAL CARGO / RUNNER CUSTODY", 353, 625, C::Accent);
  // The trips that are there: a null entry from the server is no trip.
  std::vector<const Domain::MedicalRefillTrip*> trips;
  // Null entries are dropped before paging, so they neither use up a row nor add to the page
  // count. The pointers refer into the state and must not outlive this call.
  for (const auto& trip : state.MedicalLogistics->Trips) {
    if (trip) trips.push_back(&*trip);
  }
  const auto count = static_cast<std::int64_t>(trips.size());
  // Rounds up to full pages: 3 trips give 5 / 3 = 1 page and 4 trips give 6 / 3 = 2. No trips
  // still make one page, which keeps the clamp below valid.
  const std::int32_t pages = static_cast<std::int32_t>(std::max<std::int64_t>(1, (count + 2) / 3));
  // Trips end while a page is open. If page index 2 was shown and only 4 trips remain, the index
  // falls back to 1.
  RefillTripPage = std::clamp(RefillTripPage, 0, pages - 1);
  if (Plain(ctx, "camp.medic-bags.trips-prev", "PREV", 1080, 614, 66, 30, RefillTripPage > 0)) --RefillTripPage;
  Line(ctx, Core::FormatInteger(RefillTripPage + 1, "0") + "/" + Core::FormatInteger(pages, "0"), 1160, 625, C::Dim);
  // Reads the page after PREV may have changed it, so the index stays within 0..pages-1.
  if (Plain(ctx, "camp.medic-bags.trips-next", "NEXT", 1240, 614, 66, 30, RefillTripPage + 1 < pages)) ++RefillTripPage;
  if (trips.empty()) {
    Line(ctx, "NO MEDICAL REFILL TRIPS IN FLIGHT", 353, 658, C::Dim);
    return;
  }
  // A refuge trip with this ReturnTick has no return time, so it gets a text of its own instead of
  // a countdown.
  constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  const std::size_t first = static_cast<std::size_t>(RefillTripPage) * 3;
  // On page index 1 with 5 trips, first is 3 and the rows show entries 3 and 4 at y 658 and 698.
  // The second condition ends a page that is not full.
  for (std::size_t k = 0; k < 3 && first + k < trips.size(); ++k) {
    const Domain::MedicalRefillTrip& trip = *trips[first + k];
    const int y = 658 + 40 * static_cast<int>(k);
    Line(ctx,
         TroopName(state, trip.RunnerId, "RUNNER") + " TO " + TroopName(state, trip.MedicId, "MEDIC") + " / ZONE " +
             Core::FormatInteger(trip.Zone, "0") + " / " + Amount(trip.Amount) + " DOSES / PROTECTED " +
             Amount(trip.ProtectedAmount),
         353, y, C::Ink, 930);
    std::string status;
    // Delivered decides which tick counts: ReturnTick once the cargo is handed over, ArrivalTick
    // before that. A refuge trip differs in its wording, its colour and the case without a return
    // time.
    if (trip.Refuge) {
      if (trip.Delivered) {
        status = trip.ReturnTick == kNever ? "AT EXCHANGE REFUGE / WAITS FOR SUCCESSOR"
                                           : "EXCHANGE REFUGE / RUNNER RETURN " + ctx.Remaining(trip.ReturnTick);
      } else {
        status = "EXCHANGE REFUGE ARRIVAL " + ctx.Remaining(trip.ArrivalTick);
      }
    } else {
      status = trip.Delivered ? "RUNNER RETURN " + ctx.Remaining(trip.ReturnTick)
                              : "ARRIVAL " + ctx.Remaining(trip.ArrivalTick);
    }
    Line(ctx, status + ctx.TransportNote(trip.RunnerId.Get()), 353, y + 18, trip.Refuge ? C::Accent : C::Good, 930);
  }
}

}  // namespace Brindlemoor
