/*
 * Shows the withdrawal settings and turns clicks into orders. The state is read but never changed
 * here: each button takes its label from the current state and sends the value that should follow
 * it, so a label changes only when the state does. Draw handles the doctrine of the whole company,
 * DrawStationOrder one soldier, and both lock their buttons once the company is defeated. The
 * static helpers build the texts and choose the zones and reasons that the two use.
 */
#include "Brindlemoor/field/WithdrawalOrders.h"

#include "Brindlemoor/ScreenContext.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/WithdrawalSystem.h"

namespace Brindlemoor {

using C = ZivurUvuvConstants;
using Quorvane::Core::Ref;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using Quorvane::Domain::WithdrawalState;
using Quorvane::Domain::WithdrawalSystem;
using Quorvane::Engine::PixelCanvas;

// A kind other than "alive" or "health" reads AUTO OFF, whatever its threshold.
std::string WithdrawalOrders::TriggerLabel(const WithdrawalState& w) {
  if (w.TriggerKind == "alive") return "ALIVE<" + ToText(w.TriggerThreshold);
  if (w.TriggerKind == "health") return "HP<" + ToText(w.TriggerThreshold) + "%";
  return "AUTO OFF";
}

// The step after the shown label: a missing kind reads AUTO OFF like an empty
// one, so its click starts the cycle at ALIVE<3 rather than sending "off" for a
// button that already says off.
std::string WithdrawalOrders::NextTrigger(const WithdrawalState& w) {
  if (w.TriggerKind.IsNullOrEmpty()) return "alive:3";
  // The threshold tells the two alive steps apart: 3 goes on to "alive:1", and 1 goes on to
  // "health:40".
  if (w.TriggerKind == "alive") return w.TriggerThreshold > 1 ? "alive:1" : "health:40";
  return "off";
}

std::string WithdrawalOrders::FallbackList(const WithdrawalState& w) {
  std::string text = "FALLBACKS: HOME";
  for (const std::int32_t f : w.Fallbacks) {
    // Stationed maps soldiers to zones, so it is scanned again for each fallback; a post in a zone
    // outside the fallback list is not shown.
    std::int64_t n = 0;
    for (const auto& [id, zone] : w.Stationed)
      if (zone == f) ++n;
    text += ", Z" + ToText(f);
    if (n > 0) text += "(" + ToText(n) + ")";
  }
  return text;
}

// The list need not be sorted. With the front at zone 4 and fallbacks 2, 3 and 5, the result is 3,
// because the front itself and zones beyond it do not count.
int WithdrawalOrders::StationZone(const CompanyState& state) {
  int station = 0;
  for (const std::int32_t f : state.Withdrawal->Fallbacks)
    if (f < state.Zone && f > station) station = f;
  return station;
}

std::optional<std::string> WithdrawalOrders::StationReason(const CompanyState& state, const TroopState& t) {
  // The missing zone is reported before the soldier is looked at, since no soldier can be
  // stationed without one.
  if (StationZone(state) == 0) return "Set a fallback zone behind the front first.";
  if (t.Health > 0 && t.Cell < 0 && t.Career == "Military") return std::nullopt;
  return "Only an idle soldier off the road can be stationed.";
}

namespace {

// Living troops whose withdrawal leg is at this stage.
std::int64_t Count(const CompanyState& state, std::string_view stage) {
  std::int64_t n = 0;
  for (const auto& t : state.Troops)
    if (t && t->Health > 0 && t->Withdrawal && t->Withdrawal->Stage == stage) ++n;
  return n;
}

}  // namespace

void WithdrawalOrders::Draw(ScreenContext& ctx, int x, int y) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  const WithdrawalState& w = *state.Withdrawal;
  PixelCanvas& c = ctx.Canvas();
  const bool allowed = state.Phase != "Defeated";

  const bool staged = w.Mode == "Staged";
  ctx.Control("field.orders.withdrawal-mode", {x, y, 136, 36});
  if (ctx.Btn(staged ? "STAGED" : "TOGETHER", x, y, 136, allowed)) {
    // The order names the mode to change to, not the one shown; a mode other than "Staged" reads
    // TOGETHER and asks for "staged".
    ctx.Command("withdrawal-mode", {}, staged ? "simultaneous" : "staged");
  }
  ctx.Control("field.orders.trigger", {x + 142, y, 136, 36});
  if (ctx.Btn(TriggerLabel(w), x + 142, y, 136, allowed)) ctx.Command("retreat-trigger", {}, NextTrigger(w));

  const int z = state.Zone - 1;
  ctx.Control("field.orders.fallback", {x, y + 42, 278, 36});
  // With the front at zone 1 no zone lies behind it, so a disabled button with a reason takes the
  // place of the toggle.
  if (z > 0) {
    bool hold = false;
    for (const std::int32_t f : w.Fallbacks) hold = hold || f == z;
    if (ctx.Btn("FALLBACK Z" + ToText(z) + ": " + (hold ? "HOLD" : "OPEN"), x, y + 42, 278, allowed)) {
      // With the front at zone 3 and zone 2 in the list, the label says HOLD and the click sends
      // "2:off".
      ctx.Command("fallback", {}, ToText(z) + ":" + (hold ? "off" : "on"));
    }
  } else {
    ctx.Btn("FALLBACK: HOME ONLY", x, y + 42, 278, false, false, false,
            std::string("Only home lies behind the front."));
  }

  c.TextWithin(FallbackList(w), x + 4, y + 88, C::Ink, 1, 264);
  if (const auto& current = w.Current) {
    c.TextWithin(std::string(current->Automatic ? "AUTO " : "") + "WITHDRAWING Z" + ToText(current->FromZone) +
                     " TO Z" + ToText(current->Destination),
                 x + 4, y + 106, C::Danger, 1, 264);
    c.TextWithin("COVER " + ToText(Count(state, "Covering")) + " / DISENGAGE " + ToText(Count(state, "Disengaging")) +
                     " / ROAD " + ToText(Count(state, "Traveling")) + " / SAFE " + ToText(Count(state, "Arrived")),
                 x + 4, y + 124, C::Accent, 1, 264);
  } else {
    c.TextWithin("FALL BACK IN CONTACT: DISENGAGE, THEN ROAD.\nAUTO RETREATS RE-FORM ONLY AT FALLBACKS.", x + 4,
                 y + 106, C::Dim, 1, 264);
  }
}

void WithdrawalOrders::DrawStationOrder(ScreenContext& ctx, const Ref<TroopState>& t, int x, int y) {
  const auto& stateRef = ctx.State();
  if (!stateRef || !t) return;
  const CompanyState& state = *stateRef;
  const bool allowed = state.Phase != "Defeated";
  ctx.Control("field.orders.station", {x, y, 136, 36});
  // StationReason does not test for an existing post, so this check must come first to offer the
  // release instead.
  if (!WithdrawalSystem::IsStationed(state, *t)) {
    const int station = StationZone(state);
    const std::optional<std::string> reason = StationReason(state, *t);
    const std::string label = station <= 0 ? "STATION" : "STATION Z" + ToText(station);
    // StationReason gives a reason whenever the zone is 0, so the button is enabled only with a
    // real zone to send.
    if (ctx.Btn(label, x, y, 136, allowed && !reason, false, false, reason)) {
      ctx.Command("station", t->Id(), ToText(station));
    }
  } else if (ctx.Btn("RELEASE POST", x, y, 136, allowed)) {
    // The value -1 in place of a zone asks for the post to be given up.
    ctx.Command("station", t->Id(), "-1");
  }
}

}  // namespace Brindlemoor
