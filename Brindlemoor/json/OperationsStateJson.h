/*
 * Ties each record type to its JSON contract through a full specialisation of JsonRecord, whose
 * static Create builds that contract. Generic code can thus reach the contract from the type
 * alone. A specialisation has to be declared before anything in the same source file makes the
 * compiler instantiate JsonRecord for that type, so sources that use these contracts need this
 * header first. The Create functions are ordinary functions, not templates; their bodies stand in
 * source files, those for logistics and national service among them, without a template prefix.
 */
#pragma once
// JSON contracts of the second half of the company state document: works
// (construction, sites, gathering, the work queue, medical work), logistics,
// transport and shipments, national service, evacuation and withdrawal, and
// the stock-transfer order value.
#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/ConstructionState.h"
#include "Quorvane.Domain/EvacuationState.h"
#include "Quorvane.Domain/FacilitySite.h"
#include "Quorvane.Domain/GatheringCycle.h"
#include "Quorvane.Domain/GatheringSites.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/MedicalLogisticsState.h"
#include "Quorvane.Domain/MedicalWorkState.h"
#include "Quorvane.Domain/NationalCompanyState.h"
#include "Quorvane.Domain/StockTransfer.h"
#include "Quorvane.Domain/TransportState.h"
#include "Quorvane.Domain/WithdrawalLeg.h"
#include "Quorvane.Domain/WithdrawalState.h"
#include "Quorvane.Domain/WorkQueueState.h"

namespace Brindlemoor {

// --- Works ---

template <>
struct JsonRecord<Quorvane::Domain::ConstructionState> {
  // The contract is returned by value, so the caller owns it and no lifetime is tied to this
  // struct, which has no data of its own.
  static JsonObjectContract<Quorvane::Domain::ConstructionState> Create();
};

// A specialisation holds for exactly one type. It does not carry over to a class derived from that
// type or to a record that contains it, so each record has its own.
template <>
struct JsonRecord<Quorvane::Domain::ConstructionProject> {
  static JsonObjectContract<Quorvane::Domain::ConstructionProject> Create();
};

// A type added to this list also needs a Create body in exactly one source file. Without one, the
// first use fails at link time; with two, the linker finds a duplicate definition.
template <>
struct JsonRecord<Quorvane::Domain::ConstructionPhaseTechnique> {
  static JsonObjectContract<Quorvane::Domain::ConstructionPhaseTechnique> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::FacilitySite> {
  static JsonObjectContract<Quorvane::Domain::FacilitySite> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::GatheringSites> {
  static JsonObjectContract<Quorvane::Domain::GatheringSites> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::SiteBatch> {
  static JsonObjectContract<Quorvane::Domain::SiteBatch> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::GatheringCycle> {
  static JsonObjectContract<Quorvane::Domain::GatheringCycle> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::WorkQueueState> {
  static JsonObjectContract<Quorvane::Domain::WorkQueueState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::QueuedWork> {
  static JsonObjectContract<Quorvane::Domain::QueuedWork> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalWorkState> {
  static JsonObjectContract<Quorvane::Domain::MedicalWorkState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalBatch> {
  static JsonObjectContract<Quorvane::Domain::MedicalBatch> Create();
};

// --- Logistics ---

template <>
struct JsonRecord<Quorvane::Domain::LogisticsState> {
  // LogisticsJson.cpp and NationalJson.cpp include only this header, and take from it the complete
  // domain types that their pointers to members need. Dropping a domain include here can therefore
  // break those sources.
  static JsonObjectContract<Quorvane::Domain::LogisticsState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::ForwardDepotStock> {
  static JsonObjectContract<Quorvane::Domain::ForwardDepotStock> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::StockOrder> {
  // Can leave out timber and iron, which the StockTransfer contract further down always writes,
  // although both records name the same five resources.
  static JsonObjectContract<Quorvane::Domain::StockOrder> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::CaravanTrip> {
  static JsonObjectContract<Quorvane::Domain::CaravanTrip> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalLogisticsState> {
  // Stands apart from LogisticsState: neither contract names the other as a member, so each has to
  // be attached by whatever record holds it.
  static JsonObjectContract<Quorvane::Domain::MedicalLogisticsState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalRefillPolicy> {
  static JsonObjectContract<Quorvane::Domain::MedicalRefillPolicy> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalRefillTrip> {
  static JsonObjectContract<Quorvane::Domain::MedicalRefillTrip> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicUsage> {
  static JsonObjectContract<Quorvane::Domain::MedicUsage> Create();
};

// --- Transport and shipments ---

template <>
struct JsonRecord<Quorvane::Domain::ShipmentState> {
  static JsonObjectContract<Quorvane::Domain::ShipmentState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::TransportState> {
  static JsonObjectContract<Quorvane::Domain::TransportState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::TransportLeg> {
  static JsonObjectContract<Quorvane::Domain::TransportLeg> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::TransportEncounter> {
  static JsonObjectContract<Quorvane::Domain::TransportEncounter> Create();
};

// --- National service ---

template <>
struct JsonRecord<Quorvane::Domain::NationalCompanyState> {
  // Changing which members this contract lists changes the saved document, while this declaration
  // stays the same; the header alone does not show such a change.
  static JsonObjectContract<Quorvane::Domain::NationalCompanyState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::TourEnrollment> {
  static JsonObjectContract<Quorvane::Domain::TourEnrollment> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::NationalDonation> {
  static JsonObjectContract<Quorvane::Domain::NationalDonation> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::NationalCourierTrip> {
  static JsonObjectContract<Quorvane::Domain::NationalCourierTrip> Create();
};

// --- Evacuation and withdrawal ---

template <>
struct JsonRecord<Quorvane::Domain::EvacuationState> {
  // The order of the specialisations in this header is free. Each one only declares a function and
  // none uses another's contract, so a state may stand before the records it contains.
  static JsonObjectContract<Quorvane::Domain::EvacuationState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::EvacuationConvoy> {
  static JsonObjectContract<Quorvane::Domain::EvacuationConvoy> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::EvacuationTotals> {
  static JsonObjectContract<Quorvane::Domain::EvacuationTotals> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::ArmyWithdrawalEntry> {
  static JsonObjectContract<Quorvane::Domain::ArmyWithdrawalEntry> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::WithdrawalState> {
  static JsonObjectContract<Quorvane::Domain::WithdrawalState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::WithdrawalOrder> {
  // Create takes no arguments and has the same form in each specialisation. Code that calls it for
  // a type parameter depends on this, so a different name or an added parameter would stop that
  // code from compiling for this type.
  static JsonObjectContract<Quorvane::Domain::WithdrawalOrder> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::WithdrawalLeg> {
  static JsonObjectContract<Quorvane::Domain::WithdrawalLeg> Create();
};

// --- The stock-transfer order value, written by the client ---

template <>
struct JsonRecord<Quorvane::Domain::StockTransfer> {
  // Describes the value of an order and not a part of the saved state, but takes the same form as
  // the rest, so the same generic code can write and read it.
  static JsonObjectContract<Quorvane::Domain::StockTransfer> Create();
};

}  // namespace Brindlemoor
