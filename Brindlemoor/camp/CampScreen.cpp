// The CAMP tab.
#include "Brindlemoor/camp/CampScreen.h"

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

std::string Amount(const Quorvane::Core::Decimal& amount) { return Quorvane::Core::Format(amount, "0.##"); }

CampView CampScreen::View() const {
  if (DepotsOpen) return CampView::Depots;
  if (MedicBagsOpen) return CampView::MedicBags;
  if (OperationsOpen) return CampView::Operations;
  return CampView::Facilities;
}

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
  auto& c = ctx.Canvas();
  c.Panel(28, 214, 1304, 560);
  c.Text("CAMP", 60, 250, ZivurUvuvConstants::Accent, 3);
}

}  // namespace Brindlemoor
