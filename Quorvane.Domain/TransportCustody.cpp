/*
 * Finds what a runner carries: the leg's kind picks one of four lists, and the leg's runner id
 * picks the record in it.
 */
#include "Quorvane.Domain/TransportCustody.h"

namespace Quorvane::Domain {

namespace {

// Works for all four record types because each has a RunnerId; null entries are passed over.
template <typename T>
Core::Ref<T> FirstOfRunner(const Core::List<Core::Ref<T>>& records, const Core::Text& runnerId) {
  for (const auto& record : records)
    if (record && record->RunnerId == runnerId) return record;
  return {};
}

}  // namespace

Core::Ref<TransportCustody> TransportCustody::Find(const CompanyState& state, const TransportLeg& leg) {
  TransportCustody custody;
  if (leg.Kind == "shipment") {
    custody.Shipment = FirstOfRunner(state.Shipments, leg.RunnerId);
    // A miss returns null, not an empty custody, so a caller that gets a result can rely on its
    // ticks being those of a real record.
    if (!custody.Shipment) return {};
  } else if (leg.Kind == "gear") {
    custody.Delivery = FirstOfRunner(state.Equipment->Deliveries, leg.RunnerId);
    if (!custody.Delivery) return {};
  } else if (leg.Kind == "caravan") {
    custody.Caravan = FirstOfRunner(state.Logistics->Caravans, leg.RunnerId);
    if (!custody.Caravan) return {};
  } else {
    custody.RefillTrip = FirstOfRunner(state.MedicalLogistics->Trips, leg.RunnerId);
    if (!custody.RefillTrip) return {};
  }
  return Core::Ref<TransportCustody>::New(std::move(custody));
}

}  // namespace Quorvane::Domain
