// The dossier's WORK section: the header, the assignment with its two buttons,
// the worksite rows, and the view of the troop's work below them (the
// gathering cycle here; the others in their own files).
//
// Assign button, for a troop not on its work, the first reason that holds:
//   fallen                                  -> "This troop cannot work."
//   in a job course or an ability course    -> "In training."
//   carrying a shipment, smithing, on a gear delivery
//                                           -> "Finishing a transport or crafting order."
//   the other living workers fill the seats -> "The <worksite> has n seat(s), all taken."
// SET IDLE is enabled only on the work and without the first three; off its
// work it reads "Already idle.".
#include "Brindlemoor/company/WorkSection.h"

#include <algorithm>
#include <limits>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/GatheringSites.h"
#include "Quorvane.Domain/GatheringSystem.h"
#include "Quorvane.Domain/RepairWorkSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using DossierRules::NoLimit;

// Checks run in a fixed order and the first hit wins, so a fallen troop that is also in a course
// reads "This troop cannot work.". Seats are not looked at here. Draw adds that reason itself,
// because a full worksite may stop an assignment but must not stop SET IDLE.
std::optional<std::string> WorkSection::WorkBlock(const Domain::CompanyState& state, const Domain::TroopState& troop) {
  if (!(troop.Health > 0)) return "This troop cannot work.";
  if (!troop.TrainingJobId.IsNullOrEmpty() || !troop.Progression->Course.IsNull()) return "In training.";
  // The list may hold null entries, so each is tested before use. Being the runner of one shipment
  // is enough, whatever state that shipment is in.
  for (const auto& shipment : state.Shipments) {
    if (!shipment.IsNull() && shipment->RunnerId == troop.Id()) return "Finishing a transport or crafting order.";
  }
  if (Domain::EquipmentSystem::IsBusy(*state.Equipment, troop.Id())) return "Finishing a transport or crafting order.";
  return std::nullopt;
}

// Companions, soldiers and troops without a standing work leave early through their own views. For
// the rest, the facts (built, seats, block) are gathered first, then the buttons, the worksite
// rows and the work's own view are drawn from them.
void WorkSection::Draw(ScreenContext& ctx) {
  const Core::Ref<Domain::TroopState> selected = ctx.Selected();
  const Core::Ref<Domain::CompanyState>& stateRef = ctx.State();
  if (selected.IsNull() || stateRef.IsNull()) return;
  const Domain::TroopState& troop = *selected;
  const Domain::CompanyState& state = *stateRef;
  auto& c = ctx.Canvas();

  c.TextWithin(troop.Name.Get(), 353, 232, C::Accent, 2, 420);
  c.TextWithin(ZivurUvuv::JobName(troop.JobId.Get()) + " / now " +
                   Core::InvariantLower(ZivurUvuv::AssignmentName(troop.Assignment.Get())),
               353, 260, C::Dim, 1, 560);

  // Kind is tested before Career, so a companion never reaches the soldier view even if its career
  // says "Military".
  if (troop.Kind != "Person") {
    c.TextWithin("Companions and summons fight beside their handler or caster; they take no work.", 353, 300, C::Dim, 1,
                 NoLimit);
    return;
  }
  if (troop.Career == "Military") {
    DrawSoldierDuty(ctx, troop);
    return;
  }
  const Domain::TroopDisplay& display = ctx.TroopShown(selected);
  // No expected work means the job has no standing assignment to switch on or off, so the buttons
  // and worksite rows below would have nothing to show.
  if (display.ExpectedWork.IsNullOrEmpty()) {
    DrawOrderedWork(ctx, troop);
    return;
  }
  const std::string work = display.ExpectedWork.Get();

  // The facts of the work.
  const std::string worksite = ZivurUvuv::WorksiteFor(work);
  const bool built = DossierRules::Holds(state.Facilities, worksite);
  const std::int32_t seats = display.WorkCapacity;
  // The largest 32-bit value stands for "no seat limit". It is kept out of the "Seats in use" row,
  // which then shows the bare count.
  const bool unlimited = seats == std::numeric_limits<std::int32_t>::max();
  // This troop is left out, so its own seat never counts against it, and fallen troops free
  // theirs. With 2 seats, this troop and one other on the work give others = 1, which is not full.
  std::int64_t others = 0;
  for (const auto& other : state.Troops) {
    if (other.IsNull() || other->Id() == troop.Id()) continue;
    if (other->Health > 0 && other->Assignment.Get() == work) ++others;
  }
  const bool assigned = troop.Assignment.Get() == work;
  const std::optional<std::string> block = WorkBlock(state, troop);
  std::optional<std::string> assignReason = block;
  // The troop's own obstacle takes precedence over a full worksite. With 1 seat and 1 other
  // worker, 1 >= 1 holds and the text uses the singular "1 seat"; any other number gets the "s".
  if (!block && others >= seats) {
    assignReason = "The " + Core::InvariantLower(ZivurUvuv::FacilityName(worksite)) + " has " +
                   Core::Format(seats, "0") + " seat" + (seats == 1 ? "" : "s") + ", all taken.";
  }

  c.Text("ASSIGNMENT", 353, 300, C::Accent, 1);
  const std::string jobName = ZivurUvuv::JobName(troop.JobId.Get());
  ctx.Tip({353, 324, 330, 36}, "A " + Core::InvariantLower(jobName) + " can only take this work or stay idle.");
  const std::string workName = Core::InvariantUpper(ZivurUvuv::AssignmentName(work));
  // On the work, the button is a plain indicator: its result is ignored, so pressing it sends no
  // command.
  if (assigned) {
    ctx.Btn(workName + ": ON", 353, 324, 330, true, true);
  } else if (ctx.Btn("ASSIGN TO " + workName, 353, 324, 330, !assignReason, false, false, assignReason,
                     !assignReason)) {
    ctx.Command("assign", troop.Id(), Core::Text(work));
  }
  // The rectangle repeats the position and width given to the button above, so the two have to be
  // changed together.
  ctx.Control("company.work.assign", {353, 324, 330, 36});
  // This uses block, not assignReason, so a full worksite does not keep a worker from going idle.
  // A troop on its work but in training sees "In training." here.
  if (ctx.Btn("SET IDLE", 695, 324, 170, assigned && !block, false, false,
              assigned ? block : std::optional<std::string>("Already idle."))) {
    ctx.Command("assign", troop.Id(), Core::Text("idle"));
  }
  ctx.Control("company.work.idle", {695, 324, 170, 36});

  c.Text("WORKSITE", 353, 390, C::Accent, 1);
  // Each StatRow returns the y for the next row, so y has to be carried through every call. A row
  // that is skipped, such as Tool, lets the later ones move up.
  int y = 414;
  if (built) {
    y = ctx.StatRow(ZivurUvuv::FacilityName(worksite), "Built", 353, 865, y, C::Good);
  } else {
    y = ctx.StatRow(ZivurUvuv::FacilityName(worksite), "Not built", 353, 865, y, C::Danger,
                    std::string("Build it from Camp, Facilities or an empty plot on the Field."));
  }
  // The count adds this troop back when it is assigned: 2 others plus this one with 4 seats reads
  // "3 / 4".
  std::string inUse = Core::Format(others + (assigned ? 1 : 0), "0");
  if (!unlimited) inUse += " / " + Core::Format(seats, "0");
  y = ctx.StatRow("Seats in use", inUse, 353, 865, y);
  // Declared outside the tool block because the Output row below also depends on it.
  bool hasTool = false;
  const Core::Text tool = ZivurUvuv::WorkTool(troop.JobId.Get());
  if (!tool.IsNullOrEmpty()) {
    hasTool = DossierRules::WearsFunctional(state, troop.Id().Get(), tool.Get());
    if (hasTool) {
      y = ctx.StatRow("Tool", ZivurUvuv::GearName(tool.Get()), 353, 865, y, C::Ink);
    } else {
      y = ctx.StatRow("Tool", ZivurUvuv::GearName(tool.Get()) + " missing", 353, 865, y, C::Danger,
                      std::string("Equip a functional one in Gear."));
    }
  }

  if (work == "food" || work == "timber" || work == "iron") {
    // The first unmet condition is the one shown, from the building down to the phase. An
    // unassigned troop at an unbuilt worksite is told about the building, not about the
    // assignment. An empty status means the hourly output is shown instead.
    std::optional<std::string> status;
    if (!built) {
      status = "Needs a " + Core::InvariantLower(ZivurUvuv::FacilityName(worksite));
    } else if (!hasTool) {
      status = "Needs functional tools";
    } else if (!assigned) {
      status = "Not assigned";
    } else if (state.Phase == "Preparation" || state.Phase == "Defeated") {
      status = "Production starts with defense";
    }
    const std::string tip = "Base " + ZivurUvuv::Amount(display.BaseOutputPerHour.value_or(Core::Decimal())) + " " +
                            work +
                            " per hour, scaled by tools, techniques, shortages and company valor. Deliveries go to "
                            "the home depot.";
    if (status) {
      y = ctx.StatRow("Output", *status, 353, 865, y, C::Accent, tip);
    } else {
      y = ctx.StatRow("Output",
                      "about " + Core::Format(display.OutputPerHour.value_or(0.0), "0.#") + " " + work + " per hour",
                      353, 865, y, C::Good, tip);
    }
    DrawGatheringCycle(ctx, troop, work, worksite, y);
  } else if (work == "repair") {
    if (assigned) {
      // The blocker is asked for only when the troop is assigned; an empty answer means the repair
      // work is running.
      const Core::Text blocker = Domain::RepairWorkSystem::Blocker(state, troop);
      if (blocker.IsNullOrEmpty()) {
        y = ctx.StatRow("Status", "Repairing home-depot gear with iron", 353, 865, y, C::Good);
      } else {
        y = ctx.StatRow("Status", blocker.Get(), 353, 865, y, C::Accent);
      }
    } else {
      y = ctx.StatRow("Status", "Not assigned", 353, 865, y, C::Accent);
    }
    DrawRepairPermissions(ctx, troop, y + 16);
  } else if (work == "medical") {
    // The camp's medical workshop keeps its own layout (heading at y 626).
    ctx.Camp().DrawMedicalWork(ctx);
  } else if (work == "recovery") {
    // The camp's recovery panel (heading at y 432 of its own layout) stands
    // 90 px lower here, below the rows above.
    auto& canvas = ctx.Canvas();
    // The 90 px are added to the current offset, which keeps the frame's own shift, so the heading
    // at 432 lands at 522 in this section. The saved value has to be put back, or later drawing
    // under this offset would move down too.
    const auto previous = canvas.Offset;
    canvas.Offset = previous + Quorvane::Engine::Point{0, 90};
    ctx.Camp().DrawRecovery(ctx);
    canvas.Offset = previous;
  }
}

// --- The gathering cycle ------------------------------------------------------------

int WorkSection::DrawGatheringCycle(ScreenContext& ctx, const Domain::TroopState& troop, const std::string& work,
                                    const std::string& worksite, int y) {
  // Draw has already returned if there is no company, and the state is dereferenced here on that
  // basis. A new caller has to make the same check first.
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Core::Ref<Domain::GatheringCycle>& cycleRef = troop.Gathering;
  // A cycle left from another work is treated as no cycle. The length test also keeps the bar's
  // division by TotalTicks from meeting zero.
  if (cycleRef.IsNull() || cycleRef->Site.Get() != work || !(cycleRef->TotalTicks() > 0)) {
    y = ctx.StatRow("Cycle", "Starts when work begins", 353, 865, y, C::Dim);
  } else {
    const Domain::GatheringCycle& cycle = *cycleRef;
    const std::string phase(cycle.Phase());
    // Travel is the default and the two earlier phases override it. With 300 work, 100 load and
    // 200 travel ticks, Elapsed 450 falls in travel and gives (450 - 400) / 200 = 25%.
    double start = cycle.WorkTicks + cycle.LoadTicks;
    double length = cycle.TravelTicks;
    if (phase == "work") {
      start = 0;
      length = cycle.WorkTicks;
    } else if (phase == "loading") {
      start = cycle.WorkTicks;
      length = cycle.LoadTicks;
    }
    // A phase of zero length counts as complete, which avoids dividing by zero.
    const double share = length > 0 ? Core::CsClamp((cycle.Elapsed - start) / length, 0.0, 1.0) : 1.0;
    std::string value = ZivurUvuv::Humanize(phase) + " " + Core::Format(share, "0%") + " / batch " +
                        Core::Format(cycle.Yield, "0.##") + "x";
    if (!cycle.Technique.IsNullOrEmpty()) value += " / " + ZivurUvuv::AbilityName(cycle.Technique.Get());
    value += " / " + Core::Format(cycle.Completed, "0") + " done";
    // Dividing ticks by 10 gives seconds, so 300 ticks reads as 30.
    const std::string tip =
        "Each batch is worked, loaded and walked to the depot: " + Core::Format(cycle.WorkTicks / 10, "0") + "+" +
        Core::Format(cycle.LoadTicks / 10, "0") + "+" + Core::Format(cycle.TravelTicks / 10, "0") +
        " s this cycle. Output arrives as each phase completes its share; techniques change one "
        "batch.";
    y = ctx.StatRow("Cycle", value, 353, 865, y, C::Ink, tip);
    // The percentage above covers the current phase, while this bar covers the whole cycle. It
    // spans y - 2 to y + 4, and the 10 px added next keep the following row clear of it.
    c.Bar(353, y - 2, 512, 6, Core::CsClamp(cycle.Elapsed / cycle.TotalTicks(), 0.0, 1.0), "progress");
    y += 10;
    // The active flag alone is enough to show the row, so a stand in its last use can read "0
    // cycles left".
    if (cycle.StandActive || cycle.StandCycles > 0) {
      y = ctx.StatRow("Prepared stand",
                      Core::Format(cycle.StandCycles, "0") + " cycle" + (cycle.StandCycles == 1 ? "" : "s") + " left",
                      353, 865, y, C::Good);
    }
    if (cycle.LoadsActive || cycle.SizedLoads > 0) {
      y = ctx.StatRow("Sized loads", Core::Format(cycle.SizedLoads, "0") + " left", 353, 865, y, C::Good);
    }
    // Shown only for a cycle that draws stamina. The row turns red below 25; exactly 25 keeps the
    // normal colour.
    if (cycle.StaminaDraw > 0) {
      const double stamina = troop.Abilities->Stamina;
      y = ctx.StatRow("Stamina", Core::Format(stamina, "0") + " / " + Core::Format(100, "0"), 353, 865, y,
                      stamina < 25 ? C::Danger : C::Ink,
                      std::string("Mining draws stamina while working; a tired miner works slower until rested."));
    }
  }

  // A worksite without a store has no row, and the y after the cycle rows goes back unchanged.
  const Core::Decimal capacity = Domain::GatheringSystem::Capacity(state, worksite);
  if (capacity.Sign() <= 0) return y;
  Core::Decimal held;
  if (!state.Gathering.IsNull()) {
    for (const auto& batch : state.Gathering->Batches) {
      if (!batch.IsNull() && batch->Facility.Get() == worksite) held = DossierRules::Plus(held, batch->Amount);
    }
  }
  // Space in use is derived from the free space, not from the held batches, so the two figures can
  // differ. Capacity 100, free 40 and held 50 reads "50 held / 60 of 100 in use".
  const Core::Decimal free = Domain::GatheringSystem::FreeSpace(state, worksite);
  return ctx.StatRow("Site store",
                     ZivurUvuv::Amount(held) + " held / " + ZivurUvuv::Amount(DossierRules::Minus(capacity, free)) +
                         " of " + ZivurUvuv::Amount(capacity) + " in use",
                     353, 865, y, held.Sign() > 0 ? C::Accent : C::Ink,
                     std::string("Bulk batches wait in the worksite buffer until a supply runner picks them up. A "
                                 "full buffer blocks new bulk batches."));
}

}  // namespace Brindlemoor
