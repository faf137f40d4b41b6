/*
 * Holds the supply constants and works out how long a transfer takes and what a stock weighs. The
 * constants come from a Tables object built on first use, while Weight takes its unit weights from
 * GameContent, so its first call may build those tables too.
 */
#include "Quorvane.Content/LogisticsContent.h"

#include "Quorvane.Content/GameContent.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

struct Tables {
  std::vector<std::string> priority;
  std::vector<std::string> reserveResources;
  Core::Decimal constant1;
  Core::Decimal forwardDepotCapacity;
  Core::Decimal constant3;
  Core::Decimal homeReserveHours;

  Tables() {
    priority = {"medical", "food", "gold", "timber", "iron"};
    reserveResources = {"food", "gold"};
    constant1 = 1000000_m;
    forwardDepotCapacity = 400_m;
    constant3 = 0.5_m;
    homeReserveHours = 2_m;
  }
};

const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<std::string>& LogisticsContent::Priority() { return Data().priority; }
const std::vector<std::string>& LogisticsContent::ReserveResources() { return Data().reserveResources; }
Core::Decimal LogisticsContent::Constant1() { return Data().constant1; }
Core::Decimal LogisticsContent::ForwardDepotCapacity() { return Data().forwardDepotCapacity; }
Core::Decimal LogisticsContent::Constant3() { return Data().constant3; }
Core::Decimal LogisticsContent::HomeReserveHours() { return Data().homeReserveHours; }

std::int32_t LogisticsContent::TransferTicks(std::int32_t zones) {
  // Zero and negative counts end here as well, which keeps the result from falling below 100.
  if (zones <= 1) return 100;
  // Compared before multiplying, so that a huge zone count cannot overflow.
  return zones >= 3 ? 300 : 100 * zones;
}

// 10 food, 5 iron and 200 gold give 10 * 1 + 5 * 3 + 200 * 0.01 = 27.
Core::Decimal LogisticsContent::Weight(const Core::OrderedMap<std::string, Core::Decimal>& stock) {
  const auto& weights = GameContent::ResourceWeights();
  Core::Decimal total;
  for (const auto& [resource, amount] : stock) {
    // TryGet gives a null pointer for a resource without a unit weight, and that amount is passed
    // over rather than treated as an error.
    if (const Core::Decimal* unit = weights.TryGet(resource)) total += amount * *unit;
  }
  return total;
}

}  // namespace Quorvane::Content
