// [SECTION] Company: the roster and the troop dossier (PERSONNEL, GEAR,
// ABILITIES, WORK) and recruitment.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawCompany() { DrawPlaceholder(Tab); }

void ZivurUvuv::DrawRecruit() { DrawPlaceholder("RECRUIT"); }

void ZivurUvuv::ScrollGear(Point, int) {}

void ZivurUvuv::ScrollAbilities(Point, int) {}

void ZivurUvuv::UpdateDossierKeys() {}

std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> ZivurUvuv::RosterList() {
  const auto& troops = State->Troops;
  return {troops.begin(), troops.end()};
}

}  // namespace Brindlemoor
