#pragma once
// The troop dossier's frame on the company tab: the strip of four section
// tabs (PROFILE, GEAR, ABILITIES, WORK), the selected troop's status chip,
// health text and bar, the key hint, and the open section, drawn SectionDrop
// pixels lower than the game area; a recruit's ABILITIES and WORK show a
// placeholder body instead. The keys switch sections (Q / E, the bumpers) and
// step through the roster (PgUp / PgDn, the triggers).
//
// Drawn in game-area coordinates. Controls: "dossier.tab.<section id in lower
// case>" ("dossier.tab.personnel", ...).
#include "Brindlemoor/Navigation.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Engine/Geometry.h"

namespace Quorvane::Domain {
class TroopState;
}

namespace Brindlemoor {

class ScreenContext;

class DossierFrame {
 public:
  using Rectangle = Quorvane::Engine::Rectangle;

  // The frame and the open section (the current tab), with their clicks.
  void Draw(ScreenContext& ctx);
  // The body shown for a recruit on ABILITIES and WORK.
  void DrawRecruitEmptyState(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  // The section and troop keys of a frame on a dossier section; the game pad's
  // back button runs the game's Back first.
  void UpdateKeys(ScreenContext& ctx);

  // The tab of section i (0 .. 3, in DossierTabs order), game-area coordinates:
  // (353, 222, 120, 34), 128 pixels apart.
  static constexpr Rectangle TabRect(int i) { return {353 + 128 * i, 222, 120, 34}; }
  // The sections are drawn this far below their own coordinates.
  static constexpr int SectionDrop = 44;

  // The section shown last, where the COMPANY tab and RECRUIT's way back lead.
  GameTab CompanyTab = GameTab::Personnel;
};

}  // namespace Brindlemoor
