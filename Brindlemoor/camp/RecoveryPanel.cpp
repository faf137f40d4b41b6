// Rest recovery of the selected troop and the home camp's tent; the runner queue.
#include "Brindlemoor/camp/RecoveryPanel.h"

#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/ConstructionCosts.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/RecoverySystem.h"
#include "Quorvane.Domain/WorkQueueSystem.h"

namespace Brindlemoor::RecoveryPanel {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using Core::Decimal;
using Core::Format;

namespace {

// What keeps the tent from giving passive care; none when it can.
const char* TentIssue(const Domain::CompanyState& state, bool tentBuilt) {
  // The first match hides the rest, so a company in Preparation without a tent reads as waiting
  // for defense, not as lacking a tent. The results are string literals, so the pointer stays
  // valid for the caller.
  if (state.Phase == "Preparation" || state.Phase == "Defeated") return "WAITS FOR ACTIVE DEFENSE";
  if (!tentBuilt) return "TENT NOT BUILT";
  if (state.Zone != 0) return "OUTSIDE HOME ZONE";
  // A resource missing from the depot counts as 0, and exactly 0 already stops care; any positive
  // amount passes.
  if (state.Depot.GetOr("food", Decimal()) <= Decimal()) return "FOOD REQUIRED";
  if (state.Depot.GetOr("medical", Decimal()) <= Decimal()) return "MEDICAL SUPPLIES REQUIRED";
  return nullptr;
}

}  // namespace

// Only reads state and sends no command. The tent, staff and cost rows do not depend on the
// selection, so they are drawn without a selected troop too.
void DrawRecovery(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  constexpr int x = 353;
  Line(ctx, "AUTOMATIC REST / HOME RECOVERY", x, 432, C::Accent);

  if (const Core::Ref<Domain::TroopState> troop = ctx.Selected()) {
    // A null reason means health is recovering. Resting is asked for separately and printed beside
    // it, so the row can show a resting troop together with what pauses its recovery.
    const Core::Text reason = Domain::RecoverySystem::HealthPauseReason(ctx.ShownTick(), state, *troop);
    const bool resting = Domain::RecoverySystem::IsResting(ctx.ShownTick(), state, *troop);
    Line(ctx,
         troop->Name.Get() + ": " + Format(troop->Health, "0.0") + "/" + Format(troop->MaxHealth, "0.0") + " HP / " +
             (resting ? "RESTING" : "NOT RESTING") + " / " +
             (reason.IsNull() ? std::string("HEALTH RECOVERING") : reason.Get()),
         x, 456, reason.IsNull() ? C::Good : C::Accent, 930);
  } else {
    Line(ctx, "SELECT A TROOP TO SEE REST AND HEALTH RECOVERY STATUS", x, 456, C::Dim);
  }

  const bool tentBuilt = HasFacility(state, "recovery-tent");
  const char* issue = TentIssue(state, tentBuilt);
  Line(ctx,
       std::string("TENT: ") + (issue ? issue : "PASSIVE CARE AVAILABLE") + " / HOME CAMP + " + Format(3, "0") +
           " FORMATION ROWS",
       x, 480, issue ? C::Dim : C::Good, 930);

  const Domain::RecoveryDisplay& recovery = *ctx.Shown().Recovery;
  Core::Ref<Domain::TroopState> attendant;
  bool assigned = false;
  // One pass answers two questions: who the attendant is, and whether any living troop is assigned
  // to recovery. It cannot stop at the attendant without leaving the second answer open.
  for (const auto& troop : state.Troops) {
    if (!troop) continue;
    if (!attendant && !recovery.AttendantId.IsNull() && troop->Id() == recovery.AttendantId) attendant = troop;
    if (troop->Health > 0 && troop->Assignment == "recovery") assigned = true;
  }
  std::string staff;
  // A named attendant wins. An assigned troop without one means that somebody has the duty but is
  // not giving care, which calls for different advice than having no staff.
  if (attendant) {
    staff = attendant->Name.Get() + " / " + Format(recovery.BonusHealthPerSecond, "0.00") +
            " TOTAL BONUS HP/S SHARED ACROSS PATIENTS";
  } else if (assigned) {
    staff = "ASSIGNED STAFF UNAVAILABLE / CHECK TOOLS AND OTHER DUTIES";
  } else {
    staff = "UNSTAFFED / ASSIGN ONE TRAINED MEDICAL ATTENDANT WITH A FUNCTIONAL NURSING KIT";
  }
  // Green needs both an attendant and a tent without an issue, so an attendant in a camp without
  // food is still named but drawn dim.
  Line(ctx, "ATTENDANT: " + staff, x, 504, attendant && !issue ? C::Good : C::Dim, 930);

  // These rates are constants in this text, while the attendant's bonus and the medical cost are
  // read from the recovery display. A change to the base rates has to be repeated here.
  Line(ctx,
       "BASE HP/S: NATURAL " + Format(0.3, "0.0") + " + TENT " + Format(0.5, "0.0") + " PER PATIENT / ATTENDANT " +
           Format(0.4, "0.0") + " TOTAL",
       x, 528, C::Ink, 930);
  // Without a tent in the home zone the display's cost is not used and 0.02 is shown instead,
  // printed as 0.020.
  const Decimal perBonus = tentBuilt && state.Zone == 0 ? recovery.MedicalPerBonusHealth : Decimal::Parse("0.02");
  Line(ctx,
       "COST / HP RESTORED: " + Format(0.01, "0.00") + " FOOD / BONUS HP ALSO COSTS " + Format(perBonus, "0.000") +
           " MEDICAL",
       x, 552, C::Dim, 930);
  Line(ctx,
       "REST AFTER " + Format(10, "0") +
           " QUIET SECONDS. SAFE OFF-LANE TROOPS NEED NO PATIENT ASSIGNMENT.\nLANE HEALTH RECOVERY WAITS UNTIL ALL "
           "LIVING ENEMIES ARE CLEARED. RATES ARE SUPPLY-LIMITED.",
       x, 576, C::Dim, 930);
}

void DrawRunnerQueue(ScreenContext& ctx, int x, int y) {
  const Domain::CompanyState& state = *ctx.State();
  const auto orders = Domain::WorkQueueSystem::Orders(state);
  // The runner's errands: everything but crafts, in the server's order; a null
  // entry is no errand.
  int count = 0;
  // Counts every errand, while the loop below draws at most two, so the heading can say 5 above
  // two rows.
  for (const auto& order : orders) {
    if (order && !(order->Kind == "craft")) ++count;
  }
  Line(ctx, "RUNNER QUEUE (" + Format(count, "0") + ")", x, y, C::Accent);
  // Counts rows drawn, not orders visited, so skipped crafts leave no gap. It also numbers the
  // cancel buttons: after the first errand goes, the next one moves up to button 0.
  int k = 0;
  for (const auto& order : orders) {
    if (k >= 2) break;
    if (!order || order->Kind == "craft") continue;
    const Domain::QueuedWork& w = *order;
    std::string text;
    // Here Subject is an item's id, so the item must be looked up to get the template that
    // GearName takes. For the other kinds Subject is printed as it is.
    if (w.Kind == "collect-gear") {
      std::string templateId;
      for (const auto& item : state.Equipment->Items) {
        if (item && item->Id == w.Subject) {
          templateId = item->TemplateId.Get();
          break;
        }
      }
      text = "COLLECT " + ZivurUvuv::GearName(templateId);
    } else {
      text = std::string(w.Kind == "deposit" ? "SEND" : "COLLECT") + " " + Amount(w.Remaining) + "/" + Amount(w.Total) +
             " " + w.Subject.Get();
    }
    // A null Waiting means nothing holds the errand up; otherwise its text is added and the row
    // changes from green to the accent colour.
    if (!w.Waiting.IsNull()) text += " / " + w.Waiting.Get();
    Line(ctx, text, x, y + 24 + 21 * k, w.Waiting.IsNull() ? C::Good : C::Accent, 300);
    // One click, no confirmation; the order is refused while another is pending.
    if (Plain(ctx, "camp.runner-queue." + Format(k, "0") + ".cancel", "X", x + 310, y + 21 + 21 * k, 30, 20))
      ctx.Command("cancel-work", w.Id);
    ++k;
  }
}

}  // namespace Brindlemoor::RecoveryPanel
