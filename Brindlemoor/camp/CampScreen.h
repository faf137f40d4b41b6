#pragma once
// The CAMP tab: the home camp's facilities, operations, medic bags and
// forward depots, with their view state.
#include <cstdint>
#include <optional>
#include <utility>

#include "Brindlemoor/Navigation.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

class ScreenContext;

class CampScreen {
 public:
  // Draws the CAMP tab for the shown state and handles its clicks.
  void Draw(ScreenContext& ctx);
  // The open view: DEPOTS before MEDIC BAGS before OPERATIONS before FACILITIES.
  CampView View() const;
  // What a click on the view's tab does to the flags.
  void Open(CampView view);

  // The view flags; they outlive a visit to another tab.
  bool OperationsOpen = false;
  bool MedicBagsOpen = false;
  bool DepotsOpen = false;
  // The site chosen for the next build order (zone, plot).
  std::optional<std::pair<std::int32_t, std::int32_t>> BuildSite;
  // The forward depot shown, and its section (ORDER, GEAR, TRANSFER, RULES).
  std::int32_t DepotZone = -1;
  std::int32_t DepotSection = 0;
  // The medic-bag logistics form.
  Quorvane::Core::Decimal PouchQuantity = Quorvane::Core::Decimal(5);
  Quorvane::Core::Decimal RefillThresholdDraft = Quorvane::Core::Decimal(5);
  Quorvane::Core::Decimal RefillLoadDraft = Quorvane::Core::Decimal(20);
};

}  // namespace Brindlemoor
