#pragma once
// ValorSystem: upgrade levels, running boosts, valor earned, the highest zone
// reached and the price of the next valor purchase. Stateless and read only.
#include <cstdint>
#include <optional>

#include "Quorvane.Content/ValorPurchase.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/LegacyState.h"

namespace Quorvane::Domain {

class CompanyState;

class ValorSystem {
 public:
  ValorSystem() = delete;

  // The purchased level of a permanent upgrade; 0 when never bought.
  static std::int32_t Level(const CompanyState& company, const Core::Text& purchaseId);
  // The first boost of that id, in list order, still running at now (UntilTick
  // after now); null when none runs.
  static Core::Ref<ActiveBoost> Boost(const CompanyState& company, const Core::Text& purchaseId, std::int64_t now);
  // Valor in hand plus what the line has spent.
  static std::int32_t Earned(const CompanyState& company);
  // The higher of the line's record and the company's zone.
  static std::int32_t HighestZone(const CompanyState& company);
  // The price of the next level of an upgrade (of the first level for a bundle
  // or a boost); none when every level is bought.
  static std::optional<std::int32_t> NextCost(const CompanyState& company, const Content::ValorPurchase& purchase);
};

}  // namespace Quorvane::Domain
