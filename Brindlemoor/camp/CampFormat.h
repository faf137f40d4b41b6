#pragma once
// The camp's text formatters, used by every screen that shows goods, money or
// a duration of work.
#include <string>

#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

// An amount of goods or money: "0.##", invariant culture (halves away from
// zero, trailing zeros and a trailing point dropped).
std::string Amount(const Quorvane::Core::Decimal& amount);

// A duration in seconds as "mm:ss" with the minutes not folded into hours
// (5400 s reads 90:00): rounded up to whole seconds and clamped to 0..864000000;
// "UNAVAILABLE" for NaN or an infinity.
std::string WorkTime(double seconds);

}  // namespace Brindlemoor
