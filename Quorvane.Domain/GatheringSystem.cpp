#include "Quorvane.Domain/GatheringSystem.h"

#include <algorithm>

#include "Quorvane.Core/Errors.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/SiteSystem.h"

namespace Quorvane::Domain {

Core::Decimal GatheringSystem::Capacity(const CompanyState& state, const std::string& facilityId) {
  const int perSite = facilityId == "food-plot" ? 2 : facilityId == "iron-worksite" ? 1 : 0;
  // Damaged sites still hold their store: at least one site's worth counts.
  return Core::Decimal(perSite) * Core::Decimal(std::max(1, SiteSystem::Count(state, facilityId)));
}

Core::Decimal GatheringSystem::FreeSpace(const CompanyState& state, const std::string& facilityId) {
  Core::Decimal free = Capacity(state, facilityId);
  if (!state.Gathering) return free;
  try {
    for (const auto& batch : state.Gathering->Batches) {
      if (!batch || !(batch->Facility == facilityId)) continue;
      const bool holdsReservation = batch->State == "reserved" || batch->State == "gathering";
      const Core::Decimal reserved = holdsReservation ? batch->Reserved : Core::Decimal();
      free -= Core::Decimal::Max(batch->Amount, reserved);
    }
  } catch (const Core::OverflowError&) {
    // Batches holding more than a decimal can count: the store is as full as can be.
    return Core::Decimal::MinValue();
  }
  return free;
}

}  // namespace Quorvane::Domain
