// The road sections overlay: offsets, capacity, who counts towards a section,
// what is drawn for a section on screen and its hover texts.
#include <map>
#include <tuple>
#include "FieldTestSupport.h"

#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor::Testing {
namespace {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Quorvane::Engine::Color;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Point;

// A soldier standing in the given squad slot and cell.
Core::Ref<Domain::TroopState> Standing(const std::string& id, int squad, int cell = 4) {
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().JobId = "pikeman";
  troop.Mut().Squad = squad;
  troop.Mut().Cell = cell;
  return troop;
}

class Sections : public FieldTest {
 protected:
  ZivurUvuv& WithState(int ranks, int engaged, const std::vector<Core::Ref<Domain::TroopState>>& troops) {
    ZivurUvuv& g = Make({});
    auto state = StateWithTroops({});
    state.Mut().Formation.Mut().Ranks = ranks;
    state.Mut().Formation.Mut().Section = engaged;
    for (const auto& t : troops) state.Mut().Troops.Add(t);
    g.State = state;
    g.Tab = GameTab::Defense;
    g.Camera.Zoom = 0.6f;
    return g;
  }

  // The texts of one frame of the overlay, in upper case, with their colours.
  std::vector<std::pair<std::string, Color>> Texts(ZivurUvuv& g, int roadWidth) {
    std::vector<std::pair<std::string, Color>> out;
    for (const DrawRecord& r : Record([&] { g.DrawRoadSections(roadWidth); })) {
      if (r.Type == DrawRecord::Kind::Text) out.emplace_back(Core::AsciiUpper(r.Text.Text), r.Text.Tint);
    }
    return out;
  }

  // Points the pointer at the middle cell of a section's first squad.
  void PointAt(ZivurUvuv& g, int section, int roadWidth) {
    const auto p = g.SquadCellPoint(section * 4, 4, roadWidth);
    g.Canvas->Pointer = Point{static_cast<int>(p.X), static_cast<int>(p.Y)};
  }
};

TEST_F(Sections, OffsetsClampTheirIndex) {
  const std::vector<std::pair<int, int>> cases{{-1, 0}, {0, 0}, {1, -450}, {2, -900}, {5, -900}};
  for (const auto& [section, offset] : cases) EXPECT_EQ(ZivurUvuv::SectionOffset(section), offset) << section;
}

TEST_F(Sections, CapacityFollowsRoadWidthAndRanks) {
  ZivurUvuv& g = WithState(1, 0, {});
  EXPECT_EQ(g.SectionCapacity(1), 7);
  g.State.Mut().Formation.Mut().Ranks = 2;
  EXPECT_EQ(g.SectionCapacity(2), 28);
}

TEST_F(Sections, OnlyStandingSoldiersCount) {
  auto summon = Standing("summon", 0);
  summon.Mut().Kind = "Summon";
  auto touring = Standing("touring", 0);
  touring.Mut().TourUntilTick = 900;
  auto fallen = Standing("fallen", 0);
  fallen.Mut().Health = 0;
  auto rear = Standing("rear", 2);  // rear rank: off the road with one rank
  auto wide = Standing("wide", 1);  // lane 1: off a one-lane road
  ZivurUvuv& g = WithState(1, 0,
                           {Standing("a", 0), Standing("b", 0, 8), Standing("off", 0, -1), summon, touring, fallen,
                            rear, wide, Standing("s2", 4), Standing("s3", 8), Standing("s3b", 8, 0)});
  EXPECT_EQ(g.SectionCount(0, 1), 2);
  EXPECT_EQ(g.SectionCount(1, 1), 1);
  EXPECT_EQ(g.SectionCount(2, 1), 2);
  EXPECT_EQ(g.SectionCount(0, 2), 3) << "a wider road holds lane 1";
}

TEST_F(Sections, DrawsEverySectionOnScreenWithItsCount) {
  ZivurUvuv& g = WithState(1, 0, {Standing("a", 0), Standing("b", 0), Standing("c", 4)});
  g.Camera.Zoom = 1.0f;
  g.Camera.Position = {0, 0};
  // Which sections are on screen depends on the camera: check against the corners.
  const auto onScreen = [&](int i) {
    const float e = ZivurUvuv::SectionOffsets()[static_cast<std::size_t>(i)];
    const auto a = g.WorldToScreen({e - 250, ZivurUvuv::Bend(e - 250) + 466});
    const auto b = g.WorldToScreen({e, ZivurUvuv::Bend(e) + 466});
    return std::max(a.X, b.X) >= 0 && std::min(a.X, b.X) <= 1360;
  };
  std::vector<std::pair<std::string, Color>> expected;
  if (onScreen(0)) expected.insert(expected.end(), {{"1", ZivurUvuv::Accent}, {"2/7", ZivurUvuv::Accent}});
  if (onScreen(1)) expected.insert(expected.end(), {{"2", ZivurUvuv::Ink}, {"1/7", ZivurUvuv::Dim}});
  if (onScreen(2)) expected.emplace_back("3", ZivurUvuv::Ink);
  ASSERT_FALSE(expected.empty());
  // Without fonts the canvas draws its bitmap glyphs, without the shadow line.
  EXPECT_EQ(Texts(g, 1), expected);

  // Eight bracket fills per section on screen, each over its shadow; only the
  // engaged section's are in Accent.
  std::map<std::tuple<int, int, int, int>, int> colours;
  for (const DrawRecord& r : Record([&] { g.DrawRoadSections(1); })) {
    if (r.Type != DrawRecord::Kind::Sprite || r.Sprite.Texture != g.Canvas->Pixel.get()) continue;
    // Bracket bars are the stroke thick (4 at zoom 1); the bitmap glyphs are finer.
    if (std::min(r.Sprite.Size.X, r.Sprite.Size.Y) != 4) continue;
    const Color t = r.Sprite.Tint;
    ++colours[{t.R, t.G, t.B, t.A}];
  }
  const int shown = static_cast<int>(onScreen(0)) + onScreen(1) + onScreen(2);
  const Color shadow = Color(24, 18, 12) * 0.45f;
  EXPECT_EQ((colours[{shadow.R, shadow.G, shadow.B, shadow.A}]), 8 * shown);
  EXPECT_EQ((colours[{201, 168, 112, 255}]), onScreen(0) ? 8 : 0);
  EXPECT_EQ((colours[{238, 234, 224, 255}]), 8 * (shown - static_cast<int>(onScreen(0))));
}

TEST_F(Sections, HoverTextsExplainTheSection) {
  struct Case {
    int engaged;
    std::vector<Core::Ref<Domain::TroopState>> troops;
    std::string text;
    Color colour;
  };
  const std::vector<Case> cases{
      {0, {Standing("a", 0), Standing("b", 0)}, "SECTION 1 / ENGAGED / 2 OF 7", ZivurUvuv::Ink},
      {1,
       {Standing("a", 0), Standing("b", 0)},
       "SECTION 1 / IN DEPTH / 2 OF 7 WAIT UNTIL THE SECTIONS AHEAD BREAK",
       ZivurUvuv::Dim},
      // The engaged section with nobody in it is drawn like any other.
      {0, {}, "SECTION 1 / EMPTY / SELECT A TROOP, THEN A CELL HERE", ZivurUvuv::Dim},
  };
  for (const Case& c : cases) {
    ZivurUvuv& g = WithState(1, c.engaged, c.troops);
    g.Camera.Position = {0, 0};
    PointAt(g, 0, 1);
    const auto texts = Texts(g, 1);
    ASSERT_TRUE(g.FieldView->FieldHover.has_value()) << c.text;
    EXPECT_EQ(g.FieldView->FieldHover->Text, c.text);
    EXPECT_EQ(g.FieldView->FieldHover->Colour, c.colour);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].second, c.engaged == 0 && !c.troops.empty() ? ZivurUvuv::Accent : ZivurUvuv::Ink)
        << "the name is in Accent only while the section is engaged and held";
    g.FieldView->FieldHover.reset();
    g.Canvas->Pointer.Y = 100;  // above the field
    Texts(g, 1);
    EXPECT_FALSE(g.FieldView->FieldHover.has_value()) << "no hover while the pointer is off the field";
  }
}

TEST_F(Sections, ASectionOffScreenDrawsNothingAndSetsNoLabel) {
  ZivurUvuv& g = WithState(1, 0, {Standing("a", 0)});
  g.Camera.Zoom = 1.0f;
  // Move the camera so far towards home that every section lies off the right edge.
  g.Camera.Position = {-5000, 0};
  g.Canvas->Pointer = {1300, 500};
  std::size_t sprites = 0;
  for (const DrawRecord& r : Record([&] { g.DrawRoadSections(1); })) sprites += r.Type != DrawRecord::Kind::Batch;
  EXPECT_EQ(sprites, 0u);
  EXPECT_FALSE(g.FieldView->FieldHover.has_value());
}

}  // namespace
}  // namespace Brindlemoor::Testing
