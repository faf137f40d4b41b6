#pragma once
// GatheringSystem: the store of a worksite, where gathered batches wait for a
// runner: its capacity and the space not yet used or reserved. Stateless.
#include <string>

#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Domain {

class CompanyState;

class GatheringSystem {
 public:
  GatheringSystem() = delete;

  // 2 per "food-plot", 1 per "iron-worksite", 0 for any other facility (a
  // timber worksite has no store), times at least one site.
  static Core::Decimal Capacity(const CompanyState& state, const std::string& facilityId);
  // Capacity less what the facility's batches hold or reserve; may be negative
  // (Decimal::MinValue() when the batches hold more than a decimal can count).
  static Core::Decimal FreeSpace(const CompanyState& state, const std::string& facilityId);
};

}  // namespace Quorvane::Domain
