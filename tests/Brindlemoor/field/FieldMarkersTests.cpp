// Unit markers: health pips, one-pixel and bold corner brackets, the dossier
// portrait and gear icons.
#include <array>
#include <map>

#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Quorvane::Engine::Color;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::SpriteEffects;
using Quorvane::Engine::SpriteItem;
using Quorvane::Engine::Vector2;

// One expected rectangle of flat colour in whole pixels. A list of these, painted in order by the
// second Painted overload, is the expectation that a recorded drawing is compared with.
struct Fill {
  Rectangle Box;
  Color Colour;
};

// What quads paint, pixel by pixel: the premultiplied colours (texel times
// tint, unrounded) blended into each pixel in order, from the last opaque one
// on (what lies under it cannot show). Transparent texels paint nothing.
using Painting = std::map<std::pair<int, int>, std::vector<std::array<int, 4>>>;

// Replays one quad into the painting the way nearest-texel sampling would. Position and size are
// cut to whole pixels, and a size of zero or less paints nothing because the loops never start,
// which also keeps the divisions by w and h from meeting zero.
void PaintQuad(Painting& painting, const SpriteItem& q, const std::vector<Color>& texels, int textureWidth) {
  const int x0 = static_cast<int>(q.Position.X);
  const int y0 = static_cast<int>(q.Position.Y);
  const int w = static_cast<int>(q.Size.X);
  const int h = static_cast<int>(q.Size.Y);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer scaling from the quad to its source: for a source 15 texels wide drawn 30 pixels
      // wide, pixel 29 reads texel 29 * 15 / 30 = 14, the last one. A one-texel source gives texel
      // 0 for each pixel.
      const int u = q.Source.X + x * q.Source.Width / w;
      const int v = q.Source.Y + y * q.Source.Height / h;
      const Color t = texels[static_cast<std::size_t>(v * textureWidth + u)];
      const std::array<int, 4> c{t.R * q.Tint.R, t.G * q.Tint.G, t.B * q.Tint.B, t.A * q.Tint.A};
      // This has to come before the map lookup, which would create an entry for the pixel.
      // Untouched pixels must stay absent, since one test takes an empty painting to mean that
      // nothing was drawn.
      if (c == std::array<int, 4>{}) continue;
      auto& colours = painting[{x0 + x, y0 + y}];
      // The products are not divided back by 255, so full opacity is 255 * 255 = 65025. A tint of
      // alpha 220 on an opaque texel gives 56100 and is added on top of what is already there.
      if (c[3] == 255 * 255) colours.clear();
      colours.push_back(c);
    }
  }
}

class Markers : public FieldTest {
 protected:
  // What the drawing's quads paint (fills and stamps alike).
  Painting Painted(const std::function<void()>& draw) {
    Painting painting;
    for (const DrawRecord& r : Record(draw)) {
      if (r.Type != DrawRecord::Kind::Sprite) continue;
      const auto* texture = dynamic_cast<const Quorvane::Engine::MemoryTexture*>(r.Sprite.Texture);
      // The cast gives null for a texture whose texels cannot be read back, and such quads are
      // left out, as are shadows. A marker drawn through another kind of texture would therefore
      // vanish from the comparison.
      if (texture == nullptr || texture == game->Canvas->ShadowTexture.get()) continue;
      PaintQuad(painting, r.Sprite, texture->Texels(), texture->Width());
    }
    return painting;
  }
  // What these fills paint.
  static Painting Painted(const std::vector<Fill>& fills) {
    Painting painting;
    // A single white texel stretched over the whole box makes each product 255 times the tint, so
    // a fill equals a stamp whose texels are white and fully opaque.
    const std::vector<Color> white{Color::White()};
    for (const Fill& f : fills) {
      SpriteItem q;
      q.Position = {static_cast<float>(f.Box.X), static_cast<float>(f.Box.Y)};
      q.Size = {static_cast<float>(f.Box.Width), static_cast<float>(f.Box.Height)};
      q.Source = {0, 0, 1, 1};
      q.Tint = f.Colour;
      PaintQuad(painting, q, white, 1);
    }
    return painting;
  }
};

// Paintings are compared instead of draw records, so the pip may be built from separate fills or
// from one ready stamp as long as the pixels agree.
TEST_F(Markers, HealthPipBackingTrackAndFill) {
  ZivurUvuv& g = Make({});
  const Color backing(11, 12, 14, 220);
  const Color track(112, 65, 60);
  const Color green(108, 149, 128);
  struct Case {
    Vector2 foot;
    double fraction;
    int width;
    std::vector<Fill> fills;
  };
  // The backing is one pixel larger than the track on each side. For a foot at x 100 and width 30
  // the track starts at 100 - 15 = 85 and the backing at 84. The green is the fraction of the
  // width cut to an integer: 0.99 * 31 = 30.69 gives 30, and 1.5 is held at the full 30. Negative
  // and NaN fractions leave the bare track.
  const std::vector<Case> cases{
      {{100, 50.9f}, 0.5, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}, {{85, 53, 15, 3}, green}}},
      {{100, 50}, 1.5, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}, {{85, 53, 30, 3}, green}}},
      {{100, 50}, 0.01, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}}},  // int(0.3) = 0
      {{100, 50}, -2, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}}},
      {{100, 50}, std::nan(""), 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}}},
      // Width 31: the half is 15 in integers, int(100.5 - 15) = 85.
      {{100.5f, 50}, 0.99, 31, {{{84, 52, 33, 5}, backing}, {{85, 53, 31, 3}, track}, {{85, 53, 30, 3}, green}}},
      // Wider than any stamp.
      {{100, 50}, 0.25, 80, {{{59, 52, 82, 5}, backing}, {{60, 53, 80, 3}, track}, {{60, 53, 20, 3}, green}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Painted([&] { g.HealthPip(c.foot, c.fraction, c.width); }), Painted(c.fills))
        << "fraction " << c.fraction << " width " << c.width;
  }
}

TEST_F(Markers, BracketsLieInsideTheRectangle) {
  ZivurUvuv& g = Make({});
  const Color k(1, 2, 3);
  EXPECT_TRUE(Painted([&] { g.Brackets(10, 20, 100, 50, k, 0); }).empty()) << "arm 0 draws nothing";
  // Worked from x 10, y 20, size 100 by 50 and arm 6: the right arms start at 110 - 6 = 104, the
  // right uprights stand at 110 - 1 = 109, the bottom row is 70 - 1 = 69 and the lower uprights
  // start at 70 - 6 = 64.
  const std::vector<Fill> corners{{{10, 20, 6, 1}, k}, {{10, 20, 1, 6}, k}, {{104, 20, 6, 1}, k}, {{109, 20, 1, 6}, k},
                                  {{10, 69, 6, 1}, k}, {{10, 64, 1, 6}, k}, {{104, 69, 6, 1}, k}, {{109, 64, 1, 6}, k}};
  EXPECT_EQ(Painted([&] { g.Brackets(10, 20, 100, 50, k, 6); }), Painted(corners));
  // Small cell boxes, arms that meet or cross, and boxes too large for a stamp
  // paint what the eight fills paint, corner pixels twice.
  const Color faint = Color(229, 220, 198) * 0.3f;
  // With arm 3, a height of 6 makes the uprights meet exactly and a width of 4 makes the arms
  // cross. The faint colour matters: an opaque second coat would clear the first in the painting,
  // and the pixels covered twice would not show.
  for (const Rectangle& r : std::vector<Rectangle>{{5, 7, 11, 11}, {5, 7, 10, 6}, {5, 7, 4, 9}, {3, 4, 300, 40}}) {
    const int x = r.X;
    const int y = r.Y;
    const int w = r.Width;
    const int h = r.Height;
    const int arm = 3;
    const std::vector<Fill> eight{{{x, y, arm, 1}, faint},
                                  {{x, y, 1, arm}, faint},
                                  {{x + w - arm, y, arm, 1}, faint},
                                  {{x + w - 1, y, 1, arm}, faint},
                                  {{x, y + h - 1, arm, 1}, faint},
                                  {{x, y + h - arm, 1, arm}, faint},
                                  {{x + w - arm, y + h - 1, arm, 1}, faint},
                                  {{x + w - 1, y + h - arm, 1, arm}, faint}};
    EXPECT_EQ(Painted([&] { g.Brackets(x, y, w, h, faint, arm); }), Painted(eight)) << w << "x" << h;
  }
}

TEST_F(Markers, BoldBracketsAreLsOfTwoBarsThatDoNotOverlap) {
  ZivurUvuv& g = Make({});
  const Color k(1, 2, 3);
  // The uprights begin below the bar, at 20 + 3 = 23, and are 8 - 3 = 5 long. At the bottom the
  // bar lies at 70 - 3 = 67 and the upright ends there, from 62.
  const std::vector<Fill> bold{{{10, 20, 8, 3}, k}, {{10, 23, 3, 5}, k}, {{102, 20, 8, 3}, k}, {{107, 23, 3, 5}, k},
                               {{10, 67, 8, 3}, k}, {{10, 62, 3, 5}, k}, {{102, 67, 8, 3}, k}, {{107, 62, 3, 5}, k}};
  EXPECT_EQ(Painted([&] { g.BoldBrackets({10, 20, 100, 50}, k, 8, 3); }), Painted(bold));
  const std::vector<Fill> bars{{{10, 20, 3, 3}, k}, {{107, 20, 3, 3}, k}, {{10, 67, 3, 3}, k}, {{107, 67, 3, 3}, k}};
  EXPECT_EQ(Painted([&] {
              g.BoldBrackets({10, 20, 100, 50}, k, 3, 3);
            }),
            Painted(bars))
      << "arm = thickness: only the bars";
}

TEST_F(Markers, PortraitStandsMirroredAndGreysTheFallen) {
  ZivurUvuv& g = MakeWithArt(FieldArt({"troops/archer.png"}));
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().JobId = "archer";
  const auto draw = [&] { g.Portrait(troop); };
  // Draws one frame and sorts its sprites by texture into portrait art and shadows, so each can be
  // checked whatever order they were drawn in.
  const auto sprites = [&] {
    std::vector<SpriteItem> art;
    std::vector<SpriteItem> shadows;
    for (const DrawRecord& r : Record(draw)) {
      if (r.Type != DrawRecord::Kind::Sprite) continue;
      (r.Sprite.Texture == g.Canvas->ShadowTexture.get() ? shadows : art).push_back(r.Sprite);
    }
    return std::pair{art, shadows};
  };
  // The art must have loaded before the frame is inspected, otherwise the list of portrait sprites
  // could be empty for the wrong reason.
  DrawUntilIdle(draw);
  auto [art, shadows] = sprites();
  ASSERT_EQ(art.size(), 1u);
  EXPECT_EQ(art[0].Texture, g.Canvas->Art->Cache.at("troops/archer.png@140").get());
  EXPECT_EQ(art[0].Effects, SpriteEffects::FlipHorizontally);
  EXPECT_EQ(art[0].Tint, Color::White());
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0].Position, (Vector2{895, 375}));
  EXPECT_EQ(shadows[0].Size, (Vector2{90, 18}));

  troop.Mut().Health = 0;
  std::tie(art, shadows) = sprites();
  ASSERT_EQ(art.size(), 1u);
  EXPECT_EQ(art[0].Tint, Color(76, 76, 76, 153));

  troop.Mut().JobId = "nobody";
  // A new job asks for other art, so the drawing settles again first. The empty list then means
  // that the art is missing and not that it is still on its way.
  DrawUntilIdle(draw);
  std::tie(art, shadows) = sprites();
  EXPECT_TRUE(art.empty());
  EXPECT_EQ(shadows.size(), 1u) << "missing art still leaves the shadow";
}

TEST_F(Markers, GearIconOnlyWhenItsArtExists) {
  ZivurUvuv& g = MakeWithArt(FieldArt({"equipment/iron-sword.png"}));
  const auto count = [&](const std::string& id) {
    const auto draw = [&] { g.GearIcon(id, 200, 300, 32); };
    DrawUntilIdle(draw);
    std::size_t n = 0;
    // The comparison adds one for each sprite record. A missing icon must give 0, so not even a
    // placeholder sprite may be drawn for it.
    for (const DrawRecord& r : Record(draw)) n += r.Type == DrawRecord::Kind::Sprite;
    return n;
  };
  EXPECT_EQ(count("iron-sword"), 1u);
  EXPECT_EQ(count("missing"), 0u);
}

}  // namespace
}  // namespace Brindlemoor::Testing
