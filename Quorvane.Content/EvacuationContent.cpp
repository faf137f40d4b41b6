/*
 * Supplies the fixed data of an evacuation from one immutable Tables object. The first accessor
 * call builds it through Data(), and later calls read the same object. Decimals are handed out by
 * value, the tables by const reference into that object, so callers may hold on to them while the
 * program runs.
 */
#include "Quorvane.Content/EvacuationContent.h"

#include <cstdint>
#include <limits>

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

struct Tables {
  Core::Decimal convoyWeight;
  Core::Decimal stayUpkeepHours;
  Core::Decimal constant3;
  Core::OrderedMap<std::string, Core::Decimal> resourceAmounts;
  std::vector<std::string> resourceOrder;
  // The rows run from the loosest limit to the tightest, and limits overlap: with 1000000 ticks
  // left both orderly and strained match, and strained, the later row, is the one that applies.
  // Orderly has the largest 64-bit value so that no remaining time falls outside the stages. The
  // limits count 864000 ticks to a day, which is ten a second.
  std::vector<EvacuationStage> stages;
  std::vector<std::string> destinations;

  Tables() {
    convoyWeight = 400_m;
    stayUpkeepHours = 24_m;
    constant3 = 0.75_m;
    resourceAmounts.Set("food", 60_m);
    resourceAmounts.Set("gold", 40_m);
    resourceAmounts.Set("timber", 60_m);
    resourceAmounts.Set("iron", 20_m);
    resourceAmounts.Set("medical", 600_m);
    // Names the same five resources as the amounts above, in a different order.
    resourceOrder = {"gold", "medical", "food", "iron", "timber"};
    // Id, Name, StartsWithRemainingTicks, Capacity, PersonnelLossChance, CargoLossFraction, Summary.
    stages = {
        {"orderly", "Orderly", std::numeric_limits<std::int64_t>::max(), 1_m, 0, 0_m,
         "Full convoy capacity and no march losses."},
        {"strained", "Strained", 2592000, 0.75_m, 0.05, 0.10_m,
         "Three days or less remain: convoys carry 75% and risk 5% of personnel and 10% of cargo."},
        {"desperate", "Desperate", 864000, 0.5_m, 0.15, 0.25_m,
         "One day or less remains: convoys carry half and risk 15% of personnel and 25% of cargo."},
    };
    destinations = {"The Verdant Reach", "The Iron Coast", "The Lantern Isles"};
  }
};

const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

Core::Decimal EvacuationContent::ConvoyWeight() { return Data().convoyWeight; }
Core::Decimal EvacuationContent::StayUpkeepHours() { return Data().stayUpkeepHours; }
Core::Decimal EvacuationContent::Constant3() { return Data().constant3; }
const Core::OrderedMap<std::string, Core::Decimal>& EvacuationContent::ResourceAmounts() {
  return Data().resourceAmounts;
}
const std::vector<std::string>& EvacuationContent::ResourceOrder() { return Data().resourceOrder; }
const std::vector<EvacuationStage>& EvacuationContent::Stages() { return Data().stages; }
const std::vector<std::string>& EvacuationContent::Destinations() { return Data().destinations; }

}  // namespace Quorvane::Content
