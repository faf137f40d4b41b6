/*
 * Scales a colour by multiplying each channel, alpha included, in 32-bit float and saturating the
 * product before Color clamps it.
 */
#include "Quorvane.Engine/Color.h"

#include "Quorvane.Core/Numeric.h"

namespace Quorvane::Engine {

Color operator*(Color c, float f) {
  auto scale = [f](std::uint8_t v) {
    const float product = static_cast<float>(v) * f;
    return Core::SaturateCast<int>(static_cast<double>(product));
  };
  return Color(scale(c.R), scale(c.G), scale(c.B), scale(c.A));
}

}  // namespace Quorvane::Engine
