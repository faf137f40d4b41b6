// The ground pipeline: material sizes, the tile grid, the call sequence of the
// masked layers on the recording device, the veil, the plain road without art,
// and the masked drawing on a real device.
#include <algorithm>

#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::BlendState;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::PixelCanvas;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::SpriteEffects;
using Quorvane::Engine::SpriteItem;
using Quorvane::Engine::Texture2D;

Rectangle Dest(const SpriteItem& s) { return Quorvane::Engine::Testing::Dest(s); }

TEST_F(FieldTest, MaterialSizeFollowsTheZoomAndKeepsTheLastTexture) {
  ZivurUvuv& g = MakeWithArt(FieldArt());
  // Sizes are 128 times the zoom, rounded to the nearest multiple of 8. At 0.6 that is 76.8,
  // giving 80; at 1.7 it is 217.6, giving 216. Small zoom changes therefore often share one
  // texture.
  const std::pair<float, const char*> cases[] = {
      {0.6f, "ground/grass.png#80"}, {0.5f, "ground/grass.png#64"}, {1.7f, "ground/grass.png#216"}};
  for (const auto& [zoom, key] : cases) {
    g.Camera.Zoom = zoom;
    // A call for a size that is not loaded returns null but also queues it, so drawing code just
    // asks again on the next frame.
    EXPECT_EQ(g.GroundMaterial("ground/grass.png"), nullptr);
    EXPECT_TRUE(g.Canvas->Art->Pending.contains(key)) << zoom;
  }
  g.Camera.Zoom = 0.6f;
  DrawUntilIdle([&] { g.GroundMaterial("ground/grass.png"); });
  const auto* at80 = g.GroundMaterial("ground/grass.png");
  ASSERT_NE(at80, nullptr);
  EXPECT_EQ(at80->Width(), 80);
  g.Camera.Zoom = 1.0f;
  EXPECT_EQ(g.GroundMaterial("ground/grass.png"), at80) << "the previous size stands in while 128 loads";
  EXPECT_EQ(g.GroundMaterial("ground/missing.png"), nullptr);
}

TEST_F(FieldTest, TilesMirrorOddColumnsAndRows) {
  ZivurUvuv& g = Make({});
  g.Camera.Zoom = 1;
  g.Camera.Position = {-100, 0};
  // The texture is a single pixel, yet the tiles come out 128 wide: their size follows the zoom
  // and not the texture.
  const auto* texture = g.Canvas->Pixel.get();
  const auto records = Record([&] { g.GroundTiles(texture, ZivurUvuv::FieldArea, Color::White(), 0); });
  std::vector<SpriteItem> tiles;
  for (const DrawRecord& r : records) {
    if (r.Type == DrawRecord::Kind::Sprite) tiles.push_back(r.Sprite);
  }
  // Rows 1..6 (plane heights 128..896 cover 184..892), columns -1..9 (plane x -100..1260).
  ASSERT_EQ(tiles.size(), 6u * 11u);
  // Plane x 0 lies at canvas 100 here, so column c starts at 100 + 128c. Column -1 starts at -28
  // and is cut by the canvas edge; leaving it out would bare the leftmost 100 pixels.
  EXPECT_EQ(Dest(tiles[0]), (Rectangle{-28, 128, 128, 128}));
  const auto at = [&](int x, int y) {
    return *std::find_if(tiles.begin(), tiles.end(),
                         [&](const SpriteItem& s) { return Dest(s).X == x && Dest(s).Y == y; });
  };
  EXPECT_EQ(at(-28, 256).Effects, SpriteEffects::FlipHorizontally) << "column -1, row 2";
  EXPECT_EQ(at(100, 256).Effects, SpriteEffects::None) << "column 0, row 2";
  // The two flips are bits, 1 and 2, and their sum has no name of its own, hence the cast. Column
  // -1 matters as a case because -1 % 2 is -1 in C++, so a test for a remainder of 1 would miss
  // odd negative columns.
  EXPECT_EQ(static_cast<int>(at(-28, 384).Effects), 3) << "column -1, row 3: both";
  EXPECT_EQ(at(356, 384).Effects, SpriteEffects::FlipVertically) << "column 2, row 3";
}

// Which of the canvas's four blend modes a batch used.
int Mode(const BlendState& b) {
  if (b == PixelCanvas::MaskWrite()) return 1;
  if (b == PixelCanvas::MaskedDraw()) return 2;
  if (b == PixelCanvas::Multiply()) return 3;
  return 0;
}

TEST_F(FieldTest, GroundCallSequence) {
  ZivurUvuv& g = MakeWithArt(FieldArt());
  g.Camera.Zoom = 1;
  g.Camera.Position = {200, 100};
  DrawUntilIdle([&] { g.DrawBattlefield(0, false, false); }, 400);
  g.FieldView->Ground.GroundCached.reset();  // the ground is drawn this frame, not copied
  const auto records = Record([&] { g.DrawBattlefield(0, false, false); });

  std::vector<int> modes;
  std::vector<SpriteItem> sprites;
  std::vector<int> spriteModes;
  for (const DrawRecord& r : records) {
    if (r.Type != DrawRecord::Kind::Sprite) continue;
    const int mode = Mode(r.Settings.Blend);
    // Runs of one mode collapse to a single entry, so the sequence does not depend on how many
    // tiles a layer takes. spriteModes keeps one entry per sprite, at the same index as `sprites`.
    if (modes.empty() || modes.back() != mode) modes.push_back(mode);
    sprites.push_back(r.Sprite);
    spriteModes.push_back(mode);
  }
  // Base and grass; seven masked layers (three terrain, four road) each
  // alpha-only, weighted, alpha-only; the multiplied shading; then, into the
  // same layer, the empty plots' masked dirt.
  const std::vector<int> want{0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 3, 1};
  // A layer's closing alpha-only draw and the next layer's opening one merge into one run. Seven
  // layers thus read as seven pairs of 1, 2 and a final 1 before the shading's 3.
  ASSERT_GE(modes.size(), want.size());
  // Just the start of the sequence is compared; what the frame draws after the ground is left
  // open.
  EXPECT_EQ(std::vector<int>(modes.begin(), modes.begin() + static_cast<std::ptrdiff_t>(want.size())), want);

  const auto* art = g.Canvas->Art.get();
  const Rectangle field = ZivurUvuv::FieldArea;
  const Rectangle terrain = g.WorldRect(-1000, -260, 3240, 1720);
  EXPECT_EQ(Dest(sprites[0]), field) << "the dark base";
  EXPECT_EQ(sprites[0].Tint, Color(52, 60, 40));
  // The first layer: clear the alpha, draw the mask mirrored, tile the material, restore.
  const auto firstMask = std::find(spriteModes.begin(), spriteModes.end(), 1) - spriteModes.begin();
  EXPECT_EQ(Dest(sprites[firstMask]), field);
  // Alpha 0 over the whole field comes first, because the material is weighted by the alpha
  // already in the target. Without this step it would show at full strength wherever the mask does
  // not reach.
  EXPECT_EQ(sprites[firstMask].Tint, Color(0, 0, 0, 0));
  const SpriteItem& mask = sprites[firstMask + 1];
  EXPECT_EQ(mask.Texture, art->Cache.at("composite:terrain:0:0").get());
  EXPECT_EQ(Dest(mask), terrain);
  // World x runs from right to left on the canvas (1240 - x at zoom 1 with the camera at 0), so a
  // mask laid out in world order has to be flipped to match.
  EXPECT_EQ(mask.Effects, SpriteEffects::FlipHorizontally);
  const SpriteItem& tile = sprites[firstMask + 2];
  EXPECT_EQ(tile.Texture, art->Cache.at("ground/grass.png#128").get());
  EXPECT_EQ(tile.Tint, ZivurUvuv::PatchGrassTint);
  const auto restore = std::find(spriteModes.begin() + firstMask + 2, spriteModes.end(), 1) - spriteModes.begin();
  // White in the alpha-only mode sets alpha back to 255 and leaves the colours alone.
  EXPECT_EQ(sprites[restore].Tint, Color::White());
  // Both the clearing and the mask changed alpha, so the restore must cover both areas. Here the
  // terrain is (-1200, -360, 3240, 1720) and contains the field, so the union equals the terrain.
  const Rectangle all{std::min(field.X, terrain.X), std::min(field.Y, terrain.Y),
                      std::max(field.Right(), terrain.Right()) - std::min(field.X, terrain.X),
                      std::max(field.Bottom(), terrain.Bottom()) - std::min(field.Y, terrain.Y)};
  EXPECT_EQ(Dest(sprites[restore]), all) << "the union of the field and the layer";

  const auto shading = std::find(spriteModes.begin(), spriteModes.end(), 3) - spriteModes.begin();
  EXPECT_EQ(sprites[shading].Texture, art->Cache.at("composite:road:1:3").get());
  const auto [top, height] = ZivurUvuv::RoadBand(1);
  // The shading needs no mask of its own: it is one picture stretched over the full length of the
  // road band and multiplied onto what lies below.
  EXPECT_EQ(Dest(sprites[shading]), g.WorldRect(-1000, static_cast<float>(top), 3240, static_cast<float>(height)));
}

// Sprites of one frame drawn into `target`.
std::vector<SpriteItem> SpritesInto(const std::vector<DrawRecord>& records, const Texture2D* target) {
  std::vector<SpriteItem> out;
  // A frame draws into more than one target, so comparing the target separates drawing the ground
  // layer from copying it to the canvas.
  for (const DrawRecord& r : records) {
    if (r.Type == DrawRecord::Kind::Sprite && r.Target == target) out.push_back(r.Sprite);
  }
  return out;
}

TEST_F(FieldTest, GroundIsDrawnIntoALayerOnceAndCopiedUntilItsViewChanges) {
  ZivurUvuv& g =
      MakeWithArt(FieldArt({"foliage/dry-verge-grass.png", "foliage/roadside-pebbles.png", "foliage/shrub.png"}));
  g.Camera.Zoom = 1;
  g.Camera.Position = {200, 100};
  DrawUntilIdle([&] { g.DrawBattlefield(0, false, false); }, 400);
  Record([&] { g.DrawBattlefield(0, false, false); });  // all art there: drawn and kept
  ASSERT_TRUE(g.FieldView->Ground.GroundCached.has_value());

  // Nothing in the view has changed since the frame before, so this one should reuse the layer.
  const auto kept = Record([&] { g.DrawBattlefield(0, false, false); });
  EXPECT_TRUE(SpritesInto(kept, g.FieldView->Ground.GroundCache.get()).empty()) << "nothing drawn into the layer";
  const auto onCanvas = SpritesInto(kept, g.Canvas->Target.get());
  ASSERT_FALSE(onCanvas.empty());
  EXPECT_EQ(onCanvas[0].Texture, g.FieldView->Ground.GroundCache.get()) << "the ground is one copy of the layer";
  const Rectangle canvas{0, 0, PixelCanvas::Width, PixelCanvas::Height};
  EXPECT_EQ(Dest(onCanvas[0]), canvas) << "the whole canvas: the ground spills past the field";
  EXPECT_EQ(onCanvas[0].Source, canvas) << "texel for texel at the canvas's own size";

  // Any change of the view draws it again: the camera, the zoom, the canvas offset.
  for (const auto& change :
       std::vector<std::function<void()>>{[&] { g.Camera.Position.X += 1; }, [&] { g.Camera.Zoom = 1.2f; },
                                          [&] {
                                            g.Canvas->Offset = {0, -120};
                                          }}) {
    // The changes add up: each is compared with the view kept by the pass before it, so each must
    // trigger a redraw by itself. The offset belongs to the canvas and not to the camera, and is
    // easily forgotten when the views are compared.
    change();
    const auto again = Record([&] { g.DrawBattlefield(0, false, false); });
    // One tiled material at zoom 1 already takes dozens of sprites (66 in the tile test) and the
    // ground has several, so more than 100 means a full redraw.
    EXPECT_GT(SpritesInto(again, g.FieldView->Ground.GroundCache.get()).size(), 100u);
  }
}

TEST_F(FieldTest, GroundDrawnWithArtMissingIsDrawnAgainOnlyWhenTheArtChanges) {
  ZivurUvuv& g = MakeWithArt(FieldArt());  // no clutter art
  g.Camera.Zoom = 1;
  DrawUntilIdle([&] { g.DrawBattlefield(0, false, false); }, 400);
  Record([&] { g.DrawBattlefield(0, false, false); });
  ASSERT_TRUE(g.FieldView->Ground.GroundCached.has_value());
  // The layer is kept even though it is incomplete. Waiting for complete art would redraw the
  // whole ground on every frame for as long as a file is missing.
  EXPECT_FALSE(g.FieldView->Ground.GroundComplete);
  const auto copied = Record([&] { g.DrawBattlefield(0, false, false); });
  EXPECT_TRUE(SpritesInto(copied, g.FieldView->Ground.GroundCache.get()).empty())
      << "nothing new: the same drawing is copied";
  // A key the art library caches (or forgets) since may be art the ground lacked.
  for (const char* path : {"foliage/shrub.png", "foliage/roadside-pebbles.png"}) {
    // The file is still not there, but asking for it changes what the library holds. That causes
    // one redraw, and the ground stays incomplete. The second path shows that a later change is
    // noticed as well.
    g.Canvas->Art->Load(path);
    const auto again = Record([&] { g.DrawBattlefield(0, false, false); });
    EXPECT_GT(SpritesInto(again, g.FieldView->Ground.GroundCache.get()).size(), 100u) << path;
    EXPECT_FALSE(g.FieldView->Ground.GroundComplete);
  }
}

TEST_F(FieldTest, VeilAndPlainRoad) {
  ZivurUvuv& g = Make({});
  g.Camera.Zoom = 1;
  g.Camera.Position = {0, 0};
  auto fills = [&](bool dim, int width) {
    // Width 1 is the default layout without a state, so nothing is set up for it. A wider road
    // leaves its state in place, so calls with width 1 must come before any other width.
    if (width != 1) {
      auto zone = Quorvane::Core::Ref<Quorvane::Content::ZoneDefinition>::New();
      zone.Mut().Depth = 0;
      zone.Mut().RoadWidth = width;
      auto display = Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>::New();
      display.Mut().Zones.Add(zone);
      g.State = StateWithTroops({});
      g.State.Mut().Display = display;
    }
    std::vector<SpriteItem> out;
    for (const DrawRecord& r : Record([&] { g.DrawBattlefield(0, dim, false); })) {
      // Plain fills use the one-pixel texture; this keeps the road strips and the veil and leaves
      // out shadows and other sprites.
      if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture == g.Canvas->Pixel.get()) out.push_back(r.Sprite);
    }
    return out;
  };
  const auto plain = fills(false, 1);
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(plain.back().Tint, Color(4, 5, 7, 183));
  std::vector<int> heights;
  for (const SpriteItem& s : plain) {
    if (s.Tint == Color(82, 75, 57)) heights.push_back(Dest(s).Height);
  }
  // (2240 + 1000) / 40 = 81 strips, with the far end not counted as a further one.
  EXPECT_EQ(heights.size(), 81u) << "40-pixel steps from -1000 to 2240";
  EXPECT_TRUE(std::all_of(heights.begin(), heights.end(), [](int h) { return h == 88; }));
  const auto veiled = fills(true, 1);
  EXPECT_EQ(veiled.back().Tint, Color(4, 5, 7, 183)) << "the veil comes last";
  EXPECT_EQ(Dest(veiled.back()), ZivurUvuv::FieldArea);

  const auto wider = fills(false, 2);
  const auto road =
      std::find_if(wider.begin(), wider.end(), [](const SpriteItem& s) { return s.Tint == Color(82, 75, 57); });
  ASSERT_NE(road, wider.end());
  // 88 + 2 x 32 = 152. The height alone would also fit a road grown to one side, so the next check
  // wants the top edge exactly 32 higher. Both first strips stand at the same x, so the bend
  // cancels out.
  EXPECT_EQ(Dest(*road).Height, 152) << "32 world pixels further out on each side";
  EXPECT_EQ(Dest(*road).Y, Dest(*std::find_if(plain.begin(), plain.end(),
                                              [](const SpriteItem& s) { return s.Tint == Color(82, 75, 57); }))
                                   .Y -
                               32);
}

// The masked layer on a real device: a 4 x 1 mask, drawn mirrored, lets the
// material through in proportion to its alpha and leaves the field opaque.
TEST_F(FieldTest, MaskedLayerPixels) {
  OpenScreen("field pixel test");
  if (!screen) return;
  ZivurUvuv& g = MakeOnScreen(FieldArt());
  g.Camera.Zoom = 1;
  g.Camera.Position = {0, 0};
  // Loading moves on with the canvas's frames, so the material is asked for inside a few of them,
  // five at most, until it is there.
  for (int i = 0; i < 5 && !g.GroundMaterial("ground/dirt.png"); ++i) {
    g.Canvas->Begin();
    g.GroundMaterial("ground/dirt.png");
    g.Canvas->End();
  }
  ASSERT_NE(g.GroundMaterial("ground/dirt.png"), nullptr);
  const auto mask =
      g.Canvas->Art->Upload(4, 1, {Color(0, 0, 0, 255), Color(0, 0, 0, 128), Color(0, 0, 0, 0), Color(0, 0, 0, 0)});
  // Each of the four texels covers 100 pixels. Mirrored, the last lies at x 100 to 200 and the
  // first at 400 to 500. The samples at 150, 350 and 450 sit in the middle of their texels, away
  // from the borders.
  const Rectangle rect{100, 300, 400, 100};
  g.Canvas->Begin();
  g.Canvas->Fill(0, 184, 1360, 708, Color(52, 60, 40));
  g.GroundLayer(mask.get(), rect, "ground/dirt.png", Color::White(), 0);
  g.Canvas->End();
  const std::vector<Color> texels = Texels();
  const auto at = [&](int x, int y) { return texels[static_cast<std::size_t>(y) * g.Canvas->Target->Width() + x]; };
  const auto near = [](Color a, Color b, int tolerance) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
  };
  EXPECT_TRUE(near(at(150, 350), Color(52, 60, 40), 2)) << "mirrored: the mask's last texel is on the left";
  EXPECT_TRUE(near(at(450, 350), Color(150, 110, 60), 3)) << "the first texel, opaque, on the right";
  // Alpha 128 is about half, so each channel is the mean of base and dirt: (52 + 150) / 2 = 101,
  // (60 + 110) / 2 = 85, (40 + 60) / 2 = 50.
  EXPECT_TRUE(near(at(350, 350), Color(101, 85, 50), 4)) << "half the material at alpha 128";
  EXPECT_TRUE(near(at(700, 350), Color(52, 60, 40), 0)) << "outside the layer";
  // The point at 700 is outside the mask but inside the field, where the layer cleared alpha too,
  // so it shows that the restore reaches past the mask.
  for (int x : {150, 350, 450, 700}) EXPECT_EQ(at(x, 350).A, 255) << "alpha restored at " << x;
  g.Canvas.reset();
}

}  // namespace
}  // namespace Brindlemoor::Testing
