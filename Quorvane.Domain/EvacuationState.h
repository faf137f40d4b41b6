#pragma once
// Evacuation from a fallen nation: the commitment, the convoys, the old camp
// left behind and what arrived and was lost.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class EvacuationConvoy {
 public:
  Core::Text Id = "";
  std::int64_t DepartedTick = 0;
  std::int64_t ArrivalTick = 0;
  Core::Text Stage = "";  // evacuation stage of the march
  Core::List<Core::Ref<TroopState>> Troops = Core::List<Core::Ref<TroopState>>::New();
  Core::Map<std::string, Core::Decimal> Cargo = Core::Map<std::string, Core::Decimal>::New();
  Core::Map<std::string, Core::Decimal> ProtectedCargo = Core::Map<std::string, Core::Decimal>::New();
  Core::List<Core::Text> ItemIds = Core::List<Core::Text>::New();
};

class ArmyWithdrawalEntry {
 public:
  Core::Text TroopId = "";
  Core::Text Name = "";
  bool Survived = false;
  std::int64_t ArrivalTick = 0;
  bool Reunited = false;
};

class EvacuationTotals {
 public:
  std::int32_t PersonnelArrived = 0;
  std::int32_t PersonnelLostOnMarch = 0;
  std::int32_t PersonnelLostAtDeadline = 0;
  std::int32_t ArmyLosses = 0;
  Core::Decimal CargoArrived;
  Core::Decimal CargoLostOnMarch;
  Core::Decimal GoodsLostAtDeadline;
  std::int32_t ItemsLost = 0;
};

class EvacuationState {
 public:
  bool Committed = false;
  Core::Text Destination = "";  // destination nation id
  std::int64_t CommittedTick = 0;
  // The headquarters has moved: the new camp is home, the old one is OldCamp.
  bool Relocated = false;
  std::int64_t EstablishedTick = 0;
  Core::List<Core::Ref<EvacuationConvoy>> Convoys = Core::List<Core::Ref<EvacuationConvoy>>::New();
  // The camp left in the fallen nation. Starts null: a company state holds an
  // evacuation state, so creating a camp here would recurse.
  Core::Ref<CompanyState> OldCamp;
  Core::Text OldCampOutcome = "";
  Core::List<Core::Ref<ArmyWithdrawalEntry>> ArmyWithdrawal = Core::List<Core::Ref<ArmyWithdrawalEntry>>::New();
  bool DeadlineSettled = false;
  Core::Ref<EvacuationTotals> Totals = Core::Ref<EvacuationTotals>::New();
};

}  // namespace Quorvane::Domain
