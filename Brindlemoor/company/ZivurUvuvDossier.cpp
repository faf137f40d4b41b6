// [SECTION] Company: the dossier's frame. The strip of section tabs, the
// selected troop's status chip, health text and bar, the key hint, the
// dispatch to the open section (drawn 44 pixels lower), the placeholder body
// of a recruit, and the keys that switch sections and step through the roster.
#include <string>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/CompanionDossier.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Domain::TroopState;
using TroopRef = Core::Ref<TroopState>;
using Quorvane::Engine::Buttons;

namespace {

// Sections are drawn this far below their own coordinates.
constexpr int SectionDrop = 44;

constexpr const char* KeyHint =
    "Q / E or bumpers: section     PgUp / PgDn or triggers: troop     Arrows or d-pad, then Enter or the A button: "
    "buttons";

int SectionIndex(const std::string& tab) {
  const auto& sections = ZivurUvuv::DossierSections();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i] == tab) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void ZivurUvuv::DrawDossier() {
  PixelCanvas& c = *Canvas;
  CompanyTab = Tab;

  const auto& sections = DossierSections();
  const auto& labels = DossierLabels();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (c.Tab(labels[i], 353 + 128 * static_cast<int>(i), 222, 120, 34, Tab == sections[i])) Tab = sections[i];
  }

  const TroopRef troop = Selected();
  if (!troop.IsNull()) {
    const TroopStatusLine status = TroopStatus(*troop);
    const int w = c.TextWidth(status.Text, 1, status.Colour);
    Chip(status.Text, 1304 - w, 228, status.Colour);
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
  if (!troop.IsNull() && troop->Kind == "Person" && troop->JobId == "recruit" &&
      (Tab == "ABILITIES" || Tab == "WORK")) {
    DrawRecruitEmptyState(troop);
  } else if (Tab == "PERSONNEL" && !troop.IsNull() && troop->Kind != "Person") {
    ScreenContext ctx = Screens();
    CompanionDossier::DrawUnitPersonnel(ctx, troop);
  } else if (Tab == "PERSONNEL") {
    DrawPersonnel();
  } else if (Tab == "GEAR") {
    DrawGear();
  } else if (Tab == "ABILITIES") {
    DrawAbilities();
  } else if (Tab == "WORK") {
    DrawTroopWork();
  }
  c.Offset = previous;
}

void ZivurUvuv::DrawRecruitEmptyState(const TroopRef& troop) {
  PixelCanvas& c = *Canvas;
  const TroopState& t = *troop;
  if (t.TrainingJobId.IsNullOrEmpty()) {
    c.Text(t.Name.Get() + " has no specialty yet", 353, 262, Ink, 2);
    c.TextWithin(Tab == "ABILITIES"
                     ? "Techniques, loadouts and promotion open once a recruit finishes a job's introductory course."
                     : "Work assignments need a trained economic specialist with the matching tools.",
                 353, 300, Dim, 1, 900);
    if (c.Button("CHOOSE A JOB", 353, 336, 240, 36, true, false, false, true)) Tab = "PERSONNEL";
    return;
  }
  c.Text(t.Name.Get() + " is training as " + JobName(t.TrainingJobId), 353, 232, Ink, 2);
  if (Tab == "ABILITIES") {
    DrawCurriculumPreview(t.TrainingJobId.Get());
    return;
  }
  c.TextWithin(t.Career == "Military"
                   ? std::string("Soldiers take no economic work; they hold the road once trained.")
                   : "Work opens when the course completes in " + Remaining(t.TrainingUntilTick) + ".",
               353, 270, Dim, 1, 900);
}

void ZivurUvuv::UpdateDossierKeys() {
  if (State.IsNull() || Modal()) return;
  PixelCanvas& c = *Canvas;
  const auto padPressed = [&c](Buttons b) { return c.GamePad.IsButtonDown(b) && !c.PreviousGamePad.IsButtonDown(b); };
  if (padPressed(Buttons::B)) Back();

  const int b = SectionIndex(Tab);
  if (b < 0) return;
  const auto keyPressed = [&c](Keys key) { return !c.Typing && c.KeyPressed(key); };
  const auto& sections = DossierSections();
  const int n = static_cast<int>(sections.size());
  int section = b;
  if (keyPressed(Keys::Q) || padPressed(Buttons::LeftShoulder)) section = (b + n - 1) % n;
  if (keyPressed(Keys::E) || padPressed(Buttons::RightShoulder)) section = (b + 1) % n;
  Tab = sections[section];

  int step = 0;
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
  int j = i < 0 ? 0 : i + step;
  j = ((j % count) + count) % count;
  Select(list[j]);
}

}  // namespace Brindlemoor
