// The CAMP tab: heading, view tabs and the dispatch to the open view.
#include "Brindlemoor/camp/CampScreen.h"

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/RecoveryPanel.h"

namespace Brindlemoor {

using namespace CampWidgets;

// Three flags hold the choice of view and are read in a fixed precedence, so a higher flag can
// cover a lower one that stays set. Each frame Draw puts up the heading, lets a clicked tab
// rewrite the flags through Open, then asks View which panels to draw. The remaining methods hand
// the context to the panels, together with the site, depot and pouch choices kept on the screen.
CampView CampScreen::View() const {
  if (DepotsOpen) return CampView::Depots;
  if (MedicBagsOpen) return CampView::MedicBags;
  if (OperationsOpen) return CampView::Operations;
  return CampView::Facilities;
}

// Clears only the flags that would outrank the requested view in View; lower ones may stay set.
// OPERATIONS, then MEDIC BAGS, then DEPOTS leaves all three true and shows DEPOTS; OPERATIONS
// after that must clear the two above it to appear.
void CampScreen::Open(CampView view) {
  switch (view) {
    case CampView::Facilities:
      OperationsOpen = MedicBagsOpen = DepotsOpen = false;
      break;
    case CampView::Operations:
      OperationsOpen = true;
      MedicBagsOpen = DepotsOpen = false;
      break;
    case CampView::MedicBags:
      MedicBagsOpen = true;
      DepotsOpen = false;
      break;
    case CampView::Depots:
      DepotsOpen = true;
      break;
  }
}

void CampScreen::Draw(ScreenContext& ctx) {
  if (!ctx.State()) return;
  auto& c = ctx.Canvas();
  Line(ctx, "HOME CAMP", 353, 234, C::Accent, kUnlimited, 3);

  // The tabs change the flags at once, so a click shows its view this frame.
  // Each tab is shown selected by its own rule: OPERATIONS only while neither
  // other flag is set, though the flag itself may survive under MEDIC BAGS.
  struct TabSpec {
    const char* Label;
    const char* Id;
    int X, Width;
    bool Selected;
    CampView Opens;
  };
  // Selected is worked out before the loop handles clicks, so in the frame of a click the strip
  // still highlights the old tab while the new view is drawn below it.
  const TabSpec tabs[] = {
      {"FACILITIES", "camp.tab.facilities", 620, 165, !OperationsOpen && !MedicBagsOpen && !DepotsOpen,
       CampView::Facilities},
      {"OPERATIONS", "camp.tab.operations", 797, 165, OperationsOpen && !MedicBagsOpen && !DepotsOpen,
       CampView::Operations},
      {"MEDIC BAGS", "camp.tab.medic-bags", 974, 165, MedicBagsOpen && !DepotsOpen, CampView::MedicBags},
      {"DEPOTS", "camp.tab.depots", 1151, 180, DepotsOpen, CampView::Depots},
  };
  for (const TabSpec& tab : tabs) {
    ctx.Control(tab.Id, {tab.X, 223, tab.Width, 34});
    if (c.Tab(tab.Label, tab.X, 223, tab.Width, 34, tab.Selected)) Open(tab.Opens);
  }

  switch (View()) {
    case CampView::Depots:
      Depots.Draw(ctx, DepotZone, DepotSection);
      break;
    case CampView::MedicBags:
      DrawMedicalLogistics(ctx);
      break;
    case CampView::Operations:
      DrawWorkAssignment(ctx);
      DrawMedicalWork(ctx);
      Line(ctx,
           "PRODUCTION BEGINS WITH DEFENSE. RESOURCES MUST REACH THE DEPOT.\n\nTRAIN WORKERS TO MATCH THEIR "
           "FACILITIES AND KEEP THEIR TOOLS FUNCTIONAL.",
           353, 752, C::Dim);
      break;
    case CampView::Facilities:
      DrawConstruction(ctx);
      break;
  }
}

void CampScreen::DrawConstruction(ScreenContext& ctx) { Construction.Draw(ctx, BuildSite); }

// Brings the recovery panel with it, so a caller that also calls DrawRecovery would draw that
// panel twice.
void CampScreen::DrawWorkAssignment(ScreenContext& ctx) {
  Work.DrawWorkAssignment(ctx);
  DrawRecovery(ctx);
}

void CampScreen::DrawMedicalWork(ScreenContext& ctx) { Work.DrawMedicalWork(ctx); }

void CampScreen::DrawCompoundingAllowance(ScreenContext& ctx, int y) { Work.DrawCompoundingAllowance(ctx, y); }

void CampScreen::DrawRecovery(ScreenContext& ctx) { RecoveryPanel::DrawRecovery(ctx); }

void CampScreen::DrawRunnerQueue(ScreenContext& ctx, int x, int y) { RecoveryPanel::DrawRunnerQueue(ctx, x, y); }

void CampScreen::DrawMedicalLogistics(ScreenContext& ctx) { MedicBags.Draw(ctx, PouchQuantity); }

}  // namespace Brindlemoor
