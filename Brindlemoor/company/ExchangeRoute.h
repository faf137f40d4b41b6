#pragma once
// The exchange route toggle: road (30 s each way) or the off-road path (45 s
// each way) for every runner trip to or from the exchange, with one line on the
// danger at the home gate. The choice is the exchange's one ExchangeOffRoad
// (MarketScreen), read by every order that sends gear or goods to or from the exchange.
#include <string>
#include <utility>

#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

// The gate risk line and whether either route is exposed to the home gate.
std::pair<std::string, bool> ExchangeGateRisk(const Quorvane::Domain::CompanyState& state);

// The route button with its left edge at x (its top 7 px above y), and the trip
// time and gate risk on the line y beside it, cut to maxWidth; a click flips
// the route.
void DrawExchangeRoute(ScreenContext& ctx, int x, int y, int maxWidth = 400);

}  // namespace Brindlemoor
