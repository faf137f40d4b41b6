#pragma once
// The onboarding guide: its steps in order and the starter jobs and squad cells
// it suggests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class TutorialContent {
 public:
  TutorialContent() = delete;

  // The soldier jobs the step "train-soldiers" asks for.
  static const std::vector<std::string>& StarterSoldiers();
  // The worker jobs the step "train-workers" asks for.
  static const std::vector<std::string>& StarterWorkers();
  // The squad cell the guide suggests for each starter soldier's job.
  static const Core::OrderedMap<std::string, std::int32_t>& StarterCells();
  // The eleven steps as (id, title), in order; the current step is the first not done.
  static const std::vector<std::pair<std::string, std::string>>& Steps();
};

}  // namespace Quorvane::Content
