/*
 * Draws the field's order controls and turns clicks into commands. Draw, DrawSoldierOrders and
 * SendHomeCross read the company state through the ScreenContext and send named commands back
 * through it; none of them changes the state here. Draw lays out the lane's orders from the top
 * and leaves the lower rows to WithdrawalOrders and DrawSoldierOrders. SendHomeBlock decides for
 * both the SEND HOME button and the small cross, so the two agree on when a troop may leave the
 * road.
 */
#include "Brindlemoor/field/FrontlineOrders.h"

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/PhaseTexts.h"
#include "Brindlemoor/field/WithdrawalOrders.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/SupportSystem.h"
#include "Quorvane.Domain/WithdrawalSystem.h"

namespace Brindlemoor {

using C = ZivurUvuvConstants;
using Quorvane::Content::AbilityContent;
using Quorvane::Core::Decimal;
using Quorvane::Core::Format;
using Quorvane::Core::Ref;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::SupportSystem;
using Quorvane::Domain::TroopState;
using Quorvane::Domain::WithdrawalSystem;
using Quorvane::Engine::PixelCanvas;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::Vector2;

namespace {

// Null and empty texts both become nullopt, so an empty reason counts as no block and leaves the
// button enabled.
std::optional<std::string> Reason(const Quorvane::Core::Text& text) {
  if (text.IsNull() || text.Get().empty()) return std::nullopt;
  return text.Get();
}

// A state without Display counts as not in contact, which leaves the depth button enabled.
bool InContact(const CompanyState& state) { return state.Display && state.Display->InContact; }

}  // namespace

// The rule itself lives in FormationSystem; a null text means that nothing holds the troop.
// DrawSoldierOrders compares the result with LockedText to recognise contact, so the domain's
// wording must match that constant exactly for the short red line to appear.
std::optional<std::string> FrontlineOrders::SendHomeBlock(const CompanyState& state, const Ref<TroopState>& troop) {
  const Quorvane::Core::Text reason = Quorvane::Domain::FormationSystem::SendHomeBlock(state, troop.Get());
  if (reason.IsNull()) return std::nullopt;
  return reason.Get();
}

void FrontlineOrders::SendHomeCross(ScreenContext& ctx, const Ref<TroopState>& troop, const Rectangle& r,
                                    const std::string& id) {
  const auto& stateRef = ctx.State();
  if (!stateRef || !troop) return;
  PixelCanvas& c = ctx.Canvas();
  const std::optional<std::string> block = SendHomeBlock(*stateRef, troop);
  // r is in the canvas's shifted coordinates, so Offset is taken off the pointer before the test.
  const bool hover = c.Interactive && r.Contains(c.Pointer - c.Offset);
  c.Fill(r.X, r.Y, r.Width, r.Height, C::Color(14, 18, 20, 220));
  // A block wins over hover: a blocked cross stays dim under the pointer while its tip gives the
  // reason.
  const C::Color colour = block ? C::Dim * 0.7f : hover ? C::Danger : C::Ink * 0.85f;
  c.Border(r.X, r.Y, r.Width, r.Height, colour);
  const auto f = [](int v) { return static_cast<float>(v); };
  // The diagonals keep 2 pixels clear on each side. The last pixel is at width - 1, so the far end
  // is width - 3: in a 12 pixel square they run from 2 to 9.
  c.Line(Vector2{f(r.X + 2), f(r.Y + 2)}, Vector2{f(r.X + r.Width - 3), f(r.Y + r.Height - 3)}, colour, 1);
  c.Line(Vector2{f(r.X + r.Width - 3), f(r.Y + 2)}, Vector2{f(r.X + 2), f(r.Y + r.Height - 3)}, colour, 1);
  ctx.Control(id, r);
  if (hover) ctx.Tip(r, block ? *block : "Send " + troop->Name.Get() + " home (Delete)");
  // The value -1 matches the negative Cell that Place reads as off the road.
  if (!block && c.Hit(r)) ctx.Command("deploy", troop->Id(), "-1");
}

// A toggle: 2 ranks give 1, and any other value gives 2.
int FrontlineOrders::DepthTarget(const CompanyState& state) { return state.Formation->Ranks == 2 ? 1 : 2; }

std::string FrontlineOrders::DepthLabel(int target) {
  return "DEPTH: " + ToText(target) + " RANK" + (target == 1 ? "" : "S");
}

// Draws nothing without a state. FinalStand and Formation are dereferenced directly, so a shown
// state must carry both.
void FrontlineOrders::Draw(ScreenContext& ctx, const Ref<TroopState>& selected) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  const Rectangle panel = C::OrdersPanel;
  c.Panel(panel.X, panel.Y, panel.Width, panel.Height, false);
  ctx.Control("field.orders", panel);

  c.TextWithin("FRONTLINE ORDERS", 1050, 235, C::Accent, 2, PixelCanvas::Unlimited);
  c.TextWithin("WAVE " + Format(state.Wave, "00"), 1050, 264, C::Ink, 2, PixelCanvas::Unlimited);
  // The panel's inner width cuts a long final-stand line instead of letting it run off the panel.
  c.TextWithin(ShortPhaseText(ctx, state), 1050, 292, state.FinalStand->Active ? C::Danger : C::Dim, 1, 274);

  // Both phases allow the start, so the button works while the setup countdown of ShortPhaseText
  // is still running.
  const bool setup = state.Phase == "Preparation" || state.Phase == "Setup";
  ctx.Control("field.orders.start-defense", {1046, 314, 278, 36});
  if (ctx.Btn("START DEFENSE", 1046, 314, 278, setup, false, false, std::string("Defense is already running."),
              setup)) {
    ctx.Command("start-defense");
  }
  ctx.Control("field.orders.advance", {1046, 356, 278, 36});
  if (ctx.Btn("ADVANCE", 1046, 356, 278, state.Qualified, false, false,
              std::string("Hold this zone until it qualifies you to advance."), state.Qualified)) {
    ctx.Command("advance");
  }
  ctx.Control("field.orders.retreat", {1046, 398, 278, 36});
  // Btn has to stand first, so that Confirmed is asked only after a click. ConfirmLabel and
  // Confirmed share the key "retreat"; with different keys the label and the confirmation would no
  // longer belong together.
  if (ctx.Btn(ctx.ConfirmLabel("retreat", "FALL BACK"), 1046, 398, 278, state.Zone > 0, false, true,
              std::string("Already at the home zone.")) &&
      ctx.Confirmed("retreat")) {
    ctx.Command("retreat");
  }
  // The successor button takes the place of the depth button on row 440, so the two are never
  // shown together.
  if (state.Phase == "Defeated") {
    ctx.Control("field.orders.restart", {1046, 440, 278, 36});
    if (ctx.Btn(ctx.ConfirmLabel("restart", "FOUND SUCCESSOR"), 1046, 440, 278, true, false, true) &&
        ctx.Confirmed("restart")) {
      ctx.Command("restart");
    }
  } else {
    const int target = DepthTarget(state);
    ctx.Control("field.orders.depth", {1046, 440, 278, 36});
    if (ctx.Btn(DepthLabel(target), 1046, 440, 278, !InContact(state), false, false, std::string(LockedText))) {
      ctx.Command("formation-depth", {}, ToText(target));
    }
  }

  WithdrawalOrders::Draw(ctx, 1046, 482);
  DrawSoldierOrders(ctx, selected, 1046, 628);
}

std::string FrontlineOrders::Place(const CompanyState& state, const TroopState& t) {
  // The order settles troops that match several tests: a road cell wins over a station, and a
  // station over a support assignment. Cell 0 is a real cell; only negative values are off the
  // road.
  if (t.Cell >= 0) return "ON THE ROAD";
  if (WithdrawalSystem::IsStationed(state, t)) return "STATIONED";
  if (t.Assignment == "support") return "ROADSIDE";
  return "OFF THE ROAD";
}

bool FrontlineOrders::Placeable(const TroopState& t) {
  if (!(t.Health > 0) || !t.TrainingJobId.Get().empty()) return false;
  // A companion skips the career and assessment tests, but the line above still refuses a dead or
  // training one.
  if (t.Kind == "Companion") return true;
  // Any positive tick counts as under assessment, without a look at the current tick.
  return t.Kind == "Person" && t.Career == "Military" && t.AssessmentUntilTick <= 0;
}

// Only the rule, the heading and the hint follow y. The buttons at 674 and 716 and the pouch line
// at 764 are fixed, so a different y would part them: with 628 the texts sit at 640 and 658, just
// above the first buttons.
void FrontlineOrders::DrawSoldierOrders(ScreenContext& ctx, const Ref<TroopState>& t, int x, int y) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  const int tx = x + 4;
  c.Fill(x, y, 278, 1, C::Accent * 0.3f);
  if (!t) {
    c.TextWithin("SELECT A TROOP IN THE ROSTER OR ON THE ROAD", tx, y + 12, C::Dim, 1, 264);
    return;
  }
  // A job in training is shown in place of the present one.
  const std::string job = t->TrainingJobId.Get().empty() ? t->JobId.Get() : t->TrainingJobId.Get();
  c.TextWithin(t->Name.Get() + " / " + ZivurUvuv::JobName(job) + " / " + Place(state, *t), tx, y + 12, C::Accent, 1,
               270);

  // Looked up once for two uses: the hint line below, and the enabled state and reason of SEND
  // HOME.
  const std::optional<std::string> block = SendHomeBlock(state, t);
  if (t->Cell < 0) {
    if (Placeable(*t)) c.TextWithin("CLICK AN EMPTY ROAD CELL TO PLACE.", tx, y + 30, C::Dim, 1, 270);
  } else if (block && *block == LockedText) {
    c.TextWithin("LOCKED IN CONTACT. FALL BACK WITHDRAWS EVERYONE.", tx, y + 30, C::Danger, 1, 270);
  } else if (block) {
    c.TextWithin(*block, tx, y + 30, C::Dim, 1, 270);
  }
  // A defeated company still sees the heading and hint, but everything below, the pouch line
  // included, is left out.
  if (state.Phase == "Defeated") return;

  ctx.Control("field.orders.send-home", {x, 674, 136, 36});
  if (ctx.Btn("SEND HOME", x, 674, 136, !block, false, false, block)) ctx.Command("deploy", t->Id(), "-1");

  const bool onPost = t->Assignment == "support";
  // One button both takes and leaves the post, so the reason has to come from the check for the
  // direction in which it would act. With 2 of 5 posts taken, a troop off post sees SUPPORT 2/5.
  const std::optional<std::string> reason =
      onPost ? Reason(SupportSystem::LeaveBlock(state, t.Get())) : Reason(SupportSystem::Block(state, t.Get()));
  const std::string label =
      onPost ? std::string("LEAVE POST")
             : "SUPPORT " + ToText(SupportSystem::Count(state)) + "/" + ToText(SupportSystem::Capacity(state));
  ctx.Control("field.orders.support", {x + 142, 674, 136, 36});
  if (ctx.Btn(label, x + 142, 674, 136, !reason, onPost, false, reason)) {
    ctx.Command("support", t->Id(), onPost ? "off" : "on");
  }

  WithdrawalOrders::DrawStationOrder(ctx, t, x, 716);

  if (AbilityContent::InDiscipline(t->JobId, "Field medicine")) {
    // The colour turns to Danger only at zero or below; a nearly empty pouch still shows as Good.
    c.TextWithin("POUCH " + ZivurUvuv::Amount(t->CarriedMedical) + "/" + ZivurUvuv::Amount(Decimal(20)) +
                     " / PROTECTED " + ZivurUvuv::Amount(t->ProtectedCarriedMedical),
                 tx, 764, t->CarriedMedical <= Decimal(0) ? C::Danger : C::Good, 1, 264);
  }
}

std::pair<std::string, bool> FrontlineOrders::FormationStatusText(const CompanyState& state, int roadWidth) {
  std::string parts;
  bool emergency = false;
  bool any = false;
  for (const auto& q : state.Formation->Squads) {
    if (!q) continue;
    std::int64_t standing = 0;
    for (const auto& id : q->OriginalFrontTroopIds) {
      for (const auto& t : state.Troops) {
        // A front troop counts only while it is alive, on a road cell, in its old squad and not on
        // a tour. One that moved to another squad therefore lowers the count here, even if it
        // still stands on the road.
        if (t && t->Id() == id && t->Health > 0 && t->Cell >= 0 && t->Squad == q->Squad && t->TourUntilTick == 0) {
          ++standing;
          // Stops at the first match, so an id counts at most once and standing cannot pass the
          // number of listed ids.
          break;
        }
      }
    }
    if (any) parts += " / ";
    any = true;
    emergency = emergency || q->EmergencyReshaped;
    // The second number is the size of the original front, not of the present squad: a chosen
    // squad with 3 of its 4 first troops left ends in "CHOSEN 3/4".
    parts += SquadLabel(q->Squad, roadWidth) + " " + (q->EmergencyReshaped ? "EMERGENCY" : "CHOSEN") + " " +
             ToText(standing) + "/" + ToText(q->OriginalFrontTroopIds.Count());
  }
  // Also reached when the list holds nothing but null entries.
  if (!any) return {"SQUAD LAYOUT: SELECT A TRAINED TROOP THEN A CELL", false};
  return {"ORIGINAL FRONT: " + parts, emergency};
}

void FrontlineOrders::DrawFormationStatus(ScreenContext& ctx, int x, int y, int width) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  bool records = false;
  // Null entries are no records, as in FormationStatusText. Testing this first means the hint
  // needs no zone layout.
  for (const auto& q : state.Formation->Squads) records = records || q;
  if (!records) {
    c.TextWithin("SQUAD LAYOUT: SELECT A TRAINED TROOP THEN A CELL", x, y, C::Dim, 1, width, true);
    return;
  }
  const auto layout = ctx.ZoneLayout(state.Zone);
  const auto [text, emergency] = FormationStatusText(state, layout->RoadWidth);
  c.TextWithin(text, x, y, emergency ? C::Accent : C::Ink, 1, width, true);
  // One reshaped squad is enough to colour the whole line and add this second one 18 pixels lower,
  // so the place at (x, y) needs room for both.
  if (emergency) {
    c.TextWithin("EMERGENCY SQUADS MAY USE ANY CELL. EDIT A SQUAD TO SET ITS NEW SHAPE.", x, y + 18, C::Dim, 1, width,
                 true);
  }
}

}  // namespace Brindlemoor
