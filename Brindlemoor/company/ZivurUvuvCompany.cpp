// [SECTION] Company: the roster and the troop dossier (PERSONNEL, GEAR,
// ABILITIES, WORK) and recruitment.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawDossier() {
  CompanyTab = Tab;
  DrawPlaceholder(Tab);
}

void ZivurUvuv::DrawRecruitment() { DrawPlaceholder("RECRUIT"); }

void ZivurUvuv::DrawRoster(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>&) {
  Canvas->Panel(RosterPanel.X, RosterPanel.Y, RosterPanel.Width, RosterPanel.Height, true);
  Canvas->Text("ROSTER", RosterPanel.X + 12, RosterPanel.Y + 14, Accent, 2);
}

void ZivurUvuv::Select(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop) {
  if (!troop) return;
  SelectedId = std::string(troop->Id().Get());
  auto rows = RosterList();
  auto at = std::find(rows.begin(), rows.end(), troop);
  if (at == rows.end()) {
    RosterFilter = "ALL";
    rows = RosterList();
    at = std::find(rows.begin(), rows.end(), troop);
  }
  const int index = static_cast<int>(at - rows.begin());
  const int count = static_cast<int>(rows.size());
  if (at != rows.end() && (index < RosterScroll || index >= RosterScroll + 9)) {
    RosterScroll = std::clamp(index - 4, 0, std::max(0, count - 9));
  }
}

void ZivurUvuv::ScrollGear(Point, int) {}

void ZivurUvuv::ScrollAbilities(Point, int) {}

void ZivurUvuv::UpdateDossierKeys() {}

std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> ZivurUvuv::RosterList() {
  const auto& troops = State->Troops;
  return {troops.begin(), troops.end()};
}

}  // namespace Brindlemoor
