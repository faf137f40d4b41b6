// The progression summary of the PROFILE section: where the troop stands in
// its career (a pending promotion, a running course, or its experience towards
// the next rank), its five ability slots and its four gear slots, each block
// with a button that opens the section where the matter is handled.
//
// PROGRESSION, the first case that holds:
//   a promotion waits   -> "Course complete: ..." and CONFIRM IN ABILITIES (an order button)
//   a course runs       -> "In a course: ..." and VIEW PROGRESSION
//   a next rank exists  -> "e / r ... XP for rank n: ..." with a bar and
//                          PROMOTIONS READY (e >= r) or VIEW PROMOTIONS
//   otherwise           -> "Highest rank in this discipline. ..."
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;

void PersonnelSection::DrawProfileProgress(ScreenContext& ctx, const Domain::TroopState& troop) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Domain::ProgressionState& progression = *troop.Progression;
  const auto openProgression = [&ctx] {
    Destination to = DossierRules::Go(GameTab::Abilities);
    to.Progression = true;
    ctx.Navigate(to);
  };

  c.Text("PROGRESSION", 353, 380, C::Accent, 1);
  if (!progression.PendingPromotionJobId.IsNullOrEmpty()) {
    c.Text("Course complete: confirm the promotion to " + ZivurUvuv::JobName(progression.PendingPromotionJobId.Get()) +
               ".",
           353, 404, C::Accent, 1);
    if (ctx.Btn("CONFIRM IN ABILITIES", 353, 428, 260, true, false, false, std::nullopt, true)) openProgression();
    ctx.Control("company.profile.confirm", {353, 428, 260, 36});
  } else if (!progression.Course.IsNull()) {
    const Domain::AbilityCourse& course = *progression.Course;
    const std::string target = course.Kind == "ability" ? ZivurUvuv::AbilityName(course.TargetId.Get())
                                                        : ZivurUvuv::JobName(course.TargetId.Get());
    c.TextWithin("In a course: " + target + ", done in " + ctx.Remaining(course.CompletesTick), 353, 404, C::Accent, 1,
                 600);
    if (c.Button("VIEW PROGRESSION", 353, 428, 260, 36)) openProgression();
    ctx.Control("company.profile.progression", {353, 428, 260, 36});
  } else {
    const RankPreview next = ctx.NextRank(troop);
    if (!next.Available) {
      c.Text("Highest rank in this discipline. Techniques can still be learned.", 353, 404, C::Dim, 1);
    } else {
      const Content::JobCurriculum* own = Content::AbilityContent::Curricula().TryGet(troop.JobId.Get());
      std::string names;
      for (std::size_t i = 0; i < next.JobNames.size(); ++i) names += (i > 0 ? " or " : "") + next.JobNames[i];
      const double e = next.Experience;
      const double r = next.RequiredExperience;
      c.TextWithin(Core::Format(e, "0") + " / " + Core::Format(r, "0") + " " +
                       (troop.Career == "Military" ? "combat" : "work") + " XP for rank " +
                       Core::Format((own != nullptr ? own->Rank : 0) + 1, "0") + ": " + names,
                   353, 404, C::Ink, 1, 600);
      const double fraction = r > 0 ? Core::CsClamp(e / r, 0.0, 1.0) : (e >= r ? 1.0 : 0.0);
      c.Bar(353, 426, 440, 12, fraction, "progress");
      const bool ready = e >= r;
      if (c.Button(ready ? "PROMOTIONS READY" : "VIEW PROMOTIONS", 805, 415, 200, 32, true, false, false, ready)) {
        openProgression();
      }
      ctx.Control("company.profile.progression", {805, 415, 200, 32});
    }
  }

  c.Text("LOADOUT", 353, 490, C::Accent, 1);
  int y = 514;
  const Domain::AbilityState& abilities = *troop.Abilities;
  const auto slotRow = [&](const std::string& label, const Core::List<Core::Text>& list, std::size_t n) {
    c.Text(label, 353, y, C::Dim, 1);
    if (n < list.Count() && !list[n].IsNullOrEmpty()) {
      const std::string& id = list[n].Get();
      ctx.AbilityIcon(id, 394, y + 5, 20);
      c.TextWithin(ZivurUvuv::AbilityName(id), 410, y, C::Ink, 1, 230);
    } else {
      c.Text("Empty", 410, y, C::Dim, 1);
    }
    y += 21;
  };
  for (std::size_t n = 0; n < 3; ++n) slotRow("A" + Core::Format(static_cast<int>(n) + 1, "0"), abilities.Active, n);
  for (std::size_t n = 0; n < 2; ++n) slotRow("P" + Core::Format(static_cast<int>(n) + 1, "0"), abilities.Passive, n);
  if (c.Button("ABILITIES", 353, y + 6, 200, 32)) ctx.Navigate(DossierRules::Go(GameTab::Abilities));
  ctx.Control("company.profile.abilities", {353, y + 6, 200, 32});

  c.Text("EQUIPPED", 690, 490, C::Accent, 1);
  y = 514;
  for (const std::string& slot : Content::EquipmentContent::Slots()) {
    c.Text(ZivurUvuv::SlotName(slot), 690, y, C::Dim, 1);
    const Domain::EquipmentItem* worn = nullptr;
    for (const auto& item : state.Equipment->Items) {
      if (!item.IsNull() && item->Location() == "Troop" && item->TroopId() == troop.Id() && item->Slot == slot) {
        worn = item.Get();
        break;
      }
    }
    if (worn != nullptr) {
      c.TextWithin(ZivurUvuv::GearName(worn->TemplateId.Get()) + " " + Core::Format(worn->Durability, "0") + "%", 790,
                   y, worn->Functional() ? C::Ink : C::Danger, 1, 240);
    } else {
      c.Text("Empty", 790, y, C::Dim, 1);
    }
    y += 21;
  }
  if (c.Button("GEAR", 690, y + 27, 200, 32)) ctx.Navigate(DossierRules::Go(GameTab::Gear));
  ctx.Control("company.profile.gear", {690, y + 27, 200, 32});
}

}  // namespace Brindlemoor
