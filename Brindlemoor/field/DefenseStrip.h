#pragma once
// What frames the field on the FIELD tab, on the company's zone and on a rear
// zone alike: the HOME and CORRUPTION labels at the road's ends, the defense
// strip below the header (ROSTER and ORDERS toggles, the zone selector, the
// lane's chips or a rear zone's status line), and the field ticker at the
// bottom (the latest events, the control hint, the selected troop's readiness).
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Content/ZoneDefinition.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Engine/Color.h"

namespace Brindlemoor {

class ScreenContext;
class ZoneViewer;

class DefenseStrip {
 public:
  struct LaneChip {
    std::string Text;
    std::string Tip;
    Quorvane::Engine::Color Colour;
  };

  // The HOME and CORRUPTION labels for a road this many lanes wide.
  static void DrawRoadEnds(ScreenContext& ctx, int roadWidth);
  // The strip; ordersOpen is the orders panel's toggle.
  static void Draw(ScreenContext& ctx, const Quorvane::Content::ZoneDefinition& layout, ZoneViewer& viewer,
                   bool& ordersOpen);
  // The bottom band; rear: a rear zone is viewed.
  static void DrawTicker(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& selected,
                         bool rear);

  // The lane chips in their order.
  static std::vector<LaneChip> LaneChips(const Quorvane::Domain::CompanyState& state,
                                         const Quorvane::Content::ZoneDefinition& layout, const std::string& phase);
  // The control hint of the ticker.
  static std::string Hint(bool rear);
  // "<name>: ST 80 / MP 40 / ACTION 00:03" (or "... / ACTION READY").
  static std::string Readiness(const ScreenContext& ctx, const Quorvane::Domain::TroopState& troop);
};

}  // namespace Brindlemoor
