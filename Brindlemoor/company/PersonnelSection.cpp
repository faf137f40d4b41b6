// The dossier's PROFILE section: portrait, name, job, career, the now and
// warning lines and the stat column, then the lower area the troop calls for
// (a beast bonder's kennel, a conjurer's summons, a recruit's specialty
// choice, a course's preview, or the progression summary).
//
// Stat column rows, by who the troop is:
//   a soldier not in a course (a soldier recruit too) -> the combat rows
//   an economic specialist not in a course            -> tool, output from gear, work experience
//   everyone                                          -> stamina, mana, next action, upkeep
//   a field medic                                     -> the medical pouch
#include "Brindlemoor/company/PersonnelSection.h"

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/CompanionDossier.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/EquipmentSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using DossierRules::NoLimit;

// Paints the selected troop's profile from scratch on each call and keeps nothing between calls.
// Draw takes the troop from the context, sets the name, job, status and warning lines at fixed
// positions on the left, then has DrawStatColumn fill the right side. After that a single chain of
// tests picks one block for the lower area. DrawStatColumn passes a running y from row to row and
// hands the last value to DrawAptitude, so the height of that block depends on how many rows came
// before it.
void PersonnelSection::Draw(ScreenContext& ctx) {
  const Core::Ref<Domain::TroopState> selected = ctx.Selected();
  // The company state is checked along with the troop because DrawStatColumn dereferences it
  // without a test of its own.
  if (selected.IsNull() || ctx.State().IsNull()) return;
  const Domain::TroopState& troop = *selected;
  auto& c = ctx.Canvas();
  if (troop.Kind != "Person") {
    // CALL SITE: the companion and summon dossier draws here (its own section).
    return;
  }

  ctx.Portrait(selected);
  // Cut to end before the stat column (x 1050).
  c.TextWithin(troop.Name.Get(), 353, 232, C::Ink, 3, 1050 - 16 - 353);

  std::string jobLine;
  if (troop.JobId == "recruit") {
    jobLine = std::string(troop.Career == "Military" ? "Soldier" : "Worker") + " recruit";
  } else {
    const Content::JobCurriculum* curriculum = Content::AbilityContent::Curricula().TryGet(troop.JobId.Get());
    // A job outside the curricula gives null here; its discipline and rank become empty strings
    // and the rest of the line is still printed.
    jobLine = ZivurUvuv::JobName(troop.JobId.Get()) + ", " + (curriculum ? curriculum->Discipline : std::string()) +
              " rank " + (curriculum ? Core::Format(curriculum->Rank, "0") : std::string());
  }
  c.TextWithin(jobLine, 353, 273, C::Accent, 2, 480);
  c.TextWithin(troop.Career.Get() + " career / " + troop.Trait.Get() + " / " + troop.Potential.Get() + " potential" +
                   (troop.Assessed ? "" : " (estimate)"),
               353, 302, C::Dim, 1, 480);

  const TroopStatusLine status = ctx.TroopStatus(troop);
  // The status text is used for an idle troop, one in a cell or one in a course. Any other troop
  // shows its assignment id as words, so "night-watch" reads "Night watch".
  const bool showStatus = troop.Assignment == "idle" || troop.Cell >= 0 || !troop.TrainingJobId.IsNullOrEmpty();
  const std::string now = showStatus ? Quorvane::Engine::PixelCanvas::Readable(status.Text)
                                     : ZivurUvuv::AssignmentName(troop.Assignment.Get());
  // The colour comes from the status even when the words come from the assignment. Dim is raised
  // to Ink so an ordinary state stays as readable as the text around it; other colours pass
  // unchanged.
  c.TextWithin("Now: " + now, 353, 324, status.Colour == C::Dim ? C::Ink : status.Colour, 1, 480);

  // Desertion is tested first because both warnings share the line at y 346; a deserter's debts
  // are not shown.
  if (troop.Deserted) {
    c.TextWithin("Deserted: carried equipment was lost.", 353, 346, C::Danger, 1, NoLimit);
  } else if (troop.FoodDebtSeconds > 0 || troop.WageDebtSeconds > 0) {
    // Debts are held in seconds and shown in hours, so 7200 reads "2.00 h". Both figures are
    // printed even when just one of them is above zero.
    c.TextWithin("Shortage debt: food " + Core::Format(troop.FoodDebtSeconds / 3600, "0.00") + " h, wages " +
                     Core::Format(troop.WageDebtSeconds / 3600, "0.00") + " h",
                 353, 346, C::Danger, 1, NoLimit);
  }

  DrawStatColumn(ctx, troop);

  // The order matters: a beast bonder or conjurer keeps its own block even during a course, as
  // those tests come before the training ones. A recruit sees the specialty choice until a course
  // is set, then the preview of that course.
  if (Domain::CompanionSystem::IsBeastBonder(troop)) {
    CompanionDossier::DrawKennel(ctx, ctx.Selected());
  } else if (troop.JobId == "conjurer") {
    DrawSummonDisclosures(ctx);
  } else if (troop.JobId == "recruit" && troop.TrainingJobId.IsNullOrEmpty()) {
    DrawJobChoice(ctx, troop);
  } else if (!troop.TrainingJobId.IsNullOrEmpty()) {
    DrawTrainingPreview(ctx, troop, troop.TrainingJobId.Get(), 380);
  } else {
    DrawProfileProgress(ctx, troop);
  }
}

// Needs a company state in the context. Each StatRow call returns the y for the next row, so a new
// row must assign its result back to y or the following row is drawn over it.
void PersonnelSection::DrawStatColumn(ScreenContext& ctx, const Domain::TroopState& troop) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  constexpr int L = 1050;
  constexpr int R = 1322;
  const bool training = !troop.TrainingJobId.IsNullOrEmpty();
  // During a course this is the profile of the job being learned, not the one held. The combat and
  // work rows are therefore skipped while training, and only the upkeep lines use it.
  const Content::JobDefinition* profile =
      Content::GameContent::CombatProfile(training ? troop.TrainingJobId.Get() : troop.JobId.Get());
  const Domain::EquipmentBonuses bonuses = Domain::EquipmentSystem::GetBonuses(*state.Equipment, troop.Id());
  const bool military = troop.Career == "Military";

  c.Text(military ? "COMBAT" : "WORK", L, 233, C::Accent, 1);
  int y =
      ctx.StatRow("Health", Core::Format(troop.Health, "0") + " / " + Core::Format(troop.MaxHealth, "0"), L, R, 259);

  const bool combat = military && profile != nullptr && !training;
  if (combat) {
    if (bonuses.HasWeapon) {
      // The sum comes first and is broken down only when gear adds something: 6 with a bonus of
      // 1.5 reads "7.5 (6 + 1.5 gear)", without a bonus just "6".
      std::string value = Core::Format(profile->Damage + bonuses.DamageBonus, "0.#");
      if (bonuses.DamageBonus > 0) {
        value +=
            " (" + Core::Format(profile->Damage, "0.#") + " + " + Core::Format(bonuses.DamageBonus, "0.#") + " gear)";
      }
      y = ctx.StatRow("Damage per hit", value, L, R, y, C::Ink,
                      std::string("Basic attacks use no ability slot. Without a functional weapon the troop strikes "
                                  "for 2."));
    } else {
      // Neither the profile nor the gear bonus enters here. The 2 is fixed text in this row and in
      // both hints, so the three must be changed together.
      y = ctx.StatRow("Damage per hit", "2 (unarmed)", L, R, y, C::Accent,
                      std::string("Basic attacks use no ability slot. Without a functional weapon the troop strikes "
                                  "for 2."));
    }
    y = ctx.StatRow("Attack every", Core::Format(profile->AttackSeconds, "0.#") + " s", L, R, y);
    const Domain::TroopDisplay& display = ctx.TroopShown(ctx.Selected());
    // A missing damage figure is shown as 0.0 instead of dropping the row.
    y = ctx.StatRow("Damage per second", Core::Format(display.DamagePerSecond.value_or(0.0), "0.0"), L, R, y, C::Ink,
                    std::string("Basic attacks only, after veterancy and any shortage penalty."));
    // The veteran values are fractions, so 0.12 is shown as "+12%".
    y = ctx.StatRow("Veterancy",
                    "+" + Core::Format(display.VeteranDamage * 100, "0") + "% damage, +" +
                        Core::Format(display.VeteranHealth * 100, "0") + "% health",
                    L, R, y, C::Ink,
                    std::string("Experience from surviving fights toughens a troop quickly at first, then levels "
                                "off."));
    // The same Reach rule applies here as elsewhere: the shorter of job and weapon range, or the
    // fallback without a weapon. Exactly 1 gives "rank", other values "ranks".
    const double reach = ZivurUvuv::Reach(*profile, bonuses, troop.JobId.Get());
    y = ctx.StatRow("Reach", Core::Format(reach, "0") + " rank" + (reach == 1 ? "" : "s"), L, R, y, C::Ink,
                    std::string("How many ranks back this troop can still strike from. Rank one is the front."));
    y = ctx.StatRow("Armor", bonuses.FlatArmor > 0 ? "-" + Core::Format(bonuses.FlatArmor, "0.#") + " per hit" : "None",
                    L, R, y, C::Ink, std::string("Flat reduction to every hit taken, from functional worn gear."));
  } else if (profile != nullptr && !training && troop.JobId != "recruit") {
    // Soldiers with a profile and no course took the branch above, so this one serves the other
    // careers. A job without a tool skips the Tool row but still gets output and experience.
    const Core::Text tool = ZivurUvuv::WorkTool(troop.JobId.Get());
    if (!tool.IsNullOrEmpty()) {
      const bool has = DossierRules::WearsFunctional(state, troop.Id().Get(), tool.Get());
      y = ctx.StatRow("Tool", has ? ZivurUvuv::GearName(tool.Get()) : std::string("Missing"), L, R, y,
                      has ? C::Ink : C::Danger,
                      "This job works with " + Core::InvariantLower(ZivurUvuv::GearName(tool.Get())) +
                          ". Without functional tools it cannot work.");
    }
    y = ctx.StatRow("Output from gear", "x" + Core::Format(bonuses.ProductionMultiplier, "0.00"), L, R, y, C::Ink,
                    std::string("Production multiplier from functional worn tools and affixes."));
    y = ctx.StatRow("Work experience", Core::Format(troop.Progression->WorkExperience, "0.0"), L, R, y);
  }

  const Domain::AbilityState& abilities = *troop.Abilities;
  y = ctx.StatRow("Stamina", Core::Format(abilities.Stamina, "0") + " / " + Core::Format(100, "0"), L, R, y);
  y = ctx.StatRow("Mana", Core::Format(abilities.Mana, "0") + " / " + Core::Format(100, "0"), L, R, y);
  // The comparison is strict: a troop whose ready tick equals the shown tick already counts as
  // ready.
  y = ctx.StatRow(
      "Next action",
      abilities.ActionReadyTick > ctx.ShownTick() ? ctx.Remaining(abilities.ActionReadyTick) : std::string("Ready"), L,
      R, y);

  y += 14;
  c.Text("UPKEEP", L, y, C::Accent, 1);
  y += 26;
  // Without a profile there are no hourly costs to read, so a pointer to the specialties stands in
  // for them.
  if (profile == nullptr) {
    c.TextWithin("Set by the job chosen; listed under each specialty.", L, y, C::Dim, 1, R - L);
  } else {
    // In a course these are the costs of the job to come, hence the added "once trained".
    c.TextWithin(ZivurUvuv::Amount(profile->FoodPerHour) + " food and " + ZivurUvuv::Amount(profile->GoldPerHour) +
                     " gold per hour" + (training ? " once trained" : ""),
                 L, y, C::Ink, 1, R - L);
  }

  // Tests the job held, not the one in training: a medic on a course keeps the pouch rows, while a
  // troop still learning its first medical job has none.
  if (Content::AbilityContent::InDiscipline(troop.JobId, "Field medicine")) {
    y += 34;
    c.Text("MEDICAL POUCH", L, y, C::Accent, 1);
    y += 26;
    y = ctx.StatRow("Doses", ZivurUvuv::Amount(troop.CarriedMedical) + " / " + ZivurUvuv::Amount(Core::Decimal(20)), L,
                    R, y, troop.CarriedMedical.Sign() > 0 ? C::Good : C::Danger,
                    std::string("Treatment uses this medic's own pouch. Refill it in Camp, Medic bags."));
    y = ctx.StatRow("Protected for home", ZivurUvuv::Amount(troop.ProtectedCarriedMedical), L, R, y);
  }

  // Draw has already turned away other kinds; the test covers a direct call to this method.
  if (troop.Kind == "Person") DrawAptitude(ctx, troop, L, R, y + 34);
}

void PersonnelSection::DrawSummonDisclosures(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  c.Text("SUMMONS (DISCLOSED BEFORE USE)", 353, 410, C::Accent, 1);
  int y = 436;
  for (const auto& [id, summon] : Content::CompanionContent::Summons()) {
    // A summon whose technique is not in the catalogue is still listed, under its ability id and
    // with a cost of 0.
    const Content::AbilityDefinition* technique = Content::AbilityContent::Abilities().TryGet(summon.AbilityId);
    const std::string techniqueName = technique != nullptr ? technique->Name : summon.AbilityId;
    const double cost = technique != nullptr ? technique->Cost : 0;
    // Durations are in ticks of a tenth of a second, so 300 ticks read "30S".
    c.TextWithin(Core::InvariantUpper(techniqueName) + ": " + Core::InvariantUpper(summon.Name) + " " +
                     Core::Format(summon.DurationTicks / 10, "0") + "S, " + Core::Format(cost, "0") + " MANA",
                 353, y, C::Ink, 1, 600);
    c.TextWithin(Core::InvariantUpper(summon.Disclosure), 353, y + 20, C::Dim, 1, 600);
    // Each entry takes two lines, the second 20 below the first, so entries start at 436, 488 and
    // so on. The closing note follows the last one, wherever that ends.
    y += 52;
  }
  c.TextWithin("SUMMONS APPEAR IN " + Core::Format(2, "0") +
                   " ROAD SLOTS PER ROAD COLUMN AHEAD OF THE FRONT ROW, EVEN WHEN THE SQUAD IS FULL; THEY NEVER HOLD "
                   "THE ROAD.",
               353, y + 4, C::Dim, 1, 600);
}

}  // namespace Brindlemoor
