#pragma once
// EquipmentItem and EquipmentAffix: one item the company owns and the affixes
// rolled on it.
//
// Location and TroopId feed the worn-item index (SimulationIndexes::Worn), so
// their setters raise SimulationIndexes::WornItemVersion whenever the stored
// value changes; the constructor sets them without touching the counter.
#include <cstdint>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class EquipmentAffix {
 public:
  Core::Text Id = "";  // affix id of the affix table
  double Value = 0;
};

class EquipmentItem {
 public:
  Core::Text Id = "";
  Core::Text TemplateId = "";
  Core::Text OwnerId = "";  // owning company

  // "HomeDepot", "Troop" (worn by TroopId in Slot), "ForwardDepot" (at the depot
  // of DepotZone), "Exchange", "Caravan", "OldCamp", "Repair", "Lost", "Retired".
  const Core::Text& Location() const { return location_; }
  void SetLocation(Core::Text value);
  // The wearer while Location is "Troop".
  const Core::Text& TroopId() const { return troopId_; }
  void SetTroopId(Core::Text value);

  Core::Text Slot;               // slot the item occupies on its wearer
  Core::Text StarterForTroopId;  // troop a starter item was issued for
  bool HomeUseOnly = false;
  double Durability = 100;
  double PermanentWear = 0;  // percent; 100 means worn out
  std::int32_t Quality = 0;  // percent added to the template's bonuses
  Core::List<Core::Ref<EquipmentAffix>> Affixes = Core::List<Core::Ref<EquipmentAffix>>::New();
  double MaxDurability = 100;
  double Handling = 0;         // attack-speed fraction of a main-hand weapon
  double Protection = 0;       // flat armour of the item itself
  double WeightReduction = 0;  // fraction taken off the template's weight
  std::int32_t DepotZone = 0;  // zone of the forward depot holding the item
  Core::Text RecipeId;

  // The one test of whether an item works: durability left, not worn out, and not
  // lost, retired or in repair. Items in transit or at the exchange count too.
  bool Functional() const;

 private:
  Core::Text location_ = "HomeDepot";
  Core::Text troopId_;
};

}  // namespace Quorvane::Domain
