// The TRADE view of the GEAR section: the trade panel and the national supplier.
#include "Brindlemoor/company/GearTradePanel.h"

#include <string>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/company/ExchangeRoute.h"
#include "Brindlemoor/company/GearRules.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using Core::Format;
using namespace Quorvane::Core::Literals;
using C = ZivurUvuvConstants;

namespace {

// One price button: its text, its control id, its left edge and the signed amount it adds to the
// sale price.
struct PriceStep {
  const char* Label;
  const char* Id;
  int X;
  Decimal Step;
};

}  // namespace

// Works on the item GearSection::Draw looked up for this pass. Without one it stops after the
// hint, so the price steps are hidden too, while the supplier below is still drawn by its own
// call.
void GearTradePanel::DrawGearTrade(ScreenContext& ctx, GearSection& view, const ItemRef& item, bool runnerAvailable) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  c.Text("SELECT AN OWNED ITEM IN THE INVENTORY", 353, 269, C::Dim, 1);
  if (item.IsNull()) {
    c.Text("NO ITEM SELECTED", 353, 305, C::Accent, 2);
    return;
  }
  // These two conditions gate both orders of the panel. The item's location then separates them:
  // sending needs the home depot and listing needs the exchange, so the two buttons are not
  // enabled together for one item.
  const bool open = GearRules::TradingOpen(state);
  const bool tradeable = GearRules::Tradeable(*item);
  const bool exceptional = ctx.Exceptional(item);
  c.TextWithin(ZivurUvuv::ItemName(item), 353, 303, exceptional ? C::Accent : C::Ink, 2, 468);
  c.TextWithin(item->Location().Get() + " / DUR " + Format(item->Durability, "0.0") + "% / WEAR " +
                   Format(item->PermanentWear, "0.0") + "% / Q" + Core::ToText(item->Quality) +
                   (exceptional ? " / EXCEPTIONAL" : ""),
               353, 333, C::Dim, 1, 474);
  c.TextWithin(GearRules::TradeStatus(*item), 353, 358, tradeable ? C::Dim : C::Accent, 1, 474);

  ctx.Control("gear.trade.send", {353, 383, 300, 36});
  // Only sending needs a free runner. A listed item is already at the exchange.
  if (ctx.Btn("SEND TO EXCHANGE", 353, 383, 300,
              runnerAvailable && open && item->Location() == "HomeDepot" && tradeable)) {
    // The route travels as the order's value: "off-road", or an empty text when that route is not
    // chosen.
    ctx.Command("deposit-gear", item->Id, ctx.ExchangeOffRoad() ? Core::Text("off-road") : Core::Text());
  }
  c.TextWithin("PHYSICAL RUNNER DELIVERY / GOLD STAYS AT EXCHANGE", 353, 431, C::Dim, 1, 474);
  c.Text("SALE PRICE " + Amount(view.SalePrice) + " GOLD", 353, 458, C::Accent, 1);
  // The table is built once. The tenths are Decimal literals because a double cannot hold 0.1
  // exactly.
  static const PriceStep steps[] = {
      {"-10", "gear.trade.price.down10", 550, Decimal(-10)},
      {"-.1", "gear.trade.price.down", 622, -0.1_m},
      {"+.1", "gear.trade.price.up", 694, 0.1_m},
      {"+10", "gear.trade.price.up10", 766, Decimal(10)},
  };
  for (const PriceStep& step : steps) {
    ctx.Control(step.Id, {step.X, 444, 65, 32});
    // The price lives in the section, not with the item, so it stays when another item is
    // selected. Its label is drawn above the buttons and follows a click on the next draw.
    if (c.Button(step.Label, step.X, 444, 65, 32)) view.SalePrice = GearRules::StepPrice(view.SalePrice, step.Step);
  }
  ctx.Control("gear.trade.list", {353, 488, 470, 36});
  if (ctx.Btn("LIST SELECTED ITEM", 353, 488, 470, open && item->Location() == "Exchange" && tradeable)) {
    ctx.Command("list-gear", item->Id, view.SalePrice.ToString());
  }
}

// Unlike the trade panel, this part is drawn without a selected item as well, since the catalogue
// does not depend on one. Its orders for an item read item->Id, so the reasons asked for below
// have to refuse a null item.
void GearTradePanel::DrawSupplier(ScreenContext& ctx, GearSection& view, const ItemRef& item, bool runnerAvailable) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const bool defeated = state.Phase == "Defeated";

  // An empty optional means the order is allowed. Otherwise the text both disables the button and
  // is handed to it as the explanation. Defeat is tested apart from it.
  const std::optional<std::string> collect = GearRules::CollectReason(state, item, runnerAvailable);
  ctx.Control("gear.supplier.collect", {353, 538, 240, 36});
  if (ctx.Btn("COLLECT TO HOME", 353, 538, 240, !defeated && !collect, false, false, collect)) {
    ctx.Command("collect-gear", item->Id, ctx.ExchangeOffRoad() ? Core::Text("off-road") : Core::Text());
  }
  // No runner is passed in here: work can be queued while none is free, whereas collecting at once
  // takes the runner into account.
  const std::optional<std::string> queue = GearRules::QueueReason(state, item);
  ctx.Control("gear.supplier.queue", {605, 538, 220, 36});
  if (ctx.Btn("QUEUE COLLECT", 605, 538, 220, !defeated && !queue, false, false, queue)) {
    // A queued order has no target. The item's id is part of the value, after "collect-gear:",
    // while the direct order above names the item as its target.
    ctx.Command("queue-work", {}, "collect-gear:" + item->Id.Get());
  }
  // The risk line ends with the panel's other lines (353 + 474), before the gear list at 853.
  DrawExchangeRoute(ctx, 353, 580, 474 - 215);

  c.Text("NATIONAL SUPPLIER", 353, 606, C::Accent, 1);
  ctx.Info(510, 601, "Buys a new item with gold held at the exchange. It waits there until a runner collects it.");
  const auto& catalogue = GearRules::SupplierCatalogue();
  const std::size_t count = catalogue.size();
  // The index is kept between draws, so it goes through the wrapping with a step of 0 before use,
  // to fit the catalogue's present size.
  view.SupplierIndex = GearRules::WrapIndex(view.SupplierIndex, 0, count);
  ctx.Control("gear.supplier.previous", {353, 630, 40, 36});
  // Both arrows are handled before the offer is drawn. After a click the new template appears in
  // the same pass, and BUY orders the one on screen.
  if (c.Button("<", 353, 630, 40, 36)) view.SupplierIndex = GearRules::WrapIndex(view.SupplierIndex, -1, count);
  ctx.Control("gear.supplier.next", {690, 630, 40, 36});
  if (c.Button(">", 690, 630, 40, 36)) view.SupplierIndex = GearRules::WrapIndex(view.SupplierIndex, 1, count);
  // With an empty catalogue there is no entry to index, so only the arrows remain.
  if (count > 0) {
    const auto& offered = *catalogue[static_cast<std::size_t>(view.SupplierIndex)];
    ctx.GearIcon(offered.Id, 420, 666, 30);
    c.TextWithin(offered.Name, 445, 642, C::Ink, 1, 240);
    std::string description = ZivurUvuv::SlotName(offered.Slot);
    if (offered.TwoHanded) description += ", two hands";
    const std::string stats =
        ZivurUvuv::StatText(offered.DamageBonus, offered.FlatArmor, offered.ProductionBonus, false);
    if (!stats.empty()) description += " / " + stats;
    c.TextWithin(description, 353, 682, C::Dim, 1, 470);
    const std::optional<std::string> buy = GearRules::BuyReason(state, offered);
    ctx.Control("gear.supplier.buy", {353, 706, 240, 36});
    if (ctx.Btn("BUY (" + Format(offered.BuyPrice, "0") + " GOLD)", 353, 706, 240, !defeated && !buy, false, false,
                buy)) {
      // The value is a template id, not an item id, because the bought item does not exist yet.
      ctx.Command("buy-gear", {}, offered.Id);
    }
  }
  // Two lines at 760 and 778, with the count of further work at 796.
  GearSection::DrawGearQueue(ctx, 353, 760, 2);
}

}  // namespace Brindlemoor
