/*
 * Translates between the enumerations of tabs and market views and their upper-case texts, and
 * turns a requested tab name into a Destination. Both directions of a translation search the same
 * table, so they cannot disagree. Matching is exact and case-sensitive.
 */
#include "Brindlemoor/Navigation.h"

#include <array>

namespace Brindlemoor {

namespace {

// The size is written by hand. With fewer entries than that, the rest would be Defense with an
// empty text, and TabFromText would accept an empty string.
constexpr std::array<std::pair<GameTab, std::string_view>, 9> TabTexts{{
    {GameTab::Defense, "DEFENSE"},
    {GameTab::Personnel, "PERSONNEL"},
    {GameTab::Gear, "GEAR"},
    {GameTab::Abilities, "ABILITIES"},
    {GameTab::Work, "WORK"},
    {GameTab::Recruit, "RECRUIT"},
    {GameTab::Camp, "CAMP"},
    {GameTab::Campaign, "CAMPAIGN"},
    {GameTab::Exchange, "EXCHANGE"},
}};

constexpr std::array<std::pair<MarketView, std::string_view>, 4> MarketViewTexts{{
    {MarketView::Browse, "BROWSE"},
    {MarketView::Sell, "SELL"},
    {MarketView::Mine, "MINE"},
    {MarketView::Vault, "VAULT"},
}};

}  // namespace

std::string_view TabText(GameTab tab) {
  for (const auto& [t, text] : TabTexts) {
    if (t == tab) return text;
  }
  return "DEFENSE";
}

std::optional<GameTab> TabFromText(std::string_view text) {
  for (const auto& [t, name] : TabTexts) {
    if (name == text) return t;
  }
  return std::nullopt;
}

bool IsDossierTab(GameTab tab) {
  return tab == GameTab::Personnel || tab == GameTab::Gear || tab == GameTab::Abilities || tab == GameTab::Work;
}

// Counts from 0 in the order of DossierTabs: Gear gives 1, Camp gives none.
std::optional<int> DossierIndex(GameTab tab) {
  for (std::size_t i = 0; i < DossierTabs.size(); ++i) {
    if (DossierTabs[i] == tab) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<Destination> TabDestination(std::string_view value) {
  // A plain tab name wins at once. DEFENSE is left out here, matches no branch below and so gives
  // none.
  if (const auto tab = TabFromText(value); tab && *tab != GameTab::Defense) return Destination{.Tab = *tab};
  Destination to;
  if (value == "COMPANY") {
    to.Tab = GameTab::Personnel;
  } else if (value == "PROGRESSION") {
    to.Tab = GameTab::Abilities;
    to.Progression = true;
  } else if (value == "OPERATIONS" || value == "LOGISTICS" || value == "DEPOTS") {
    to.Tab = GameTab::Camp;
    // The outer test admits just three words, so the last arm can only mean DEPOTS. The FrontView
    // choice below works the same way.
    to.Camp = value == "OPERATIONS"  ? CampView::Operations
              : value == "LOGISTICS" ? CampView::MedicBags
                                     : CampView::Depots;
  } else if (value == "GEARTRADE") {
    to.Tab = GameTab::Gear;
    to.GearTrade = true;
  } else if (value == "EQUIPMENTMARKET") {
    to.Tab = GameTab::Exchange;
    to.MarketCategory = "weapons";
  } else if (value == "LEGACY" || value == "TROPHIES" || value == "EVACUATION") {
    to.Tab = GameTab::Campaign;
    to.Front = value == "LEGACY"     ? FrontView::Legacy
               : value == "TROPHIES" ? FrontView::Trophies
                                     : FrontView::Evacuation;
  } else {
    return std::nullopt;
  }
  return to;
}

std::string_view MarketViewText(MarketView view) {
  for (const auto& [v, text] : MarketViewTexts) {
    if (v == view) return text;
  }
  return "BROWSE";
}

std::optional<MarketView> MarketViewFromText(std::string_view text) {
  for (const auto& [v, name] : MarketViewTexts) {
    if (name == text) return v;
  }
  return std::nullopt;
}

}  // namespace Brindlemoor
