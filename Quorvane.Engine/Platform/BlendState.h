#pragma once
// How the sprite batch combines what it draws with what the target holds, and
// how it samples textures. The factors follow the usual GPU blend equation:
// result = source * SourceFactor (op) destination * DestinationFactor, once for
// the colour channels and once for alpha. Channels left out of
// ColorWriteChannels keep the destination's value.
#include <cstdint>

namespace Quorvane::Engine {

enum class Blend : std::uint8_t {
  Zero,
  One,
  SourceColor,
  InverseSourceColor,
  SourceAlpha,
  InverseSourceAlpha,
  DestinationColor,
  InverseDestinationColor,
  DestinationAlpha,
  InverseDestinationAlpha,
};

enum class BlendFunction : std::uint8_t { Add };

enum class ColorWriteChannels : std::uint8_t {
  None = 0,
  Red = 1,
  Green = 2,
  Blue = 4,
  Alpha = 8,
  Rgb = 7,
  All = 15,
};

struct BlendState {
  Blend ColorSourceBlend = Blend::One;
  Blend ColorDestinationBlend = Blend::Zero;
  BlendFunction ColorBlendFunction = BlendFunction::Add;
  Blend AlphaSourceBlend = Blend::One;
  Blend AlphaDestinationBlend = Blend::Zero;
  BlendFunction AlphaBlendFunction = BlendFunction::Add;
  ColorWriteChannels WriteChannels = ColorWriteChannels::All;

  // Premultiplied alpha: source One, destination InverseSourceAlpha, all channels.
  static const BlendState& AlphaBlend();
  // Source replaces destination.
  static const BlendState& Opaque();

  friend bool operator==(const BlendState&, const BlendState&) = default;
};

enum class TextureFilter : std::uint8_t { Point, Linear };

// Textures are always sampled with clamped addressing; the filter is the choice.
struct SamplerState {
  TextureFilter Filter = TextureFilter::Point;

  static const SamplerState& PointClamp();
  static const SamplerState& LinearClamp();

  friend bool operator==(const SamplerState&, const SamplerState&) = default;
};

}  // namespace Quorvane::Engine
