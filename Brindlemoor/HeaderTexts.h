#pragma once
// Texts and colours of the game frame's header that need nothing of the game
// object: the resources' rates and stock colours, the REPORT button's label.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Engine/Color.h"

namespace Brindlemoor {

// The smallest rate per hour the header shows as other than "0/h" (0.05).
const Quorvane::Core::Decimal& RateStep();
// "+2.5/h", "-12/h", "0/h" for a rate per hour.
std::string Rate(const Quorvane::Core::Decimal& perHour);
// The REPORT button's label for the unread events: the count, capped at 999.
std::string ReportLabel(std::int64_t unread);
// The colour of a header stock: Danger when almost empty, Accent when it lasts under an hour.
Quorvane::Engine::Color StockColor(const Quorvane::Core::Decimal& stock, const Quorvane::Core::Decimal& net);

}  // namespace Brindlemoor
