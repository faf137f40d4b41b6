#pragma once
// The SQUAD PLAN panel: the squads of the engaged road section as 3 x 3 grids,
// one squad at a time, where the player selects troops, sends them home and
// places the selected soldier into a cell without finding it on the field.
#include <string>
#include <vector>

#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class SquadPlan {
 public:
  // Draws the panel right-aligned at right from row top; the row below it
  // (top when nothing is drawn).
  int Draw(ScreenContext& ctx, int right, int top);

  // The panel's height for this state: 0 without slots (nothing is drawn), 300
  // for one slot, 336 with the row of slot tabs.
  static int Height(const Quorvane::Domain::CompanyState& state, int roadWidth);
  // The slots of the engaged section, rank outer and lane inner.
  static std::vector<int> Slots(const Quorvane::Domain::CompanyState& state, int roadWidth);
  // The role hint of an empty cell ("SHIELD", "PIKE", "ARCHER", "MEDIC" or "").
  static std::string RoleHint(int cell);
  // The selected troop may be placed from the panel.
  static bool CanPlace(const Quorvane::Domain::CompanyState& state, const Quorvane::Domain::TroopState* selected);

  // The squad slot shown; corrected to the section's first slot when it is not
  // one of the engaged section's slots.
  int PlanSlot = 0;
};

}  // namespace Brindlemoor
