// The GEAR section (gear stored at the depot; spare home gear picked and sent
// forward with a ready runner) and the TRANSFER section (goods and stored gear
// moved to another intact depot by the runner posted here).
#include <algorithm>
#include <cstdlib>

#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/DepotWidgets.h"
#include "Brindlemoor/camp/DepotsPanel.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/LogisticsContent.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/OrderTypes.h"
#include "Quorvane.Domain/StockTransfer.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using namespace DepotWidgets;
using Core::Decimal;
using Domain::LogisticsSystem;

namespace {

// One runner carries at most this weight on a trip.
const Decimal kRunnerCapacity(50);

bool OrdinalLess(const std::string& a, const std::string& b) { return Core::OrdinalCompare(a, b) < 0; }

// The weight of the items; a sum beyond the decimal range counts as the largest.
Decimal ItemsWeight(const DepotsPanel::ItemList& items, const Core::Set<std::string>& picked) {
  Decimal sum;
  try {
    for (const auto& item : items) {
      if (picked.Contains(item->Id.Get())) sum += Domain::EquipmentSystem::ItemWeight(*item);
    }
  } catch (const Core::OverflowError&) {
    // The largest value exceeds what a runner can carry, so the send buttons stay disabled instead
    // of the draw failing.
    return Decimal::MaxValue();
  }
  return sum;
}

// Sorting makes the order's text depend on which items are picked, not on the sequence of clicks.
std::vector<std::string> SortedIds(const Core::Set<std::string>& ids) {
  std::vector<std::string> out(ids.Items().begin(), ids.Items().end());
  std::sort(out.begin(), out.end(), OrdinalLess);
  return out;
}

// "[X] " for a picked item, "[ ] " for the rest.
std::string PickLabel(bool picked, const Domain::EquipmentItem& item) {
  return (picked ? "[X] " : "[ ] ") + DepotsPanel::ItemLabel(item);
}

}  // namespace

// Lists the gear stored here and lets the player pick spare gear at home for one caravan.
// GearPicks and GearPage outlive the draw, so both are checked against the current spare items
// before use. runner is empty when nobody can go.
void DepotsPanel::DrawDepotGear(ScreenContext& ctx, std::int32_t zone, const ItemList& stored, bool operational,
                                bool travelPhase, const Core::Ref<Domain::TroopState>& runner,
                                const std::string& route) {
  const Domain::CompanyState& state = *ctx.State();
  const int storedCount = static_cast<int>(stored.size());
  Line(ctx, "STORED HERE (" + Int(storedCount) + ")", 353, 422, C::Accent);
  for (int i = 0; i < storedCount && i < 6; ++i)
    Line(ctx, ItemLabel(*stored[static_cast<std::size_t>(i)]), 353, 442 + 22 * i, C::Ink, 440);
  // Six items fit, and the seventh row tells how many are left: 9 stored show 6 and "+3 MORE".
  if (storedCount > 6) Line(ctx, "+" + Int(storedCount - 6) + " MORE", 353, 442 + 22 * 6, C::Dim);
  if (storedCount == 0) {
    Line(ctx, "NO EQUIPMENT HERE. RECALL BRINGS STORED GEAR HOME AFTER THE RESOURCES; IT IS LOST WITH THE ZONE.", 353,
         442, C::Dim, 440);
  }

  ItemList spare;
  for (const auto& item : state.Equipment->Items) {
    // Gear can be sent if the company owns it, it lies in the home depot, it is not fully worn and
    // its template is known. Anything else is also dropped from the picks below.
    if (item && item->OwnerId == state.Id && item->Location() == "HomeDepot" && item->PermanentWear < 100 &&
        Quorvane::Content::EquipmentContent::Templates().Contains(item->TemplateId.Get()))
      spare.push_back(item);
  }
  std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) {
    const int byTemplate = Core::OrdinalCompare(a->TemplateId.Get(), b->TemplateId.Get());
    // The id settles ties between items of one template, so the rows keep their places from one
    // draw to the next and a click hits the item that was shown.
    return byTemplate != 0 ? byTemplate < 0 : Core::OrdinalCompare(a->Id.Get(), b->Id.Get()) < 0;
  });
  // The loop runs over a copy because Remove changes the set. Picks that are no longer spare must
  // go, or they would still be counted and sent.
  for (const std::string& id : std::vector<std::string>(GearPicks.Items())) {
    const bool present =
        std::any_of(spare.begin(), spare.end(), [&id](const auto& item) { return item->Id.Get() == id; });
    if (!present) GearPicks.Remove(id);
  }

  const int spareCount = static_cast<int>(spare.size());
  Line(ctx, "SPARE AT HOME: SELECT TO SEND (" + Int(spareCount) + ")", 830, 422, C::Accent);
  const int pages = (spareCount + 4) / 5;
  // Gear leaving the depot can shorten the list below the open page. Eleven items make (11 + 4) /
  // 5 = 3 pages, so the index is held between 0 and 2.
  GearPage = std::clamp(GearPage, 0, std::max(pages - 1, 0));
  if (pages > 1) {
    // Below the section tabs (388 .. 416) and above the first pick row (442).
    if (Plain(ctx, "camp.depots.gear.prev", "PREV", 1150, 418, 60, 22, GearPage > 0)) --GearPage;
    Line(ctx, Int(GearPage + 1) + "/" + Int(pages), 1222, 422, C::Dim);
    if (Plain(ctx, "camp.depots.gear.next", "NEXT", 1268, 418, 60, 22, GearPage + 1 < pages)) ++GearPage;
  }
  for (int i = 0; i < 5; ++i) {
    const int at = GearPage * 5 + i;
    if (at >= spareCount) break;
    const auto& item = spare[static_cast<std::size_t>(at)];
    const std::string id = item->Id.Get();
    const bool picked = GearPicks.Contains(id);
    // The control is named after the row, not the item, so the same name stands for another item
    // on another page. The mark was read before the click and changes on the next draw, while the
    // weight below already counts it.
    if (Plain(ctx, "camp.depots.gear.pick." + Int(i), PickLabel(picked, *item), 830, 442 + 32 * i, 498, 28, true,
              picked)) {
      if (picked) {
        GearPicks.Remove(id);
      } else {
        GearPicks.Add(id);
      }
    }
  }
  if (spareCount == 0) Line(ctx, "NO SPARE EQUIPMENT AT THE HOME DEPOT", 830, 450, C::Dim);

  // The whole spare list is weighed, so picks on other pages count as well.
  const Decimal p = ItemsWeight(spare, GearPicks);
  const Decimal free = LogisticsSystem::FreeWeight(state, zone);
  const int picks = static_cast<int>(GearPicks.Count());
  // Free weight is shown as no less than zero but compared as it is, so a depot over its limit
  // turns the line red even with nothing selected.
  Line(ctx,
       "SELECTED " + Int(picks) + " / " + Amount(p) + " OF 50 CARRY WEIGHT / " + Amount(Decimal::Max(Decimal(), free)) +
           " FREE HERE",
       830, 610, p > kRunnerCapacity || p > free ? C::Danger : C::Dim, 498);

  std::optional<std::string> reason;
  // The first obstacle found is the one shown. Both weight checks come before the runner, so the
  // player can settle the selection while no runner is free.
  if (!travelPhase) {
    reason = "Caravans travel during setup or defense.";
  } else if (!operational) {
    reason = "The depot is not operational.";
  } else if (picks == 0) {
    reason = "Select equipment at the home depot.";
  } else if (p > kRunnerCapacity) {
    reason = "More than one runner can carry.";
  } else if (p > free) {
    reason = "The depot has no room for this.";
  } else if (!runner) {
    reason = "No idle Supply runner with a functional carrying frame at home.";
  }
  const std::string label = reason ? std::string("SEND ITEMS") : "SEND " + Int(picks) + " ITEM" + Plural(picks);
  if (Act(ctx, "camp.depots.gear.send", label, 353, 596, 278, reason, false, false, true)) {
    // The picks stay when the order was not taken, so the player can try again.
    if (Send(ctx, "stock-gear", Domain::OrderValues::ItemIds(SortedIds(GearPicks)),
             Domain::OrderValues::StockGear(zone, route == "off-road")))
      GearPicks.Clear();
  }
  Line(ctx, "GEAR SWAPS STILL COME FROM HOME; STORED GEAR IS A FORWARD RESERVE.", 353, 640, C::Dim, 470);
}

// Drafts a load from this depot to another, carried by the runner posted here. Source, target,
// amounts and items are kept between draws, so each is checked against the present state first;
// the load is then weighed, the first obstacle named and the order sent.
void DepotsPanel::DrawDepotTransfer(ScreenContext& ctx, std::int32_t zone, const std::vector<std::int32_t>& depotZones,
                                    const Core::Ref<Domain::ForwardDepotStock>& stock, const ItemList& stored,
                                    bool operational, bool travelPhase, const std::string& route) {
  const Domain::CompanyState& state = *ctx.State();
  std::vector<std::int32_t> destinations;
  for (const std::int32_t z : depotZones) {
    // A destination is any other operational depot. Sorting them keeps the tabs in zone order.
    if (z != zone && LogisticsSystem::Operational(state, z)) destinations.push_back(z);
  }
  std::sort(destinations.begin(), destinations.end());
  // Amounts and items belong to one source depot. Opening another zone's depot empties them, so
  // goods chosen in one place are not sent from the next.
  if (TransferSource != zone) {
    TransferSource = zone;
    TransferAmounts.Clear();
    TransferItems.Clear();
    TransferTarget = -1;
  }
  // If the chosen depot has dropped out, the lowest remaining zone takes its place; -1 stands for
  // no destination and is tested for below.
  if (std::find(destinations.begin(), destinations.end(), TransferTarget) == destinations.end())
    TransferTarget = destinations.empty() ? -1 : destinations.front();

  auto& c = ctx.Canvas();
  Line(ctx, "FROM ZONE " + Int(zone) + " TO", 353, 428, C::Accent);
  for (std::size_t i = 0; i < destinations.size() && i < 5; ++i) {
    const std::int32_t z = destinations[i];
    const int x = 470 + 120 * static_cast<int>(i);
    // The control and the tab take the same rectangle and have to be moved together.
    ctx.Control("camp.depots.transfer.to." + Int(z), {x, 418, 112, 28});
    if (c.Tab("ZONE " + Int(z), x, 418, 112, 28, z == TransferTarget)) TransferTarget = z;
  }
  if (destinations.empty()) {
    Line(ctx, "NO OTHER INTACT DEPOT: BUILD ONE IN ANOTHER HELD ZONE TO TRANSFER STOCK BETWEEN THEM.", 470, 428, C::Dim,
         850);
  }

  int y = 456;
  for (const auto& r : C::DepotResources()) {
    const Decimal held = stock ? stock->Stock.GetOr(r.Id, Decimal()) : Decimal();
    // Stock can shrink after an amount was chosen, so the draft is cut to what is here: 30 chosen
    // with 20 left becomes 20.
    Decimal a = Decimal::Min(TransferAmounts.GetOr(r.Id, Decimal()), held);
    Line(ctx, r.Label, 353, y + 10, C::Ink);
    Line(ctx, Amount(held) + " HERE", 440, y + 10, held > Decimal() ? C::Good : C::Dim);
    const std::string id = "camp.depots.transfer." + r.Id;
    if (Plain(ctx, id + ".down", "-", 600, y, 38, 28, a > Decimal())) a = Decimal::Max(Decimal(), a - r.Amount);
    const std::string shown = Amount(a);
    c.TextWithin(shown, 680 - c.TextWidth(shown, 1) / 2, y + 10, C::Ink, 1, kUnlimited);
    // held - a cannot overflow (0 <= a <= held), a + step might.
    if (Plain(ctx, id + ".up", "+", 722, y, 38, 28, a < held)) a = held - a <= r.Amount ? held : a + r.Amount;
    // ALL takes the full stock even if one runner cannot carry it; the load check below then gives
    // the reason.
    if (Plain(ctx, id + ".all", "ALL", 768, y, 52, 28, held > Decimal() && a < held)) a = held;
    TransferAmounts.Set(r.Id, a);
    y += 30;
  }

  // As with the gear picks, a copy is walked while items no longer stored here are removed from
  // the set.
  for (const std::string& id : std::vector<std::string>(TransferItems.Items())) {
    const bool present =
        std::any_of(stored.begin(), stored.end(), [&id](const auto& item) { return item->Id.Get() == id; });
    if (!present) TransferItems.Remove(id);
  }
  Line(ctx, "STORED EQUIPMENT TO MOVE", 850, 456, C::Dim);
  // The first four stored items can be picked here; the rows end there.
  for (std::size_t i = 0; i < stored.size() && i < 4; ++i) {
    const std::string id = stored[i]->Id.Get();
    const bool picked = TransferItems.Contains(id);
    if (Plain(ctx, "camp.depots.transfer.item." + Int(static_cast<std::int64_t>(i)), PickLabel(picked, *stored[i]), 850,
              474 + 32 * static_cast<int>(i), 478, 28, true, picked)) {
      if (picked) {
        TransferItems.Remove(id);
      } else {
        TransferItems.Add(id);
      }
    }
  }
  if (stored.empty()) Line(ctx, "NONE STORED HERE", 850, 482, C::Dim);

  Decimal load;
  try {
    // Goods and items share one limit: 30 units at weight 0.5 and an item of 12 make 27 of 50. The
    // amounts were cut to the stock in the rows above, so this is the load as it would be sent.
    for (const auto& [key, amount] : TransferAmounts) load += amount * UnitWeight(key);
    load += ItemsWeight(stored, TransferItems);
  } catch (const Core::OverflowError&) {
    load = Decimal::MaxValue();
  }
  // Without a destination there is no depot to ask, so the room counts as zero.
  const Decimal room = TransferTarget >= 1 ? LogisticsSystem::FreeWeight(state, TransferTarget) : Decimal();

  const auto posted = LogisticsSystem::PostedAt(state, zone);
  std::string runnerText = "NO RUNNER POSTED HERE: POST ONE TO CARRY TRANSFERS";
  // A runner belongs to this post even while travelling; only the assignment depot-post means that
  // it is here and can leave.
  if (posted && posted->Assignment == "depot-post") {
    // An off-road trip takes half as long again as the road.
    const bool offRoad = route == "off-road";
    const std::int64_t ticks = Quorvane::Content::LogisticsContent::TransferTicks(std::abs(TransferTarget - zone));
    // Multiplying before dividing matters in whole numbers, where 3 / 2 alone would be 1. A road
    // trip of 450 ticks takes 675 off-road, and at ten ticks a second that is shown as 67 S.
    runnerText = "CARRIED BY " + posted->Name.Get() + " OVER " + Int((offRoad ? ticks * 3 / 2 : ticks) / 10) + " S (" +
                 (offRoad ? "OFF-ROAD" : "ROAD") + "), BACK TO ITS POST";
  } else if (posted) {
    runnerText = posted->Name.Get() + " IS AWAY ON A TRIP";
  }
  const std::string where = TransferTarget < 1
                                ? std::string("NO DESTINATION")
                                : Amount(Decimal::Max(Decimal(), room)) + " FREE AT ZONE " + Int(TransferTarget);
  // The room is compared only when there is a destination; otherwise its zero would turn any load
  // red for lack of space.
  const bool over = load > kRunnerCapacity || (TransferTarget >= 1 && load > room);
  Line(ctx, "LOAD " + Amount(load) + "/50 / " + where + " / " + runnerText, 353, 612,
       over     ? C::Danger
       : posted ? C::Dim
                : C::Accent,
       680);

  // The order of the checks carries weight: posted is known to exist before its assignment and
  // frame are read, and a destination is known before the load is held against its room.
  std::optional<std::string> reason;
  if (!travelPhase) {
    reason = "Caravans travel during setup or defense.";
  } else if (!operational) {
    reason = "The depot is not operational.";
  } else if (TransferTarget < 0) {
    reason = "No other intact depot.";
  } else if (!posted) {
    reason = "Post a Supply runner here first.";
  } else if (posted->Assignment != "depot-post") {
    reason = "The posted runner is away.";
  } else if (!LogisticsSystem::HasFrame(state, posted->Id())) {
    reason = "The posted runner needs a functional carrying frame.";
  } else if (!(load > Decimal())) {
    // A load of zero weight counts as nothing chosen.
    reason = "Choose goods or equipment to move.";
  } else if (load > kRunnerCapacity) {
    reason = "More than one runner can carry.";
  } else if (load > room) {
    reason = "The destination has no room for this.";
  }
  if (Act(ctx, "camp.depots.transfer.send", "SEND TRANSFER", 1050, 600, 278, reason, false, false, true)) {
    Domain::StockTransfer transfer;
    transfer.To = TransferTarget;
    // A resource without a draft goes out as zero, so the transfer names an amount for each of the
    // five.
    transfer.Food = TransferAmounts.GetOr("food", Decimal());
    transfer.Gold = TransferAmounts.GetOr("gold", Decimal());
    transfer.Medical = TransferAmounts.GetOr("medical", Decimal());
    transfer.Timber = TransferAmounts.GetOr("timber", Decimal());
    transfer.Iron = TransferAmounts.GetOr("iron", Decimal());
    auto items = Core::List<Core::Text>::New();
    for (const std::string& id : SortedIds(TransferItems)) items.Add(Core::Text(id));
    transfer.Items = items;
    transfer.Route = route;
    // The drafts stay when the order was not taken, so the player can try again.
    if (Send(ctx, "transfer-stock", Int(zone), ClientJson::Default().StockTransfer().Write(transfer))) {
      TransferAmounts.Clear();
      TransferItems.Clear();
    }
  }
}

}  // namespace Brindlemoor
