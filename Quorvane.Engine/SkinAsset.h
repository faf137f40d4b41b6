#pragma once
// One entry of the interface skin: a texture drawn as a nine-slice frame.
#include "Quorvane.Engine/Platform/Texture2D.h"

namespace Quorvane::Engine {

struct SkinAsset {
  const Texture2D* Texture = nullptr;  // at its natural size, premultiplied; owned by the art library
  // Nine-slice insets in texels; all 0 when the entry gives none (the texture stretches whole).
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

}  // namespace Quorvane::Engine
