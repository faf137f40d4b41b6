// [SECTION] Field: the ground's procedural masks (GroundMasks.h). Each is built
// once, off the main thread, from value noise and the road's geometry; the game
// object hands them to the art library under "composite:" keys (FieldMasks.cpp).
#include "Brindlemoor/field/GroundMasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor::GroundMasks {

using FieldPixels::Trunc;
using Quorvane::Core::SaturateCast;
using Quorvane::Engine::Color;

namespace {

// Clamp to [0, 1]; not-a-number gives 0.
float Unit(float v) {
  if (!(v > 0.0f)) return 0.0f;
  return v < 1.0f ? v : 1.0f;
}

std::int32_t Plus(std::int32_t seed, std::uint32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + n);
}

Color Grey(int g) { return {g, g, g, 255}; }

float Bend(float x) { return ZivurUvuvConstants::Bend(x); }

}  // namespace

float Hash(std::int32_t x, std::int32_t y, std::int32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 1442695041u;
  h ^= h >> 13;
  h *= 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h) * 0x1p-32f;
}

// Value noise with smoothstep interpolation between the hashes of the four
// surrounding integer corners.
float Noise(float x, float y, std::int32_t seed) {
  const std::int32_t xi = SaturateCast<std::int32_t>(std::floor(static_cast<double>(x)));
  const std::int32_t yi = SaturateCast<std::int32_t>(std::floor(static_cast<double>(y)));
  const float fx = x - static_cast<float>(xi);
  const float fy = y - static_cast<float>(yi);
  const float sx = fx * fx * (3.0f - 2.0f * fx);
  const float sy = fy * fy * (3.0f - 2.0f * fy);
  const std::int32_t x1 = Plus(xi, 1);
  const std::int32_t y1 = Plus(yi, 1);
  const float a = Hash(xi, yi, seed);
  const float b = Hash(x1, yi, seed);
  const float c = Hash(xi, y1, seed);
  const float d = Hash(x1, y1, seed);
  return (d + (a - b - c)) * sx * sy + ((b - a) * sx + a + (c - a) * sy);
}

Color Coverage(float v) {
  const float u = Unit(v);
  return {0, 0, 0, Trunc(u * 255.0f + 0.5f)};
}

std::pair<int, int> RoadBand(int roadWidth) {
  float smallest = std::numeric_limits<float>::max();
  float largest = std::numeric_limits<float>::lowest();
  for (int x = -1000; x <= 2240; x += 4) {
    const float c = Bend(static_cast<float>(x)) + 466.0f;
    smallest = std::min(smallest, c);
    largest = std::max(largest, c);
  }
  const int pad = Trunc(static_cast<float>(32LL * roadWidth + 44) * 1.25f);
  const int top = Trunc(std::floor(smallest)) - pad;
  const int height = Trunc(std::ceil(largest)) + pad - top;
  return {top, height};
}

namespace {

// The road layers of a width as texels of type T: cover(v) a coverage texel,
// grey(g) a shading texel of grey level g (0 to 255).
template <typename T, typename Cover, typename Shade>
std::vector<std::vector<T>> RoadLayers(int roadWidth, Cover cover, Shade grey) {
  const auto [top, height] = RoadBand(roadWidth);
  const int rows = (height + 1) / 2;
  const std::size_t texels = static_cast<std::size_t>(RoadColumns) * static_cast<std::size_t>(std::max(rows, 0));
  // Each layer made at once with its first value (no copy of a first one to make the others from).
  std::vector<std::vector<T>> layers;
  layers.reserve(5);
  for (int layer = 0; layer < 5; ++layer) layers.emplace_back(texels, layer == 3 ? grey(255) : cover(0.0f));
  const float half = static_cast<float>(32LL * roadWidth + 12);  // L, the road's half width
  const float topF = static_cast<float>(top);

  for (int i = 0; i < RoadColumns; ++i) {
    const float x = static_cast<float>(2 * i - 1000);
    const float c = Bend(x) + 466.0f;
    const float s = ((Bend(x + 1.0f) + 466.0f) - (Bend(x - 1.0f) + 466.0f)) * 0.5f;
    const float k = 1.0f / std::sqrt(s * s + 1.0f);
    const float e = (half + 32.0f) / k;
    const int j0 = std::max(0, Trunc((c - e - topF) * 0.5f));
    const int j1 = std::min(rows, Trunc((e + c - topF) * 0.5f) + 1);
    for (int j = j0; j < j1; ++j) {
      const float h = topF + 2.0f * static_cast<float>(j);
      const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(RoadColumns) * j;
      const float m = std::fabs(h - c) * k;
      const float edge =
          (Noise(x / 38.0f, h / 38.0f, 11) - 0.5f) * 16.0f + half + (Noise(x / 9.0f, h / 9.0f, 12) - 0.5f) * 5.0f;
      const float o = Unit((edge - m) / 5.0f);
      if (o == 0.0f) {
        if (m - edge < 9.0f) layers[3][at] = grey(Trunc((1.0f - (1.0f - (m - edge) / 9.0f) * 0.2f) * 255.0f));
        continue;
      }
      layers[0][at] = cover(o);

      const float u = Unit((Noise(x / 90.0f, h / 60.0f, 15) - 0.4f) * 2.5f);
      const float v = Unit(1.0f - m / (half * 0.8f));
      layers[1][at] = cover(u * v * 0.85f * o);

      const float a = Unit((m - (edge - 16.0f)) * 0.0625f);
      const float g = Noise(x / 14.0f, h / 14.0f, 13) * a;
      layers[2][at] = g > 0.35f ? cover(std::min(1.0f, (g - 0.35f) * 2.0f) * o) : cover(0.0f);

      const float f = Unit((m - (edge - 10.0f)) / 10.0f);
      const float q =
          Unit((Noise(x * 0.0625f, h * 0.0625f, 17) * 0.4f + Noise(x / 5.0f, h / 5.0f, 16) * 0.6f + f * 0.7f - 0.95f) /
               0.12f);
      layers[4][at] = cover(q * o);

      // Two wheel tracks at 0.42 of the half width, a darker band just inside the edge.
      const float border = Unit(1.0f - std::fabs(m - (edge - 2.5f)) / 3.5f) * 0.3f;
      const float d = std::fabs(m - half * 0.42f);
      const float t = d < 5.0f ? Noise(x / 30.0f, 0.0f, 14) * ((1.0f - d / 5.0f) * 0.12f) * 1.6f : 0.0f;
      const float value = 1.0f - t - f * 0.1f - border;
      layers[3][at] = grey(Trunc((1.0f - (1.0f - value) * o) * 255.0f));
    }
  }
  return layers;
}

// The terrain layers of a zone as texels of type T: cover(v) a coverage texel.
template <typename T, typename Cover>
std::vector<std::vector<T>> TerrainLayers(int zone, std::int32_t seed, Cover cover) {
  const int ash = AshStart(zone);
  const std::size_t texels = static_cast<std::size_t>(TerrainColumns) * TerrainRows;
  std::vector<std::vector<T>> layers;
  layers.reserve(3);
  for (int layer = 0; layer < 3; ++layer) layers.emplace_back(texels);
  for (int r = 0; r < TerrainRows; ++r) {
    const float y = static_cast<float>(4 * r - 260);
    for (int i = 0; i < TerrainColumns; ++i) {
      const int xi = 4 * i - 1000;
      const float x = static_cast<float>(xi);
      const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(TerrainColumns) * r;
      layers[0][at] = cover((Noise(x / 150.0f, y / 150.0f, Plus(seed, 5)) * 0.7f +
                             Noise(x / 45.0f, y / 45.0f, Plus(seed, 6)) * 0.3f - 0.42f) /
                            0.16f);
      layers[1][at] = cover(Unit((Noise(x / 170.0f, y / 170.0f, seed) * 0.75f +
                                  Noise(x / 40.0f, y / 40.0f, Plus(seed, 1)) * 0.25f - 0.7f) /
                                 0.05f) *
                            0.75f);
      // Ash thickens over the 420 world pixels beyond the zone's ash start.
      const float p = Unit(static_cast<float>(xi - ash) / 420.0f);
      layers[2][at] = cover((Noise(x / 90.0f, y / 90.0f, Plus(seed, 2)) - 0.5f) * 0.9f + (p * 1.5f - 0.1f));
    }
  }
  return layers;
}

// A coverage layer's level: the alpha Coverage gives.
std::uint8_t CoverageLevel(float v) {
  return static_cast<std::uint8_t>(std::clamp(Trunc(Unit(v) * 255.0f + 0.5f), 0, 255));
}
// A shading layer's level: the grey Grey gives.
std::uint8_t GreyLevel(int g) { return static_cast<std::uint8_t>(std::clamp(g, 0, 255)); }

}  // namespace

std::vector<std::vector<Color>> BuildRoadMasks(int roadWidth) { return RoadLayers<Color>(roadWidth, Coverage, Grey); }

std::vector<std::vector<std::uint8_t>> BuildRoadLevels(int roadWidth) {
  return RoadLayers<std::uint8_t>(roadWidth, CoverageLevel, GreyLevel);
}

std::vector<std::vector<Color>> BuildTerrainMasks(int zone, std::int32_t seed) {
  return TerrainLayers<Color>(zone, seed, Coverage);
}

std::vector<std::vector<std::uint8_t>> BuildTerrainLevels(int zone, std::int32_t seed) {
  return TerrainLayers<std::uint8_t>(zone, seed, CoverageLevel);
}

}  // namespace Brindlemoor::GroundMasks
