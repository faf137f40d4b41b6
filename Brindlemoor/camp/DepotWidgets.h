#pragma once
// The depot view's small helpers: whole numbers as the server prints them,
// the plural "S", an order button whose refusal reason decides whether it is
// allowed, and sending an order with word back on whether it went out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Brindlemoor/ScreenContext.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor::DepotWidgets {

inline std::string Int(std::int64_t value) { return Quorvane::Core::FormatInteger(value, "0"); }

// "S" for every count but 1 (also for 0).
inline const char* Plural(std::int64_t count) { return count == 1 ? "" : "S"; }

// An order button (36 px high), allowed when there is no reason against it;
// the reason is its tooltip. Recorded in the control registry under the id.
inline bool Act(ScreenContext& ctx, std::string_view id, std::string_view label, int x, int y, int w,
                const std::optional<std::string>& reason, bool selected = false, bool danger = false,
                bool emphasis = false) {
  ctx.Control(id, {x, y, w, 36});
  return ctx.Btn(label, x, y, w, !reason.has_value(), selected, danger, reason, emphasis && !reason.has_value());
}

// Sends the order; true only when it was taken to be sent (the client refuses
// an order while another is pending, offline or under the return report).
inline bool Send(ScreenContext& ctx, std::string_view type, Quorvane::Core::Text target, Quorvane::Core::Text value) {
  const bool pending = ctx.OrderPending();
  ctx.Command(type, std::move(target), std::move(value));
  return !pending && ctx.OrderPending();
}

}  // namespace Brindlemoor::DepotWidgets
