/*
 * Builds the constant enemy tables on first use and hands out const references to them. The rows
 * are written by hand, except for the growth figures, which come from a formula, and the faction
 * tables, which are derived from the role table by grouping it on faction and slot. That grouping
 * also checks the rows: two roles in one slot of a faction stop the build with an exception.
 * Template ids are the keys that tie the separate tables together.
 */
#include "Quorvane.Content/EnemyContent.h"

#include <stdexcept>

#include "Quorvane.Content/KeyedTable.h"

namespace Quorvane::Content {

namespace {

// Built on first use in this order: the growth tables, the templates and the
// small per-template tables, the roles, the roles by faction, the fractions.
struct Tables {
  std::array<double, 13> firstGrowth{};
  std::array<double, 13> secondGrowth{};
  std::vector<EnemyDefinition> templates;
  Core::OrderedMap<std::string, double> armor;
  Core::OrderedMap<std::string, std::pair<double, double>> guardPairs;
  Core::OrderedMap<std::string, EnemyRoleDefinition> roles;
  Core::OrderedMap<std::string, Core::OrderedMap<EnemySlot, EnemyRoleDefinition>> factionRoles;
  Core::OrderedMap<std::string, double> fractions;

  Tables() {
    for (std::int32_t wave = 0; wave < 13; ++wave) {
      // Growth is called while the tables are under construction, so it must stay a pure
      // calculation and never read Data().
      firstGrowth[static_cast<std::size_t>(wave)] = EnemyContent::Growth(wave, 0.1, 4, 0.05);
      secondGrowth[static_cast<std::size_t>(wave)] = EnemyContent::Growth(wave, 0.1, 4, 0.05);
    }

    // Id, Name, Health, Damage, Speed, AttackSeconds.
    templates = {
        {"venom-spitter", "Venom spitter", 21, 1, 0.6, 3}, {"brood-tender", "Brood tender", 28, 1, 0.5, 3},
        {"spore-caller", "Spore caller", 25, 1, 0.5, 3},   {"hollow-arbalist", "Hollow arbalist", 24, 1, 0.55, 3},
        {"hollow-cantor", "Hollow cantor", 28, 1, 0.5, 3}, {"chain-hexer", "Chain hexer", 25, 1, 0.5, 3},
    };
    // The armor, guard pair and fraction tables have entries for a few templates only. A lookup
    // for "blightling" finds nothing in them, so readers must allow for a missing key.
    armor.Set("ironhide", 3);
    armor.Set("husk-guard", 3);
    guardPairs.Set("husk-guard", {0.6, 4});

    // TemplateId, Faction, Slot, Behavior, Range, CooldownSeconds, Power, SecondaryPower, DurationSeconds, Radius.
    roles = KeyedTable(
        std::vector<EnemyRoleDefinition>{
            {"blightling", "Blighted Brood", EnemySlot::Light, "melee", 1, 0, 0, 0, 0, 0},
            {"ironhide", "Blighted Brood", EnemySlot::Heavy, "melee", 1, 0, 0, 0, 0, 0},
            {"venom-spitter", "Blighted Brood", EnemySlot::Ranged, "ranged-poison", 2, 4, 1, 1, 4, 0},
            {"brood-tender", "Blighted Brood", EnemySlot::Support, "heal-ally", 2, 4, 6, 0, 0, 16},
            {"spore-caller", "Blighted Brood", EnemySlot::Disruptor, "area-dot", 2, 8, 1.5, 0, 4, 1},
            {"hollow-soldier", "Hollow Host", EnemySlot::Light, "melee", 1, 0, 0, 0, 0, 0},
            {"husk-guard", "Hollow Host", EnemySlot::Heavy, "melee", 1, 0, 0, 0, 0, 0},
            {"hollow-arbalist", "Hollow Host", EnemySlot::Ranged, "ranged-direct", 3, 4, 2.5, 0, 0, 0},
            {"hollow-cantor", "Hollow Host", EnemySlot::Support, "empower-allies", 2, 6, 0.2, 0, 6, 16},
            {"chain-hexer", "Hollow Host", EnemySlot::Disruptor, "stun", 2, 8, 0, 0, 1.5, 0},
        },
        &EnemyRoleDefinition::TemplateId);

    // A faction name must match the text in the role rows exactly. A role with any other faction
    // would stay in roles but appear in no faction table.
    for (const char* faction : {"Blighted Brood", "Hollow Host"}) {
      Core::OrderedMap<EnemySlot, EnemyRoleDefinition> bySlot;
      for (const auto& [templateId, role] : roles) {
        if (role.Faction != faction) continue;
        // TryAdd refuses a slot that is already taken, where an overwrite would silently drop a
        // role. With five rows per faction and five slots, no clash also means that no slot is
        // empty.
        if (!bySlot.TryAdd(role.Slot, role)) {
          throw std::logic_error("duplicate enemy slot " + EnemySlotName(role.Slot) + " in " + faction);
        }
      }
      factionRoles.Set(faction, std::move(bySlot));
    }

    fractions.Set("ironhide", 0.35);
    fractions.Set("husk-guard", 0.35);
    fractions.Set("chain-hexer", 0.25);
  }
};

// If the constructor throws, the static stays unbuilt: the exception reaches the caller and the
// next call tries again.
const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

const std::array<double, 13>& EnemyContent::FirstGrowth() { return Data().firstGrowth; }
const std::array<double, 13>& EnemyContent::SecondGrowth() { return Data().secondGrowth; }
const std::vector<EnemyDefinition>& EnemyContent::Templates() { return Data().templates; }
const Core::OrderedMap<std::string, double>& EnemyContent::Armor() { return Data().armor; }
const Core::OrderedMap<std::string, std::pair<double, double>>& EnemyContent::GuardPairs() { return Data().guardPairs; }
const Core::OrderedMap<std::string, EnemyRoleDefinition>& EnemyContent::Roles() { return Data().roles; }
const Core::OrderedMap<std::string, Core::OrderedMap<EnemySlot, EnemyRoleDefinition>>& EnemyContent::FactionRoles() {
  return Data().factionRoles;
}
const Core::OrderedMap<std::string, double>& EnemyContent::Fractions() { return Data().fractions; }

// Grows linearly up to the start wave, then adds a quadratic part. With 0.1, 4 and 0.05, wave 4
// gives 1.4, wave 6 gives 1.6 + 2 × 0.1 = 1.8, and wave 12 gives 2.2 + 8 × 0.4 = 5.4.
double EnemyContent::Growth(std::int32_t wave, double linear, std::int32_t start, double quadratic) {
  // In 64 bits, so that no pair of ints overflows.
  const std::int64_t past = static_cast<std::int64_t>(wave) - start;
  // Without the floor at 0, waves before the start would gain too, as the square of a negative
  // distance is positive.
  const double e = past > 0 ? static_cast<double>(past) : 0.0;
  return (wave * linear + 1) + e * (quadratic * e);
}

}  // namespace Quorvane::Content
