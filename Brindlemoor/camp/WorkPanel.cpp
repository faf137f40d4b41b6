// The work assignment of the selected troop and the medical workshop.
#include "Brindlemoor/camp/WorkPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/ConstructionCosts.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/OrderPayloads.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/RepairWorkSystem.h"
#include "Quorvane.Engine/Input.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using Core::Decimal;

namespace {

// The assignments a worker can be given, in button order.
constexpr const char* kAssignments[] = {"food", "timber", "iron", "medical", "recovery", "repair", "idle"};

// Why the troop cannot take the assignment; none when it can.
std::optional<std::string> AssignReason(ScreenContext& ctx, const Core::Ref<Domain::TroopState>& troop,
                                        std::string_view id) {
  // The checks go from the troop to its training and then to its job, so the text names the most
  // basic obstacle. The null test must come first, as everything below reads through the ref.
  if (!troop) return "Select a troop in the roster.";
  const Domain::TroopState& t = *troop;
  // Applies to "idle" as well, because the exemption for idle comes only after it.
  if (!(t.Kind == "Person") || !(t.Career == "Economic") || t.JobId == "recruit" || !t.TrainingJobId.IsNull())
    return "Only a trained economic worker takes work.";
  // A null value marks a job without a standing assignment; such a worker can only be set to idle
  // here.
  const Core::Text& expected = ctx.TroopShown(troop).ExpectedWork;
  if (id == "idle" || expected == id) return std::nullopt;
  // For a worker whose expected work is "iron", the iron and idle buttons are open and the other
  // five carry this sentence as their reason.
  const std::string job = Core::InvariantLower(ZivurUvuv::JobName(t.JobId.Get()));
  if (!expected.IsNull())
    return "A " + job + " only does " + Core::InvariantLower(ZivurUvuv::AssignmentName(expected.Get())) + ".";
  return "A " + job + " works on orders, not a standing assignment.";
}

// A resource without a depot entry counts as 0, so callers can compare the result directly.
Decimal Held(const Domain::CompanyState& state, const std::string& resource) {
  return state.Depot.GetOr(resource, Decimal());
}

// The first thing that holds a batch back; none while it can progress.
std::optional<std::string> PauseReason(ScreenContext& ctx, const Domain::CompanyState& state,
                                       const Core::Ref<Domain::TroopState>& worker) {
  // Company-wide causes come before those of the worker, and only the first is reported.
  if (state.Phase == "Preparation" || state.Phase == "Defeated") return "OPERATIONS INACTIVE";
  if (!HasFacility(state, "medical-workshop")) return "WORKSHOP MISSING";
  // Covers both a worker missing from the roster and a dead one, and must stay ahead of the lines
  // that read the worker.
  if (!worker || !(worker->Health > 0)) return "WORKER UNAVAILABLE";
  const Domain::TroopState& w = *worker;
  if (!(w.Assignment == "medical")) return "WORKER REASSIGNED";
  if (!WearsFunctional(state, w, "compounding-kit")) return "COMPOUNDING KIT UNAVAILABLE";
  if (!w.TrainingJobId.IsNull() || !w.Progression->Course.IsNull() || w.TourUntilTick > 0 ||
      Domain::EquipmentSystem::IsBusy(*state.Equipment, w.Id()))
    return "WORKER BUSY";
  // The tick equal to ActionReadyTick already counts as free.
  if (ctx.ShownTick() < w.Abilities->ActionReadyTick) return "PERFORMING WORK TECHNIQUE";
  return std::nullopt;
}

// Gives an empty ref when nobody matches. DrawMedicalWork then shows the name WORKER and a rate of
// 0, and PauseReason has to accept the empty ref.
Core::Ref<Domain::TroopState> TroopById(const Domain::CompanyState& state, const Core::Text& id) {
  for (const auto& troop : state.Troops) {
    if (troop && troop->Id() == id) return troop;
  }
  return {};
}

}  // namespace

void WorkPanel::DrawWorkAssignment(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  Line(ctx, "WORK ASSIGNMENT FOR SELECTED TROOP", 353, 306, C::Accent, kUnlimited, 2);
  const Core::Ref<Domain::TroopState> troop = ctx.Selected();
  int i = 0;
  for (const char* id : kAssignments) {
    // One value does two jobs: its absence enables the button, and its text is handed to the
    // button as the explanation. Without a selected troop there is always a reason, so every
    // button is disabled and the troop->Id() in the command is not reached.
    const std::optional<std::string> reason = AssignReason(ctx, troop, id);
    // Marks the assignment the troop has now, not the one its job expects, so the two can fall on
    // different buttons.
    const bool selected = troop && troop->Assignment == id;
    if (Order(ctx, std::string("camp.assign.") + id, ZivurUvuv::WorkLabel(id), 353 + 140 * i, 346, 130,
              !reason.has_value(), selected, reason))
      ctx.Command("assign", troop->Id(), Core::Text(id));
    ++i;
  }
  std::string status;
  if (!troop) {
    status = "SELECT A TRAINED WORKER IN THE ROSTER";
  } else {
    status = troop->Name.Get() + " / " + ZivurUvuv::AssignmentName(troop->Assignment.Get());
    // Repair is the one assignment with a live status. A null or empty blocker means that the work
    // is going on.
    if (troop->Assignment == "repair") {
      const Core::Text blocker = Domain::RepairWorkSystem::Blocker(state, *troop);
      status += " / " + (blocker.IsNullOrEmpty() ? std::string("Repairing home-depot gear with iron") : blocker.Get());
    }
  }
  Line(ctx, status, 353, 402, C::Ink, 930);
}

void WorkPanel::DrawMedicalWork(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  Line(ctx, "MEDICAL WORKSHOP / ONE PRODUCTION SEAT", 353, 626, C::Accent);
  // The first batch that is there: a null entry from the server draws nothing.
  Core::Ref<Domain::MedicalBatch> batch;
  for (const auto& b : state.MedicalWork->Batches) {
    if (b) {
      batch = b;
      break;
    }
  }
  if (!batch) {
    // The default advice stands when none of the checks below applies, so it also shows while
    // everything is in place but no batch has begun.
    const char* why = "ASSIGN A MEDICAL SUPPLIER WITH A FUNCTIONAL COMPOUNDING KIT";
    if (state.Phase == "Preparation") {
      why = "PRODUCTION WAITS FOR DEFENSE";
    } else if (!HasFacility(state, "medical-workshop")) {
      why = "BUILD THE MEDICAL-SUPPLY WORKSHOP";
    } else if (Held(state, "timber") < Decimal(1) || Held(state, "gold") < Decimal(1)) {
      // The limit of 1 each is the timber and gold that one batch reserves, as the line under the
      // batch states.
      why = "WAITING FOR DELIVERED TIMBER AND GOLD";
    }
    Line(ctx, why, 353, 651, C::Dim, 930);
  } else {
    const Core::Ref<Domain::TroopState> worker = TroopById(state, batch->WorkerId);
    const std::optional<std::string> reason = PauseReason(ctx, state, worker);
    // Without a worker there is no rate to trust to, so 0 is used, which the test below treats as
    // no production.
    const double rate = worker ? ctx.Shown().MedicalWorkRate : 0;
    // Ten ticks make one unit of WorkTime. With 18000 ticks left, the work left is 1800, and at a
    // rate of 1.5 the batch completes in 1200.
    const double remaining = batch->RemainingTicks;
    std::string tail;
    bool completes = false;
    if (reason) {
      // A reason outranks the rate, so a paused batch never shows a completion time even if a
      // positive rate is reported.
      tail = "PAUSED / " + *reason;
    } else if (std::isfinite(rate) && rate > 0) {
      // The division is reached only with a finite rate above 0; a zero or NaN rate would give a
      // time that means nothing.
      tail = "COMPLETES " + WorkTime(remaining / 10 / rate) + " AT CURRENT RATE";
      completes = true;
    } else {
      tail = "PAUSED / NO PRODUCTION RATE";
    }
    const std::string name = worker ? worker->Name.Get() : std::string("WORKER");
    Line(ctx, name + ": " + Amount(Decimal(50)) + " DOSES / WORK LEFT " + WorkTime(remaining / 10) + " / " + tail, 353,
         651, completes ? C::Good : C::Accent, 930);
  }
  Line(ctx,
       "BATCH RESERVES " + Amount(Decimal(1)) + " TIMBER + " + Amount(Decimal(1)) + " GOLD / " + Amount(Decimal(50)) +
           " DOSES / " + WorkTime(3600) + " BASE WORK. IDLING RETAINS PROGRESS.",
       353, 678, C::Dim, 930);
  // Drawn with or without a batch, so the allowance can be set before production starts.
  DrawCompoundingAllowance(ctx, 704);
}

// Shows what is left of the company's allowance and edits two drafts beside it. The drafts are
// sent only by the button at the end, and they are not filled from the amounts left.
void WorkPanel::DrawCompoundingAllowance(ScreenContext& ctx, int y) {
  const Domain::CompanyState& state = *ctx.State();
  const Domain::MedicalWorkState& work = *state.MedicalWork;
  // timber + gold > 0, compared without the sum: two huge amounts from the
  // server could overflow it.
  const bool left = work.CompoundingGold > -work.CompoundingTimber;
  Line(ctx,
       "FAST COMPOUNDING: " + Amount(work.CompoundingTimber) + " TIMBER / " + Amount(work.CompoundingGold) +
           " GOLD LEFT",
       353, y + 10, left ? C::Accent : C::Dim, 320);
  ctx.Info(680, y + 5,
           "A medical supplier with Fast compounding slotted spends extra timber and gold from this allowance to "
           "shorten a batch. With no allowance the technique never fires. The remainder shrinks as it is spent. "
           "Shift steps by ten.");
  Line(ctx, "SET " + Amount(CompoundingTimberDraft) + " TIMBER / " + Amount(CompoundingGoldDraft) + " GOLD", 712,
       y + 10, C::Ink);
  auto& c = ctx.Canvas();
  using Quorvane::Engine::Keys;
  // Read once per draw, so all four steppers use the same step.
  const Decimal step(c.Held(Keys::LeftShift) || c.Held(Keys::RightShift) ? 10 : 1);
  // The steppers stop at the bounds instead of refusing a step that is too large: 5 less ten gives
  // 0, and 99995 plus ten gives 100000. The cap also keeps the sum of the two drafts small.
  const Decimal cap(100000);
  if (Plain(ctx, "camp.compounding.timber-down", "T-", 900, y, 38, 30))
    CompoundingTimberDraft = std::max(Decimal(), CompoundingTimberDraft - step);
  if (Plain(ctx, "camp.compounding.timber-up", "T+", 942, y, 38, 30))
    CompoundingTimberDraft = std::min(cap, CompoundingTimberDraft + step);
  if (Plain(ctx, "camp.compounding.gold-down", "G-", 984, y, 38, 30))
    CompoundingGoldDraft = std::max(Decimal(), CompoundingGoldDraft - step);
  if (Plain(ctx, "camp.compounding.gold-up", "G+", 1026, y, 38, 30))
    CompoundingGoldDraft = std::min(cap, CompoundingGoldDraft + step);

  // Zero drafts turn the same command into a withdrawal. That is useful only while something is
  // left, so zero with nothing left is refused below, while zero with 3 timber left is allowed.
  const bool zero = CompoundingTimberDraft + CompoundingGoldDraft == Decimal();
  std::optional<std::string> reason;
  // Defeat is tested first, because no amount the player sets would open the button then.
  if (state.Phase == "Defeated") {
    reason = "The company is defeated.";
  } else if (zero && !left) {
    reason = "Set an amount first.";
  }
  if (Order(ctx, "camp.compounding.send", zero ? "WITHDRAW ALLOWANCE" : "ALLOW COMPOUNDING", 1072, y - 3, 258,
            !reason.has_value(), false, reason)) {
    // The second argument stays empty because the allowance belongs to the company's medical work,
    // not to one troop.
    ctx.Command("medical-compounding-allowance", {},
                ClientJson::Default().CompoundingPayload().Write(
                    CompoundingPayload(CompoundingTimberDraft, CompoundingGoldDraft)));
  }
}

}  // namespace Brindlemoor
