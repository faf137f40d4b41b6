#pragma once
// The texts that say which phase the lane is in: the final-stand status (the
// stand at home and the recovery after it), and the short phase text that the
// defense strip, the rear-zone status line and the orders panel share.
#include <optional>
#include <string>

#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

// "FINAL STAND 2 HOME/3 LANE / LINE 4+1" during the stand, "RECOVERY 01:20 /
// +3 VALOR" while recovering from it, none in any other phase.
std::optional<std::string> FinalStandStatus(const ScreenContext& ctx, const Quorvane::Domain::CompanyState& state);

// The final-stand status when there is one; else "SETUP mm:ss", "NEXT WAVE
// mm:ss" or "PREPARATION" (also for a defeated company).
std::string ShortPhaseText(const ScreenContext& ctx, const Quorvane::Domain::CompanyState& state);

}  // namespace Brindlemoor
