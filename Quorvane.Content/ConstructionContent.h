#pragma once
// Every building project runs through three phases (handling, building,
// finishing), each with its share of the work and of the facility's timber and
// iron; a repair takes half the work and half the materials, rounded up.
#include <cstdint>
#include <vector>

#include "Quorvane.Content/ConstructionPhaseDefinition.h"
#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Content {

class ConstructionContent {
 public:
  ConstructionContent() = delete;

  // The three phases in order; a project's phase index counts from 0.
  static const std::vector<ConstructionPhaseDefinition>& Phases();
  // 0.5: the share of the building cost a repair takes.
  static Core::Decimal RepairShare();

  // Work of the phase at the index (clamped to the phases), halved for a repair.
  static double WorkTicks(std::int32_t phase, bool repair);
  // cost × 0.5 rounded up to a whole number: what a repair takes of a building cost.
  static Core::Decimal RepairCost(const Core::Decimal& cost);
};

}  // namespace Quorvane::Content
