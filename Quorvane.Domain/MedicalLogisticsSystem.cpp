/*
 * Looks for the troop among the runners of the refill trips, skipping null entries and stopping at
 * the first match.
 */
#include "Quorvane.Domain/MedicalLogisticsSystem.h"

#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

bool MedicalLogisticsSystem::IsBusy(const CompanyState& state, const Core::Text& troopId) {
  for (const auto& trip : state.MedicalLogistics->Trips)
    if (trip && trip->RunnerId == troopId) return true;
  return false;
}

}  // namespace Quorvane::Domain
