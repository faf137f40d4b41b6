#include "Quorvane.Domain/AbilityThreat.h"

#include <cmath>
#include <cstddef>

#include "Quorvane.Domain/EnemyState.h"

namespace Quorvane::Domain {

namespace {

// The factor 0.5^((now - ThreatTick) / 100) once the record is older than now,
// else 1. The tick difference wraps as the server's unchecked subtraction does.
double DecayFactor(const EnemyState& enemy, std::int64_t now) {
  if (!(enemy.ThreatTick < now)) return 1;
  const auto elapsed =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(enemy.ThreatTick));
  return std::pow(0.5, static_cast<double>(elapsed) / 100);
}

// What Peek makes of a decayed value.
double Counted(double v) { return v >= 0.5 ? v : 0; }

}  // namespace

double AbilityThreat::Lookup(const EnemyState& enemy, const Core::Text& troopId) {
  for (const auto& entry : enemy.Threat)
    if (entry && entry->TroopId == troopId) return entry->Value;
  return 0;
}

double AbilityThreat::Peek(const EnemyState& enemy, const Core::Text& troopId, std::int64_t now) {
  double v = Lookup(enemy, troopId);
  if (enemy.ThreatTick < now) v = v * DecayFactor(enemy, now);
  return Counted(v);
}

Core::Text AbilityThreat::Leader(const EnemyState& enemy, std::int64_t now) {
  // Each entry counts with the threat of its troop's first entry (as Peek reads
  // it). A later entry of the same troop has that same value and id, so it can
  // never take the lead: only first entries are weighed, and whether an entry is
  // the first of its troop is asked only when its own value would lead.
  const bool decays = enemy.ThreatTick < now;
  const double factor = decays ? DecayFactor(enemy, now) : 1;
  const auto& entries = enemy.Threat.Items();
  const ThreatEntry* leader = nullptr;
  double best = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    const ThreatEntry& entry = *entries[i];
    const double c = Counted(decays ? entry.Value * factor : entry.Value);
    if (!(c > 0)) continue;
    if (leader != nullptr && !(c > best) && !(c == best && entry.TroopId < leader->TroopId)) continue;
    bool first = true;
    for (std::size_t j = 0; j < i && first; ++j)
      if (entries[j] && entries[j]->TroopId == entry.TroopId) first = false;
    if (!first) continue;
    leader = &entry;
    best = c;
  }
  return leader != nullptr ? leader->TroopId : Core::Text();
}

}  // namespace Quorvane::Domain
