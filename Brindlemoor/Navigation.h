#pragma once
// Where the player can be taken: the game's tabs and the views inside them,
// as enumerations. Their upper-case texts ("DEFENSE", "CAMP", "VAULT") are
// read and written only at the edges: the command line, the frame log, the
// guide's and the report's links.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

// The current tab. The dossier's sections are tabs of their own, as the
// command bar's COMPANY tab opens them.
enum class GameTab { Defense, Personnel, Gear, Abilities, Work, Recruit, Camp, Campaign, Exchange };

// The open view of the CAMP tab.
enum class CampView { Facilities, Operations, MedicBags, Depots };

// The open view of the FRONT (campaign) tab.
enum class FrontView { WarRoom, Evacuation, Legacy, Trophies };

// The open view of the MARKET (exchange) tab.
enum class MarketView { Browse, Sell, Mine, Vault };

// "DEFENSE", "PERSONNEL", "GEAR", "ABILITIES", "WORK", "RECRUIT", "CAMP", "CAMPAIGN", "EXCHANGE".
std::string_view TabText(GameTab tab);
// The tab of an exact upper-case tab id; none for anything else.
std::optional<GameTab> TabFromText(std::string_view text);
// A dossier section: PERSONNEL, GEAR, ABILITIES or WORK.
bool IsDossierTab(GameTab tab);
// The dossier's sections in the order of their tabs (PROFILE, GEAR, ABILITIES, WORK).
inline constexpr std::array<GameTab, 4> DossierTabs{GameTab::Personnel, GameTab::Gear, GameTab::Abilities,
                                                    GameTab::Work};
// The position of a dossier section among its tabs; none for another tab.
std::optional<int> DossierIndex(GameTab tab);

// "BROWSE", "SELL", "MINE", "VAULT".
std::string_view MarketViewText(MarketView view);
std::optional<MarketView> MarketViewFromText(std::string_view text);

// One trip of Navigate: the tab, and whatever of the views it opens is given.
// Anything left unset keeps its current value.
struct Destination {
  GameTab Tab = GameTab::Defense;
  // CAMP: the view, as the camp's own tabs open it.
  std::optional<CampView> Camp{};
  // CAMP / DEPOTS: the depot's zone and its section (ORDER, GEAR, TRANSFER, RULES as 0..3).
  std::optional<std::int32_t> DepotZone{};
  std::optional<std::int32_t> DepotSection{};
  // CAMP / FACILITIES: the site chosen for the next build order (zone, plot).
  std::optional<std::pair<std::int32_t, std::int32_t>> BuildSite{};
  // CAMPAIGN: the front view.
  std::optional<FrontView> Front{};
  // EXCHANGE: the market view and category.
  std::optional<MarketView> Market{};
  std::optional<std::string> MarketCategory{};
  // A troop to select (dossier sections, the roster).
  std::optional<std::string> TroopId{};
  // DEFENSE: the zone the field viewer shows (a zone equal to the company's
  // turns the viewer off).
  std::optional<std::int32_t> ViewZone{};

  // CAMP: with Camp, the camp shows exactly that view and its other views
  // close (the guide's SHOW ME, the report's links); without, the view opens
  // as the camp's own tab click opens it (the attention list, the command line).
  bool CampOnly = false;
  // CAMP / FACILITIES: forget the chosen build site.
  bool ClearBuildSite = false;
  // CAMP / MEDIC BAGS: the pouch quantity of the logistics form.
  std::optional<Quorvane::Core::Decimal> PouchQuantity{};
  // GEAR: the trade view open or closed.
  std::optional<bool> GearTrade{};
  // ABILITIES: the progression view open or closed.
  std::optional<bool> Progression{};
  // With TroopId: select it by id as it is, the roster's filter and scroll
  // staying where they are (and whether or not the shown state holds it).
  bool KeepRoster = false;
  // DEFENSE: the ORDERS panel and the roster strip open or closed.
  std::optional<bool> Orders{};
  std::optional<bool> Roster{};
  // DEFENSE: the field viewer goes back to the company's own zone.
  bool OwnZone = false;
};

// What a "--tab" value (upper-cased) asks for: the tab and the view it opens.
//   PERSONNEL CAMP CAMPAIGN EXCHANGE GEAR ABILITIES WORK RECRUIT -> itself
//   COMPANY -> PERSONNEL          PROGRESSION -> ABILITIES, progression view
//   OPERATIONS / LOGISTICS / DEPOTS -> CAMP, that view ("MEDIC BAGS" for LOGISTICS)
//   GEARTRADE -> GEAR, trade view EQUIPMENTMARKET -> EXCHANGE, category "weapons"
//   LEGACY / TROPHIES / EVACUATION -> CAMPAIGN, that view
//   REPORT, WELCOME, anything else -> none (the tab stays)
std::optional<Destination> TabDestination(std::string_view value);

}  // namespace Brindlemoor
