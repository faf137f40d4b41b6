#pragma once
// The camp's text formatters, used by every screen that shows goods or money.
#include <string>

#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

// An amount of goods or money: "0.##", invariant culture.
std::string Amount(const Quorvane::Core::Decimal& amount);

}  // namespace Brindlemoor
