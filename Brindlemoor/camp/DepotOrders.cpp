// The ORDER section: the depot's standing stock order (five target rows, the
// on/off switch, the route), automatic recall, SAVE ORDER and the saved summary.
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/DepotWidgets.h"
#include "Brindlemoor/camp/DepotsPanel.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/OrderPayloads.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/OrderTypes.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using namespace DepotWidgets;
using Core::Decimal;

// Weighs the five drafts together. DrawDepotOrder compares the result with the depot's limit
// before the rows, after each row and when saving.
Decimal DepotsPanel::OrderWeight() const {
  // Drafts loaded from an absurd saved order may not sum: the order then
  // counts as over any limit.
  try {
    return DraftFood * UnitWeight("food") + DraftGold * UnitWeight("gold") + DraftMedical * UnitWeight("medical") +
           DraftTimber * UnitWeight("timber") + DraftIron * UnitWeight("iron");
  } catch (const Core::OverflowError&) {
    // The largest value exceeds the limit, so the plus buttons and SAVE ORDER are disabled, while
    // the minus buttons depend only on their own draft and still let the player bring the order
    // down.
    return Decimal::MaxValue();
  }
}

// Any key that is not one of the four named falls to iron. SetDraft maps keys the same way, and
// the two must stay in step, or a row would read one draft and write another.
Decimal DepotsPanel::Draft(std::string_view key) const {
  if (key == "food") return DraftFood;
  if (key == "gold") return DraftGold;
  if (key == "medical") return DraftMedical;
  if (key == "timber") return DraftTimber;
  return DraftIron;
}

void DepotsPanel::SetDraft(std::string_view key, const Decimal& value) {
  if (key == "food") {
    DraftFood = value;
  } else if (key == "gold") {
    DraftGold = value;
  } else if (key == "medical") {
    DraftMedical = value;
  } else if (key == "timber") {
    DraftTimber = value;
  } else {
    DraftIron = value;
  }
}

// Edits the drafts of the standing order and sends them as a whole on SAVE ORDER; auto-recall
// alone is sent at once. Both stock and saved may be empty: without stock the amounts held read as
// zero, and without a saved order the targets do.
void DepotsPanel::DrawDepotOrder(ScreenContext& ctx, std::int32_t zone, const std::string& zoneText,
                                 const Core::Ref<Domain::ForwardDepotStock>& stock,
                                 const Core::Ref<Domain::StockOrder>& saved) {
  const Domain::CompanyState& state = *ctx.State();
  // The same 400 is written out in the tip and the weight line below, so the three must change
  // together.
  const Decimal capacity(400);
  Line(ctx, "STOCK / SAVED TARGET", 560, 422, C::Dim);
  Line(ctx, "NEW TARGET", 930, 422, C::Dim);
  Decimal w = OrderWeight();
  int y = 436;
  for (const auto& r : C::DepotResources()) {
    const Decimal held = stock ? stock->Stock.GetOr(r.Id, Decimal()) : Decimal();
    const Decimal protectedAmount = stock ? stock->Protected.GetOr(r.Id, Decimal()) : Decimal();
    const Decimal target = saved ? saved->Target(r.Id) : Decimal();
    // Red is kept for a resource that an active order wants here and of which nothing is left.
    const bool shortHere = saved && saved->Enabled && target > Decimal() && held <= Decimal();
    Line(ctx, r.Label, 353, y + 10, C::Ink);
    Line(ctx,
         Amount(held) + " / " + Amount(target) +
             (protectedAmount > Decimal() ? " (" + Amount(protectedAmount) + " PROTECTED)" : ""),
         440, y + 10,
         shortHere          ? C::Danger
         : held > Decimal() ? C::Good
                            : C::Dim,
         250);
    // A zero target gives an empty bar instead of a division by zero. 30 held against a target of
    // 120 fills 0.25, and a surplus stops at a full bar.
    const double fill = target > Decimal() ? Core::CsClamp(held.ToDouble() / target.ToDouble(), 0, 1) : 0;
    ctx.Canvas().Bar(700, y + 9, 200, 12, fill, "progress");
    Decimal d = Draft(r.Id);
    const Decimal u = UnitWeight(r.Id);
    const std::string id = "camp.depots.order." + r.Id;
    if (Plain(ctx, id + ".down", "-", 930, y, 38, 28, d > Decimal())) d = Decimal::Max(Decimal(), d - r.Amount);
    const std::string shown = Amount(d);
    ctx.Canvas().TextWithin(shown, 1010 - ctx.Canvas().TextWidth(shown, 1) / 2, y + 10, C::Ink, 1, kUnlimited);
    // The step's weight is taken from the limit, not added to w, which may be the largest decimal
    // and would overflow. For a step of 10 at unit weight 2 the bound is 400 - 20 = 380: a weight
    // of 380 still allows the step, 381 does not.
    const bool up = w <= capacity - r.Amount * u;
    if (Plain(ctx, id + ".up", "+", 1052, y, 38, 28, up)) d = d + r.Amount;
    if (!up) ctx.Tip({1052, y, 38, 28}, "Targets would exceed the depot's 400 weight.");
    SetDraft(r.Id, d);
    // The weight is taken again after each row, so a click here already counts for the rows below
    // and two rows cannot both use the same free weight.
    w = OrderWeight();
    y += 30;
  }
  Line(ctx, "ORDER WEIGHT " + Amount(w) + "/400", 1110, 446, w > capacity ? C::Danger : C::Dim);

  y += 8;
  const bool defeated = state.Phase == "Defeated";
  if (Act(ctx, "camp.depots.order.enabled", DraftEnabled ? "ORDER: ON" : "ORDER: OFF", 353, y, 180, std::nullopt,
          DraftEnabled))
    DraftEnabled = !DraftEnabled;
  // Like the on/off switch, this changes only a draft, and it reaches the depot's order through
  // SAVE ORDER.
  if (Plain(ctx, "camp.depots.order.route", DraftOffRoad ? "ROUTE: OFF-ROAD" : "ROUTE: ROAD", 545, y, 200, 36, true,
            DraftOffRoad))
    DraftOffRoad = !DraftOffRoad;
  ctx.Tip({545, y, 200, 36},
          "Caravan, recall, posting and transfer route. Road is exposed to enemies on its segment; off-road takes 1.5x "
          "as long but is safe until a route-access breach.");
  bool autoRecall = false;
  // The switch shows what the state holds for this zone, not a draft, so it turns only when the
  // state does.
  for (const std::int32_t z : state.Logistics->AutoRecall) autoRecall = autoRecall || z == zone;
  const std::optional<std::string> notDefeated =
      defeated ? std::optional<std::string>("The company is defeated.") : std::nullopt;
  if (Act(ctx, "camp.depots.order.auto-recall", autoRecall ? "AUTO-RECALL: ON" : "AUTO-RECALL: OFF", 757, y, 230,
          notDefeated, autoRecall))
    ctx.Command("auto-recall", zoneText, Domain::OrderValues::AutoRecall(*state.Logistics, zone));
  if (!notDefeated) {
    ctx.Tip({757, y, 230, 36},
            "When this depot's zone is the front and a lane enemy reaches road position 16 or behind (or a final "
            "stand begins), an idle home runner is sent to bring the stock home, and restocking waits until the "
            "danger passes. The recall walks toward the danger on the order's route.");
  }
  std::optional<std::string> saveReason = notDefeated;
  // The plus buttons stop at the limit, but drafts loaded from a saved order can lie above it, so
  // the weight is checked here too.
  if (!saveReason && w > capacity) saveReason = "Targets exceed the depot's carrying weight.";
  if (Act(ctx, "camp.depots.order.save", "SAVE ORDER", 1050, y, 278, saveReason, false, false, true)) {
    // The route stands between medical and timber in this constructor. The amounts share one type,
    // so two swapped by mistake would still compile.
    const StockOrderPayload payload(DraftEnabled, DraftFood, DraftGold, DraftMedical,
                                    Domain::OrderValues::RecallRoute(DraftOffRoad), DraftTimber, DraftIron);
    ctx.Command("stock-order", zoneText, ClientJson::Default().StockOrderPayload().Write(payload));
  }

  std::string summary = "NO SAVED ORDER: NOTHING IS HAULED TO THIS DEPOT";
  // The summary is built from the saved order, so unsaved changes to the drafts do not show in it.
  // Resources with no target are left out, and an order without any says NO TARGETS.
  if (saved) {
    std::string targets;
    for (const auto& r : C::DepotResources()) {
      const Decimal target = saved->Target(r.Id);
      if (!(target > Decimal())) continue;
      if (!targets.empty()) targets += " / ";
      targets += r.Label + " " + Amount(target);
    }
    summary = std::string("SAVED: ") + (saved->Enabled ? "ON" : "OFF") + " / " +
              (targets.empty() ? "NO TARGETS" : targets) + " / " + Core::InvariantUpper(saved->Route.Get()) +
              " / RESTOCKS BELOW 50% OF A TARGET";
  }
  Line(ctx, summary, 353, y + 44, saved && saved->Enabled ? C::Accent : C::Dim, 975);
}

}  // namespace Brindlemoor
