// What a person is suited for and what it is becoming: the APTITUDE block at
// the foot of the stat column with its paid ASSESS order, the specialty choice
// of a recruit (one "train" button per rank-one job of its career) and the
// preview of a running course.
//
// ASSESS, the first reason that holds:
//   fallen                               -> "This person cannot be assessed."
//   "Preparation"                        -> "Paid assessment begins when defense starts."
//   "Defeated"                           -> "The company is defeated."
//   on a cell, on tour or at work        -> "Assessment needs this person idle at home."
//   no training area                     -> "A training area is required."
//   every instruction seat taken         -> "All n instruction seats are occupied."
//   under 3 gold at the home depot       -> "Not enough gold in the home depot: g of 3."
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/AptitudeContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AptitudeSystem.h"
#include "Quorvane.Domain/ValorSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;

namespace {

// The grades to read: the true ones, else the ones learned without assessment.
const Core::Map<std::string, std::int32_t>& Grades(const Domain::TroopState& troop) {
  // The map is handed out by reference, so it must not be kept longer than the troop it belongs
  // to.
  return troop.Aptitudes.IsNull() ? troop.KnownAptitudes : troop.Aptitudes;
}

}  // namespace

// Neither a finished nor a running assessment is tested here directly; DrawAptitude handles both
// and returns before it asks for a reason.
std::optional<std::string> PersonnelSection::AssessReason(const Domain::CompanyState& state,
                                                          const Domain::TroopState& troop) {
  if (!(troop.Health > 0)) return "This person cannot be assessed.";
  if (state.Phase == "Preparation") return "Paid assessment begins when defense starts.";
  if (state.Phase == "Defeated") return "The company is defeated.";
  // Cell 0 is a real place on the road, so being at home means a negative cell. Any assignment
  // other than "idle" counts as work.
  if (troop.Cell >= 0 || troop.TourUntilTick > 0 || troop.Assignment != "idle") {
    return "Assessment needs this person idle at home.";
  }
  if (!DossierRules::Holds(state.Facilities, "training-area")) return "A training area is required.";
  // Three seats are the base and the "instruction-seat" valor level adds one each: level 2 gives
  // five.
  const std::int64_t seats =
      3 + static_cast<std::int64_t>(Domain::ValorSystem::Level(state, Core::Text("instruction-seat")));
  std::int64_t taken = 0;
  // The count runs over the whole company, including the troop being asked about, and skips null
  // entries in the list.
  for (const auto& t : state.Troops) {
    if (!t.IsNull() && Domain::AptitudeSystem::SeatTaken(*t)) ++taken;
  }
  // With the base of three seats, a third taken seat already refuses the next order.
  if (taken >= seats) return "All " + Core::Format(seats, "0") + " instruction seats are occupied.";
  // A depot with no gold entry is read as holding zero, so it ends in the shortage message below.
  const Core::Decimal gold = state.Depot.GetOr("gold", Core::Decimal());
  // Exactly the price is enough, as only a smaller amount is refused. With 2.5 gold in the depot
  // the text ends in "2.5 of 3."
  if (gold < Core::Decimal(AssessmentGold)) {
    return "Not enough gold in the home depot: " + ZivurUvuv::Amount(gold) + " of " +
           ZivurUvuv::Amount(Core::Decimal(AssessmentGold)) + ".";
  }
  return std::nullopt;
}

// The block is laid out from top to bottom: StatRow returns the y for the next row, so its result
// has to be stored each time or the following rows would overlap.
void PersonnelSection::DrawAptitude(ScreenContext& ctx, const Domain::TroopState& troop, int left, int right, int y) {
  auto& c = ctx.Canvas();
  c.Text("APTITUDE", left, y, C::Accent, 1);
  ctx.Info(left + c.TextWidth("APTITUDE", 1, C::Accent) + 10, y - 4,
           "Innate and permanent. Assessment reveals every grade, including rare magic; serving in a discipline "
           "reveals that discipline's grade only. Magical courses need an assessment. Advanced promotions need at "
           "least ordinary aptitude, and higher aptitude raises how strong a veteran can become.");
  y += 26;
  const Core::Map<std::string, std::int32_t>& grades = Grades(troop);
  // A career without an entry in the table gets no discipline rows, while the magic row and the
  // order below are still drawn.
  if (const std::vector<std::string>* groups = Content::AptitudeContent::CareerGroups().TryGet(troop.Career.Get())) {
    for (const std::string& group : *groups) {
      const std::string name = Content::AptitudeContent::GroupName(Core::Text(group)).Get();
      // An assessment opens all of the career's groups; without one, a grade is shown only for a
      // group already in KnownAptitudes, and the others read "Unknown".
      if (troop.Assessed || troop.KnownAptitudes.Contains(group)) {
        const std::int32_t grade = Domain::AptitudeSystem::Grade(grades, group);
        // Grade 2 and above is drawn as good, grade 1 in plain ink, and 0 or below dimmed.
        y = ctx.StatRow(name, Content::AptitudeContent::GradeName(grade, false), left, right, y,
                        grade >= 2   ? C::Good
                        : grade <= 0 ? C::Dim
                                     : C::Ink);
      } else {
        y = ctx.StatRow(name, "Unknown", left, right, y, C::Dim);
      }
    }
  }
  if (troop.Assessed) {
    // Magical groups are listed only with a grade above 0. The flag remembers whether there was
    // one, so that a person without magic gets a single "None" row and not an empty space.
    bool any = false;
    for (const std::string& group : Content::AptitudeContent::Magical()) {
      const std::int32_t grade = Domain::AptitudeSystem::Grade(grades, group);
      if (grade <= 0) continue;
      any = true;
      y = ctx.StatRow(Content::AptitudeContent::GroupName(Core::Text(group)).Get(),
                      Content::AptitudeContent::GradeName(grade, true), left, right, y, C::Accent);
    }
    if (!any) y = ctx.StatRow("Magic", "None", left, right, y, C::Dim);
    // An assessed person has nothing left to order, so the progress bar and the ASSESS button
    // below are skipped.
    return;
  }
  y = ctx.StatRow("Magic", "Unknown", left, right, y, C::Dim);
  y += 8;
  if (troop.AssessmentUntilTick > 0) {
    // The bar shows the share of the time already passed: with a quarter of AssessmentTicks left
    // it stands at 0.75. The clamp holds it at full once the shown tick has passed the end.
    const double f =
        1.0 - static_cast<double>(troop.AssessmentUntilTick - ctx.ShownTick()) / static_cast<double>(AssessmentTicks);
    c.Bar(left, y, right - left, 14, Core::CsClamp(f, 0.0, 1.0), "progress");
    c.Text("Assessment results in " + ctx.Remaining(troop.AssessmentUntilTick), left, y + 22, C::Ink, 1);
    // Leaving here keeps the order button away while an assessment is running, so a second one
    // cannot be ordered from this block.
    return;
  }
  // One reason serves three uses: it disables the button, is handed to it as the refusal, and
  // replaces the hint below it.
  const std::optional<std::string> reason = AssessReason(*ctx.State(), troop);
  if (ctx.Btn("ASSESS (" + ZivurUvuv::Amount(Core::Decimal(AssessmentGold)) + " GOLD, 15 MIN)", left, y, right - left,
              !reason, false, false, reason)) {
    ctx.Command("assess", troop.Id());
  }
  // The named control uses the same position and width as the button above; move or resize the two
  // together.
  ctx.Control("company.profile.assess", {left, y, right - left, 36});
  if (reason) {
    c.TextWithin(*reason, left, y + 44, C::Accent, 1, right - left);
  } else {
    c.TextWithin("Optional. Needed only for magical courses.", left, y + 44, C::Dim, 1, right - left);
  }
}

// The choices come in the job table's order, and DrawJobChoice places them by index, so that order
// also fixes their places on screen. The pointers refer to the table's own entries.
std::vector<const Content::JobDefinition*> PersonnelSection::JobChoices(const std::string& career) {
  std::vector<const Content::JobDefinition*> jobs;
  for (const auto& [id, job] : Content::GameContent::Jobs()) {
    if (job.Career != career) continue;
    const Content::JobCurriculum* curriculum = Content::AbilityContent::Curricula().TryGet(id);
    // A job without a curriculum is left out, as are the higher ranks, which a recruit cannot
    // start with.
    if (curriculum != nullptr && curriculum->Rank == 1) jobs.push_back(&job);
  }
  return jobs;
}

std::optional<std::string> PersonnelSection::JobChoiceReason(const Domain::TroopState& troop,
                                                             const std::string& jobId) {
  // The troop's own state is tested before its aptitude, so a recruit on the road is told to
  // withdraw even if the job would be blocked as well.
  if (!(troop.Health > 0)) return "This troop cannot train.";
  if (troop.AssessmentUntilTick > 0) return "Assessment is under way.";
  if (troop.Cell >= 0) return "Withdraw this recruit from the road first.";
  const Core::Text block = Domain::AptitudeSystem::JobBlock(troop, Core::Text(jobId));
  // A null text and an empty one both mean that nothing blocks the job.
  if (block.IsNullOrEmpty()) return std::nullopt;
  return block.Get();
}

void PersonnelSection::DrawJobChoice(ScreenContext& ctx, const Domain::TroopState& troop) {
  auto& c = ctx.Canvas();
  c.Text("CHOOSE A PERMANENT SPECIALTY", 353, 377, C::Accent, 2);
  ctx.Info(690, 372,
           "A specialty is permanent. The course sets health, damage and reach, teaches one active and one passive "
           "technique, and unpacks matching starter gear.");
  const std::vector<const Content::JobDefinition*> jobs = JobChoices(troop.Career.Get());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Content::JobDefinition& job = *jobs[i];
    // The buttons fill two columns, left to right and then down. The fourth job, i = 3, lands at x
    // 353 + 340 = 693 and y 410 + 64 = 474.
    const int x = 353 + static_cast<int>(i % 2) * 340;
    const int y = 410 + static_cast<int>(i / 2) * 64;
    const std::optional<std::string> reason = JobChoiceReason(troop, job.Id);
    if (ctx.Btn(job.Name, x, y, 315, !reason, false, false, reason)) {
      ctx.Command("train", troop.Id(), Core::Text(job.Id));
    }
    ctx.Control("company.profile.job." + job.Id, {x, y, 315, 36});
    // The tip describes the job only when it can be chosen; a blocked job's button has the reason
    // to show instead.
    if (!reason) {
      const Content::JobCurriculum* curriculum = Content::AbilityContent::Curricula().TryGet(job.Id);
      ctx.Tip({x, y, 315, 36},
              job.Name + ": " + Core::Format(job.Health, "0") + " health, " + Core::Format(job.Damage, "0.#") +
                  " damage every " + Core::Format(job.AttackSeconds, "0.#") + " s, reach " +
                  Core::Format(job.Range, "0") + ". Learns " +
                  ZivurUvuv::AbilityName(curriculum ? curriculum->BasicActiveId : std::string()) + " and " +
                  ZivurUvuv::AbilityName(curriculum ? curriculum->BasicPassiveId : std::string()) + ".");
    }
    // The upkeep line sits 43 px down, below the 36 px button and within the 64 px step to the
    // next row. It is drawn for blocked jobs too, so that costs can be compared.
    c.Text(ZivurUvuv::Amount(job.FoodPerHour) + " food/h  " + ZivurUvuv::Amount(job.GoldPerHour) + " gold/h", x + 4,
           y + 43, C::Dim, 1);
  }
  // The price text follows the same flag by which DrawTrainingPreview picks the course length, so
  // the two must keep agreeing.
  c.Text(troop.IntroEligible ? std::string("Introductory course: free, five minutes.")
                             : "Course: " + ZivurUvuv::Amount(Core::Decimal(CourseGold)) +
                                   " gold, fifteen minutes, taught once defense has started.",
         353, 698, C::Ink, 1);
  c.Text("Training occupies the recruit. Deploy or assign work after it completes.", 353, 720, C::Dim, 1);
}

void PersonnelSection::DrawTrainingPreview(ScreenContext& ctx, const Domain::TroopState& troop,
                                           const std::string& jobId, int y) {
  auto& c = ctx.Canvas();
  // Either lookup may come back null. The parts that depend on it are then left out, while the
  // title, the bar and the closing line are still drawn.
  const Content::JobDefinition* job = Content::GameContent::Jobs().TryGet(jobId);
  const Content::JobCurriculum* curriculum = Content::AbilityContent::Curricula().TryGet(jobId);

  c.Text("TRAINING AS " + Core::InvariantUpper(ZivurUvuv::JobName(jobId)), 353, y, C::Accent, 2);
  const double length = static_cast<double>(troop.IntroEligible ? IntroTicks : CourseTicks);
  // The remaining ticks are measured against the length chosen above: with a third of the course
  // left the bar stands at about 0.67. The wrong length would make it start too full or stay empty
  // too long.
  const double f = 1.0 - static_cast<double>(troop.TrainingUntilTick - ctx.ShownTick()) / length;
  c.Bar(353, y + 32, 440, 14, Core::CsClamp(f, 0.0, 1.0), "progress");
  c.Text("Ready in " + ctx.Remaining(troop.TrainingUntilTick), 805, y + 33, C::Ink, 1);
  c.Text("ON COMPLETION", 353, y + 70, C::Accent, 1);
  // This is a running position: a line that is drawn moves it down 22 px and one left out does
  // not, so no gaps appear. With all parts present the lines stand at y + 96, 118, 140, 162 and
  // 184.
  int line = y + 96;
  if (job != nullptr) {
    c.Text(Core::Format(job->Health, "0") + " health, " + Core::Format(job->Damage, "0.#") + " damage every " +
               Core::Format(job->AttackSeconds, "0.#") + " s, reach " + Core::Format(job->Range, "0"),
           353, line, C::Ink, 1);
    line += 22;
  }
  if (curriculum != nullptr) {
    // The active technique comes first, then the passive. The loop goes over pointers to the two
    // ids, which avoids copying the strings.
    for (const std::string* id : {&curriculum->BasicActiveId, &curriculum->BasicPassiveId}) {
      const Content::AbilityDefinition* ability = Content::AbilityContent::Abilities().TryGet(*id);
      if (ability == nullptr) continue;
      // A technique that is not supported is still listed, but dimmed.
      c.TextWithin(ability->Kind + " technique " + ability->Name + ": " + ZivurUvuv::AbilityText(*ability), 353, line,
                   ability->Supported ? C::Ink : C::Dim, 1, 640);
      line += 22;
    }
  }
  const Core::Text tool = ZivurUvuv::WorkTool(jobId);
  // Jobs without a work tool get no starter line, and the closing line moves up into its place.
  if (!tool.IsNullOrEmpty()) {
    c.Text("Starter " + Core::InvariantLower(ZivurUvuv::GearName(tool.Get())) + " unpack for the job.", 353, line,
           C::Dim, 1);
    line += 22;
  }
  c.Text("Other techniques in the curriculum need separate courses later.", 353, line, C::Dim, 1);
}

}  // namespace Brindlemoor
