#pragma once
// MedicalLogisticsState (CompanyState::MedicalLogistics): the medics' refill
// policies, the refill trips under way and each medic's recorded supply use.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class MedicUsage {
 public:
  Core::Decimal Level;
  double Rate = 0;
};

class MedicalRefillPolicy {
 public:
  bool Enabled = false;
  Core::Decimal Threshold = 5;  // refill at or below this many doses
  Core::Decimal Load = 20;      // doses the refill brings the pouch to
  Core::Text Route = "road";    // beyond home: "road" or "off-road"
  bool Emergency = false;       // may use the emergency route technique on an empty pouch
};

class MedicalRefillTrip {
 public:
  Core::Text Id = "";
  Core::Text RunnerId = "";
  Core::Text MedicId = "";
  Core::List<Core::Text> AdditionalMedicIds = Core::List<Core::Text>::New();
  std::int32_t SourceZone = 0;
  Core::Decimal Amount;
  Core::Decimal ProtectedAmount;
  Core::Decimal OriginalAmount;
  std::int32_t Zone = 0;  // the medic's zone
  std::int64_t ArrivalTick = 0;
  std::int64_t ReturnTick = 0;
  bool Delivered = false;
  bool Refuge = false;
};

class MedicalLogisticsState {
 public:
  // By medic troop id.
  Core::Map<std::string, Core::Ref<MedicalRefillPolicy>> Policies =
      Core::Map<std::string, Core::Ref<MedicalRefillPolicy>>::New();
  Core::List<Core::Ref<MedicalRefillTrip>> Trips = Core::List<Core::Ref<MedicalRefillTrip>>::New();
  // By medic troop id.
  Core::Map<std::string, Core::Ref<MedicUsage>> Usage = Core::Map<std::string, Core::Ref<MedicUsage>>::New();
};

}  // namespace Quorvane::Domain
