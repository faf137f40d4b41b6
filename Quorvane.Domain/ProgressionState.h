#pragma once
// A troop's career progression and the course it is taking.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// A course in progress.
class AbilityCourse {
 public:
  Core::Text Kind = "ability";  // "ability"; any other value is a job course
  Core::Text TargetId = "";     // the ability id or job id being learned
  std::int64_t CompletesTick = 0;
  Core::Text TeacherId;  // null for a national or self-study course
  Core::Text Method = "national";
};

class ProgressionState {
 public:
  Core::Text Discipline;  // null while uncommitted
  Core::Set<Core::Text> HeldJobs = Core::Set<Core::Text>::New();
  Core::Ref<AbilityCourse> Course;
  Core::Text PendingPromotionJobId;
  // Course work kept when a course is cancelled, in ticks, by id.
  Core::Map<std::string, std::int64_t> RetainedCourseTicks = Core::Map<std::string, std::int64_t>::New();
  double WorkExperience = 0;
};

}  // namespace Quorvane::Domain
