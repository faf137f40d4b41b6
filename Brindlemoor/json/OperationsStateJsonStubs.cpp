// Placeholder contracts, replaced record by record as the contracts are written.
#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

JsonObjectContract<Quorvane::Domain::ConstructionState> JsonRecord<Quorvane::Domain::ConstructionState>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::FacilitySite> JsonRecord<Quorvane::Domain::FacilitySite>::Create() { return {}; }
JsonObjectContract<Quorvane::Domain::GatheringSites> JsonRecord<Quorvane::Domain::GatheringSites>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::WorkQueueState> JsonRecord<Quorvane::Domain::WorkQueueState>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::MedicalWorkState> JsonRecord<Quorvane::Domain::MedicalWorkState>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::LogisticsState> JsonRecord<Quorvane::Domain::LogisticsState>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::ShipmentState> JsonRecord<Quorvane::Domain::ShipmentState>::Create() { return {}; }
JsonObjectContract<Quorvane::Domain::TransportState> JsonRecord<Quorvane::Domain::TransportState>::Create() {
  return {};
}
// The empty braces give back a contract on which neither Property nor Bound has been called, so it
// names no member of the record.
JsonObjectContract<Quorvane::Domain::MedicalLogisticsState>
JsonRecord<Quorvane::Domain::MedicalLogisticsState>::Create() {
  return {};
}
// JsonRecord is fully specialised for this record, so the definition carries no template line and
// counts as an ordinary function. A program may hold just one definition of it, which means a
// written contract has to take the place of this one, not stand beside it.
JsonObjectContract<Quorvane::Domain::NationalCompanyState>
JsonRecord<Quorvane::Domain::NationalCompanyState>::Create() {
  return {};
}
// The signature stays the same when a real contract is written. The body then either chains
// Property calls on a default-constructed contract or passes a list of JsonParam entries to Bound.
JsonObjectContract<Quorvane::Domain::EvacuationState> JsonRecord<Quorvane::Domain::EvacuationState>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::WithdrawalState> JsonRecord<Quorvane::Domain::WithdrawalState>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::WithdrawalLeg> JsonRecord<Quorvane::Domain::WithdrawalLeg>::Create() { return {}; }
JsonObjectContract<Quorvane::Domain::GatheringCycle> JsonRecord<Quorvane::Domain::GatheringCycle>::Create() {
  return {};
}
JsonObjectContract<Quorvane::Domain::StockTransfer> JsonRecord<Quorvane::Domain::StockTransfer>::Create() { return {}; }

}  // namespace Brindlemoor
