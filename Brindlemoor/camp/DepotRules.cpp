// The RULES section (the company's loading priority and home reserves) and the
// caravan list drawn under every depot view.
#include <algorithm>
#include <utility>

#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/DepotWidgets.h"
#include "Brindlemoor/camp/DepotsPanel.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/OrderTypes.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using namespace DepotWidgets;
using Core::Decimal;
using Domain::OrderValues;

namespace {

// Gives the list form that the supply-priority order sends: the separator goes before each key but
// the first, so food and gold become "food,gold".
std::string Joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : ",") + k;
  return out;
}

// Half the text's width is taken off the centre: text 40 px wide around 1020 starts at 1000.
void Centred(ScreenContext& ctx, const std::string& text, int centre, int y) {
  auto& c = ctx.Canvas();
  c.TextWithin(text, centre - c.TextWidth(text, 1) / 2, y, C::Ink, 1, kUnlimited);
}

// A trip whose runner is no longer in the roster still gets a row, under the plain word RUNNER.
std::string RunnerName(const Domain::CompanyState& state, const Core::Text& id) {
  for (const auto& troop : state.Troops) {
    if (troop && troop->Id() == id) return troop->Name.Get();
  }
  return "RUNNER";
}

// Auto matters only for a recall. A kind without a label of its own is shown by its upper-cased
// name, so a new one still appears in the list.
std::string KindLabel(const Domain::CaravanTrip& trip) {
  const std::string& kind = trip.Kind.Get();
  if (kind == "supply") return "SUPPLY CARAVAN";
  if (kind == "recall") return trip.Auto ? "AUTO-RECALL" : "RECALL";
  if (kind == "post") return "TO POST";
  if (kind == "leave-post") return "LEAVING POST";
  if (kind == "transfer") return "TRANSFER FROM ZONE " + Int(trip.SourceZone);
  return Core::InvariantUpper(kind);
}

}  // namespace

// Priorities on the left have no draft: each click sends the whole new order. Reserves on the
// right are edited in ReserveDrafts and sent one resource at a time with SET.
void DepotsPanel::DrawDepotRules(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  const Domain::LogisticsState& logistics = *state.Logistics;
  const bool defeated = state.Phase == "Defeated";
  const Decimal largest(1000000);

  std::vector<std::string> p;
  // This is the order in force, whether set by the company or the default. It is left untouched
  // below; each button swaps two keys in a copy, so the remaining rows still show the current
  // order.
  for (const auto& key : Domain::LogisticsSystem::Priority(state)) p.push_back(key.Get());
  Line(ctx, "LOADING PRIORITY / ALL DEPOTS", 353, 422, C::Accent);
  ctx.Tip({353, 414, 260, 20},
          "Caravans load, unload and recall in this order; a full runner leaves the rest for the next trip. Stored "
          "equipment always comes after resources.");
  int y = 440;
  for (std::size_t i = 0; i < p.size(); ++i, y += 32) {
    Line(ctx, Int(static_cast<std::int64_t>(i) + 1) + ". " + ResourceLabel(p[i]), 353, y + 10, C::Ink);
    const std::string id = "camp.depots.priority." + Int(static_cast<std::int64_t>(i));
    // The first row has nothing above it, and since i is unsigned, i - 1 would wrap there. With
    // food, gold, iron, UP on iron sends food,iron,gold.
    if (Plain(ctx, id + ".up", "UP", 480, y, 52, 28, !defeated && i > 0)) {
      std::vector<std::string> copy = p;
      std::swap(copy[i - 1], copy[i]);
      ctx.Command("supply-priority", {}, Joined(copy));
    }
    if (Plain(ctx, id + ".down", "DOWN", 540, y, 64, 28, !defeated && i + 1 < p.size())) {
      std::vector<std::string> copy = p;
      std::swap(copy[i], copy[i + 1]);
      ctx.Command("supply-priority", {}, Joined(copy));
    }
  }
  // A defeated company is told why, not that its order is already the default.
  std::optional<std::string> reason;
  if (defeated) {
    reason = "The company is defeated.";
  } else if (logistics.Priority.IsNull()) {
    // A null Priority means that no custom order is set, so there is nothing to return to the
    // default.
    reason = "Already the default order.";
  }
  if (Act(ctx, "camp.depots.priority.default", "DEFAULT ORDER", 353, y + 4, 251, reason))
    ctx.Command("supply-priority", {}, std::string(OrderValues::Default));

  const auto reserves = Domain::LogisticsSystem::HomeReserves(state, ctx.ShownTick());
  Line(ctx, "HOME RESERVE", 660, 422, C::Accent);
  ctx.Tip({660, 414, 120, 20},
          "Caravans never draw home stock below these. Default: 2 hours of current upkeep for food and gold, nothing "
          "for medical, timber and iron.");
  Line(ctx, "AT HOME / KEEP", 790, 422, C::Dim);
  Line(ctx, "NEW", 1012, 422, C::Dim);
  y = 440;
  for (const auto& r : C::DepotResources()) {
    const Decimal reserve = reserves.GetOr(r.Id, Decimal());
    // An entry makes the reserve custom even when its amount is zero or equals the default.
    const bool custom = logistics.Reserves.Contains(r.Id);
    // The draft is seeded once, rounded down to a whole number (37.6 becomes 37), and then kept,
    // so the player's changes survive later draws even if the default reserve moves.
    if (!ReserveDrafts.Contains(r.Id)) ReserveDrafts.Set(r.Id, Decimal::Floor(reserve));
    Line(ctx, r.Label, 660, y + 10, C::Ink);
    Line(ctx, Amount(state.Depot.GetOr(r.Id, Decimal())) + " / " + Amount(reserve) + (custom ? "" : " DEFAULT"), 790,
         y + 10, custom ? C::Good : C::Dim, 145);
    Decimal v = ReserveDrafts.GetOr(r.Id, Decimal());
    const std::string id = "camp.depots.reserve." + r.Id;
    if (Plain(ctx, id + ".down", "-", 940, y, 34, 28, v > Decimal())) v = Decimal::Max(Decimal(), v - r.Amount);
    Centred(ctx, Amount(v), 1020, y + 10);
    // The test leaves room for the whole step, so the draft cannot pass 1,000,000: with a step of
    // 10, 999,990 is the last value that may rise. The number is drawn before this button and
    // shows the rise on the next draw.
    if (Plain(ctx, id + ".up", "+", 1066, y, 34, 28, v <= largest - r.Amount)) v = v + r.Amount;
    ReserveDrafts.Set(r.Id, v);
    // While the default is in force SET is open even for the same amount, because that turns it
    // into a fixed reserve. A custom reserve has to differ from the draft.
    if (Plain(ctx, id + ".set", "SET", 1108, y, 70, 28, !defeated && (!custom || v != reserve)))
      ctx.Command("home-reserve", r.Id, OrderValues::HomeReserve(v));
    if (Plain(ctx, id + ".default", "DEFAULT", 1186, y, 142, 28, custom && !defeated)) {
      // An order without an amount asks for the default again. The draft is removed after the Set
      // above, so the next draw seeds it afresh from the reserve in force then.
      ctx.Command("home-reserve", r.Id, OrderValues::HomeReserve(std::nullopt));
      ReserveDrafts.Remove(r.Id);
    }
    y += 32;
  }
  Line(ctx, "DEFAULT KEEPS 2 H OF UPKEEP IN FOOD AND GOLD; SET A FLOOR TO PROTECT OTHERS.", 660, 604, C::Dim, 668);
}

// Shows the totals and a page of two trips at the given height, so each depot view can place the
// list below its own content.
void DepotsPanel::DrawCaravans(ScreenContext& ctx, int y) {
  const Domain::CompanyState& state = *ctx.State();
  const Domain::LogisticsState& logistics = *state.Logistics;
  const auto& caravans = logistics.Caravans.Items();
  const int count = static_cast<int>(caravans.size());
  std::string head = "CARAVANS IN FLIGHT (" + Int(count) + ") / " + Int(logistics.CaravansDelivered) + " DELIVERED";
  if (logistics.TransfersDelivered > 0) head += " / " + Int(logistics.TransfersDelivered) + " TRANSFERS";
  if (logistics.AutoRecalls > 0) head += " / " + Int(logistics.AutoRecalls) + " AUTO-RECALLS";
  if (logistics.StockWeightLost > Decimal())
    head += " / " + Amount(logistics.StockWeightLost) + " WEIGHT LOST WITH ZONES";
  Line(ctx, head, 353, y, C::Accent, 700);

  const int pages = (count + 1) / 2;
  // Trips end while a later page is open, so the page is pulled back into range. Five trips make
  // (5 + 1) / 2 = 3 pages; when one ends, two are left and page index 2 becomes 1. With no trips
  // the inner max keeps the upper bound at 0, as std::clamp requires.
  CaravanPage = std::clamp(CaravanPage, 0, std::max(pages - 1, 0));
  if (pages > 1) {
    // Both page buttons act before the rows are drawn, so the new page shows in the same draw.
    if (Plain(ctx, "camp.depots.caravans.prev", "PREV", 1080, y - 10, 66, 28, CaravanPage > 0)) --CaravanPage;
    Line(ctx, Int(CaravanPage + 1) + "/" + Int(pages), 1160, y, C::Dim);
    if (Plain(ctx, "camp.depots.caravans.next", "NEXT", 1240, y - 10, 66, 28, CaravanPage + 1 < pages)) ++CaravanPage;
  }
  int row = y + 22;
  for (int i = CaravanPage * 2; i < count && i < CaravanPage * 2 + 2; ++i, row += 36) {
    const auto& trip = caravans[static_cast<std::size_t>(i)];
    // An empty entry still counts towards the total and leaves its row blank, because the loop
    // moves row on regardless.
    if (!trip) continue;
    const int items = static_cast<int>(trip->Items.Count());
    Line(ctx,
         RunnerName(state, trip->RunnerId) + " / " + KindLabel(*trip) + " / ZONE " + Int(trip->Zone) + " / " +
             Goods(trip->Cargo) + (items > 0 ? " + " + Int(items) + " ITEM" + Plural(items) : ""),
         353, row, C::Ink, 975);
    // The way back is assumed first and replaced below if it does not fit. Refuge is tested before
    // Delivered because a trip to the refuge has its own wording both out and back.
    std::string timing = (trip->Kind == "transfer" ? "BACK AT POST IN " : "HOME IN ") + Until(ctx, trip->ReturnTick);
    if (trip->Refuge) {
      timing = trip->Delivered ? "EXCHANGE REFUGE / RETURN " + Until(ctx, trip->ReturnTick)
                               : "TO EXCHANGE REFUGE " + Until(ctx, trip->ArrivalTick);
    } else if (!trip->Delivered) {
      timing = "ARRIVES IN " + Until(ctx, trip->ArrivalTick);
    }
    Line(ctx, timing + ctx.TransportNote(trip->RunnerId.Get()), 353, row + 16, trip->Refuge ? C::Accent : C::Good, 975);
  }
  if (count == 0) Line(ctx, "NO CARAVANS IN FLIGHT", 353, y + 22, C::Dim);
}

}  // namespace Brindlemoor
