#pragma once
// ProgressionSystem: how far a troop has come in a discipline.
#include <cstdint>
#include <string>
#include <string_view>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class AbilityCourse;
class CompanyState;
class TroopDisplay;
class TroopState;

class ProgressionSystem {
 public:
  ProgressionSystem() = delete;

  // Known abilities that the ability table holds, marks supported, and whose
  // job lies in the discipline.
  static std::int32_t DisciplineTechniques(const TroopState& troop, std::string_view discipline);

  // Why the troop cannot be promoted to the job, from the server's display
  // values of the troop: "Waiting for the server." while they name no verdict
  // for the job, the server's sentence, or null (an empty verdict) when it may.
  static Core::Text PromotionBlock(const TroopDisplay& shown, const std::string& jobId);
  // True when a taught course waits for its teacher: the teacher is dead,
  // no longer teaching, not in the company, or there is no company (null)
  // to tell. A course without a teacher never pauses.
  static bool CoursePaused(const CompanyState* company, const AbilityCourse& course);
};

}  // namespace Quorvane::Domain
