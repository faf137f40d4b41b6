// [SECTION] Field: the empty build site. A plot nothing occupies is a patch of
// dirt with a diamond of compacted earth, a broken fence of stakes along its
// edges and heaps of stones, all drawn from a generator seeded with the zone
// and site, so a plot looks the same in every frame and on every client (at one
// zoom: the zoom changes the fence's run count and with it the later draws).
// On the FIELD tab the diamond lights up under the pointer, shows its label and
// opens the plot menu when clicked; the corners of its bounds outside the
// diamond do not react.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Brindlemoor/field/FieldRandom.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

using FieldPixels::Round;
using FieldPixels::Trunc;

namespace {

// All four channels of a moved weight of the way from a to b, truncated.
ZivurUvuv::Color Lerp(ZivurUvuv::Color a, ZivurUvuv::Color b, float w) {
  // The difference is taken in floats, so it may be negative and the mix works in both directions.
  // From 100 to 201 at a weight of 0.5 gives 150.5, cut to 150.
  auto mix = [w](int x, int y) {
    return Trunc(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * w);
  };
  return {mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B), mix(a.A, b.A)};
}

// Size is in units before the zoom. Point is in screen pixels and marks the middle of the stone's
// foot, from which it is drawn upwards.
struct Stone {
  float Size;
  ZivurUvuv::Vector2 Point;
};

}  // namespace

// Tests the pointer against the diamond by adding its distances as shares of the two radii. At
// zoom 1 these are 132 and 66, so a pointer 66 right and 33 below the centre gives 0.5 + 0.5 = 1
// and still counts. Centre and radii are worked out just as in EmptySite; change both together, or
// the plot reacts somewhere other than where it is drawn.
bool ZivurUvuv::EmptySiteHovered(int site, bool interactive) const {
  const PixelCanvas& c = *Canvas;
  const float z = Camera.Zoom;
  const Vector2 f = SiteFoot(site);
  const Vector2 centre = WorldToScreen({f.X, f.Y - 30.0f});
  const float rx = static_cast<float>(Round(z * 132.0f));
  const float ry = static_cast<float>(Round(rx * 0.5f));
  const Point pointer = c.Pointer - c.Offset;
  const float dx = std::fabs(static_cast<float>(pointer.X) - centre.X) / rx;
  const float dy = std::fabs(static_cast<float>(pointer.Y) - centre.Y) / ry;
  return interactive && FieldPointerFree() && dx + dy <= 1.0f;
}

void ZivurUvuv::EmptySite(int zone, int site, bool interactive) {
  PixelCanvas& c = *Canvas;
  const float z = Camera.Zoom;
  const Vector2 f = SiteFoot(site);
  const Vector2 centre = WorldToScreen({f.X, f.Y - 30.0f});
  const float rx = static_cast<float>(Round(z * 132.0f));
  const float ry = static_cast<float>(Round(rx * 0.5f));
  // The box reaches 1.32 radii from the centre because the widest ring of dirt is drawn at 1.3.
  const Rectangle bounds{Trunc(centre.X - rx * 1.32f), Trunc(centre.Y - ry * 1.32f), Trunc(rx * 2.64f),
                         Trunc(ry * 2.64f)};
  // A plot outside the field area between y 184 and 892 is left before anything is drawn or
  // hovered. Nothing is lost by that, as the generator is made anew in each call.
  if (bounds.X + bounds.Width < 0 || bounds.X > 1360 || bounds.Y + bounds.Height < 184 || bounds.Y > 892) return;

  // Computed unsigned, where overflow wraps instead of being undefined. Site 1 in zone 2 gives
  // 7919 + 209458 + 17 = 217394.
  const std::int32_t seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(site) * 7919u +
                                                      static_cast<std::uint32_t>(zone) * 104729u + 17u);
  // The look of the plot is the sequence of draws from here on. Adding, removing or moving a draw
  // changes whatever is drawn after it, for existing plots too.
  FieldRandom random(seed);
  auto nextFloat = [&random] { return static_cast<float>(random.NextDouble()); };

  const bool hovered = EmptySiteHovered(site, interactive);

  // Small stones lead to widths and heights of zero or less below, and this guard drops them.
  auto fill = [&c](int x, int y, int w, int h, Color colour) {
    if (w > 0 && h > 0) c.Fill(x, y, w, h, colour);
  };
  // Fills a diamond in rows one pixel high, scaled by a. At a = 1 with radii 132 and 66, the row
  // 33 below the centre has half the full reach, 66 to either side. The ragged edge comes from
  // sines shifted by the seed, not from the generator, so diamonds can be added without disturbing
  // the fence and stones. A wobble of 0 makes the edge straight; 0.12 varies the reach between
  // 0.88 and 1.12.
  auto diamond = [&](float a, Color colour, float wobble) {
    const float e = a * ry;
    for (int i = Trunc(-e); i <= Trunc(e); ++i) {
      const float fi = static_cast<float>(i);
      const float fs = static_cast<float>(seed);
      const float ragged = (std::sin(fi * 0.11f + fs * 0.3f) * 0.4f + std::sin(fi * 0.37f + fs) * 0.6f) * wobble + 1.0f;
      const float half = ragged * ((1.0f - std::fabs(fi) / e) * a * rx);
      // Phrased this way it also skips a not-a-number, which 0 / 0 gives when the diamond has no
      // height.
      if (!(half > 0.0f)) continue;
      const int w = Trunc(half * 2.0f);
      if (w <= 0) continue;
      fill(Trunc(centre.X - half), Trunc(centre.Y) + i, w, 1, colour);
    }
  };
  auto tone = [hovered](int v) {
    // Takes a little off green and more off blue for a warm grey: 156 becomes 156, 154, 148. The
    // clamps keep offsets added by the callers inside a colour's range.
    const Color stone(std::clamp(v, 0, 255), std::clamp(v - 2, 0, 255), std::clamp(v - 8, 0, 255));
    return hovered ? Lerp(stone, Accent, 0.45f) : stone;
  };
  // Sets the label and opens the menu for a hovered plot. Both ways out of the drawing below must
  // call it, or the plot would light up without reacting. The click is tested against the whole
  // box, which is enough because the hover test has already ruled out its corners.
  auto interact = [&] {
    if (!hovered) return;
    FieldView->FieldHover = FieldHoverLabel{"EMPTY SITE " + Quorvane::Core::ToText(site + 1) + ": CLICK TO BUILD HERE",
                                            Trunc(centre.X - rx), Trunc(centre.Y + ry + 8.0f), Ink};
    if (c.Hit(bounds)) PlotMenus->PlotMenu = PlotMenuState{zone, site, {centre.X + rx, centre.Y}};
  };

  // --- Ground of the plot -------------------------------------------------------
  if (!c.Art) {
    diamond(1.0f, Color(104, 98, 90), 0.0f);
  } else {
    if (ArtExists("ground/dirt.png")) {
      GroundLayer(
          [&] {
            // Three nested diamonds, the widest the faintest, make the dirt fade out towards its
            // rim instead of ending in a hard line.
            diamond(1.3f, Color::White() * 0.3f, 0.12f);
            diamond(1.2f, Color::White() * 0.55f, 0.1f);
            diamond(1.1f, Color::White() * 0.8f, 0.06f);
          },
          bounds, "ground/dirt.png", Color(168, 164, 148), 0.0f);
    }
    // A ready-made foundation replaces the fence and the stones when the art
    // folder has one; this client ships none, the plot is drawn below.
    const int foundationHeight = Round(ry * 2.0f * 1.04f);
    // The sprite pointer is null when there is no such picture, and the plot is then built up from
    // the layers below.
    if (const auto* t = c.Art->Sprite("props/empty-foundation.png", foundationHeight)) {
      const int w = t->Width();
      const int h = t->Height();
      const Rectangle r{Trunc(centre.X - static_cast<float>(w) * 0.5f), Trunc(centre.Y - static_cast<float>(h) * 0.5f),
                        w, h};
      c.Draw(t, r);
      // The second pass lays the accent over the same picture to light it up, standing in for the
      // tinting that tone does for fence and stones.
      if (hovered) c.Draw(t, r, Accent * 0.3f);
      interact();
      return;
    }
    const std::string material =
        ArtExists("ground/compacted-dirt.png") ? "ground/compacted-dirt.png" : "ground/dirt.png";
    // No wobble here, so the packed earth ends exactly along the line of the fence and of the
    // hover test.
    GroundLayer([&] { diamond(1.0f, Color(0, 0, 0, 255), 0.0f); }, bounds, material, Color(176, 170, 160), 0.0f);
    diamond(1.0f, Color(150, 144, 136) * 0.38f, 0.0f);
  }
  // Laid down before the fence and stones so that it colours the ground beneath them; they take
  // their own tint through tone.
  if (hovered) diamond(1.0f, Accent * 0.12f, 0.0f);

  // --- Fence ----------------------------------------------------------------
  const int stake = std::clamp(Round(z * 5.5f), 3, 7);
  // Listed clockwise from the top, so that consecutive corners, with the last joined to the first,
  // are the four edges.
  const Vector2 corners[4] = {
      {centre.X, centre.Y - ry}, {centre.X + rx, centre.Y}, {centre.X, centre.Y + ry}, {centre.X - rx, centre.Y}};
  const Color shadow(30, 26, 20);
  for (int k = 0; k < 4; ++k) {
    const Vector2 p0 = corners[k];
    const Vector2 p1 = corners[(k + 1) % 4];
    const float ex = p1.X - p0.X;
    const int sign = ex > 0 ? 1 : ex < 0 ? -1 : 0;
    const int length = Trunc(std::fabs(ex));
    // The slope is per horizontal pixel and is multiplied by a signed step. On the edge from right
    // to bottom, 20 pixels along is d = -20 and the slope is -0.5, which gives 10 pixels down.
    const float slope = (p1.Y - p0.Y) / ex;
    const int margin = Trunc(z * 2.0f);
    int t = margin;
    while (t < length - margin) {
      const int run = std::max(3, Trunc(static_cast<float>(random.Next(6) + 6) * z));
      const int gap = std::max(1, Round(z * 1.5f));
      // A broken run draws no stakes but still takes up its length, which leaves the hole in the
      // fence. Its lift and shade are drawn from the generator all the same, so the runs after it
      // do not depend on whether it broke.
      const bool broken = random.NextDouble() < 0.07;
      const int lifted = random.NextDouble() < 0.2 ? -1 : 0;
      const int shade = random.Next(-16, 16) + 156;
      for (int j = 0; j < run && !broken && t + j < length; ++j) {
        const int d = (t + j) * sign;
        const int x = Trunc(p0.X) + d;
        const int y = Round(static_cast<float>(d) * slope + p0.Y) + lifted;
        const bool end = j == 0 || j == run - 1;
        fill(x, y + 1, 1, 1, shadow * 0.35f);
        // Painted in layers, one column at a time: shadow, stake, dark foot, then a light top
        // third. The end columns are 34 darker and get no light, which sets the runs apart.
        fill(x, y - stake + 1, 1, stake, tone(end ? shade - 34 : shade));
        fill(x, y, 1, 1, tone(shade - 42));
        if (!end) fill(x, y - stake + 1, 1, std::max(1, stake / 3), tone(std::min(shade + 30, 226)));
      }
      // A run is at least 3 and a gap at least 1, so t grows by 4 or more and the loop ends at any
      // zoom.
      t = t + run + gap;
    }
  }

  // --- Stones -------------------------------------------------------------------
  std::vector<Stone> stones;
  auto pile = [&](Vector2 at, int count, float size, float spread) {
    for (int n = 0; n < count; ++n) {
      // Three separate statements fix the order of the draws; within one expression the compiler
      // could choose it, and plots would differ between builds.
      const float r1 = nextFloat();
      const float r2 = nextFloat();
      const float r3 = nextFloat();
      // The vertical spread is 0.4 of the horizontal one, to lie flat on the ground like the plot
      // itself.
      stones.push_back({(r3 * 0.6f + 0.55f) * size,
                        {at.X + (r1 * 2.0f - 1.0f) * spread * z, at.Y + (r2 * 0.8f - 0.4f) * spread * z}});
    }
  };
  pile({centre.X - rx + 16.0f * z, centre.Y}, random.Next(3) + 4, 14, 16);
  pile({centre.X, centre.Y - ry + 9.0f * z}, random.Next(3) + 2, 13, 12);
  pile({centre.X + rx - 14.0f * z, centre.Y}, random.Next(2) + 2, 13, 12);
  // This heap at the front corner is optional, and its count is drawn just when it is there.
  if (random.NextDouble() < 0.6) pile({centre.X, centre.Y + ry - 8.0f * z}, random.Next(2) + 1, 9, 8);
  const float e = nextFloat();
  pile({centre.X + (e - 0.5f) * rx * 0.5f, centre.Y + ry * 0.15f}, random.Next(2) + 3, 13, 13);
  for (int n = 0; n < 4; ++n) {
    const float u = nextFloat();
    const float v = nextFloat();
    const float a = u * 1.4f - 0.7f;
    const float b = v * 1.4f - 0.7f;
    // Drops loose stones that would fall near or beyond the edge, so there are four at most.
    // Offsets of 0.56 and 0 are kept, 0.56 and 0.56 add up to 1.12 and are not.
    if (std::fabs(a) + std::fabs(b) < 0.75f) {
      const float size = nextFloat() * 3.0f + 5.0f;
      stones.push_back({size, {centre.X + a * rx, centre.Y + b * ry}});
    }
  }
  // Stones further down the screen are nearer and must cover those behind them. The loop below
  // draws random numbers for each stone in turn, so this order also settles which stone gets which
  // shape; the stable sort keeps it fixed on ties.
  std::stable_sort(stones.begin(), stones.end(), [](const Stone& a, const Stone& b) { return a.Point.Y < b.Point.Y; });
  const Color outline(74, 70, 64);
  for (const Stone& s : stones) {
    // Height takes a smaller factor than width, so stones come out squat. Size 10 at zoom 1 with
    // both draws at 0.5 gives 10 by 6, of which the top 2 rows are lit.
    const int w = std::max(3, Trunc(s.Size * z * (nextFloat() * 0.5f + 0.8f)));
    const int h = std::max(3, Trunc(s.Size * z * (nextFloat() * 0.25f + 0.55f)));
    const int lit = std::max(1, Trunc(static_cast<float>(h) * 0.45f));
    const int shade = random.Next(-18, 14) + 150;
    const int x = Trunc(s.Point.X);
    const int y = Trunc(s.Point.Y);
    const int left = x - w / 2;
    const int top = y - h;
    fill(left + 1, y, w, 1, shadow * 0.4f);
    fill(left + w, top + 2, 1, h - 1, shadow * 0.3f);
    // Two overlapping rectangles, one narrower and one lower, give an outline with its corners cut
    // off. The lit and dark parts then fill the inside, leaving a rim of one pixel.
    fill(left + 1, top, w - 2, h, outline);
    fill(left, top + 1, w, h - 2, outline);
    fill(left + 1, top + 1, w - 2, lit, tone(std::min(shade + 34, 226)));
    fill(left + 1, top + lit + 1, w - 2, h - 2 - lit, tone(shade - 14));
    if (w > 5) {
      // Drawn before the height is tested, so the sequence of draws depends on the stone's width
      // but not on whether the crack has room.
      const int crack = random.Next(-1, 2);
      if (h - 2 - lit > 0) fill(x + crack + 1, top + lit + 1, 1, h - 2 - lit, tone(shade - 36));
    }
    if (w >= 5) fill(left + 1, top + 1, std::max(1, w / 3), 1, tone(std::min(shade + 56, 236)));
  }
  interact();
}

}  // namespace Brindlemoor
