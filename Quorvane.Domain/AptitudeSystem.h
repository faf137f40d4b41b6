#pragma once
// AptitudeSystem: a person's aptitude grade, why a job course is barred, and
// whether a person occupies an instruction seat. Stateless and read only.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class TroopState;

class AptitudeSystem {
 public:
  AptitudeSystem() = delete;

  // The grade the dictionary holds for the aptitude; without an entry (or
  // without a dictionary) 0 for a magical aptitude and 1 (ordinary) otherwise.
  static std::int32_t Grade(const Core::Map<std::string, std::int32_t>& grades, const std::string& group);
  // The sentence saying why the person cannot take the job's course, or null
  // when nothing bars it (also for a job without a curriculum).
  static Core::Text JobBlock(const TroopState& troop, const Core::Text& jobId);
  // A living person taking a course, in job training it was not offered as an
  // introduction, or under assessment.
  static bool SeatTaken(const TroopState& troop);
};

}  // namespace Quorvane::Domain
