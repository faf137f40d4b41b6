// Three panels of the war room: the commitment (risk tier, what the ticked
// soldiers commit and prepay, ENROLL filling the queue), the shared advantages
// of the whole nation (funding of the next event, donations) and the line of
// the last settled event with the latest report.
//
// FILL donates the whole units the purpose still needs and the company can
// give. When that comes to nothing, its sentence says which side is short:
//   need 0                          -> "Fully funded for this event."
//   donatable below one unit        -> "You hold no donatable <resource>."
//   donatable, need below one unit  -> "Less than one <resource> is still needed for this event."
#include <algorithm>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Quorvane.Content/NationalContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/NationalSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using Core::Decimal;

namespace {

constexpr int Width = 384;
// A medic pouch's doses, the most medicine one tour takes along.
constexpr int TourMedicine = 20;

// An unknown duty counts as no bonus, so the valor total can still be summed.
std::int32_t DutyBonus(std::string_view dutyId) {
  const Content::NationalDuty* duty = Content::NationalContent::Duties().TryGet(std::string(dutyId));
  return duty ? duty->CompletionBonus : 0;
}

}  // namespace

// Works downward in the order the values depend on each other: the tier, the ticked soldiers and
// their valor, the prepaid goods, then the reason that blocks enrolling. The ENROLL button sends
// no order itself; it only fills EnrollQueue and clears the ticks.
void FrontScreen::DrawCommitment(ScreenContext& ctx, const CompanyState& state, const Core::Text& windowBlock,
                                 std::int64_t toursEndTick) {
  Line(ctx, "COMMITMENT", 875, 382, C::Accent);
  const auto& tiers = Content::NationalContent::Tiers();
  int k = 0;
  for (const auto& [id, t] : tiers) {
    const int x = 875 + 152 * k;
    // A click changes RiskChoice before the tier is looked up below, so the requirement lines
    // already describe the new tier in the same draw.
    if (Plain(ctx, "front.tier." + id, Core::InvariantUpper(id), x, 398, 144, 30, true, RiskChoice == id)) {
      RiskChoice = id;
    }
    ctx.Tip({x, 398, 144, 30}, t.Summary);
    ++k;
  }
  // A choice that is no known tier shows the figures of "standard"; without that one either, the
  // rest of the panel is left out.
  const Content::NationalTier* tier = tiers.TryGet(RiskChoice);
  if (!tier) tier = tiers.TryGet("standard");
  if (!tier) return;
  std::string needs = Core::ToText(tier->CompletionValor) + " VALOR EACH / +" + Core::ToText(tier->EnemyMargin) +
                      " ENEMIES PER SECTOR / NEEDS " + Core::Format(tier->MinReadiness, "0%") + " HEALTH";
  if (tier->MinExperience > 0) needs += ", " + Core::Format(tier->MinExperience, "0") + " XP";
  Line(ctx, needs, 875, 440, C::Dim, Width);

  std::vector<const TroopState*> chosen;
  std::int32_t valor = 0;
  for (const auto& troop : state.Troops) {
    // Counting starts from the roster, so a ticked id that no longer belongs to a soldier adds
    // neither a head nor valor.
    if (troop.IsNull() || !ChosenTroops.Contains(troop->Id().Get())) continue;
    chosen.push_back(&*troop);
    // Each soldier adds the tier's valor plus the bonus of the default duty for his job. For
    // example, a tier worth 3 and a bonus of 1 make 8 for two soldiers.
    valor += tier->CompletionValor + DutyBonus(Domain::NationalSystem::DefaultDuty(troop->JobId));
  }
  const int n = static_cast<int>(chosen.size());
  Line(ctx,
       "COMMITTED VALOR " + Core::ToText(valor) + "   PAID WHEN TOURS END (" + ctx.Remaining(toursEndTick) +
           "), EVEN IF THEY FALL",
       875, 462, n == 0 ? C::Dim : C::Ink, Width);
  // With nobody ticked, the bonus and the prepaid goods are previewed for one soldier, while the
  // committed valor above stays at 0.
  const int m = std::max(1, n);
  Line(ctx, "BONUS +" + Core::ToText(m) + " IF THEIR SECTORS WIN, UP TO +" + Core::ToText(m) + " FOR CONTRIBUTION", 875,
       480, C::Dim, Width);
  ctx.Tip({875, 476, 448, 18}, "Frontline duty adds " + Core::ToText(DutyBonus("frontline")) +
                                   " valor per troop. Contribution pays 1 valor per " + "0.12" +
                                   " sector experience, capped at " + Core::ToText(1) + " per troop.");
  // Only medicine above the protected recovery stock may leave, and never less than zero. With 30
  // in the depot and 12 protected, 18 are free, so one soldier's 20 doses are cut to 18; with 50
  // in the depot 38 are free and he takes the full 20.
  const Decimal home = Decimal::Max(Decimal(), FrontWorld::Minus(state.Depot.GetOr("medical", Decimal()),
                                                                 state.RecoveryProtected.GetOr("medical", Decimal())));
  const Decimal medicine = Decimal::Min(Decimal(TourMedicine * m), home);
  Line(ctx,
       "PREPAID " + Core::Format(Content::NationalContent::TourFood() * Decimal(m), "0") + " FOOD + " +
           Core::Format(Content::NationalContent::TourGold() * Decimal(m), "0") + " GOLD + UP TO " +
           Core::Format(medicine, "0") + " MEDICINE",
       875, 498, C::Dim, Width);

  // The caller's window block comes first and hides the other reasons. PrepaidBlock is asked only
  // for a real head count; with nobody ticked the hint to choose soldiers takes its place.
  Core::Text block = windowBlock;
  if (block.IsNull()) {
    block = n > 0 ? Domain::NationalSystem::PrepaidBlock(state, n)
                  : Core::Text("Choose ready soldiers in the muster roll.");
  }
  std::string label = "ENROLL";
  if (!EnrollQueue.empty()) {
    label = "ENROLLING... " + Core::ToText(EnrollQueue.size()) + " LEFT";
  } else if (n == 1) {
    label = "ENROLL " + chosen.front()->Name.Get() + " / " + Core::ToText(valor) + " VALOR";
  } else if (n > 1) {
    label = "ENROLL " + Core::ToText(n) + " SOLDIERS / " + Core::ToText(valor) + " VALOR";
  }
  // A filled queue disables the button, so a second batch cannot be added while the first is still
  // being enrolled.
  const bool allowed = block.IsNull() && EnrollQueue.empty();
  ctx.Control("front.enroll", {875, 518, 448, 36});
  const std::optional<std::string> reason = block.IsNull() ? std::nullopt : std::optional<std::string>(block.Get());
  if (ctx.Btn(label, 875, 518, 448, allowed, false, false, reason, allowed)) {
    for (const TroopState* troop : chosen) {
      // Stores the id and a "tier:duty" text such as "standard:frontline" and not the pointer,
      // because chosen points into the state passed to this call and the queue outlives it. The
      // duty is the same default the valor total was built from.
      EnrollQueue.emplace_back(troop->Id().Get(), RiskChoice + ":" + Domain::NationalSystem::DefaultDuty(troop->JobId));
    }
    ChosenTroops.Clear();
  }
  // Red marks a real obstacle: a closed window, or soldiers who are ticked but cannot be paid for.
  // The bare hint to choose soldiers stays dim.
  if (!block.IsNull()) Line(ctx, block.Get(), 875, 562, !windowBlock.IsNull() || n > 0 ? C::Danger : C::Dim, Width);
}

// Finds the next event's funding in the JSON, flattens the advantages into one row per purpose and
// resource, and gives each row an amount, a bar and three donation buttons. The need and the
// donatable stock worked out per row decide both the FILL amount and the sentence shown when it is
// zero.
void FrontScreen::DrawAdvantages(ScreenContext& ctx, const CompanyState& state, std::int32_t nextEvent,
                                 std::int64_t nextBattleTick, const JsonElement& events) {
  auto& c = ctx.Canvas();
  // An event that is not in the list counts as open, so DonateBlock is left to judge by its other
  // arguments.
  bool open = true;
  JsonElement funded;
  for (const JsonElement& e : events.EnumerateArray()) {
    std::int32_t number = 0;
    // The loop does not stop at a match, so if two entries carry the same number the later one
    // supplies both status and funding.
    if (!e.Get("number").TryGetInt32(number) || number != nextEvent) continue;
    open = FrontWorld::StringOf(e.Get("status")) == "open";
    funded = e.Get("funded");
  }
  Line(ctx, "SHARED ADVANTAGES / WHOLE NATION", 875, 592, C::Accent);
  ctx.Tip({875, 588, 300, 18},
          std::string("Donations from every company fund the next event. Unused goods return to your exchange "
                      "afterwards."));
  // Kept apart from the block reasons: while an order is pending or the connection is down the
  // buttons are disabled, but the tips still describe the donation.
  const bool orders = !ctx.OrderPending() && ctx.Online();

  struct Purpose {
    std::string Id, Resource;
    // Null marks the army reserve row, which has no advantage behind it and takes its name and tip
    // from fixed text.
    const Content::NationalAdvantage* Advantage;
  };
  std::vector<Purpose> purposes;
  for (const auto& [id, advantage] : Content::NationalContent::Advantages()) {
    for (const auto& [resource, cost] : advantage.Cost) purposes.push_back({id, resource, &advantage});
  }
  const auto& reserveResources = Content::NationalContent::ReserveResources();
  // The reserve gets a single row, for the first of its resources.
  if (!reserveResources.empty()) {
    purposes.push_back({std::string(Domain::NationalSystem::ReservePurpose), reserveResources.front(), nullptr});
  }

  int y = 612;
  for (const Purpose& p : purposes) {
    const Decimal capacity = Domain::NationalSystem::Capacity(p.Id, p.Resource).value_or(Decimal());
    const Decimal have = FrontWorld::DecimalOf(funded.Get(p.Id).Get(p.Resource));
    // Overfunding counts as no need: 120 of 100 gives 0 and not -20, so FILL never works with a
    // negative amount.
    const Decimal need = Decimal::Max(Decimal(), FrontWorld::Minus(capacity, have));
    const Decimal donatable = Domain::NationalSystem::Donatable(state, p.Resource);
    const std::string key = p.Id + "." + p.Resource;

    const std::string amount =
        Core::Format(have, "0.#") + " / " + Core::Format(capacity, "0") + " " + Core::InvariantUpper(p.Resource);
    const Color amountColor = have < capacity ? C::Dim : C::Good;
    // The amount keeps the name at least 60 px; the name ends 12 px before the amount.
    const int amountWidth = std::min(c.TextWidth(amount, 1, amountColor), 1150 - (875 + 60 + 12));
    c.TextWithin(amount, 1150 - amountWidth, y, amountColor, 1, amountWidth);
    // The name gets what the amount leaves, up to 132 px. An amount 100 px wide would leave 163,
    // so the name is held to 132; at the amount's limit of 203 px exactly 60 remain.
    Line(ctx, Core::InvariantUpper(p.Advantage ? p.Advantage->Name : std::string("Army reserve")), 875, y, C::Ink,
         std::min(132, 1150 - amountWidth - 12 - 875));
    // A purpose without a capacity has 0 here, so the division is skipped and the bar stays empty.
    const double fraction = capacity == Decimal() ? 0.0 : (have / capacity).ToDouble();
    c.Bar(875, y + 16, 275, 10, fraction, "health");
    if (p.Advantage) {
      ctx.Tip({875, y - 4, 275, 32},
              p.Advantage->Summary + (p.Advantage->Threshold ? "\nBuilt only if fully funded by the muster."
                                                             : "\nUseful even when partly funded."));
    } else {
      ctx.Tip({875, y - 4, 275, 32},
              "Army reserve: when a sector's prepaid tour medicine runs out, its " + Core::ToText(2) +
                  " national couriers carry reserve doses to medic pouches at " + Core::ToText(5) + " or less (" +
                  Core::ToText(15) + "s out, " + Core::ToText(15) + "s back). Unused doses return to donors.");
    }

    struct Donation {
      const char* Label;
      // Ends the control's id, which reads "front.donate.", purpose, resource and then this
      // suffix, so the buttons of one row stay distinct.
      const char* Suffix;
      int X, W;
      Decimal Amount;
    };
    // FILL takes the smaller of need and stock, rounded down to whole units: a need of 37.5 with
    // 20.8 donatable gives 20, and a need of 0.6 gives 0.
    const Donation buttons[] = {
        {"+10", "10", 1160, 50, Decimal(10)},
        {"+50", "50", 1214, 50, Decimal(50)},
        {"FILL", "fill", 1268, 55, Decimal::Floor(Decimal::Min(need, donatable))},
    };
    for (const Donation& b : buttons) {
      Core::Text block;
      // The fixed amounts are positive and so take this branch; only FILL can be zero and reach
      // the sentences below. Need is tested before stock, so a company with nothing to give still
      // reads that the purpose is fully funded.
      if (b.Amount > Decimal()) {
        block = Domain::NationalSystem::DonateBlock(state, p.Id, p.Resource, b.Amount, have, open, nextBattleTick,
                                                    ctx.ShownTick());
      } else if (need <= Decimal()) {
        block = "Fully funded for this event.";
      } else if (donatable < Decimal(1)) {
        block = "You hold no donatable " + p.Resource + ".";
      } else {
        block = "Less than one " + p.Resource + " is still needed for this event.";
      }
      const std::string id = "front.donate." + key + "." + b.Suffix;
      if (Small(ctx, id, b.Label, b.X, y - 2, b.W, 28, block.IsNull() && orders)) {
        // The order names the event first and then packs "purpose:resource:amount" into one text,
        // in that order.
        ctx.Command("donate", Core::ToText(nextEvent), p.Id + ":" + p.Resource + ":" + Core::ToText(b.Amount));
      }
      ctx.Tip({b.X, y - 2, b.W, 28}, block.IsNull() ? "Donate " + Core::Format(b.Amount, "0.#") + " " + p.Resource +
                                                          ". You can donate " + Core::Format(donatable, "0.#") + "."
                                                    : block.Get());
    }
    y += 38;
  }
}

std::string FrontScreen::LastEventLine(const JsonElement& events) {
  JsonElement settled;
  for (const JsonElement& e : events.EnumerateArray()) {
    // Each settled event replaces the one before, so the line describes the last one in list
    // order, whatever its number.
    if (e.IsObject() && FrontWorld::StringOf(e.Get("status")) == "settled") settled = e;
  }
  if (settled.IsUndefined()) return "LAST EVENT: NONE SETTLED YET";
  std::string built;
  bool first = true;
  for (const JsonElement& a : settled.Get("completed").EnumerateArray()) {
    if (!first) built += ", ";
    built += FrontWorld::StringOf(a);
    first = false;
  }
  return "LAST EVENT: " + Core::ToText(FrontWorld::Int32Of(settled.Get("acceptedTroops"))) + " ACCEPTED, " +
         Core::ToText(FrontWorld::Int32Of(settled.Get("rejectedTroops"))) + " TURNED AWAY / " +
         (built.empty() ? std::string("NO ADVANTAGE BUILT") : "BUILT " + Core::InvariantUpper(built)) + " / USED " +
         Core::Format(FrontWorld::DecimalOf(settled.Get("consumed")), "0.#") + ", RETURNED " +
         Core::Format(FrontWorld::DecimalOf(settled.Get("returned")), "0.#");
}

void FrontScreen::DrawLastEvent(ScreenContext& ctx, const JsonElement& events, const JsonElement& reports) {
  ctx.Canvas().Fill(353, 764, 505, 1, C::Dim * 0.3f);
  Line(ctx, LastEventLine(events), 353, 772, C::Dim, Width);
  // The last report is taken as the latest; the count is checked first because an empty list has
  // no last index.
  if (reports.Count() > 0) {
    Line(ctx, FrontWorld::StringOf(reports[reports.Count() - 1].Get("summary")), 353, 792, C::Dim, Width);
  }
}

}  // namespace Brindlemoor
