#include "Brindlemoor/Navigation.h"

#include <array>

namespace Brindlemoor {

namespace {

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
