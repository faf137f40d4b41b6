// [SECTION] Field: the road and terrain masks as textures. The masks themselves
// are built by GroundMasks.h's builders, once per road width and once per zone,
// off the main thread; this hands each layer to the art library under a
// "composite:" key, so that the ground's materials show through it (see
// FieldGround.cpp).
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/GroundMasks.h"

namespace Brindlemoor {

using GroundMasks::RoadColumns;
using GroundMasks::TerrainColumns;
using GroundMasks::TerrainRows;
using Quorvane::Engine::ArtPixels;

namespace {

// Road widths with masks; a wider (or negative) width from the server draws no road layers.
constexpr int MaxMaskRoadWidth = 16;

}  // namespace

Quorvane::Engine::Texture2D* ZivurUvuv::RoadMask(int roadWidth, int layer) {
  if (!Canvas || !Canvas->Art || layer < 0 || layer > 4) return nullptr;
  if (roadWidth < 0 || roadWidth > MaxMaskRoadWidth) return nullptr;
  auto& build = RoadMaskBuilds[roadWidth];
  if (!build) {
    build = std::make_shared<MaskBuild>();
    build->Factory = [roadWidth] { return GroundMasks::BuildRoadMasks(roadWidth); };
  }
  const int rows = (GroundMasks::RoadBand(roadWidth).second + 1) / 2;
  const std::string key = "composite:road:" + std::to_string(roadWidth) + ":" + std::to_string(layer);
  return Canvas->Art->Request(key, [build, layer, rows]() -> std::optional<ArtPixels> {
    return ArtPixels{RoadColumns, rows, build->Get()[static_cast<std::size_t>(layer)]};
  });
}

Quorvane::Engine::Texture2D* ZivurUvuv::TerrainMask(int zone, std::int32_t seed, int layer) {
  if (!Canvas || !Canvas->Art || layer < 0 || layer > 2) return nullptr;
  auto& build = TerrainMaskBuilds[zone];
  if (!build) {
    build = std::make_shared<MaskBuild>();
    build->Factory = [zone, seed] { return GroundMasks::BuildTerrainMasks(zone, seed); };
  }
  const std::string key = "composite:terrain:" + std::to_string(zone) + ":" + std::to_string(layer);
  return Canvas->Art->Request(key, [build, layer]() -> std::optional<ArtPixels> {
    return ArtPixels{TerrainColumns, TerrainRows, build->Get()[static_cast<std::size_t>(layer)]};
  });
}

}  // namespace Brindlemoor
