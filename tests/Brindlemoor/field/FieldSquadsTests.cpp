// Squad cells on the road: where each cell lies, how a slot is named, and the
// value of the placement order.
#include "Brindlemoor/field/FieldLayout.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Vector2;

TEST(FieldSquads, CellLayoutOnTheRoad) {
  struct Case {
    int slot, cell, width;
    Vector2 point;
  };
  // Section 0's offset is 0; section 1 lies 450 towards home, section 2 900.
  const Case cases[] = {
      {0, 0, 1, {510, 437}}, {0, 8, 1, {456, 477}},   {2, 0, 1, {419, 437}},  // rear rank: depth 3, 10 more
      {0, 9, 1, {537, 437}}, {0, 10, 1, {537, 477}},  {2, 9, 1, {527, 437}},  // summon slots ahead of the row
      {0, 0, 2, {510, 405}}, {1, 0, 2, {510, 469}},   {0, 0, 3, {510, 373}},  // wider roads shift up
      {4, 0, 1, {60, 437}},  {11, 8, 2, {-535, 509}}, {3, 4, 1, {392, 521}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZivurUvuv::SquadCellLayout(c.slot, c.cell, c.width), c.point)
        << "slot " << c.slot << " cell " << c.cell << " width " << c.width;
  }
}

TEST_F(FieldTest, CellPointIsTheProjectedLayoutWithTheBend) {
  ZivurUvuv& g = Make({});
  g.Camera.Zoom = 1;
  g.Camera.Position = {0, 0};
  const Vector2 w = ZivurUvuv::SquadCellLayout(5, 7, 2);
  EXPECT_EQ(g.SquadCellPoint(5, 7, 2), (Vector2{1240 - w.X, ZivurUvuv::Bend(w.X) + w.Y}));
  g.Camera.Zoom = 1.7f;
  g.Camera.Position = {-120, 40};
  EXPECT_EQ(g.SquadCellPoint(5, 7, 2), g.Project({1240 - w.X, ZivurUvuv::Bend(w.X) + w.Y}));
}

TEST(FieldSquads, LabelsAndDeployValues) {
  struct Case {
    int slot, width;
    const char* label;
  };
  const Case labels[] = {
      {0, 1, "FRONT"},      {0, 2, "FRONT-A"},    {1, 1, "FRONT-B"},  {1, 2, "FRONT-B"},
      {2, 1, "REAR"},       {3, 1, "REAR-B"},     {4, 1, "S2 FRONT"}, {6, 2, "S2 REAR-A"},
      {9, 2, "S3 FRONT-B"}, {11, 2, "S3 REAR-B"}, {10, 1, "S3 REAR"},
  };
  for (const Case& c : labels) EXPECT_EQ(ZivurUvuv::SquadLabel(c.slot, c.width), c.label) << c.slot << "/" << c.width;

  const std::tuple<int, int, const char*> values[] = {
      {0, 0, "0:0:0:0"}, {5, 4, "1:0:1:4"}, {11, 8, "2:1:1:8"}, {2, 3, "0:1:0:3"}, {8, 9, "2:0:0:9"}};
  for (const auto& [slot, cell, value] : values) EXPECT_EQ(DeployValue(slot, cell), value);
}

}  // namespace
}  // namespace Brindlemoor::Testing
