// The PROGRESSION view of the ABILITIES section (the troop's experience, held
// jobs, running course, a promotion to confirm and the next ranks with their
// BEGIN buttons), the curriculum preview of a job, the next-rank summary and
// the reach of a troop.
//
// BEGIN <job> is enabled when all hold: the phase is neither "Preparation" nor
// "Defeated", the troop is alive, it takes no course, and the server's reason
// for that job is "". Its refusal, the first that applies:
//   the server's reason (absent entry: "Waiting for the server.")
//   "Courses begin after defense starts."   during "Preparation"
//   "Not available now."                    otherwise
#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/ProgressionSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using AbilityDefinition = Content::AbilityDefinition;
using JobCurriculum = Content::JobCurriculum;

namespace {

// A rule's reason as the client's refusal: null is no refusal.
std::optional<std::string> Refusal(const Core::Text& reason) {
  // Callers ask whether the optional holds a value, not what the text says, so a null reason has
  // to become nullopt for a BEGIN button to open.
  return reason.IsNull() ? std::nullopt : std::optional<std::string>(reason.Get());
}

// "Active" sorts before every other kind.
int KindRank(const std::string& kind) { return kind == "Active" ? 0 : 1; }

}  // namespace

// Picks the one kind of experience that counts towards rank. NextRank and the progress bars in
// DrawProgression both go through here, so they measure a troop by the same figure.
double RelevantExperience(const Domain::TroopState& troop) {
  return troop.Career == "Military" ? troop.Experience : troop.Progression->WorkExperience;
}

// Lists every higher rank of the troop's own discipline, not just the next one. The pointers refer
// to the catalogue's entries, not to copies. A job without a curriculum has no discipline to
// compare and gives an empty list.
std::vector<const JobCurriculum*> RankOptions(const Domain::TroopState& troop) {
  std::vector<const JobCurriculum*> out;
  const JobCurriculum* own = Content::AbilityContent::Curricula().TryGet(troop.JobId.Get());
  if (own == nullptr) return out;
  for (const auto& [jobId, curriculum] : Content::AbilityContent::Curricula()) {
    if (curriculum.Discipline == own->Discipline && curriculum.Rank > own->Rank) out.push_back(&curriculum);
  }
  // Sorts by rank, then by job id to settle ties. DrawProgression shows only the first three
  // entries, so this order also decides which options are seen.
  std::stable_sort(out.begin(), out.end(), [](const JobCurriculum* a, const JobCurriculum* b) {
    if (a->Rank != b->Rank) return a->Rank < b->Rank;
    return a->JobId < b->JobId;
  });
  return out;
}

// Sums up the nearest promotion for the profile summary. Available is set only at the end, so a
// job without a curriculum, or with nothing one rank above it, returns the preview as it was
// constructed.
RankPreview NextRank(const Domain::TroopState& troop) {
  RankPreview preview;
  const JobCurriculum* own = Content::AbilityContent::Curricula().TryGet(troop.JobId.Get());
  if (own == nullptr) return preview;
  std::vector<const JobCurriculum*> candidates;
  for (const auto& [jobId, curriculum] : Content::AbilityContent::Curricula()) {
    // Exactly one rank up is wanted. If a discipline went from rank 2 straight to 4, this would
    // find nothing although RankOptions would list the rank 4 job.
    if (curriculum.Discipline == own->Discipline && curriculum.Rank == own->Rank + 1) candidates.push_back(&curriculum);
  }
  // Must come before the search for the minimum, which starts from the first candidate.
  if (candidates.empty()) return preview;
  double least = candidates.front()->RequiredExperience;
  for (const JobCurriculum* candidate : candidates) least = std::min(least, candidate->RequiredExperience);
  for (const JobCurriculum* candidate : candidates) {
    // Only the cheapest jobs are named: requirements of 40, 40 and 60 give two names and a
    // threshold of 40. Exact comparison works because the minimum is itself one of the compared
    // values.
    if (candidate->RequiredExperience == least) preview.JobNames.push_back(JobName(candidate->JobId));
  }
  preview.Available = true;
  preview.Experience = RelevantExperience(troop);
  preview.RequiredExperience = least;
  return preview;
}

double Reach(const Content::JobDefinition& profile, const Domain::EquipmentBonuses& bonuses, std::string_view jobId) {
  // The weapon can shorten the job's range but never extend it: a range of 3 with a weapon of 2
  // reaches 2.
  if (bonuses.HasWeapon) return std::min(profile.Range, bonuses.WeaponRange);
  // The conditional binds last, so 3 needs both the field medicine discipline and a tool; everyone
  // else without a weapon reaches 1.
  return Content::AbilityContent::InDiscipline(Core::Text(jobId), "Field medicine") && bonuses.HasTool ? 3 : 1;
}

std::optional<std::string> AbilitiesSection::PromotionBlock(const Domain::TroopDisplay& shown,
                                                            const std::string& jobId) {
  return Refusal(Domain::ProgressionSystem::PromotionBlock(shown, jobId));
}

bool AbilitiesSection::CoursePaused(const Domain::CompanyState* state, const Domain::AbilityCourse& course) {
  return Domain::ProgressionSystem::CoursePaused(state, course);
}

// Needs a troop and a company state, as both are dereferenced unchecked. The header and course
// lines are always drawn; below them comes either a promotion to confirm, a note that no rank is
// left, or the list of options. Buttons only send commands, and nothing in the troop is changed
// here.
void AbilitiesSection::DrawProgression(ScreenContext& ctx, const TroopRef& troop) {
  auto& c = ctx.Canvas();
  const Core::Ref<Domain::CompanyState>& state = ctx.State();
  const Domain::TroopState& t = *troop;
  const Domain::ProgressionState& p = *t.Progression;
  const std::string& targetId = t.Id().Get();

  c.Text("PERMANENT PROGRESSION", 353, 325, C::Accent, 2);
  ctx.Info(640, 320,
           "Promotion is optional and permanent. Courses: 15 gold; a teacher takes 15 min, familiarization 20 min, "
           "pioneering 30 min. Cancelling keeps the remaining work but loses the fee; choose the same course to "
           "resume for 15 gold. Held job curricula stay available, and learned techniques share the same 3 + 2 "
           "slots. The server checks facilities, equipment, instruction, resources and availability.");
  c.TextWithin("Combat experience " + Core::Format(t.Experience, "0.0") + "   Work experience " +
                   Core::Format(p.WorkExperience, "0.0") + "   Now " +
                   Core::InvariantLower(AssignmentName(t.Assignment.Get())),
               353, 362, C::Ink, 1, 930);
  // As in the ready line of the loadout: names stop once past the width.
  std::string held = "Held jobs: ";
  bool first = true;
  for (const Core::Text& job : p.HeldJobs) {
    held += (first ? "" : ", ") + JobName(job.Get());
    first = false;
    // The width is measured after a name is added, so the one that runs over is kept and
    // TextWithin has something to cut.
    if (c.TextWidth(held, 1, C::Dim) > 930) break;
  }
  c.TextWithin(held, 353, 387, C::Dim, 1, 930);

  if (p.Course.IsNull()) {
    c.Text("No course in progress", 353, 426, C::Dim, 1);
  } else {
    const Domain::AbilityCourse& course = *p.Course;
    c.TextWithin(
        "Course: " + (course.Kind == "ability" ? AbilityName(course.TargetId.Get()) : JobName(course.TargetId.Get())),
        353, 426, C::Accent, 1, 930);
    // Stays null when the course names no teacher or when the id matches no troop of the company.
    // Both cases read "national or self-study" below.
    const Domain::TroopState* teacher = nullptr;
    if (!course.TeacherId.IsNull()) {
      for (const auto& other : state->Troops) {
        if (!other.IsNull() && other->Id() == course.TeacherId) {
          teacher = other.Get();
          break;
        }
      }
    }
    // A paused course shows the reason in place of the remaining time, since its completion tick
    // says nothing useful while the teacher is away.
    const bool paused = CoursePaused(state.Get(), course);
    c.TextWithin(
        std::string(paused ? "Paused: teacher unavailable" : "Done in " + ctx.Remaining(course.CompletesTick)) + " / " +
            Humanize(course.Method.Get()) + " / " +
            (teacher != nullptr ? teacher->Name.Get() : std::string("national or self-study")),
        353, 450, paused ? C::Danger : C::Dim, 1, 678);
    if (ctx.Btn("CANCEL COURSE", 1100, 414, 220, t.Alive(), false, true)) ctx.Command("cancel-instruction", targetId);
  }

  // A finished course waits for confirmation, and the early return keeps the promotion options
  // hidden until then. The held job stays in force meanwhile.
  if (!p.PendingPromotionJobId.IsNullOrEmpty()) {
    c.TextWithin("Course complete: " + JobName(p.PendingPromotionJobId.Get()) + ". Current job remains " +
                     JobName(t.JobId.Get()) + " until you confirm.",
                 353, 491, C::Accent, 1, 930);
    if (ctx.Btn("CONFIRM PERMANENT PROMOTION", 353, 520, 590, t.Alive(), false, false, std::nullopt, true)) {
      ctx.Command("confirm-promotion", targetId);
    }
    return;
  }

  const std::vector<const JobCurriculum*> options = RankOptions(t);
  // Also reached by a job without a curriculum, for which RankOptions returns nothing.
  if (options.empty()) {
    c.Text("No higher rank in this discipline yet.", 353, 480, C::Dim, 1);
    return;
  }
  const bool military = t.Career == "Military";
  const double experience = RelevantExperience(t);
  // Three rows at most, 82 apart: 480, 562 and 644.
  for (std::size_t k = 0; k < options.size() && k < 3; ++k) {
    const JobCurriculum& option = *options[k];
    const int y = 480 + 82 * static_cast<int>(k);
    std::string line = "Rank " + Core::Format(option.Rank, "0") + ": " + JobName(option.JobId) + " / " +
                       Core::Format(option.RequiredExperience, "0") + " " + (military ? "combat" : "work") + " XP";
    // From rank 3 on, the line adds the technique requirement and the troop's own count. This is
    // information only; the button follows PromotionBlock and the conditions below.
    if (option.Rank >= 3) {
      line += " + " + Core::Format(3, "0") + " " + Core::InvariantLower(option.Discipline) + " techniques (" +
              Core::Format(Domain::ProgressionSystem::DisciplineTechniques(t, option.Discipline), "0") + " learned)";
    }
    c.TextWithin(line, 353, y, C::Ink, 1, 930);
    // A job missing from the job table keeps its row and button but gets no tooltip.
    if (const Content::JobDefinition* j = Content::GameContent::Jobs().TryGet(option.JobId)) {
      ctx.Tip({353, y - 4, 600, 20},
              j->Name + ": " + Core::Format(j->Health, "0") + " health, " + Core::Format(j->Damage, "0.#") +
                  " damage every " + Core::Format(j->AttackSeconds, "0.#") + " s, reach " +
                  Core::Format(j->Range, "0") + ". Higher ranks specialize; they are not simply stronger.");
    }
    const std::optional<std::string> block = PromotionBlock(ctx.TroopShown(troop), option.JobId);
    // PromotionBlock speaks for the one job, the other conditions for the whole troop and company,
    // so a failed one among those closes every row at once.
    const bool open =
        state->Phase != "Preparation" && state->Phase != "Defeated" && t.Alive() && p.Course.IsNull() && !block;
    // The most specific reason wins. The last text covers the rest: a defeated company, a dead
    // troop or a course already running.
    const std::string reason = block                           ? *block
                               : state->Phase == "Preparation" ? std::string("Courses begin after defense starts.")
                                                               : std::string("Not available now.");
    if (ctx.Btn("BEGIN " + JobName(option.JobId), 353, y + 20, 455, open, false, false, reason, open)) {
      ctx.Command("promote", targetId, option.JobId);
    }
    // The divisor is at least 1, so a requirement of 0 does not divide by zero. With 120 required,
    // 30 fills a quarter of the bar and 150 is held at full.
    c.Bar(825, y + 22, 300, 12, std::clamp(experience / std::max(1.0, option.RequiredExperience), 0.0, 1.0),
          "progress");
    // Follows the block alone: an unblocked troop reads as qualified even while the phase or a
    // running course keeps BEGIN closed.
    if (block) {
      c.TextWithin(*block, 825, y + 42, C::Dim, 1, 490);
    } else {
      c.TextWithin("Qualified. Equipment and instruction are checked on submission.", 825, y + 42, C::Good, 1, 490);
    }
  }
}

// Gathers the techniques that belong to the job, orders them and draws one entry each, 58 apart
// from y 306. There is no limit on rows, so the height grows with the number of techniques.
void AbilitiesSection::DrawCurriculumPreview(ScreenContext& ctx, std::string_view jobId) {
  auto& c = ctx.Canvas();
  const std::string job(jobId);
  c.Text(Core::InvariantUpper(JobName(job)) + " CURRICULUM", 353, 280, C::Accent, 1);
  std::vector<const AbilityDefinition*> techniques;
  for (const auto& [id, d] : Content::AbilityContent::Abilities()) {
    if (d.JobId == job) techniques.push_back(&d);
  }
  // Active techniques come first, then all other kinds together; names decide within each group.
  std::stable_sort(techniques.begin(), techniques.end(), [](const AbilityDefinition* a, const AbilityDefinition* b) {
    const int ka = KindRank(a->Kind);
    const int kb = KindRank(b->Kind);
    if (ka != kb) return ka < kb;
    return a->Name < b->Name;
  });
  const JobCurriculum* curriculum = Content::AbilityContent::Curricula().TryGet(job);
  for (std::size_t k = 0; k < techniques.size(); ++k) {
    const AbilityDefinition& d = *techniques[k];
    const int y = 306 + 58 * static_cast<int>(k);
    // Only the curriculum's basic active and basic passive count as taught by the course. Without
    // a curriculum, each technique is marked as a separate course.
    const bool taught =
        curriculum != nullptr && (d.Id == curriculum->BasicActiveId || d.Id == curriculum->BasicPassiveId);
    c.Text(d.Name, 353, y, C::Ink, 2);
    c.Text(d.Kind + (taught ? " / taught by this course" : " / separate course later"), 620, y + 4,
           taught ? C::Good : C::Dim, 1);
    const std::string text = AbilityText(d);
    // Shows the first line of the text only. When there is no line break, find returns npos and
    // substr keeps the whole string. Unsupported techniques stand out in the danger colour.
    c.TextWithin(text.substr(0, text.find('\n')), 353, y + 28, d.Supported ? C::Dim : C::Danger, 1, 960);
  }
}

}  // namespace Brindlemoor
