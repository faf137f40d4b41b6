#pragma once
// The camp panels' drawing shorthands: texts at scale 1 with a width limit,
// and buttons that record their rectangle in the control registry under the
// id given (the guide highlights and the tests click by these ids).
#include <optional>
#include <string>
#include <string_view>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuvConstants.h"

namespace Brindlemoor::CampWidgets {

using Quorvane::Engine::Color;
using C = ZivurUvuvConstants;
inline constexpr int kUnlimited = Quorvane::Engine::PixelCanvas::Unlimited;

inline void Line(ScreenContext& ctx, std::string_view text, int x, int y, Color color, int maxWidth = kUnlimited,
                 int scale = 1) {
  ctx.Canvas().TextWithin(text, x, y, color, scale, maxWidth);
}

// A plain canvas button: not affected by a pending order.
inline bool Plain(ScreenContext& ctx, std::string_view id, std::string_view label, int x, int y, int w, int h,
                  bool enabled = true, bool selected = false, bool emphasis = false) {
  ctx.Control(id, {x, y, w, h});
  return ctx.Canvas().Button(label, x, y, w, h, enabled, selected, false, emphasis);
}

// An order button (36 px high): disabled while an order is pending or offline.
inline bool Order(ScreenContext& ctx, std::string_view id, std::string_view label, int x, int y, int w, bool allowed,
                  bool selected = false, const std::optional<std::string>& reason = std::nullopt, bool danger = false) {
  ctx.Control(id, {x, y, w, 36});
  return ctx.Btn(label, x, y, w, allowed, selected, danger, reason);
}

}  // namespace Brindlemoor::CampWidgets
