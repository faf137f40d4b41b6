// [SECTION] Field: the battlefield's ground. A dark base, tiled grass, three
// terrain layers (grass patches, dirt, ash), four road layers (dirt, ruts,
// gravel, grass fringe) and a multiplied shading layer; then the clutter, the
// empty sites and the back pass of the drawables.
//
// A masked layer works on the canvas's destination alpha:
//   blend 1  fill the field with alpha 0, then draw the mask: alpha = coverage
//   blend 2  tile the material: it shows in proportion to the destination alpha
//   blend 1  fill opaque white: the destination is opaque again
//   blend 0  ordinary drawing
// Masks are built once (FieldMasks.cpp); a frame only draws textures.
#include <algorithm>
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldGround.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

using FieldPixels::Trunc;
using Quorvane::Core::RoundHalfEven;
using Quorvane::Core::SaturateCast;
using Quorvane::Engine::SpriteEffects;
using Quorvane::Engine::Texture2D;

namespace {

constexpr float TileSize = 128.0f;

// The overlap of two rectangles; empty (all zero) when they do not overlap.
ZivurUvuv::Rectangle Intersect(const ZivurUvuv::Rectangle& a, const ZivurUvuv::Rectangle& b) {
  const long long x0 = std::max<long long>(a.X, b.X);
  const long long y0 = std::max<long long>(a.Y, b.Y);
  const long long x1 =
      std::min<long long>(static_cast<long long>(a.X) + a.Width, static_cast<long long>(b.X) + b.Width);
  const long long y1 =
      std::min<long long>(static_cast<long long>(a.Y) + a.Height, static_cast<long long>(b.Y) + b.Height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

ZivurUvuv::Rectangle Union(const ZivurUvuv::Rectangle& a, const ZivurUvuv::Rectangle& b) {
  const int x0 = std::min(a.X, b.X);
  const int y0 = std::min(a.Y, b.Y);
  const long long x1 =
      std::max<long long>(static_cast<long long>(a.X) + a.Width, static_cast<long long>(b.X) + b.Width);
  const long long y1 =
      std::max<long long>(static_cast<long long>(a.Y) + a.Height, static_cast<long long>(b.Y) + b.Height);
  return {x0, y0, SaturateCast<int>(static_cast<double>(x1 - x0)), SaturateCast<int>(static_cast<double>(y1 - y0))};
}

int Floor(float v) { return SaturateCast<int>(std::floor(static_cast<double>(v))); }

}  // namespace

Texture2D* FieldGround::GroundMaterial(Quorvane::Engine::ArtLibrary* art, float zoom, const std::string& path) {
  const float tile = zoom * 128.0f * 0.125f;
  const int size = std::max(8, 8 * SaturateCast<int>(RoundHalfEven(static_cast<double>(tile))));
  if (art == nullptr) return nullptr;
  if (Texture2D* t = art->Field(path, size)) {
    GroundMaterials[path] = size;
    return t;
  }
  // While this size is built the last one stands in, asked for again each
  // frame so that the art library keeps it as drawn.
  const auto found = GroundMaterials.find(path);
  return found == GroundMaterials.end() ? nullptr : art->Field(path, found->second);
}

// Tiles an axis-aligned grid of 128-plane-pixel squares over the visible part of
// rect; odd columns are mirrored horizontally and odd rows vertically so that a
// material tiles without a seam.
void ZivurUvuv::GroundTiles(const Texture2D* texture, const Rectangle& rect, Color tint, float offset) {
  if (texture == nullptr) return;
  const Rectangle clip = Intersect(rect, FieldArea);
  if (clip.Width <= 0 || clip.Height <= 0) return;
  const float zoom = Camera.Zoom;
  const Vector2 pos = Camera.Position;
  auto planeX = [&](int x) { return (static_cast<float>(x) - 680.0f) / zoom + pos.X + 680.0f - offset; };
  auto planeY = [&](int y) { return (static_cast<float>(y) - 538.0f) / zoom + pos.Y + 538.0f - offset; };
  const float left = planeX(clip.X);
  const float top = planeY(clip.Y);
  const float right = planeX(clip.X + clip.Width);
  const float bottom = planeY(clip.Y + clip.Height);
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return;
  for (int u = Floor(top / TileSize); static_cast<float>(u) * TileSize < bottom; ++u) {
    for (int v = Floor(left / TileSize); static_cast<float>(v) * TileSize < right; ++v) {
      const Vector2 a = Project({static_cast<float>(v) * TileSize + offset, static_cast<float>(u) * TileSize + offset});
      const Vector2 b =
          Project({static_cast<float>(v + 1) * TileSize + offset, static_cast<float>(u + 1) * TileSize + offset});
      const Rectangle destination{Trunc(a.X), Trunc(a.Y), Trunc(b.X) - Trunc(a.X), Trunc(b.Y) - Trunc(a.Y)};
      int flip = 0;
      if (v % 2 != 0) flip |= static_cast<int>(SpriteEffects::FlipHorizontally);
      if (u % 2 != 0) flip |= static_cast<int>(SpriteEffects::FlipVertically);
      Canvas->Draw(texture, destination, tint, static_cast<SpriteEffects>(flip));
    }
  }
}

void ZivurUvuv::GroundLayer(const Texture2D* mask, const Rectangle& rect, const std::string& path, Color tint,
                            float offset) {
  if (mask == nullptr) return;
  GroundLayer([&] { Canvas->Draw(mask, rect, std::nullopt, SpriteEffects::FlipHorizontally); }, rect, path, tint,
              offset);
}

void ZivurUvuv::GroundLayer(const std::function<void()>& drawMask, const Rectangle& rect, const std::string& path,
                            Color tint, float offset) {
  const Rectangle visible = Intersect(rect, FieldArea);
  if (visible.Width <= 0 || visible.Height <= 0) return;
  const Texture2D* material = GroundMaterial(path);
  if (material == nullptr) return;
  PixelCanvas& c = *Canvas;
  c.SetBlend(1);
  c.Fill(FieldArea.X, FieldArea.Y, FieldArea.Width, FieldArea.Height, Color(0, 0, 0, 0));
  drawMask();
  c.SetBlend(2);
  GroundTiles(material, rect, tint, offset);
  c.SetBlend(1);
  const Rectangle all = Union(FieldArea, rect);
  c.Fill(all.X, all.Y, all.Width, all.Height, Color::White());
  c.SetBlend(0);
}

void ZivurUvuv::DrawBattlefield(int zone, bool dim, bool front) {
  PixelCanvas& c = *Canvas;
  const bool interactive = State && Tab == GameTab::Defense && !ReportView->ReportOpen;
  const int sites = static_cast<int>(SiteFeet().size());
  // An empty site is drawn a column or a row of pixels at a time, a thousand
  // quads or so, and changes only with the camera and the pointer over it:
  // those not under the pointer go into the ground's layer (one bit each).
  std::uint64_t layered = 0;
  if (c.Art) {
    for (int site = 0; site < sites && sites <= 64; ++site) {
      if (!FacilityOn(zone, site) && !EmptySiteHovered(site, interactive)) layered |= std::uint64_t{1} << site;
    }
    DrawGround(zone, layered);
  } else {
    // Without art: the dark base and a plain earth road in 40-pixel steps along the bend.
    c.Fill(FieldArea.X, FieldArea.Y, FieldArea.Width, FieldArea.Height, Color(52, 60, 40));
    const float half = static_cast<float>(32LL * ZoneLayout(zone)->RoadWidth + 12);
    for (float x0 = -1000; x0 < 2240; x0 += 40) {
      const Rectangle r = WorldRect(x0, Bend(x0 + 20) + 466 - half, 40, 2 * half);
      if (r.Width > 0 && r.Height > 0) c.Fill(r.X, r.Y, r.Width, r.Height, Color(82, 75, 57));
    }
  }

  for (int site = 0; site < sites; ++site) {
    if (!FacilityOn(zone, site) && (layered >> site & 1) == 0) EmptySite(zone, site, interactive);
  }
  for (const Drawable& d : Drawables(zone, false)) d.Draw();
  if (front) DrawBattlefieldFront(zone);
  if (dim) c.Fill(FieldArea.X, FieldArea.Y, FieldArea.Width, FieldArea.Height, Color(6, 8, 10) * 0.72f);
}

// The ground of a zone in its layer (FieldGround.h): the view names the zone,
// the camera, the canvas size, every material and mask texture (each arrives
// from the art library in its own time, and a material changes with the zoom)
// and the empty sites drawn into it with the ground (`sites`, one bit each).
void ZivurUvuv::DrawGround(int zone, std::uint64_t sites) {
  PixelCanvas& c = *Canvas;
  const auto layout = ZoneLayout(zone);
  const int width = layout->RoadWidth;
  FieldGround::GroundView view{zone, Camera.Position, Camera.Zoom, c.Offset, c.Target->Width(), c.Target->Height(), {},
                               sites};
  std::size_t n = 0;
  for (const char* path :
       {"ground/grass.png", "ground/dirt.png", "ground/ash.png", "ground/compacted-dirt.png", "ground/gravel.png"}) {
    view.Art[n++] = GroundMaterial(path);
  }
  for (int layer = 0; layer < 3; ++layer) view.Art[n++] = TerrainMask(zone, layout->Seed, layer);
  for (int layer = 0; layer < 5; ++layer) view.Art[n++] = RoadMask(width, layer);

  FieldView->Ground.DrawCached(c, view, [&] {
    const bool complete = DrawGroundLayers(zone);
    // Drawn as the battlefield draws them when the pointer is elsewhere.
    for (int site = 0; site < 64; ++site) {
      if ((sites >> site & 1) != 0) EmptySite(zone, site, false);
    }
    return complete;
  });
}

// Copies the cached ground, drawing it again first when the view it was drawn
// for has changed. Ground drawn with art missing is drawn again whenever the art
// library has cached (or forgotten) a key since: until then a new drawing would
// be the same.
void FieldGround::DrawCached(PixelCanvas& c, const GroundView& view, const std::function<bool()>& draw) {
  if (!GroundCache || GroundCache->Width() != view.TargetWidth || GroundCache->Height() != view.TargetHeight) {
    GroundCache = c.CreateLayer();
    GroundCached.reset();
  }
  if (GroundCached != view || (!GroundComplete && GroundArtChanges != c.Art->Changes)) {
    c.BeginLayer(*GroundCache);
    const bool complete = draw();
    c.EndLayer();
    GroundCached = view;
    GroundComplete = complete && std::find(view.Art.begin(), view.Art.end(), nullptr) == view.Art.end();
    GroundArtChanges = c.Art->Changes;
  }
  // The battlefield is the first thing a frame draws, over the cleared canvas:
  // the whole layer is copied (the ground where it spills past the field, the
  // canvas's background elsewhere), the same pixels as drawing it directly.
  c.DrawLayer(*GroundCache, ZivurUvuv::Rectangle{-c.Offset.X, -c.Offset.Y, PixelCanvas::Width, PixelCanvas::Height});
}

bool ZivurUvuv::DrawGroundLayers(int zone) {
  PixelCanvas& c = *Canvas;
  const auto layout = ZoneLayout(zone);
  const int width = layout->RoadWidth;
  c.Fill(FieldArea.X, FieldArea.Y, FieldArea.Width, FieldArea.Height, Color(52, 60, 40));
  if (const Texture2D* grass = GroundMaterial("ground/grass.png")) GroundTiles(grass, FieldArea, BaseGrassTint, 0);
  const Rectangle terrain = WorldRect(-1000, -260, 3240, 1720);
  const auto [top, height] = RoadBand(width);
  const Rectangle road = WorldRect(-1000, static_cast<float>(top), 3240, static_cast<float>(height));

  GroundLayer(TerrainMask(zone, layout->Seed, 0), terrain, "ground/grass.png", PatchGrassTint, 64);
  GroundLayer(TerrainMask(zone, layout->Seed, 1), terrain, "ground/dirt.png", Color::White(), 0);
  GroundLayer(TerrainMask(zone, layout->Seed, 2), terrain, "ground/ash.png", Color::White(), 0);

  GroundLayer(RoadMask(width, 0), road, "ground/dirt.png", Color::White(), 0);
  GroundLayer(RoadMask(width, 1), road, "ground/compacted-dirt.png", Color::White(), 0);
  GroundLayer(RoadMask(width, 2), road, "ground/gravel.png", Color::White(), 0);
  GroundLayer(RoadMask(width, 4), road, "ground/grass.png", BaseGrassTint, 0);

  if (const Texture2D* shading = RoadMask(width, 3)) {
    c.SetBlend(3);
    c.Draw(shading, road, std::nullopt, SpriteEffects::FlipHorizontally);
    c.SetBlend(0);
  }
  return DrawGroundClutter(zone);
}

void ZivurUvuv::DrawBattlefieldFront(int zone) {
  for (const Drawable& d : Drawables(zone, true)) d.Draw();
}

}  // namespace Brindlemoor
