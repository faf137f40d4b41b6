/*
 * Answers equipment questions by looking up template and affix ids in the content tables.
 * GetBonuses does most of the work: it takes candidates from the worn-item index or the full item
 * list, calls AffixTotal for each stat, and applies the main-hand rules and the caps only after
 * all items are summed.
 */
#include "Quorvane.Domain/EquipmentSystem.h"

#include <string>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/SimulationIndexes.h"

namespace Quorvane::Domain {

namespace {

using Content::EquipmentContent;
using Content::EquipmentTemplate;

constexpr double kMinWeightReduction = -0.5;
constexpr double kMaxWeightReduction = 0.9;
constexpr double kHandlingCap = 0.06;
constexpr double kRegenerationCap = 0.3;
constexpr double kWardCap = 0.5;
constexpr double kNeutralWeaponRange = 1;

const EquipmentTemplate* FindTemplate(const Core::Text& templateId) {
  if (templateId.IsNull()) return nullptr;
  return EquipmentContent::Templates().TryGet(templateId.Get());
}

bool Contains(const Core::List<std::string>& list, const std::string& value) {
  for (const auto& entry : list)
    if (entry == value) return true;
  return false;
}

}  // namespace

Core::Decimal EquipmentSystem::ItemWeight(const EquipmentItem& item) {
  const EquipmentTemplate* tmpl = FindTemplate(item.TemplateId);
  if (tmpl == nullptr) return Core::Decimal();
  // A NaN reduction cannot become a decimal; it counts as no reduction rather than
  // failing the whole weight sum of a depot.
  const double reduction = item.WeightReduction != item.WeightReduction
                               ? 0.0
                               : Core::CsClamp(item.WeightReduction, kMinWeightReduction, kMaxWeightReduction);
  // The clamp keeps this factor between 0.1 and 1.5. A template weight of 10 with a reduction of
  // 0.25 gives 7.5; a reduction of -2 is clamped to -0.5 and gives 15.
  return tmpl->Weight * (Core::Decimal(1) - Core::Decimal::FromDouble(reduction));
}

// An order or delivery counts for as long as it stands in its list; completion ticks and the
// Delivered flag are not looked at.
bool EquipmentSystem::IsBusy(const EquipmentState& equipment, const Core::Text& troopId) {
  for (const auto& craft : equipment.Crafts)
    if (craft && craft->SmithId == troopId) return true;
  for (const auto& delivery : equipment.Deliveries)
    if (delivery && delivery->RunnerId == troopId) return true;
  return false;
}

bool EquipmentSystem::CompatibleJob(const EquipmentTemplate& tmpl, const Core::Text& jobId) {
  if (tmpl.Jobs.Count() == 0) return true;
  // Comes after the test for an unrestricted template, so a troop without a job can still use one,
  // and before the id is read.
  if (jobId.IsNull()) return false;
  const std::string& job = jobId.Get();
  if (Contains(tmpl.Jobs, job)) return true;
  if (job == "recruit" && Contains(EquipmentContent::RecruitTemplates(), tmpl.Id)) return true;
  const auto& curricula = Content::AbilityContent::Curricula();
  const auto* own = curricula.TryGet(job);
  if (own == nullptr) return false;
  // A listed job without a curriculum cannot match by discipline and is passed over.
  for (const auto& listed : tmpl.Jobs) {
    const auto* other = curricula.TryGet(listed);
    if (other != nullptr && other->Discipline == own->Discipline) return true;
  }
  return false;
}

// Affix values are added as they are, without the item's quality; an unknown affix id adds
// nothing.
double EquipmentSystem::AffixTotal(const EquipmentItem& item, std::string_view stat) {
  double total = 0;
  for (const auto& affix : item.Affixes) {
    if (!affix || affix->Id.IsNull()) continue;
    const auto* definition = EquipmentContent::Affixes().TryGet(affix->Id.Get());
    if (definition != nullptr && definition->Implemented && definition->Stat == stat) total += affix->Value;
  }
  return total;
}

EquipmentBonuses EquipmentSystem::GetBonuses(const EquipmentState& equipment, const Core::Text& troopId) {
  const Core::List<Core::Ref<EquipmentItem>> candidates =
      troopId.IsNull() ? equipment.Items : SimulationIndexes::Worn(equipment, troopId);

  double damage = 0;
  double armour = 0;
  double production = 0;
  double venom = 0;
  double regeneration = 0;
  double ward = 0;
  const EquipmentItem* mainHand = nullptr;

  for (const auto& ref : candidates) {
    if (!ref) continue;
    const EquipmentItem& item = *ref;
    // The full list also holds items in depots or lost, so this test does the filtering when the
    // troop id is null.
    if (item.Location() != "Troop" || item.TroopId() != troopId || !item.Functional()) continue;
    // The first functional main-hand item in list order wins. It is chosen before the template
    // lookup, so one with an unknown template still takes the place and leaves the troop with
    // neither weapon nor tool, at the neutral range.
    if (mainHand == nullptr && item.Slot == "main-hand") mainHand = &item;

    // The server only sends template ids of the table; an item of any other id
    // adds nothing rather than failing the whole troop.
    const EquipmentTemplate* t = FindTemplate(item.TemplateId);
    if (t == nullptr) continue;
    // Quality scales only the template's share. With quality 20, a template damage of 10 and a
    // damage affix of 3, the item adds 3 + 10 * 1.2 = 15.
    const double q = item.Quality / 100.0;
    damage += AffixTotal(item, "damage") + t->DamageBonus * (1 + q);
    armour += AffixTotal(item, "armor") + t->FlatArmor * (1 + q) + item.Protection;
    production += AffixTotal(item, "production") + t->ProductionBonus * (1 + q);
    if (item.Affixes.Count() > 0) {
      if (item.Slot == "main-hand") venom += AffixTotal(item, "on-hit-condition");
      regeneration += AffixTotal(item, "combat-regeneration");
      ward += AffixTotal(item, "resistance");
    }
  }

  const EquipmentTemplate* mainTemplate = mainHand != nullptr ? FindTemplate(mainHand->TemplateId) : nullptr;
  const bool hasWeapon = mainTemplate != nullptr && EquipmentContent::IsWeapon(Core::Text(mainTemplate->Id));

  EquipmentBonuses bonuses;
  bonuses.DamageBonus = damage;
  bonuses.FlatArmor = armour;
  bonuses.ProductionMultiplier = 1 + production;
  bonuses.HasWeapon = hasWeapon;
  // Both flags can be false: the two starter templates named here are not tools, and an empty hand
  // is neither.
  bonuses.HasTool = mainTemplate != nullptr && !hasWeapon && mainTemplate->Id != "starter-tool" &&
                    mainTemplate->Id != "starter-weapon";
  bonuses.WeaponRange = mainTemplate != nullptr ? mainTemplate->Range : kNeutralWeaponRange;
  // These three stay 0 without a weapon, even if venom was summed from a main-hand item that is
  // not one.
  if (hasWeapon) {
    bonuses.Handling = Core::CsClamp(mainHand->Handling, 0.0, kHandlingCap);
    bonuses.Penetration = EquipmentContent::WeaponPenetration(Core::Text(mainTemplate->Id));
    bonuses.Venom = venom;
  }
  // The caps apply to the troop's total, not to each item: wards of 0.3 and 0.4 sum to 0.7 and are
  // cut to 0.5.
  bonuses.Regeneration = Core::CsMin(kRegenerationCap, regeneration);
  bonuses.Ward = Core::CsMin(kWardCap, ward);
  return bonuses;
}

}  // namespace Quorvane::Domain
