#pragma once
// Item names and stats: pure functions of an item and the catalogue.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/EquipmentItem.h"

namespace Brindlemoor {

// An item's effective stats, computed on demand (ItemStats).
struct ItemStatValues {
  double Damage = 0;
  double Armor = 0;
  double Production = 0;
};

// The template's name, else the id itself.
std::string GearName(std::string_view templateId);
// The recipe's name for a crafted item, else GearName of its template.
std::string ItemName(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item);
// The affix phrases joined by ", ", or "NO AFFIXES".
std::string AffixText(const std::vector<std::pair<std::string, double>>& affixes);
std::string AffixText(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item);
// Effective damage, armour and production: quality scales the template's
// base values; affixes and the item's own protection add unscaled.
ItemStatValues ItemStats(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item);
// "1.2 damage, 0.4 armor, 5% output": the parts beyond +-0.005; signed puts
// "+" before gains (the difference between two items).
std::string StatText(double damage, double armor, double production, bool signedText);

}  // namespace Brindlemoor
