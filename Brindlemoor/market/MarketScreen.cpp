// The MARKET tab: the frame around the four views, the footer and the BROWSE
// view's category column. Layout in game-area pixels: the panel (28, 212,
// 1310 x 656); header and tabs above y 286; BROWSE in three columns, the
// categories at x 44..250, the listing table at 272..978 and the detail panel
// at 1006..1322, with dividers at x 258 and 990; the footer line at y 840.
#include "Brindlemoor/market/MarketScreen.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/market/MarketWidgets.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/WorkQueueSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using C = ZivurUvuvConstants;

namespace {

std::string ViewId(MarketView view) { return Core::AsciiLower(MarketViewText(view)); }

}  // namespace

// Without a company state nothing is drawn and the lists are not refreshed. Otherwise Update must
// come before the views and the tabs, because they all read its lists and hold pointers into them
// for the rest of the frame.
void MarketScreen::Draw(ScreenContext& ctx) {
  const Core::Ref<Domain::CompanyState>& shown = ctx.State();
  if (shown.IsNull()) return;
  const Domain::CompanyState& state = *shown;
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);

  // The lists of the installed document, read again only for a new one.
  lists_.Update(ctx.World());
  const std::vector<ResourceOffer>& resources = lists_.Resources();
  const std::vector<GearOffer>& gear = lists_.Gear();
  const std::vector<MarketSaleView>& sales = lists_.Sales();

  c.Panel(28, 212, 1310, 656, false);
  c.Text("THE NATIONAL EXCHANGE", 52, 234, C::Accent, 3);
  c.Text("FIXED-PRICE LISTINGS / 5% COMMISSION ON COMPLETED SALES", 52, 270, C::Dim, 1);

  c.Text("EXCHANGE PURSE", 452, 234, C::Dim, 1);
  w.Coin(MarketData::Purse(state), 452, 258, 2);
  ctx.Tip({448, 226, 190, 50},
          "Gold held at the national exchange pays for purchases and receives sale proceeds. Move gold between home "
          "and the exchange from the Vault.");

  // The view tabs, right-aligned to the panel's edge less 20.
  const std::vector<ViewTab> tabs = ViewTabs(state, resources, gear);
  // Starts one gap of 6 beyond the right edge at 1318, since every tab takes off its width plus a
  // gap. The widths 132, 112, 204 and 136 with four gaps make 608, so the first tab starts at 716
  // and the last ends at 1318.
  int x = 1338 - 20 + 6;
  for (const ViewTab& tab : tabs) x -= tab.Width + 6;
  for (const ViewTab& tab : tabs) {
    ctx.Control("market.tab." + ViewId(tab.View), {x, 228, tab.Width, 40});
    // Page is shared by the views, so a switch goes back to the first page. View changes before
    // the switch below runs, so the clicked view is drawn in this same frame.
    if (c.Tab(tab.Label, x, 228, tab.Width, 40, tab.View == View) && tab.View != View) {
      View = tab.View;
      Page = 0;
    }
    x += tab.Width + 6;
  }
  w.Rule(44, 286, 1278, 0.35f);

  switch (View) {
    case MarketView::Sell:
      DrawSell(ctx, state, resources, gear, sales);
      break;
    case MarketView::Mine:
      DrawMine(ctx, state, resources, gear, sales);
      break;
    case MarketView::Vault:
      DrawVault(ctx, state, resources);
      break;
    case MarketView::Browse:
    default:
      DrawBrowse(ctx, state);
      break;
  }
  DrawFooter(ctx, state);
}

std::vector<MarketScreen::ViewTab> MarketScreen::ViewTabs(const State& state,
                                                          const std::vector<ResourceOffer>& resources,
                                                          const std::vector<GearOffer>& gear) {
  const std::string& company = state.Id.Get();
  std::int64_t own = 0;
  // Counts by the same seller test as the rows of DrawMine, so the number on the tab matches the
  // listings found there, including those beyond the six shown.
  for (const ResourceOffer& o : resources) own += o.SellerId == company ? 1 : 0;
  for (const GearOffer& o : gear) own += o.SellerId == company ? 1 : 0;
  const std::size_t atExchange = MarketData::GearAtExchange(state).size();
  return {
      {MarketView::Browse, "BROWSE", 132},
      {MarketView::Sell, "SELL", 112},
      {MarketView::Mine, own > 0 ? "MY LISTINGS (" + Core::ToText(own) + ")" : std::string("MY LISTINGS"), 204},
      {MarketView::Vault, atExchange > 0 ? "VAULT (" + Core::ToText(atExchange) + ")" : std::string("VAULT"), 136},
  };
}

// --- Footer ---------------------------------------------------------------------------

std::pair<std::string, bool> MarketScreen::RunnerLine(const State& state) {
  std::int64_t runners = 0;
  std::int64_t idle = 0;
  for (const auto& troop : state.Troops) {
    // Only living supply runners who are not in training count towards the total; those left out
    // here appear in neither number.
    if (!troop->Alive() || !(troop->JobId == "supply-runner") || !troop->TrainingJobId.IsNull()) continue;
    ++runners;
    if (!(troop->Assignment == "idle")) continue;
    // An "idle" assignment is not enough, as a runner named by a shipment is still on the road.
    // With three runners, one assigned elsewhere and one idle but shipping, the line reads "1 OF 3
    // SUPPLY RUNNERS IDLE".
    const bool shipping = std::any_of(state.Shipments.begin(), state.Shipments.end(),
                                      [&](const auto& s) { return s->RunnerId.Get() == troop->Id().Get(); });
    if (!shipping) ++idle;
  }
  return {Core::ToText(idle) + " OF " + Core::ToText(runners) + " SUPPLY RUNNERS IDLE", idle > 0};
}

std::string MarketScreen::ShipmentLine(const State& state) {
  std::int64_t queued = 0;
  // Craft orders share the work queue but move no goods, so they add 0; every other kind counts as
  // queued.
  for (const auto& order : Domain::WorkQueueSystem::Orders(state)) queued += order->Kind == "craft" ? 0 : 1;
  return Core::ToText(state.Shipments.Count()) + " SHIPMENTS MOVING / " + Core::ToText(queued) + " QUEUED";
}

void MarketScreen::DrawFooter(ScreenContext& ctx, const State& state) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  const bool guide = ctx.GuideCardVisible();
  // Beside the guide card (x 28, 298 wide) when it is shown.
  const int x0 = guide ? 28 + 298 + 24 : 52;
  if (guide) {
    // The rule starts 8 before the text and still ends at 1322 like the full one: with x0 at 350
    // it runs from 342 for 980.
    w.Rule(x0 - 8, 826, 1330 - x0, 0.3f);
  } else {
    w.Rule(44, 826, 1278, 0.3f);
  }
  const auto [runners, anyIdle] = RunnerLine(state);
  c.Text(runners, x0, 840, anyIdle ? C::Good : C::Accent, 1);
  c.Text(ShipmentLine(state), x0 + 300, 840, C::Dim, 1);
  w.TextRight("ESC RETURNS TO THE FIELD", 1322, 840, C::Dim, 1);
}

// --- BROWSE ---------------------------------------------------------------------------

void MarketScreen::DrawBrowse(ScreenContext& ctx, const State& state) {
  auto& c = ctx.Canvas();
  MarketWidgets w(ctx);
  c.Text("RESOURCES", 52, 300, C::Accent, 1);
  int y = 322;
  for (const std::string& id : C::MarketResources()) {
    // Asking for every subject each frame is cheap, because the lists build each one once per
    // document. The reference points into their cache and stays good while the remaining rows are
    // drawn.
    const Decimal& listed = lists_.Subject(id).Listed;
    // Nothing on offer gives an empty text, which CategoryRow takes as no count and leaves the
    // label more room.
    CategoryRow(ctx, w, id, Core::InvariantUpper(id), MarketData::ResourceArt(id),
                listed > Decimal(0) ? Core::Format(listed, "0.##") : std::string(), y);
    y += 34;
  }
  c.Text("EQUIPMENT", 52, y + 12, C::Accent, 1);
  y += 34;
  for (const GearCategory& category : C::GearCategories()) {
    const std::size_t listed = lists_.Subject(category.Id).Gear.size();
    CategoryRow(ctx, w, category.Id, category.Label, category.Icon, listed > 0 ? Core::ToText(listed) : std::string(),
                y);
    y += 34;
  }
  c.Fill(258, 296, 1, 522, C::Accent * 0.25f);
  c.Fill(990, 296, 1, 522, C::Accent * 0.25f);

  // Read after the rows have been drawn, so a category clicked in this frame already decides which
  // table appears. Any id that is not a market resource goes to the gear table.
  if (MarketData::IsMarketResource(Category)) {
    DrawResourceListings(ctx, state);
  } else {
    DrawGearListings(ctx, state);
  }
}

void MarketScreen::CategoryRow(ScreenContext& ctx, MarketWidgets& w, const std::string& id, const std::string& label,
                               const std::string& art, const std::string& count, int y) {
  auto& c = ctx.Canvas();
  const bool selected = Category == id;
  ctx.Control("market.category." + id, {44, y, 206, 32});
  // A click on the row already selected changes nothing, which keeps the player's page and
  // selected listing. A new category drops both, since the old listing need not belong to it and
  // the old page may lie past its end.
  if (w.MarketRow({44, y, 206, 32}, selected) && !selected) {
    Category = id;
    SelectedListing.reset();
    Page = 0;
  }
  w.MarketIcon(art, 54, y + 4, 24);
  // The count keeps at least 48 px of the label's room; the label ends 8 px before the count.
  const int left = count.empty() ? 242 : w.TextRight(count, 242, y + 12, C::Dim, 1, 242 - 8 - 48 - 88);
  c.TextWithin(label, 88, y + 12, selected ? C::MarketGold : C::Ink, 1, std::min(110, left - 8 - 88));
}

// --- Figures ---------------------------------------------------------------------------

std::int32_t MarketScreen::Pages(std::size_t listings) {
  // Rounds up, so one listing more than a full page opens another page. No listings give 0, which
  // the clamp below raises to 1 so that there is always a page to show; its upper bound keeps the
  // cast within 32 bits.
  const std::size_t pages = (listings + RowsPerPage - 1) / RowsPerPage;
  return static_cast<std::int32_t>(std::clamp<std::size_t>(pages, 1, 0x7fffffff));
}

std::pair<Decimal, Decimal> MarketScreen::Loads(const std::string& resource, const Decimal& quantity) {
  // A resource without a listed weight counts as weighing 0 instead of failing.
  const Decimal* unit = Quorvane::Content::GameContent::ResourceWeights().TryGet(resource);
  const Decimal weight = MarketData::Mul(quantity, unit != nullptr ? *unit : Decimal());
  // A load carries 50 of weight and a part load counts as a whole one: a weight of 120 gives 2.4,
  // so 3 loads. The minimum of 1 holds even for a weight of 0. The MarketData arithmetic caps
  // oversized figures, so a huge quantity cannot throw here.
  const Decimal loads = Decimal::Max(Decimal(1), Decimal::Ceiling(MarketData::Div(weight, Decimal(50))));
  return {loads, weight};
}

}  // namespace Brindlemoor
