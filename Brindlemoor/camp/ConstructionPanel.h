#pragma once
// The FACILITIES view: the builder and site lines, one card per facility with
// its costs and its build order or its project (resume, pause, cancel), and the
// construction overtime allowance. The overtime drafts are the panel's state.
#include <cstdint>
#include <optional>
#include <utility>

#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

class ScreenContext;

class ConstructionPanel {
 public:
  // buildSite is the camp screen's chosen site; a site that is out of reach or
  // taken is cleared here before anything is drawn.
  void Draw(ScreenContext& ctx, std::optional<std::pair<std::int32_t, std::int32_t>>& buildSite);

  // What the player is about to allow overtime to spend; steps of 5, no cap.
  Quorvane::Core::Decimal OvertimeTimberDraft;
  Quorvane::Core::Decimal OvertimeIronDraft;
};

}  // namespace Brindlemoor
