#include "Quorvane.Domain/EquipmentItem.h"

#include <utility>

#include "Quorvane.Domain/SimulationIndexes.h"

namespace Quorvane::Domain {

// Text equality is ordinal with null equal only to null, which is exactly the
// "changed" test the worn-item index relies on.
void EquipmentItem::SetLocation(Core::Text value) {
  if (value == location_) return;
  SimulationIndexes::WornItemVersion.fetch_add(1);
  location_ = std::move(value);
}

void EquipmentItem::SetTroopId(Core::Text value) {
  if (value == troopId_) return;
  SimulationIndexes::WornItemVersion.fetch_add(1);
  troopId_ = std::move(value);
}

bool EquipmentItem::Functional() const {
  return Durability > 0 && PermanentWear < 100 && location_ != "Lost" && location_ != "Retired" &&
         location_ != "Repair";
}

}  // namespace Quorvane::Domain
