// [SECTION] Field: the road and terrain masks as textures. The masks themselves
// are built by GroundMasks.h's builders, once per road width and once per zone,
// off the main thread; this hands each layer to the art library under a
// "composite:" key, so that the ground's materials show through it (see
// FieldGround.cpp).
#include <string>
#include <utility>
#include <vector>

#include "Brindlemoor/field/FieldGround.h"
#include "Brindlemoor/field/GroundMasks.h"
#include "Quorvane.Engine/ArtLibrary.h"

namespace Brindlemoor {

using GroundMasks::RoadColumns;
using GroundMasks::TerrainColumns;
using GroundMasks::TerrainRows;
using Quorvane::Engine::ArtPixels;

namespace {

// Road widths with masks; a wider (or negative) width from the server draws no road layers.
constexpr int MaxMaskRoadWidth = 16;

// One layer's texels, moved out of the shared build: once uploaded, the texture
// is the only copy (the masks of two road widths hold tens of megabytes). Each
// layer has one key, and the art library runs one builder per key at a time,
// so no two builders take the same layer. A layer asked for again (its texture
// was forgotten to keep the cache to its budget) is computed anew.
std::vector<Quorvane::Engine::Color> TakeLayer(MaskBuild& build, int layer) {
  const auto at = static_cast<std::size_t>(layer);
  build.Get();
  std::vector<Quorvane::Engine::Color> texels = std::move(build.Layers[at]);
  if (texels.empty()) texels = std::move(build.Factory()[at]);
  return texels;
}

}  // namespace

Quorvane::Engine::Texture2D* FieldGround::RoadMask(Quorvane::Engine::ArtLibrary* art, int roadWidth, int layer) {
  if (art == nullptr || layer < 0 || layer > 4) return nullptr;
  if (roadWidth < 0 || roadWidth > MaxMaskRoadWidth) return nullptr;
  auto& build = RoadMaskBuilds[roadWidth];
  if (!build) {
    build = std::make_shared<MaskBuild>();
    build->Factory = [roadWidth] { return GroundMasks::BuildRoadMasks(roadWidth); };
  }
  const int rows = (GroundMasks::RoadBand(roadWidth).second + 1) / 2;
  const std::string key = "composite:road:" + std::to_string(roadWidth) + ":" + std::to_string(layer);
  return art->Request(key, [build, layer, rows]() -> std::optional<ArtPixels> {
    return ArtPixels{RoadColumns, rows, TakeLayer(*build, layer)};
  });
}

Quorvane::Engine::Texture2D* FieldGround::TerrainMask(Quorvane::Engine::ArtLibrary* art, int zone, std::int32_t seed,
                                                      int layer) {
  if (art == nullptr || layer < 0 || layer > 2) return nullptr;
  auto& build = TerrainMaskBuilds[zone];
  if (!build) {
    build = std::make_shared<MaskBuild>();
    build->Factory = [zone, seed] { return GroundMasks::BuildTerrainMasks(zone, seed); };
  }
  const std::string key = "composite:terrain:" + std::to_string(zone) + ":" + std::to_string(layer);
  return art->Request(key, [build, layer]() -> std::optional<ArtPixels> {
    return ArtPixels{TerrainColumns, TerrainRows, TakeLayer(*build, layer)};
  });
}

}  // namespace Brindlemoor
