// Contracts of the evacuation and withdrawal records. "oldCamp" holds a whole
// company state, read and written by the company state's own contract, so the
// document recurses through it as deep as its JSON goes (the document's
// nesting limit bounds that). No member of this family is ever left out.
#include "Brindlemoor/json/CompanyStateJson.h"
#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using Quorvane::Domain::ArmyWithdrawalEntry;
using Quorvane::Domain::EvacuationConvoy;
using Quorvane::Domain::EvacuationState;
using Quorvane::Domain::EvacuationTotals;
using Quorvane::Domain::WithdrawalLeg;
using Quorvane::Domain::WithdrawalOrder;
using Quorvane::Domain::WithdrawalState;

// Building this contract only records how to reach each member. The company state's contract is
// fetched later, when an "oldCamp" object is read or written, so the two can refer to each other
// without one's first-use construction re-entering the other's.
JsonObjectContract<EvacuationState> JsonRecord<EvacuationState>::Create() {
  // Totals is the one Fill member, so it gets bit 0 of the slot's filled mask. The first "totals"
  // object sets that bit and is read straight into the record the constructor made, provided
  // nothing else holds it. A second one finds the bit set and is read into a new record that
  // replaces the first. This equals an ordinary read only while the constructor sets Totals to a
  // plain new EvacuationTotals.
  return JsonObjectContract<EvacuationState>()
      .Property("Committed", &EvacuationState::Committed)
      .Property("Destination", &EvacuationState::Destination)
      .Property("CommittedTick", &EvacuationState::CommittedTick)
      .Property("Relocated", &EvacuationState::Relocated)
      .Property("EstablishedTick", &EvacuationState::EstablishedTick)
      .Property("Convoys", &EvacuationState::Convoys)
      .Property("OldCamp", &EvacuationState::OldCamp)
      .Property("OldCampOutcome", &EvacuationState::OldCampOutcome)
      .Property("ArmyWithdrawal", &EvacuationState::ArmyWithdrawal)
      .Property("DeadlineSettled", &EvacuationState::DeadlineSettled)
      .Property("Totals", &EvacuationState::Totals, JsonRecordDefault::Fill);
}

// Its troops are read and written by the troop contract of the company state.
JsonObjectContract<EvacuationConvoy> JsonRecord<EvacuationConvoy>::Create() {
  // The convoy's troops are whole records in the JSON, but its items are given by id only, so the
  // item records have to come from elsewhere.
  return JsonObjectContract<EvacuationConvoy>()
      .Property("Id", &EvacuationConvoy::Id)
      .Property("DepartedTick", &EvacuationConvoy::DepartedTick)
      .Property("ArrivalTick", &EvacuationConvoy::ArrivalTick)
      .Property("Stage", &EvacuationConvoy::Stage)
      .Property("Troops", &EvacuationConvoy::Troops)
      .Property("Cargo", &EvacuationConvoy::Cargo)
      .Property("ProtectedCargo", &EvacuationConvoy::ProtectedCargo)
      .Property("ItemIds", &EvacuationConvoy::ItemIds);
}

JsonObjectContract<EvacuationTotals> JsonRecord<EvacuationTotals>::Create() {
  // Needs to stay a record set member by member for EvacuationState's Fill to work in place: with
  // a constructor-bound contract BeginFill returns null and the totals are read into a new record.
  // A failure halfway throws out of the whole read, so half-filled totals are never returned.
  return JsonObjectContract<EvacuationTotals>()
      .Property("PersonnelArrived", &EvacuationTotals::PersonnelArrived)
      .Property("PersonnelLostOnMarch", &EvacuationTotals::PersonnelLostOnMarch)
      .Property("PersonnelLostAtDeadline", &EvacuationTotals::PersonnelLostAtDeadline)
      .Property("ArmyLosses", &EvacuationTotals::ArmyLosses)
      .Property("CargoArrived", &EvacuationTotals::CargoArrived)
      .Property("CargoLostOnMarch", &EvacuationTotals::CargoLostOnMarch)
      .Property("GoodsLostAtDeadline", &EvacuationTotals::GoodsLostAtDeadline)
      .Property("ItemsLost", &EvacuationTotals::ItemsLost);
}

JsonObjectContract<ArmyWithdrawalEntry> JsonRecord<ArmyWithdrawalEntry>::Create() {
  // TroopId and Name are both written, and a read sets each from its own member without comparing
  // them.
  return JsonObjectContract<ArmyWithdrawalEntry>()
      .Property("TroopId", &ArmyWithdrawalEntry::TroopId)
      .Property("Name", &ArmyWithdrawalEntry::Name)
      .Property("Survived", &ArmyWithdrawalEntry::Survived)
      .Property("ArrivalTick", &ArmyWithdrawalEntry::ArrivalTick)
      .Property("Reunited", &ArmyWithdrawalEntry::Reunited);
}

JsonObjectContract<WithdrawalState> JsonRecord<WithdrawalState>::Create() {
  // Mode is here and in WithdrawalOrder as well; each is read from its own object, and setting one
  // leaves the other as it is.
  return JsonObjectContract<WithdrawalState>()
      .Property("Mode", &WithdrawalState::Mode)
      .Property("Fallbacks", &WithdrawalState::Fallbacks)
      .Property("TriggerKind", &WithdrawalState::TriggerKind)
      .Property("TriggerThreshold", &WithdrawalState::TriggerThreshold)
      .Property("Stationed", &WithdrawalState::Stationed)
      .Property("Current", &WithdrawalState::Current);
}

JsonObjectContract<WithdrawalOrder> JsonRecord<WithdrawalOrder>::Create() {
  return JsonObjectContract<WithdrawalOrder>()
      .Property("FromZone", &WithdrawalOrder::FromZone)
      .Property("Destination", &WithdrawalOrder::Destination)
      .Property("Automatic", &WithdrawalOrder::Automatic)
      .Property("Mode", &WithdrawalOrder::Mode)
      .Property("StartedTick", &WithdrawalOrder::StartedTick)
      .Property("Stage", &WithdrawalOrder::Stage);
}

JsonObjectContract<WithdrawalLeg> JsonRecord<WithdrawalLeg>::Create() {
  // "stage" also occurs in the order and in the convoy. The names do not clash, because a key is
  // looked up only among the members of the record whose object is open.
  return JsonObjectContract<WithdrawalLeg>()
      .Property("Stage", &WithdrawalLeg::Stage)
      .Property("RemainingTicks", &WithdrawalLeg::RemainingTicks)
      .Property("DelayedTicks", &WithdrawalLeg::DelayedTicks)
      .Property("Carry", &WithdrawalLeg::Carry)
      .Property("ImpairedTicks", &WithdrawalLeg::ImpairedTicks);
}

}  // namespace Brindlemoor
