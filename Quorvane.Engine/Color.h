#pragma once
// An 8-bit RGBA colour. The canvas draws with premultiplied alpha, so a colour
// that is meant to be translucent is written with its channels already scaled
// by its alpha (a colour times a factor, operator*, does exactly that).
#include <algorithm>
#include <cstdint>

namespace Quorvane::Engine {

struct Color {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;

  constexpr Color() = default;
  // Channels outside 0..255 are clamped.
  constexpr Color(int r, int g, int b) : Color(r, g, b, 255) {}
  constexpr Color(int r, int g, int b, int a) : R(Clamp(r)), G(Clamp(g)), B(Clamp(b)), A(Clamp(a)) {}

  static constexpr Color White() { return Color(255, 255, 255, 255); }
  static constexpr Color Black() { return Color(0, 0, 0, 255); }
  static constexpr Color Transparent() { return Color(0, 0, 0, 0); }

  // Red in the lowest byte, then green, blue and alpha.
  constexpr std::uint32_t PackedValue() const {
    return static_cast<std::uint32_t>(R) | (static_cast<std::uint32_t>(G) << 8) |
           (static_cast<std::uint32_t>(B) << 16) | (static_cast<std::uint32_t>(A) << 24);
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;

 private:
  static constexpr std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
};

// All four channels scaled by f, each product truncated and clamped to 0..255
// (a NaN factor gives transparent black).
Color operator*(Color c, float f);

}  // namespace Quorvane::Engine
