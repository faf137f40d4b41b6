#pragma once
// Where the player can be taken: the game's tabs and the views inside them,
// as enumerations. Their upper-case texts ("DEFENSE", "CAMP", "VAULT") are
// read and written only at the edges: the command line, the frame log, the
// guide's and the report's links.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// "BROWSE", "SELL", "MINE", "VAULT".
std::string_view MarketViewText(MarketView view);
std::optional<MarketView> MarketViewFromText(std::string_view text);

// One trip of Navigate: the tab, and whatever of the views it opens is given.
// Anything left unset keeps its current value.
struct Destination {
  GameTab Tab = GameTab::Defense;
  // CAMP: the view, as the camp's own tabs open it.
  std::optional<CampView> Camp;
  // CAMP / DEPOTS: the depot's zone and its section (ORDER, GEAR, TRANSFER, RULES as 0..3).
  std::optional<std::int32_t> DepotZone;
  std::optional<std::int32_t> DepotSection;
  // CAMP / FACILITIES: the site chosen for the next build order (zone, plot).
  std::optional<std::pair<std::int32_t, std::int32_t>> BuildSite;
  // CAMPAIGN: the front view.
  std::optional<FrontView> Front;
  // EXCHANGE: the market view and category.
  std::optional<MarketView> Market;
  std::optional<std::string> MarketCategory;
  // A troop to select (dossier sections, the roster).
  std::optional<std::string> TroopId;
  // DEFENSE: the zone the field viewer shows (a zone equal to the company's
  // turns the viewer off).
  std::optional<std::int32_t> ViewZone;
};

}  // namespace Brindlemoor
