/*
 * Draws the frame around the field straight from the company state, and handles the clicks on its
 * buttons in the same pass. The class keeps no state: the roster toggle lives in the
 * ScreenContext, the orders toggle with the caller and the viewed zone in the ZoneViewer. Draw
 * works from the outside in, first the two toggles, then the zone selector, and last the chips or
 * the rear zone's status in the space the selector leaves. LaneChips, Hint and Readiness just
 * build texts, while the drawing methods place them.
 */
#include "Brindlemoor/field/DefenseStrip.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Brindlemoor/field/PhaseTexts.h"
#include "Brindlemoor/field/ZoneViewer.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/SupportSystem.h"

namespace Brindlemoor {

using C = ZivurUvuvConstants;
using FieldPixels::Trunc;
using Quorvane::Core::Format;
using Quorvane::Core::Ref;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::SupportSystem;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::PixelCanvas;
using Quorvane::Engine::Vector2;

namespace {

// Changes the letters a to z and leaves other bytes alone, so multi-byte characters in a name come
// through whole.
std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

}  // namespace

void DefenseStrip::DrawRoadEnds(ScreenContext& ctx, int roadWidth) {
  PixelCanvas& c = ctx.Canvas();
  // Each further lane moves the labels 32 units down: 522 for one lane, 586 for three. The width
  // is widened before the arithmetic so that it cannot overflow an int.
  const float y0 = static_cast<float>((static_cast<std::int64_t>(roadWidth) - 1) * 32 + 522);
  const Vector2 home = ctx.RoadPoint(-720.0f, y0);
  // Turns the spawn position into road coordinates at 6.2 units a step from 440, so position 100
  // lies at 1060.
  const float sx = static_cast<float>(ctx.Shown().SpawnPosition) * 6.2f + 440.0f;
  const Vector2 spawn = ctx.RoadPoint(sx, y0);
  // Both labels are tested separately, since panning or zooming can leave one end in view and the
  // other outside.
  if (OnField(home)) c.TextWithin("HOME", Trunc(home.X), Trunc(home.Y), C::Ink, 1, PixelCanvas::Unlimited, true);
  if (OnField(spawn)) {
    c.TextWithin("CORRUPTION", Trunc(spawn.X), Trunc(spawn.Y), C::Danger, 1, PixelCanvas::Unlimited, true);
  }
}

std::vector<DefenseStrip::LaneChip> DefenseStrip::LaneChips(const CompanyState& state,
                                                            const Quorvane::Content::ZoneDefinition& layout,
                                                            const std::string& phase) {
  const auto& f = *state.Formation;
  // The cast comes first so that the whole product is computed in 64 bits. A road two wide with
  // three ranks gives 2 * 3 * 7 = 42.
  const std::int64_t perSection = static_cast<std::int64_t>(layout.RoadWidth) * f.Ranks * 7;
  // The order is also a priority, because Draw stops at the first chip that does not fit and the
  // later ones go missing on a crowded strip. The section is counted from zero in the state and
  // from one on screen.
  return {
      {phase, "Current phase of your lane. Waves arrive only while defending.",
       state.FinalStand->Active ? C::Danger : C::Accent},
      {Upper(layout.Faction), "The enemy faction holding this zone.", C::Danger},
      {"ROAD " + ToText(layout.RoadWidth) + " WIDE", "Squads that fit side by side on this zone's road.", C::Ink},
      {"DEPTH " + ToText(f.Ranks), "Squad ranks per section. Change it in Orders while out of contact.", C::Ink},
      {ToText(perSection) + " PER SECTION", "Troops one road section can hold at this width and depth.", C::Ink},
      {"SECTION " + ToText(static_cast<std::int64_t>(f.Section) + 1) + " ENGAGED",
       "The bracketed road section currently facing the enemy.", C::Ink},
      {"ROADSIDE " + ToText(SupportSystem::Count(state)) + "/" + ToText(SupportSystem::Capacity(state)),
       "Off-lane archers posted beside the road (one post per free build plot). They shoot at " + Format(0.5, "0%") +
           " damage, never block and are never targeted.",
       C::Ink},
  };
}

void DefenseStrip::Draw(ScreenContext& ctx, const Quorvane::Content::ZoneDefinition& layout, ZoneViewer& viewer,
                        bool& ordersOpen) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  c.Fill(0, 184, 1360, 30, C::Color(10, 12, 14) * 0.82f);
  c.Fill(0, 214, 1360, 1, C::Accent * 0.3f);

  // Held by reference, so the click below changes the context's own flag. The label and the lit
  // state were already passed to the button, and follow at the next draw.
  bool& rosterOpen = ctx.RosterOpen();
  ctx.Control("field.roster.toggle", {8, 187, 128, 24});
  if (c.Button(rosterOpen ? "HIDE ROSTER" : "ROSTER", 8, 187, 128, 24, true, rosterOpen)) rosterOpen = !rosterOpen;
  ctx.Control("field.orders.toggle", {1224, 187, 128, 24});
  if (c.Button(ordersOpen ? "HIDE ORDERS" : "ORDERS", 1224, 187, 128, 24, true, ordersOpen)) ordersOpen = !ordersOpen;

  const std::string phase = ShortPhaseText(ctx, state);
  // The selector gets 1216 as its limit, 8 pixels short of the ORDERS button, and the value it
  // returns bounds what is drawn to its left.
  const int left = viewer.DrawZoneSelector(ctx, 1216);
  const std::int32_t viewed = viewer.ViewedZone(state);
  if (viewed == state.Zone) {
    int x = 150;
    for (const LaneChip& chip : LaneChips(state, layout, phase)) {
      // Counts 18 pixels on top of the text and keeps 6 free before the selector. With left at 900
      // and x at 800, a text 76 wide ends at 894 and fits, while one of 77 ends the row. Stopping
      // rather than skipping keeps the shown chips an unbroken start of the list.
      if (c.TextWidth(chip.Text, 1, chip.Colour) + x + 18 > left - 6) break;
      x += ctx.Chip(chip.Text, x, 188, chip.Colour, chip.Tip) + 6;
    }
  } else {
    const auto viewedLayout = ctx.ZoneLayout(viewed);
    // The status gets the width up to the selector, and the max keeps that from going negative
    // when the selector reaches far left.
    c.TextWithin(ZoneViewer::RearZoneStatus(ctx, state, viewed, *viewedLayout, phase), 152, 193, C::Ink, 1,
                 std::max(0, left - 152), false);
  }
}

std::string DefenseStrip::Hint(bool rear) {
  return rear ? "WASD OR RIGHT-DRAG: PAN  /  WHEEL: ZOOM  /  CLICK AN EMPTY SITE TO BUILD HERE"
              : "WASD OR RIGHT-DRAG: PAN  /  WHEEL: ZOOM  /  SELECT A TROOP, THEN A CELL";
}

std::string DefenseStrip::Readiness(const ScreenContext& ctx, const TroopState& troop) {
  const auto& a = *troop.Abilities;
  // The tick at which the action becomes ready already counts as ready: with 500 as that tick, 499
  // shows the remaining time and 500 shows READY.
  const std::string action = ctx.ShownTick() < a.ActionReadyTick ? ctx.Remaining(a.ActionReadyTick) : "READY";
  return troop.Name.Get() + ": ST " + Format(a.Stamina, "0") + " / MP " + Format(a.Mana, "0") + " / ACTION " + action;
}

void DefenseStrip::DrawTicker(ScreenContext& ctx, const Ref<TroopState>& selected, bool rear) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  c.Fill(0, 822, 1360, 70, C::Color(6, 8, 10) * 0.55f);
  const bool guide = ctx.GuideCardVisible();
  // When the guide card is up, the events start 14 pixels to its right and get a narrower limit
  // further down, 576 instead of 768.
  const int x = guide ? C::TickerPanel.X + C::TickerPanel.Width + 14 : 16;
  const std::size_t n = state.Events.Count();
  // Picks the last three events. The count is unsigned, so n - 3 without the test would wrap to a
  // huge index for a company with fewer than three.
  const std::size_t first = n > 3 ? n - 3 : 0;
  for (std::size_t i = first; i < n; ++i) {
    const auto& e = state.Events[i];
    // An empty entry is skipped but its row stays blank, since the height follows from the index.
    if (!e) continue;
    c.TextWithin(e->Message.Get(), x, 830 + 20 * static_cast<int>(i - first), C::Dim, 1, guide ? 576 : 768, true);
  }
  const std::string hint = Hint(rear);
  // Right-aligned by measuring the text, so the hint and the readiness line above it both end at x
  // 1344.
  c.TextWithin(hint, 1344 - c.TextWidth(hint, 1, C::Dim), 850, C::Dim, 1, PixelCanvas::Unlimited, true);
  if (selected) {
    const std::string line = Readiness(ctx, *selected);
    c.TextWithin(line, 1344 - c.TextWidth(line, 1, C::Ink), 830, C::Ink, 1, PixelCanvas::Unlimited, true);
  }
}

}  // namespace Brindlemoor
