// [SECTION] Field: seeded scenery and ground clutter. Trees, rocks, ruins and
// verge props (drawn upright by the drawables) and flat tufts and pebbles (drawn
// on the ground), placed by FieldRandom from the zone's seed. Placement keeps the
// road, the build sites and the camp fire clear and thins props towards the
// road. Every draw below is one sample: their order is part of the layout.
#include <algorithm>
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldGround.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldRandom.h"

namespace Brindlemoor {

using Quorvane::Engine::Color;
using Quorvane::Engine::Vector2;

namespace {

// Keep-out distances for one kind of prop. A site's zone is a box around its foot, SiteDx to
// either side, reaching SiteAbove towards smaller Y and SiteBelow towards larger Y; the camp's is
// a circle.
struct Area {
  float Gap = 0;  // clearance from the road centre line
  float SiteDx = 0, SiteAbove = 0, SiteBelow = 0;
  float Campfire = 0;
};

float Distance(ZivurUvuv::Vector2 a, ZivurUvuv::Vector2 b) { return (a - b).Length(); }

// Draws no samples, so callers may test a point without shifting the random sequence. The road
// test follows the bend, as the site feet do, and a point exactly Gap from the centre line passes
// it.
bool Blocked(ZivurUvuv::Vector2 p, const Area& area) {
  if (std::fabs(p.Y - (ZivurUvuv::Bend(p.X) + 466.0f)) - area.Gap < 0) return true;
  const int sites = static_cast<int>(ZivurUvuv::SiteFeet().size());
  for (int i = 0; i < sites; ++i) {
    const ZivurUvuv::Vector2 s = SiteFoot(i);
    if (std::fabs(p.X - s.X) < area.SiteDx && s.Y - area.SiteAbove < p.Y && p.Y < s.Y + area.SiteBelow) return true;
  }
  return Distance(p, ZivurUvuv::CampOrigin()) < area.Campfire;
}

// The limits are cumulative and must stay ascending: a prop's share is its limit less the one
// before, so the snapped trunk gets 0.28 - 0.2 = 8% and the final pine the remaining 18%.
std::string BurntProp(double a, const std::string& faction1, const std::string& faction2) {
  if (a < 0.2) return "foliage/dead-tree.png";
  if (a < 0.28) return "foliage/variations/snapped-trunk.png";
  if (a < 0.33) return "foliage/variations/fallen-log.png";
  if (a < 0.45) return "foliage/rock-cluster.png";
  if (a < 0.55) return "foliage/boulder.png";
  if (a < 0.63) return faction1;
  if (a < 0.71) return faction2;
  if (a < 0.75) return "props/ruined-standing-stone.png";
  if (a < 0.82) return "props/rubble.png";
  return "foliage/pine.png";
}

// Cumulative limits as in BurntProp: pine takes 38%, the fallen log 0.6 - 0.58 = 2%.
const char* GreenProp(double a) {
  if (a < 0.38) return "foliage/pine.png";
  if (a < 0.46) return "foliage/variations/forked-pine.png";
  if (a < 0.53) return "foliage/oak.png";
  if (a < 0.58) return "foliage/variations/sparse-oak.png";
  if (a < 0.6) return "foliage/variations/fallen-log.png";
  if (a < 0.73) return "foliage/shrub.png";
  if (a < 0.83) return "foliage/boulder.png";
  if (a < 0.93) return "foliage/rock-cluster.png";
  if (a < 0.97) return "props/ruined-standing-stone.png";
  return "props/rubble.png";
}

// Maps one sample from 0..1 to -1..1.
float Spread(FieldRandom& random) { return static_cast<float>(2.0 * random.NextDouble() - 1.0); }

// Puts smaller Y first, so that props lower on the field are painted over those behind them. The
// stable sort keeps props with equal feet in placement order, which an unstable one could swap
// between clients.
template <typename T>
void SortByFoot(std::vector<T>& list) {
  std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return a.Foot.Y < b.Foot.Y; });
}

}  // namespace

// The cache key is the zone alone, so seed, road width and layout count just for the call that
// builds the list; later calls return that list unchanged.
const std::vector<Scenery>& FieldGround::SceneryFor(int zone, std::int32_t seed, int roadWidth,
                                                    const LayoutOf& layoutOf) {
  if (const auto cached = SceneryCache.find(zone); cached != SceneryCache.end()) return cached->second;

  // ClutterFor mixes a different constant into its seed, so the two layouts do not run through the
  // same samples.
  FieldRandom random(seed ^ 0x5eed);
  // Clearance grows with the road: 32 + 58 = 90 for width 1, 122 for width 2.
  const float g = static_cast<float>(32LL * roadWidth + 58);
  const Area area{g, 172, 170, 60, 90};
  const int ash = AshStart(zone);
  const bool hollow = layoutOf()->Faction == "Hollow Host";
  const std::string faction1 = hollow ? "props/factions/hollow-masonry.png" : "props/factions/blighted-roots.png";
  const std::string faction2 =
      hollow ? "props/factions/hollow-iron-remnant.png" : "props/factions/blighted-thornbrush.png";
  std::vector<Scenery> list;

  // A blocked point takes no sample, a thinned-out one takes one, and a placed one takes three
  // (chance, prop, height). Changing a clearance or adding a draw therefore moves everything
  // placed after it.
  auto add = [&](Vector2 p) {
    if (Blocked(p, area)) return;
    const float gap = std::fabs(p.Y - (ZivurUvuv::Bend(p.X) + 466.0f)) - g;
    // At the edge of the clearance 22% of the points survive, 180 further out 0.5 + 0.22 = 72%,
    // and from about 281 on all of them.
    const double chance = std::clamp(static_cast<double>(gap / 360.0f) + 0.22, 0.22, 1.0);
    if (!(random.NextDouble() < chance)) return;
    const double a = random.NextDouble();
    // Burnt props begin 60 beyond the ash line: zone 3 has its line at 900, so from just past 960.
    const std::string path = p.X > static_cast<float>(ash) + 60.0f ? BurntProp(a, faction1, faction2) : GreenProp(a);
    const std::int32_t h = PropHeight(path);
    // One prop in three is drawn smaller, the height truncated: 60 becomes 49.
    const std::int32_t height = random.Next(3) == 0 ? static_cast<std::int32_t>(static_cast<float>(h) * 0.82f) : h;
    list.push_back({path, p, height});
  };

  // Clusters hold 4 to 12 tries within 110 by 65 of a centre; the centre itself is not tested, so
  // one on the road can still leave props beside it.
  for (int cluster = 0; cluster < 170; ++cluster) {
    const float cx = static_cast<float>(random.NextDouble()) * 3240.0f - 1000.0f;
    const float cy = static_cast<float>(random.NextDouble()) * 1720.0f - 260.0f;
    const int n = random.Next(9) + 4;
    for (int k = 0; k < n; ++k) {
      const float dx = Spread(random) * 110.0f;
      const float dy = Spread(random) * 65.0f;
      add({cx + dx, cy + dy});
    }
  }
  for (int single = 0; single < 320; ++single) {
    // X and Y are drawn in separate statements because C++ does not fix the order in which
    // function arguments are evaluated.
    const float x = static_cast<float>(random.NextDouble()) * 3240.0f - 1000.0f;
    const float y = static_cast<float>(random.NextDouble()) * 1720.0f - 260.0f;
    add({x, y});
  }
  // Verge props: five draws each whatever the outcome; no thinning.
  for (int verge = 0; verge < 90; ++verge) {
    const float x = static_cast<float>(random.NextDouble()) * 3240.0f - 1000.0f;
    const float side = random.Next(2) == 1 ? 1.0f : -1.0f;
    // The offset starts 4 beyond the clearance, so the road test passes and Blocked can reject
    // just for a site or the camp. For width 1 the props stand 94 to 124 from the centre line.
    const float y = ZivurUvuv::Bend(x) + 466.0f + side * ((g + 4.0f) + static_cast<float>(random.NextDouble()) * 30.0f);
    const double k = random.NextDouble();
    const bool big = random.Next(2) == 1;
    const Vector2 p{x, y};
    // Tested after the draws, so a rejected prop does not shift the ones after it.
    if (Blocked(p, area)) continue;
    if (k < 0.36)
      list.push_back({"foliage/dry-verge-grass.png", p, big ? 18 : 14});
    else if (k < 0.56)
      list.push_back({"foliage/roadside-pebbles.png", p, big ? 16 : 13});
    else if (k < 0.76)
      list.push_back({"foliage/shrub.png", p, big ? 22 : 18});
    else if (k < 0.92)
      list.push_back({"foliage/boulder.png", p, big ? 22 : 18});
    else if (k < 0.96)
      list.push_back({"props/worn-mile-marker.png", p, 32});
    else
      list.push_back({"props/broken-roadside-post.png", p, 32});
  }
  SortByFoot(list);
  return SceneryCache.emplace(zone, std::move(list)).first->second;
}

// Cached by zone like the scenery; layoutOf is called just when the list has to be built.
const std::vector<Clutter>& FieldGround::ClutterFor(int zone, const LayoutOf& layoutOf) {
  if (const auto cached = ClutterCache.find(zone); cached != ClutterCache.end()) return cached->second;

  const auto layout = layoutOf();
  FieldRandom random(layout->Seed ^ 0x7c1a);
  const Area area{static_cast<float>(32LL * layout->RoadWidth + 18), 150, 150, 40, 70};
  const int ash = AshStart(zone);
  std::vector<Clutter> list;

  // No thinning here: a blocked point takes no sample and any other takes four, all drawn before
  // the branches so that the choice of prop cannot change the count.
  auto add = [&](Vector2 p) {
    if (Blocked(p, area)) return;
    const double a = random.NextDouble();
    const std::int32_t full = random.Next(2);
    const double b = random.NextDouble();
    const std::int32_t m = random.Next(2);
    const bool burnt = p.X > static_cast<float>(ash) + 40.0f;
    std::string path;
    std::int32_t size = 0;
    if (burnt) {
      if (a < 0.7)
        path = "foliage/roadside-pebbles.png", size = 11;
      else
        path = "foliage/dry-verge-grass.png", size = 13;
    } else if (a < 0.62) {
      path = "foliage/dry-verge-grass.png", size = 15;
    } else if (a < 0.84) {
      path = "foliage/roadside-pebbles.png", size = 11;
    } else {
      path = "foliage/shrub.png", size = 17;
    }
    // About half the pieces shrink to three quarters in integer arithmetic: 15 becomes 11 and 11
    // becomes 8.
    if (full != 1) size = size * 3 / 4;
    // Brightness varies from 0.82 to just under 1, so repeated sprites look less alike. Burnt
    // ground darkens this further and takes more from blue than from red.
    const float f = static_cast<float>(b) * 0.18f + 0.82f;
    auto channel = [](float v) { return static_cast<int>(v); };
    const Color tint = burnt
                           ? Color(channel(f * 0.8f * 255.0f), channel(f * 0.78f * 255.0f), channel(f * 0.74f * 255.0f))
                           : Color(channel(f * 255.0f), channel(f * 255.0f), channel(f * 0.95f * 255.0f));
    list.push_back({path, size, m == 0, p, tint});
  };

  // Clumps are smaller and tighter than the scenery's clusters: 2 to 6 tries within 40 by 24 of
  // the centre.
  for (int clump = 0; clump < 260; ++clump) {
    const float cx = static_cast<float>(random.NextDouble()) * 3240.0f - 1000.0f;
    const float cy = static_cast<float>(random.NextDouble()) * 1720.0f - 260.0f;
    const int n = random.Next(5) + 2;
    for (int k = 0; k < n; ++k) {
      const float dx = Spread(random) * 40.0f;
      const float dy = Spread(random) * 24.0f;
      add({cx + dx, cy + dy});
    }
  }
  for (int single = 0; single < 700; ++single) {
    const float x = static_cast<float>(random.NextDouble()) * 3240.0f - 1000.0f;
    const float y = static_cast<float>(random.NextDouble()) * 1720.0f - 260.0f;
    add({x, y});
  }
  SortByFoot(list);
  return ClutterCache.emplace(zone, std::move(list)).first->second;
}

// Returns whether the sprites of all visible pieces were available at their drawn height; a false
// result means the picture may still change once art arrives.
bool ZivurUvuv::DrawGroundClutter(int zone) {
  bool exact = true;
  for (const Clutter& c : ClutterFor(zone)) {
    // The flip turns road position 1240 into 0 and puts positions nearer the front at smaller X.
    const Vector2 s = Project({1240.0f - c.Foot.X, c.Foot.Y});
    // Culling comes before the art check, so a piece out of view neither requests its sprite here
    // nor makes the result false.
    if (s.X < -20.0f || s.X > 1380.0f || s.Y < 184.0f || s.Y > 912.0f) continue;
    // After the first missing sprite the && skips this lookup for the remaining pieces, but
    // WorldSprite still runs for them.
    exact = exact && Canvas->Art != nullptr && Canvas->Art->Sprite(c.Path, WorldSpriteHeight(c.Size)) != nullptr;
    WorldSprite(c.Path, c.Size, s, c.Tint, c.Mirrored);
  }
  return exact;
}

}  // namespace Brindlemoor
