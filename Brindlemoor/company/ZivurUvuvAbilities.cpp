// [SECTION] Abilities: the TECHNIQUES view of the ABILITIES section. The
// section header (name, job and discipline, the two view tabs, stamina, mana
// and action readiness), the technique list with its wheel scrolling, the
// selected technique's detail with its LEARN and SLOT buttons, and the name
// and icon helpers other screens share.
//
// Everything here is drawn inside the dossier body, whose canvas offset is 44 px
// lower than the game area; only ScrollAbilities, which runs in the update step,
// converts the pointer itself.
//
// LEARN (unlearned technique), the first refusal that applies:
//   not supported          -> "This technique is not in the game yet."
//   phase "Preparation"    -> "Extra instruction begins after defense starts."
//   not free for teaching  -> "Needs an idle troop off the road, ..."
// SLOT / UNSLOT, the first that applies: not learned | not supported | on the
// road with an enemy alive | on tour; a dead troop is refused without a word.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/AbilitySystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;

namespace {

// A rule's reason as the client's refusal: null is no refusal.
std::optional<std::string> Refusal(const Core::Text& reason) {
  return reason.IsNull() ? std::nullopt : std::optional<std::string>(reason.Get());
}

bool Slotted(const Domain::TroopState& troop, const std::string& id) {
  return ZivurUvuv::InSlots(troop.Abilities->Active, id) || ZivurUvuv::InSlots(troop.Abilities->Passive, id);
}

bool Learned(const Domain::TroopState& troop, const std::string& id) {
  return troop.Abilities->Known.Contains(Core::Text(id));
}

// "Active" sorts before every other kind.
int KindRank(const std::string& kind) { return kind == "Active" ? 0 : 1; }

}  // namespace

bool ZivurUvuv::InSlots(const Core::List<Core::Text>& slots, const std::string& abilityId) {
  for (const Core::Text& entry : slots) {
    if (entry == abilityId) return true;
  }
  return false;
}

// --- Names and icons ------------------------------------------------------------

bool ZivurUvuv::AbilityIcon(std::string_view abilityId, int x, int y, int size) {
  if (!Canvas->Art || size <= 0) return false;
  const std::string path = "abilities/" + std::string(abilityId) + ".png";
  const Quorvane::Engine::Texture2D* image = Canvas->Art->Sprite(path, size);
  if (image == nullptr) return false;
  if (image->Width() > size) {
    // A wide icon: the same art again at the height that makes it fit across.
    const int height = std::max(1, size * size / image->Width());
    if (const Quorvane::Engine::Texture2D* fitted = Canvas->Art->Sprite(path, height)) image = fitted;
  }
  Canvas->Sprite(image, Vector2{static_cast<float>(x), static_cast<float>(y + image->Height() / 2)}, 1.0f);
  return true;
}

// --- The curriculum ---------------------------------------------------------------

std::vector<const Content::AbilityDefinition*> ZivurUvuv::Curriculum(const Domain::TroopState& troop) {
  std::vector<const AbilityDefinition*> out;
  const Domain::ProgressionState& progression = *troop.Progression;
  const Domain::AbilityState& abilities = *troop.Abilities;
  for (const auto& [id, d] : Content::AbilityContent::Abilities()) {
    if (d.JobId == troop.JobId.Get() || progression.HeldJobs.Contains(Core::Text(d.JobId)) ||
        abilities.Known.Contains(Core::Text(d.Id))) {
      out.push_back(&d);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const AbilityDefinition* a, const AbilityDefinition* b) {
    if (a->JobId != b->JobId) return a->JobId < b->JobId;
    const int ka = KindRank(a->Kind);
    const int kb = KindRank(b->Kind);
    if (ka != kb) return ka < kb;
    return a->Name < b->Name;
  });
  return out;
}

// --- Refusals -----------------------------------------------------------------------

// The reasons are the ability rules'; the shown state is their company.
bool ZivurUvuv::FreeForInstruction(const Domain::TroopState& troop) const {
  return Domain::AbilitySystem::FreeForInstruction(State.Get(), troop);
}

std::optional<std::string> ZivurUvuv::LearnReason(const Domain::TroopState& troop, const AbilityDefinition& d) const {
  return Refusal(Domain::AbilitySystem::LearnReason(State.Get(), troop, d));
}

std::optional<std::string> ZivurUvuv::SlotReason(const Domain::TroopState& troop, const AbilityDefinition& d) const {
  return Refusal(Domain::AbilitySystem::SlotReason(State.Get(), troop, d));
}

// --- Wheel ----------------------------------------------------------------------------

void ZivurUvuv::ScrollAbilities(Point pointer, int wheel) {
  if (Tab != GameTab::Abilities || ProgressionOpen || wheel == 0) return;
  const Core::Ref<Domain::TroopState> troop = Selected();
  if (troop.IsNull()) return;
  // The section is drawn 44 px below its own coordinates.
  if (!AbilityList.Contains(Point{pointer.X, pointer.Y - 44})) return;
  const int count = static_cast<int>(Curriculum(*troop).size());
  AbilityScroll = std::clamp(AbilityScroll - (wheel > 0 ? 1 : -1), 0, std::max(count - AbilityRows, 0));
}

// --- The section ------------------------------------------------------------------------

void ZivurUvuv::DrawAbilities() {
  const Core::Ref<Domain::TroopState> troop = Selected();
  if (troop.IsNull()) return;
  const Domain::TroopState& t = *troop;
  PixelCanvas& c = *Canvas;
  if (AbilityTroopId != t.Id().Get()) {
    AbilityTroopId = t.Id().Get();
    SelectedAbility.clear();
    AbilityScroll = 0;
  }

  c.TextWithin(t.Name.Get(), 353, 230, Accent, 2, 420);
  const Core::Text& discipline = t.Progression->Discipline;
  c.TextWithin(JobName(t.JobId.Get()) + " / " +
                   (discipline.IsNullOrEmpty() ? std::string("uncommitted discipline") : discipline.Get()),
               353, 260, Dim, 1, 560);
  if (c.Tab("TECHNIQUES", 997, 223, 153, 34, !ProgressionOpen)) ProgressionOpen = false;
  if (c.Tab("PROGRESSION", 1162, 223, 165, 34, ProgressionOpen)) ProgressionOpen = true;

  const Domain::AbilityState& a = *t.Abilities;
  const std::string ready = a.ActionReadyTick > ShownTick ? Remaining(a.ActionReadyTick) : std::string("ready");
  c.Text("Stamina " + Core::Format(a.Stamina, "0") + "/" + Core::Format(100.0, "0") + "   Mana " +
             Core::Format(a.Mana, "0") + "/100" + "   Next action " + ready,
         353, 282, Ink, 1);

  if (ProgressionOpen) {
    DrawProgression(troop);
    return;
  }

  const std::vector<const AbilityDefinition*> curriculum = Curriculum(t);
  const int count = static_cast<int>(curriculum.size());
  AbilityScroll = std::clamp(AbilityScroll, 0, std::max(count - AbilityRows, 0));
  const bool present = std::any_of(curriculum.begin(), curriculum.end(),
                                   [&](const AbilityDefinition* d) { return d->Id == SelectedAbility; });
  if (!present) SelectedAbility = curriculum.empty() ? std::string() : curriculum.front()->Id;

  c.Text("TECHNIQUES (" + Core::Format(static_cast<std::int64_t>(a.Known.Count()), "0") + " LEARNED OF " +
             Core::Format(count, "0") + ")",
         353, 314, Accent, 1);
  Info(640, 309,
       "Every job you have held keeps its curriculum. Learned techniques can be slotted; unlearned ones need a "
       "course. Basic attacks use no slot. Scroll the list with the wheel.");
  if (c.Button("UP", 672, 306, 60, 28, AbilityScroll > 0)) --AbilityScroll;
  if (c.Button("DOWN", 738, 306, 80, 28, AbilityScroll + AbilityRows < count)) ++AbilityScroll;

  for (int k = 0; k < AbilityRows && AbilityScroll + k < count; ++k) {
    DrawTechniqueRow(t, *curriculum[static_cast<std::size_t>(AbilityScroll + k)], 340 + 53 * k);
  }
  if (count > AbilityRows) {
    c.Text(Core::Format(AbilityScroll + 1, "0") + "-" +
               Core::Format(std::min(AbilityScroll + AbilityRows, count), "0") + " of " + Core::Format(count, "0"),
           740, 604, Dim, 1);
  }
  if (const AbilityDefinition* d = Content::AbilityContent::Abilities().TryGet(SelectedAbility)) {
    DrawTechniqueDetail(troop, *d);
  }
  DrawLoadout(troop, curriculum);
}

void ZivurUvuv::DrawTechniqueRow(const Domain::TroopState& troop, const AbilityDefinition& d, int y) {
  PixelCanvas& c = *Canvas;
  if (c.Button(d.Name, 353, y, 465, 32, true, d.Id == SelectedAbility)) SelectedAbility = d.Id;
  AbilityIcon(d.Id, 798, y + 16, 28);
  const bool slotted = Slotted(troop, d.Id);
  const std::string standing = slotted ? "Slotted" : Learned(troop, d.Id) ? "Learned" : "Not learned";
  const Color color = !d.Supported ? Danger : slotted ? Good : Dim;
  c.TextWithin(d.Kind + " / " + standing + " / " + JobName(d.JobId) + (d.Supported ? "" : " / not in the game yet"),
               363, y + 36, color, 1, 450);
}

void ZivurUvuv::DrawTechniqueDetail(const Core::Ref<Domain::TroopState>& troop, const AbilityDefinition& d) {
  PixelCanvas& c = *Canvas;
  const Domain::TroopState& t = *troop;
  c.TextWithin(d.Name, 353, 622, Ink, 2, 480);
  AbilityIcon(d.Id, 790, 640, 56);
  const std::vector<std::string> lines = WrapWidth(AbilityText(d), 465, 1);
  const int shown = static_cast<int>(std::min<std::size_t>(lines.size(), 3));
  for (int i = 0; i < shown; ++i) {
    c.Text(lines[static_cast<std::size_t>(i)], 353, 650 + 19 * i, d.Supported ? Ink : Dim, 1);
  }
  c.TextWithin(AbilityFacts(d), 353, 650 + 19 * shown + 2, Dim, 1, 465);

  const std::string& targetId = t.Id().Get();
  if (Learned(t, d.Id)) {
    Btn("LEARNED", 353, 736, 220, false);
  } else {
    const std::optional<std::string> refusal = LearnReason(t, d);
    if (!refusal) {
      Tip({353, 736, 220, 36}, "A course costs " + Core::Format(CourseFee, "0") +
                                   " gold and 15-30 minutes depending on instruction. The server checks facilities "
                                   "and teachers.");
    }
    if (Btn("LEARN (" + Core::Format(CourseFee, "0") + " GOLD)", 353, 736, 220, !refusal, false, false, refusal)) {
      Command("train-ability", targetId, d.Id);
    }
  }

  const bool slotted = Slotted(t, d.Id);
  const std::optional<std::string> refusal = SlotReason(t, d);
  if (Btn(slotted ? "UNSLOT" : "SLOT", 588, 736, 230, !refusal && t.Alive(), false, false, refusal)) {
    Command(slotted ? "unequip-ability" : "equip-ability", targetId, d.Id);
  }
}

}  // namespace Brindlemoor
