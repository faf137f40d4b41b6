/*
 * Answers read-only questions about a troop's career: its count of known techniques, what blocks a
 * promotion, and whether a course stands still. Promotion verdicts are read from the server's
 * display values, not worked out here.
 */
#include "Quorvane.Domain/ProgressionSystem.h"

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

std::int32_t ProgressionSystem::DisciplineTechniques(const TroopState& troop, std::string_view discipline) {
  const auto& abilities = Content::AbilityContent::Abilities();
  std::int32_t count = 0;
  for (const auto& id : troop.Abilities->Known) {
    if (id.IsNull()) continue;
    const auto* ability = abilities.TryGet(id.Get());
    // An id missing from the table is skipped, so a stale one does not raise the count.
    if (ability != nullptr && ability->Supported && Content::AbilityContent::InDiscipline(ability->JobId, discipline))
      ++count;
  }
  return count;
}

Core::Text ProgressionSystem::PromotionBlock(const TroopDisplay& shown, const std::string& jobId) {
  const Core::Text* entry = shown.Promotions.TryGet(jobId);
  if (entry == nullptr) return "Waiting for the server.";
  if (entry->empty()) return {};
  return *entry;
}

bool ProgressionSystem::CoursePaused(const CompanyState* company, const AbilityCourse& course) {
  if (course.TeacherId.IsNull()) return false;
  if (company == nullptr) return true;
  for (const auto& troop : company->Troops) {
    if (!troop.IsNull() && troop->Id() == course.TeacherId) {
      // The first troop with the teacher's id settles the answer; the loop ends without one only
      // when the teacher has left.
      return !troop->Alive() || troop->Assignment != "teaching";
    }
  }
  return true;
}

}  // namespace Quorvane::Domain
