#pragma once
// Zoom and pan of the battlefield view. The camera imposes no limits; the field
// view keeps Zoom within its own range.
#include "Quorvane.Engine/Geometry.h"

namespace Quorvane::Engine {

struct Camera2D {
  float Zoom = 1.0f;
  Vector2 Position;

  // ((p - Position) x Zoom + origin), per axis, in 32-bit floats.
  Vector2 Transform(Vector2 point, Vector2 origin) const {
    return {(point.X - Position.X) * Zoom + origin.X, (point.Y - Position.Y) * Zoom + origin.Y};
  }
};

}  // namespace Quorvane::Engine
