#pragma once
// MedicalLogisticsSystem: whether a runner is out on a medical refill trip.
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class CompanyState;

class MedicalLogisticsSystem {
 public:
  MedicalLogisticsSystem() = delete;

  // Some refill trip under way has that runner.
  static bool IsBusy(const CompanyState& state, const Core::Text& troopId);
};

}  // namespace Quorvane::Domain
