#pragma once
// TransportState (CompanyState::Transport): the runners' legs on the road, the
// encounters they meet, the escorts and the company's danger response.
#include <cstdint>
#include <optional>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EnemyState.h"

namespace Quorvane::Domain {

class TransportEncounter {
 public:
  std::int64_t StartedTick = 0;
  std::int64_t EscapeTick = 0;
  Core::List<Core::Ref<EnemyState>> Enemies = Core::List<Core::Ref<EnemyState>>::New();
  bool Home = false;  // at the home gate
};

// One journey of a runner. Road distances are in zone units from home.
class TransportLeg {
 public:
  Core::Text Id = "";
  Core::Text Kind = "gear";  // "shipment", "gear", "caravan"; anything else is a medical refill
  Core::Text RunnerId = "";
  std::int32_t Zone = 0;     // the outward leg ends here unless To has a value
  double From = 0;           // where the leg starts
  std::optional<double> To;  // where the outward leg ends, when that is not Zone
  std::int64_t LegTicks = 0;
  Core::Text Route = "road";
  Core::Text Response = "continue";
  Core::List<Core::Text> EscortIds = Core::List<Core::Text>::New();
  std::int64_t OutStartTick = 0;
  bool Returning = false;
  std::int64_t ReturnStartTick = 0;
  double TurnDistance = 0;  // where the runner turned back
  bool Threatened = false;
  bool Escaped = false;
  bool Refuge = false;    // sits out at the exchange refuge
  bool Orphaned = false;  // no longer belongs to a carried record
  std::int64_t EscortReturnTick = 0;
  Core::Ref<TransportEncounter> Encounter;  // none unless an encounter is under way
  bool Exchange = false;
  bool Holding = false;
  Core::Text ReturnedResource;
  Core::Decimal ReturnedAmount;
};

class TransportState {
 public:
  Core::Text DefaultResponse = "continue";  // "continue", "return", "reroute"
  // Soldier id -> id of the runner it escorts.
  Core::Map<std::string, Core::Text> Escorts = Core::Map<std::string, Core::Text>::New();
  Core::List<Core::Ref<TransportLeg>> Legs = Core::List<Core::Ref<TransportLeg>>::New();
  std::int32_t Interceptions = 0;
  std::int32_t Escapes = 0;
  std::int32_t CrewsCaught = 0;
  std::int32_t EncountersWon = 0;
  Core::Text EscortTarget = "nearest";  // "nearest", "lowest-health", "strongest"
};

}  // namespace Quorvane::Domain
