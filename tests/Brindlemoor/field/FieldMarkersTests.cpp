// Unit markers: health pips, one-pixel and bold corner brackets, the dossier
// portrait and gear icons.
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

struct Fill {
  Rectangle Box;
  Color Colour;
  friend bool operator==(const Fill&, const Fill&) = default;
};

std::ostream& operator<<(std::ostream& os, const Fill& f) {
  return os << "(" << f.Box.X << "," << f.Box.Y << " " << f.Box.Width << "x" << f.Box.Height << ")";
}

class Markers : public FieldTest {
 protected:
  std::vector<Fill> Fills(const std::function<void()>& draw) {
    std::vector<Fill> out;
    for (const DrawRecord& r : Record(draw)) {
      if (r.Type != DrawRecord::Kind::Sprite || r.Sprite.Texture != game->Canvas->Pixel.get()) continue;
      const SpriteItem& s = r.Sprite;
      out.push_back({{static_cast<int>(s.Position.X), static_cast<int>(s.Position.Y), static_cast<int>(s.Size.X),
                      static_cast<int>(s.Size.Y)},
                     s.Tint});
    }
    return out;
  }
};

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
  const std::vector<Case> cases{
      {{100, 50.9f}, 0.5, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}, {{85, 53, 15, 3}, green}}},
      {{100, 50}, 1.5, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}, {{85, 53, 30, 3}, green}}},
      {{100, 50}, 0.01, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}}},  // int(0.3) = 0
      {{100, 50}, -2, 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}}},
      {{100, 50}, std::nan(""), 30, {{{84, 52, 32, 5}, backing}, {{85, 53, 30, 3}, track}}},
      // Width 31: the half is 15 in integers, int(100.5 - 15) = 85.
      {{100.5f, 50}, 0.99, 31, {{{84, 52, 33, 5}, backing}, {{85, 53, 31, 3}, track}, {{85, 53, 30, 3}, green}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fills([&] { g.HealthPip(c.foot, c.fraction, c.width); }), c.fills)
        << "fraction " << c.fraction << " width " << c.width;
  }
}

TEST_F(Markers, BracketsLieInsideTheRectangle) {
  ZivurUvuv& g = Make({});
  const Color k(1, 2, 3);
  EXPECT_TRUE(Fills([&] { g.Brackets(10, 20, 100, 50, k, 0); }).empty()) << "arm 0 draws nothing";
  const std::vector<Fill> corners{{{10, 20, 6, 1}, k}, {{10, 20, 1, 6}, k}, {{104, 20, 6, 1}, k}, {{109, 20, 1, 6}, k},
                                  {{10, 69, 6, 1}, k}, {{10, 64, 1, 6}, k}, {{104, 69, 6, 1}, k}, {{109, 64, 1, 6}, k}};
  EXPECT_EQ(Fills([&] { g.Brackets(10, 20, 100, 50, k, 6); }), corners);
}

TEST_F(Markers, BoldBracketsAreLsOfTwoBarsThatDoNotOverlap) {
  ZivurUvuv& g = Make({});
  const Color k(1, 2, 3);
  const std::vector<Fill> bold{{{10, 20, 8, 3}, k}, {{10, 23, 3, 5}, k}, {{102, 20, 8, 3}, k}, {{107, 23, 3, 5}, k},
                               {{10, 67, 8, 3}, k}, {{10, 62, 3, 5}, k}, {{102, 67, 8, 3}, k}, {{107, 62, 3, 5}, k}};
  EXPECT_EQ(Fills([&] { g.BoldBrackets({10, 20, 100, 50}, k, 8, 3); }), bold);
  const std::vector<Fill> bars{{{10, 20, 3, 3}, k}, {{107, 20, 3, 3}, k}, {{10, 67, 3, 3}, k}, {{107, 67, 3, 3}, k}};
  EXPECT_EQ(Fills([&] { g.BoldBrackets({10, 20, 100, 50}, k, 3, 3); }), bars) << "arm = thickness: only the bars";
}

TEST_F(Markers, PortraitStandsMirroredAndGreysTheFallen) {
  ZivurUvuv& g = MakeWithArt(FieldArt({"troops/archer.png"}));
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().JobId = "archer";
  const auto draw = [&] { g.Portrait(troop); };
  const auto sprites = [&] {
    std::vector<SpriteItem> art;
    std::vector<SpriteItem> shadows;
    for (const DrawRecord& r : Record(draw)) {
      if (r.Type != DrawRecord::Kind::Sprite) continue;
      (r.Sprite.Texture == g.Canvas->ShadowTexture.get() ? shadows : art).push_back(r.Sprite);
    }
    return std::pair{art, shadows};
  };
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
    for (const DrawRecord& r : Record(draw)) n += r.Type == DrawRecord::Kind::Sprite;
    return n;
  };
  EXPECT_EQ(count("iron-sword"), 1u);
  EXPECT_EQ(count("missing"), 0u);
}

}  // namespace
}  // namespace Brindlemoor::Testing
