// [SECTION] Game frame: the header, the tabs and the command bar drawn around
// every tab screen. For now the tab screens and a row of tab buttons.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawGame() {
  Canvas->Offset = ContentOffset;
  // The battlefield under every tab: dimmed and with its front pass everywhere
  // but on the field's own tab, which draws its units before the front pass.
  const bool field = Tab == "DEFENSE";
  DrawBattlefield(State->Zone, !field, !field);
  if (Tab == "PERSONNEL" || Tab == "GEAR" || Tab == "ABILITIES" || Tab == "WORK") {
    DrawCompany();
  } else if (Tab == "RECRUIT") {
    DrawRecruit();
  } else if (Tab == "CAMP") {
    DrawCamp();
  } else if (Tab == "EXCHANGE") {
    DrawMarket();
  } else if (Tab == "CAMPAIGN") {
    DrawFront();
  } else {
    DrawDefense();
  }
}

void ZivurUvuv::DrawCommandBar() {
  const auto& tabs = NavTabs();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const bool company = tabs[i].Id == "COMPANY";
    const bool selected =
        company ? Tab == "PERSONNEL" || Tab == "GEAR" || Tab == "ABILITIES" || Tab == "WORK" || Tab == "RECRUIT"
                : Tab == tabs[i].Id;
    if (Canvas->Tab(tabs[i].Label, 16 + 132 * static_cast<int>(i), 812, 128, 36, selected) && !Modal()) {
      Tab = company ? CompanyTab : tabs[i].Id;
    }
  }
}

bool ZivurUvuv::RosterShown() const { return Tab == "DEFENSE" && RosterOpen; }

bool ZivurUvuv::FieldPointerFree() const {
  const Point p = Canvas->Pointer - Canvas->Offset;
  if (p.Y <= GroundArea.Y || p.Y >= GroundArea.Bottom() || p.X < 0 || p.X >= GroundArea.Right()) return false;
  if (RosterShown() && RosterPanel.Contains(p)) return false;
  if (Tab == "DEFENSE" && OrdersOpen && OrdersPanel.Contains(p)) return false;
  return !ChatCovers(Canvas->Pointer);
}

}  // namespace Brindlemoor
