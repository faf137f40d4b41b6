/*
 * Works out whether a troop may take a job's course and whether it fills an instruction seat.
 * JobBlock goes from job to curriculum to aptitude group, takes the troop's grade through Grade
 * and compares it with the grade the course's rank asks for. A null result means nothing bars the
 * course; otherwise the text names the first obstacle met. Nothing is stored here, so each answer
 * depends on the arguments and the content tables.
 */
#include "Quorvane.Domain/AptitudeSystem.h"

#include <algorithm>
#include <string_view>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/AptitudeContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

using Content::AptitudeContent;

bool IsMagical(std::string_view group) {
  const auto& magical = AptitudeContent::MagicalGroups();
  return std::find(magical.begin(), magical.end(), group) != magical.end();
}

std::string GradeWord(std::int32_t grade, bool magical) {
  return Core::InvariantLower(AptitudeContent::GradeName(grade, magical));
}

}  // namespace

// The fallback shapes JobBlock's wording: a magical group without an entry reads 0 and so gets the
// "shows none" sentence.
std::int32_t AptitudeSystem::Grade(const Core::Map<std::string, std::int32_t>& grades, const std::string& group) {
  if (const std::int32_t* grade = grades.TryGet(group)) return *grade;
  return IsMagical(group) ? 0 : 1;
}

Core::Text AptitudeSystem::JobBlock(const TroopState& troop, const Core::Text& jobId) {
  if (jobId.IsNull()) return {};
  const auto* curriculum = Content::AbilityContent::Curricula().TryGet(jobId.Get());
  if (curriculum == nullptr) return {};
  const std::string* group = AptitudeContent::DisciplineGroups().TryGet(curriculum->Discipline);
  if (group == nullptr) return {};

  // The assessment test comes before any grade is read, so an unassessed person is told to get
  // assessed rather than that no aptitude is there.
  const bool magical = IsMagical(*group);
  if (magical && !troop.Assessed)
    return "Magical courses need an assessment first; only assessment can reveal rare magical aptitude.";

  const std::int32_t required = AptitudeContent::RequiredGrade(curriculum->Rank, magical);
  // KnownAptitudes stands in only when Aptitudes is null; an existing Aptitudes map that lacks the
  // group falls to Grade's default instead.
  const auto& grades = troop.Aptitudes.IsNull() ? troop.KnownAptitudes : troop.Aptitudes;
  const std::int32_t grade = Grade(grades, *group);
  if (grade >= required) return {};

  const std::string name = Core::InvariantLower(AptitudeContent::GroupName(Core::Text(*group)).Get());
  const std::string rank = Core::ToText(curriculum->Rank);
  // This must precede the general magical sentence, which would otherwise also catch a grade of 0.
  // Neither magical sentence states the person's actual grade; only the ordinary one does.
  if (magical && grade <= 0)
    return curriculum->Discipline + " requires rare innate " + name + " aptitude; this person shows none.";
  if (magical)
    return "Rank " + rank + " " + curriculum->Discipline + " requires " + GradeWord(required, true) + " " + name +
           " aptitude.";
  return "Rank " + rank + " " + curriculum->Discipline + " requires at least " + GradeWord(required, false) + " " +
         name + " aptitude; this person is " + GradeWord(grade, false) + ".";
}

bool AptitudeSystem::SeatTaken(const TroopState& troop) {
  if (!troop.Alive()) return false;
  if (!troop.Progression->Course.IsNull()) return true;
  // Training that is still IntroEligible takes no seat by itself, but an assessment tick above 0
  // on the next line still does.
  if (!troop.TrainingJobId.IsNull() && !troop.IntroEligible) return true;
  return troop.AssessmentUntilTick > 0;
}

}  // namespace Quorvane::Domain
