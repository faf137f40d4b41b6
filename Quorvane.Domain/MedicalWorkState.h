#pragma once
// MedicalWorkState (CompanyState::MedicalWork): medical production at home and
// the medical attendant's quiet rest.
#include <cstdint>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class MedicalBatch {
 public:
  Core::Text WorkerId = "";
  double RemainingTicks = 36000;  // one hour of base work for a new batch
  Core::Decimal ProtectedOutput;
  Core::Decimal ExtraOutput;
  Core::Text TechniqueId;
};

class MedicalWorkState {
 public:
  Core::List<Core::Ref<MedicalBatch>> Batches = Core::List<Core::Ref<MedicalBatch>>::New();
  Core::Decimal PackagedDoses;
  Core::Decimal CompoundingTimber;  // allowance fast compounding may spend
  Core::Decimal CompoundingGold;
  std::int64_t QuietRestUntilTick = 0;
  std::int64_t QuietRestTicks = 0;
  Core::Text QuietRestAttendantId;
};

}  // namespace Quorvane::Domain
