// Point sampling where a pixel's centre falls exactly on the edge between two
// texels, on a real device (SDL_VIDEODRIVER=offscreen unless set otherwise):
// the pixel reads the texel after the edge, wherever the texture lies on its
// shared page. Skips only when no OpenGL renderer can be made here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/SpriteBatch.h"
#include "RealDeviceTest.h"

namespace Quorvane::Engine {
namespace {

constexpr int TextureWidth = 8;
constexpr int TextureHeight = 6;

Color TexelColor(int x, int y) { return Color(20 + 28 * x, 20 + 36 * y, 90, 255); }

struct EdgeCase {
  std::string Name;
  Rectangle Source;
  Vector2 Position;  // of the source's top-left corner
  float Scale = 1.0f;
  SpriteEffects Effects = SpriteEffects::None;
  Rectangle Covered;  // the pixels the quad covers
  // Column c of Covered reads texel column FirstX + StepX x c; rows likewise.
  int FirstX = 0, StepX = 1, FirstY = 0, StepY = 1;
};

class EdgeSampling : public Testing::RealDeviceTest {
 protected:
  void SetUp() override { Open(PixelCanvas::Width, PixelCanvas::Height); }
};

// Every pixel of a quad whose sampling points all lie on texel edges, for the
// texture at many places on its page (behind fillers of other sizes): each
// reads the texel after the edge in the quad's direction, so a sprite of odd
// width centred on a pixel shows every column once, flipped or not, and a
// halved texture reads its odd texels. No pixel reads past the source area.
TEST_F(EdgeSampling, APixelOnATexelEdgeReadsTheTexelAfterItWhereverTheTextureLies) {
  if (IsSkipped()) return;
  using enum SpriteEffects;
  // clang-format off
  const std::vector<EdgeCase> cases{
      {"odd width on a half pixel", {0, 0, 7, 5}, {40.5f, 30}, 1, None, {40, 30, 7, 5}, 0, 1, 0, 1},
      {"odd width on a half pixel, mirrored", {0, 0, 7, 5}, {80.5f, 30}, 1, FlipHorizontally, {80, 30, 7, 5},
       6, -1, 0, 1},
      {"part of it half a pixel down, upside down", {1, 1, 7, 5}, {120, 30.5f}, 1, FlipVertically, {120, 30, 7, 5},
       1, 1, 5, -1},
      {"halved", {0, 0, 8, 6}, {160, 30}, 0.5f, None, {160, 30, 4, 3}, 1, 2, 1, 2},
  };
  // clang-format on
  std::vector<Color> texels;
  for (int y = 0; y < TextureHeight; ++y) {
    for (int x = 0; x < TextureWidth; ++x) texels.push_back(TexelColor(x, y));
  }

  for (int placement = 0; placement < 24; ++placement) {
    std::vector<std::unique_ptr<Texture2D>> fillers;
    for (int i = 0; i < placement; ++i) fillers.push_back(device->CreateTexture(1 + 5 * i, 1 + (7 * i) % 11));
    const std::unique_ptr<Texture2D> texture = device->CreateTexture(TextureWidth, TextureHeight);
    texture->SetData(texels);

    canvas->Begin();
    for (const EdgeCase& c : cases) {
      canvas->Batch->Draw(*texture, c.Position, c.Source, Color::White(), 0.0f, {0, 0}, {c.Scale, c.Scale}, c.Effects);
    }
    canvas->End();
    std::vector<Color> shot;
    canvas->Target->GetData(shot);

    for (const EdgeCase& c : cases) {
      int wrong = 0;
      for (int row = 0; row < c.Covered.Height; ++row) {
        for (int column = 0; column < c.Covered.Width; ++column) {
          const int x = c.Covered.X + column;
          const int y = c.Covered.Y + row;
          const Color got = shot[static_cast<std::size_t>(y) * PixelCanvas::Width + x];
          const int tx = c.FirstX + c.StepX * column;
          const int ty = c.FirstY + c.StepY * row;
          const Color want = TexelColor(tx, ty);
          if (got != want && ++wrong <= 3) {
            ADD_FAILURE() << c.Name << ", placement " << placement << ": pixel (" << x << ", " << y << ") is "
                          << ::testing::PrintToString(got) << ", the texel (" << tx << ", " << ty << ") is "
                          << ::testing::PrintToString(want);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Quorvane::Engine
