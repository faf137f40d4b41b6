/*
 * Shows the company's current phase as text, a countdown bar and a single button. Draw asks
 * PhaseLine for the text and Fill for the bar; both take their tick from Deadline, so the words
 * and the bar run towards the same moment. The company state is only read here: a click sends a
 * command through the context, except for the orders toggle, which flips the caller's flag
 * directly.
 */
#include "Brindlemoor/field/WaveBar.h"

#include <algorithm>
#include <limits>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/field/PhaseTexts.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

using C = ZivurUvuvConstants;
using Quorvane::Core::Format;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Engine::PixelCanvas;

std::int64_t WaveBar::Deadline(const CompanyState& state) {
  if (state.Phase == "Setup") return state.SetupUntilTick;
  if (state.Phase == "Defending") return state.NextWaveTick;
  return 0;
}

// The bar starts empty and is full once the deadline is reached or passed. In "Defending" with 375
// ticks left of 1500, f is 0.25 and the fill 0.75.
std::optional<double> WaveBar::Fill(const CompanyState& state, std::int64_t shownTick) {
  const std::int64_t t = Deadline(state);
  // Zero and the largest tick value both count as no deadline, so no bar is drawn for them.
  if (t <= 0 || t == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  const double span = state.Phase == "Setup" ? 6000.0 : 1500.0;
  const double left = static_cast<double>(t) - static_cast<double>(shownTick);
  // Taking the larger of span and left keeps the bar empty while more than a full span remains;
  // the clamp turns a negative left into 0.
  const double f = std::clamp(left / std::max(span, left), 0.0, 1.0);
  return 1.0 - f;
}

std::string WaveBar::PhaseLine(const ScreenContext& ctx, const CompanyState& state) {
  // A final-stand status replaces the phase text in every phase, defeat included.
  if (auto status = FinalStandStatus(ctx, state)) return *status;
  if (state.Phase == "Setup") return "SETUP ENDS IN " + ctx.Remaining(Deadline(state));
  if (state.Phase == "Defending") return "NEXT WAVE IN " + ctx.Remaining(Deadline(state));
  if (state.Phase == "Defeated") return "COMPANY DEFEATED";
  return "PREPARATION: NO WAVES UNTIL YOU START";
}

void WaveBar::Draw(ScreenContext& ctx, bool& ordersOpen) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return;
  const CompanyState& state = *stateRef;
  PixelCanvas& c = ctx.Canvas();
  c.Panel(X, Y, Width, Height, true);
  ctx.AddFieldPanel({X, Y, Width, Height});
  ctx.Control("field.wave", {X, Y, Width, Height});

  c.TextWithin("WAVE " + Format(state.Wave, "00"), 366, 766, C::Ink, 2, PixelCanvas::Unlimited, false);
  c.TextWithin("ZONE " + ToText(state.Zone), 366, 790, C::Dim, 1, PixelCanvas::Unlimited, false);

  const bool status = FinalStandStatus(ctx, state).has_value();
  const bool defeated = state.Phase == "Defeated";
  c.TextWithin(PhaseLine(ctx, state), 474, 764, status || defeated ? C::Danger : C::Ink, 1, 330, false);

  const std::optional<double> fill = Fill(state, ctx.ShownTick());
  if (fill) c.Bar(474, 783, 220, 14, *fill, "health");

  std::int64_t alive = 0;
  for (const auto& e : state.Enemies)
    if (e && e->Health > 0) ++alive;
  const std::string road = alive > 0 ? ToText(alive) + " ON THE ROAD" : "ROAD CLEAR";
  // Without a bar the road text moves left into its place; with one it starts 12 pixels after the
  // bar's end at 694.
  c.TextWithin(road, fill ? 706 : 474, 786, alive > 0 ? C::Accent : C::Good, 1, 110, false);

  const ScreenContext::Rectangle button{834, 763, 164, 36};
  ctx.Control("field.wave.action", button);
  if (defeated) {
    // Confirmed is asked only after a click, under the same "restart" key as the label.
    if (ctx.Btn(ctx.ConfirmLabel("restart", "FOUND SUCCESSOR"), button.X, button.Y, button.Width, true, false, true) &&
        ctx.Confirmed("restart")) {
      ctx.Command("restart");
    }
  } else if (state.Phase == "Preparation" || state.Phase == "Setup") {
    if (ctx.Btn("START DEFENSE", button.X, button.Y, button.Width, true, false, false, std::nullopt, true)) {
      ctx.Command("start-defense");
    }
  } else if (!state.Qualified) {
    if (c.Button(ordersOpen ? "HIDE ORDERS" : "ORDERS", button.X, button.Y, button.Width, button.Height, true,
                 ordersOpen)) {
      ordersOpen = !ordersOpen;
    }
  } else if (ctx.Btn("ADVANCE", button.X, button.Y, button.Width, true, false, false, std::nullopt, true)) {
    ctx.Command("advance");
  }
}

}  // namespace Brindlemoor
