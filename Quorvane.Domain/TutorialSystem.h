#pragma once
// TutorialSystem: the onboarding guide of a company, rebuilt from its state every
// frame: the eleven steps with their done flags, the current step, one
// instruction, an optional progress line and the screen, troop and control to
// use next. A fallen home, a final stand and the recovery after it replace the
// step's texts with a detour; once the line has passed zone 0 the guide is
// complete for good. Stateless; reads the state and changes nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Domain/TutorialGuide.h"

namespace Quorvane::Domain {

class CompanyState;

class TutorialSystem {
 public:
  TutorialSystem() = delete;

  static TutorialGuide Build(const CompanyState& company, std::int64_t now);

  // The assignments that count as a worker at work: "food", "timber", "iron",
  // "medical", "recovery", "repair".
  static const std::vector<std::string>& WorkAssignments();
  // Worker job id -> (resource or assignment id, worksite facility id).
  static const Core::OrderedMap<std::string, std::pair<std::string, std::string>>& Worksites();
};

}  // namespace Quorvane::Domain
