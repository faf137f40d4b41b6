#pragma once
// The ground's procedural masks: value noise and the road's and a zone's
// coverage masks that the ground materials show through. Pure functions of
// their arguments, safe on any thread: the art library builds the masks on its
// pool, once per road width and once per zone.
//
//   road masks of width w     RoadColumns columns (x = 2i - 1000) x R rows (h = top + 2j)
//                             layers 0 dirt, 1 ruts, 2 gravel, 3 shading, 4 grass fringe
//   terrain masks of a zone   TerrainColumns x TerrainRows texels (x = 4i - 1000, y = 4r - 260)
//                             layers 0 grass patches, 1 dirt patches, 2 ash
//
// Column 0 is the home end, the right edge on the screen: the ground layers draw
// the masks mirrored. Everything is single precision, as the noise must give the
// same texels on every client.
//
// Each comes as colours (Coverage's black at an alpha, the shading's opaque
// greys) and as one-byte levels, the form the field uploads.
#include <cstdint>
#include <utility>
#include <vector>

#include "Quorvane.Engine/Color.h"

namespace Brindlemoor::GroundMasks {

constexpr int RoadColumns = 1620;
constexpr int TerrainColumns = 810;
constexpr int TerrainRows = 430;

// A hash of an integer lattice point and a seed, in [0, 1).
float Hash(std::int32_t x, std::int32_t y, std::int32_t seed);
// Value noise with smoothstep interpolation between the hashes of the four
// surrounding integer corners.
float Noise(float x, float y, std::int32_t seed);
// Black at alpha trunc(v x 255 + 0.5), v clamped to [0, 1] (not-a-number gives 0).
Quorvane::Engine::Color Coverage(float v);
// (top, height): the plane rows the road masks of a width cover.
std::pair<int, int> RoadBand(int roadWidth);
// The five road layers of a width, each RoadColumns x ((height + 1) / 2) texels.
std::vector<std::vector<Quorvane::Engine::Color>> BuildRoadMasks(int roadWidth);
// The three terrain layers of a zone with its seed.
std::vector<std::vector<Quorvane::Engine::Color>> BuildTerrainMasks(int zone, std::int32_t seed);

// The same layers at one byte a texel, as the mask textures hold them (a
// quarter of the memory while they are built and uploaded): a coverage
// texel's alpha, a shading texel's grey (road layer 3).
std::vector<std::vector<std::uint8_t>> BuildRoadLevels(int roadWidth);
std::vector<std::vector<std::uint8_t>> BuildTerrainLevels(int zone, std::int32_t seed);

}  // namespace Brindlemoor::GroundMasks
