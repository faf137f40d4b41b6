/*
 * Forecasts a company repair and words the result for the player. Preview picks one artisan, finds
 * the technique from his pin or, without a pin, from his standing orders, and derives iron, time,
 * wear and service life from the durability to restore. Describe turns that record into text and
 * computes nothing new but its rounding. Pins and patches are read from the company's shared
 * smithing state, which PinnedTarget alone alters here. Tradeoff stands apart and words a crafting
 * order's technique.
 */
#include "Quorvane.Domain/AbilitySmithing.h"

#include <cmath>
#include <limits>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AbilitySystem.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

using Content::AbilityContent;
using Content::AbilityDefinition;
using namespace Core::Literals;

constexpr double kPlainRepairRate = 0.5;     // durability per second
constexpr double kWearPerPoint = 0.02;       // permanent wear (points) per durability restored
constexpr double kServiceSeconds = 3888000;  // 45 days of use for an unworn item
constexpr double kSecondsPerDay = 86400;
constexpr std::int32_t kDefaultPriority = 50;
constexpr std::int64_t kTicksPerSecond = 10;

// decimal(double) for the iron sum. The server never sends a durability that
// cannot become a decimal; should one come, NaN counts as 0 and a value beyond
// the decimal range as the range's end, so that a preview never fails.
Core::Decimal ToDecimal(double v) {
  // Only NaN differs from itself. The two bounds below lie just inside the decimal range, so
  // FromDouble receives only values it can represent.
  if (v != v) return Core::Decimal();
  if (v >= 7.9e28) return Core::Decimal::MaxValue();
  if (v <= -7.9e28) return Core::Decimal::MinValue();
  return Core::Decimal::FromDouble(v);
}

bool IsLivingArtisan(const TroopState& troop) { return troop.Alive() && troop.JobId == "repair-artisan"; }

// The artisan a company repair goes to: living repair artisans, those assigned
// to repair first, then by id (ordinal); the first in list order on a full tie.
const TroopState* CompanyArtisan(const CompanyState& company) {
  const TroopState* best = nullptr;
  for (const auto& ref : company.Troops) {
    if (!ref || !IsLivingArtisan(*ref)) continue;
    const TroopState& troop = *ref;
    if (best == nullptr) {
      best = &troop;
      continue;
    }
    const bool repairing = troop.Assignment == "repair";
    const bool bestRepairing = best->Assignment == "repair";
    // Assignment outranks id: an artisan "b" on repair beats an idle "a". The continue keeps the
    // id comparison from overturning that.
    if (repairing != bestRepairing) {
      if (repairing) best = &troop;
      continue;
    }
    // The strict comparison keeps the earlier troop when ids are equal.
    if (troop.Id() < best->Id()) best = &troop;
  }
  return best;
}

// Takes a fraction and returns the bare number, 0.25 giving "25"; the caller appends the percent
// sign.
std::string Percent(double fraction) { return Core::Format(fraction * 100, "0"); }

// a + b > 0 without the overflow an exact sum of two huge amounts would raise.
bool SumAboveZero(const Core::Decimal& a, const Core::Decimal& b) {
  if (a.Sign() >= 0 && b.Sign() >= 0) return a.Sign() > 0 || b.Sign() > 0;
  if (a.Sign() <= 0 && b.Sign() <= 0) return false;
  return a + b > Core::Decimal();  // opposite signs cannot overflow
}

}  // namespace

Core::Ref<RepairTechniqueJob> AbilitySmithing::Job(const CompanyState& company, const Core::Text& artisanId) {
  const Core::Ref<SmithingState>& smithing = company.Equipment->Smithing;
  if (smithing.IsNull()) return {};
  for (const auto& job : smithing->RepairJobs)
    if (job && job->ArtisanId == artisanId) return job;
  return {};
}

// PinnedTarget relies on this test, so a pin is dropped at its next call once the item is full,
// has left the depot or has reached 100 wear.
bool AbilitySmithing::Repairable(const CompanyState& company, const EquipmentItem& item) {
  return item.OwnerId == company.Id && item.Location() == "HomeDepot" && item.PermanentWear < 100 &&
         item.Durability < item.MaxDurability;
}

Core::Ref<EquipmentItem> AbilitySmithing::PinnedTarget(const CompanyState& company, const TroopState& artisan) {
  const Core::Ref<RepairTechniqueJob> job = Job(company, artisan.Id());
  // Past this test the smithing state is known to exist, since Job returns null without one; the
  // removal below dereferences it on that ground.
  if (job.IsNull()) return {};
  for (const auto& item : company.Equipment->Items) {
    if (!item || !(item->Id == job->ItemId)) continue;
    // The first item with the pinned id settles the matter. If it fails the test, the search stops
    // and control falls through to the removal, just as when no item matches.
    if (Repairable(company, *item)) return item;
    break;
  }
  // The pin has gone stale. The job list is a shared list object of the installed
  // state, so this handle removes the job from the state itself.
  Core::List<Core::Ref<RepairTechniqueJob>> jobs = company.Equipment->Smithing->RepairJobs;
  jobs.Remove(job);
  return {};
}

const AbilityDefinition* AbilitySmithing::JobTechnique(const RepairTechniqueJob* job) {
  if (job == nullptr || job->AbilityId.IsNull()) return nullptr;
  return AbilityContent::Abilities().TryGet(job->AbilityId.Get());
}

double AbilitySmithing::RepairRateFactor(const AbilityDefinition* ability) {
  if (ability == nullptr) return 1;
  // Careful repair slows the work: Power 0.25 gives a factor of 0.75. The cap of 0.9 keeps the
  // factor near 0.1 at the lowest, because Preview divides by it.
  if (ability->Effect == "careful-repair") return 1 - Core::CsClamp(ability->Power, 0.0, 0.9);
  // A negative Power counts as 0, so rapid service cannot come out slower than a plain repair.
  if (ability->Effect == "rapid-service") return 1 + Core::CsMax(ability->Power, 0.0);
  return 1;
}

double AbilitySmithing::RepairWearFactor(const AbilityDefinition* ability) {
  if (ability == nullptr) return 1;
  // Wear is driven by SecondaryPower, not Power. Here the factor may fall to 0, since it is
  // multiplied and never used as a divisor.
  if (ability->Effect == "careful-repair") return 1 - Core::CsClamp(ability->SecondaryPower, 0.0, 1.0);
  if (ability->Effect == "rapid-service") return 1 + Core::CsMax(ability->SecondaryPower, 0.0);
  return 1;
}

const AbilityDefinition* AbilitySmithing::RepairMode(const CompanyState& company, const TroopState& artisan,
                                                     const EquipmentItem& item) {
  const Core::Ref<RepairTechniqueJob> job = Job(company, artisan.Id());
  // Null has several causes: no pin, a pin on another item, or a pin whose technique is unknown.
  // Preview calls Job again to tell the first from the others.
  if (job.IsNull() || !(job->ItemId == item.Id)) return nullptr;
  return JobTechnique(job.Get());
}

// Filters the active abilities one by one and keeps the best candidate so far. It only forecasts:
// no stamina is spent and no cooldown is set.
const AbilityDefinition* AbilitySmithing::PredictedMode(std::int64_t now, const CompanyState& company,
                                                        const TroopState& artisan) {
  const AbilityState& a = *artisan.Abilities;
  const bool rapid = company.Equipment->Smithing->RapidService;
  const AbilityDefinition* best = nullptr;
  std::int32_t bestPriority = 0;
  for (const auto& id : a.Active) {
    if (id.IsNull() || !a.Known.Contains(id)) continue;
    const AbilityDefinition* ability = AbilityContent::Abilities().TryGet(id.Get());
    if (ability == nullptr || !ability->Supported) continue;
    // Careful repair is open at any time, rapid service only while the company's RapidService flag
    // is set.
    if (!(ability->Effect == "careful-repair" || (ability->Effect == "rapid-service" && rapid))) continue;
    // A null entry in the orders counts as no order.
    const Core::Ref<AbilityOrder>* entry = a.Orders.TryGet(id.Get());
    const AbilityOrder* order = entry != nullptr && *entry ? entry->Get() : nullptr;
    // Without an order the ability passes as enabled, its trigger is not examined, and the default
    // priority applies further down.
    if (order != nullptr) {
      if (!order->Enabled) continue;
      const Core::Text& trigger = order->Trigger;
      // A null trigger is accepted as well; "injured", "self-injured" and "cluster" rule the
      // technique out for repair work.
      if (!(trigger.IsNull() || trigger == "working" || trigger == "always" || trigger == "pressure")) continue;
    }
    // A cooldown of 120 blocks at tick 119 and no longer at tick 120.
    if (a.Cooldowns.GetOr(id.Get(), 0) > now) continue;
    // Written as a negated >= so that a NaN on either side refuses the technique.
    if (!(a.Stamina >= ability->Cost)) continue;
    if (!AbilitySystem::HasPrerequisite(company, artisan, *ability)) continue;
    const std::int32_t priority = order != nullptr ? order->Priority : kDefaultPriority;
    // Lower numbers win: priority 40 beats 50. At equal priority the smaller id wins, so the
    // result does not depend on the order of the active list.
    if (best == nullptr || priority < bestPriority || (priority == bestPriority && ability->Id < best->Id)) {
      best = ability;
      bestPriority = priority;
    }
  }
  return best;
}

// Expired patches are returned too, so a caller that needs a holding patch must test Expired
// itself, as UnpatchedDurability does.
Core::Ref<FieldPatch> AbilitySmithing::PatchOf(const SmithingState& smithing, const Core::Text& itemId) {
  for (const auto& patch : smithing.Patches)
    if (patch && patch->ItemId == itemId) return patch;
  return {};
}

double AbilitySmithing::UnpatchedDurability(const CompanyState& company, const EquipmentItem& item) {
  const Core::Ref<SmithingState>& smithing = company.Equipment->Smithing;
  if (smithing.IsNull()) return item.Durability;
  const Core::Ref<FieldPatch> patch = PatchOf(*smithing, item.Id);
  if (patch.IsNull() || patch->Expired) return item.Durability;
  // An item at 60 with a 25-point patch counts as 35. The floor covers a patch that holds more
  // points than the item has left.
  return Core::CsMax(0.0, item.Durability - patch->Points);
}

bool AbilitySmithing::HasRestorationSense(const CompanyState& company, std::int64_t now) {
  // One artisan with the sense is enough, and it need not be the one who would do the repair.
  // Passing the company makes Value demand the ability's tool as well.
  for (const auto& troop : company.Troops)
    if (troop && IsLivingArtisan(*troop) && AbilitySystem::Value(&company, *troop, "restoration-sense", now) > 0)
      return true;
  return false;
}

RepairPreview AbilitySmithing::Preview(std::int64_t now, const CompanyState& company, const EquipmentItem& item) {
  const TroopState* artisan = CompanyArtisan(company);

  RepairPreview preview;
  // Points lent by a patch count as still to be restored: maximum 100, durability 60 and a
  // 25-point patch give 65 points, not 40. Every later figure builds on this one.
  preview.Points = Core::CsMax(0.0, item.MaxDurability - UnpatchedDurability(company, item));
  // Efficiency saves at most half the iron; without a living artisan the full price is shown.
  const double h = artisan != nullptr
                       ? Core::CsClamp(AbilitySystem::Value(&company, *artisan, "repair-efficiency", now), 0.0, 0.5)
                       : 0.0;
  // For 40 points the base is 2 iron, and an efficiency of 0.25 brings it to 1.5.
  preview.Iron = ToDecimal(preview.Points) * 0.05_m * (Core::Decimal(1) - ToDecimal(h));

  const AbilityDefinition* mode = nullptr;
  if (artisan != nullptr) {
    mode = RepairMode(company, *artisan, item);
    // Standing orders are consulted only when the artisan has no pin at all. A pin on another item
    // leaves the mode null, and the repair is previewed as plain.
    if (mode == nullptr && Job(company, artisan->Id()).IsNull()) mode = PredictedMode(now, company, *artisan);
  }
  // 40 points take 80 s in a plain repair and 160 s at a rate factor of 0.5.
  preview.Seconds = preview.Points / (RepairRateFactor(mode) * kPlainRepairRate);
  // 40 points add 0.8 points of permanent wear in a plain repair.
  preview.PermanentWearAdded = RepairWearFactor(mode) * preview.Points * kWearPerPoint;
  const double wearResistance = EquipmentSystem::AffixTotal(item, "wear-resistance");
  // Wear of 10 plus 0.8 added leaves 89.2% of the full service time, about 40 days without
  // resistance. The divisor's floor of 0.5 lets resistance at most double that time.
  preview.ServiceSeconds = Core::CsMax(0.0, 100 - item.PermanentWear - preview.PermanentWearAdded) / 100 *
                           kServiceSeconds / Core::CsMax(0.5, 1 - wearResistance);
  // A null name makes Describe leave out the technique in parentheses.
  preview.Technique = mode != nullptr ? Core::Text(mode->Name) : Core::Text();
  preview.Precise = HasRestorationSense(company, now);
  return preview;
}

std::string AbilitySmithing::Describe(const RepairPreview& preview) {
  if (preview.Precise) {
    std::string line = "Company repair: " + Core::Format(preview.Points, "0.##") + " durability, " +
                       Core::Format(preview.Iron, "0.###") + " iron, " + Core::Format(preview.Seconds, "0") + " s";
    if (!preview.Technique.IsNull()) line += " (" + Core::InvariantLower(preview.Technique.Get()) + ")";
    return line + ", +" + Core::Format(preview.PermanentWearAdded, "0.##") + "% permanent wear; " +
           Core::Format(preview.ServiceSeconds / kSecondsPerDay, "0.0") + " days of use left after.";
  }
  // Rounded up to the next half unit. Only an iron amount near the decimal range's
  // end cannot be doubled; it is shown as it is.
  Core::Decimal iron = preview.Iron;
  // For example 1.2 doubles to 2.4, rises to 3 and is shown as 1.5. On overflow the assignment
  // never happens, so iron keeps its starting value.
  try {
    iron = Core::Decimal::Ceiling(preview.Iron * 2) / 2;
  } catch (const Core::OverflowError&) {
  }
  // Halves go to the even minute, so 150 s reads as 2 min; anything that rounds to 0 is shown as
  // 1.
  const double minutes = Core::CsMax(1, Core::RoundHalfEven(preview.Seconds / 60));
  // Rounded down to a multiple of five, hence the plus sign in the text: 43.9 days reads as "40+",
  // and less than five as "0+".
  const double days = std::floor(preview.ServiceSeconds / kSecondsPerDay / 5) * 5;
  return "Company repair: about " + Core::Format(iron, "0.#") + " iron and " + Core::Format(minutes, "0") +
         " min; roughly " + Core::Format(days, "0") + "+ days of use left (Restoration sense gives exact figures).";
}

std::string AbilitySmithing::Tradeoff(const AbilityDefinition& ability, const CraftOrder& order) {
  std::string line;
  // Zero prints nothing. A gain in time needs no sign added, since a negative number brings its
  // own minus; 50 ticks read as "+5 s work".
  if (order.TechniqueTicks != 0) {
    if (order.TechniqueTicks > 0) line += "+";
    line += Core::ToText(order.TechniqueTicks / kTicksPerSecond) + " s work, ";
  }
  // The sum decides whether the phrase appears, but both amounts are then printed, even if one is
  // zero.
  if (SumAboveZero(order.ExtraTimber, order.ExtraIron))
    line += Core::Format(order.ExtraTimber, "0.##") + " extra timber and " + Core::Format(order.ExtraIron, "0.##") +
            " extra iron, ";

  // Each branch chooses which ability number to show. Percent suits fractions, so lighten-fit with
  // Power 0.3 reads 15 to 30%, while fast-quench prints plain points. The 60% of long-forging is
  // fixed text that does not follow the ability's data. An unlisted effect shows the ability's
  // name.
  const std::string& effect = ability.Effect;
  if (effect == "fit-plates")
    line += Percent(ability.SecondaryPower) + "% chance a second protection draw replaces a worse first.";
  else if (effect == "fast-quench")
    line += "initial maximum durability rolls " + Core::Format(ability.SecondaryPower, "0.#") + " points lower.";
  else if (effect == "lighten-fit")
    line += "rolls " + Percent(ability.Power * 0.5) + "\u2013" + Percent(ability.Power) + "% lighter, giving up " +
            Percent(ability.SecondaryPower) + "% of the weight cut as a share of base armor.";
  else if (effect == "long-forging")
    line += "60% chance a second quality draw replaces a worse first.";
  else if (effect == "balance-weapon")
    line += Percent(ability.SecondaryPower) + "% chance a second handling draw replaces a worse first.";
  else if (effect == "reinforce-seams")
    line += Percent(ability.Power) + "% chance a second initial-durability draw replaces a worse first.";
  else if (effect == "deliberate-finish")
    line += Percent(ability.SecondaryPower) + "% chance a second quality draw replaces a worse first.";
  else
    line += ability.Name;
  return line;
}

}  // namespace Quorvane::Domain
