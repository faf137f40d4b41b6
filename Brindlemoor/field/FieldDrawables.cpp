// [SECTION] Field: drawables and depth order. Everything upright on a zone's
// field (scenery, site buildings, workers, supporters, the road gate or
// palisades, the camp props) as (foot point, draw action) pairs, split at the
// road centre line into a back pass (foot on or above it) and a front pass
// (below it), each in painter's order by foot height.
//
// Ties keep the order in which the pairs were gathered: scenery first, then
// sites, workers, supporters, the gate group and the camp props.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldGround.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

using Quorvane::Core::RoundHalfEven;
using Quorvane::Core::SaturateCast;

// Draws art at a size given in world pixels, resampled to its exact screen
// height; while that size is still being built the base size stands in, scaled.
int ZivurUvuv::WorldSpriteHeight(int size) const {
  const float zoomed = static_cast<float>(size) * Camera.Zoom;
  return std::max(6, SaturateCast<int>(RoundHalfEven(static_cast<double>(zoomed))));
}

bool ZivurUvuv::WorldSprite(const std::string& path, int size, Vector2 point, std::optional<Color> tint,
                            bool mirrored) {
  PixelCanvas& c = *Canvas;
  if (!c.Art) return false;
  const int h = WorldSpriteHeight(size);
  if (const auto* t = c.Art->Sprite(path, h)) {
    c.Sprite(t, point, 1.0f, tint, mirrored);
    return true;
  }
  if (const auto* t = c.Art->Sprite(path, size)) {
    c.Sprite(t, point, Camera.Zoom, tint, mirrored);
    return true;
  }
  return false;
}

std::vector<ZivurUvuv::Drawable> ZivurUvuv::Drawables(int zone, bool front) {
  const auto layout = ZoneLayout(zone);
  std::vector<Drawable> all;
  for (const Scenery& s : SceneryFor(zone, layout->Seed, layout->RoadWidth)) {
    all.push_back({s.Foot, [this, &s] { DrawScenery(s); }});
  }
  for (Drawable& d : CampItems(zone, layout->RoadWidth)) all.push_back(std::move(d));

  std::vector<Drawable> pass;
  for (Drawable& d : all) {
    const bool below = d.Foot.Y > Bend(d.Foot.X) + 466.0f;
    if (below == front) pass.push_back(std::move(d));
  }
  std::stable_sort(pass.begin(), pass.end(), [](const Drawable& a, const Drawable& b) { return a.Foot.Y < b.Foot.Y; });
  return pass;
}

std::vector<ZivurUvuv::Drawable> ZivurUvuv::CampItems(int zone, int roadWidth) {
  std::vector<Drawable> items;
  const float half = static_cast<float>(32LL * roadWidth + 12);

  const int sites = static_cast<int>(SiteFeet().size());
  for (int site = 0; site < sites; ++site) {
    if (auto occupant = FacilityOn(zone, site)) {
      items.push_back(
          {SiteFoot(site), [this, zone, site, o = std::move(*occupant)] { DrawSiteOccupant(zone, site, o); }});
    }
  }
  // Workers face down the field at their work, else stand as their sprite;
  // supporters stand as soldiers.
  for (auto& [foot, troop] : WorkersIn(zone)) {
    items.push_back({foot, [this, foot = foot, troop = std::move(troop)] {
                       const Vector2 p = WorldToScreen(foot);
                       if (!AnimatedWorker(troop, p)) UnitSprite(TroopArt(troop), p, 56, false, std::nullopt);
                     }});
  }
  for (auto& [foot, troop] : SupportersIn(zone)) {
    items.push_back({foot, [this, foot = foot, troop = std::move(troop)] { Soldier(troop, WorldToScreen(foot)); }});
  }

  const float bendGate = Bend(-700.0f);
  if (Canvas->Art && ArtExists("buildings/road-gate-closed.png") && ArtExists("buildings/gate-tower.png")) {
    // Offsets from the gate's base point keep the base's bend.
    const Vector2 base{-700.0f, bendGate + 506.0f};
    auto at = [&](float a, float b) { return Vector2{base.X - a, base.Y + b}; };
    const bool breached = GateBreached();
    const Vector2 gate = at(-3, 47);
    items.push_back({gate, [this, gate, breached] {
                       const Vector2 p = WorldToScreen(gate);
                       Canvas->Shadow(p, 150 * Camera.Zoom, 26 * Camera.Zoom, 0.35f);
                       WorldSprite(BuildingSprite("road-gate-closed", breached).first, 190, p, std::nullopt, false);
                     }});
    for (const Vector2 tower : {at(-100, 38), at(100, -38)}) {
      items.push_back({tower, [this, tower, breached] {
                         const Vector2 p = WorldToScreen(tower);
                         Canvas->Shadow(p, 70 * Camera.Zoom, 16 * Camera.Zoom, 0.4f);
                         WorldSprite(BuildingSprite("gate-tower", breached).first, 170, p, std::nullopt, false);
                       }});
    }
  } else {
    const std::pair<Vector2, bool> palisades[] = {{{-700.0f, bendGate + 458.0f - half}, false},
                                                  {{-700.0f, bendGate + half + 530.0f}, true}};
    for (const auto& [foot, mirrored] : palisades) {
      items.push_back({foot, [this, foot = foot, mirrored = mirrored] {
                         const Vector2 p = WorldToScreen(foot);
                         Canvas->Shadow(p, 90 * Camera.Zoom, 16 * Camera.Zoom, 0.35f);
                         WorldSprite("national/palisade.png", 86, p, std::nullopt, mirrored);
                       }});
    }
  }

  const Vector2 a = CampOrigin();
  const Vector2 s = SiteFoot(0);
  struct Prop {
    const char* Path;
    int Size;
    Vector2 Foot;
  };
  const Prop props[] = {
      {"props/campfire.png", 24, a},
      {"props/bedroll.png", 14, a + Vector2{-34, 8}},
      {"props/bedroll.png", 14, a + Vector2{34, 12}},
      {"props/crate.png", 18, s + Vector2{96, 6}},
      {"props/barrel.png", 18, s + Vector2{-100, 4}},
      {"props/company-banner.png", 58, {300.0f, Bend(300.0f) + 448.0f - static_cast<float>(32LL * roadWidth)}},
  };
  for (const Prop& prop : props) {
    items.push_back({prop.Foot, [this, prop] { CampProp(prop.Path, prop.Foot, prop.Size); }});
  }
  return items;
}

void ZivurUvuv::DrawScenery(const Scenery& s) {
  const Vector2 p = WorldToScreen(s.Foot);
  const float zoom = Camera.Zoom;
  if (p.X < -120.0f || p.X > 1480.0f || p.Y < 184.0f || p.Y > static_cast<float>(s.Height) * zoom + 892.0f) return;
  Canvas->Shadow({p.X + 4 * zoom, p.Y - 1 * zoom}, static_cast<float>(s.Height) * 0.62f * zoom,
                 static_cast<float>(s.Height) * 0.16f * zoom, 0.35f);
  WorldSprite(s.Path, s.Height, p, std::nullopt, false);
}

void ZivurUvuv::CampProp(const std::string& path, Vector2 foot, int size) {
  const Vector2 p = WorldToScreen(foot);
  const float zoom = Camera.Zoom;
  Canvas->Shadow(p, static_cast<float>(size) * 0.8f * zoom, static_cast<float>(size) * 0.22f * zoom, 0.3f);
  WorldSprite(path, size, p, std::nullopt, false);
}

}  // namespace Brindlemoor
