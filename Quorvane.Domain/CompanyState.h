#pragma once
// CompanyState: the root of one company's state as the server sends it, with
// one sub-state for every part of the game, and ShipmentState, a runner's
// shipment between the home depot and the exchange.
//
// A state is decoded whole on the network task (constructor, then one set per
// property present in the reply), handed to the main thread and from then on
// only read. A member whose default is none may be null in a received state;
// the nullable types read null as empty. States have reference identity:
// nothing compares them by value.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/CommandResult.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/ConstructionState.h"
#include "Quorvane.Domain/EnemyState.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/EvacuationState.h"
#include "Quorvane.Domain/FacilitySite.h"
#include "Quorvane.Domain/FinalStandState.h"
#include "Quorvane.Domain/FormationState.h"
#include "Quorvane.Domain/GameCommand.h"
#include "Quorvane.Domain/GameEvent.h"
#include "Quorvane.Domain/GatheringSites.h"
#include "Quorvane.Domain/KennelState.h"
#include "Quorvane.Domain/LegacyState.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/MedicalLogisticsState.h"
#include "Quorvane.Domain/MedicalWorkState.h"
#include "Quorvane.Domain/NationalCompanyState.h"
#include "Quorvane.Domain/RecruitCandidate.h"
#include "Quorvane.Domain/ReportState.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/TerritoryState.h"
#include "Quorvane.Domain/TransportState.h"
#include "Quorvane.Domain/TroopState.h"
#include "Quorvane.Domain/WithdrawalState.h"
#include "Quorvane.Domain/WorkQueueState.h"

namespace Quorvane::Domain {

// A runner's shipment between the home depot and the exchange.
class ShipmentState {
 public:
  Core::Text RunnerId = "";
  Core::Text Resource = "food";
  Core::Decimal Amount;
  bool ToExchange = false;  // true: home depot to exchange; false: exchange to home
  std::int64_t ArrivalTick = 0;
  std::int64_t ReturnTick = 0;  // the runner is back home
  bool Delivered = false;
  bool StrandedAtExchange = false;
};

class CompanyState {
 public:
  Core::Text Id = "";  // path segment of the company's API addresses
  Core::Text Name = "";
  std::int64_t Revision = 0;
  std::int32_t Generation = 0;
  // "Preparation", "Setup", "Defending", "FinalStand", "Recovering" or "Defeated".
  Core::Text Phase = "Preparation";
  std::int32_t Zone = 0;  // 0 is the home zone
  std::int32_t Wave = 0;  // the last wave; the next is Wave + 1
  bool Qualified = false;
  Core::Set<std::int32_t> ClearedZones = Core::Set<std::int32_t>::New();
  Core::List<Core::Ref<FinalAssaultState>> PendingFinalAssaults = Core::List<Core::Ref<FinalAssaultState>>::New();
  std::int64_t NextWaveTick = 0;
  std::int64_t SetupUntilTick = 0;
  std::int32_t Kills = 0;
  std::int32_t Losses = 0;
  std::int32_t Desertions = 0;
  std::int32_t Valor = 0;
  std::int64_t LastCombatTick = 0;
  Core::List<Core::Ref<TroopState>> Troops = Core::List<Core::Ref<TroopState>>::New();
  Core::List<Core::Ref<EnemyState>> Enemies = Core::List<Core::Ref<EnemyState>>::New();
  Core::Map<std::string, Core::Decimal> Depot = Core::Map<std::string, Core::Decimal>::New();
  Core::Map<std::string, Core::Decimal> Exchange = Core::Map<std::string, Core::Decimal>::New();  // "gold": the purse
  Core::List<Core::Text> Facilities = {"depot", "training-area"};
  Core::List<Core::Ref<FacilitySite>> Sites = Core::List<Core::Ref<FacilitySite>>::New();
  Core::List<Core::Ref<GameEvent>> Events = Core::List<Core::Ref<GameEvent>>::New();  // oldest first
  Core::Map<std::string, Core::Ref<CommandResult>> CommandResults =
      Core::Map<std::string, Core::Ref<CommandResult>>::New();
  Core::Map<std::string, Core::Ref<GameCommand>> AcceptedCommandPayloads =
      Core::Map<std::string, Core::Ref<GameCommand>>::New();
  Core::List<Core::Text> CommandReceiptOrder = Core::List<Core::Text>::New();
  Core::List<Core::Ref<ShipmentState>> Shipments = Core::List<Core::Ref<ShipmentState>>::New();
  Core::List<Core::Ref<RecruitCandidate>> Candidates = Core::List<Core::Ref<RecruitCandidate>>::New();
  std::int64_t NextCandidateTick = 0;
  // Per resource, the protected part of the home stock (not donatable).
  Core::Map<std::string, Core::Decimal> RecoveryProtected = Core::Map<std::string, Core::Decimal>::New();
  Core::Ref<EquipmentState> Equipment = Core::Ref<EquipmentState>::New();
  Core::Ref<MedicalWorkState> MedicalWork = Core::Ref<MedicalWorkState>::New();
  Core::Ref<MedicalLogisticsState> MedicalLogistics = Core::Ref<MedicalLogisticsState>::New();
  Core::Ref<ConstructionState> Construction = Core::Ref<ConstructionState>::New();
  Core::Ref<FormationState> Formation = Core::Ref<FormationState>::New();
  Core::Ref<CompanyDisplay> Display;
  Core::Set<Core::Text> ProvenMethods = Core::Set<Core::Text>::New();
  Core::Ref<FinalStandState> FinalStand = Core::Ref<FinalStandState>::New();
  Core::Ref<TerritoryState> Territory = Core::Ref<TerritoryState>::New();
  Core::Ref<ReportState> Report = Core::Ref<ReportState>::New();
  Core::Ref<LegacyState> Legacy = Core::Ref<LegacyState>::New();
  Core::Ref<TransportState> Transport = Core::Ref<TransportState>::New();
  Core::Ref<KennelState> Kennel = Core::Ref<KennelState>::New();
  Core::Ref<WithdrawalState> Withdrawal = Core::Ref<WithdrawalState>::New();
  Core::Ref<NationalCompanyState> National = Core::Ref<NationalCompanyState>::New();
  Core::Text Allegiance = "";  // nation id; "" when none
  Core::Ref<EvacuationState> Evacuation = Core::Ref<EvacuationState>::New();
  Core::Ref<LogisticsState> Logistics = Core::Ref<LogisticsState>::New();
  Core::Ref<WorkQueueState> WorkQueue;
  Core::List<Core::Ref<PendingAreaCast>> PendingAreas;
  Core::Ref<GatheringSites> Gathering;

  // The troop index of SimulationIndexes::FindTroop, built on the first lookup.
  // No property: never serialised, and a copy of the state starts without it.
  CacheSlot<TroopIndex> TroopIndexCache;
};

}  // namespace Quorvane::Domain
