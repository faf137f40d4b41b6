/*
 * Derives the zone the company fights for from its phase, final stand and stored zone, and tests
 * recapture windows, which are shut at their closing tick.
 */
#include "Quorvane.Domain/TerritorySystem.h"

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/TerritoryState.h"

namespace Quorvane::Domain {

std::int32_t TerritorySystem::FrontZone(const CompanyState& company) {
  if (company.Phase == "Defeated") return -1;
  if (company.FinalStand->Active) return 0;
  return company.Zone;
}

bool TerritorySystem::RecaptureOpen(const LostZone& zone, std::int64_t now) {
  return zone.Cause == "Overrun" && now < zone.RecaptureUntilTick;
}

}  // namespace Quorvane::Domain
