#pragma once
// EquipmentState (CompanyState::Equipment): the items the company owns, crafting
// and repair orders, gear deliveries carried by runners, and smithing.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/WornIndex.h"

namespace Quorvane::Domain {

class CraftOrder {
 public:
  Core::Text Id = "";
  Core::Text SmithId = "";
  Core::Text TemplateId = "";
  std::int64_t CompletesTick = 0;
  double WorkAdjustment = 0;
  Core::Decimal PaidTimber;
  Core::Decimal PaidIron;
  Core::Decimal ProtectedTimber;
  Core::Decimal ProtectedIron;
  Core::Decimal TimberSavings;
  Core::Decimal IronSavings;
  Core::Text Technique;
  std::int64_t SetupTicks = 0;
  std::int64_t TechniqueTicks = 0;
  Core::Decimal ExtraTimber;
  Core::Decimal ExtraIron;
  Core::Text RecipeId;
  Core::Decimal PaidGold;
  Core::Decimal ProtectedGold;
};

class RepairOrder {
 public:
  Core::Text ItemId = "";
  std::int64_t CompletesTick = 0;
};

class GearDelivery {
 public:
  Core::Text ItemId = "";
  Core::Text RunnerId = "";
  Core::Text TroopId;
  Core::Text Slot;
  Core::Text ReturningItemId;
  std::int64_t ArrivalTick = 0;
  std::int64_t ReturnTick = 0;
  bool Delivered = false;
  bool StrandedAtExchange = false;
  Core::Text Purpose = "Equip";
};

class EquipmentState {
 public:
  Core::List<Core::Ref<EquipmentItem>> Items = Core::List<Core::Ref<EquipmentItem>>::New();
  Core::List<Core::Ref<CraftOrder>> Crafts = Core::List<Core::Ref<CraftOrder>>::New();
  Core::List<Core::Ref<RepairOrder>> Repairs = Core::List<Core::Ref<RepairOrder>>::New();
  Core::List<Core::Ref<GearDelivery>> Deliveries = Core::List<Core::Ref<GearDelivery>>::New();
  Core::Set<Core::Text> StarterIssued = Core::Set<Core::Text>::New();
  Core::Map<std::string, double> SmithSkill = Core::Map<std::string, double>::New();
  Core::Ref<SmithingState> Smithing;  // the constructor leaves it unset

  // The worn-item index, filled lazily by SimulationIndexes::Worn. No property:
  // never serialised, and a copy of the state starts without it.
  CacheSlot<WornIndex> WornIndexCache;
};

}  // namespace Quorvane::Domain
