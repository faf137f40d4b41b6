#pragma once
// The CAMP tab: the heading, the strip of four view tabs and the view that is
// open (FACILITIES, OPERATIONS, MEDIC BAGS, DEPOTS). Each view's panels are
// objects of their own with their drafts; the screen owns them and keeps the
// flags that choose the view.
//
//   view         panels (files)
//   FACILITIES   ConstructionPanel (camp/ConstructionPanel.*)
//   OPERATIONS   WorkPanel: work assignment, medical workshop (camp/WorkPanel.*),
//                then RecoveryPanel (camp/RecoveryPanel.*) below the assignment
//   MEDIC BAGS   MedicBagsPanel (camp/MedicBagsPanel.*)
//   DEPOTS       DepotsPanel: the forward depots and caravans (camp/DepotsPanel.*)
//
// The dossier's WORK section draws the medical workshop and the recovery panel
// through DrawMedicalWork and DrawRecovery; the market's vault draws the runner
// queue through DrawRunnerQueue.
#include <cstdint>
#include <optional>
#include <utility>

#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/camp/ConstructionPanel.h"
#include "Brindlemoor/camp/DepotsPanel.h"
#include "Brindlemoor/camp/MedicBagsPanel.h"
#include "Brindlemoor/camp/WorkPanel.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

class ScreenContext;

class CampScreen {
 public:
  // Draws the CAMP tab for the shown state and handles its clicks.
  void Draw(ScreenContext& ctx);
  // The open view: DEPOTS before MEDIC BAGS before OPERATIONS before FACILITIES.
  CampView View() const;
  // What a click on the view's tab does to the flags.
  void Open(CampView view);

  // The panels, each drawn at its fixed place on the game area.
  void DrawConstruction(ScreenContext& ctx);
  void DrawWorkAssignment(ScreenContext& ctx);
  void DrawMedicalWork(ScreenContext& ctx);
  void DrawCompoundingAllowance(ScreenContext& ctx, int y);
  void DrawRecovery(ScreenContext& ctx);
  void DrawRunnerQueue(ScreenContext& ctx, int x, int y);
  void DrawMedicalLogistics(ScreenContext& ctx);

  // The view flags; they outlive a visit to another tab.
  bool OperationsOpen = false;
  bool MedicBagsOpen = false;
  bool DepotsOpen = false;
  // The site chosen for the next build order (zone, 0-based plot); none lets
  // the server take the next free home site.
  std::optional<std::pair<std::int32_t, std::int32_t>> BuildSite;
  // The forward depot shown, and its section (ORDER, GEAR, TRANSFER, RULES).
  std::int32_t DepotZone = -1;
  std::int32_t DepotSection = 0;
  // Doses to load into or unload from a medic's pouch, 1..20.
  Quorvane::Core::Decimal PouchQuantity = Quorvane::Core::Decimal(5);

  // The panels with their drafts.
  ConstructionPanel Construction;
  WorkPanel Work;
  MedicBagsPanel MedicBags;
  DepotsPanel Depots;
};

}  // namespace Brindlemoor
