#pragma once
// The FRONTLINE ORDERS panel over the right of the field: the lane's orders
// (start the defense, advance, fall back, found a successor, formation depth),
// the withdrawal doctrine, and the selected troop's orders (send home, roadside
// post, station, medic pouch). Also the reason why a troop cannot be sent home,
// the small send-home cross of the squad plan, and the formation status line
// drawn on the field.
#include <optional>
#include <string>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Engine/Geometry.h"

namespace Brindlemoor {

class ScreenContext;

class FrontlineOrders {
 public:
  // The reason while the lane is in contact.
  static constexpr const char* LockedText =
      "Locked in contact: no one joins or leaves the line mid-fight. Fall back withdraws the whole formation.";

  // Draws the panel (OrdersPanel) for the shown state and handles its orders.
  void Draw(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& selected);

  // Why the troop (null for none) cannot leave the road now, or none.
  static std::optional<std::string> SendHomeBlock(const Quorvane::Domain::CompanyState& state,
                                                  const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  // A small cross in r that sends the troop home; the id names it in the
  // control registry.
  static void SendHomeCross(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop,
                            const Quorvane::Engine::Rectangle& r, const std::string& id);
  // The selected troop's part of the panel, from row y.
  static void DrawSoldierOrders(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& t, int x,
                                int y);
  // The status line of the squads' original fronts at (x, y), cut to width.
  static void DrawFormationStatus(ScreenContext& ctx, int x, int y, int width = 660);

  // "DEPTH: 2 RANKS" or "DEPTH: 1 RANK" and the depth it switches to.
  static int DepthTarget(const Quorvane::Domain::CompanyState& state);
  static std::string DepthLabel(int target);
  // "ON THE ROAD", "STATIONED", "ROADSIDE" or "OFF THE ROAD".
  static std::string Place(const Quorvane::Domain::CompanyState& state, const Quorvane::Domain::TroopState& t);
  // The troop can be placed on the lane (alive, not training, a companion or a
  // trained military person not under assessment).
  static bool Placeable(const Quorvane::Domain::TroopState& t);
  // "ORIGINAL FRONT: ..." (or the layout hint without squad records) and
  // whether some squad was reshaped in an emergency.
  static std::pair<std::string, bool> FormationStatusText(const Quorvane::Domain::CompanyState& state, int roadWidth);

  // The panel is shown (toggled by the defense strip and the wave bar).
  bool OrdersOpen = false;
};

}  // namespace Brindlemoor
