#pragma once
// The battlefield's ground as the field keeps it between frames: the layer the
// ground is drawn into and what it was drawn for, the sizes of the ground
// materials, the one-time builds of the road and terrain masks, and the seeded
// scenery and clutter of every zone drawn so far. Everything here fills as the
// zones are drawn and lives as long as the client; the mask textures are the
// art library's, which lets those of a zone go once it is no longer drawn.
//
// The drawing itself (the tiles, the masked layers, the clutter, the empty
// sites) is the game object's, through the camera and the canvas
// (FieldGround.cpp, FieldMasks.cpp, FieldScenery.cpp); these functions take the
// art library, the zoom or the zone's layout from it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Quorvane.Content/ZoneDefinition.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Engine/Color.h"
#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/Platform/Texture2D.h"

namespace Quorvane::Engine {
class ArtLibrary;
class PixelCanvas;
}  // namespace Quorvane::Engine

namespace Brindlemoor {

// One scenery prop of a zone: art path, foot point (road position, plane height
// with the bend) and display height in world pixels.
struct Scenery {
  std::string Path;
  Quorvane::Engine::Vector2 Foot;
  std::int32_t Height = 0;

  friend bool operator==(const Scenery&, const Scenery&) = default;
};

// One flat tuft or pebble of a zone's ground clutter.
struct Clutter {
  std::string Path;
  std::int32_t Size = 0;
  bool Mirrored = false;
  Quorvane::Engine::Vector2 Foot;
  Quorvane::Engine::Color Tint;

  friend bool operator==(const Clutter&, const Clutter&) = default;
};

// The one-time build of a road width's (or a zone's) mask layers, one byte a
// texel (GroundMasks.h's levels), shared by the builders of its layers: the
// first to run computes them all, the others wait. Each builder moves its layer
// out, so that once uploaded the texture is the only copy. The builders alone
// own it: once the last has run (or been let go of unrun), the layers nobody
// took go with it.
struct MaskBuild {
  std::function<std::vector<std::vector<std::uint8_t>>()> Factory;
  std::once_flag Once;
  std::vector<std::vector<std::uint8_t>> Layers;
  // The layers whose builders were handed this build (main thread only): a
  // layer asked for again, after the art library forgot its texture, is built
  // with the other forgotten ones in a new build.
  std::uint32_t Asked = 0;
  const std::vector<std::vector<std::uint8_t>>& Get() {
    std::call_once(Once, [this] {
      // One build at a time, whatever its mask: each holds megabytes until its
      // layers are uploaded, and the sign-in screen's zone may still be
      // building when the company's zone asks for its own.
      static std::mutex oneAtATime;
      const std::lock_guard lock(oneAtATime);
      Layers = Factory();
    });
    return Layers;
  }
};

class FieldGround {
 public:
  using PixelCanvas = Quorvane::Engine::PixelCanvas;
  using Texture2D = Quorvane::Engine::Texture2D;
  // The layout of the zone asked for; called only when a zone's list is made.
  using LayoutOf = std::function<Quorvane::Core::Ref<Quorvane::Content::ZoneDefinition>()>;

  // The ground under the sites and drawables (base, grass, masked layers,
  // shading, clutter) changes only with the zone, the camera and the art that
  // has arrived, yet it is most of a frame's quads: it is drawn into a layer
  // when one of those changes and copied to the canvas in one quad otherwise.
  struct GroundView {
    int Zone = 0;
    Quorvane::Engine::Vector2 Position;
    float Zoom = 0;
    Quorvane::Engine::Point Offset;
    int TargetWidth = 0;
    int TargetHeight = 0;
    std::array<const Texture2D*, 13> Art{};  // materials and masks
    std::uint64_t Sites = 0;                 // the empty sites drawn into the layer with the ground
    friend bool operator==(const GroundView&, const GroundView&) = default;
  };

  // Copies the cached ground to the canvas, drawing it into the layer first
  // with draw (false: some of its art was not there yet) when the view it was
  // drawn for has changed. Needs an art library on the canvas.
  void DrawCached(PixelCanvas& c, const GroundView& view, const std::function<bool()>& draw);

  // The material of a ground image for this zoom, or the last size obtained
  // while this one is built; none without an art library.
  Texture2D* GroundMaterial(Quorvane::Engine::ArtLibrary* art, float zoom, const std::string& path);

  // A layer's mask texture, none until built (or without an art library).
  Texture2D* RoadMask(Quorvane::Engine::ArtLibrary* art, int roadWidth, int layer);
  Texture2D* TerrainMask(Quorvane::Engine::ArtLibrary* art, int zone, std::int32_t seed, int layer);

  // A zone's scenery and clutter, sorted by foot height; the first call for a
  // zone fixes its list.
  const std::vector<Scenery>& SceneryFor(int zone, std::int32_t seed, int roadWidth, const LayoutOf& layoutOf);
  const std::vector<Clutter>& ClutterFor(int zone, const LayoutOf& layoutOf);

  std::unique_ptr<Texture2D> GroundCache;
  std::optional<GroundView> GroundCached;  // what GroundCache holds; none: draw again
  // Whether it was drawn with all its art; if not, the art library's change
  // count then: it is drawn again once more art has arrived.
  bool GroundComplete = false;
  std::uint64_t GroundArtChanges = 0;

  // Material path -> the size of the last texture obtained for it.
  std::unordered_map<std::string, int> GroundMaterials;

  // The builds whose builders are still held by the art library, by road
  // width and by zone; and each zone's terrain seed, that of its first build.
  std::unordered_map<int, std::weak_ptr<MaskBuild>> RoadMaskBuilds;
  std::unordered_map<int, std::weak_ptr<MaskBuild>> TerrainMaskBuilds;
  std::unordered_map<int, std::int32_t> TerrainSeeds;

  std::unordered_map<int, std::vector<Scenery>> SceneryCache;
  std::unordered_map<int, std::vector<Clutter>> ClutterCache;
};

}  // namespace Brindlemoor
