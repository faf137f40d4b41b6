// The exchange route toggle and the home gate's risk line.
#include "Brindlemoor/company/ExchangeRoute.h"

#include "Brindlemoor/ScreenContext.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Brindlemoor {

namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;

// The flag is true only when living enemies stand at the gate and a route is exposed;
// DrawExchangeRoute uses it to pick the colour.
std::pair<std::string, bool> ExchangeGateRisk(const Domain::CompanyState& state) {
  if (!state.FinalStand->Active) return {"HOME GATE SAFE", false};
  std::int64_t count = 0;
  for (const auto& enemy : state.FinalStand->HomeEnemies) {
    if (enemy->Health > 0) ++count;
  }
  // Enemies that meet a transport leg at home count towards the siege too; encounters elsewhere on
  // the road do not.
  for (const auto& leg : state.Transport->Legs) {
    if (leg->Encounter.IsNull() || !leg->Encounter->Home) continue;
    for (const auto& enemy : leg->Encounter->Enemies) {
      if (enemy->Health > 0) ++count;
    }
  }
  // With no living enemy left the stand may still be active, so this line differs from the plain
  // safe one.
  if (count == 0) return {"FINAL STAND / GATE CLEAR", false};
  const bool road = Domain::TransportSystem::GateExposed(state, "road");
  const bool off = Domain::TransportSystem::GateExposed(state, "off-road");
  const std::string besieged = "GATE BESIEGED BY " + Quorvane::Core::ToText(count);
  // Tested before the road, since its line names both routes and would otherwise be hidden by the
  // road's.
  if (off) return {besieged + ": ROAD + REAR EXPOSED", true};
  if (road) return {besieged + ": ROAD EXPOSED", true};
  return {"HOME GATE SAFE", false};
}

void DrawExchangeRoute(ScreenContext& ctx, int x, int y, int maxWidth) {
  auto& c = ctx.Canvas();
  // A reference to the shared choice, so the flip also shows in the trip time drawn below.
  bool& offRoad = ctx.ExchangeOffRoad();
  ctx.Control("exchange.route", {x, y - 7, 200, 28});
  if (c.Button(offRoad ? "ROUTE: OFF-ROAD" : "ROUTE: ROAD", x, y - 7, 200, 28, true, offRoad)) offRoad = !offRoad;
  const auto [risk, exposed] = ExchangeGateRisk(*ctx.State());
  c.TextWithin(std::string(offRoad ? "45S" : "30S") + " EACH WAY / " + risk, x + 215, y, exposed ? C::Accent : C::Dim,
               1, maxWidth);
}

}  // namespace Brindlemoor
