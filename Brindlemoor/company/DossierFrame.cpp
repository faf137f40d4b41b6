// The dossier's frame: the strip of section tabs, the selected troop's status
// chip, health text and bar, the key hint, the dispatch to the open section
// (drawn SectionDrop pixels lower), the placeholder body of a recruit, and the
// keys that switch sections and step through the roster.
#include "Brindlemoor/company/DossierFrame.h"

#include <optional>
#include <string>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/company/CompanionDossier.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Domain::TroopState;
using TroopRef = Core::Ref<TroopState>;
using Quorvane::Engine::Buttons;
using Quorvane::Engine::Keys;
using C = ZivurUvuvConstants;
using Point = Quorvane::Engine::Point;

namespace {

// Draws what the dossier's sections have in common and handles the keys that move between them.
// Draw handles the tab strip first, then the selected troop's status, and last passes control to
// one section, chosen from the tab as it stands after the clicks. UpdateKeys goes from Back to the
// section keys to the troop keys, and changes things only through the context. Both take the order
// of the sections from DossierTabs.
constexpr const char* KeyHint =
    "Q / E or bumpers: section     PgUp / PgDn or triggers: troop     Arrows or d-pad, then Enter or the A button: "
    "buttons";

}  // namespace

void DossierFrame::Draw(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  // Read before the strip is handled, so a tab clicked during this call is only recorded by the
  // next one.
  CompanyTab = ctx.Tab();

  const auto& labels = C::DossierLabels();
  // The labels are matched to the tabs by position, so both lists must keep the same order and
  // length.
  for (std::size_t i = 0; i < DossierTabs.size(); ++i) {
    const Rectangle r = TabRect(static_cast<int>(i));
    if (c.Tab(labels[i], r.X, r.Y, r.Width, r.Height, ctx.Tab() == DossierTabs[i])) {
      ctx.Navigate(Destination{.Tab = DossierTabs[i]});
    }
    ctx.Control("dossier.tab." + Core::InvariantLower(TabText(DossierTabs[i])), r);
  }

  const TroopRef troop = ctx.Selected();
  if (!troop.IsNull()) {
    const TroopStatusLine status = ctx.TroopStatus(*troop);
    // Everything to the left moves with the width of the status text. At a width of 100 the chip
    // is placed at 1204 and the bar runs from 1094 to 1190, which keeps a gap of 14 pixels.
    const int w = c.TextWidth(status.Text, 1, status.Colour);
    ctx.Chip(status.Text, 1304 - w, 228, status.Colour);
    // Also protects the division for the bar: a troop with no maximum health gets neither the text
    // nor the bar.
    if (troop->MaxHealth > 0) {
      c.Text("HP " + Core::Format(troop->Health, "0") + "/" + Core::Format(troop->MaxHealth, "0"), 1114 - w, 229,
             C::Dim, 1);
      c.Bar(1194 - w, 231, 96, 14, troop->Health / troop->MaxHealth, "health");
    }
  }

  c.Fill(350, 264, 976, 1, C::Accent * 0.3f);
  const auto hint = C::Dim * 0.75f;
  c.Text(KeyHint, 1322 - c.TextWidth(KeyHint, 1, hint), 852, hint, 1);

  // The section reads the tab as it is now: a click on a tab above has
  // already opened the new section.
  const GameTab shown = ctx.Tab();
  const Point previous = c.Offset;
  // Added to the offset already in force, not put in its place, and restored after the dispatch. A
  // return in between would leave everything drawn later shifted.
  c.Offset = previous + Point{0, SectionDrop};
  // Must come before the general branches, or a recruit would get the ordinary Abilities and Work
  // sections. Personnel and Gear still open normally.
  if (!troop.IsNull() && troop->Kind == "Person" && troop->JobId == "recruit" &&
      (shown == GameTab::Abilities || shown == GameTab::Work)) {
    DrawRecruitEmptyState(ctx, troop);
  } else if (shown == GameTab::Personnel && !troop.IsNull() && troop->Kind != "Person") {
    CompanionDossier::DrawUnitPersonnel(ctx, troop);
  } else if (shown == GameTab::Personnel) {
    ctx.Personnel().Draw(ctx);
  } else if (shown == GameTab::Gear) {
    ctx.Gear().Draw(ctx);
  } else if (shown == GameTab::Abilities) {
    ctx.Abilities().Draw(ctx);
  } else if (shown == GameTab::Work) {
    ctx.Work().Draw(ctx);
  }
  c.Offset = previous;
}

void DossierFrame::DrawRecruitEmptyState(ScreenContext& ctx, const TroopRef& troop) {
  auto& c = ctx.Canvas();
  const TroopState& t = *troop;
  const bool abilities = ctx.Tab() == GameTab::Abilities;
  // Without a course the recruit is pointed to Personnel, where a job is chosen. The return below
  // matters because the rest reads the training job.
  if (t.TrainingJobId.IsNullOrEmpty()) {
    c.Text(t.Name.Get() + " has no specialty yet", 353, 262, C::Ink, 2);
    c.TextWithin(abilities
                     ? "Techniques, loadouts and promotion open once a recruit finishes a job's introductory course."
                     : "Work assignments need a trained economic specialist with the matching tools.",
                 353, 300, C::Dim, 1, 900);
    if (c.Button("CHOOSE A JOB", 353, 336, 240, 36, true, false, false, true)) {
      ctx.Navigate(Destination{.Tab = GameTab::Personnel});
    }
    return;
  }
  c.Text(t.Name.Get() + " is training as " + JobName(t.TrainingJobId), 353, 232, C::Ink, 2);
  if (abilities) {
    AbilitiesSection::DrawCurriculumPreview(ctx, t.TrainingJobId.Get());
    return;
  }
  // Only careers other than Military get the remaining time, since for soldiers the end of the
  // course opens no work.
  c.TextWithin(t.Career == "Military"
                   ? std::string("Soldiers take no economic work; they hold the road once trained.")
                   : "Work opens when the course completes in " + ctx.Remaining(t.TrainingUntilTick) + ".",
               353, 270, C::Dim, 1, 900);
}

void DossierFrame::UpdateKeys(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  // True only when a button goes down, so holding it moves one step and does not race through the
  // sections.
  const auto padPressed = [&c](Buttons b) { return c.GamePad.IsButtonDown(b) && !c.PreviousGamePad.IsButtonDown(b); };
  if (padPressed(Buttons::B)) ctx.Back();

  // Read after Back, which may have changed the tab. Outside the dossier there is no index and the
  // remaining keys do nothing.
  const std::optional<int> index = DossierIndex(ctx.Tab());
  if (!index) return;
  const int b = *index;
  // Letters typed into a text field must not switch sections. The gamepad is not held back by
  // typing.
  const auto keyPressed = [&c](Keys key) { return !c.Typing && c.KeyPressed(key); };
  const int n = static_cast<int>(DossierTabs.size());
  int section = b;
  // Adding n - 1 steps back without going negative: with four tabs, the first goes to (0 + 3) % 4
  // = 3. If both directions are pressed at once, the second line wins.
  if (keyPressed(Keys::Q) || padPressed(Buttons::LeftShoulder)) section = (b + n - 1) % n;
  if (keyPressed(Keys::E) || padPressed(Buttons::RightShoulder)) section = (b + 1) % n;
  if (section != b) ctx.Navigate(Destination{.Tab = DossierTabs[static_cast<std::size_t>(section)]});

  int step = 0;
  // The triggers give a range of values, so a press is the change from zero to anything above it.
  // Page up wins over page down.
  if (keyPressed(Keys::PageUp) || (c.GamePad.LeftTrigger > 0 && !(c.PreviousGamePad.LeftTrigger > 0))) {
    step = -1;
  } else if (keyPressed(Keys::PageDown) || (c.GamePad.RightTrigger > 0 && !(c.PreviousGamePad.RightTrigger > 0))) {
    step = 1;
  } else {
    return;
  }
  // Steps through the roster screen's own list, so the order matches what that screen holds.
  const auto list = ctx.Roster().RosterList(ctx.State());
  if (list.empty()) return;
  const int count = static_cast<int>(list.size());
  int i = -1;
  for (int k = 0; k < count; ++k) {
    if (list[k]->Id() == ctx.SelectedId()) {
      i = k;
      break;
    }
  }
  // A selected troop that is not in the list leads to the first entry, whichever way the step
  // goes.
  int j = i < 0 ? 0 : i + step;
  // In C++ the remainder keeps its sign, so stepping back from the first of five gives -1, then 4
  // after adding the count. The second remainder brings 5 and more back into range.
  j = ((j % count) + count) % count;
  ctx.Select(list[j]);
}

}  // namespace Brindlemoor
