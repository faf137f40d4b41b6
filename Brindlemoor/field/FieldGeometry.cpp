// [SECTION] Field: geometry and camera. Where a field point lands on the canvas,
// which part of the world the camera may show, and where a zone's ash begins.
//
// Field point (x, y): x the road position (-1000 home end .. 2240 front end), y
// the height on the field. Its plane point is (1240 - x, Bend(x) + y): the road
// runs right to left across the canvas. Project places a plane point through the
// camera about FieldCentre. All in single precision.
#include <algorithm>
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

using Quorvane::Content::ZoneDefinition;
using Quorvane::Core::Ref;
using Quorvane::Core::SaturateCast;

bool ZivurUvuv::OverFieldPanel(Point p) const {
  return std::any_of(LastFieldPanelRects.begin(), LastFieldPanelRects.end(),
                     [&](const Rectangle& r) { return r.Contains(p); });
}

// The zone viewer's choice, corrected by the viewer; without a state the home zone.
std::int32_t ZivurUvuv::ViewedZone(const Ref<Quorvane::Domain::CompanyState>& state) const {
  return state ? FieldView->Viewer.ViewedZone(*state) : 0;
}

ZivurUvuv::Vector2 ZivurUvuv::Project(Vector2 plane) const {
  return Camera.Transform(plane - FieldCentre, FieldCentre);
}

ZivurUvuv::Vector2 ZivurUvuv::WorldToScreen(Vector2 point) const { return Project({1240.0f - point.X, point.Y}); }

// The left edge is the rectangle's far road end (x + w); the size comes from the
// zoom alone, not from a second projected corner.
ZivurUvuv::Rectangle ZivurUvuv::WorldRect(float x, float y, float w, float h) const {
  const Vector2 c = Project({1240.0f - (x + w), y});
  return {SaturateCast<int>(std::floor(static_cast<double>(c.X))),
          SaturateCast<int>(std::floor(static_cast<double>(c.Y))),
          SaturateCast<int>(std::ceil(static_cast<double>(Camera.Zoom * w))),
          SaturateCast<int>(std::ceil(static_cast<double>(Camera.Zoom * h)))};
}

namespace {

// The midpoint when the view is larger than the world at this zoom.
float ClampOrMid(float value, float low, float high) {
  if (low > high) return (low + high) * 0.5f;
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

// Keeps the plane point at the view's centre within half a view (680 x 354
// canvas pixels over the zoom) of the world's edges.
void ZivurUvuv::ClampCamera() {
  const float h = 680.0f / Camera.Zoom;
  const float v = 354.0f / Camera.Zoom;
  Vector2 c = Camera.Position + FieldCentre;
  c.X = ClampOrMid(c.X, h - 1000.0f, 2240.0f - h);
  c.Y = ClampOrMid(c.Y, v - 260.0f, 1460.0f - v);
  Camera.Position = c - FieldCentre;
}

}  // namespace Brindlemoor
