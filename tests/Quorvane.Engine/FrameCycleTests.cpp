// The canvas frame cycle on the recording device: letterbox viewport, target
// re-creation, Begin/End, blend modes, the shadow texture and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"

namespace Quorvane::Engine {
namespace {

using Testing::RecordingCanvas;

// Checks how a canvas frame becomes device calls and what the canvas keeps or drops between
// frames. Begin points the device at an off-screen target sized to the viewport, drawing goes into
// batches, and End copies the target to the back buffer and then settles clicks and focus. The
// tests read the recorded calls and the canvas's public fields afterwards. Each test builds its
// own canvas, so no state passes from one to the next.
struct ViewportCase {
  int backWidth, backHeight;
  Rectangle viewport;
  float scale;
};

class ViewportTable : public ::testing::TestWithParam<ViewportCase> {};

// The target takes the size of the viewport, not of the back buffer, so the bars are never part of
// it. Scale is the viewport width over the canvas width of 1360.
TEST_P(ViewportTable, LetterboxesAndScalesTheTarget) {
  const ViewportCase c = GetParam();
  RecordingCanvas rc(nullptr, c.backWidth, c.backHeight);
  EXPECT_EQ(rc.canvas.Viewport(), c.viewport);
  rc.canvas.Begin();
  rc.canvas.End();
  EXPECT_EQ(rc.canvas.Target->Width(), c.viewport.Width);
  EXPECT_EQ(rc.canvas.Target->Height(), c.viewport.Height);
  EXPECT_FLOAT_EQ(rc.canvas.Scale, c.scale);
}

// Sizes and bars are cut to whole pixels. For 1920 x 1080 the width is 1080 x 1360 / 860 = 1707.9,
// so 1707, and the left bar is (1920 - 1707) / 2 = 106.5, so 106. For 800 x 600 the height is
// 505.9, so 505, and the top bar is 47.
INSTANTIATE_TEST_SUITE_P(BackBuffers, ViewportTable,
                         ::testing::Values(ViewportCase{1360, 860, {0, 0, 1360, 860}, 1.0f},
                                           ViewportCase{2720, 1720, {0, 0, 2720, 1720}, 2.0f},
                                           ViewportCase{1920, 1080, {106, 0, 1707, 1080}, 1707.0f / 1360.0f},
                                           ViewportCase{800, 600, {0, 47, 800, 505}, 800.0f / 1360.0f},
                                           // Too narrow for the ratio: bars above and below.
                                           ViewportCase{1000, 1000, {0, 184, 1000, 632}, 1000.0f / 1360.0f}));

TEST(FrameCycle, MinimisedWindowKeepsTargetAndScale) {
  RecordingCanvas rc(nullptr, 1920, 1080);
  rc.canvas.Begin();
  rc.canvas.End();
  const Texture2D* target = rc.canvas.Target.get();
  const float scale = rc.canvas.Scale;
  // One side of zero is enough to count as minimised. Comparing the pointer shows that the old
  // target is kept, not replaced by another of equal size.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 500}}) {
    rc.device.SetBackBufferSize(w, h);
    rc.canvas.Begin();
    rc.canvas.End();
    EXPECT_EQ(rc.canvas.Target.get(), target);
    EXPECT_EQ(rc.canvas.Scale, scale);
  }
}

TEST(FrameCycle, BeginDrawsIntoTheTargetAndEndCopiesItIntoTheViewport) {
  RecordingCanvas rc(nullptr, 1920, 1080);
  rc.canvas.Begin();
  rc.canvas.Fill(10, 20, 30, 40, Color(1, 2, 3));
  rc.canvas.End();
  // The checks below go by position, so an extra device call in Begin, Fill or End shifts the
  // indexes and fails the test.
  const auto& records = rc.device.Records;
  // Begin: target, clear to the canvas colour, batch with the canvas scale.
  ASSERT_GE(records.size(), 7u);
  EXPECT_EQ(records[0].Type, DrawRecord::Kind::SetTarget);
  EXPECT_EQ(records[0].Target, rc.canvas.Target.get());
  EXPECT_EQ(records[1].Type, DrawRecord::Kind::Clear);
  EXPECT_EQ(records[1].ClearColor, Color(11, 12, 14));
  EXPECT_EQ(records[2].Type, DrawRecord::Kind::Batch);
  EXPECT_EQ(records[2].Settings.Blend, BlendState::AlphaBlend());
  EXPECT_EQ(records[2].Settings.Sampler, SamplerState::PointClamp());
  // The two axes have slightly different scales, about 1.2551 and 1.2558, because the viewport
  // width was cut to a whole pixel. Using one scale for both would not fill the target exactly.
  EXPECT_FLOAT_EQ(records[2].Settings.Transform.M11, 1707.0f / 1360.0f);
  EXPECT_FLOAT_EQ(records[2].Settings.Transform.M22, 1080.0f / 860.0f);
  EXPECT_EQ(records[3].Sprite.Texture, rc.canvas.Pixel.get());
  // The fill is recorded in canvas units, because the batch transform does the scaling.
  EXPECT_EQ(Testing::Dest(records[3].Sprite), (Rectangle{10, 20, 30, 40}));
  // End: back buffer cleared black, then the target drawn 1:1 at the viewport.
  EXPECT_EQ(records[4].Type, DrawRecord::Kind::SetTarget);
  // A null target stands for the back buffer.
  EXPECT_EQ(records[4].Target, nullptr);
  EXPECT_EQ(records[5].ClearColor, Color::Black());
  EXPECT_EQ(records[6].Type, DrawRecord::Kind::Batch);
  EXPECT_EQ(records[6].Settings.Transform, Matrix::Identity());
  // The exact count guards the last index and shows that End draws a single quad.
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[7].Sprite.Texture, rc.canvas.Target.get());
  EXPECT_EQ(Testing::Dest(records[7].Sprite), (Rectangle{106, 0, 1707, 1080}));
  EXPECT_EQ(records[7].Sprite.Tint, Color::White());
}

TEST(FrameCycle, BeginResetsTheOffset) {
  RecordingCanvas rc;
  rc.canvas.Offset = {5, -120};
  rc.canvas.Begin();
  EXPECT_EQ(rc.canvas.Offset, (Point{0, 0}));
  rc.canvas.End();
}

// Mode 7 shows that a number without a blend of its own falls back to the state of mode 0.
TEST(FrameCycle, SetBlendSwitchesBatchStates) {
  struct Mode {
    int mode;
    const BlendState& blend;
    const SamplerState& sampler;
  };
  const Mode modes[] = {{0, BlendState::AlphaBlend(), SamplerState::PointClamp()},
                        {1, PixelCanvas::MaskWrite(), SamplerState::LinearClamp()},
                        {2, PixelCanvas::MaskedDraw(), SamplerState::PointClamp()},
                        {3, PixelCanvas::Multiply(), SamplerState::LinearClamp()},
                        {7, BlendState::AlphaBlend(), SamplerState::PointClamp()}};
  for (const Mode& m : modes) {
    RecordingCanvas rc;
    rc.canvas.Begin();
    rc.canvas.SetBlend(m.mode);
    rc.canvas.Fill(0, 0, 1, 1, Color::White());
    // Switching back after the fill must not change the state recorded for it, so the check below
    // still sees the tested mode.
    rc.canvas.SetBlend(0);
    rc.canvas.End();
    const auto pixels = rc.device.SpritesOf(rc.canvas.Pixel.get());
    // End draws the target's texture and not the pixel, so the fill is the only match.
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0]->Settings.Blend, m.blend) << "mode " << m.mode;
    EXPECT_EQ(pixels[0]->Settings.Sampler, m.sampler) << "mode " << m.mode;
  }
}

TEST(FrameCycle, BlendModesWriteOnlyTheirChannels) {
  // One and Zero make the source alpha replace the stored alpha, while the colour channels stay
  // untouched.
  EXPECT_EQ(PixelCanvas::MaskWrite().WriteChannels, ColorWriteChannels::Alpha);
  EXPECT_EQ(PixelCanvas::MaskWrite().AlphaSourceBlend, Blend::One);
  EXPECT_EQ(PixelCanvas::MaskWrite().AlphaDestinationBlend, Blend::Zero);
  EXPECT_EQ(PixelCanvas::MaskedDraw().WriteChannels, ColorWriteChannels::Rgb);
  // The alpha left in the target by a mask decides the mix: at 0.25 the source counts for a
  // quarter and the old colour for three quarters. Alpha is not written, so the mask survives for
  // further draws.
  EXPECT_EQ(PixelCanvas::MaskedDraw().ColorSourceBlend, Blend::DestinationAlpha);
  EXPECT_EQ(PixelCanvas::MaskedDraw().ColorDestinationBlend, Blend::InverseDestinationAlpha);
  EXPECT_EQ(PixelCanvas::Multiply().WriteChannels, ColorWriteChannels::Rgb);
  // The source adds nothing itself and only scales what is there: white leaves the target as it
  // was and black turns it black.
  EXPECT_EQ(PixelCanvas::Multiply().ColorSourceBlend, Blend::Zero);
  EXPECT_EQ(PixelCanvas::Multiply().ColorDestinationBlend, Blend::SourceColor);
}

TEST(FrameCycle, UntakenClickIsGoneAfterEnd) {
  RecordingCanvas rc;
  rc.canvas.ClickPending = true;
  rc.canvas.ClickPoint = {10, 10};
  rc.canvas.Begin();
  // The miss leaves the click pending, so it is End that drops it.
  EXPECT_FALSE(rc.canvas.Hit({500, 500, 10, 10}));
  rc.canvas.End();
  EXPECT_FALSE(rc.canvas.ClickPending);
}

TEST(FrameCycle, FocusOnAControlNotDrawnIsDroppedAtEnd) {
  RecordingCanvas rc;
  const Rectangle drawn{100, 100, 50, 20};
  rc.canvas.HasFocus = true;
  rc.canvas.FocusRect = drawn;
  rc.canvas.Begin();
  EXPECT_TRUE(rc.canvas.Focusable(drawn));
  rc.canvas.End();
  EXPECT_TRUE(rc.canvas.HasFocus);
  // End moves this frame's rectangles into LastFocusRects and empties the running list, so the
  // next frame starts afresh.
  EXPECT_EQ(rc.canvas.LastFocusRects, std::vector<Rectangle>{drawn});
  EXPECT_TRUE(rc.canvas.FocusRects.empty());

  rc.canvas.Begin();
  // Only another rectangle is registered this time, so End finds no match for FocusRect and lets
  // the focus go.
  rc.canvas.Focusable({300, 100, 50, 20});
  rc.canvas.End();
  EXPECT_FALSE(rc.canvas.HasFocus);
}

TEST(FrameCycle, ShadowTextureIsASoftBlackEllipse) {
  RecordingCanvas rc;
  std::vector<Color> texels;
  rc.canvas.ShadowTexture->GetData(texels);
  ASSERT_EQ(texels.size(), 64u * 32u);
  // Texels are stored row by row, 64 to a row. With even sides no texel sits on the exact centre;
  // (31, 15) is one of the four around it.
  auto at = [&](int column, int row) { return texels[static_cast<std::size_t>(row) * 64 + column]; };
  EXPECT_EQ(at(31, 15), Color(0, 0, 0, 254));  // darkest in the middle
  EXPECT_EQ(at(0, 0).A, 0);                    // nothing at the corners
  EXPECT_EQ(at(63, 31).A, 0);
  EXPECT_EQ(at(0, 15).A, 0);  // (u, v) = (-0.984, -0.031): just outside the rim
  for (int row = 0; row < 32; ++row) {
    for (int column = 0; column < 64; ++column) {
      // The channels are unsigned, so a sum of zero means that each one is zero.
      EXPECT_EQ(at(column, row).R + at(column, row).G + at(column, row).B, 0);
      // This compares each texel with its half-turn partner, such as (31, 15) with (32, 16), and
      // not with a left-right mirror image.
      EXPECT_EQ(at(column, row), at(63 - column, 31 - row));
    }
  }
  // Fades outward along the middle row.
  for (int column = 32; column < 63; ++column) EXPECT_GE(at(column, 16).A, at(column + 1, 16).A);
}

TEST(FrameCycle, PixelIsOneOpaqueWhiteTexel) {
  RecordingCanvas rc;
  std::vector<Color> texels;
  rc.canvas.Pixel->GetData(texels);
  EXPECT_EQ(texels, std::vector<Color>{Color::White()});
}

// A canvas without a source is valid, but its art and faces are null, so code that uses them must
// check first.
TEST(FrameCycle, CanvasWithoutSourceHasNoArtSkinOrFaces) {
  RecordingCanvas rc;
  EXPECT_EQ(rc.canvas.Art, nullptr);
  EXPECT_TRUE(rc.canvas.Skin.empty());
  EXPECT_EQ(rc.canvas.Regular, nullptr);
  EXPECT_EQ(rc.canvas.Medium, nullptr);
  EXPECT_EQ(rc.canvas.SmallCaps, nullptr);
  EXPECT_EQ(rc.canvas.Scale, 1.0f);
  EXPECT_TRUE(rc.canvas.Active);
  EXPECT_TRUE(rc.canvas.Interactive);
  EXPECT_EQ(rc.canvas.Accent, Color(201, 168, 112));
  EXPECT_EQ(rc.canvas.Ink, Color(229, 220, 198));
  EXPECT_EQ(rc.canvas.DisabledInk, Color(135, 141, 133));
  // No Begin has run here, so the target already exists once the canvas is built.
  EXPECT_EQ(rc.canvas.Target->Width(), 1360);
  EXPECT_EQ(rc.canvas.Target->Height(), 860);
}

TEST(FrameCycle, SavePngWritesTheTargetAtItsSizeAndReportsFileErrors) {
  RecordingCanvas rc(nullptr, 800, 600);
  rc.canvas.Begin();
  rc.canvas.End();
  const auto path = std::filesystem::temp_directory_path() / "quorvane-engine-savepng.png";
  rc.canvas.SavePng(path.string());
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  const DecodedImage image = DecodePng(bytes);
  EXPECT_EQ(image.Width, 800);
  // The picture has the viewport's height of 505, not the window's 600, so the bars are not saved.
  EXPECT_EQ(image.Height, 505);
  std::filesystem::remove(path);
  // The parent folder does not exist, so the file cannot be created, and both ways of saving must
  // report that.
  EXPECT_THROW(rc.canvas.SavePng("/nonexistent-folder/x.png"), std::system_error);
  EXPECT_THROW(PixelCanvas::SaveBackBufferPng(rc.device, "/nonexistent-folder/x.png"), std::system_error);
}

TEST(FrameCycle, ResizeClearsTheFontCache) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr) << "the generated art folder has no fonts: " << Testing::ArtFolder();
  rc.canvas.Begin();
  rc.canvas.Text("HOLD", 10, 10, rc.canvas.Ink);
  rc.canvas.End();
  EXPECT_FALSE(rc.canvas.FontCache.empty());
  EXPECT_GT(rc.canvas.Regular->GlyphCount(), 0u);
  const int pixelsBefore = rc.canvas.Font(rc.canvas.Regular.get(), 18).Font.PixelSize();
  // At scale 1 a size of 18 gives 18 pixels; after the resize below the scale is 2 and the same
  // request gives 36.
  EXPECT_EQ(pixelsBefore, 18);

  rc.device.SetBackBufferSize(2720, 1720);
  rc.canvas.Begin();
  // The cache is checked after Begin, which takes up the new size, and before the Font call below,
  // which asks for a face again.
  EXPECT_TRUE(rc.canvas.FontCache.empty());
  EXPECT_EQ(rc.canvas.Regular->GlyphCount(), 0u);  // the atlas is rasterised again at the new size
  EXPECT_EQ(rc.canvas.Font(rc.canvas.Regular.get(), 18).Font.PixelSize(), 36);
  rc.canvas.End();
}

}  // namespace
}  // namespace Quorvane::Engine
