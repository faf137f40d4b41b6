#pragma once
// Canvas pixels of the field's float positions, as the server's C# casts give
// them: truncation towards zero, and rounding with halves to even, both
// saturating at the int range, not-a-number giving 0.
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor::FieldPixels {

// Truncation towards zero, saturating, NaN giving 0.
inline int Trunc(float v) { return Quorvane::Core::SaturateCast<int>(static_cast<double>(v)); }

// Nearest integer, halves to even, saturating, NaN giving 0.
inline int Round(float v) {
  return Quorvane::Core::SaturateCast<int>(Quorvane::Core::RoundHalfEven(static_cast<double>(v)));
}

}  // namespace Brindlemoor::FieldPixels
