// [SECTION] Field: the road and terrain masks as textures. The masks themselves
// are built by GroundMasks.h's builders, once per road width and once per zone,
// off the main thread; this hands each layer to the art library under a
// "composite:" key, so that the ground's materials show through it (see
// FieldGround.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
using Quorvane::Engine::MaskFormat;

namespace {

// Road widths with masks; a wider (or negative) width from the server draws no road layers.
constexpr int MaxMaskRoadWidth = 16;

// One layer's levels, moved out of the shared build: once uploaded, the
// texture is the only copy. Each layer has one key, and the art library runs
// one builder per key at a time, so no two builders take the same layer; a
// layer asked for again gets a new build (Asked), so an empty one here is only
// a safety net.
std::vector<std::uint8_t> TakeLayer(MaskBuild& build, int layer) {
  const auto at = static_cast<std::size_t>(layer);
  build.Get();
  std::vector<std::uint8_t> levels = std::move(build.Layers[at]);
  if (levels.empty()) levels = std::move(build.Factory()[at]);
  return levels;
}

// Whether a request of the key starts its build (nothing cached, nothing on its way).
bool Starts(const Quorvane::Engine::ArtLibrary& art, const std::string& key) {
  return !art.Cache.contains(key) && !art.Pending.contains(key);
}

// The build a layer's new builder takes from: the current one while its
// builders are held, or a new one (then current) when there is none or the
// current one has already given this layer away.
std::shared_ptr<MaskBuild> BuildFor(std::weak_ptr<MaskBuild>& current, int layer,
                                    std::function<std::vector<std::vector<std::uint8_t>>()> factory) {
  const std::uint32_t bit = std::uint32_t{1} << layer;
  std::shared_ptr<MaskBuild> build = current.lock();
  if (!build || (build->Asked & bit) != 0) {
    build = std::make_shared<MaskBuild>();
    build->Factory = std::move(factory);
    current = build;
  }
  build->Asked |= bit;
  return build;
}

}  // namespace

Quorvane::Engine::Texture2D* FieldGround::RoadMask(Quorvane::Engine::ArtLibrary* art, int roadWidth, int layer) {
  if (art == nullptr || layer < 0 || layer > 4) return nullptr;
  if (roadWidth < 0 || roadWidth > MaxMaskRoadWidth) return nullptr;
  const std::string key = "composite:road:" + std::to_string(roadWidth) + ":" + std::to_string(layer);
  if (!Starts(*art, key)) return art->RequestWhileDrawn(key, nullptr);
  auto build =
      BuildFor(RoadMaskBuilds[roadWidth], layer, [roadWidth] { return GroundMasks::BuildRoadLevels(roadWidth); });
  const int rows = (GroundMasks::RoadBand(roadWidth).second + 1) / 2;
  const auto format = layer == 3 ? MaskFormat::Grey : MaskFormat::Coverage;
  return art->RequestWhileDrawn(key, [build = std::move(build), layer, rows, format]() -> std::optional<ArtPixels> {
    return ArtPixels(RoadColumns, rows, format, TakeLayer(*build, layer));
  });
}

Quorvane::Engine::Texture2D* FieldGround::TerrainMask(Quorvane::Engine::ArtLibrary* art, int zone, std::int32_t seed,
                                                      int layer) {
  if (art == nullptr || layer < 0 || layer > 2) return nullptr;
  const std::string key = "composite:terrain:" + std::to_string(zone) + ":" + std::to_string(layer);
  if (!Starts(*art, key)) return art->RequestWhileDrawn(key, nullptr);
  // A zone keeps the seed of its first build: a layer built again gives the same texels.
  seed = TerrainSeeds.try_emplace(zone, seed).first->second;
  auto build =
      BuildFor(TerrainMaskBuilds[zone], layer, [zone, seed] { return GroundMasks::BuildTerrainLevels(zone, seed); });
  return art->RequestWhileDrawn(key, [build = std::move(build), layer]() -> std::optional<ArtPixels> {
    return ArtPixels(TerrainColumns, TerrainRows, MaskFormat::Coverage, TakeLayer(*build, layer));
  });
}

}  // namespace Brindlemoor
