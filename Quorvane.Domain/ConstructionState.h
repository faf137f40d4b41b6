#pragma once
// ConstructionState (CompanyState::Construction): the company's construction
// projects, new builds and repairs alike, and the overtime allowances.
#include <cstdint>
#include <optional>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// A builder technique that changed one phase of one project.
class ConstructionPhaseTechnique {
 public:
  std::int32_t Phase = 0;
  Core::Text AbilityId = "";
  double WorkFactor = 1.0;  // factor on the phase's work ticks
  Core::Decimal SavedTimber;
  Core::Decimal SavedIron;
};

class ConstructionProject {
 public:
  Core::Text FacilityId = "";
  Core::Text BuilderId = "";  // "" when no builder is assigned
  std::int32_t PhaseIndex = 0;
  double CompletedPhaseTicks = 0;
  std::int32_t Zone = 0;
  std::int32_t Site = -1;  // -1 while no plot is chosen
  std::int64_t ArrivalTick = 0;
  bool Repair = false;
  double SetupTicks = 0;
  Core::Text LastBuilderId;
  Core::List<Core::Ref<ConstructionPhaseTechnique>> Techniques;  // may be absent
  // Phases, counted from 0, whose materials have been drawn; none when the project
  // does not track its draws.
  std::optional<std::int32_t> DrawnPhases;
};

class ConstructionState {
 public:
  Core::List<Core::Ref<ConstructionProject>> Projects = Core::List<Core::Ref<ConstructionProject>>::New();
  Core::Decimal OvertimeTimber;
  Core::Decimal OvertimeIron;
};

}  // namespace Quorvane::Domain
