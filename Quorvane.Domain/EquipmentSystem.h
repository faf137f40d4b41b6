#pragma once
// EquipmentSystem: the equipment questions the other rules and the screens ask:
// what an item weighs, whether a troop is busy with equipment work, whether a job
// may use a template, what a troop's worn gear adds, and one affix stat's total.
// Stateless; every string comparison is ordinal and case-sensitive.
#include <string_view>

#include "Quorvane.Content/EquipmentTemplate.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentBonuses.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/EquipmentState.h"

namespace Quorvane::Domain {

class EquipmentSystem {
 public:
  EquipmentSystem() = delete;

  // Carried weight: the template's weight less WeightReduction (clamped to -0.5..0.9);
  // 0 for an unknown template.
  static Core::Decimal ItemWeight(const EquipmentItem& item);
  // A troop smithing a craft order or running a gear delivery.
  static bool IsBusy(const EquipmentState& equipment, const Core::Text& troopId);
  // Whether a troop of that job may use the template: listed, unrestricted, the
  // recruit's sword, or a job of the same discipline as a listed one.
  static bool CompatibleJob(const Content::EquipmentTemplate& tmpl, const Core::Text& jobId);
  // What the functional items the troop wears add. A null troop id looks through
  // every item for those worn with a null wearer.
  static EquipmentBonuses GetBonuses(const EquipmentState& equipment, const Core::Text& troopId);
  // Sum of the item's implemented affixes feeding that stat.
  static double AffixTotal(const EquipmentItem& item, std::string_view stat);
};

}  // namespace Quorvane::Domain
