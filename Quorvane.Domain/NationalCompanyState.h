#pragma once
// A company's national service: tour enrolments, donations and courier trips.
#include <cstdint>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class TourEnrollment {
 public:
  Core::Text Id = "";
  Core::Text TroopId = "";
  std::int32_t Event = 0;  // number of the national battle
  Core::Text Tier = "standard";
  Core::Text Duty = "frontline";
  // "enrolled", "traveling", "accepted" and "served" are an active commitment;
  // any other status is not.
  Core::Text Status = "enrolled";
  Core::Decimal PrepaidFood;
  Core::Decimal PrepaidGold;
  Core::Decimal ProtectedFood;
  Core::Decimal ProtectedGold;
  std::int64_t StartTick = 0;
  std::int64_t ReturnTick = 0;
  bool Legacy = false;
  bool SectorWon = false;
  bool Fallen = false;
  double Contribution = 0;
  Core::Decimal CourierDelivered;
  Core::Text Reason;
};

class NationalDonation {
 public:
  Core::Text Id = "";
  std::int64_t Sequence = 0;
  std::int32_t Event = 0;
  Core::Text Purpose = "";  // an advantage id, or "reserve" for the army reserve
  Core::Text Resource = "";
  Core::Decimal Amount;
  Core::Decimal Consumed;
  Core::Decimal Returned;
  bool Settled = false;
};

class NationalCourierTrip {
 public:
  Core::Text Id = "";
  Core::Text SectorId = "";
  Core::Text MedicId = "";
  Core::Decimal TourDoses;
  Core::Decimal ReserveDoses;
  std::int64_t DispatchTick = 0;
  std::int64_t ArrivalTick = 0;
  std::int64_t ReturnTick = 0;
  bool Delivered = false;
  Core::Decimal DeliveredDoses;
};

class NationalCompanyState {
 public:
  Core::List<Core::Ref<TourEnrollment>> Tours = Core::List<Core::Ref<TourEnrollment>>::New();
  Core::List<Core::Ref<NationalDonation>> Donations = Core::List<Core::Ref<NationalDonation>>::New();
  Core::List<Core::Ref<NationalCourierTrip>> Couriers;
};

}  // namespace Quorvane::Domain
