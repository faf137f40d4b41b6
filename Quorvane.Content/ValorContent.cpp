/*
 * Holds the valor shop's data: two stock tables of exact decimal amounts and the purchases keyed
 * by Id. All three are filled together the first time an accessor is called, then served by
 * reference from that one object.
 */
#include "Quorvane.Content/ValorContent.h"

#include <vector>

#include "Quorvane.Content/KeyedTable.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

struct Tables {
  Core::OrderedMap<std::string, Core::Decimal> bundleStock;
  Core::OrderedMap<std::string, Core::Decimal> fallbackStockPerLevel;
  // Costs has one price per level: production-lore's {4, 6} means 4 valor for the first level and
  // 6 for the second, 10 in all. The unit of Power depends on the entry: 0.25 is +25% for
  // production-boost, 1 is +100% (double) for recovery-boost, and 1 is a whole seat for
  // instruction-seat. Durations run at 10 ticks a second, so 2 hours is 7200 * 10 = 72000.
  Core::OrderedMap<std::string, ValorPurchase> purchases;

  Tables() {
    // The _m suffix hands the literal's text to Decimal::Parse at run time, so 150_m is exactly
    // 150 with scale 0. A form outside that grammar, such as hexadecimal, compiles but throws
    // FormatError here.
    bundleStock.Set("food", 150_m);
    bundleStock.Set("gold", 200_m);
    bundleStock.Set("timber", 120_m);
    bundleStock.Set("iron", 40_m);
    bundleStock.Set("medical", 160_m);
    // Amounts for a single level, not a total; fallback-stores below lists two prices and so has
    // two levels.
    fallbackStockPerLevel.Set("food", 25_m);
    fallbackStockPerLevel.Set("gold", 50_m);
    fallbackStockPerLevel.Set("timber", 25_m);
    fallbackStockPerLevel.Set("iron", 10_m);
    fallbackStockPerLevel.Set("medical", 20_m);

    // Id, Name, Kind, Costs, Power, DurationTicks, Summary.
    purchases = KeyedTable(
        std::vector<ValorPurchase>{
            {"rebuild-bundle", "Rebuild bundle", "bundle", Core::List<std::int32_t>{4}, 0, 0,
             "HOME DEPOT: 150 FOOD, 200 GOLD, 120 TIMBER, 40 IRON, 800 MEDICAL. HOME USE."},
            {"production-boost", "Worksite drive", "boost", Core::List<std::int32_t>{2}, 0.25, 72000,
             "+25% FOOD, TIMBER AND IRON WORKSITE OUTPUT FOR 2 HOURS."},
            {"training-boost", "Drill sergeants", "boost", Core::List<std::int32_t>{2}, 0.33, 72000,
             "JOB TRAINING AND COURSES STARTED WITHIN 2 HOURS TAKE 33% LESS TIME."},
            {"recovery-boost", "Field kitchens", "boost", Core::List<std::int32_t>{1}, 1, 36000,
             "DOUBLE NATURAL REST HEALING FOR 1 HOUR (FOOD COST SCALES)."},
            {"production-lore", "Production lore", "upgrade", Core::List<std::int32_t>{4, 6}, 0.05, 0,
             "+5% WORKSITE OUTPUT PER LEVEL, EVERY GENERATION."},
            {"fallback-stores", "Fallback stores", "upgrade", Core::List<std::int32_t>{3, 5}, 1, 0,
             "+25 FOOD, 50 GOLD, 25 TIMBER, 10 IRON, 100 MEDICAL PER LEVEL IN FALLBACK STARTS."},
            {"instruction-seat", "Instruction hall", "upgrade", Core::List<std::int32_t>{6}, 1, 0,
             "+1 ORDINARY INSTRUCTION SEAT (3 TO 4)."},
            {"hardened-veterans", "Hardened veterans", "upgrade", Core::List<std::int32_t>{5, 8}, 0.04, 0,
             "-4% DAMAGE TAKEN BY COMPANY TROOPS PER LEVEL."},
        },
        &ValorPurchase::Id);
  }
};

const Tables& Data() {
  // If the constructor throws, the static stays uninitialised and the next call tries again.
  static const Tables tables;
  return tables;
}

}  // namespace

const Core::OrderedMap<std::string, Core::Decimal>& ValorContent::BundleStock() { return Data().bundleStock; }
const Core::OrderedMap<std::string, Core::Decimal>& ValorContent::FallbackStockPerLevel() {
  return Data().fallbackStockPerLevel;
}
const Core::OrderedMap<std::string, ValorPurchase>& ValorContent::Purchases() { return Data().purchases; }

}  // namespace Quorvane::Content
