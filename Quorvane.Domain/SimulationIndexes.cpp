#include "Quorvane.Domain/SimulationIndexes.h"

#include <cstdint>

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

Core::Ref<TroopState> SimulationIndexes::Scan(const Core::List<Core::Ref<TroopState>>& troops,
                                              const Core::Text& troopId) {
  for (const auto& troop : troops) {
    // A missing entry is no troop; it must not match the id "" through the
    // default record that a null reference reads as.
    if (troop && troop->Id() == troopId) return troop;
  }
  return {};
}

Core::Ref<TroopState> SimulationIndexes::FindTroop(const CompanyState& company, const Core::Text& troopId) {
  if (troopId.IsNull()) return Scan(company.Troops, troopId);

  TroopIndex& index = company.TroopIndexCache.GetOrCreate();
  const std::int64_t changeVersion = TroopIdVersion.load();
  const auto& troops = company.Troops;
  const bool stale = !index.SourceList.SameAs(troops) || index.SourceListVersion != ListVersion(troops) ||
                     index.SourceChangeVersion != changeVersion;
  if (stale) {
    index.ById.Clear();
    for (const auto& troop : troops) {
      if (!troop || troop->Id().IsNull()) continue;
      index.ById.TryAdd(troop->Id().Get(), troop);  // the first troop with an id wins
    }
    index.SourceList = troops;
    index.SourceListVersion = ListVersion(troops);
    index.SourceChangeVersion = changeVersion;
  }
  return index.ById.GetOr(troopId.Get());
}

}  // namespace Quorvane::Domain
