// The war room of the nation's periodic battle: one queued enrolment sent a
// frame, the header with its status chips, the event's timeline and the
// frontier row, then the muster roll, the commitment, the shared advantages
// and the last event. Also the three helpers the panels share (Small,
// ShortBlock, NotFree).
//
// Timeline milestones (centre x = 380 + 160 k):
//   NOW / ENROLL, DEPART (cutoff - 300), BATTLE (cutoff), TOURS END (cutoff + 12600)
#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/NationalSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;

namespace {

// Enrolled troops leave this long before the cutoff; tours end this long after it.
constexpr std::int64_t DepartureTicks = 300;
// With a cutoff at tick 20000, troops depart at 19700 and tours end at 32600.
constexpr std::int64_t TourTicks = 12600;
// Zones count from 0, so the frontier row has 13 cells; the same limit bounds its loop and the
// frontier it shows.
constexpr std::int32_t LastZone = 12;

// The search is case sensitive: callers lower the text first and pass the part in lower case.
bool Has(std::string_view lowered, std::string_view part) { return lowered.find(part) != std::string_view::npos; }

std::optional<std::string> TipOf(const Core::Text& text) {
  if (text.IsNull()) return std::nullopt;
  return text.Get();
}

}  // namespace

// The queue is served before anything is drawn, so it moves on only in frames that draw this view.
// The nation and the enrolment block are then read once and handed to the panels, which keeps
// their ticks in agreement within a frame.
void FrontScreen::DrawWarRoom(ScreenContext& ctx, const CompanyState& state) {
  // One queued enrolment a frame, each after the last one was answered. A send
  // that is refused (offline, the report open) drops the whole queue.
  if (!ctx.OrderPending() && !EnrollQueue.empty()) {
    // The pair is copied out, not referenced, because the pop on the next line destroys the
    // queue's own strings before Command uses them.
    const auto [troopId, value] = EnrollQueue.front();
    EnrollQueue.pop_front();
    ctx.Command("enroll", troopId, value);
    // An order that was taken is pending straight after Command; none pending here means it was
    // refused.
    if (!ctx.OrderPending()) EnrollQueue.clear();
  }

  auto& c = ctx.Canvas();
  // Without a nation the battle tick falls back to the shown tick, so the departure below lies 300
  // ticks in the past.
  const NationFront nation = FrontWorld::Nation(ctx.World(), ctx.ShownTick());
  const std::int64_t departure = nation.NextBattleTick - DepartureTicks;
  const std::int64_t toursEnd = nation.NextBattleTick + TourTicks;
  const Core::Text block = Domain::NationalSystem::EnrollWindowBlock(state, nation.NextBattleTick, ctx.ShownTick());

  Line(ctx, "THE NATIONAL FRONT", 353, 234, C::Accent, kUnlimited, 3);
  // A name 100 pixels wide puts the chip at 353 + 140 = 493; one of 300 is cut and puts it at 353
  // + 240 + 16 = 609.
  Line(ctx, nation.Name, 353, 272, C::Ink, 240);
  // The chip follows the name as drawn: cut to 240 pixels.
  const int chipX = 353 + std::max(140, std::min(c.TextWidth(nation.Name, 1), 240) + 16);
  // The two phases are tested before the block so that each names its own cause. A block in any
  // other phase is shown as the battle being near, with the full sentence in the tip.
  if (state.Phase == "Preparation") {
    ctx.Chip("ENROLLMENT OPENS WHEN YOUR DEFENSE BEGINS", chipX, 266, C::Dim, TipOf(block));
  } else if (state.Phase == "Defeated") {
    ctx.Chip("HOME LOST: NO NEW ENROLLMENT", chipX, 266, C::Danger, TipOf(block));
  } else if (!block.IsNull()) {
    ctx.Chip("ENROLLMENT CLOSED: BATTLE BEGINS IN " + ctx.Remaining(nation.NextBattleTick), chipX, 266, C::Accent,
             TipOf(block));
  } else {
    ctx.Chip("ENROLLMENT OPEN FOR THE NEXT EVENT", chipX, 266, C::Good, TipOf(block));
  }
  if (nation.ActiveBattle) {
    ctx.Chip("A NATIONAL BATTLE IS BEING FOUGHT", 900, 266, C::Accent,
             std::string("Troops accepted at the last muster are in their sectors."));
  }

  DrawEventStrip(ctx, state, departure, nation.NextBattleTick, toursEnd, nation.Frontier);
  DrawMusterRoll(ctx, state, departure);
  DrawCommitment(ctx, state, block, toursEnd);
  DrawAdvantages(ctx, state, nation.EventsScheduled, nation.NextBattleTick, nation.Events);
  DrawLastEvent(ctx, nation.Events, nation.Reports);
}

void FrontScreen::DrawEventStrip(ScreenContext& ctx, const CompanyState& state, std::int64_t departureTick,
                                 std::int64_t battleTick, std::int64_t toursEndTick, std::int32_t frontier) {
  auto& c = ctx.Canvas();
  c.Fill(345, 292, 985, 76, Color(10, 12, 14) * 0.75f);
  c.Border(345, 292, 985, 76, C::Accent * 0.35f);
  // The track is three steps of 160 long and so ends at 860, the centre of the last marker.
  c.Fill(380, 330, 480, 2, C::Dim * 0.5f);

  struct Milestone {
    const char* Label;
    std::string Value;
    Color Marker;
    const char* Tip;
  };
  const Milestone milestones[] = {
      {"NOW", "ENROLL", C::Accent, "Committed troops stay usable at home until they depart."},
      {"DEPART", ctx.Remaining(departureTick), C::Ink,
       "Enrolled troops leave for the muster point automatically. They must be off the lane and free of other work."},
      {"BATTLE", ctx.Remaining(battleTick), C::Ink, "Muster cutoff: each troop is rechecked, then sectors are fought."},
      {"TOURS END", ctx.Remaining(toursEndTick), C::Ink,
       "Survivors are home and committed-tour valor is paid, even for troops that fell."},
  };
  // Centres a text on its marker but keeps it between 353 and 900, clear of the frontier row at
  // 925. A text 100 wide at centre 860 would start at 810 and is moved to 800; one 80 wide at 380
  // would start at 340 and is moved to 353.
  const auto centred = [&c](std::string_view text, int centre, Color color) {
    const int width = c.TextWidth(text, 1, color);
    return std::max(353, std::min(centre - width / 2, 900 - width));
  };
  for (int k = 0; k < 4; ++k) {
    const Milestone& m = milestones[k];
    const int centre = 380 + 160 * k;
    c.Fill(centre - 5, 326, 10, 10, m.Marker);
    c.Text(m.Label, centred(m.Label, centre, C::Dim), 304, C::Dim, 1);
    c.Text(m.Value, centred(m.Value, centre, m.Marker), 346, m.Marker, 1);
    // The hover areas are 100 wide on a step of 160, so neighbours never overlap.
    ctx.Tip({centre - 50, 298, 100, 66}, std::string(m.Tip));
  }

  // A frontier of 15 is shown as 12, which keeps the marker and the texts on the row.
  const std::int32_t f = std::min(frontier, LastZone);
  Line(ctx, "FRONTLINE: ADVANCE ALLOWED TO ZONE " + Core::ToText(f), 925, 302, C::Dim, 312);
  const auto& held = state.Territory->HeldZones;
  for (int j = 0; j <= LastZone; ++j) {
    Color cell(30, 34, 36);
    // Holding a zone is tested first, so a held zone stays green even beyond the frontier.
    if (std::find(held.begin(), held.end(), j) != held.end()) {
      cell = C::Good * 0.85f;
    } else if (j <= f) {
      cell = C::Accent * 0.3f;
    }
    c.Fill(925 + 30 * j, 322, 27, 14, cell);
    // The outline goes over the fill and does not depend on its colour, so the current zone may be
    // green, bronze or dark.
    if (state.Zone == j) c.Border(924 + 30 * j, 320, 29, 18, C::Ink);
  }
  // The marker stands in the gap after the last open cell: for frontier 4 it is at 1073, between
  // cell 4, which ends at 1072, and cell 5, which starts at 1075.
  c.Fill(923 + 30 * (f + 1), 318, 2, 22, C::Accent);
  ctx.Tip({925, 318, 390, 22}, "Green: zones you hold. Bronze: open up to the nation's frontier (zone " +
                                   Core::ToText(f) + "). Outlined: your lane's current zone (" +
                                   Core::ToText(state.Zone) + ").");
  Line(ctx, ctx.TerritoryStatus(), 925, 346, C::Dim, 312);
}

// The label is drawn after the button so that it lies on top, centred by its measured width: 50
// pixels in a button of 80 start 15 from the left.
bool FrontScreen::Small(ScreenContext& ctx, std::string_view id, std::string_view label, int x, int y, int width,
                        int height, bool enabled) {
  auto& c = ctx.Canvas();
  // The control is recorded whether or not the button is enabled.
  ctx.Control(id, {x, y, width, height});
  const bool clicked = c.Button("", x, y, width, height, enabled, false, false, false);
  const Color color = enabled ? C::Ink : C::Dim * 0.6f;
  c.Text(label, x + (width - c.TextWidth(label, 1, color)) / 2, y + height / 2 - 4, color, 1);
  return clicked;
}

// The first match wins, so the order of the tests matters: a sentence naming both experience and
// the main-hand gives NEEDS XP. Health counts only together with a percent sign, and a sentence
// that matches nothing still gives BLOCKED.
std::pair<std::string, FrontScreen::Color> FrontScreen::ShortBlock(std::string_view reason) {
  const std::string r = Core::InvariantLower(reason);
  if (Has(r, "health") && Has(r, "%")) return {"LOW HEALTH", C::Danger};
  if (Has(r, "experience")) return {"NEEDS XP", C::Danger};
  if (Has(r, "main-hand")) return {"NO WEAPON", C::Danger};
  if (Has(r, "pouch")) return {"UNLOAD POUCH", C::Accent};
  if (Has(r, "shortage")) return {"UNFED / UNPAID", C::Danger};
  if (Has(r, "duty requires")) return {"NO DUTY", C::Dim};
  if (Has(r, "trained military")) return {"UNAVAILABLE", C::Dim};
  return {"BLOCKED", C::Danger};
}

// The domain's departure rule decides; this only words its answer. A sentence that no test knows
// is tagged BUSY, so a blocked troop never appears free.
FrontScreen::Freedom FrontScreen::NotFree(const CompanyState& state, const TroopState& troop) {
  const Core::Text block = Domain::NationalSystem::DepartureBlock(state, &troop);
  if (block.IsNull()) return {};
  Freedom out;
  out.NotFree = true;
  const std::string& text = block.Get();
  // Puts the sentence in the present by replacing its first four characters: "was deployed"
  // becomes "is deployed". Other wordings pass unchanged.
  out.Phrase = Core::StartsWith(text, "was ") ? "is " + text.substr(4) : text;
  const std::string lowered = Core::InvariantLower(text);
  if (Has(lowered, "deployed")) {
    out.Tag = "ON LANE";
  } else if (Has(lowered, "roadside")) {
    out.Tag = "ROADSIDE";
  } else if (Has(lowered, "training")) {
    out.Tag = "OCCUPIED";
  } else if (Has(lowered, "final stand")) {
    out.Tag = "FINAL STAND";
  } else {
    out.Tag = "BUSY";
  }
  return out;
}

}  // namespace Brindlemoor
