#pragma once
// TransportCustody (TransportSystem::Custody): the one record a runner's leg
// carries, found for one query. Exactly one field is set; the others are null.
#include <cstdint>

#include "Quorvane.Domain/TransportState.h"

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/MedicalLogisticsState.h"

namespace Quorvane::Domain {

class TransportCustody {
 public:
  Core::Ref<GearDelivery> Delivery;
  Core::Ref<MedicalRefillTrip> RefillTrip;
  Core::Ref<CaravanTrip> Caravan;
  Core::Ref<ShipmentState> Shipment;

  // The record the leg's runner carries, chosen by the leg's kind: "shipment",
  // "gear" or "caravan", any other kind a medical refill trip; the first of that
  // list with the leg's runner. Null when the list has none.
  static Core::Ref<TransportCustody> Find(const CompanyState& state, const TransportLeg& leg);

  // The held record's arrival tick (0 when nothing is held).
  std::int64_t Arrival() const {
    if (Delivery) return Delivery->ArrivalTick;
    if (RefillTrip) return RefillTrip->ArrivalTick;
    if (Caravan) return Caravan->ArrivalTick;
    if (Shipment) return Shipment->ArrivalTick;
    return 0;
  }
  // The held record's return tick (0 when nothing is held).
  std::int64_t Return() const {
    if (Delivery) return Delivery->ReturnTick;
    if (RefillTrip) return RefillTrip->ReturnTick;
    if (Caravan) return Caravan->ReturnTick;
    if (Shipment) return Shipment->ReturnTick;
    return 0;
  }
};

}  // namespace Quorvane::Domain
