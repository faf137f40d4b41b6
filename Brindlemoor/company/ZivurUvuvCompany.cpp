// [SECTION] Company: the roster and the troop dossier (PERSONNEL, GEAR,
// ABILITIES, WORK) and recruitment.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawCompany() {
  if (Tab != "ABILITIES") {
    DrawPlaceholder(Tab);
    return;
  }
  // Sections draw 44 px below their own coordinates.
  const Point previous = Canvas->Offset;
  Canvas->Offset = previous + Point{0, 44};
  DrawAbilities();
  Canvas->Offset = previous;
}

void ZivurUvuv::DrawRecruit() { DrawPlaceholder("RECRUIT"); }

void ZivurUvuv::ScrollGear(Point, int) {}

void ZivurUvuv::UpdateDossierKeys() {}

std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> ZivurUvuv::RosterList() {
  const auto& troops = State->Troops;
  return {troops.begin(), troops.end()};
}

}  // namespace Brindlemoor
