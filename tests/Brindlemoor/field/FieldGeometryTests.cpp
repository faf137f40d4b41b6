// The field's coordinate system: projection, field rectangles, the visible band,
// the camera's limits and where the ash begins.
#include <climits>

#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Rectangle;
using Quorvane::Engine::Vector2;

TEST(FieldGeometry, AshStartCreepsTowardsHomeAndStops) {
  const std::pair<int, int> cases[] = {{0, 1200}, {-3, 1200}, {1, 1100},       {5, 700},      {7, 500},
                                       {8, 500},  {100, 500}, {INT_MIN, 1200}, {INT_MAX, 500}};
  for (const auto& [zone, start] : cases) EXPECT_EQ(ZivurUvuv::AshStart(zone), start) << "zone " << zone;
}

TEST(FieldGeometry, OnFieldBoundsAreStrict) {
  const std::pair<Vector2, bool> cases[] = {
      {{-40, 500}, false}, {{-39.9f, 500}, true}, {{1400, 500}, false}, {{1399.9f, 500}, true},
      {{500, 184}, false}, {{500, 184.1f}, true}, {{500, 932}, false},  {{500, 931.9f}, true},
  };
  for (const auto& [p, on] : cases) EXPECT_EQ(ZivurUvuv::OnField(p), on) << p.X << ", " << p.Y;
}

TEST_F(FieldTest, ProjectionThroughTheCamera) {
  ZivurUvuv& g = Make({});
  EXPECT_EQ(g.Camera.Zoom, 0.6f) << "the field camera starts at 0.6";
  g.Camera.Zoom = 1;
  g.Camera.Position = {0, 0};
  EXPECT_EQ(g.Project({123.5f, -40}), (Vector2{123.5f, -40}));
  EXPECT_EQ(g.WorldToScreen({100, 466}), (Vector2{1140, 466}));
  g.Camera.Zoom = 0.5f;
  g.Camera.Position = {10, -20};
  EXPECT_EQ(g.Project({0, 0}), (Vector2{335, 279}));
  EXPECT_EQ(g.Project(ZivurUvuv::FieldCentre + g.Camera.Position), ZivurUvuv::FieldCentre)
      << "the view's centre stays at the field centre";
}

TEST_F(FieldTest, WorldRectTakesItsSizeFromTheZoomAlone) {
  ZivurUvuv& g = Make({});
  g.Camera.Zoom = 1;
  g.Camera.Position = {0, 0};
  EXPECT_EQ(g.WorldRect(100, 50, 30, 20), (Rectangle{1110, 50, 30, 20})) << "the left edge is the far road end";
  EXPECT_EQ(g.WorldRect(100, 50, 0, 20).Width, 0);
  g.Camera.Zoom = 0.6f;
  // In single precision 0.6f x 3240 is a hair above 1944 (ceiling 1945) and the
  // left edge a hair below -328 (floor -329).
  EXPECT_EQ(g.WorldRect(-1000, -260, 3240, 1720), (Rectangle{-329, 59, 1945, 1032}));
}

TEST_F(FieldTest, ClampCameraKeepsTheViewInsideTheWorld) {
  ZivurUvuv& g = Make({});
  struct Case {
    float zoom;
    Vector2 position;
    Vector2 clamped;
  };
  const Case cases[] = {
      {1, {-5000, -5000}, {-1000, -444}},  // left edge shows road position 2240, top the plane's -260
      {1, {5000, 5000}, {880, 568}},       // right edge shows road position -1000, bottom 1460
      {1, {100, 50}, {100, 50}},           // inside: untouched
      {0.5f, {-5000, 5000}, {-320, 214}},  // the whole zoom range fits without the midpoint
      {0.4f, {-5000, 5000}, {-60, 62}},    // a view larger than the world: the midpoint
  };
  for (const Case& c : cases) {
    g.Camera.Zoom = c.zoom;
    g.Camera.Position = c.position;
    g.ClampCamera();
    EXPECT_NEAR(g.Camera.Position.X, c.clamped.X, 0.001f) << "zoom " << c.zoom << " from " << c.position.X;
    EXPECT_NEAR(g.Camera.Position.Y, c.clamped.Y, 0.001f) << "zoom " << c.zoom << " from " << c.position.Y;
    EXPECT_EQ(g.Camera.Zoom, c.zoom);
  }
  // At the home-end stop the canvas's right edge shows road position -1000.
  g.Camera.Zoom = 1.7f;
  g.Camera.Position = {5000, 0};
  g.ClampCamera();
  const float plane = (1360.0f - 680.0f) / 1.7f + g.Camera.Position.X + 680.0f;
  EXPECT_NEAR(1240.0f - plane, -1000.0f, 0.01f);
}

TEST_F(FieldTest, ZoneLayoutFallsBackToTheDepthAsSeed) {
  ZivurUvuv& g = Make({});
  const auto layout = g.ZoneLayout(3);
  EXPECT_EQ(layout->Depth, 3);
  EXPECT_EQ(layout->Seed, 3);
  EXPECT_EQ(layout->RoadWidth, 1);
  EXPECT_EQ(layout->Faction, "");
  EXPECT_EQ(layout->BuildSites.Count(), 8u);
  g.State = StateWithTroops({});
  auto display = Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>::New();
  auto zone = Quorvane::Core::Ref<Quorvane::Content::ZoneDefinition>::New();
  zone.Mut().Depth = 3;
  zone.Mut().Seed = 77;
  zone.Mut().RoadWidth = 2;
  display.Mut().Zones.Add(zone);
  g.State.Mut().Display = display;
  EXPECT_EQ(g.ZoneLayout(3)->Seed, 77);
  EXPECT_EQ(g.ZoneLayout(0)->Seed, 0) << "zone 0 has no definition: the default";
}

}  // namespace
}  // namespace Brindlemoor::Testing
