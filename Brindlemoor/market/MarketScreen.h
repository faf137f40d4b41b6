#pragma once
// The MARKET (exchange) tab: the exchange header with the purse, the four view
// tabs, the dispatch to the open view and the footer; the BROWSE view with its
// category column, listing tables and buy panels; and the view state of them.
//
// The world document's listings and sales are read once per installed
// document (MarketLists) and handed to the open view; besides them nothing is
// kept but the view state.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/market/MarketData.h"
#include "Brindlemoor/market/MarketLists.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;
class MarketWidgets;

class MarketScreen {
 public:
  using State = Quorvane::Domain::CompanyState;
  using Decimal = Quorvane::Core::Decimal;

  // The whole EXCHANGE tab for the shown state; nothing without a state.
  void Draw(ScreenContext& ctx);

  // --- View state (outlives a visit to another tab and a sign-out) -------------
  MarketView View = MarketView::Browse;
  // The BROWSE subject: a market resource id or a gear category id.
  std::string Category = "timber";
  // The listing selected in the BROWSE table; replaced every frame when it is
  // not among the subject's open listings.
  std::optional<std::string> SelectedListing;
  // 0-based page of the BROWSE table.
  std::int32_t Page = 0;
  // The quantity about to be bought from the selected resource listing.
  Decimal BuyQuantity = Decimal(1);
  // SELL: the chosen thing, a market resource id or "item:" + an item's id;
  // written only by SelectSell.
  std::optional<std::string> SellKey;
  // SELL: the quantity of the chosen resource and the asking price (per unit,
  // or for the whole item).
  Decimal SellQuantity = Decimal(10);
  Decimal SellPrice = Decimal(1);
  // VAULT: the amount one transfer moves (1..100000), and whether transfers
  // are queued as work orders instead of sent at once.
  Decimal VaultAmount = Decimal(10);
  bool VaultQueue = false;
  // The exchange's route choice, shared by the vault, the SELL view and the
  // dossier's gear trade (ScreenContext::ExchangeOffRoad).
  bool ExchangeOffRoad = false;

  // --- Texts and figures of the frame ---------------------------------------------
  // The four view tabs in order: (view, label, width).
  struct ViewTab {
    MarketView View;
    std::string Label;
    int Width;
  };
  static std::vector<ViewTab> ViewTabs(const State& state, const std::vector<ResourceOffer>& resources,
                                       const std::vector<GearOffer>& gear);
  // The footer's runner line and its colour: "n OF m SUPPLY RUNNERS IDLE", true when one is idle.
  static std::pair<std::string, bool> RunnerLine(const State& state);
  // "n SHIPMENTS MOVING / m QUEUED".
  static std::string ShipmentLine(const State& state);
  // Rows of a listing table a page, and its page count (at least 1).
  static constexpr int RowsPerPage = 9;
  static std::int32_t Pages(std::size_t listings);
  // The runner loads and the weight that `quantity` units of a resource make: (loads, weight).
  static std::pair<Decimal, Decimal> Loads(const std::string& resource, const Decimal& quantity);

  // --- Parts of the tab, each drawn for this frame's state and lists -------------
  void DrawBrowse(ScreenContext& ctx, const State& state);
  void DrawFooter(ScreenContext& ctx, const State& state);
  // The SELL, MY LISTINGS and VAULT views' bodies (under the tabs).
  void DrawSell(ScreenContext& ctx, const State& state, const std::vector<ResourceOffer>& resources,
                const std::vector<GearOffer>& gear, const std::vector<MarketSaleView>& sales);
  void DrawMine(ScreenContext& ctx, const State& state, const std::vector<ResourceOffer>& resources,
                const std::vector<GearOffer>& gear, const std::vector<MarketSaleView>& sales);
  void DrawVault(ScreenContext& ctx, const State& state, const std::vector<ResourceOffer>& resources);

  // Selling (MarketSell.cpp): makes `key` the choice and resets the price, and
  // for a resource the quantity, from the market's figures.
  void SelectSell(const State& state, const std::optional<std::string>& key);

  // Buying (MarketBuy.cpp): the table and the detail panel of a resource or gear subject.
  void DrawResourceListings(ScreenContext& ctx, const State& state);
  void SelectResourceListing(const State& state, const ResourceOffer* listing);
  void DrawResourceBuy(ScreenContext& ctx, const State& state, const ResourceOffer* listing);
  void DrawGearListings(ScreenContext& ctx, const State& state);
  void DrawGearBuy(ScreenContext& ctx, const State& state, const GearOffer* listing);

 private:
  void CategoryRow(ScreenContext& ctx, MarketWidgets& w, const std::string& id, const std::string& label,
                   const std::string& art, const std::string& count, int y);

  // The lists of the installed world document.
  MarketLists lists_;
};

}  // namespace Brindlemoor
