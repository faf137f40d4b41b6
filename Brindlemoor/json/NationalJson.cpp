// Contracts of the national records: tour enrolments, donations and the
// medical courier trips to national sectors.
#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using Quorvane::Domain::NationalCompanyState;
using Quorvane::Domain::NationalCourierTrip;
using Quorvane::Domain::NationalDonation;
using Quorvane::Domain::TourEnrollment;

// Three members only: a "courierTrips" in the document (the name of the
// screens' view of the couriers) is skipped like any unknown member and never
// fills Couriers.
JsonObjectContract<NationalCompanyState> JsonRecord<NationalCompanyState>::Create() {
  // Couriers is the one member that can be missing, when it is null. Tours and Donations are
  // written even when they are empty.
  return JsonObjectContract<NationalCompanyState>()
      .Property("Tours", &NationalCompanyState::Tours)
      .Property("Donations", &NationalCompanyState::Donations)
      .Property("Couriers", &NationalCompanyState::Couriers, JsonIgnore::WhenNull);
}

// Of the eighteen members only CourierDelivered can be left out, at its default. It stands before
// Reason, so Reason follows directly after Contribution in an enrolment without courier
// deliveries.
JsonObjectContract<TourEnrollment> JsonRecord<TourEnrollment>::Create() {
  // Prepaid and protected amounts are stored separately for food and for gold, and the contract
  // does not relate them. Whether a protected amount is part of the prepaid one has to be read
  // from the code that fills the record.
  return JsonObjectContract<TourEnrollment>()
      .Property("Id", &TourEnrollment::Id)
      .Property("TroopId", &TourEnrollment::TroopId)
      .Property("Event", &TourEnrollment::Event)
      .Property("Tier", &TourEnrollment::Tier)
      .Property("Duty", &TourEnrollment::Duty)
      .Property("Status", &TourEnrollment::Status)
      .Property("PrepaidFood", &TourEnrollment::PrepaidFood)
      .Property("PrepaidGold", &TourEnrollment::PrepaidGold)
      .Property("ProtectedFood", &TourEnrollment::ProtectedFood)
      .Property("ProtectedGold", &TourEnrollment::ProtectedGold)
      .Property("StartTick", &TourEnrollment::StartTick)
      .Property("ReturnTick", &TourEnrollment::ReturnTick)
      .Property("Legacy", &TourEnrollment::Legacy)
      .Property("SectorWon", &TourEnrollment::SectorWon)
      .Property("Fallen", &TourEnrollment::Fallen)
      .Property("Contribution", &TourEnrollment::Contribution)
      .Property("CourierDelivered", &TourEnrollment::CourierDelivered, JsonIgnore::WhenDefault)
      .Property("Reason", &TourEnrollment::Reason);
}

// Id and Sequence are both stored, so neither is worked out from the other on reading.
JsonObjectContract<NationalDonation> JsonRecord<NationalDonation>::Create() {
  // Amount, Consumed and Returned are kept as separate figures and no remainder is written. With
  // 100 given, 60 consumed and 30 returned, the document holds these three numbers, and the 10
  // left over has to be computed by whoever needs it. Settled is stored as well, not deduced from
  // them.
  return JsonObjectContract<NationalDonation>()
      .Property("Id", &NationalDonation::Id)
      .Property("Sequence", &NationalDonation::Sequence)
      .Property("Event", &NationalDonation::Event)
      .Property("Purpose", &NationalDonation::Purpose)
      .Property("Resource", &NationalDonation::Resource)
      .Property("Amount", &NationalDonation::Amount)
      .Property("Consumed", &NationalDonation::Consumed)
      .Property("Returned", &NationalDonation::Returned)
      .Property("Settled", &NationalDonation::Settled);
}

// Carries no ignore rule at all: a courier still under way has its Delivered and DeliveredDoses
// written, while an enrolment leaves CourierDelivered out at its default.
JsonObjectContract<NationalCourierTrip> JsonRecord<NationalCourierTrip>::Create() {
  // TourDoses and ReserveDoses stay apart in the document, so the split survives saving; a single
  // total could not be divided again on reading.
  return JsonObjectContract<NationalCourierTrip>()
      .Property("Id", &NationalCourierTrip::Id)
      .Property("SectorId", &NationalCourierTrip::SectorId)
      .Property("MedicId", &NationalCourierTrip::MedicId)
      .Property("TourDoses", &NationalCourierTrip::TourDoses)
      .Property("ReserveDoses", &NationalCourierTrip::ReserveDoses)
      .Property("DispatchTick", &NationalCourierTrip::DispatchTick)
      .Property("ArrivalTick", &NationalCourierTrip::ArrivalTick)
      .Property("ReturnTick", &NationalCourierTrip::ReturnTick)
      .Property("Delivered", &NationalCourierTrip::Delivered)
      .Property("DeliveredDoses", &NationalCourierTrip::DeliveredDoses);
}

}  // namespace Brindlemoor
