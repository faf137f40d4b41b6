/*
 * Supplies the shared blend and sampler presets. Each is a function-local static, built on the
 * first call and returned by reference, so callers share one object that lasts until program exit.
 */
#include "Quorvane.Engine/Platform/BlendState.h"

namespace Quorvane::Engine {

const BlendState& BlendState::AlphaBlend() {
  static const BlendState state{
      Blend::One,         Blend::InverseSourceAlpha, BlendFunction::Add, Blend::One, Blend::InverseSourceAlpha,
      BlendFunction::Add, ColorWriteChannels::All};
  return state;
}

const BlendState& BlendState::Opaque() {
  // Empty braces keep the member defaults, source One and destination Zero.
  static const BlendState state{};
  return state;
}

const SamplerState& SamplerState::PointClamp() {
  static const SamplerState state{TextureFilter::Point};
  return state;
}

const SamplerState& SamplerState::LinearClamp() {
  static const SamplerState state{TextureFilter::Linear};
  return state;
}

}  // namespace Quorvane::Engine
