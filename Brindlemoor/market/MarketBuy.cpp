// BROWSE: the listing table of the selected subject (middle column) and the
// detail panel of the selected listing (right column), where the company buys
// from another company's listing or cancels its own.
//
// Rows: 9 a page from y 428, 36 apart, 34 high, 706 wide from x 272.
// Selection repair, every frame: a SelectedListing that is not among the
// subject's listings is replaced by the first listing of another company, else
// by the first listing (the company's own), else by none; a resource listing
// chosen so also presets BuyQuantity.
// Orders: "buy" (listing id, quantity), "buy-listed-gear" (listing id),
// "cancel-listing" / "cancel-gear-listing" (own listing id, second click within 4 s).
#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/market/MarketWidgets.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using C = ZivurUvuvConstants;

namespace {

// The text is built once and handed out by reference. The cancel buttons pass it whether or not
// trading is open, the buy buttons only when it is closed.
const std::string& TradingReason() {
  static const std::string reason = "Trading starts with defense.";
  return reason;
}

// Price writes two decimals, so a purse of 12.5 reads "12.50 gold". Both buy panels use this text
// only once trading is known to be open.
std::string PurseReason(const Decimal& purse) {
  return "The exchange purse holds " + MarketData::Price(purse) + " gold. Send gold from the Vault.";
}

// The first listing of another company, else the first listing, else none.
template <typename T>
const T* Preferred(const std::vector<const T*>& listings, const std::string& company) {
  // The order of the list decides which foreign listing wins: in a list sorted by price it is the
  // cheapest one.
  for (const T* o : listings) {
    if (o->SellerId != company) return o;
  }
  return listings.empty() ? nullptr : listings.front();
}

// The selection is kept as an id and looked up anew each time, so a listing that has left the list
// stops matching and yields null instead of a stale pointer.
template <typename T>
const T* Selected(const std::vector<const T*>& listings, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (const T* o : listings) {
    if (o->Id == *id) return o;
  }
  return nullptr;
}

// Room between a table's columns, and the least of its column that a text
// keeps beside a right-aligned figure.
constexpr int ColumnGap = 12;
constexpr int ColumnShare = 60;
// The top of the price chart under the detail panel.
constexpr int ChartTop = 622;

// A dash keeps "no value known" apart from a real price of 0.00.
std::string Stat(const std::optional<Decimal>& value) { return value ? MarketData::Price(*value) : std::string("-"); }

// The whole units the purse pays at the unit price; 0 for a free listing.
Decimal Affordable(const Decimal& purse, const Decimal& unitPrice) {
  // Rounding down keeps the cost within the purse: 100 gold at 30 each gives 3.33, so 3 units. The
  // test also keeps a negative price from giving a negative count.
  return unitPrice > Decimal(0) ? Decimal::Floor(MarketData::Div(purse, unitPrice)) : Decimal();
}

}  // namespace

// --- Resources ------------------------------------------------------------------------

void MarketScreen::DrawResourceListings(ScreenContext& ctx, const State& state) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const std::string& company = state.Id.Get();
  const MarketSubject& subject = lists_.Subject(Category);
  const std::vector<const ResourceOffer*>& listings = subject.Resources;
  const Decimal& available = subject.Listed;
  const PriceStatistics& stats = subject.Stats;
  const Decimal* unit = Quorvane::Content::GameContent::ResourceWeights().TryGet(Category);

  // LOWEST reads the front of the list without searching, so it is right only while the subject's
  // listings are sorted cheapest first.
  w.MarketHero(272, 298, 706, MarketData::ResourceArt(Category), Core::InvariantUpper(Category),
               "RESOURCE / WEIGHT " + Core::Format(unit != nullptr ? *unit : Decimal(), "0.##") + " PER UNIT",
               {{"LOWEST", listings.empty() ? std::string("-") : MarketData::Price(listings.front()->UnitPrice)},
                {"24H AVERAGE", Stat(stats.Average)},
                {"LAST SALE", Stat(stats.Last)},
                {"AVAILABLE", Amount(available)}});

  c.Text("QUANTITY", 288, 402, C::Dim, 1);
  c.Text("PRICE EACH", 420, 402, C::Dim, 1);
  c.Text("SELLER", 640, 402, C::Dim, 1);
  w.TextRight("TOTAL", 964, 402, C::Dim, 1);
  w.Rule(272, 422, 706, 0.3f);

  const std::int32_t pages = Pages(listings.size());
  // The list may have shrunk since the last frame, so a page past the end falls back to the last
  // one. Pages must return at least 1 even for an empty list, because std::clamp needs an upper
  // bound that is not below the lower one.
  Page = std::clamp(Page, 0, pages - 1);
  // This runs before the rows are drawn so that highlight and detail panel agree. Page is not
  // moved, so the replacement may sit on a page that is not showing.
  if (Selected(listings, SelectedListing) == nullptr) SelectResourceListing(state, Preferred(listings, company));

  const std::size_t first = static_cast<std::size_t>(Page) * RowsPerPage;
  for (std::size_t i = first; i < listings.size() && i < first + RowsPerPage; ++i) {
    const ResourceOffer& o = *listings[i];
    const int y = 428 + 36 * static_cast<int>(i - first);
    // The control is named by its place on the page, not by listing id, so one name can stand for
    // different listings from frame to frame.
    ctx.Control("market.row." + Core::ToText(i - first), {272, y, 706, 34});
    // A choice made here takes effect at once: the detail panel after the loop looks the selection
    // up again and shows the new listing in the same frame.
    if (w.MarketRow({272, y, 706, 34}, SelectedListing == o.Id)) SelectResourceListing(state, &o);
    // Each column ends ColumnGap before the next; the total keeps at least
    // ColumnShare of the seller's column, and the seller ends before the total.
    c.TextWithin(Core::Format(o.Amount, "0.##"), 288, y + 13, C::Ink, 1, 420 - ColumnGap - 288);
    // i counts through the whole list, so only the first row of the first page gets the chip. Its
    // room, the text width plus 28, is taken from the price column.
    const int chip = i == 0 ? c.TextWidth("LOWEST", 1, C::Good) + 18 + 10 : 0;
    // Without the chip the price may take 640 - 12 - 420 = 208. The returned width then places the
    // chip 10 past the price.
    const int width = w.Coin(o.UnitPrice, 420, y + 13, 1, 640 - ColumnGap - chip - 420);
    if (i == 0) ctx.Chip("LOWEST", 430 + width, y + 6, C::Good);
    const int total =
        w.CoinRight(MarketData::Mul(o.Amount, o.UnitPrice), 964, y + 13, 1, 964 - (640 + ColumnShare + ColumnGap));
    // The total may be 964 - 712 = 252 wide at most. It then starts at 712 and leaves the name 712
    // - 12 - 640 = 60, which is ColumnShare; beside a short total the name stops at 190.
    const int seller = std::min(190, total - ColumnGap - 640);
    if (o.SellerId == company) {
      c.TextWithin("YOUR LISTING", 640, y + 13, C::MarketSteel, 1, seller);
    } else {
      c.TextWithin(o.SellerName, 640, y + 13, C::Ink, 1, seller);
    }
    c.Fill(272, y + 34, 706, 1, C::Ink * 0.06f);
  }
  if (listings.empty()) {
    w.Para("No " + Category +
               " is listed right now. Sell your own from the Sell view, or check back as other companies list goods.",
           288, 446, 660, C::Dim);
  }
  w.Pager(Page, pages, 978, 784);
  DrawResourceBuy(ctx, state, Selected(listings, SelectedListing));
}

// Both the selection repair and a row click come through here. Clearing the selection leaves
// BuyQuantity untouched; the next listing chosen presets it again.
void MarketScreen::SelectResourceListing(const State& state, const ResourceOffer* listing) {
  if (listing == nullptr) {
    SelectedListing.reset();
    return;
  }
  SelectedListing = listing->Id;
  const Decimal affordable = Affordable(MarketData::Purse(state), listing->UnitPrice);
  // The preset is what the purse can pay up to 10 units, but at least 1 and no more than the
  // listing holds. A purse of 100 at 30 each gives 3 and an empty purse gives 1. A listing of 0.5
  // gives 0.5, because the outer Min has the last word.
  BuyQuantity = Decimal::Min(listing->Amount, Decimal::Max(Decimal(1), Decimal::Min(Decimal(10), affordable)));
}

void MarketScreen::DrawResourceBuy(ScreenContext& ctx, const State& state, const ResourceOffer* listing) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const bool trading = MarketData::Trading(state);
  if (listing == nullptr) {
    c.TextWithin("SELECT A LISTING TO BUY FROM IT.", 1006, 310, C::Dim, 1, 316);
  } else if (listing->SellerId == state.Id.Get()) {
    const ResourceOffer& o = *listing;
    c.Text("YOUR LISTING", 1006, 302, C::Accent, 2);
    std::string text = Amount(o.Amount) + " " + o.Resource + " at " + MarketData::Price(o.UnitPrice) + " gold each";
    if (o.Sold > Decimal(0)) text += "; " + Amount(o.Sold) + " already sold";
    text += ". Cancelling returns the unsold goods to your exchange stock.";
    const int v = w.Para(text, 1006, 336, 316, C::Ink);
    // The id in the key ties a pending confirmation to this one listing. ConfirmLabel and
    // Confirmed must be given the same key.
    const std::string key = "cancel:" + o.Id;
    ctx.Control("market.cancel-listing", {1006, v + 12, 316, 36});
    if (ctx.Btn(ctx.ConfirmLabel(key, "CANCEL LISTING"), 1006, v + 12, 316, trading, false, true, TradingReason()) &&
        ctx.Confirmed(key)) {
      ctx.Command("cancel-listing", o.Id);
    }
  } else {
    const ResourceOffer& o = *listing;
    const Decimal purse = MarketData::Purse(state);
    c.Text("BUY FROM", 1006, 302, C::Accent, 1);
    c.TextWithin(o.SellerName, 1006, 324, C::Ink, 2, 316);
    // The paragraph keeps the BUY button (B + 158, 36 high) above the price chart.
    const int b = w.Para(Amount(o.Amount) + " " + o.Resource + " at " + MarketData::Price(o.UnitPrice) +
                             " each. Buy any part; the rest stays listed.",
                         1006, 352, 316, C::Dim, ChartTop - 194);
    // For a remainder below one unit, such as 0.4, the lower bound drops to 0.4 as well, so it
    // does not pass the upper bound o.Amount.
    const Decimal lowest = Decimal::Min(Decimal(1), o.Amount);
    // With 100 gold, a price of 30 and 50 on offer this is 3. It is 0 for a free listing or a
    // purse below the price of one unit, and MAX is then disabled.
    const Decimal most = Decimal::Min(o.Amount, Affordable(purse, o.UnitPrice));
    // The upper bound is the whole listing, not what the purse pays. A quantity that is too dear
    // can therefore be set, and the BUY button below gives the reason it is off.
    BuyQuantity = w.Stepper(1006, b + 8, BuyQuantity, Decimal(1), lowest, o.Amount, false, "market.quantity");
    ctx.Control("market.quantity.all", {1202, b + 8, 56, 34});
    // ALL and MAX come after the stepper and overwrite its result, so the figures below already
    // reflect the click.
    if (c.Button("ALL", 1202, b + 8, 56, 34, o.Amount > Decimal(0))) BuyQuantity = o.Amount;
    ctx.Control("market.quantity.max", {1264, b + 8, 58, 34});
    if (c.Button("MAX", 1264, b + 8, 58, 34, most > Decimal(0))) BuyQuantity = most;
    ctx.Tip({1264, b + 8, 58, 34}, "As many as your exchange purse affords.");

    // The figures and the order below use this capped value, not BuyQuantity, so they cannot
    // exceed what the listing holds.
    const Decimal quantity = Decimal::Min(BuyQuantity, o.Amount);
    const Decimal cost = MarketData::Mul(quantity, o.UnitPrice);
    const bool covered = cost <= purse;
    c.Text("PURSE USE", 1006, b + 54, C::Dim, 1);
    // The bar stops at full when the cost passes the purse. An empty purse counts as full, which
    // also avoids a division by zero.
    const double fraction = purse > Decimal(0) ? std::min(1.0, MarketData::Div(cost, purse).ToDouble()) : 1.0;
    c.Bar(1102, b + 50, 166, 16, fraction, "health");
    std::string use = "-";
    if (purse > Decimal(0)) {
      // A cost of 90 from a purse of 120 gives 75%. Unlike the bar, the figure may pass 100% and
      // shows how far the purse is overdrawn, up to 999%.
      const Decimal percent = Decimal::Round(MarketData::Mul(MarketData::Div(cost, purse), Decimal(100)), 0);
      use = Core::Format(Decimal::Min(percent, Decimal(999)), "0") + "%";
    }
    w.TextRight(use, 1322, b + 54, covered ? C::Ink : C::Danger, 1);

    // The cost may be 1322 - 1078 = 244 wide at most, which leaves the text on its left at least
    // 1078 - 12 - 1006 = 60.
    const int costLeft = w.CoinRight(cost, 1322, b + 82, 1, 1322 - (1006 + ColumnShare + ColumnGap));
    c.TextWithin(Amount(quantity) + " x " + MarketData::Price(o.UnitPrice), 1006, b + 82, C::Dim, 1,
                 costLeft - ColumnGap - 1006);
    c.Text("PURSE AFTER", 1006, b + 104, C::Dim, 1);
    w.TextRight(MarketData::Price(MarketData::Sub(purse, cost)), 1322, b + 104, purse < cost ? C::Danger : C::Ink, 1);
    c.Text("RUNNER LOADS HOME", 1006, b + 126, C::Dim, 1);
    // Loads gets the quantity being ordered, not the whole listing, so the trips and the weight
    // follow the stepper.
    const auto [loads, weight] = Loads(o.Resource, quantity);
    w.TextRight(Core::Format(loads, "0") + " (" + Amount(weight) + " WEIGHT)", 1322, b + 126, C::Ink, 1);

    // An empty reason is what enables BUY. Closed trading is tested first, so its text wins when
    // the purse is short too. A cost equal to the purse passes.
    std::optional<std::string> reason;
    if (!trading) {
      reason = TradingReason();
    } else if (cost > purse) {
      reason = PurseReason(purse);
    }
    ctx.Control("market.buy", {1006, b + 158, 316, 36});
    if (ctx.Btn("BUY " + Amount(quantity) + " " + Core::InvariantUpper(o.Resource), 1006, b + 158, 316, !reason, false,
                false, reason, true)) {
      // The order takes its number from ToString, not from the Amount text on the button, so the
      // label's formatting can change without touching the order.
      ctx.Command("buy", o.Id, quantity.ToString());
    }
    w.Para("Purchases wait at the exchange until a runner brings them home from the Vault.", 1006, b + 204, 316, C::Dim,
           ChartTop);
  }
  w.PriceHistory(1006, ChartTop, 316, lists_.Subject(Category).Sales, Category);
}

// --- Gear ---------------------------------------------------------------------------------

void MarketScreen::DrawGearListings(ScreenContext& ctx, const State& state) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const std::string& company = state.Id.Get();
  // A category that is none of the table's (only a stray navigation can ask
  // for one) shows its id and no art.
  GearCategory category{Category, Core::InvariantUpper(Category), std::string()};
  for (const GearCategory& g : C::GearCategories()) {
    if (g.Id == Category) category = g;
  }
  const MarketSubject& subject = lists_.Subject(Category);
  const std::vector<const GearOffer*>& listings = subject.Gear;
  const PriceStatistics& stats = subject.Stats;

  w.MarketHero(272, 298, 706, category.Icon, category.Label, "USED GEAR, ONE PER LISTING",
               {{"LOWEST", listings.empty() ? std::string("-") : MarketData::Price(listings.front()->Price)},
                {"24H AVERAGE", Stat(stats.Average)},
                {"LAST SALE", Stat(stats.Last)},
                {"LISTED", Core::ToText(listings.size())}});

  c.Text("ITEM", 320, 402, C::Dim, 1);
  c.Text("CONDITION", 590, 402, C::Dim, 1);
  c.Text("SELLER", 770, 402, C::Dim, 1);
  w.TextRight("PRICE", 964, 402, C::Dim, 1);
  w.Rule(272, 422, 706, 0.3f);

  const std::int32_t pages = Pages(listings.size());
  Page = std::clamp(Page, 0, pages - 1);
  // Gear is sold one item per listing, so there is no quantity to preset and only the id is
  // replaced.
  if (Selected(listings, SelectedListing) == nullptr) {
    const GearOffer* preferred = Preferred(listings, company);
    SelectedListing = preferred != nullptr ? std::optional<std::string>(preferred->Id) : std::nullopt;
  }

  const std::size_t first = static_cast<std::size_t>(Page) * RowsPerPage;
  for (std::size_t i = first; i < listings.size() && i < first + RowsPerPage; ++i) {
    const GearOffer& o = *listings[i];
    const int y = 428 + 36 * static_cast<int>(i - first);
    ctx.Control("market.row." + Core::ToText(i - first), {272, y, 706, 34});
    if (w.MarketRow({272, y, 706, 34}, SelectedListing == o.Id)) SelectedListing = o.Id;
    // Both the art as a whole and the sprite of one template can be absent; the row then shows its
    // texts without a picture.
    if (c.Art) {
      const auto* art = c.Art->Sprite(MarketData::GearArt(o.TemplateId), 28);
      if (art != nullptr) c.Sprite(art, {296.0f, static_cast<float>(y + 31)}, 1.0f);
    }
    c.TextWithin(MarketData::OfferName(o.Json), 320, y + 13, o.Exceptional ? C::Accent : C::Ink, 1, 260);
    // Durability is not a field of GearOffer, so it is read from the listing's JSON, where a
    // missing member counts as 0.
    c.TextWithin(
        "Q" + Core::ToText(o.Quality) + " / " + Core::Format(MarketData::JDec(o.Json, "durability"), "0") + "% DUR",
        590, y + 13, C::Dim, 1, 170);
    // The price keeps at least ColumnShare of the seller's column; the seller ends before the price.
    const int priceLeft = w.CoinRight(o.Price, 964, y + 13, 1, 964 - (770 + ColumnShare + ColumnGap));
    const int seller = std::min(120, priceLeft - ColumnGap - 770);
    if (o.SellerId == company) {
      c.TextWithin("YOUR LISTING", 770, y + 13, C::MarketSteel, 1, seller);
    } else {
      c.TextWithin(o.SellerName, 770, y + 13, C::Ink, 1, seller);
    }
    c.Fill(272, y + 34, 706, 1, C::Ink * 0.06f);
  }
  if (listings.empty()) {
    w.Para("No " + Core::InvariantLower(category.Label) +
               " are listed right now. List gear you hold at the exchange from the Sell view.",
           288, 446, 660, C::Dim);
  }
  w.Pager(Page, pages, 978, 784);
  DrawGearBuy(ctx, state, Selected(listings, SelectedListing));
}

void MarketScreen::DrawGearBuy(ScreenContext& ctx, const State& state, const GearOffer* listing) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  if (listing == nullptr) {
    c.TextWithin("SELECT AN ITEM TO SEE ITS DETAILS.", 1006, 310, C::Dim, 1, 316);
  } else {
    const GearOffer& o = *listing;
    const bool own = o.SellerId == state.Id.Get();
    const bool trading = MarketData::Trading(state);
    c.TextWithin(MarketData::OfferName(o.Json), 1006, 302, o.Exceptional ? C::Accent : C::Ink, 2, 316);

    const Decimal durability = MarketData::JDec(o.Json, "durability");
    const Decimal maximum = MarketData::JDec(o.Json, "maxDurability");
    const Decimal wear = MarketData::JDec(o.Json, "permanentWear");
    std::string condition = "Quality " + Core::ToText(o.Quality);
    if (o.Exceptional) condition += ", exceptional";
    condition += " / durability " + Core::Format(durability, "0.#");
    // A maximum of 80 gives "durability 64 of 80". With a maximum of 100, or none in the JSON, the
    // number already reads as a percentage and gets "%".
    condition += maximum > Decimal(0) && maximum != Decimal(100) ? " of " + Core::Format(maximum, "0.#") : "%";
    condition += " / wear " + Core::Format(wear, "0.#") + "%";
    // t carries the end of the text so far, and the later positions are counted from it, so a long
    // paragraph pushes the price and buttons down.
    int t = w.Para(condition, 1006, 332, 316, C::Dim);

    std::string qualities;
    const auto affixes = MarketData::OfferAffixes(o.Json);
    if (!affixes.empty()) qualities = ZivurUvuv::AffixText(affixes);
    const std::string attributes = MarketData::OfferAttributes(o.Json);
    // The separator is added only after affix text, so a listing with attributes alone does not
    // open with a slash.
    if (!attributes.empty()) qualities += (qualities.empty() ? "" : " / ") + attributes;
    if (!qualities.empty()) t = w.Para(qualities, 1006, t + 2, 316, C::Good);

    if (own) {
      c.Text("YOUR LISTING", 1006, t + 8, C::Dim, 1);
    } else {
      c.Text("SELLER", 1006, t + 8, C::Dim, 1);
      c.TextWithin(o.SellerName, 1086, t + 8, C::Ink, 1, 236);
    }
    w.Coin(o.Price, 1006, t + 36, 2, 316);

    if (own) {
      const std::string key = "cancel:" + o.Id;
      ctx.Control("market.cancel-listing", {1006, t + 100, 316, 36});
      // Confirmed is asked only after Btn has returned true, so the two conditions must stay in
      // this order.
      if (ctx.Btn(ctx.ConfirmLabel(key, "CANCEL LISTING"), 1006, t + 100, 316, trading, false, true, TradingReason()) &&
          ctx.Confirmed(key)) {
        ctx.Command("cancel-gear-listing", o.Id);
      }
      w.Para("The item returns to your exchange stock.", 1006, t + 146, 316, C::Dim);
    } else {
      const Decimal purse = MarketData::Purse(state);
      c.Text("PURSE AFTER", 1006, t + 70, C::Dim, 1);
      // The label is measured so that the figure on the right can be held ColumnGap away from it.
      const int label = c.TextWidth("PURSE AFTER", 1, C::Dim);
      w.TextRight(MarketData::Price(MarketData::Sub(purse, o.Price)), 1322, t + 70,
                  purse < o.Price ? C::Danger : C::Ink, 1, 1322 - (1006 + label + ColumnGap));
      std::optional<std::string> reason;
      if (!trading) {
        reason = TradingReason();
      } else if (purse < o.Price) {
        reason = PurseReason(purse);
      }
      ctx.Control("market.buy-item", {1006, t + 100, 316, 36});
      if (ctx.Btn("BUY ITEM", 1006, t + 100, 316, !reason, false, false, reason, true)) {
        ctx.Command("buy-listed-gear", o.Id);
      }
      w.Para("Bought gear waits at the exchange until a runner collects it from the Vault.", 1006, t + 146, 316,
             C::Dim);
    }
  }
  // The chart is drawn with or without a selected listing, since its sales belong to the whole
  // category.
  w.PriceHistory(1006, 622, 316, lists_.Subject(Category).Sales, "");
}

}  // namespace Brindlemoor
