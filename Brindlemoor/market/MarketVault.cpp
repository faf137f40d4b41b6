// VAULT: moving the five resources (gold, the exchange purse, among them)
// between the home depot and the exchange, at once or through the work queue;
// the route toggle; and three cards: the shipments in transit, the runner
// queue and the gear waiting at the exchange.
//
// Per row, with the queue off: SEND needs the home depot to hold the amount,
// COLLECT the exchange; with it on, QUEUE SEND / QUEUE COLLECT check no stock
// (a queued transfer waits for goods) but refuse a defeated company and a
// queue of 20 orders.
// Orders: "deposit" / "collect" (id:amount, ":off-road" appended on that
// route), "queue-work" ("deposit:" or "collect:" + id:amount, always by road),
// "collect-gear" (item id, "off-road" on that route).
#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/ExchangeRoute.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/market/MarketWidgets.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/TransportSystem.h"
#include "Quorvane.Domain/WorkQueueSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using C = ZivurUvuvConstants;

// How many work orders may wait in the queue at once.
constexpr std::int64_t QueueLimit = 20;

namespace {

Decimal Stock(const Core::Map<std::string, Decimal>& stock, const std::string& id) {
  const Decimal* amount = stock.TryGet(id);
  return amount != nullptr ? *amount : Decimal();
}

// Why nothing more may be queued, or none.
std::optional<std::string> QueueBlock(const Domain::CompanyState& state) {
  if (state.Phase == "Defeated") return "The company is defeated.";
  if (Domain::WorkQueueSystem::Orders(state).Count() >= QueueLimit) {
    return "At most " + Core::ToText(QueueLimit) + " orders can wait in the queue.";
  }
  return std::nullopt;
}

}  // namespace

void MarketScreen::DrawVault(ScreenContext& ctx, const State& state, const std::vector<ResourceOffer>&) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const std::string& company = state.Id.Get();

  c.Text("MOVE", 52, 317, C::Dim, 1);
  VaultAmount = w.Stepper(110, 304, VaultAmount, Decimal(1), Decimal(1), Decimal(100000), false, "market.vault.amount");
  DrawExchangeRoute(ctx, 320, 318);
  const bool offRoad = ctx.ExchangeOffRoad();
  ctx.Control("market.vault.queue", {1172, 304, 150, 34});
  if (c.Tab(VaultQueue ? "QUEUE: ON" : "QUEUE: OFF", 1172, 304, 150, 34, VaultQueue)) VaultQueue = !VaultQueue;
  ctx.Tip({1172, 304, 150, 34},
          "Queued transfers wait for goods and free runners, then travel by road in as many loads as they need.");

  c.Text("RESOURCE", 96, 360, C::Dim, 1);
  w.TextRight("HOME DEPOT", 520, 360, C::Dim, 1);
  c.Text("EXCHANGE", 900, 360, C::Dim, 1);
  w.Rule(44, 380, 1278, 0.3f);

  const std::string amount = Core::Format(VaultAmount, "0.##");
  const std::optional<std::string> queueBlock = QueueBlock(state);
  static const std::vector<std::string> rows = {"food", "timber", "iron", "gold", "medical"};
  int y = 386;
  for (const std::string& id : rows) {
    const Decimal home = Stock(state.Depot, id);
    const Decimal exchange = Stock(state.Exchange, id);
    w.MarketIcon(MarketData::ResourceArt(id), 56, y + 5, 28);
    c.Text(Core::InvariantUpper(id), 96, y + 15, C::Ink, 1);
    w.TextRight(Core::Format(home, "0.##"), 520, y + 15, C::Ink, 1);
    ctx.Control("market.vault.send." + id, {548, y + 3, 160, 36});
    ctx.Control("market.vault.collect." + id, {716, y + 3, 170, 36});
    if (VaultQueue) {
      if (ctx.Btn("QUEUE SEND", 548, y + 3, 160, !queueBlock, false, false, queueBlock)) {
        ctx.Command("queue-work", {}, "deposit:" + id + ":" + amount);
      }
      if (ctx.Btn("QUEUE COLLECT", 716, y + 3, 170, !queueBlock, false, false, queueBlock)) {
        ctx.Command("queue-work", {}, "collect:" + id + ":" + amount);
      }
    } else {
      const std::string route = offRoad ? ":off-road" : "";
      if (ctx.Btn("SEND", 548, y + 3, 160, home >= VaultAmount, false, false,
                  "The home depot holds " + Core::Format(home, "0.##") + " " + id + ".")) {
        ctx.Command("deposit", {}, id + ":" + amount + route);
      }
      if (ctx.Btn("COLLECT", 716, y + 3, 170, exchange >= VaultAmount, false, false,
                  "The exchange holds " + Core::Format(exchange, "0.##") + " " + id + ".")) {
        ctx.Command("collect", {}, id + ":" + amount + route);
      }
    }
    // The note after the exchange's stock starts at 1000, or after a stock too wide for that, and is cut at the
    // panel's right edge.
    int after = 0;
    std::string note;
    if (id == "gold") {
      after = 900 + w.Coin(exchange, 900, y + 15, 1);
      note = "PURSE";
    } else {
      const std::string stock = Core::Format(exchange, "0.##");
      c.Text(stock, 900, y + 15, C::Ink, 1);
      after = 900 + c.TextWidth(stock, 1, C::Ink);
      Decimal listed;
      for (const ResourceOffer* o : lists_.Subject(id).Resources) {
        if (o->SellerId == company) listed = MarketData::Add(listed, o->Amount);
      }
      if (listed > Decimal(0)) note = "+" + Core::Format(listed, "0.##") + " LISTED";
    }
    if (!note.empty()) {
      const int x = std::max(1000, after + 12);
      c.TextWithin(note, x, y + 15, C::Dim, 1, 1322 - x);
    }
    c.Fill(44, y + 43, 1278, 1, C::Ink * 0.06f);
    y += 44;
  }
  if (VaultQueue) c.Text("QUEUED: 50-WEIGHT LOADS BY ROAD, WAITING FOR GOODS AND RUNNERS", 96, 610, C::Dim, 1);

  // In transit: the first three shipments.
  w.MarketCard(44, 632, 412, 184, "IN TRANSIT");
  y = 666;
  std::size_t shown = 0;
  for (const auto& shipment : state.Shipments) {
    if (shown++ >= 3) break;
    const Domain::ShipmentState& s = *shipment;
    std::string runner = "RUNNER";
    for (const auto& troop : state.Troops) {
      if (troop->Id().Get() == s.RunnerId.Get()) {
        if (!troop->Name.Get().empty()) runner = troop->Name.Get();
        break;
      }
    }
    std::string status;
    if (s.StrandedAtExchange) {
      status = "WAITING AT EXCHANGE FOR RECOVERY";
    } else if (s.Delivered) {
      status = "RUNNER RETURNS " + ctx.Remaining(s.ReturnTick);
    } else {
      status = "ARRIVES " + ctx.Remaining(s.ArrivalTick);
    }
    const auto leg = Domain::TransportSystem::Leg(state, s.RunnerId);
    const bool attention = s.StrandedAtExchange || (!leg.IsNull() && (!leg->Encounter.IsNull() || leg->Threatened));
    c.TextWithin(runner + ": " + Core::Format(s.Amount, "0.##") + " " + s.Resource.Get() + " " +
                     (s.ToExchange ? "TO EXCHANGE" : "TO HOME"),
                 58, y, attention ? C::Accent : C::Good, 1, 384);
    c.TextWithin(status + ctx.TransportNote(s.RunnerId.Get()), 58, y + 20, C::Dim, 1, 384);
    y += 46;
  }
  if (state.Shipments.Count() == 0) c.Text("NO SHIPMENTS IN TRANSIT", 58, 666, C::Dim, 1);

  w.MarketCard(466, 632, 412, 184, "");
  ctx.Camp().DrawRunnerQueue(ctx, 480, 646);

  // Gear waiting at the exchange: the first three with COLLECT.
  w.MarketCard(888, 632, 434, 184, "GEAR AT THE EXCHANGE");
  const auto items = MarketData::GearAtExchange(state);
  const bool orderable = MarketData::Trading(state) && !ctx.OrderPending() && ctx.Online();
  y = 666;
  for (std::size_t i = 0; i < items.size() && i < 3; ++i, y += 42) {
    const auto& item = items[i];
    w.MarketIcon(MarketData::GearArt(item->TemplateId.Get()), 900, y - 6, 26);
    c.TextWithin(ZivurUvuv::ItemName(item) + " (Q" + Core::ToText(item->Quality) + ")", 934, y + 4,
                 ctx.Exceptional(item) ? C::Accent : C::Ink, 1, 240);
    ctx.Control("market.vault.collect-gear." + item->Id.Get(), {1196, y - 6, 114, 30});
    if (c.Button("COLLECT", 1196, y - 6, 114, 30, orderable)) {
      ctx.Command("collect-gear", item->Id, offRoad ? Core::Text("off-road") : Core::Text());
    }
  }
  if (items.size() > 3) c.Text("+" + Core::ToText(items.size() - 3) + " MORE: SEE CAMP / GEAR", 934, y + 2, C::Dim, 1);
  if (items.empty()) c.Text("NOTHING WAITING TO BE COLLECTED", 902, 666, C::Dim, 1);
}

}  // namespace Brindlemoor
