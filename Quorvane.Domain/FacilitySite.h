#pragma once
// FacilitySite: one facility standing on one numbered plot of a zone
// (an element of CompanyState::Sites).
#include <cstdint>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class FacilitySite {
 public:
  Core::Text FacilityId = "";  // facility table id
  std::int32_t Zone = 0;       // 0 is the home zone
  std::int32_t Site = 0;       // plot index within the zone
  bool Damaged = false;        // a damaged facility does not work until repaired
  Core::Text DamageCause = "";
};

}  // namespace Quorvane::Domain
