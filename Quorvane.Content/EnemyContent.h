#pragma once
// Enemies come in two factions, "Blighted Brood" and "Hollow Host", each with
// five roles (light and heavy melee, ranged, support, disruptor). Holds the six
// enemy templates beyond the four base ones (GameContent joins them into its
// enemy table), the role of every template, the roles of each faction by slot,
// small per-template tables and the growth by wave. Apart from the templates,
// no rule of the client reads these; they are carried as data.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Content/EnemyDefinition.h"
#include "Quorvane.Content/EnemyRoleDefinition.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class EnemyContent {
 public:
  EnemyContent() = delete;

  // Growth(wave, 0.1, 4, 0.05) for the waves 0 to 12.
  static const std::array<double, 13>& FirstGrowth();
  static const std::array<double, 13>& SecondGrowth();
  // venom-spitter, brood-tender, spore-caller, hollow-arbalist, hollow-cantor, chain-hexer.
  static const std::vector<EnemyDefinition>& Templates();
  static const Core::OrderedMap<std::string, double>& Armor();
  static const Core::OrderedMap<std::string, std::pair<double, double>>& GuardPairs();
  // The ten roles, keyed by TemplateId.
  static const Core::OrderedMap<std::string, EnemyRoleDefinition>& Roles();
  // Faction -> its five roles by slot.
  static const Core::OrderedMap<std::string, Core::OrderedMap<EnemySlot, EnemyRoleDefinition>>& FactionRoles();
  static const Core::OrderedMap<std::string, double>& Fractions();

  // 1 + wave × linear + e × (quadratic × e), where e = wave − start when that is
  // positive and 0 otherwise.
  static double Growth(std::int32_t wave, double linear, std::int32_t start, double quadratic);
};

}  // namespace Quorvane::Content
