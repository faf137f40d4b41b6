// Item texts: the names of templates and items, the exceptional tag, affix
// lines, an item's effective stats and their one-line text, where an item is,
// the status of a runner's transport leg, the route suffix of a gear swap, and
// whether an item may go into a troop's slot now. They read only the shown
// state and the catalogue, and never send an order.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/company/ItemTexts.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EquipmentSystem.h"

namespace Brindlemoor {

namespace {

using Quorvane::Content::EquipmentContent;
using Quorvane::Content::EquipmentTemplate;
using Quorvane::Core::Format;
using Quorvane::Core::InvariantUpper;
using Item = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>;
using Troop = Quorvane::Core::Ref<Quorvane::Domain::TroopState>;

// Gives null for an id the catalogue lacks, so callers have to test the result. The id is copied
// because the lookup is given a std::string.
const EquipmentTemplate* FindTemplate(std::string_view templateId) {
  return EquipmentContent::Templates().TryGet(std::string(templateId));
}

// An unknown template counts as one-handed, so a worn item of that kind does not block the
// off-hand in CanPlaceGear.
bool TwoHandedTemplate(std::string_view templateId) {
  const EquipmentTemplate* tmpl = FindTemplate(templateId);
  return tmpl != nullptr && tmpl->TwoHanded;
}

}  // namespace

std::string GearName(std::string_view templateId) {
  const EquipmentTemplate* tmpl = FindTemplate(templateId);
  // An entry with an empty name falls back to the id as well, so a row does not go without a name.
  if (tmpl != nullptr && !tmpl->Name.empty()) return tmpl->Name;
  return std::string(templateId);
}

std::string ItemName(const Item& item) {
  if (!item->RecipeId.IsNullOrEmpty()) return Quorvane::Content::CraftRecipeContent::Name(item->RecipeId);
  return GearName(item->TemplateId);
}

// The separator belongs to the tag, so it can be appended to a name as it is.
std::string ZivurUvuv::ExceptionalTag(const Item& item) const { return Exceptional(item) ? " / EXCEPTIONAL" : ""; }

std::string AffixText(const std::vector<std::pair<std::string, double>>& affixes) {
  if (affixes.empty()) return "NO AFFIXES";
  std::string line;
  for (std::size_t i = 0; i < affixes.size(); ++i) {
    if (i > 0) line += ", ";
    line += EquipmentContent::DescribeAffix(affixes[i].first, affixes[i].second);
  }
  return line;
}

// Copies the item's affixes into pairs and uses the overload above, so both forms read the same.
std::string AffixText(const Item& item) {
  std::vector<std::pair<std::string, double>> affixes;
  for (const auto& affix : item->Affixes) affixes.emplace_back(affix->Id.Get(), affix->Value);
  return AffixText(affixes);
}

ItemStatValues ItemStats(const Item& item) {
  using Quorvane::Domain::EquipmentSystem;
  // The state may name a template the catalogue lacks: its base values count as 0.
  static const EquipmentTemplate none;
  const EquipmentTemplate* found = FindTemplate(item->TemplateId);
  const EquipmentTemplate& tmpl = found != nullptr ? *found : none;
  // Quality scales the template's base values only; affixes and the item's
  // own protection add unscaled.
  const double quality = 1 + static_cast<double>(item->Quality) / 100;
  ItemStatValues stats;
  // With quality 20 the factor is 1.2: a template damage of 5 and a damage affix of 1.5 give 1.2 *
  // 5 + 1.5 = 7.5. Scaling the sum instead would give 7.8.
  stats.Damage = quality * tmpl.DamageBonus + EquipmentSystem::AffixTotal(*item, "damage");
  stats.Armor = quality * tmpl.FlatArmor + EquipmentSystem::AffixTotal(*item, "armor") + item->Protection;
  stats.Production = quality * tmpl.ProductionBonus + EquipmentSystem::AffixTotal(*item, "production");
  return stats;
}

std::string StatText(double damage, double armor, double production, bool signedText) {
  std::string line;
  // value decides whether the part appears and carries the sign, shown is the number printed. They
  // differ for production, stored as a fraction: 0.05 is tested as 0.05 and printed as "5%
  // output".
  const auto part = [&](double value, double shown, std::string_view pattern, std::string_view unit) {
    // Written as "not greater", so a NaN is left out like a zero.
    if (!(std::abs(value) > 0.005)) return;
    if (!line.empty()) line += ", ";
    // Only gains need help, as a negative number prints its own minus.
    if (signedText && value > 0) line += '+';
    line += Format(shown, pattern);
    line += unit;
  };
  part(damage, damage, "0.#", " damage");
  part(armor, armor, "0.#", " armor");
  part(production, production * 100, "0", "% output");
  return line;
}

// Turns the item's location into words for the list rows.
std::string ZivurUvuv::Custody(const Item& item) const {
  const std::string& location = item->Location();
  if (location == "Troop") {
    for (const auto& troop : State->Troops) {
      if (troop->Id() != item->TroopId()) continue;
      return "Worn by " + (troop->Name.IsNullOrEmpty() ? std::string("a troop") : troop->Name.Get());
    }
    // The item says it is worn, but its troop is not in the state: the text stays general.
    return "Worn by a troop";
  }
  if (location == "HomeDepot") return "Home depot";
  if (location == "Exchange") return "At the exchange";
  if (location == "ForwardDepot") return "Zone " + Quorvane::Core::ToText(item->DepotZone) + " forward depot";
  if (location == "Caravan") return "With a supply caravan";
  // A location without wording of its own is still shown, in humanized form.
  return Humanize(location);
}

// Describes the first transport leg of this runner, or gives an empty text if there is none. A
// returning leg on the route "off-road" with one escort yields " / OFF-ROAD / RETURNING / 1
// ESCORT". The leading separator lets callers append it directly.
std::string ZivurUvuv::TransportNote(std::string_view runnerId) const {
  for (const auto& leg : State->Transport->Legs) {
    if (leg->RunnerId != runnerId) continue;
    std::string status;
    // Several flags can be set at once and the first match wins, so the order ranks them. An
    // encounter hides everything else, and a leg that is both returning and threatened reads as
    // returning. SAFE is what remains when no flag is set.
    if (leg->Encounter) {
      status = leg->Encounter->Home ? "CAUGHT AT THE HOME GATE" : "INTERCEPTED";
      status += " BY " + Quorvane::Core::ToText(leg->Encounter->Enemies.Count()) + " / ESCAPE " +
                Remaining(leg->Encounter->EscapeTick);
    } else if (leg->Holding) {
      status = "WAITING FOR THE GATE TO CLEAR";
    } else if (leg->Refuge) {
      status = "REFUGE";
    } else if (leg->Orphaned) {
      status = "CARRIER LOST";
    } else if (leg->Returning) {
      status = leg->Escaped ? "ESCAPED, RETURNING" : "RETURNING";
    } else if (leg->Threatened) {
      status = "EXPOSED / " + InvariantUpper(leg->Response);
    } else {
      status = "SAFE";
    }
    std::string note = " / " + InvariantUpper(leg->Route) + " / " + status;
    const std::size_t escorts = leg->EscortIds.Count();
    if (escorts > 0) note += " / " + Quorvane::Core::ToText(escorts) + (escorts == 1 ? " ESCORT" : " ESCORTS");
    return note;
  }
  return "";
}

// The off-road choice counts only beyond zone 0. At zone 0 the suffix is empty even while
// SwapOffRoad is on.
std::string ZivurUvuv::RouteSuffix() const { return State->Zone > 0 && GearView->SwapOffRoad ? ":off-road" : ""; }

// GearList sorts by this and DrawGearList colours by it. A null item or troop simply gives false,
// which lets both call it with no troop selected.
bool ZivurUvuv::CanPlaceGear(const Item& item, const Troop& troop, std::string_view slotId) const {
  if (!item || !troop) return false;
  if (item->Location() != "HomeDepot") return false;
  // Wear of 100 is refused, 99.9 still passes.
  if (!(item->PermanentWear < 100)) return false;
  const EquipmentTemplate* tmpl = FindTemplate(item->TemplateId);
  if (tmpl == nullptr || tmpl->Slot != slotId) return false;
  if (!Quorvane::Domain::EquipmentSystem::CompatibleJob(*tmpl, troop->JobId)) return false;
  // Only gear worn by this same troop can stand in the way. An item already in the wanted slot is
  // no obstacle, so a swap of one main-hand weapon for another is allowed.
  for (const auto& worn : State->Equipment->Items) {
    if (worn->Location() != "Troop" || worn->TroopId() != troop->Id()) continue;
    // The two hand rules mirror each other: a two-handed item is refused while the off-hand is in
    // use, and an off-hand item is refused while the main hand holds a two-handed one.
    if (tmpl->TwoHanded && worn->Slot == "off-hand") return false;
    if (slotId == "off-hand" && worn->Slot == "main-hand" && TwoHandedTemplate(worn->TemplateId)) return false;
  }
  return true;
}

}  // namespace Brindlemoor
