#pragma once
// The gear catalogue: the equipment slots, the item templates, named groups of
// templates, the affixes items can roll and the per-template affix weights.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Content/EquipmentAffixDefinition.h"
#include "Quorvane.Content/EquipmentTemplate.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Content {

class EquipmentContent {
 public:
  EquipmentContent() = delete;

  static const std::vector<std::string>& Slots();
  static const Core::OrderedMap<std::string, EquipmentTemplate>& Templates();
  // Named template groups. The affixes that draw on a group hold this very list.
  static const Core::List<std::string>& Weapons();
  static const Core::List<std::string>& RecruitTemplates();
  static const Core::List<std::string>& ProtectiveTemplates();
  static const Core::List<std::string>& ProductionTools();
  static const Core::List<std::string>& DurableTemplates();
  static const Core::OrderedMap<std::string, EquipmentAffixDefinition>& Affixes();
  // Template id -> (affix id -> weight); carried as data.
  static const Core::OrderedMap<std::string, Core::OrderedMap<std::string, std::int32_t>>& AffixWeights();

  // True exactly for the four weapon templates (case-sensitive); false for null.
  static bool IsWeapon(const Core::Text& templateId);
  // Armour the weapon ignores: 3 for the crossbow, 0 for anything else.
  static double WeaponPenetration(const Core::Text& templateId);
  // The upper-case phrase of one rolled affix on an item card ("KEEN +0.50 DMG").
  static std::string DescribeAffix(std::string_view affixId, double value);
};

}  // namespace Quorvane::Content
