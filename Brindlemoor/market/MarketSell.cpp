// SELL: what the company holds at the exchange (left column, x 44..404) and
// the chosen thing's market figures, steppers, proceeds and LIST button (right
// half from x 432), divided at x 416.
//
// The choice (SellKey) is checked before anything is drawn: a resource key
// stays while that resource is held at the exchange, an "item:" key while its
// item is tradable gear at the exchange; otherwise the first held resource,
// else the first such item, else nothing is chosen (SelectSell).
// Orders: "list" (resource:quantity:price), "list-gear" (item id, price),
// "deposit-gear" (home item id, "off-road" on the off-road route).
#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/market/MarketWidgets.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/MarketSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using C = ZivurUvuvConstants;
using ItemRef = Core::Ref<Domain::EquipmentItem>;
using Color = Quorvane::Engine::Color;

namespace {

bool IsItemKey(const std::string& key) { return key.size() >= 5 && Core::StartsWith(key, "item:"); }

std::string ItemKey(const ItemRef& item) { return "item:" + item->Id.Get(); }

// A resource with no entry in the exchange stock yields a default Decimal, so callers can compare
// and multiply without a null check.
Decimal Held(const Domain::CompanyState& state, const std::string& resource) {
  const Decimal* amount = state.Exchange.TryGet(resource);
  return amount != nullptr ? *amount : Decimal();
}

// The market resources held at the exchange, in their fixed order.
std::vector<std::string> HeldResources(const Domain::CompanyState& state) {
  // The strict test drops entries whose stock has run down to zero. DrawSell validates a resource
  // choice against this list, so a resource that sells out also loses its selection on the next
  // frame.
  std::vector<std::string> held;
  for (const std::string& id : C::MarketResources()) {
    if (Held(state, id) > Decimal(0)) held.push_back(id);
  }
  return held;
}

std::vector<ItemRef> TradableAtExchange(const Domain::CompanyState& state) {
  std::vector<ItemRef> items = MarketData::GearAtExchange(state);
  std::erase_if(items, [](const ItemRef& item) { return !MarketData::GearTradable(*item); });
  return items;
}

// The equipment list is filtered by owner as well as location, so another company's item at its
// own home depot stays out of the SEND rows.
std::vector<ItemRef> TradableAtHome(const Domain::CompanyState& state) {
  std::vector<ItemRef> items;
  for (const auto& item : state.Equipment->Items) {
    if (item->OwnerId == state.Id.Get() && item->Location() == "HomeDepot" && MarketData::GearTradable(*item)) {
      items.push_back(item);
    }
  }
  return items;
}

// The chosen thing's competition: the other companies' listings of the same
// resource or template, cheapest first, and the price of each.
struct Competition {
  // Filled in the order the subject lists its offers and not sorted here. Lowest() takes the front
  // element, so it depends on the offers arriving cheapest first; appending prices in another
  // order would break the undercut, the starting price and the closing sentence.
  std::vector<Decimal> Prices;
  std::optional<Decimal> Lowest() const {
    return Prices.empty() ? std::nullopt : std::optional<Decimal>(Prices.front());
  }
};

// Leaves out the company's own offers, so the player does not compete with themselves. With offers
// at 2, 2.5 and 3 where the one at 2 is the company's own, the prices are 2.5 and 3 and the lowest
// is 2.5.
Competition Competing(const MarketSubject& subject, const std::string& company) {
  Competition c;
  for (const ResourceOffer* o : subject.Resources) {
    if (o->SellerId != company) c.Prices.push_back(o->UnitPrice);
  }
  for (const GearOffer* o : subject.Gear) {
    if (o->SellerId != company) c.Prices.push_back(o->Price);
  }
  return c;
}

std::string Stat(const std::optional<Decimal>& value) { return value ? MarketData::Price(*value) : std::string("-"); }

// Ties go to the even cent: 2.345 becomes 2.34 and 2.355 becomes 2.36. Stepper rounds the same
// way, so a price set here is not shifted when it passes through the stepper.
Decimal Cents(const Decimal& value) { return Decimal::Round(value, 2, Core::MidpointRounding::ToEven); }

}  // namespace

// Overwrites the asking price each time, so callers must invoke it when the choice really changes
// and not on every frame; otherwise the player's own price would be lost. Clearing the choice
// returns early and leaves price and quantity as they were.
void MarketScreen::SelectSell(const State& state, const std::optional<std::string>& key) {
  SellKey = key;
  if (!key) return;
  const std::string& company = state.Id.Get();
  if (!IsItemKey(*key)) {
    const MarketSubject& subject = lists_.Subject(*key);
    // Starts from the cheapest competitor, then the average sale, then 1. With no competitor and
    // an average of 1.875 the price becomes 1.88.
    SellPrice = Cents(Competing(subject, company).Lowest().value_or(subject.Stats.Average.value_or(Decimal(1))));
    // The whole stock is offered by default. The item path below leaves SellQuantity alone,
    // because DrawSell counts an item as a quantity of one.
    SellQuantity = Held(state, *key);
    return;
  }
  std::string templateId;
  for (const auto& item : state.Equipment->Items) {
    // The key carries the item's id, while listings and sales are grouped by template, so the item
    // has to be found first to learn its template.
    if (ItemKey(item) == *key) {
      templateId = item->TemplateId.Get();
      break;
    }
  }
  const MarketSubject& subject = lists_.Template(templateId);
  // The last resort when there is no competitor, no average and no known template. The branches
  // below try those three in that order, so a live listing outweighs past sales, and past sales
  // outweigh the template's BuyPrice.
  Decimal price(10);
  if (const auto lowest = Competing(subject, company).Lowest()) {
    price = *lowest;
  } else if (subject.Stats.Average) {
    price = *subject.Stats.Average;
  } else if (const auto* t = Quorvane::Content::EquipmentContent::Templates().TryGet(templateId)) {
    price = t->BuyPrice;
  }
  SellPrice = Cents(price);
}

void MarketScreen::DrawSell(ScreenContext& ctx, const State& state, const std::vector<ResourceOffer>&,
                            const std::vector<GearOffer>&, const std::vector<MarketSaleView>&) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const std::string& company = state.Id.Get();
  const bool trading = MarketData::Trading(state);
  const bool orderable = trading && !ctx.OrderPending() && ctx.Online();
  const std::vector<std::string> held = HeldResources(state);
  const std::vector<ItemRef> atExchange = TradableAtExchange(state);

  // The choice, checked before anything is drawn.
  const auto valid = [&](const std::string& key) {
    // Items are matched by rebuilding their keys from this frame's exchange gear, so an item that
    // was sold, collected or made untradable since the last frame fails the check.
    if (IsItemKey(key)) {
      return std::any_of(atExchange.begin(), atExchange.end(), [&](const ItemRef& i) { return ItemKey(i) == key; });
    }
    return std::find(held.begin(), held.end(), key) != held.end();
  };
  // Goes through SelectSell so that a replacement choice also gets its own price and quantity.
  // From here on SellKey is either empty or names something in held or atExchange; the row clicks
  // below pick from the same two lists, which keeps that true for the right half.
  if (!SellKey || !valid(*SellKey)) {
    if (!held.empty()) {
      SelectSell(state, held.front());
    } else if (!atExchange.empty()) {
      SelectSell(state, ItemKey(atExchange.front()));
    } else {
      SelectSell(state, std::nullopt);
    }
  }

  // --- Left column: held at the exchange, gear at home ---------------------------
  c.Text("HELD AT THE EXCHANGE", 52, 300, C::Accent, 1);
  int y = 322;
  for (const std::string& id : held) {
    // Read before the click is handled. A click on the row already chosen is ignored, since
    // SelectSell would throw away the price and quantity the player has set. The label colour
    // compares SellKey again, so a new choice lights up in the same frame.
    const bool chosen = SellKey == id;
    ctx.Control("market.sell." + id, {44, y, 360, 32});
    if (w.MarketRow({44, y, 360, 32}, chosen) && !chosen) SelectSell(state, id);
    w.MarketIcon(MarketData::ResourceArt(id), 54, y + 4, 24);
    c.Text(Core::InvariantUpper(id), 88, y + 12, SellKey == id ? C::MarketGold : C::Ink, 1);
    w.TextRight(Core::Format(Held(state, id), "0.##"), 394, y + 12, C::Dim, 1);
    y += 34;
  }
  for (std::size_t i = 0; i < atExchange.size(); ++i) {
    // Stops the gear rows before they crowd out the sections below. With no resources held, rows
    // start at 322 and eight fit, the last at 560; the ninth would start at 594, so eleven items
    // end in "+3 MORE ITEMS".
    if (y > 590) {
      c.Text("+" + Core::ToText(atExchange.size() - i) + " MORE ITEMS", 88, y + 8, C::Dim, 1);
      y += 30;
      break;
    }
    const ItemRef& item = atExchange[i];
    const std::string key = ItemKey(item);
    const bool chosen = SellKey == key;
    ctx.Control("market.sell." + key, {44, y, 360, 32});
    if (w.MarketRow({44, y, 360, 32}, chosen) && !chosen) SelectSell(state, key);
    w.MarketIcon(MarketData::GearArt(item->TemplateId.Get()), 54, y + 4, 24);
    // An exceptional item keeps its accent colour even when it is the chosen one; for such a row
    // the selection shows through MarketRow's background.
    const Color color = ctx.Exceptional(item) ? C::Accent : SellKey == key ? C::MarketGold : C::Ink;
    c.TextWithin(ZivurUvuv::ItemName(item), 88, y + 12, color, 1, 250);
    w.TextRight("Q" + Core::ToText(item->Quality), 394, y + 12, C::Dim, 1);
    y += 34;
  }
  if (held.empty() && atExchange.empty()) {
    // Para returns the y just below its last row, so the next heading follows the text however
    // many lines it wraps to.
    y = w.Para("Nothing is held at the exchange. Send goods or gear there first.", 52, y + 4, 340, C::Dim) + 6;
  }
  c.Text("GEAR AT HOME", 52, y + 10, C::Accent, 1);
  y += 32;
  const std::vector<ItemRef> atHome = TradableAtHome(state);
  // Counts whole 34 px rows above y 760: from y 686 that is 74 / 34 = 2 rows. The clamp to zero
  // must come before the cast, because a negative count turned into size_t would become huge and
  // let every item through.
  const std::size_t fits = static_cast<std::size_t>(std::max(0, (760 - y) / 34));
  for (std::size_t i = 0; i < atHome.size() && i < fits; ++i) {
    const ItemRef& item = atHome[i];
    w.MarketIcon(MarketData::GearArt(item->TemplateId.Get()), 54, y + 4, 24, Color(255, 255, 255) * 0.6f);
    c.TextWithin(ZivurUvuv::ItemName(item), 88, y + 12, C::Dim, 1, 220);
    ctx.Control("market.sell.send." + item->Id.Get(), {318, y + 2, 82, 28});
    if (c.Button("SEND", 318, y + 2, 82, 28, orderable)) {
      ctx.Command("deposit-gear", item->Id, ctx.ExchangeOffRoad() ? Core::Text("off-road") : Core::Text());
    }
    y += 34;
  }
  if (atHome.empty()) {
    c.Text("NO TRADABLE GEAR AT HOME", 88, y + 8, C::Dim, 1);
    y += 30;
  }
  // The button rests at 770 and moves down only when the column above already reaches past 764.
  const int vaultY = std::max(770, y + 6);
  ctx.Control("market.sell.vault", {52, vaultY, 352, 32});
  if (c.Button("SEND RESOURCES FROM THE VAULT", 52, vaultY, 352, 32)) View = MarketView::Vault;
  c.Fill(416, 296, 1, 522, C::Accent * 0.25f);

  // --- Right half: the chosen thing ---------------------------------------------------
  if (!SellKey) {
    w.Para("Select something held at the exchange to list it for sale.", 448, 320, 600, C::Dim);
    return;
  }
  const std::string& key = *SellKey;
  const bool isItem = IsItemKey(key);
  // The lookup has to succeed for an item key, because the item is dereferenced below without a
  // check. The validation at the top and the row clicks guarantee it, as both draw on atExchange.
  ItemRef item;
  if (isItem) {
    for (const ItemRef& i : atExchange) {
      if (ItemKey(i) == key) {
        item = i;
        break;
      }
    }
  }
  const MarketSubject& subject = isItem ? lists_.Template(item->TemplateId.Get()) : lists_.Subject(key);
  // Computed after the rows have handled their clicks, so the figures, the buttons and the
  // sentence all describe a choice made in this very frame.
  const Competition competition = Competing(subject, company);
  const std::optional<Decimal> lowest = competition.Lowest();
  const PriceStatistics& stats = subject.Stats;
  const std::string count = Core::ToText(competition.Prices.size());
  const std::vector<std::pair<std::string, std::string>> figures = {{"LOWEST NOW", Stat(lowest)},
                                                                    {"LAST SALE", Stat(stats.Last)},
                                                                    {"24H AVERAGE", Stat(stats.Average)},
                                                                    {"COMPETING", count}};
  const Decimal holding = isItem ? Decimal(1) : Held(state, key);
  const std::string upper = Core::InvariantUpper(key);

  if (isItem) {
    const bool exceptional = ctx.Exceptional(item);
    w.MarketHero(432, 298, 890, MarketData::GearArt(item->TemplateId.Get()), ZivurUvuv::ItemName(item),
                 "Q" + Core::ToText(item->Quality) + " / " + Core::Format(item->Durability, "0.#") + "% DURABILITY / " +
                     Core::Format(item->PermanentWear, "0.#") + "% WEAR",
                 figures, exceptional ? C::Accent : C::Ink);
    std::string line = "Affixes: " + ZivurUvuv::AffixText(item);
    const std::string attributes = Quorvane::Content::AbilityContent::DescribeAttributes(
        item->Handling, item->Protection, item->WeightReduction, item->MaxDurability);
    if (!attributes.empty()) line += " / " + attributes;
    w.Para(line, 448, 416, 450, item->Affixes.Count() > 0 ? C::Good : C::Dim);
  } else {
    w.MarketHero(432, 298, 890, MarketData::ResourceArt(key), "SELL " + upper,
                 Amount(holding) + " HELD AT THE EXCHANGE", figures);
    c.Text("QUANTITY", 448, 427, C::Dim, 1);
    // The minimum drops below 1 for small stocks: with 0.4 held the range is 0.4 to 0.4, so the
    // remainder can still be sold. Passing the value through each frame also pulls it down when
    // stock shrinks; 30 chosen with 12 left becomes 12.
    SellQuantity = w.Stepper(582, 414, SellQuantity, Decimal(1), Decimal::Min(Decimal(1), holding), holding, false,
                             "market.sell.quantity");
    ctx.Control("market.sell.all", {778, 414, 110, 34});
    if (c.Button("ALL", 778, 414, 110, 34)) SellQuantity = holding;
  }

  c.Text("PRICE EACH", 448, 479, C::Dim, 1);
  // Items step by 1 and resources by 0.1 per click. The floor of 0.01 keeps the price above zero.
  SellPrice = w.Stepper(582, 466, SellPrice, isItem ? Decimal(1) : Decimal::Parse("0.1"), Decimal::Parse("0.01"),
                        Decimal(1000000), true, "market.sell.price");
  static const Decimal cent = Decimal::Parse("0.01");
  ctx.Control("market.sell.undercut", {582, 508, 150, 30});
  // Disabled when the lowest price is already 0.01, since no cent is left to go under. Otherwise
  // 2.50 gives 2.49, and Max holds the result at one cent for prices such as 0.015.
  if (c.Button("UNDERCUT LOWEST", 582, 508, 150, 30, lowest && *lowest > cent)) {
    SellPrice = Decimal::Max(cent, MarketData::Sub(*lowest, cent));
  }
  ctx.Tip({582, 508, 150, 30}, "One hundredth of a gold below the cheapest competing listing.");
  ctx.Control("market.sell.match", {738, 508, 150, 30});
  if (c.Button("MATCH AVERAGE", 738, 508, 150, 30, stats.Average.has_value())) SellPrice = Cents(*stats.Average);

  // For a resource this caps the quantity by the stock once more, so the totals, the label and the
  // order all use the same figure.
  const Decimal quantity = isItem ? Decimal(1) : Decimal::Min(SellQuantity, holding);
  const Decimal gross = MarketData::Mul(quantity, SellPrice);
  // The commission line is the gross minus this result, so the deduction shown follows
  // MarketSystem's calculation; the 5% in the label is fixed text and must be changed by hand if
  // that calculation changes.
  const Decimal proceeds = Domain::MarketSystem::Proceeds(gross);
  w.Rule(448, 554, 440, 0.3f);
  c.Text("GROSS", 448, 562, C::Dim, 1);
  w.TextRight(MarketData::Price(gross), 888, 562, C::Ink, 1);
  c.Text("COMMISSION 5%", 448, 586, C::Dim, 1);
  w.TextRight("-" + MarketData::Price(MarketData::Sub(gross, proceeds)), 888, 586, C::Danger, 1);
  c.Text("YOU RECEIVE", 448, 610, C::Ink, 1);
  w.CoinRight(proceeds, 888, 610, 1);

  // Serves both as the disabled text and as the switch: the button is enabled exactly when no
  // reason is set. The trading check comes first, so its message wins when both apply.
  std::optional<std::string> reason;
  if (!trading) {
    reason = "Trading starts with defense.";
  } else if (quantity <= Decimal(0)) {
    reason = "Nothing to list.";
  }
  const std::string label = isItem ? "LIST ITEM AT " + MarketData::Price(SellPrice)
                                   : "LIST " + Amount(quantity) + " " + upper + " AT " + MarketData::Price(SellPrice);
  ctx.Control("market.sell.list", {448, 644, 440, 36});
  if (ctx.Btn(label, 448, 644, 440, !reason, false, false, reason, true)) {
    if (isItem) {
      ctx.Command("list-gear", item->Id, SellPrice.ToString());
    } else {
      // The order takes ToString of both numbers and not the display text used in the label, so a
      // change to the label's formatting leaves the order untouched.
      ctx.Command("list", {}, key + ":" + quantity.ToString() + ":" + SellPrice.ToString());
    }
  }

  std::string sentence;
  // A price equal to the lowest competitor counts as lowest, and the total adds the player's own
  // listing: three competitors give "the lowest of 4 listings". Above that, only strictly cheaper
  // offers are counted, so asking 2.5 against 2, 2.5 and 3 reports 1.
  if (!lowest) {
    sentence = "No one else is selling this right now.";
  } else if (SellPrice > *lowest) {
    const auto cheaper = std::count_if(competition.Prices.begin(), competition.Prices.end(),
                                       [&](const Decimal& p) { return p < SellPrice; });
    sentence = Core::ToText(static_cast<std::int64_t>(cheaper)) + " competing listings are cheaper.";
  } else {
    sentence = "Your price would be the lowest of " + Core::ToText(competition.Prices.size() + 1) + " listings.";
  }
  w.Para(sentence + " Proceeds stay in the exchange purse until you collect them.", 448, 692, 440, C::Dim);
  w.PriceHistory(942, 414, 364, subject.Sales, isItem ? std::string() : key);
}

}  // namespace Brindlemoor
