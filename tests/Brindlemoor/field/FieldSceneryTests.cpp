// The seeded generator, the scenery and clutter lists of a zone, and where they
// may not stand.
#include <algorithm>
#include <climits>
#include <set>

#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldRandom.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Vector2;

// Pins the exact output of the generator, since generated lists are only repeatable if it is.
// Seeds 0x5eed and -0x5eed share one sequence because the sign is dropped, while INT32_MIN differs
// from seed 0 only in the third value.
TEST(FieldRandomTest, SubtractiveGeneratorSequences) {
  struct Case {
    std::int32_t seed;
    std::int32_t first[4];
  };
  const Case cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031}},
      {0x5eed, {394714753, 393314670, 1879433203, 933763145}},
      // The smallest seed counts as the largest; its table wraps on the way.
      {INT32_MIN, {1559595546, 1755192844, 1649316172, 1198642031}},
      {-0x5eed, {394714753, 393314670, 1879433203, 933763145}},
  };
  for (const Case& c : cases) {
    FieldRandom random(c.seed);
    for (std::int32_t want : c.first) EXPECT_EQ(random.Sample(), want) << "seed " << c.seed;
  }
  // Two generators on one seed advance in step, one draw each per round, so u and n come from the
  // same sample. A sample of 0.5 must give Next(3) = 1. If either call used up a second sample,
  // the pairs would drift apart and the comparison would fail.
  FieldRandom a(7);
  FieldRandom b(7);
  for (int i = 0; i < 1000; ++i) {
    const double u = a.NextDouble();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const int n = b.Next(3);
    ASSERT_EQ(n, static_cast<int>(u * 3)) << "Next(n) is the integer part of the sample times n";
  }
  // The lower bound can be drawn and the upper one cannot, so the results run from -5 to 4.
  FieldRandom c(11);
  for (int i = 0; i < 1000; ++i) {
    const int v = c.Next(-5, 5);
    ASSERT_GE(v, -5);
    ASSERT_LT(v, 5);
  }
}

// This is the vertical gap to the road's centre line at the same X, not the shortest distance. On
// a sloping stretch the true distance is smaller.
float RoadDistance(Vector2 p) { return std::fabs(p.Y - (ZivurUvuv::Bend(p.X) + 466)); }

// Tests a box around each of the eight site feet, with all edges exclusive. With above 170 and
// below 60, a point 169 above a foot is on the site and one exactly 60 below it is not.
bool OnSite(Vector2 p, float dx, float above, float below) {
  for (int i = 0; i < 8; ++i) {
    const Vector2 s = ZivurUvuv::SiteFoot(i);
    if (std::fabs(p.X - s.X) < dx && s.Y - above < p.Y && p.Y < s.Y + below) return true;
  }
  return false;
}

// Props allowed on burnt ground only. The first two suit every faction, while the hollow and
// blighted ones must also match the zone's faction. The set is built on the first call and shared
// by reference afterwards.
const std::set<std::string>& BurntOnly() {
  static const std::set<std::string> paths{"foliage/dead-tree.png",
                                           "foliage/variations/snapped-trunk.png",
                                           "props/factions/hollow-masonry.png",
                                           "props/factions/hollow-iron-remnant.png",
                                           "props/factions/blighted-roots.png",
                                           "props/factions/blighted-thornbrush.png"};
  return paths;
}

TEST_F(FieldTest, SceneryKeepsClearAndIsTheSameEveryRun) {
  struct Case {
    int zone;
    std::int32_t seed;
    int width;
    std::string faction;
  };
  const Case cases[] = {{0, 0, 1, ""}, {3, 912345, 2, "Hollow Host"}, {7, -77, 1, "Blighted Brood"}};
  for (const Case& c : cases) {
    // SceneryFor is given no faction, so the zone definition is placed in the state's display with
    // the same depth, seed and width as the arguments.
    ZivurUvuv& g = Make({});
    g.State = StateWithTroops({});
    auto display = Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>::New();
    auto zone = Quorvane::Core::Ref<Quorvane::Content::ZoneDefinition>::New();
    zone.Mut().Depth = c.zone;
    zone.Mut().Seed = c.seed;
    zone.Mut().RoadWidth = c.width;
    zone.Mut().Faction = c.faction;
    display.Mut().Zones.Add(zone);
    g.State.Mut().Display = display;
    // Plain auto copies the list, so it stays usable for comparison after Make has created another
    // game object.
    const auto list = g.SceneryFor(c.zone, c.seed, c.width);
    SCOPED_TRACE("zone " + std::to_string(c.zone));

    const auto state = g.State;
    ZivurUvuv& again = Make({});  // a new game object: a new run
    again.State = state;
    EXPECT_EQ(again.SceneryFor(c.zone, c.seed, c.width), list) << "prop for prop on every run";
    // Comparing addresses shows that the zone alone is the cache key: a later call with another
    // seed and width still returns the stored list.
    EXPECT_EQ(&again.SceneryFor(c.zone, c.seed + 1, c.width + 1), &again.SceneryFor(c.zone, c.seed, c.width))
        << "the first call for a zone fixes its list";

    EXPECT_GT(list.size(), 300u);
    EXPECT_LE(list.size(), 170u * 12 + 320 + 90);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const Scenery& a, const Scenery& b) { return a.Foot.Y < b.Foot.Y; }));
    // The clearance grows with the road: 32 + 58 = 90 for width 1 and 64 + 58 = 122 for width 2.
    const float gap = static_cast<float>(32 * c.width + 58);
    const int ash = ZivurUvuv::AshStart(c.zone);
    const bool hollow = c.faction == "Hollow Host";
    int burnt = 0;
    for (const Scenery& s : list) {
      ASSERT_GE(RoadDistance(s.Foot), gap) << s.Path;
      ASSERT_FALSE(OnSite(s.Foot, 172, 170, 60)) << s.Path;
      ASSERT_GE((s.Foot - ZivurUvuv::CampOrigin()).Length(), 90.0f) << s.Path;
      // The rule runs one way: burnt props must stand more than 60 past the start of the ash, but
      // other props may stand there too. In the zone without a faction, hollow is false, so a
      // faction prop found there must not be a hollow one.
      if (BurntOnly().contains(s.Path)) {
        ++burnt;
        ASSERT_GT(s.Foot.X, static_cast<float>(ash + 60)) << s.Path;
        if (s.Path.starts_with("props/factions/")) {
          ASSERT_EQ(s.Path.starts_with("props/factions/hollow"), hollow);
        }
      }
      if (s.Path == "foliage/pine.png") {
        ASSERT_TRUE(s.Height == 84 || s.Height == 68) << s.Height;
      }
      if (s.Path == "foliage/dry-verge-grass.png") {
        ASSERT_TRUE(s.Height == 18 || s.Height == 14) << s.Height;
      }
    }
    // Without at least one burnt prop the checks inside the branch above would pass without having
    // tested anything.
    EXPECT_GT(burnt, 0);
  }
}

// The last row covers the fallback: a path without a height of its own gets 40.
TEST(FieldScenery, PropHeights) {
  const std::pair<const char*, int> cases[] = {{"foliage/pine.png", 84},
                                               {"foliage/variations/forked-pine.png", 90},
                                               {"props/factions/hollow-iron-remnant.png", 42},
                                               {"foliage/dry-verge-grass.png", 16},
                                               {"props/unknown.png", 40}};
  for (const auto& [path, h] : cases) EXPECT_EQ(PropHeight(path), h) << path;
}

// Clutter follows the same kind of rules as scenery but with smaller clearances: 50 from the road,
// a narrower box around the sites and 70 from the camp.
TEST_F(FieldTest, ClutterKeepsClearOfRoadSitesAndFire) {
  ZivurUvuv& g = Make({});
  EXPECT_EQ(&g.ClutterFor(0), &g.ClutterFor(0)) << "cached";
  const auto list = g.ClutterFor(0);
  ZivurUvuv& again = Make({});
  EXPECT_EQ(again.ClutterFor(0), list);
  EXPECT_GT(list.size(), 900u);
  EXPECT_LE(list.size(), 260u * 6 + 700);
  EXPECT_TRUE(
      std::is_sorted(list.begin(), list.end(), [](const Clutter& a, const Clutter& b) { return a.Foot.Y < b.Foot.Y; }));
  // Four full sizes and their three-quarter versions in whole-number division: 15 gives 11, 11
  // gives 8, 17 gives 12 and 13 gives 9. As 11 occurs twice, the set holds seven sizes.
  const std::set<int> sizes{15, 11, 17, 13, 15 * 3 / 4, 11 * 3 / 4, 17 * 3 / 4, 13 * 3 / 4};
  bool mirrored = false;
  for (const Clutter& c : list) {
    ASSERT_GE(RoadDistance(c.Foot), 50.0f);
    ASSERT_FALSE(OnSite(c.Foot, 150, 150, 40));
    ASSERT_GE((c.Foot - ZivurUvuv::CampOrigin()).Length(), 70.0f);
    ASSERT_TRUE(sizes.contains(c.Size)) << c.Size;
    ASSERT_EQ(c.Tint.A, 255);
    // The two tint ranges do not meet: red is at most 204 on burnt ground and at least 209
    // elsewhere, where it also equals green.
    const bool burnt = c.Foot.X > 1240.0f;
    if (burnt) {
      ASSERT_NE(c.Path, "foliage/shrub.png") << "no shrubs on burnt ground";
      ASSERT_LE(c.Tint.R, 204);
    } else {
      ASSERT_GE(c.Tint.R, 209);  // 0.82 x 255
      ASSERT_EQ(c.Tint.R, c.Tint.G);
    }
    mirrored = mirrored || c.Mirrored;
  }
  EXPECT_TRUE(mirrored);
}

}  // namespace
}  // namespace Brindlemoor::Testing
