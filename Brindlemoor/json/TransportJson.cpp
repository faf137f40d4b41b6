// Contracts of the transport records: the shipments between the home depot and
// the exchange, and the transport security of every runner's leg on the road.
// No member of this family is ever left out when written.
#include "Brindlemoor/json/CompanyStateJson.h"
#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using Quorvane::Domain::ShipmentState;
using Quorvane::Domain::TransportEncounter;
using Quorvane::Domain::TransportLeg;
using Quorvane::Domain::TransportState;

// Unlike the contracts made with Bound, this one starts from a default-constructed contract and
// registers members one at a time, so no constructor order has to be matched. The compiler can't
// check a name against its member pointer: pairing "ArrivalTick" with ReturnTick would still
// compile if the types agree, and would move the value to the wrong name.
JsonObjectContract<ShipmentState> JsonRecord<ShipmentState>::Create() {
  return JsonObjectContract<ShipmentState>()
      .Property("RunnerId", &ShipmentState::RunnerId)
      .Property("Resource", &ShipmentState::Resource)
      .Property("Amount", &ShipmentState::Amount)
      .Property("ToExchange", &ShipmentState::ToExchange)
      .Property("ArrivalTick", &ShipmentState::ArrivalTick)
      .Property("ReturnTick", &ShipmentState::ReturnTick)
      .Property("Delivered", &ShipmentState::Delivered)
      .Property("StrandedAtExchange", &ShipmentState::StrandedAtExchange);
}

// Legs leads on to the TransportLeg contract below, and a leg's Encounter to the one for
// TransportEncounter. The counters, such as Interceptions and Escapes, are written at 0 too, since
// no entry passes a JsonIgnore.
JsonObjectContract<TransportState> JsonRecord<TransportState>::Create() {
  return JsonObjectContract<TransportState>()
      .Property("DefaultResponse", &TransportState::DefaultResponse)
      .Property("Escorts", &TransportState::Escorts)
      .Property("Legs", &TransportState::Legs)
      .Property("Interceptions", &TransportState::Interceptions)
      .Property("Escapes", &TransportState::Escapes)
      .Property("CrewsCaught", &TransportState::CrewsCaught)
      .Property("EncountersWon", &TransportState::EncountersWon)
      .Property("EscortTarget", &TransportState::EscortTarget);
}

// A field added to the struct needs an entry here as well: without one it is not written, and its
// name in a document is skipped as unknown. Renaming a string has the same effect on documents
// that were saved under the old name, while renaming the C++ member alone leaves the format as it
// was.
JsonObjectContract<TransportLeg> JsonRecord<TransportLeg>::Create() {
  return JsonObjectContract<TransportLeg>()
      .Property("Id", &TransportLeg::Id)
      .Property("Kind", &TransportLeg::Kind)
      .Property("RunnerId", &TransportLeg::RunnerId)
      .Property("Zone", &TransportLeg::Zone)
      .Property("From", &TransportLeg::From)
      .Property("To", &TransportLeg::To)
      .Property("LegTicks", &TransportLeg::LegTicks)
      .Property("Route", &TransportLeg::Route)
      .Property("Response", &TransportLeg::Response)
      .Property("EscortIds", &TransportLeg::EscortIds)
      .Property("OutStartTick", &TransportLeg::OutStartTick)
      .Property("Returning", &TransportLeg::Returning)
      .Property("ReturnStartTick", &TransportLeg::ReturnStartTick)
      .Property("TurnDistance", &TransportLeg::TurnDistance)
      .Property("Threatened", &TransportLeg::Threatened)
      .Property("Escaped", &TransportLeg::Escaped)
      .Property("Refuge", &TransportLeg::Refuge)
      .Property("Orphaned", &TransportLeg::Orphaned)
      .Property("EscortReturnTick", &TransportLeg::EscortReturnTick)
      .Property("Encounter", &TransportLeg::Encounter)
      .Property("Exchange", &TransportLeg::Exchange)
      .Property("Holding", &TransportLeg::Holding)
      .Property("ReturnedResource", &TransportLeg::ReturnedResource)
      .Property("ReturnedAmount", &TransportLeg::ReturnedAmount);
}

// Its enemies are read and written by the enemy contract of the company state.
JsonObjectContract<TransportEncounter> JsonRecord<TransportEncounter>::Create() {
  // StartedTick and EscapeTick are stored as ticks, not as time left, so a saved encounter needs
  // no adjusting for the moment it was written.
  return JsonObjectContract<TransportEncounter>()
      .Property("StartedTick", &TransportEncounter::StartedTick)
      .Property("EscapeTick", &TransportEncounter::EscapeTick)
      .Property("Enemies", &TransportEncounter::Enemies)
      .Property("Home", &TransportEncounter::Home);
}

}  // namespace Brindlemoor
