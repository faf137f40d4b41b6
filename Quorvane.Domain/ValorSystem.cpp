/*
 * Answers read-only questions about a company's valor from its own fields and the state behind
 * company.Legacy, which must be set; the methods do not call one another.
 */
#include "Quorvane.Domain/ValorSystem.h"

#include <cstddef>

#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

std::int32_t ValorSystem::Level(const CompanyState& company, const Core::Text& purchaseId) {
  if (purchaseId.IsNull()) return 0;
  return company.Legacy->Upgrades.GetOr(purchaseId.Get(), 0);
}

Core::Ref<ActiveBoost> ValorSystem::Boost(const CompanyState& company, const Core::Text& purchaseId, std::int64_t now) {
  // The comparison is strict: a boost with UntilTick 100 still runs at 99 and is over at 100.
  for (const auto& boost : company.Legacy->Boosts)
    if (boost && boost->Id == purchaseId && boost->UntilTick > now) return boost;
  return {};
}

std::int32_t ValorSystem::Earned(const CompanyState& company) {
  // Wraps on overflow as the server's unchecked int addition does.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(company.Valor) +
                                   static_cast<std::uint32_t>(company.Legacy->ValorSpent));
}

std::int32_t ValorSystem::HighestZone(const CompanyState& company) {
  const std::int32_t record = company.Legacy->Record->HighestZone;
  return record > company.Zone ? record : company.Zone;
}

std::optional<std::int32_t> ValorSystem::NextCost(const CompanyState& company, const Content::ValorPurchase& purchase) {
  std::int32_t level = purchase.Kind == "upgrade" ? company.Legacy->Upgrades.GetOr(purchase.Id, 0) : 0;
  // A negative level from the server means nothing bought yet.
  if (level < 0) level = 0;
  // The clamp comes first because a negative level cast to size_t would be huge and read as every
  // level bought.
  const std::size_t at = static_cast<std::size_t>(level);
  // The level owned is the index of the next price: with three costs, level 2 gives Costs[2] and
  // level 3 gives none.
  if (at >= purchase.Costs.Count()) return std::nullopt;
  return purchase.Costs[at];
}

}  // namespace Quorvane::Domain
