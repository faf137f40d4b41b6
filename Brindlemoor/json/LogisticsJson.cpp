// Contracts of the logistics records: forward depot stock, stock orders,
// caravan trips and the depot rules, the medic-pouch refill records, and the
// stock transfer, the one record of the family the client writes.
#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using Quorvane::Domain::CaravanTrip;
using Quorvane::Domain::ForwardDepotStock;
using Quorvane::Domain::LogisticsState;
using Quorvane::Domain::MedicalLogisticsState;
using Quorvane::Domain::MedicalRefillPolicy;
using Quorvane::Domain::MedicalRefillTrip;
using Quorvane::Domain::MedicUsage;
using Quorvane::Domain::StockOrder;
using Quorvane::Domain::StockTransfer;

// Each Property call pairs a JSON name with a pointer to the field and returns the contract, so
// the calls chain. The name is a string of its own: renaming a C++ field leaves the document as it
// is, while changing the string means that documents already written no longer match.
JsonObjectContract<LogisticsState> JsonRecord<LogisticsState>::Create() {
  // The first six members carry no ignore rule and are written even when zero or empty. The three
  // with WhenNull vanish while null, the two counters at the end while they hold their default. A
  // counter at 0 therefore looks the same in the document as one that was never there, and both
  // must mean the same to a reader.
  return JsonObjectContract<LogisticsState>()
      .Property("Depots", &LogisticsState::Depots)
      .Property("Orders", &LogisticsState::Orders)
      .Property("Caravans", &LogisticsState::Caravans)
      .Property("Posts", &LogisticsState::Posts)
      .Property("CaravansDelivered", &LogisticsState::CaravansDelivered)
      .Property("StockWeightLost", &LogisticsState::StockWeightLost)
      .Property("Priority", &LogisticsState::Priority, JsonIgnore::WhenNull)
      .Property("Reserves", &LogisticsState::Reserves, JsonIgnore::WhenNull)
      .Property("AutoRecall", &LogisticsState::AutoRecall, JsonIgnore::WhenNull)
      .Property("AutoRecalls", &LogisticsState::AutoRecalls, JsonIgnore::WhenDefault)
      .Property("TransfersDelivered", &LogisticsState::TransfersDelivered, JsonIgnore::WhenDefault);
}

// Neither Stock nor Protected has an ignore rule, so a depot that holds nothing still appears with
// all three members.
JsonObjectContract<ForwardDepotStock> JsonRecord<ForwardDepotStock>::Create() {
  return JsonObjectContract<ForwardDepotStock>()
      .Property("Zone", &ForwardDepotStock::Zone)
      .Property("Stock", &ForwardDepotStock::Stock)
      .Property("Protected", &ForwardDepotStock::Protected);
}

// The targets for timber and iron come after the route, as the server declares them.
JsonObjectContract<StockOrder> JsonRecord<StockOrder>::Create() {
  // Food, Gold and Medical are written even at zero, Timber and Iron only when they differ from
  // their default. An order with Food 40, Timber 5 and Iron 0 has a member for food and one for
  // timber, but none for iron.
  return JsonObjectContract<StockOrder>()
      .Property("Zone", &StockOrder::Zone)
      .Property("Enabled", &StockOrder::Enabled)
      .Property("Food", &StockOrder::Food)
      .Property("Gold", &StockOrder::Gold)
      .Property("Medical", &StockOrder::Medical)
      .Property("Route", &StockOrder::Route)
      .Property("Timber", &StockOrder::Timber, JsonIgnore::WhenDefault)
      .Property("Iron", &StockOrder::Iron, JsonIgnore::WhenDefault);
}

// The first twelve members are written for each trip, whatever their values. Only the last three
// can be missing, so a trip with a default source, no items and no automatic flag is written with
// those twelve alone.
JsonObjectContract<CaravanTrip> JsonRecord<CaravanTrip>::Create() {
  // Items goes by null and not by emptiness: a value that is present but holds nothing is still
  // written, which keeps it distinct from null.
  return JsonObjectContract<CaravanTrip>()
      .Property("Id", &CaravanTrip::Id)
      .Property("RunnerId", &CaravanTrip::RunnerId)
      .Property("Kind", &CaravanTrip::Kind)
      .Property("Zone", &CaravanTrip::Zone)
      .Property("Route", &CaravanTrip::Route)
      .Property("Cargo", &CaravanTrip::Cargo)
      .Property("Protected", &CaravanTrip::Protected)
      .Property("LoadedWeight", &CaravanTrip::LoadedWeight)
      .Property("ArrivalTick", &CaravanTrip::ArrivalTick)
      .Property("ReturnTick", &CaravanTrip::ReturnTick)
      .Property("Delivered", &CaravanTrip::Delivered)
      .Property("Refuge", &CaravanTrip::Refuge)
      .Property("SourceZone", &CaravanTrip::SourceZone, JsonIgnore::WhenDefault)
      .Property("Items", &CaravanTrip::Items, JsonIgnore::WhenNull)
      .Property("Auto", &CaravanTrip::Auto, JsonIgnore::WhenDefault);
}

// No member has an ignore rule, so a state without policies, trips or usage still names all three,
// unlike Priority and Reserves in LogisticsState.
JsonObjectContract<MedicalLogisticsState> JsonRecord<MedicalLogisticsState>::Create() {
  return JsonObjectContract<MedicalLogisticsState>()
      .Property("Policies", &MedicalLogisticsState::Policies)
      .Property("Trips", &MedicalLogisticsState::Trips)
      .Property("Usage", &MedicalLogisticsState::Usage);
}

// Enabled is a member like the others and does not decide whether they are written. A policy that
// is switched off keeps its threshold, load and route in the document and has them again when it
// is switched back on.
JsonObjectContract<MedicalRefillPolicy> JsonRecord<MedicalRefillPolicy>::Create() {
  return JsonObjectContract<MedicalRefillPolicy>()
      .Property("Enabled", &MedicalRefillPolicy::Enabled)
      .Property("Threshold", &MedicalRefillPolicy::Threshold)
      .Property("Load", &MedicalRefillPolicy::Load)
      .Property("Route", &MedicalRefillPolicy::Route)
      .Property("Emergency", &MedicalRefillPolicy::Emergency);
}

// SourceZone is written here even at its default, whereas CaravanTrip leaves it out, so the two
// trip contracts cannot be swapped or merged without changing the documents.
JsonObjectContract<MedicalRefillTrip> JsonRecord<MedicalRefillTrip>::Create() {
  // Amount, ProtectedAmount and OriginalAmount are three stored values; this contract derives none
  // from the others, so code that changes one has to keep the rest in step itself. The same goes
  // for MedicId and AdditionalMedicIds, which are kept as separate members.
  return JsonObjectContract<MedicalRefillTrip>()
      .Property("Id", &MedicalRefillTrip::Id)
      .Property("RunnerId", &MedicalRefillTrip::RunnerId)
      .Property("MedicId", &MedicalRefillTrip::MedicId)
      .Property("AdditionalMedicIds", &MedicalRefillTrip::AdditionalMedicIds)
      .Property("SourceZone", &MedicalRefillTrip::SourceZone)
      .Property("Amount", &MedicalRefillTrip::Amount)
      .Property("ProtectedAmount", &MedicalRefillTrip::ProtectedAmount)
      .Property("OriginalAmount", &MedicalRefillTrip::OriginalAmount)
      .Property("Zone", &MedicalRefillTrip::Zone)
      .Property("ArrivalTick", &MedicalRefillTrip::ArrivalTick)
      .Property("ReturnTick", &MedicalRefillTrip::ReturnTick)
      .Property("Delivered", &MedicalRefillTrip::Delivered)
      .Property("Refuge", &MedicalRefillTrip::Refuge);
}

// Both members are written even at zero, so a Level of 0 is on record and not merely absent.
JsonObjectContract<MedicUsage> JsonRecord<MedicUsage>::Create() {
  return JsonObjectContract<MedicUsage>().Property("Level", &MedicUsage::Level).Property("Rate", &MedicUsage::Rate);
}

// Written as the value of the "transfer-stock" order: all eight members, always,
// the amounts with the fraction digits they hold. The server never sends one,
// but the contract reads like any other.
JsonObjectContract<StockTransfer> JsonRecord<StockTransfer>::Create() {
  // The lack of ignore rules is what keeps all eight members present. A WhenDefault on Timber or
  // Iron, as StockOrder has, would drop a zero amount from the order. The sequence differs from
  // StockOrder too: here both come before Route.
  return JsonObjectContract<StockTransfer>()
      .Property("To", &StockTransfer::To)
      .Property("Food", &StockTransfer::Food)
      .Property("Gold", &StockTransfer::Gold)
      .Property("Medical", &StockTransfer::Medical)
      .Property("Timber", &StockTransfer::Timber)
      .Property("Iron", &StockTransfer::Iron)
      .Property("Items", &StockTransfer::Items)
      .Property("Route", &StockTransfer::Route);
}

}  // namespace Brindlemoor
