#pragma once
// The withdrawal doctrine of the FRONTLINE ORDERS panel: staged or together,
// the automatic retreat trigger, the fallback zone just behind the front, the
// list of fallbacks with the soldiers stationed at each and the progress of a
// withdrawal under way; and the station button of the selected soldier.
#include <optional>
#include <string>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class WithdrawalOrders {
 public:
  // The doctrine block at (x, y) and its orders.
  static void Draw(ScreenContext& ctx, int x, int y);
  // The station button of troop t at (x, y).
  static void DrawStationOrder(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& t, int x,
                               int y);

  // "ALIVE<3", "HP<40%" or "AUTO OFF", and the value its click sends: the cycle
  // AUTO OFF -> ALIVE<3 -> ALIVE<1 -> HP<40% -> AUTO OFF.
  static std::string TriggerLabel(const Quorvane::Domain::WithdrawalState& w);
  static std::string NextTrigger(const Quorvane::Domain::WithdrawalState& w);
  // "FALLBACKS: HOME, Z2(3), Z1": the fallbacks in list order, each with the
  // number of soldiers stationed there when there are any.
  static std::string FallbackList(const Quorvane::Domain::WithdrawalState& w);
  // The largest fallback zone below the front, or 0.
  static int StationZone(const Quorvane::Domain::CompanyState& state);
  // Why troop t cannot be stationed, or none.
  static std::optional<std::string> StationReason(const Quorvane::Domain::CompanyState& state,
                                                  const Quorvane::Domain::TroopState& t);
};

}  // namespace Brindlemoor
