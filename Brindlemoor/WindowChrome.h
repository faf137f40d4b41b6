#pragma once
// Colours the game window's frame (a dark title bar in the game's colours).
// Only some desktop systems let a program colour its window frame; on Linux the
// window manager draws it, so Apply does nothing here.
#include <cstdint>
#include <string>

namespace Brindlemoor {

struct WindowChrome {
  // title, then the caption, caption-text and border colours, packed with red in
  // the lowest byte (Color::PackedValue()).
  static void Apply(const std::string& title, std::uint32_t caption, std::uint32_t text, std::uint32_t border);
  // The system colour value of a packed colour: its lowest 24 bits (red, green,
  // blue), alpha dropped.
  static constexpr std::uint32_t ColorRef(std::uint32_t packed) { return packed & 0x00FFFFFFu; }
};

}  // namespace Brindlemoor
