// [SECTION] Company: the dossier's frame. The strip of section tabs, the
// selected troop's status chip, health text and bar, the key hint, the
// dispatch to the open section (drawn 44 pixels lower), the placeholder body
// of a recruit, and the keys that switch sections and step through the roster.
#include <string>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/CompanionDossier.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Domain::TroopState;
using TroopRef = Core::Ref<TroopState>;
using Quorvane::Engine::Buttons;

namespace {

// A rectangle drawn under the canvas offset, in canvas coordinates.
ZivurUvuv::Rectangle Shifted(const ZivurUvuv::Rectangle& r, ZivurUvuv::Point offset) {
  // Only the position moves; the size stays. A tab at (481, 222) under an offset of (0, 44) is
  // recorded at (481, 266).
  return {r.X + offset.X, r.Y + offset.Y, r.Width, r.Height};
}

// Sections are drawn this far below their own coordinates.
constexpr int SectionDrop = 44;

constexpr const char* KeyHint =
    "Q / E or bumpers: section     PgUp / PgDn or triggers: troop     Arrows or d-pad, then Enter or the A button: "
    "buttons";

}  // namespace

// The tabs, status and key hint are drawn at the offset in force on entry, and only the section
// body is lowered. The tab strip is drawn even when no troop is selected.
void ZivurUvuv::DrawDossier() {
  PixelCanvas& c = *Canvas;
  CompanyTab = Tab;

  const auto& labels = DossierLabels();
  for (std::size_t i = 0; i < DossierTabs.size(); ++i) {
    // Tabs are 120 wide at a pitch of 128, which leaves 8 px between them: the second starts at
    // 481.
    const Rectangle r{353 + 128 * static_cast<int>(i), 222, 120, 34};
    if (c.Tab(labels[i], r.X, r.Y, r.Width, r.Height, Tab == DossierTabs[i])) {
      Navigate(Destination{.Tab = DossierTabs[i]});
    }
    Controls.Record("dossier.tab." + Core::InvariantLower(TabText(DossierTabs[i])), Shifted(r, c.Offset));
  }

  const TroopRef troop = Selected();
  if (!troop.IsNull()) {
    const TroopStatusLine status = TroopStatus(*troop);
    // The status is right-aligned, so its width shifts everything to its left. With w = 60 the
    // chip starts at 1244, the bar at 1134 and the health text at 1054.
    const int w = c.TextWidth(status.Text, 1, status.Colour);
    Chip(status.Text, 1304 - w, 228, status.Colour);
    // Without a positive maximum there is no health to show, and the bar's division would meet
    // zero.
    if (troop->MaxHealth > 0) {
      c.Text("HP " + Core::Format(troop->Health, "0") + "/" + Core::Format(troop->MaxHealth, "0"), 1114 - w, 229, Dim,
             1);
      c.Bar(1194 - w, 231, 96, 14, troop->Health / troop->MaxHealth, "health");
    }
  }

  c.Fill(350, 264, 976, 1, Accent * 0.3f);
  const Color hint = Dim * 0.75f;
  c.Text(KeyHint, 1322 - c.TextWidth(KeyHint, 1, hint), 852, hint, 1);

  const Point previous = c.Offset;
  c.Offset = previous + Point{0, SectionDrop};
  // The placeholder is tested first so that it replaces the normal Abilities and Work views. A
  // recruit still gets the regular Personnel and Gear sections.
  if (!troop.IsNull() && troop->Kind == "Person" && troop->JobId == "recruit" &&
      (Tab == GameTab::Abilities || Tab == GameTab::Work)) {
    DrawRecruitEmptyState(troop);
  } else if (Tab == GameTab::Personnel && !troop.IsNull() && troop->Kind != "Person") {
    // This case has to stay ahead of the plain Personnel branch, which would otherwise take
    // companions as well. With no troop selected, the plain branch is used.
    ScreenContext ctx = Screens();
    CompanionDossier::DrawUnitPersonnel(ctx, troop);
  } else if (Tab == GameTab::Personnel) {
    DrawPersonnel();
  } else if (Tab == GameTab::Gear) {
    DrawGear();
  } else if (Tab == GameTab::Abilities) {
    DrawAbilities();
  } else if (Tab == GameTab::Work) {
    DrawTroopWork();
  }
  // Puts the offset back, or the 44 px drop would carry over into whatever is drawn next.
  c.Offset = previous;
}

// The troop must not be null. A recruit with no course gets a prompt and a button to Personnel;
// one in a course gets the text for the job being learned.
void ZivurUvuv::DrawRecruitEmptyState(const TroopRef& troop) {
  PixelCanvas& c = *Canvas;
  const TroopState& t = *troop;
  if (t.TrainingJobId.IsNullOrEmpty()) {
    c.Text(t.Name.Get() + " has no specialty yet", 353, 262, Ink, 2);
    c.TextWithin(Tab == GameTab::Abilities
                     ? "Techniques, loadouts and promotion open once a recruit finishes a job's introductory course."
                     : "Work assignments need a trained economic specialist with the matching tools.",
                 353, 300, Dim, 1, 900);
    if (c.Button("CHOOSE A JOB", 353, 336, 240, 36, true, false, false, true)) {
      Navigate(Destination{.Tab = GameTab::Personnel});
    }
    return;
  }
  c.Text(t.Name.Get() + " is training as " + JobName(t.TrainingJobId), 353, 232, Ink, 2);
  // The preview uses the job in training, because the troop's current job is still "recruit".
  if (Tab == GameTab::Abilities) {
    DrawCurriculumPreview(t.TrainingJobId.Get());
    return;
  }
  c.TextWithin(t.Career == "Military"
                   ? std::string("Soldiers take no economic work; they hold the road once trained.")
                   : "Work opens when the course completes in " + Remaining(t.TrainingUntilTick) + ".",
               353, 270, Dim, 1, 900);
}

// B on the pad is handled on any tab; section and troop stepping need a dossier tab to be open.
void ZivurUvuv::UpdateDossierKeys() {
  if (State.IsNull() || Modal()) return;
  PixelCanvas& c = *Canvas;
  // A press is down now and up in the previous state, so holding a button acts once.
  const auto padPressed = [&c](Buttons b) { return c.GamePad.IsButtonDown(b) && !c.PreviousGamePad.IsButtonDown(b); };
  if (padPressed(Buttons::B)) Back();

  // Tab is read after Back, so if that leaves the dossier, the rest is skipped.
  const std::optional<int> index = DossierIndex(Tab);
  if (!index) return;
  const int b = *index;
  // Q and E are also letters, so keyboard shortcuts rest while text is being typed. Pad buttons
  // are not affected.
  const auto keyPressed = [&c](Keys key) { return !c.Typing && c.KeyPressed(key); };
  const int n = static_cast<int>(DossierTabs.size());
  int section = b;
  // Adding n before the remainder keeps it from going negative: with 4 tabs, stepping back from 0
  // gives (0 + 4 - 1) % 4 = 3.
  if (keyPressed(Keys::Q) || padPressed(Buttons::LeftShoulder)) section = (b + n - 1) % n;
  if (keyPressed(Keys::E) || padPressed(Buttons::RightShoulder)) section = (b + 1) % n;
  if (section != b) Navigate(Destination{.Tab = DossierTabs[static_cast<std::size_t>(section)]});

  int step = 0;
  // A trigger counts as pressed when it leaves zero. If both directions arrive together, the step
  // back wins.
  if (keyPressed(Keys::PageUp) || (c.GamePad.LeftTrigger > 0 && !(c.PreviousGamePad.LeftTrigger > 0))) {
    step = -1;
  } else if (keyPressed(Keys::PageDown) || (c.GamePad.RightTrigger > 0 && !(c.PreviousGamePad.RightTrigger > 0))) {
    step = 1;
  } else {
    return;
  }
  const auto list = RosterList(State);
  if (list.empty()) return;
  const int count = static_cast<int>(list.size());
  int i = -1;
  for (int k = 0; k < count; ++k) {
    if (list[k]->Id() == SelectedId) {
      i = k;
      break;
    }
  }
  // A selected troop that is not in the list leaves i at -1, and either direction then starts at
  // the first entry.
  int j = i < 0 ? 0 : i + step;
  // The C++ remainder keeps the sign, hence the second step: with 5 troops, -1 % 5 is -1, plus 5
  // is 4, the last entry.
  j = ((j % count) + count) % count;
  Select(list[j]);
}

}  // namespace Brindlemoor
