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

template <>
struct JsonRecord<Quorvane::Domain::ConstructionState> {
  static JsonObjectContract<Quorvane::Domain::ConstructionState> Create();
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
struct JsonRecord<Quorvane::Domain::WorkQueueState> {
  static JsonObjectContract<Quorvane::Domain::WorkQueueState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalWorkState> {
  static JsonObjectContract<Quorvane::Domain::MedicalWorkState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::LogisticsState> {
  static JsonObjectContract<Quorvane::Domain::LogisticsState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::ShipmentState> {
  static JsonObjectContract<Quorvane::Domain::ShipmentState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::TransportState> {
  static JsonObjectContract<Quorvane::Domain::TransportState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::MedicalLogisticsState> {
  static JsonObjectContract<Quorvane::Domain::MedicalLogisticsState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::NationalCompanyState> {
  static JsonObjectContract<Quorvane::Domain::NationalCompanyState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::EvacuationState> {
  static JsonObjectContract<Quorvane::Domain::EvacuationState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::WithdrawalState> {
  static JsonObjectContract<Quorvane::Domain::WithdrawalState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::WithdrawalLeg> {
  static JsonObjectContract<Quorvane::Domain::WithdrawalLeg> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::GatheringCycle> {
  static JsonObjectContract<Quorvane::Domain::GatheringCycle> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::StockTransfer> {
  static JsonObjectContract<Quorvane::Domain::StockTransfer> Create();
};

}  // namespace Brindlemoor
