#pragma once
// AbilitySmithing: which technique a company repair uses, how fast it goes and
// how much permanent wear it adds; the preview of a repair with its iron, time
// and remaining service life, and the player's lines for that preview and for
// a crafting technique's trade-off.
//
// Read only, but for one clean-up: PinnedTarget drops a repair pin whose item
// can no longer be repaired from the smithing state's job list (the next state
// from the server replaces the list anyway). Every comparison is ordinal.
#include <cstdint>
#include <string>

#include "Quorvane.Content/AbilityDefinition.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/RepairPreview.h"
#include "Quorvane.Domain/SmithingState.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

class AbilitySmithing {
 public:
  AbilitySmithing() = delete;

  // The artisan's first repair pin, or null (also without a smithing state).
  static Core::Ref<RepairTechniqueJob> Job(const CompanyState& company, const Core::Text& artisanId);
  // Owned by the company, at the home depot, not worn out and below full durability.
  static bool Repairable(const CompanyState& company, const EquipmentItem& item);
  // The item the artisan is pinned to repair while it is still repairable. A pin
  // whose item is gone or no longer repairable is removed from the job list (the
  // one change a rule makes to the installed state) and null is returned.
  static Core::Ref<EquipmentItem> PinnedTarget(const CompanyState& company, const TroopState& artisan);
  // The job's technique ability; null for a null job or an unknown ability id.
  static const Content::AbilityDefinition* JobTechnique(const RepairTechniqueJob* job);
  // Work-rate and permanent-wear factors of a repair technique; 1 for a plain repair.
  static double RepairRateFactor(const Content::AbilityDefinition* ability);
  static double RepairWearFactor(const Content::AbilityDefinition* ability);
  // The technique of the artisan's pin when the pin is for this item, else null.
  static const Content::AbilityDefinition* RepairMode(const CompanyState& company, const TroopState& artisan,
                                                      const EquipmentItem& item);
  // The repair technique the artisan's standing orders would fire at now, or null.
  static const Content::AbilityDefinition* PredictedMode(std::int64_t now, const CompanyState& company,
                                                         const TroopState& artisan);
  // The item's first field patch, or null.
  static Core::Ref<FieldPatch> PatchOf(const SmithingState& smithing, const Core::Text& itemId);
  // The item's durability without a holding field patch's points.
  static double UnpatchedDurability(const CompanyState& company, const EquipmentItem& item);
  // Some living repair artisan has restoration sense: exact figures can be shown.
  static bool HasRestorationSense(const CompanyState& company, std::int64_t now);
  // What a company repair of the item would restore, need and leave.
  static RepairPreview Preview(std::int64_t now, const CompanyState& company, const EquipmentItem& item);
  // The preview as one line, exact or rounded as its Precise flag says.
  static std::string Describe(const RepairPreview& preview);
  // The crafting queue's line for what a technique costs and gives on an order.
  static std::string Tradeoff(const Content::AbilityDefinition& ability, const CraftOrder& order);
};

}  // namespace Quorvane::Domain
