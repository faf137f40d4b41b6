// MY LISTINGS: the company's open listings (six rows from y 352, 40 apart)
// with their standing against the cheapest other seller and a two-click
// CANCEL, and its completed sales (four rows from y 668, 34 apart, newest
// first) with the commission and the proceeds.
//
// Standing: another seller's lowest below the own price -> "UNDERCUT: LOWEST
// x.xx" in danger; no other seller, or the own price lowest or tied -> "LOWEST".
// Orders: "cancel-listing" / "cancel-gear-listing" with the listing's id, on
// the second click within 4 s (the client's one armed confirmation key).
#include <initializer_list>
#include <optional>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/market/MarketWidgets.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/MarketSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Core::Decimal;
using C = ZivurUvuvConstants;

namespace {

// One row of the open listings.
struct ListingLine {
  std::string Art;
  std::string Name;
  std::string Remaining;
  std::string CancelOrder;
  bool Exceptional = false;
  Decimal Price;
  // The subject whose other sellers the standing compares against.
  const MarketSubject* Subject = nullptr;
  std::string Id;
};

// The first (cheapest) price among the subject's listings of other sellers.
std::optional<Decimal> OthersLowest(const MarketSubject& subject, const std::string& company) {
  for (const ResourceOffer* o : subject.Resources) {
    if (o->SellerId != company) return o->UnitPrice;
  }
  for (const GearOffer* o : subject.Gear) {
    if (o->SellerId != company) return o->Price;
  }
  return std::nullopt;
}

// Room between the table's columns, and the least of its column that a text
// keeps beside a right-aligned figure.
constexpr int ColumnGap = 12;
constexpr int ColumnShare = 60;

// A column head: left-aligned at x, or right-aligned to it.
struct Head {
  const char* Label;
  int X;
  bool Right = false;
};

void Heads(ScreenContext& ctx, MarketWidgets& w, std::initializer_list<Head> heads, int y) {
  for (const Head& h : heads) {
    if (h.Right) {
      w.TextRight(h.Label, h.X, y, C::Dim, 1);
    } else {
      ctx.Canvas().Text(h.Label, h.X, y, C::Dim, 1);
    }
  }
  w.Rule(44, y + 20, 1278, 0.3f);
}

}  // namespace

void MarketScreen::DrawMine(ScreenContext& ctx, const State& state, const std::vector<ResourceOffer>& resources,
                            const std::vector<GearOffer>& gear, const std::vector<MarketSaleView>& sales) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const std::string& company = state.Id.Get();
  const bool trading = MarketData::Trading(state);

  std::vector<ListingLine> lines;
  for (const ResourceOffer& o : resources) {
    if (o.SellerId != company) continue;
    lines.push_back({MarketData::ResourceArt(o.Resource), Core::InvariantUpper(o.Resource),
                     Core::Format(o.Amount, "0.##") + " OF " + Core::Format(MarketData::Add(o.Amount, o.Sold), "0.##"),
                     "cancel-listing", false, o.UnitPrice, &lists_.Subject(o.Resource), o.Id});
  }
  for (const GearOffer& o : gear) {
    if (o.SellerId != company) continue;
    lines.push_back({MarketData::GearArt(o.TemplateId),
                     MarketData::OfferName(o.Json) + " (Q" + Core::ToText(o.Quality) + ")", "1", "cancel-gear-listing",
                     o.Exceptional, o.Price, &lists_.Template(o.TemplateId), o.Id});
  }

  c.Text("ACTIVE LISTINGS", 52, 300, C::Accent, 1);
  Heads(ctx, w, {{"ITEM", 96}, {"REMAINING", 470}, {"PRICE EACH", 640}, {"STANDING", 820}}, 326);
  int y = 352;
  for (std::size_t i = 0; i < lines.size() && i < 6; ++i, y += 40) {
    const ListingLine& line = lines[i];
    w.MarketIcon(line.Art, 56, y + 4, 30);
    c.TextWithin(line.Name, 96, y + 14, line.Exceptional ? C::Accent : C::Ink, 1, 360);
    // Each column ends ColumnGap before the next.
    c.TextWithin(line.Remaining, 470, y + 14, C::Ink, 1, 640 - ColumnGap - 470);
    w.Coin(line.Price, 640, y + 14, 1, 820 - ColumnGap - 640);
    const std::optional<Decimal> lowest = OthersLowest(*line.Subject, company);
    if (lowest && *lowest < line.Price) {
      ctx.Chip("UNDERCUT: LOWEST " + MarketData::Price(*lowest), 820, y + 8, C::Danger);
    } else {
      ctx.Chip("LOWEST", 820, y + 8, C::Good);
    }
    const std::string key = "cancel:" + line.Id;
    ctx.Control("market.mine.cancel." + line.Id, {1146, y + 2, 176, 36});
    if (ctx.Btn(ctx.ConfirmLabel(key, "CANCEL"), 1146, y + 2, 176, trading, false, true,
                std::string("Trading starts with defense.")) &&
        ctx.Confirmed(key)) {
      ctx.Command(line.CancelOrder, line.Id);
    }
    c.Fill(44, y + 39, 1278, 1, C::Ink * 0.06f);
  }
  if (lines.size() > 6) c.Text("+" + Core::ToText(lines.size() - 6) + " MORE LISTINGS", 96, y + 6, C::Dim, 1);
  if (lines.empty()) {
    w.Para(
        "You have no open listings. List goods or gear held at the exchange from the Sell view. To change a price, "
        "cancel and list again.",
        96, 366, 900, C::Dim);
  }

  c.Text("COMPLETED SALES, LAST 24 HOURS", 52, 616, C::Accent, 1);
  Heads(ctx, w, {{"ITEM", 96}, {"SOLD", 470}, {"COMMISSION", 700}, {"PROCEEDS", 1120, true}, {"WHEN", 1314, true}},
        642);
  std::size_t own = 0;
  y = 668;
  for (auto it = sales.rbegin(); it != sales.rend(); ++it) {
    const MarketSaleView& s = *it;
    if (s.SellerId != company) continue;
    if (++own > 4) continue;
    const bool isGear = s.Kind == "equipment";
    w.MarketIcon(isGear ? MarketData::GearArt(s.Item) : MarketData::ResourceArt(s.Item), 58, y + 2, 26);
    c.TextWithin(
        isGear ? ZivurUvuv::GearName(s.Item) + " (Q" + Core::ToText(s.Quality) + ")" : Core::InvariantUpper(s.Item), 96,
        y + 11, C::Ink, 1, 360);
    c.TextWithin(Core::Format(s.Amount, "0.##") + " @ " + Core::Format(s.UnitPrice, "0.00"), 470, y + 11, C::Ink, 1,
                 700 - ColumnGap - 470);
    const Decimal gross = MarketData::Mul(s.Amount, s.UnitPrice);
    const Decimal proceeds = Quorvane::Domain::MarketSystem::Proceeds(gross);
    // The proceeds keep at least ColumnShare of the commission's column; the commission ends before them.
    const int left = w.CoinRight(proceeds, 1120, y + 11, 1, 1120 - (700 + ColumnShare + ColumnGap));
    c.TextWithin("-" + Core::Format(MarketData::Sub(gross, proceeds), "0.00"), 700, y + 11, C::Danger, 1,
                 left - ColumnGap - 700);
    w.TextRight(MarketData::Ago(s.Tick, ctx.ShownTick()), 1314, y + 11, C::Dim, 1);
    y += 34;
  }
  if (own > 4) c.Text("+" + Core::ToText(own - 4) + " EARLIER SALES", 96, y + 4, C::Dim, 1);
  if (own == 0) c.Text("NO SALES IN THE LAST DAY", 96, 682, C::Dim, 1);
}

}  // namespace Brindlemoor
