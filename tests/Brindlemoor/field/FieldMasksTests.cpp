// The ground masks: hash and noise values, coverage, the road band, the road and
// terrain layers in colours and in one-byte levels, and their builds through the
// art library, which lets a zone's masks go once they are not drawn.
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

#include "Brindlemoor/field/GroundMasks.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

// Values worked out independently in single precision (bit patterns of the floats).
TEST(FieldMasks, HashValues) {
  struct Case {
    std::int32_t x, y, seed;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {0, 0, 0, 0x00000000},   {1, 0, 0, 0x3f021472},        {0, 1, 0, 0x3f44ada4},
      {-5, 7, 11, 0x3f02656a}, {123, -456, 789, 0x3f6b921b}, {INT32_MAX, INT32_MIN, -1, 0x3d328d8c},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ZivurUvuv::Hash(c.x, c.y, c.seed)), c.bits)
        << c.x << ", " << c.y << ", " << c.seed;
  }
}

TEST(FieldMasks, NoiseValues) {
  struct Case {
    float x, y;
    std::int32_t seed;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 3, 0x3ee4deb7},
      {-1.25f, 2.75f, 11, 0x3e9f6dbe},
      {10, 20, 5, 0x3f54b5ee},
      {3.3f, -7.9f, -17, 0x3f3bf810},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ZivurUvuv::Noise(c.x, c.y, c.seed)), c.bits) << c.x << ", " << c.y;
  }
  for (int x = -3; x <= 3; ++x) {
    EXPECT_EQ(ZivurUvuv::Noise(static_cast<float>(x), 7.0f, 9), ZivurUvuv::Hash(x, 7, 9))
        << "at integer coordinates the noise is the hash";
  }
}

TEST(FieldMasks, CoverageAlpha) {
  const std::pair<float, int> cases[] = {{0.5f, 128}, {0, 0}, {-1, 0}, {1, 255}, {2, 255}, {0.998f, 254}, {NAN, 0}};
  for (const auto& [v, alpha] : cases) {
    EXPECT_EQ(ZivurUvuv::Coverage(v), Color(0, 0, 0, alpha)) << v;
  }
}

TEST(FieldMasks, RoadBandIsTheSameForEveryZone) {
  EXPECT_EQ(ZivurUvuv::RoadBand(1), (std::pair<int, int>{75, 1057}));
  EXPECT_EQ(ZivurUvuv::RoadBand(2), (std::pair<int, int>{35, 1137}));
}

int Row(int top, float h) { return static_cast<int>(std::lround((h - static_cast<float>(top)) / 2)); }

TEST(FieldMasks, RoadLayersFollowTheBentCentreLine) {
  const auto layers = ZivurUvuv::BuildRoadMasks(1);
  ASSERT_EQ(layers.size(), 5u);
  const int rows = 529;
  for (const auto& layer : layers) ASSERT_EQ(layer.size(), 1620u * rows);
  const auto at = [](int i, int j) { return static_cast<std::size_t>(i) + 1620u * static_cast<std::size_t>(j); };

  // Column 0 is the home end (road position -1000, centre near plane height 1037),
  // the last column the front end (centre near 176).
  EXPECT_EQ(layers[0][at(0, Row(75, ZivurUvuv::Bend(-1000) + 466))].A, 255);
  EXPECT_EQ(layers[0][at(1619, Row(75, ZivurUvuv::Bend(2238) + 466))].A, 255);

  int darkestOutside = 255;
  int darkestInside = 255;
  for (int i = 0; i < 1620; ++i) {
    const float x = static_cast<float>(2 * i - 1000);
    const float c = ZivurUvuv::Bend(x) + 466;
    const std::size_t centre = at(i, Row(75, c));
    ASSERT_EQ(layers[0][centre].A, 255) << "dirt covers the centre line at column " << i;
    EXPECT_EQ(layers[3][centre], Color(255, 255, 255, 255)) << "no shading on the centre line";
    for (int j = 0; j < rows; ++j) {
      const std::size_t t = at(i, j);
      const Color shade = layers[3][t];
      ASSERT_EQ(shade.A, 255);
      ASSERT_TRUE(shade.R == shade.G && shade.G == shade.B) << "shading is grey";
      if (layers[0][t].A == 0) {
        darkestOutside = std::min<int>(darkestOutside, shade.R);
      } else {
        darkestInside = std::min<int>(darkestInside, shade.R);
      }
      if (std::fabs(75.0f + 2.0f * j - c) >= 100) {
        ASSERT_EQ(shade, Color(255, 255, 255, 255)) << "far from the road the shading stays white";
        for (int l : {0, 1, 2, 4}) ASSERT_EQ(layers[l][t].A, 0) << "layer " << l << " far from the road";
      }
    }
  }
  EXPECT_GE(darkestOutside, 204) << "outside the road the shading fades from 204 at the edge";
  EXPECT_LT(darkestOutside, 215);
  EXPECT_GT(darkestInside, 100) << "wheel tracks, fringe and border darken by at most 0.59";
}

TEST(FieldMasks, AshThickensBeyondTheZonesAshStart) {
  const auto layers = ZivurUvuv::BuildTerrainMasks(0, 0);
  ASSERT_EQ(layers.size(), 3u);
  for (const auto& layer : layers) ASSERT_EQ(layer.size(), 810u * 430u);
  int full = 0;
  int beyond = 0;
  for (int r = 0; r < 430; ++r) {
    for (int i = 0; i < 810; ++i) {
      const int x = 4 * i - 1000;
      const int alpha = layers[2][static_cast<std::size_t>(i) + 810u * r].A;
      if (x < 1200) {
        ASSERT_LE(alpha, 89) << "before the ash start coverage is at most 0.35";
      }
      if (x >= 1620) {
        ++beyond;
        if (alpha == 255) ++full;
      }
    }
  }
  EXPECT_GT(full, beyond * 9 / 10) << "420 pixels beyond the ash start nearly all is ash";
  EXPECT_EQ(ZivurUvuv::BuildTerrainMasks(0, 0), layers) << "the same zone and seed give the same masks";
  EXPECT_NE(ZivurUvuv::BuildTerrainMasks(0, 1)[0], layers[0]) << "another seed other patches";
  EXPECT_NE(ZivurUvuv::BuildTerrainMasks(7, 0)[2], layers[2]) << "a deeper zone burns closer to home";
}

// The one-byte builds the field uploads hold exactly the colour builds' texels:
// a coverage level is the alpha of black, a shading level (road layer 3) an
// opaque grey.
TEST(FieldMasks, LevelsAreTheTexelsOfTheColourBuilds) {
  const auto same = [](const std::vector<std::vector<Color>>& colours,
                       const std::vector<std::vector<std::uint8_t>>& levels, int grey) -> testing::AssertionResult {
    if (colours.size() != levels.size()) return testing::AssertionFailure() << "layers " << levels.size();
    for (std::size_t l = 0; l < colours.size(); ++l) {
      if (colours[l].size() != levels[l].size()) return testing::AssertionFailure() << "layer " << l << " size";
      const auto format =
          static_cast<int>(l) == grey ? Quorvane::Engine::MaskFormat::Grey : Quorvane::Engine::MaskFormat::Coverage;
      for (std::size_t i = 0; i < levels[l].size(); ++i) {
        if (Quorvane::Engine::MaskColor(format, levels[l][i]) != colours[l][i]) {
          return testing::AssertionFailure() << "layer " << l << " texel " << i;
        }
      }
    }
    return testing::AssertionSuccess();
  };
  for (const int width : {0, 1, 2, 5, 16}) {
    EXPECT_TRUE(same(GroundMasks::BuildRoadMasks(width), GroundMasks::BuildRoadLevels(width), 3)) << "road " << width;
  }
  const std::pair<int, std::int32_t> zones[] = {{0, 0}, {2, 5}, {7, -3}, {40, INT32_MAX}};
  for (const auto& [zone, seed] : zones) {
    EXPECT_TRUE(same(GroundMasks::BuildTerrainMasks(zone, seed), GroundMasks::BuildTerrainLevels(zone, seed), -1))
        << "terrain " << zone << " seed " << seed;
  }
}

TEST(FieldMasks, OneBuildServesConcurrentFirstReaders) {
  MaskBuild build;
  std::atomic<int> runs = 0;
  build.Factory = [&] {
    ++runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::vector<std::vector<std::uint8_t>>(5, std::vector<std::uint8_t>(3));
  };
  std::vector<std::thread> readers;
  std::atomic<int> complete = 0;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      if (build.Get().size() == 5) ++complete;
    });
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(complete, 4) << "every reader waited for the one build";
}

// Builds of different widths and zones run one at a time: each holds
// megabytes of layers, and a zone's builds started for the sign-in screen
// would otherwise be held beside the company zone's.
TEST(FieldMasks, BuildsOfDifferentMasksRunOneAtATime) {
  std::atomic<int> running = 0;
  std::atomic<int> most = 0;
  std::vector<MaskBuild> builds(4);
  for (MaskBuild& build : builds) {
    build.Factory = [&] {
      const int now = ++running;
      for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      --running;
      return std::vector<std::vector<std::uint8_t>>(5, std::vector<std::uint8_t>(3));
    };
  }
  std::vector<std::thread> readers;
  for (MaskBuild& build : builds) readers.emplace_back([&build] { build.Get(); });
  for (auto& t : readers) t.join();
  EXPECT_EQ(most, 1);
  for (const MaskBuild& build : builds) EXPECT_EQ(build.Layers.size(), 5u);
}

TEST_F(FieldTest, RoadLayersShareOneBuildPerWidth) {
  ZivurUvuv& g = MakeWithArt(FieldArt());
  for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(g.RoadMask(1, layer), nullptr) << "none until built";
  ASSERT_EQ(g.FieldView->Ground.RoadMaskBuilds.size(), 1u);
  int runs = 0;
  const auto build = g.FieldView->Ground.RoadMaskBuilds.at(1).lock();
  ASSERT_NE(build, nullptr) << "held by the pending builders";
  build->Factory = [&runs, original = build->Factory] {
    ++runs;
    return original();
  };
  DrawUntilIdle([&] {
    for (int layer = 0; layer < 5; ++layer) g.RoadMask(1, layer);
  });
  EXPECT_EQ(runs, 1);
  for (int layer = 0; layer < 5; ++layer) {
    const auto* t = g.RoadMask(1, layer);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 1620);
    EXPECT_EQ(t->Height(), 529);
  }
  EXPECT_TRUE(g.Canvas->Art->Cache.contains("composite:road:1:3"));
  EXPECT_EQ(g.RoadMask(1, 5), nullptr) << "no sixth layer";
  EXPECT_EQ(g.RoadMask(1000000, 0), nullptr) << "an absurd width has no masks";
  EXPECT_EQ(g.RoadMask(-1, 0), nullptr);
}

TEST_F(FieldTest, TerrainBuildKeepsTheSeedOfItsFirstRequest) {
  ZivurUvuv& g = MakeWithArt(FieldArt());
  g.TerrainMask(2, 5, 0);
  g.TerrainMask(2, 99, 1);
  ASSERT_EQ(g.FieldView->Ground.TerrainMaskBuilds.size(), 1u);
  DrawUntilIdle([&] { g.TerrainMask(2, 99, 0); });
  std::vector<Color> texels;
  g.Canvas->Art->Cache.at("composite:terrain:2:0")->GetData(texels);
  EXPECT_EQ(texels, ZivurUvuv::BuildTerrainMasks(2, 5)[0]);
}

// The three terrain layers of a zone (seed 5) and the five road layers of a
// road width, as a frame asks for them; null where one is not ready yet.
std::vector<const Quorvane::Engine::Texture2D*> ZoneMasks(ZivurUvuv& g, int zone, int width) {
  std::vector<const Quorvane::Engine::Texture2D*> drawn;
  for (int layer = 0; layer < 3; ++layer) drawn.push_back(g.TerrainMask(zone, 5, layer));
  for (int layer = 0; layer < 5; ++layer) drawn.push_back(g.RoadMask(width, layer));
  return drawn;
}

// The masks of a zone no longer drawn (the sign-in screen's zone once signed in)
// are let go a few frames later, while those drawn every frame stay the same
// textures; drawn again, they come back in one build per road width and zone,
// with the same texels.
TEST_F(FieldTest, MasksOfAZoneNoLongerDrawnAreLetGoAndComeBackTheSame) {
  ZivurUvuv& g = MakeWithArt(FieldArt());
  auto& art = *g.Canvas->Art;
  // Zone 2 on a road of width 1 (the sign-in zone, say), zone 3 on one of width 2.
  const auto masks = [&](int zone, int width) { return ZoneMasks(g, zone, width); };
  const auto texels = [](const std::vector<const Quorvane::Engine::Texture2D*>& drawn) {
    std::vector<std::vector<Color>> all;
    for (const auto* t : drawn) {
      all.emplace_back();
      if (t != nullptr) t->GetData(all.back());
    }
    return all;
  };
  DrawUntilIdle([&] { masks(2, 1); });
  const auto first = masks(2, 1);
  const auto before = texels(first);
  for (const auto* t : first) ASSERT_NE(t, nullptr);

  DrawUntilIdle([&] { masks(3, 2); });
  const auto other = masks(3, 2);
  for (int frame = 0; frame <= art.ReleaseFrames; ++frame) {
    game->Canvas->Begin();
    EXPECT_EQ(masks(3, 2), other) << "drawn every frame: kept, frame " << frame;
    game->Canvas->End();
  }
  for (int layer = 0; layer < 5; ++layer) {
    const std::string n = std::to_string(layer);
    EXPECT_FALSE(art.Cache.contains("composite:road:1:" + n)) << "road layer " << layer;
    EXPECT_TRUE(art.Cache.contains("composite:road:2:" + n)) << "road layer " << layer;
  }
  for (int layer = 0; layer < 3; ++layer) {
    const std::string n = std::to_string(layer);
    EXPECT_FALSE(art.Cache.contains("composite:terrain:2:" + n)) << "terrain layer " << layer;
    EXPECT_TRUE(art.Cache.contains("composite:terrain:3:" + n)) << "terrain layer " << layer;
  }

  int builds = 0;
  const auto counted = [&builds](const std::weak_ptr<MaskBuild>& current) {
    const auto build = current.lock();
    ASSERT_NE(build, nullptr) << "held by the pending builders";
    build->Factory = [&builds, original = build->Factory] {
      ++builds;
      return original();
    };
  };
  EXPECT_EQ(masks(2, 1), std::vector<const Quorvane::Engine::Texture2D*>(8, nullptr)) << "built anew";
  counted(g.FieldView->Ground.TerrainMaskBuilds.at(2));
  counted(g.FieldView->Ground.RoadMaskBuilds.at(1));
  // A seed asked for now is not the zone's: the first one stays.
  DrawUntilIdle([&] {
    for (int layer = 0; layer < 3; ++layer) g.TerrainMask(2, 77, layer);
    masks(3, 2);
    masks(2, 1);
  });
  EXPECT_EQ(builds, 2) << "one build of the zone's terrain, one of the road width";
  EXPECT_EQ(texels(masks(2, 1)), before);
}

// The masks of the zone drawn before the company arrives (the sign-in screen's)
// and no longer asked for are let go on their way: the road width's build never
// runs, nothing of it is uploaded, and its build, with any layers nobody took,
// goes with the builders; the company zone's masks all arrive.
TEST_F(FieldTest, MasksOfAZoneLeftBeforeTheyArriveAreNeverUploaded) {
  ZivurUvuv& g = MakeWithArt(FieldArt());
  auto& art = *g.Canvas->Art;
  const auto masks = [&](int zone, int width) { return ZoneMasks(g, zone, width); };
  game->Canvas->Begin();
  masks(2, 1);  // one frame of the sign-in zone
  game->Canvas->End();
  int roadBuilds = 0;
  {
    const auto road = g.FieldView->Ground.RoadMaskBuilds.at(1).lock();
    ASSERT_NE(road, nullptr);
    road->Factory = [&roadBuilds, original = road->Factory] {
      ++roadBuilds;
      return original();
    };
  }
  DrawUntilIdle([&] { masks(3, 2); });
  for (int frame = 0; frame <= art.ReleaseFrames; ++frame) {
    game->Canvas->Begin();
    masks(3, 2);
    game->Canvas->End();
  }
  EXPECT_EQ(roadBuilds, 0) << "the left zone's road was never built";
  for (int layer = 0; layer < 5; ++layer) {
    EXPECT_FALSE(art.Cache.contains("composite:road:1:" + std::to_string(layer))) << layer;
    EXPECT_NE(g.RoadMask(2, layer), nullptr) << layer;
  }
  for (int layer = 0; layer < 3; ++layer) {
    EXPECT_FALSE(art.Cache.contains("composite:terrain:2:" + std::to_string(layer))) << layer;
    EXPECT_NE(g.TerrainMask(3, 5, layer), nullptr) << layer;
  }
  EXPECT_TRUE(g.FieldView->Ground.RoadMaskBuilds.at(1).expired()) << "the unrun builders' build is gone";
  EXPECT_TRUE(g.FieldView->Ground.TerrainMaskBuilds.at(2).expired()) << "and the zone's, its untaken layers with it";
  EXPECT_TRUE(g.FieldView->Ground.RoadMaskBuilds.at(2).expired()) << "every layer taken: nothing held";
}

}  // namespace
}  // namespace Brindlemoor::Testing
