// The muster roll, the left half of the war room (x 345..859, y 382..754):
// the company's soldiers ten a page with health, experience, duty and either
// their national tour or whether they can enrol; tick boxes for the next
// enrolment, the hand-over of a commitment (SWAP / TAKE OVER / KEEP) and its
// cancellation (X). Also which courier trip serves a fighting field medic and
// what its tooltip says about medicine.
//
// Row states: READY (or a not-free tag, or a block label) -> ticked -> queued
// -> enrolled (SWAP, X) -> traveling (X) -> accepted (IN BATTLE / REFILLING)
// -> served (SERVED / FELL); any other status shows itself in Danger.
#include <algorithm>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/NationalContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/NationalSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;

namespace {

// Ten rows 30 pixels apart start at y 422, so the last sits at y 692. That keeps it inside the
// wheel area, which ends at 719, and above the footer at 726. A larger page needs both moved.
constexpr int PageSize = 10;
// Doses a medic's pouch holds, and the level at which a national courier sets out.
constexpr int PouchDoses = 20;
// The roll only quotes these two numbers in tooltips. Nothing here compares a pouch with them, so
// a change alters the wording alone.
constexpr int CourierThreshold = 5;

std::string Amount(const Core::Decimal& d) { return Core::Format(d, "0.##"); }

// One listed soldier and what the roll shows of it this frame.
struct Soldier {
  // Borrowed from the company state, as Tour is. The list is rebuilt on every draw and must not be
  // kept past it.
  const Domain::TroopState* Troop = nullptr;
  Core::Text Block;                              // null: may be enrolled
  const Domain::TourEnrollment* Tour = nullptr;  // its first tour, whatever the status
  // The duty of the tour if there is one, otherwise the default duty of the job.
  std::string Duty;
};

}  // namespace

// Rebuilds the list from the state on each call, prunes stale choices, then draws the rows and
// handles their clicks in the same pass. Ticks, the swap and the page live in members and last
// between frames, while changes to enrolments go out as commands. The departure tick only feeds
// the countdown texts.
void FrontScreen::DrawMusterRoll(ScreenContext& ctx, const CompanyState& state, std::int64_t departureTick) {
  auto& c = ctx.Canvas();
  const auto& tiers = Content::NationalContent::Tiers();
  // An unknown risk choice falls back to the standard tier. If that is absent too, tier stays
  // null: the eligibility check is skipped, and health and experience are drawn in Danger.
  const Content::NationalTier* tier = tiers.TryGet(RiskChoice);
  if (!tier) tier = tiers.TryGet("standard");
  const auto& duties = Content::NationalContent::Duties();

  // 1. The soldiers and their blocks.
  std::vector<Soldier> soldiers;
  for (const auto& ref : state.Troops) {
    if (ref.IsNull()) continue;
    const Domain::TroopState& troop = *ref;
    if (troop.Kind != "Person" || troop.Career != "Military") continue;
    // A soldier without health stays listed only while a commitment exists, which is how a fallen
    // one can still show FELL.
    if (!(troop.Health > 0) && Domain::NationalSystem::Commitment(state, troop.Id()).IsNull()) continue;
    Soldier& s = soldiers.emplace_back();
    s.Troop = &troop;
    const std::string defaultDuty = Domain::NationalSystem::DefaultDuty(troop.JobId);
    // The general block wins. The tier and duty check runs only when there is none, so a row
    // carries a single reason, and it is skipped when the default duty has no content entry.
    s.Block = Domain::NationalSystem::TroopBlock(state, &troop);
    if (s.Block.IsNull() && tier) {
      const Content::NationalDuty* duty = duties.TryGet(defaultDuty);
      if (duty) s.Block = Domain::NationalSystem::Ineligible(state, troop, *tier, *duty);
    }
    for (const auto& tour : state.National->Tours) {
      if (!tour.IsNull() && tour->TroopId == troop.Id()) {
        s.Tour = &*tour;
        break;
      }
    }
    s.Duty = s.Tour ? s.Tour->Duty.Get() : defaultDuty;
  }

  // 2. Ticks only of listed soldiers that may enrol; 3. a swap only of an enrolled commitment.
  std::vector<std::string> drop;
  // The ids to drop are gathered first, because removing them from ChosenTroops inside this loop
  // would change the collection being walked. A soldier who leaves the roll or becomes blocked
  // loses the tick here without a click.
  for (const std::string& id : ChosenTroops) {
    const auto it =
        std::find_if(soldiers.begin(), soldiers.end(), [&id](const Soldier& s) { return s.Troop->Id() == id; });
    if (it == soldiers.end() || !it->Block.IsNull()) drop.push_back(id);
  }
  for (const std::string& id : drop) ChosenTroops.Remove(id);
  if (!SwapFromId.empty()) {
    // Once the giver has marched off or withdrawn there is nothing left to hand over, so the swap
    // ends by itself.
    const auto tour = Domain::NationalSystem::Commitment(state, SwapFromId);
    if (tour.IsNull() || tour->Status != "enrolled") SwapFromId.clear();
  }
  // Fixed for the whole frame. A click on SWAP below changes the rows on the next frame, while the
  // footer tests SwapFromId itself and changes at once.
  const bool swapping = !SwapFromId.empty();

  // 4, 5. Heading and columns.
  int committed = 0;
  // Counts tours rather than rows, and only in these four statuses. A tour in any other status is
  // still listed but not counted as committed.
  for (const auto& tour : state.National->Tours) {
    const std::string& st = tour->Status.Get();
    if (st == "enrolled" || st == "traveling" || st == "accepted" || st == "served") ++committed;
  }
  Line(ctx, "MUSTER ROLL", 353, 382, C::Accent);
  Line(ctx,
       Core::ToText(soldiers.size()) + " SOLDIERS / " + Core::ToText(committed) + " COMMITTED / " +
           Core::ToText(ChosenTroops.Count()) + " CHOSEN",
       470, 382, C::Dim, 360);
  const std::pair<const char*, int> columns[] = {{"NAME", 388}, {"JOB", 520},  {"HEALTH", 628},
                                                 {"XP", 690},   {"DUTY", 726}, {"STATUS", 790}};
  for (const auto& [label, x] : columns) Line(ctx, label, x, 404, C::Dim);

  // 6. Paging by the wheel over the rows.
  const int count = static_cast<int>(soldiers.size());
  // Rounds up: 23 soldiers give (23 + 9) / 10 = 3 pages. An empty roll still gets one page, which
  // keeps the upper bound of the clamp below at 0 instead of -1.
  const int pages = std::max(1, (count + PageSize - 1) / PageSize);
  const int wheel = c.Interactive ? c.Scroll() : 0;
  // Taking off the canvas offset puts the pointer in the same coordinates as the drawing calls, so
  // it can be compared with the row area.
  const auto pointer = c.Pointer - c.Offset;
  if (wheel != 0 && pointer.X >= 345 && pointer.X <= 859 && pointer.Y >= 420 && pointer.Y <= 719) {
    MusterPage += wheel > 0 ? -1 : 1;
  }
  // Also needed without any scrolling, because the roll can shrink. On the third page with 21
  // soldiers MusterPage is 2; when one leaves, two pages remain and it becomes 1.
  MusterPage = std::clamp(MusterPage, 0, pages - 1);

  // 7, 8. The rows of the page.
  const bool orders = !ctx.OrderPending() && ctx.Online();
  const auto left = [&ctx](std::int64_t tick) { return ctx.Remaining(tick); };
  for (int r = 0; r < PageSize && MusterPage * PageSize + r < count; ++r) {
    const Soldier& s = soldiers[static_cast<std::size_t>(MusterPage * PageSize + r)];
    const Domain::TroopState& troop = *s.Troop;
    const std::string& id = troop.Id().Get();
    const int y = 422 + 30 * r;
    const bool ticked = ChosenTroops.Contains(id);
    if (ticked || id == SwapFromId) c.Fill(347, y - 5, 511, 28, C::Accent * 0.12f);
    // A soldier on tour cannot be ticked, and during a swap the roll only picks the one who takes
    // over.
    if (!s.Tour && !swapping) {
      if (Plain(ctx, "front.muster.tick." + id, "", 357, y - 3, 22, 22, s.Block.IsNull(), ticked)) {
        if (ticked) {
          ChosenTroops.Remove(id);
        } else {
          ChosenTroops.Add(id);
        }
      }
      // Asks ChosenTroops again instead of using ticked, so the mark follows a click in the same
      // frame.
      if (ChosenTroops.Contains(id)) c.Fill(363, y + 3, 10, 10, C::Accent);
    }
    Line(ctx, troop.Name.Get(), 388, y + 4, troop.Health > 0 ? C::Ink : C::Dim, 90);
    Line(ctx, ZivurUvuv::JobName(troop.JobId.Get()), 520, y + 4, C::Dim, 78);
    // A fraction, compared directly with the tier's minimum: 45 of 60 gives 0.75. A maximum of
    // zero counts as no health and avoids the division.
    const double health = troop.MaxHealth > 0 ? troop.Health / troop.MaxHealth : 0;
    Line(ctx, Core::Format(health, "0%"), 628, y + 4, tier && health >= tier->MinReadiness ? C::Ink : C::Danger);
    Line(ctx, Core::Format(troop.Experience, "0"), 690, y + 4,
         tier && troop.Experience >= tier->MinExperience ? C::Ink : C::Danger);

    std::optional<std::string> rowTip;
    if (s.Tour) {
      const Domain::TourEnrollment& tour = *s.Tour;
      const std::string& status = tour.Status.Get();
      std::string label;
      Color color = C::Danger;
      if (status == "enrolled") {
        // The returned text is placed after "It " in the tooltip, so it has to read as a verb
        // phrase. Such a soldier stays enrolled and can still be swapped or withdrawn.
        const Core::Text departure = Domain::NationalSystem::DepartureBlock(state, &troop);
        if (!departure.IsNull()) {
          label = "NOT FREE";
          color = C::Accent;
          rowTip = "Enrolled (" + tour.Tier.Get() + "). It " + departure.Get() +
                   "; it must be free when it departs in " + left(departureTick) + ".";
        } else {
          label = Core::InvariantUpper(tour.Tier.Get());
          color = C::Good;
          rowTip = "Enrolled at " + tour.Tier.Get() + " risk, " + tour.Duty.Get() + " duty. Departs for muster in " +
                   left(departureTick) + ".";
        }
      } else if (status == "traveling") {
        label = "MARCHING";
        color = C::Good;
        rowTip = "Marching to the muster point.";
      } else if (status == "accepted") {
        color = C::Accent;
        // REFILLING shows only while a courier is under way; after delivery the row reads IN
        // BATTLE again. With no trip CourierTip returns just an addition, so the opening sentence
        // is supplied here.
        const auto trip = CourierFor(state, troop);
        if (!trip.IsNull()) {
          label = trip->Delivered ? "IN BATTLE" : "REFILLING";
          rowTip = CourierTip(ctx, troop, tour, &*trip);
        } else {
          label = "IN BATTLE";
          rowTip = "Accepted at muster and fighting in its sector." + CourierTip(ctx, troop, tour, nullptr);
        }
      } else if (status == "served") {
        label = tour.Fallen ? "FELL" : "SERVED";
        color = tour.Fallen ? C::Danger : C::Good;
        std::string tip = tour.Fallen ? "Fell in its sector" : "Served its sector";
        // The sentence grows by clauses, for example "Served its sector, which was won. Valor is
        // paid when the tour ends in ...".
        if (tour.SectorWon) tip += ", which was won";
        tip += ". Valor is paid when the tour ends in " + left(tour.ReturnTick) + ".";
        if (tour.CourierDelivered > Core::Decimal()) {
          tip += " National couriers delivered " + Amount(tour.CourierDelivered) + " doses.";
        }
        rowTip = tip;
      } else {
        label = Core::InvariantUpper(status);
        rowTip = tour.Reason.Get() + ". Home in " + left(tour.ReturnTick) + ".";
      }
      Line(ctx, label, 726, y + 4, color, 60);
      // Both buttons disappear during a swap, so a second one cannot start over the first. Handing
      // over ends at departure, while cancelling stays possible on the march.
      if (!swapping) {
        if (status == "enrolled") {
          if (Small(ctx, "front.muster.swap." + id, "SWAP", 788, y - 3, 44, 22, orders)) SwapFromId = id;
          ctx.Tip({788, y - 3, 44, 22}, std::string("Hand this commitment to another ready soldier before departure."));
        }
        if (status == "enrolled" || status == "traveling") {
          if (Small(ctx, "front.muster.cancel." + id, "X", 836, y - 3, 22, 22, orders)) {
            ctx.Command("cancel-enrollment", id);
          }
          ctx.Tip({836, y - 3, 22, 22},
                  std::string(status == "enrolled" ? "Withdraw: prepaid supplies return home."
                                                   : "Cancel: the troop marches home with its supplies."));
        }
      }
    } else {
      Line(ctx, s.Duty == "frontline" ? "FRONT" : "SUPPORT", 726, y + 4, C::Dim);
      if (!s.Block.IsNull()) {
        // The column has room only for a short tag, so the full reason goes into the tooltip.
        const auto [label, color] = ShortBlock(s.Block.Get());
        Line(ctx, label, 790, y + 4, color, 60);
        rowTip = s.Block.Get();
      } else if (swapping) {
        if (Small(ctx, "front.muster.take-over." + id, "TAKE OVER", 772, y - 4, 86, 24, orders)) {
          // The giver comes first, the soldier taking over second. The command must precede the
          // clear, or it would carry an empty giver.
          ctx.Command("replace-enrollment", SwapFromId, id);
          SwapFromId.clear();
        }
      } else {
        // Not being free is milder than a block: the soldier can be enrolled now but has to be
        // free by departure.
        const Freedom freedom = NotFree(state, troop);
        if (freedom.NotFree) {
          Line(ctx, freedom.Tag, 790, y + 4, C::Accent, 60);
          rowTip = "Can enroll, but it " + freedom.Phrase + ". It must be free when it departs for muster in " +
                   left(departureTick) + ", or the tour is lost.";
        } else {
          Line(ctx, "READY", 790, y + 4, C::Good, 60);
        }
      }
    }
    // The area ends at x 786, just short of SWAP at 788, whose tooltip is its own. READY and TAKE
    // OVER rows leave rowTip unset.
    ctx.Tip({386, y - 5, 400, 28}, rowTip);
  }
  if (soldiers.empty()) {
    Line(ctx, "NO SOLDIERS YET. TRAIN A RECRUIT INTO A MILITARY JOB AT CAMP.", 388, 426, C::Dim, 360);
  }

  // 12. The footer.
  if (!SwapFromId.empty()) {
    std::string name;
    for (const auto& t : state.Troops) {
      if (!t.IsNull() && t->Id() == SwapFromId) {
        name = t->Name.Get();
        break;
      }
    }
    c.Text("PICK A READY SOLDIER TO TAKE OVER " + name + "'S COMMITMENT", 353, 734, C::Accent, 1, 52);
    // Ending the swap touches only local state, so KEEP stays enabled even while an order is
    // pending or the connection is down.
    if (Small(ctx, "front.muster.keep", "KEEP", 780, 726, 78, 28, true)) SwapFromId.clear();
    // Leaves out ALL READY and the page buttons during a swap; the wheel still turns pages, as it
    // was handled above.
    return;
  }
  // Gathers from every page, not just the visible one. Soldiers who may enrol but are not free are
  // left out; they can only be ticked by hand.
  std::vector<std::string> ready;
  for (const Soldier& s : soldiers) {
    if (s.Block.IsNull() && !NotFree(state, *s.Troop).NotFree) ready.push_back(s.Troop->Id().Get());
  }
  // all_of is true for an empty list, hence the separate test. With three ready and two ticked the
  // button adds the third; with all three ticked it becomes CLEAR, which also removes ticks set by
  // hand.
  const bool allTicked = !ready.empty() && std::all_of(ready.begin(), ready.end(), [this](const std::string& id) {
    return ChosenTroops.Contains(id);
  });
  if (Small(ctx, "front.muster.all-ready", allTicked ? "CLEAR" : "ALL READY", 353, 726, 130, 28, !ready.empty())) {
    if (allTicked) {
      ChosenTroops.Clear();
    } else {
      for (const std::string& id : ready) ChosenTroops.Add(id);
    }
  }
  if (pages >= 2) {
    // The rows are already drawn, so a page change here shows on the next frame.
    if (Small(ctx, "front.muster.prev", "<", 700, 726, 40, 28, MusterPage > 0)) --MusterPage;
    c.Text(Core::ToText(MusterPage + 1) + "/" + Core::ToText(pages), 748, 735, C::Dim, 1);
    if (Small(ctx, "front.muster.next", ">", 790, 726, 40, 28, MusterPage < pages - 1)) ++MusterPage;
  }
}

// A trip still under way wins over delivered ones wherever it stands in the list; otherwise the
// first delivered trip is returned, or null when the medic has none.
Core::Ref<Domain::NationalCourierTrip> FrontScreen::CourierFor(const CompanyState& state, const TroopState& troop) {
  Core::Ref<Domain::NationalCourierTrip> delivered;
  for (const auto& trip : state.National->Couriers) {
    if (trip.IsNull() || trip->MedicId != troop.Id()) continue;
    if (!trip->Delivered) return trip;
    if (delivered.IsNull()) delivered = trip;
  }
  return delivered;
}

// Empty for jobs outside field medicine. Without a trip the result is a suffix starting with a
// line break, for the caller to append; with one it is the whole tooltip.
std::string FrontScreen::CourierTip(const ScreenContext& ctx, const TroopState& troop,
                                    const Domain::TourEnrollment& tour, const Domain::NationalCourierTrip* trip) {
  if (!Content::AbilityContent::InDiscipline(troop.JobId, "Field medicine")) return {};
  const std::string pouch = "\nPouch " + Amount(troop.CarriedMedical) + "/" + Core::ToText(PouchDoses) + " doses";
  const std::string delivered = tour.CourierDelivered > Core::Decimal()
                                    ? "; couriers have delivered " + Amount(tour.CourierDelivered)
                                    : std::string();
  if (!trip) {
    return pouch + delivered + ". A national courier sets out when it falls to " + Core::ToText(CourierThreshold) +
           ", carrying pooled tour medicine, then the army reserve.";
  }
  const std::string opening = "Accepted at muster and fighting in its sector." + pouch + delivered;
  if (trip->Delivered) {
    return opening + ". The courier handed over " + Amount(trip->DeliveredDoses) + " and returns to the pool in " +
           ctx.Remaining(trip->ReturnTick) + ".";
  }
  // The total is the sum of both sources: 12 from the tour and 8 from the reserve read as 20
  // doses.
  return opening + ". National courier arriving in " + ctx.Remaining(trip->ArrivalTick) + " with " +
         Amount(trip->TourDoses + trip->ReserveDoses) + " doses (" + Amount(trip->TourDoses) + " tour, " +
         Amount(trip->ReserveDoses) + " reserve).";
}

}  // namespace Brindlemoor
