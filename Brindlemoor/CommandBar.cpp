// The command bar's navigation tabs.
#include "Brindlemoor/CommandBar.h"

#include <algorithm>

#include "Brindlemoor/ZivurUvuvConstants.h"

namespace Brindlemoor {

namespace {

// Linear search by exact, case-sensitive id.
bool IsDossierSection(std::string_view tab) {
  const auto& sections = ZivurUvuvConstants::DossierSections();
  return std::find(sections.begin(), sections.end(), tab) != sections.end();
}

}  // namespace

Quorvane::Engine::Rectangle NavRect(std::string_view tab) {
  // Mapping to the navigation id first lets a dossier section or RECRUIT find the COMPANY tab.
  const std::string id = NavId(tab);
  const auto& tabs = ZivurUvuvConstants::NavTabs();
  const auto at = std::find_if(tabs.begin(), tabs.end(), [&](const NavTab& t) { return t.Id == id; });
  // An id that matches no tab gets the first slot.
  const int i = at == tabs.end() ? 0 : static_cast<int>(at - tabs.begin());
  // Integer division gives 262, so index 2 starts at 24 + 524 = 548 and neighbouring tabs stand 10
  // apart.
  constexpr int slot = 1312 / 5;
  return {24 + slot * i, 784, 252, 38};
}

std::string NavId(std::string_view tab) {
  if (IsDossierSection(tab) || tab == "RECRUIT") return "COMPANY";
  return std::string(tab);
}

}  // namespace Brindlemoor
