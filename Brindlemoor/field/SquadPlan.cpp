/*
 * Draws the squad plan panel and turns clicks in it into troop selections or deploy commands.
 * Slots works out which squads the formation and road allow, and both the panel height and the
 * tabs follow from that list. PlanSlot remembers the open tab between draws and is corrected
 * against the list before anything reads it. The nine cells are then filled from the living troops
 * of that squad. An occupied cell selects its troop, and an empty one sends the selected troop
 * there if CanPlace agrees.
 */
#include "Brindlemoor/field/SquadPlan.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FrontlineOrders.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

using C = ZivurUvuvConstants;
using Quorvane::Core::Ref;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::PixelCanvas;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::Vector2;

// A slot number packs section * 4 + rank * 2 + lane: section 1 with two ranks on a road of width 1
// gives 4 and 6. No ranks or no width gives an empty list, and then Draw shows no panel.
std::vector<int> SquadPlan::Slots(const CompanyState& state, int roadWidth) {
  std::vector<int> slots;
  const int section = state.Formation->Section;
  // Slots exist only for sections 0..2, ranks 0..1 and lanes 0..1.
  if (section < 0 || section > 2) return slots;
  const int ranks = std::min(state.Formation->Ranks, 2);
  const int lanes = std::min(roadWidth, 2);
  for (int r = 0; r < ranks; ++r)
    for (int l = 0; l < lanes; ++l) slots.push_back(section * 4 + r * 2 + l);
  return slots;
}

// The extra 36 pixels hold the tab row that Draw adds only for more than one slot, so the two must
// change together.
int SquadPlan::Height(const CompanyState& state, int roadWidth) {
  const std::size_t slots = Slots(state, roadWidth).size();
  return slots == 0 ? 0 : slots == 1 ? 300 : 336;
}

// Cells count down each column, front column first, so 0, 3 and 6 form the top row and 7 is the
// middle of the rear.
std::string SquadPlan::RoleHint(int cell) {
  switch (cell) {
    case 0:
      return "SHIELD";
    case 3:
      return "PIKE";
    case 6:
      return "ARCHER";
    case 7:
      return "MEDIC";
    default:
      return "";
  }
}

// Accepts null and answers false, so a true result also tells Draw that a troop is selected.
bool SquadPlan::CanPlace(const CompanyState& state, const TroopState* sel) {
  return sel && sel->Health > 0 && sel->Kind == "Person" && sel->Career == "Military" &&
         sel->TrainingJobId.Get().empty() && sel->AssessmentUntilTick <= 0 && state.Phase != "Defeated";
}

// Returns the panel's bottom edge, or top unchanged when nothing is drawn, so the result can serve
// as the next free height.
int SquadPlan::Draw(ScreenContext& ctx, int right, int top) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return top;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  const int w = ctx.ZoneLayout(state.Zone)->RoadWidth;
  const std::vector<int> slots = Slots(state, w);
  if (slots.empty()) return top;
  // The remembered slot can vanish when the section, ranks or road width change; the first valid
  // one then takes over.
  if (std::find(slots.begin(), slots.end(), PlanSlot) == slots.end()) PlanSlot = slots.front();

  const int section = state.Formation->Section;
  const int x0 = right - 300;
  const int height = Height(state, w);
  c.Panel(x0, top, 300, height, true);
  ctx.AddFieldPanel({x0, top, 300, height});
  ctx.Control("field.plan", {x0, top, 300, height});
  c.TextWithin("SQUAD PLAN", x0 + 14, top + 14, C::Accent, 1, PixelCanvas::Unlimited);
  c.TextWithin("Section " + ToText(section + 1), x0 + 210, top + 14, C::Dim, 1, 80);

  int y = top + 40;
  if (slots.size() > 1) {
    // The tabs share 272 pixels: two slots get 136 each, four get 68, less a gap of 4.
    const int tab = 272 / static_cast<int>(slots.size());
    for (std::size_t j = 0; j < slots.size(); ++j) {
      const int tx = x0 + static_cast<int>(j) * tab + 14;
      ctx.Control("field.plan.slot." + ToText(slots[j]), {tx, y, tab - 4, 28});
      if (c.Tab(SquadLabel(slots[j], w), tx, y, tab - 4, 28, slots[j] == PlanSlot)) PlanSlot = slots[j];
    }
    y += 36;
  }
  const char* headings[] = {"FRONT", "MIDDLE", "REAR"};
  for (int i = 0; i < 3; ++i) {
    const int tw = c.TextWidth(headings[i], 1, C::Dim);
    c.TextWithin(headings[i], x0 + 24 + i * 84 + (74 - tw) / 2, y, C::Dim, 1, PixelCanvas::Unlimited);
  }
  y += 18;

  const auto record = state.Formation->SquadRecord(PlanSlot);
  const Ref<TroopState> sel = ctx.Selected();
  const bool canPlace = CanPlace(state, sel.Get());
  // Undoes the packing in Slots: slot 6 is rank 1, lane 0. A tab click above has already changed
  // PlanSlot, so the cells show the new squad in the same draw.
  const int rank = (PlanSlot % 4) / 2;
  const int lane = PlanSlot % 2;
  const auto pointer = c.Pointer - c.Offset;

  for (int k = 0; k < 9; ++k) {
    // Column is k / 3 and row is k % 3, so cell 5 is the bottom of the middle column, at x0 + 108
    // and y + 128.
    const int cx = x0 + (k / 3) * 84 + 24;
    const int cy = y + (k % 3) * 64;
    const Rectangle box{cx, cy, 74, 58};
    ctx.Control("field.plan.cell." + ToText(k), box);
    Ref<TroopState> occupant;
    for (const auto& t : state.Troops) {
      if (t && t->Health > 0 && t->Cell == k && t->Squad == PlanSlot) {
        occupant = t;
        break;
      }
    }
    bool chosen = false;
    // Marks cells that the squad's record lists as chosen, whether or not a troop stands there
    // now.
    if (record) {
      for (const auto& [id, cell] : record->ChosenCells) chosen = chosen || cell == k;
    }
    const bool hover = c.Interactive && box.Contains(pointer);
    const bool isSelected = occupant && sel && occupant->Id() == sel->Id();
    c.Fill(cx, cy, 74, 58, hover && (occupant || canPlace) ? C::Accent * 0.18f : C::Color(10, 12, 14) * 0.9f);
    c.Border(cx, cy, 74, 58, isSelected ? C::Ink : chosen ? C::Accent * 0.8f : C::Ink * 0.25f);

    if (occupant) {
      if (c.Art) {
        if (const auto* sprite = c.Art->Sprite(TroopArt(occupant), 40)) {
          c.Sprite(sprite, Vector2{static_cast<float>(cx + 18), static_cast<float>(cy + 54)}, 1.0f);
        }
      }
      c.TextWithin(occupant->Name.Get(), cx + 34, cy + 8, C::Ink, 1, 38);
      // A troop without a maximum health shows a full bar instead of causing a division by zero.
      double h = occupant->MaxHealth <= 0 ? 1.0 : occupant->Health / occupant->MaxHealth;
      h = h > 1.0 ? 1.0 : h > 0.0 ? h : 0.0;  // NaN reads as empty
      c.Fill(cx + 34, cy + 32, 34, 3, C::Color(30, 34, 36));
      // Health 30 of 40 gives 0.75, so 25 of the 34 pixels are filled, in the colour for above
      // 0.6.
      const int filled = static_cast<int>(34.0 * h);
      if (filled > 0) c.Fill(cx + 34, cy + 32, filled, 3, h > 0.6 ? C::Good : h > 0.3 ? C::Accent : C::Danger);
      ctx.Tip(box, isSelected ? std::nullopt : std::optional<std::string>("Select " + occupant->Name.Get()));
      if (occupant->Kind != "Summon" && (hover || isSelected)) {
        FrontlineOrders::SendHomeCross(ctx, occupant, {cx + 57, cy + 41, 14, 14},
                                       "field.plan.cell." + ToText(k) + ".home");
      }
      if (c.Hit(box)) ctx.Select(occupant);
    } else {
      const std::string hint = RoleHint(k);
      if (!hint.empty()) {
        const int tw = c.TextWidth(hint, 1, C::Dim * 0.7f);
        c.TextWithin(hint, cx + (74 - tw) / 2, cy + 25, C::Dim * 0.7f, 1, PixelCanvas::Unlimited);
      }
      ctx.Tip(box, canPlace ? "Place " + sel->Name.Get() + " here"
                            : std::string("Select a trained troop in the roster, then a cell."));
      if (canPlace && c.Hit(box)) {
        // The argument is section:rank:lane:cell, so slot 6 and cell 3 send "1:1:0:3".
        ctx.Command("deploy", sel->Id(), ToText(section) + ":" + ToText(rank) + ":" + ToText(lane) + ":" + ToText(k));
      }
    }
  }

  const int bottom = top + height;
  c.TextWithin("FRONT RANK FACES THE CORRUPTION.", x0 + 14, bottom - 24, C::Dim, 1, PixelCanvas::Unlimited);
  return bottom;
}

}  // namespace Brindlemoor
