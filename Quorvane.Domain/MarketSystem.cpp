#include "Quorvane.Domain/MarketSystem.h"

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Domain {

Core::Decimal MarketSystem::Proceeds(const Core::Decimal& gross) {
  const Core::Decimal hundred(100);
  const Core::Decimal net = gross * Core::Decimal(95, 0, 0, false, 2);
  try {
    return Core::Decimal::Floor(net * hundred) / hundred;
  } catch (const Core::OverflowError&) {
    // Only a gross near the decimal limit gets here; its net has no hundredths to
    // spare, so cutting to hundredths is taking off the remainder.
    const Core::Decimal step(1, 0, 0, false, 2);
    const Core::Decimal rest = net % step;
    return rest.IsNegative() && !rest.IsZero() ? net - rest - step : net - rest;
  }
}

}  // namespace Quorvane::Domain
