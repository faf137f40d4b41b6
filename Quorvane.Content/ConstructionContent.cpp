/*
 * Keeps the building phases and the repair share in one lazily built constant table, and derives
 * phase work and repair cost from it.
 */
#include "Quorvane.Content/ConstructionContent.h"

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

struct Tables {
  std::vector<ConstructionPhaseDefinition> phases;
  Core::Decimal repairShare;

  // The material shares 0.1, 0.7 and 0.2 add up to 1; keep that sum when changing one.
  Tables() {
    // Id, Name, WorkTicks, MaterialShare.
    phases = {
        {"handling", "Stage delivered materials", 200, 0.1_m},
        {"building", "Build structure", 900, 0.7_m},
        {"finishing", "Finish and commission", 100, 0.2_m},
    };
    repairShare = 0.5_m;
  }
};

const Tables& Data() {
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<ConstructionPhaseDefinition>& ConstructionContent::Phases() { return Data().phases; }
Core::Decimal ConstructionContent::RepairShare() { return Data().repairShare; }

// Phase 1 gives 900, or 450 for a repair; phase 7 is read as the last and gives 100. The halving
// is a literal here, so changing repairShare leaves it as it is.
double ConstructionContent::WorkTicks(std::int32_t phase, bool repair) {
  const auto& phases = Data().phases;
  const std::int32_t last = static_cast<std::int32_t>(phases.size()) - 1;
  const std::int32_t index = phase < 0 ? 0 : (phase > last ? last : phase);
  return static_cast<double>(phases[static_cast<std::size_t>(index)].WorkTicks) * (repair ? 0.5 : 1.0);
}

// A cost of 15 gives 7.5, rounded up to 8.
Core::Decimal ConstructionContent::RepairCost(const Core::Decimal& cost) {
  return Core::Decimal::Ceiling(cost * Data().repairShare);
}

}  // namespace Quorvane::Content
