// The TECHNIQUES view of the ABILITIES section. The section header (name, job
// and discipline, the two view tabs, stamina, mana and action readiness), the
// technique list with its wheel scrolling, the selected technique's detail
// with its LEARN and SLOT buttons, and the curriculum and icon helpers other
// screens share.
//
// Everything here is drawn inside the dossier body, whose canvas offset is
// DossierFrame::SectionDrop px lower than the game area; only Scroll, which
// runs in the update step, converts the pointer itself.
//
// LEARN (unlearned technique), the first refusal that applies:
//   not supported          -> "This technique is not in the game yet."
//   phase "Preparation"    -> "Extra instruction begins after defense starts."
//   not free for teaching  -> "Needs an idle troop off the road, ..."
// SLOT / UNSLOT, the first that applies: not learned | not supported | on the
// road with an enemy alive | on tour; a dead troop is refused without a word.
#include "Brindlemoor/company/AbilitiesSection.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierFrame.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/AbilitySystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using AbilityDefinition = Content::AbilityDefinition;
using Color = Quorvane::Engine::Color;
using Vector2 = Quorvane::Engine::Vector2;

namespace {

// A rule's reason as the client's refusal: null is no refusal.
std::optional<std::string> Refusal(const Core::Text& reason) {
  // The null test comes before Get, so a null reason is never read. A reason that is empty but not
  // null still becomes a refusal.
  return reason.IsNull() ? std::nullopt : std::optional<std::string>(reason.Get());
}

// DrawTechniqueDetail picks both the button's label and its command by this answer, so a technique
// in either list is offered for unslotting.
bool Slotted(const Domain::TroopState& troop, const std::string& id) {
  return InSlots(troop.Abilities->Active, id) || InSlots(troop.Abilities->Passive, id);
}

bool Learned(const Domain::TroopState& troop, const std::string& id) {
  return troop.Abilities->Known.Contains(Core::Text(id));
}

// "Active" sorts before every other kind.
int KindRank(const std::string& kind) { return kind == "Active" ? 0 : 1; }

}  // namespace

bool InSlots(const Core::List<Core::Text>& slots, const std::string& abilityId) {
  for (const Core::Text& entry : slots) {
    if (entry == abilityId) return true;
  }
  return false;
}

// --- Icons ------------------------------------------------------------------------

bool AbilityIcon(Quorvane::Engine::PixelCanvas& canvas, std::string_view abilityId, int x, int y, int size) {
  // Besides refusing senseless sizes, this keeps the division below sound: the width is divided by
  // only when it exceeds a size of at least 1.
  if (!canvas.Art || size <= 0) return false;
  const std::string path = "abilities/" + std::string(abilityId) + ".png";
  const Quorvane::Engine::Texture2D* image = canvas.Art->Sprite(path, size);
  if (image == nullptr) return false;
  if (image->Width() > size) {
    // A wide icon: the same art again at the height that makes it fit across.
    const int height = std::max(1, size * size / image->Width());
    // With size 56 and art 80 px wide, the height becomes 56 * 56 / 80 = 39, which brings the
    // width down to about 55. If the smaller version cannot be had, the wide one is kept and
    // drawn.
    if (const Quorvane::Engine::Texture2D* fitted = canvas.Art->Sprite(path, height)) image = fitted;
  }
  // The caller gives the centre of the square, so y moves down by half the height of the image
  // finally chosen; an image 39 px high is placed at y + 19. Reading the height before the refit
  // would put wide icons too low.
  canvas.Sprite(image, Vector2{static_cast<float>(x), static_cast<float>(y + image->Height() / 2)}, 1.0f);
  return true;
}

// --- The curriculum ---------------------------------------------------------------

std::vector<const AbilityDefinition*> Curriculum(const Domain::TroopState& troop) {
  // The result holds pointers to the table's definitions instead of copies, so callers may compare
  // and read them but do not own them.
  std::vector<const AbilityDefinition*> out;
  const Domain::ProgressionState& progression = *troop.Progression;
  const Domain::AbilityState& abilities = *troop.Abilities;
  for (const auto& [id, d] : Content::AbilityContent::Abilities()) {
    // The three ways to qualify are one condition, so a technique that meets several of them is
    // still listed once. The current job is tested by itself and need not be among the held jobs.
    if (d.JobId == troop.JobId.Get() || progression.HeldJobs.Contains(Core::Text(d.JobId)) ||
        abilities.Known.Contains(Core::Text(d.Id))) {
      out.push_back(&d);
    }
  }
  // Job id decides first, then kind, then name; entries equal in all three keep the table's order.
  // AbilityScroll is an index into this order, so Scroll and Draw must both work from this same
  // function.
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

bool AbilitiesSection::FreeForInstruction(const Domain::CompanyState* state, const Domain::TroopState& troop) {
  return Domain::AbilitySystem::FreeForInstruction(state, troop);
}

std::optional<std::string> AbilitiesSection::LearnReason(const Domain::CompanyState* state,
                                                         const Domain::TroopState& troop, const AbilityDefinition& d) {
  // The rule itself lives in AbilitySystem; this only turns its text into the optional form that
  // the buttons take.
  return Refusal(Domain::AbilitySystem::LearnReason(state, troop, d));
}

std::optional<std::string> AbilitiesSection::SlotReason(const Domain::CompanyState* state,
                                                        const Domain::TroopState& troop, const AbilityDefinition& d) {
  return Refusal(Domain::AbilitySystem::SlotReason(state, troop, d));
}

// --- Wheel ----------------------------------------------------------------------------

void AbilitiesSection::Scroll(ScreenContext& ctx, Point pointer, int wheel) {
  // A wheel of 0 has to stop here, because the step below treats whatever is not positive as a
  // move down the list.
  if (ctx.Tab() != GameTab::Abilities || ProgressionOpen || wheel == 0) return;
  const Core::Ref<Domain::TroopState> troop = ctx.Selected();
  if (troop.IsNull()) return;
  // AbilityList spans y 340 to 602 in section coordinates, which is 384 to 646 in the game area,
  // so 44 is taken off the pointer before the test.
  if (!AbilityList.Contains(Point{pointer.X, pointer.Y - DossierFrame::SectionDrop})) return;
  const int count = static_cast<int>(Curriculum(*troop).size());
  // One call moves one row, however large the wheel value. With 12 techniques and 5 rows the first
  // row stays within 0 to 7; the inner max keeps the upper bound from going negative when the list
  // is shorter than the panel.
  AbilityScroll = std::clamp(AbilityScroll - (wheel > 0 ? 1 : -1), 0, std::max(count - AbilityRows, 0));
}

// --- The section ------------------------------------------------------------------------

void AbilitiesSection::Draw(ScreenContext& ctx) {
  const Core::Ref<Domain::TroopState> troop = ctx.Selected();
  if (troop.IsNull()) return;
  const Domain::TroopState& t = *troop;
  auto& c = ctx.Canvas();
  // Another troop has another curriculum, so the old selection and scroll position would point at
  // the wrong entries. The view flag is left alone: a player in PROGRESSION stays there while
  // switching troops.
  if (AbilityTroopId != t.Id().Get()) {
    AbilityTroopId = t.Id().Get();
    SelectedAbility.clear();
    AbilityScroll = 0;
  }

  c.TextWithin(t.Name.Get(), 353, 230, C::Accent, 2, 420);
  const Core::Text& discipline = t.Progression->Discipline;
  c.TextWithin(JobName(t.JobId.Get()) + " / " +
                   (discipline.IsNullOrEmpty() ? std::string("uncommitted discipline") : discipline.Get()),
               353, 260, C::Dim, 1, 560);
  // Both tabs read the same flag and run in order, so a click on TECHNIQUES already shows
  // PROGRESSION as unselected when it is drawn next.
  if (c.Tab("TECHNIQUES", 997, 223, 153, 34, !ProgressionOpen)) ProgressionOpen = false;
  if (c.Tab("PROGRESSION", 1162, 223, 165, 34, ProgressionOpen)) ProgressionOpen = true;

  const Domain::AbilityState& a = *t.Abilities;
  // The troop counts as ready on the very tick stored in ActionReadyTick; a remaining time is
  // shown only while that tick lies ahead.
  const std::string ready =
      a.ActionReadyTick > ctx.ShownTick() ? ctx.Remaining(a.ActionReadyTick) : std::string("ready");
  c.Text("Stamina " + Core::Format(a.Stamina, "0") + "/" + Core::Format(100.0, "0") + "   Mana " +
             Core::Format(a.Mana, "0") + "/100" + "   Next action " + ready,
         353, 282, C::Ink, 1);

  // The header above belongs to both views. PROGRESSION leaves here, so the technique list's
  // scroll and selection are not touched while it is open.
  if (ProgressionOpen) {
    DrawProgression(ctx, troop);
    return;
  }

  const std::vector<const AbilityDefinition*> curriculum = Curriculum(t);
  const int count = static_cast<int>(curriculum.size());
  // Scroll limits its own steps, but the curriculum is built anew on each draw and may have become
  // shorter since, so the first row is limited again before it is used as an index.
  AbilityScroll = std::clamp(AbilityScroll, 0, std::max(count - AbilityRows, 0));
  const bool present = std::any_of(curriculum.begin(), curriculum.end(),
                                   [&](const AbilityDefinition* d) { return d->Id == SelectedAbility; });
  // A selection that is no longer in the curriculum, or was just cleared for a new troop, falls
  // back to the first technique; with an empty curriculum it is cleared.
  if (!present) SelectedAbility = curriculum.empty() ? std::string() : curriculum.front()->Id;

  c.Text("TECHNIQUES (" + Core::Format(static_cast<std::int64_t>(a.Known.Count()), "0") + " LEARNED OF " +
             Core::Format(count, "0") + ")",
         353, 314, C::Accent, 1);
  ctx.Info(640, 309,
           "Every job you have held keeps its curriculum. Learned techniques can be slotted; unlearned ones need a "
           "course. Basic attacks use no slot. Scroll the list with the wheel.");
  // The enabled conditions keep the scroll in range without another clamp. With 7 techniques, DOWN
  // works at first rows 0 and 1 and is disabled at 2, where rows 3 to 7 are shown.
  if (c.Button("UP", 672, 306, 60, 28, AbilityScroll > 0)) --AbilityScroll;
  if (c.Button("DOWN", 738, 306, 80, 28, AbilityScroll + AbilityRows < count)) ++AbilityScroll;

  // The second condition ends the loop early when fewer than five techniques remain. Rows are 53
  // px apart, so the five start at y 340, 393, 446, 499 and 552, inside AbilityList.
  for (int k = 0; k < AbilityRows && AbilityScroll + k < count; ++k) {
    DrawTechniqueRow(ctx, t, *curriculum[static_cast<std::size_t>(AbilityScroll + k)], 340 + 53 * k);
  }
  if (count > AbilityRows) {
    c.Text(Core::Format(AbilityScroll + 1, "0") + "-" +
               Core::Format(std::min(AbilityScroll + AbilityRows, count), "0") + " of " + Core::Format(count, "0"),
           740, 604, C::Dim, 1);
  }
  // The rows are drawn before this lookup, so a click on one changes the detail in the same pass.
  // Nothing is drawn when the id has no definition.
  if (const AbilityDefinition* d = Content::AbilityContent::Abilities().TryGet(SelectedAbility)) {
    DrawTechniqueDetail(ctx, troop, *d);
  }
  DrawLoadout(ctx, troop, curriculum);
}

void AbilitiesSection::DrawTechniqueRow(ScreenContext& ctx, const Domain::TroopState& troop, const AbilityDefinition& d,
                                        int y) {
  auto& c = ctx.Canvas();
  // The button is enabled for every technique, learned or not, since selecting one is how the
  // player reaches its LEARN button.
  if (c.Button(d.Name, 353, y, 465, 32, true, d.Id == SelectedAbility)) SelectedAbility = d.Id;
  AbilityIcon(c, d.Id, 798, y + 16, 28);
  const bool slotted = Slotted(troop, d.Id);
  const std::string standing = slotted ? "Slotted" : Learned(troop, d.Id) ? "Learned" : "Not learned";
  // Missing support outranks the slot colour, so an unsupported technique stays in the danger
  // colour even while slotted.
  const Color color = !d.Supported ? C::Danger : slotted ? C::Good : C::Dim;
  c.TextWithin(d.Kind + " / " + standing + " / " + JobName(d.JobId) + (d.Supported ? "" : " / not in the game yet"),
               363, y + 36, color, 1, 450);
}

void AbilitiesSection::DrawTechniqueDetail(ScreenContext& ctx, const TroopRef& troop, const AbilityDefinition& d) {
  auto& c = ctx.Canvas();
  const Domain::TroopState& t = *troop;
  const Domain::CompanyState* state = ctx.State().Get();
  c.TextWithin(d.Name, 353, 622, C::Ink, 2, 480);
  AbilityIcon(c, d.Id, 790, 640, 56);
  const std::vector<std::string> lines = ctx.WrapWidth(AbilityText(d), 465, 1);
  // At most three wrapped lines are shown and the facts follow the last one. With three lines the
  // facts stand at y 709, still above the buttons at 736; a fourth would push them to 728.
  const int shown = static_cast<int>(std::min<std::size_t>(lines.size(), 3));
  for (int i = 0; i < shown; ++i) {
    c.Text(lines[static_cast<std::size_t>(i)], 353, 650 + 19 * i, d.Supported ? C::Ink : C::Dim, 1);
  }
  c.TextWithin(AbilityFacts(d), 353, 650 + 19 * shown + 2, C::Dim, 1, 465);

  const std::string& targetId = t.Id().Get();
  if (Learned(t, d.Id)) {
    // The button is drawn disabled and its result ignored; it only reports that the course is
    // done.
    ctx.Btn("LEARNED", 353, 736, 220, false);
  } else {
    const std::optional<std::string> refusal = LearnReason(state, t, d);
    // The price tip is set only when the course may be bought; otherwise the button carries the
    // refusal instead.
    if (!refusal) {
      ctx.Tip({353, 736, 220, 36}, "A course costs " + Core::Format(CourseFee, "0") +
                                       " gold and 15-30 minutes depending on instruction. The server checks "
                                       "facilities and teachers.");
    }
    if (ctx.Btn("LEARN (" + Core::Format(CourseFee, "0") + " GOLD)", 353, 736, 220, !refusal, false, false, refusal)) {
      ctx.Command("train-ability", targetId, d.Id);
    }
  }

  const bool slotted = Slotted(t, d.Id);
  const std::optional<std::string> refusal = SlotReason(state, t, d);
  // A dead troop disables the button through the separate Alive test, so when the rules name no
  // refusal there is no reason to show.
  if (ctx.Btn(slotted ? "UNSLOT" : "SLOT", 588, 736, 230, !refusal && t.Alive(), false, false, refusal)) {
    ctx.Command(slotted ? "unequip-ability" : "equip-ability", targetId, d.Id);
  }
}

}  // namespace Brindlemoor
