// Real rendering through SDL_Renderer's OpenGL driver, headless under SDL's
// offscreen video driver (SDL_VIDEODRIVER=offscreen unless set otherwise).
// These tests skip, saying why, only when no OpenGL renderer can be made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"
#include "RealDeviceTest.h"

namespace Quorvane::Engine {
namespace {

// What a frame left in the canvas and the draw calls it took.
struct ReadBack {
  std::vector<Color> Texels;
  int Width = 0;
  std::size_t Calls = 0;
  std::size_t Pages = 0;  // shared texture pages in use
};

class Pixels : public Testing::RealDeviceTest {
 protected:
  std::vector<Color> TargetTexels() const {
    std::vector<Color> texels;
    canvas->Target->GetData(texels);
    return texels;
  }
  Color TargetAt(const std::vector<Color>& texels, int x, int y) const {
    return texels[static_cast<std::size_t>(y) * canvas->Target->Width() + x];
  }
  std::vector<Color> BackBuffer() const {
    std::vector<Color> colors;
    device->GetBackBufferData(colors);
    return colors;
  }
  Color BackAt(const std::vector<Color>& colors, int x, int y) const {
    return colors[static_cast<std::size_t>(y) * device->BackBufferWidth() + x];
  }

  // Two frames of EveryKindOfDraw with the shipped art on the open device (the
  // first rasterises the glyphs); the second's texels and calls.
  ReadBack DrawEveryKind();
};

void ExpectNear(Color got, Color want, int tolerance, const std::string& what) {
  const bool near = std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
                    std::abs(got.B - want.B) <= tolerance && std::abs(got.A - want.A) <= tolerance;
  EXPECT_TRUE(near) << what << ": got " << ::testing::PrintToString(got) << ", want " << ::testing::PrintToString(want);
}

#define OPEN_OR_SKIP(w, h, ...)          \
  Open(w, h __VA_OPT__(, ) __VA_ARGS__); \
  if (IsSkipped()) return;               \
  ASSERT_NE(canvas, nullptr)

TEST_F(Pixels, TheFourBlendModes) {
  OPEN_OR_SKIP(1360, 860);
  PixelCanvas& c = *canvas;
  const Color base(100, 150, 200);
  c.Begin();
  for (int i = 0; i < 5; ++i) c.Fill(i * 100, 0, 90, 90, base);
  // 0: premultiplied alpha. Half-transparent black halves; (64, 0, 0, 128) adds its colour.
  c.Fill(0, 0, 90, 90, Color(0, 0, 0, 128));
  c.Fill(100, 0, 90, 90, Color(64, 0, 0, 128));
  // 1: only alpha is written, and it is the source's.
  c.SetBlend(1);
  c.Fill(200, 0, 90, 90, Color(255, 255, 255, 77));
  c.Fill(300, 0, 90, 90, Color(0, 0, 0, 77));
  c.Fill(400, 0, 90, 90, Color(0, 0, 0, 77));
  // 2: colour = source x destination alpha + destination x (1 - destination alpha); alpha kept.
  c.SetBlend(2);
  c.Fill(300, 0, 90, 90, Color(250, 0, 0));
  // 3: colour = destination x source colour; alpha kept.
  c.SetBlend(3);
  c.Fill(400, 0, 90, 90, Color(128, 255, 64));
  c.Fill(500, 0, 90, 90, Color(128, 255, 64));
  c.SetBlend(0);
  c.End();
  const auto t = TargetTexels();
  ExpectNear(TargetAt(t, 45, 45), Color(50, 75, 100, 255), 1, "mode 0, black at half alpha");
  ExpectNear(TargetAt(t, 145, 45), Color(114, 75, 100, 255), 1, "mode 0, premultiplied red");
  ExpectNear(TargetAt(t, 245, 45), Color(100, 150, 200, 77), 0, "mode 1 keeps colour, writes alpha");
  ExpectNear(TargetAt(t, 345, 45), Color(145, 105, 140, 77), 2, "mode 2 draws through the alpha");
  ExpectNear(TargetAt(t, 445, 45), Color(50, 150, 50, 77), 1, "mode 3 multiplies, keeps alpha");
  ExpectNear(TargetAt(t, 545, 45), Color(6, 12, 4, 255), 1,
             "mode 3 over the clear colour: (11, 12, 14) x (0.5, 1, 0.25)");
  ExpectNear(TargetAt(t, 1000, 500), Color(11, 12, 14, 255), 0, "clear colour");
}

TEST_F(Pixels, DrawingThroughAMask) {
  OPEN_OR_SKIP(1360, 860);
  PixelCanvas& c = *canvas;
  const Rectangle area{100, 100, 256, 128};
  c.Begin();
  c.Fill(area.X, area.Y, area.Width, area.Height, Color(30, 60, 90));
  c.SetBlend(1);
  c.Fill(area.X, area.Y, area.Width, area.Height, Color::Transparent());
  c.Draw(c.ShadowTexture.get(), area);  // the mask: an ellipse, opaque in the middle
  c.SetBlend(2);
  c.Fill(area.X, area.Y, area.Width, area.Height, Color(240, 200, 40));
  c.SetBlend(1);
  c.Fill(area.X, area.Y, area.Width, area.Height, Color::White());
  c.SetBlend(0);
  c.End();
  const auto t = TargetTexels();
  ExpectNear(TargetAt(t, 228, 164), Color(240, 200, 40, 255), 3, "material where the mask is opaque");
  ExpectNear(TargetAt(t, 101, 101), Color(30, 60, 90, 255), 0, "what lay beneath outside the mask");
  const Color between = TargetAt(t, 150, 164);
  EXPECT_GT(between.R, 30);
  EXPECT_LT(between.R, 240);
  EXPECT_EQ(between.A, 255) << "the alpha is restored";
}

// A mask texture (one byte a texel on this device) reads back as its colours
// and draws exactly as the ordinary texture of those colours: scaled, mirrored
// and linearly sampled, as the ground draws its masks (a coverage mask written
// into the destination alpha, a grey one multiplied into the colour).
TEST_F(Pixels, MaskTexturesDrawExactlyAsTheirColours) {
  OPEN_OR_SKIP(1360, 860);
  PixelCanvas& c = *canvas;
  const int w = 97;  // rows of an odd length
  const int h = 61;
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      levels[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>((x * 37 + y * y * 11) % 256);
  }
  for (const MaskFormat format : {MaskFormat::Coverage, MaskFormat::Grey}) {
    std::unique_ptr<Texture2D> mask = device->CreateMaskTexture(w, h, format);
    mask->SetMaskData(mask->Bounds(), levels);
    std::vector<Color> colors(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) colors[i] = MaskColor(format, levels[i]);
    std::vector<Color> read;
    mask->GetData(read);
    EXPECT_TRUE(read == colors) << "read back as its colours";
    std::unique_ptr<Texture2D> plain = device->CreateTexture(w, h);
    plain->SetData(colors);

    std::vector<Color> shots[2];
    for (int i = 0; i < 2; ++i) {
      const Texture2D* texture = i == 0 ? mask.get() : plain.get();
      c.Begin();
      c.Fill(0, 0, 1360, 860, Color(120, 160, 200));
      c.SetBlend(format == MaskFormat::Coverage ? 1 : 3);
      c.Draw(texture, Rectangle{103, 77, 431, 263}, std::nullopt, SpriteEffects::FlipHorizontally);
      if (format == MaskFormat::Coverage) {
        c.SetBlend(2);
        c.Fill(0, 0, 1360, 860, Color(240, 200, 40));
      }
      c.SetBlend(0);
      c.End();
      shots[i] = TargetTexels();
    }
    ASSERT_EQ(shots[0].size(), shots[1].size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
    EXPECT_EQ(differing, 0u) << (format == MaskFormat::Coverage ? "coverage" : "grey");
    EXPECT_NE(TargetAt(shots[0], 300, 200), Color(120, 160, 200)) << "the mask was drawn";
  }
}

TEST_F(Pixels, ASamplerChangeDoesNotReachDrawsQueuedBeforeIt) {
  OPEN_OR_SKIP(1360, 860);
  PixelCanvas& c = *canvas;
  auto stripes = device->CreateTexture(2, 1);
  const Color texels[2] = {Color::Black(), Color::White()};
  stripes->SetData(texels);
  c.Begin();
  c.Fill(0, 200, 400, 50, Color::White());
  c.Draw(stripes.get(), Rectangle{0, 100, 200, 50});  // point sampling: two hard halves
  c.SetBlend(3);                                      // linear sampling of the same texture
  c.Draw(stripes.get(), Rectangle{0, 200, 200, 50});
  c.SetBlend(0);
  c.End();
  const auto t = TargetTexels();
  ExpectNear(TargetAt(t, 60, 125), Color::Black(), 0, "point-sampled left half");
  ExpectNear(TargetAt(t, 140, 125), Color::White(), 0, "point-sampled right half");
  const Color blended = TargetAt(t, 100, 225);
  EXPECT_GT(blended.R, 60) << "linear sampling blends the two texels";
  EXPECT_LT(blended.R, 200);
}

TEST_F(Pixels, LetterboxBarsAreBlack) {
  struct Case {
    int w, h;
    Rectangle viewport;
  };
  for (const Case& k : {Case{1920, 1080, {106, 0, 1707, 1080}}, Case{800, 600, {0, 47, 800, 505}}}) {
    OPEN_OR_SKIP(k.w, k.h);
    PixelCanvas& c = *canvas;
    c.Begin();
    c.Fill(0, 0, PixelCanvas::Width, PixelCanvas::Height, Color(200, 50, 50));
    c.End();
    ASSERT_EQ(c.Target->Width(), k.viewport.Width);
    ASSERT_EQ(c.Target->Height(), k.viewport.Height);
    const auto b = BackBuffer();
    const Rectangle v = k.viewport;
    const int midX = v.X + v.Width / 2, midY = v.Y + v.Height / 2;
    ExpectNear(BackAt(b, midX, midY), Color(200, 50, 50), 0, "canvas");
    ExpectNear(BackAt(b, v.X, v.Y), Color(200, 50, 50), 0, "first canvas pixel");
    ExpectNear(BackAt(b, v.Right() - 1, v.Bottom() - 1), Color(200, 50, 50), 0, "last canvas pixel");
    if (v.X > 0) {
      ExpectNear(BackAt(b, v.X - 1, midY), Color::Black(), 0, "left bar");
      ExpectNear(BackAt(b, v.Right(), midY), Color::Black(), 0, "right bar");
    }
    if (v.Y > 0) {
      ExpectNear(BackAt(b, midX, v.Y - 1), Color::Black(), 0, "bar above");
      ExpectNear(BackAt(b, midX, v.Bottom()), Color::Black(), 0, "bar below");
    }
    TearDown();
  }
}

TEST_F(Pixels, TheTargetIsRecreatedWhenTheWindowChangesSize) {
  OPEN_OR_SKIP(1360, 860);
  PixelCanvas& c = *canvas;
  c.Begin();
  c.End();
  ASSERT_EQ(c.Target->Width(), 1360);
  // SDL's offscreen driver keeps the drawable it made for OpenGL, so the window
  // only shrinks here; the viewport follows the window's new size.
  window->SetClientSize(800, 600);
  c.Begin();
  c.Fill(680, 430, 680, 430, Color::White());  // the canvas's lower right quarter
  c.End();
  EXPECT_EQ(c.Target->Width(), 800);
  EXPECT_EQ(c.Target->Height(), 505);
  EXPECT_FLOAT_EQ(c.Scale, 800.0f / 1360.0f);
  const auto t = TargetTexels();
  ExpectNear(TargetAt(t, 398, 250), Color(11, 12, 14), 0, "left of and above the quarter");
  ExpectNear(TargetAt(t, 401, 253), Color::White(), 0, "inside the quarter, scaled");
  ExpectNear(TargetAt(t, 799, 504), Color::White(), 0, "last target pixel");
}

TEST_F(Pixels, BothScreenshots) {
  OPEN_OR_SKIP(1920, 1080);
  PixelCanvas& c = *canvas;
  c.Begin();
  c.Fill(0, 0, 680, 860, Color(20, 120, 220));
  c.End();
  const auto folder = std::filesystem::temp_directory_path();
  const auto canvasShot = folder / "quorvane-engine-canvas.png";
  const auto backShot = folder / "quorvane-engine-backbuffer.png";
  c.SavePng(canvasShot.string());
  PixelCanvas::SaveBackBufferPng(*device, backShot.string());
  auto read = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return DecodePng(bytes);
  };
  const DecodedImage canvasImage = read(canvasShot);
  const DecodedImage backImage = read(backShot);
  std::filesystem::remove(canvasShot);
  std::filesystem::remove(backShot);
  auto at = [](const DecodedImage& image, int x, int y) {
    const std::uint8_t* p = image.Pixels.data() + (static_cast<std::size_t>(y) * image.Width + x) * 4;
    return Color(p[0], p[1], p[2], p[3]);
  };
  // The canvas at the letterbox size, not 1360 x 860.
  EXPECT_EQ(canvasImage.Width, 1707);
  EXPECT_EQ(canvasImage.Height, 1080);
  ExpectNear(at(canvasImage, 10, 10), Color(20, 120, 220), 0, "canvas shot, left half");
  ExpectNear(at(canvasImage, 1700, 1000), Color(11, 12, 14), 0, "canvas shot, right half");
  EXPECT_EQ(backImage.Width, 1920);
  EXPECT_EQ(backImage.Height, 1080);
  ExpectNear(at(backImage, 50, 500), Color::Black(), 0, "back-buffer shot, left bar");
  ExpectNear(at(backImage, 116, 500), Color(20, 120, 220), 0, "back-buffer shot, canvas");
  ExpectNear(at(backImage, 1800, 500), Color(11, 12, 14), 0, "back-buffer shot, canvas right");
}

// The canvas shot reads the target a band of rows at a time: its file holds
// every texel the whole target reads back, at an odd width too; GetRows gives
// the same rows as GetData, a last short band included.
TEST_F(Pixels, TheCanvasShotHoldsEveryTexelOfTheTarget) {
  OPEN_OR_SKIP(1920, 1080);
  PixelCanvas& c = *canvas;
  c.Begin();
  for (int i = 0; i < 40; ++i) {
    c.Fill(i * 31 % 1300, i * 53 % 800, 17 + i, 9 + 2 * i, Color(i * 6, 255 - i * 5, i * 11 % 256, 128 + i * 3));
  }
  c.Line({3, 7}, {1357, 851}, Color(250, 240, 10), 3);
  c.End();
  const std::vector<Color> texels = TargetTexels();
  const int w = c.Target->Width();
  ASSERT_EQ(w % 2, 1) << "the letterbox width of 1920 x 1080";
  std::vector<Color> rows;
  for (const auto& [top, count] : {std::pair{0, 1}, std::pair{0, 64}, std::pair{517, 3}, std::pair{1040, 40}}) {
    c.Target->GetRows(top, count, rows);
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), texels.begin() + static_cast<std::ptrdiff_t>(top) * w) &&
                rows.size() == static_cast<std::size_t>(count) * w)
        << "rows " << top << " + " << count;
  }
  EXPECT_THROW(c.Target->GetRows(1070, 11, rows), std::invalid_argument);
  const auto shot = std::filesystem::temp_directory_path() / "quorvane-engine-canvas-bands.png";
  c.SavePng(shot.string());
  std::ifstream file(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  std::filesystem::remove(shot);
  const DecodedImage image = DecodePng(bytes);
  ASSERT_EQ(image.Width, w);
  ASSERT_EQ(image.Height, c.Target->Height());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < texels.size(); ++i) {
    const std::uint8_t* p = image.Pixels.data() + i * 4;
    wrong += Color(p[0], p[1], p[2], p[3]) != texels[i];
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(Pixels, TextIsDrawnWithTheShippedFaces) {
  OPEN_OR_SKIP(1360, 860);
  canvas = std::make_unique<PixelCanvas>(*device, Testing::ShippedArt(), false);
  ASSERT_NE(canvas->Regular, nullptr);
  PixelCanvas& c = *canvas;
  c.Begin();
  c.Text("HOLD THE LINE", 20, 20, Color::White(), 3);
  c.Panel(20, 100, 200, 100);
  c.End();
  const auto t = TargetTexels();
  int lit = 0;
  for (int y = 20; y < 50; ++y)
    for (int x = 20; x < 300; ++x) lit += TargetAt(t, x, y).R > 128 ? 1 : 0;
  EXPECT_GT(lit, 100) << "glyph pixels";
  EXPECT_NE(TargetAt(t, 120, 150), Color(11, 12, 14)) << "the skin's panel";
}

// A line drawn at the same place in the same colours on two frames in a row is
// drawn from the third frame on from the text-run atlas, one quad a line. Its
// glyphs and shadow composited there first and then onto the canvas give the
// canvas the pixels of the glyphs drawn onto it directly, to a rounding step
// where a glyph's rim meets its shadow; a line that moves draws its glyphs again.
TEST_F(Pixels, KeptTextRunsGiveTheGlyphsPixels) {
  const std::pair<int, int> sizes[] = {{1360, 860}, {1000, 700}};
  for (const auto& [width, height] : sizes) {
    OPEN_OR_SKIP(width, height);
    canvas = std::make_unique<PixelCanvas>(*device, Testing::ShippedArt(), false);
    ASSERT_NE(canvas->Regular, nullptr);
    PixelCanvas& c = *canvas;
    int shift = 0;
    const auto frame = [&] {
      c.Begin();
      c.Panel(20, 20, 760, 300);
      c.Fill(420, 40, 200, 200, Color(200, 60, 40));
      c.Text("ORDERS", 40 + shift, 36, c.Accent, 3);
      c.TextWithin("Hold the line: 12 of 60 ready", 40, 90, c.Ink, 1, 600, true);
      c.TextWithin("Zone 2 held: Ilsa drove back the ironhides.\nNEXT WAVE 10387:22", 380, 130, c.Ink, 2, 380, true);
      c.End();
    };
    frame();
    const std::vector<Color> direct = TargetTexels();
    frame();
    frame();
    const std::vector<Color> kept = TargetTexels();
    int runs = 0;
    for (const auto& [key, run] : c.TextRuns) runs += run.Kept ? 1 : 0;
    EXPECT_EQ(runs, 4) << "every line of the three texts";
    ASSERT_EQ(direct.size(), kept.size());
    int differing = 0;
    int step = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) {
      const int d = std::max({std::abs(direct[i].R - kept[i].R), std::abs(direct[i].G - kept[i].G),
                              std::abs(direct[i].B - kept[i].B), std::abs(direct[i].A - kept[i].A)});
      differing += d > 0 ? 1 : 0;
      step = std::max(step, d);
    }
    EXPECT_LE(step, 1) << "window " << width << " x " << height << ": " << differing << " pixels differ";

    shift = 1;  // the capital line moves: drawn from its glyphs, not from the atlas
    frame();
    EXPECT_NE(TargetTexels(), kept);
    TearDown();
  }
}

// --- Shared texture pages and merged draws --------------------------------------

// A scene with every kind of texture and blend the canvas uses: skin frames,
// text in the three faces, fills and lines, sprites flipped and turned (also
// sampled linearly, in mode 1), a mask, a multiplied shade and the shadow.
// Seven batches, so eight calls with the copy into the back buffer.
void EveryKindOfDraw(PixelCanvas& c, const Texture2D& sprite) {
  c.Panel(20, 20, 500, 300, false);
  c.Text("ORDERS", 40, 36, c.Accent, 3);
  c.Text("HP 12 / 60, DON'T WAIT", 40, 80, c.Ink, 1);
  c.Button("HOLD THE LINE", 40, 120, 200, 40);
  c.Bar(40, 180, 300, 12, 0.4, "health");
  for (int i = 0; i < 12; ++i) {
    c.Sprite(&sprite, {60.0f + 37.0f * static_cast<float>(i), 290.0f}, 1.0f + 0.25f * static_cast<float>(i % 3),
             Color(255, 255, 255, 200), (i & 1) != 0);
    c.Fill(40 + 37 * i, 300, 30, 8, Color(30 + 15 * i, 80, 60));
  }
  c.Line({600, 40}, {900, 260}, c.Accent, 3);
  c.Draw(&sprite, {700, 400}, {3.3f, 2.1f}, 0.6f);
  const Rectangle mask{600, 300, 300, 180};
  c.SetBlend(1);
  c.Fill(mask.X, mask.Y, mask.Width, mask.Height, Color::Transparent());
  c.Draw(c.ShadowTexture.get(), mask);
  c.Draw(&sprite, {1000, 400}, {5.0f, 5.0f}, 0.3f);
  c.SetBlend(2);
  for (int x = 0; x < mask.Width; x += 30) c.Fill(mask.X + x, mask.Y, 15, mask.Height, Color(220, 60, 40));
  c.SetBlend(1);
  c.Fill(mask.X, mask.Y, mask.Width, mask.Height, Color::White());
  c.SetBlend(0);
  c.Fill(950, 500, 300, 100, Color::White());
  c.SetBlend(3);
  c.Fill(1100, 500, 150, 100, Color(128, 200, 64));
  c.SetBlend(0);
  c.Shadow({1100, 700}, 240, 70, 0.6f);
  c.Text("Body text under the shade", 950, 620, c.Ink, 2);
}

std::unique_ptr<Texture2D> Figure(GraphicsDevice& device) {
  // 24 x 36 premultiplied texels: a colour ramp with a transparent rim.
  std::vector<Color> texels(24 * 36, Color::Transparent());
  for (int y = 2; y < 34; ++y) {
    for (int x = 2; x < 22; ++x) texels[static_cast<std::size_t>(y) * 24 + x] = Color(10 * x, 7 * y, 120, 255);
  }
  auto texture = device.CreateTexture(24, 36);
  texture->SetData(texels);
  return texture;
}

ReadBack Pixels::DrawEveryKind() {
  ReadBack shot;
  canvas = std::make_unique<PixelCanvas>(*device, Testing::ShippedArt(), false);
  if (!canvas->Regular) {
    ADD_FAILURE() << "no fonts in " << Testing::ArtFolder();
    return shot;
  }
  const auto sprite = Figure(*device);
  canvas->Begin();
  EveryKindOfDraw(*canvas, *sprite);
  canvas->End();
  const std::size_t before = device->DrawCalls();
  canvas->Begin();
  EveryKindOfDraw(*canvas, *sprite);
  canvas->End();
  shot.Calls = device->DrawCalls() - before;
  shot.Texels = TargetTexels();
  shot.Width = canvas->Target->Width();
  shot.Pages = device->PageCount();
  canvas.reset();
  return shot;
}

// Merging consecutive quads into one call changes how many calls reach SDL,
// never what is drawn: the same quads one call each give the same texels.
TEST_F(Pixels, MergedDrawsGiveTheSamePixels) {
  const std::pair<int, int> sizes[] = {{1360, 860}, {1000, 700}};
  for (const auto& [width, height] : sizes) {
    ReadBack shots[2];
    for (int merged = 0; merged < 2; ++merged) {
      SdlDeviceOptions options;
      options.MergeDraws = merged == 1;
      OPEN_OR_SKIP(width, height, options);
      shots[merged] = DrawEveryKind();
      TearDown();
    }
    EXPECT_EQ(shots[0].Texels, shots[1].Texels) << "window " << width << " x " << height;
    EXPECT_EQ(shots[1].Calls, 8u) << "one call per batch: every texture shares one page";
    EXPECT_GT(shots[0].Calls, 100u) << "one call per quad";
  }
}

// Shared pages change where texels lie, not what is drawn. Where a sampling
// point falls exactly on the edge between two texels of a scaled texture, its
// place on a page may tip it to the other texel: that pixel then holds a
// neighbour's colour (or, sampled linearly, differs by a rounding step).
// Anything else is a fault: a wrong texel, a border that bleeds, a changed
// order or blend.
TEST_F(Pixels, SharedPagesGiveTheSamePixels) {
  ReadBack shots[2];
  for (int shared = 0; shared < 2; ++shared) {
    SdlDeviceOptions options;
    options.SharedPages = shared == 1;
    OPEN_OR_SKIP(1360, 860, options);
    shots[shared] = DrawEveryKind();
    TearDown();
  }
  const std::vector<Color>& plain = shots[0].Texels;
  const std::vector<Color>& paged = shots[1].Texels;
  ASSERT_EQ(plain.size(), paged.size());
  const int width = shots[0].Width;
  const int rows = static_cast<int>(plain.size()) / width;
  std::size_t tipped = 0;
  int faults = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (plain[i] == paged[i]) continue;
      ++tipped;
      const Color a = plain[i];
      const Color b = paged[i];
      bool explained =
          std::abs(a.R - b.R) <= 2 && std::abs(a.G - b.G) <= 2 && std::abs(a.B - b.B) <= 2 && std::abs(a.A - b.A) <= 2;
      for (int dy = -1; dy <= 1 && !explained; ++dy) {
        for (int dx = -1; dx <= 1 && !explained; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < width && ny < rows) {
            explained = plain[static_cast<std::size_t>(ny) * width + nx] == b;
          }
        }
      }
      if (!explained && ++faults <= 10) {
        ADD_FAILURE() << "texel (" << x << ", " << y << ") is " << ::testing::PrintToString(b) << " on a shared page, "
                      << ::testing::PrintToString(a) << " on its own";
      }
    }
  }
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(shots[1].Pages, 1u);
  EXPECT_EQ(shots[0].Pages, 0u);
  EXPECT_LT(tipped, plain.size() / 100);
  EXPECT_GT(shots[0].Calls, 4 * shots[1].Calls) << "texture changes cost calls without shared pages";
}

// A texture released from a page leaves room that a later one takes; a page
// goes with its last texture.
TEST_F(Pixels, PagesReuseTheRoomOfReleasedTextures) {
  OPEN_OR_SKIP(1360, 860);
  canvas.reset();
  const std::size_t pages = device->PageCount();
  std::vector<std::unique_ptr<Texture2D>> textures;
  for (int i = 0; i < 12; ++i) textures.push_back(device->CreateTexture(SdlGraphicsDevice::MaxPagedSize, 500));
  const std::size_t full = device->PageCount();
  EXPECT_GT(full, pages);
  for (int round = 0; round < 5; ++round) {
    textures.resize(6);
    for (int i = 0; i < 6; ++i) textures.push_back(device->CreateTexture(SdlGraphicsDevice::MaxPagedSize, 500));
    EXPECT_EQ(device->PageCount(), full) << "round " << round;
  }
  // Textures read back what they were given, wherever they lie.
  std::vector<Color> texels(static_cast<std::size_t>(SdlGraphicsDevice::MaxPagedSize) * 500);
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = Color(i % 251, i % 241, i % 239, 255);
  textures.back()->SetData(texels);
  std::vector<Color> back;
  textures.back()->GetData(back);
  EXPECT_EQ(back, texels);
  textures.clear();
  EXPECT_EQ(device->PageCount(), 0u);
  const auto large = device->CreateTexture(SdlGraphicsDevice::MaxPagedSize + 1, 8);
  EXPECT_EQ(device->PageCount(), 0u) << "larger textures stand alone";
}

// Texels of their own for test textures: every texel differs from its
// neighbours, so a texel read from the wrong place shows.
std::vector<Color> Ramp(int width, int height, int seed) {
  std::vector<Color> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int a = 128 + (x * 7 + y * 3 + seed) % 128;
      texels[static_cast<std::size_t>(y) * width + x] =
          Color((x * 29 + seed) % a, (y * 17 + seed * 5) % a, (x * y + seed) % a, a);
    }
  }
  return texels;
}

// Six textures of ramps, of sizes from 5 x 3 to 120 x 88.
std::vector<std::unique_ptr<Texture2D>> RampTextures(GraphicsDevice& device) {
  std::vector<std::unique_ptr<Texture2D>> textures;
  for (int i = 0; i < 6; ++i) {
    const int w = 5 + 23 * i;
    const int h = 3 + 17 * i;
    textures.push_back(device.CreateTexture(w, h));
    textures.back()->SetData(Ramp(w, h, i));
  }
  return textures;
}

// Many quads into the canvas and into a layer: textures scaled, mirrored and
// sampled linearly and by point, fills across the whole target, each blend.
void ManyQuads(PixelCanvas& c, const std::vector<std::unique_ptr<Texture2D>>& textures) {
  auto layer = c.CreateLayer();
  c.BeginLayer(*layer);
  for (int i = 0; i < 900; ++i) {
    const Texture2D* t = textures[static_cast<std::size_t>(i) % textures.size()].get();
    c.Draw(t, Rectangle{(i * 37) % 1300, (i * 53) % 800, 13 + i % 90, 9 + i % 70}, std::nullopt,
           i % 3 == 0 ? SpriteEffects::FlipHorizontally : SpriteEffects::None);
  }
  c.EndLayer();
  c.Fill(0, 0, 1360, 860, Color(40, 50, 60));
  c.DrawLayer(*layer, Rectangle{0, 0, 1360, 860});
  for (int mode : {3, 0, 1, 2, 0}) {
    c.SetBlend(mode);
    for (int i = 0; i < 400; ++i) {
      const Texture2D* t = textures[static_cast<std::size_t>(i * 7) % textures.size()].get();
      c.Draw(t, Rectangle{(i * 71 + mode) % 1200, (i * 31) % 700, 40 + i % 160, 30 + i % 120});
      if (i % 100 == 0) c.Fill(0, 0, 1360, 860, Color(200, 100, 50, 40));
    }
  }
  c.SetBlend(0);
}

// Telling the driver to draw what it has queued changes when it draws, never
// what: the same drawing flushed after every quad, after a few, or only at
// target switches gives the same texels.
TEST_F(Pixels, DriverFlushesGiveTheSamePixels) {
  struct Shot {
    std::vector<Color> Texels;
    std::size_t Flushes = 0;
  };
  const int budgets[] = {0, 1, 37, SdlDeviceOptions{}.FlushBudget};
  std::vector<Shot> shots;
  for (const int budget : budgets) {
    SdlDeviceOptions options;
    options.FlushBudget = budget;
    OPEN_OR_SKIP(1360, 860, options);
    std::vector<std::unique_ptr<Texture2D>> textures = RampTextures(*device);
    canvas->Begin();
    ManyQuads(*canvas, textures);
    canvas->End();
    shots.push_back(Shot{TargetTexels(), device->DriverFlushes()});
    textures.clear();
    TearDown();
  }
  EXPECT_EQ(shots[0].Flushes, 0u) << "no budget: the driver draws at target switches only";
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GT(shots[i].Flushes, 0u) << "budget " << budgets[i];
    EXPECT_TRUE(shots[i].Texels == shots[0].Texels) << "budget " << budgets[i];
  }
}

// SDL's fixed-function path draws what its shaders draw, and waiting for the
// driver at each flush changes when it draws, never what: many quads in each
// blend, both mask forms as the ground draws them, and textures made between
// textured draws of one frame (making a texture must not leave the draws
// after it untextured).
TEST_F(Pixels, TheFixedFunctionPathAndWaitingDrawAsTheShaders) {
  struct Setting {
    bool Shaders;
    bool Wait;
  };
  const Setting settings[] = {{true, false}, {false, false}, {false, true}, {true, true}};
  std::vector<std::vector<Color>> shots;
  for (const Setting& setting : settings) {
    SdlDeviceOptions options;
    options.DriverShaders = setting.Shaders;
    options.WaitForDriver = setting.Wait;
    options.FlushBudget = 97;
    OPEN_OR_SKIP(1360, 860, options);
    std::vector<std::unique_ptr<Texture2D>> textures = RampTextures(*device);
    const int w = 97;
    const int h = 61;
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>((i * 37 + i / 7) % 256);
    canvas->Begin();
    ManyQuads(*canvas, textures);
    for (const MaskFormat format : {MaskFormat::Coverage, MaskFormat::Grey}) {
      std::unique_ptr<Texture2D> mask = device->CreateMaskTexture(w, h, format);
      mask->SetMaskData(mask->Bounds(), levels);
      canvas->SetBlend(format == MaskFormat::Coverage ? 1 : 3);
      canvas->Draw(mask.get(), Rectangle{103, 77, 431, 263}, std::nullopt, SpriteEffects::FlipHorizontally);
      if (format == MaskFormat::Coverage) {
        canvas->SetBlend(2);
        canvas->Draw(textures[5].get(), Rectangle{0, 0, 700, 500});
      }
      canvas->SetBlend(0);
      canvas->Draw(textures[4].get(), Rectangle{600, 400, 90, 70});
    }
    // A texture on the page, one of its own (too wide for a page) and a layer.
    for (const int width : {31, SdlGraphicsDevice::MaxPagedSize + 1}) {
      canvas->Draw(textures[3].get(), Rectangle{900, 600, 80, 60});
      auto late = device->CreateTexture(width, 29);
      late->SetData(Ramp(width, 29, width));
      canvas->Draw(textures[2].get(), Rectangle{1000, 600, 80, 60});
      canvas->Draw(late.get(), Rectangle{900, width == 31 ? 700 : 760, 400, 60});
      textures.push_back(std::move(late));
    }
    canvas->Draw(textures[1].get(), Rectangle{1100, 600, 80, 60});
    auto layer = canvas->CreateLayer();
    canvas->Draw(textures[1].get(), Rectangle{1200, 600, 80, 60});
    canvas->End();
    shots.push_back(TargetTexels());
    textures.clear();
    TearDown();
  }
  for (std::size_t i = 1; i < shots.size(); ++i) {
    std::size_t differing = 0;
    for (std::size_t k = 0; k < shots[0].size() && k < shots[i].size(); ++k) differing += shots[0][k] != shots[i][k];
    EXPECT_EQ(shots[i].size(), shots[0].size());
    EXPECT_EQ(differing, 0u) << "shaders " << settings[i].Shaders << ", waiting " << settings[i].Wait;
  }
}

// A page that starts short and grows keeps every texture where a page made
// at its full size would put it: textures placed before and after each
// growth read back their texels and draw the same pixels, scaled and
// sampled linearly, as on the full page.
TEST_F(Pixels, AGrowingPageDrawsAsAPageMadeFull) {
  struct Shot {
    std::vector<std::vector<Color>> Frames;
    std::vector<std::size_t> PageTexels;  // after each round of new textures
  };
  Shot shots[2];
  for (int growing = 0; growing < 2; ++growing) {
    SdlDeviceOptions options;
    options.FirstPageHeight = growing == 1 ? 16 : SdlGraphicsDevice::PageSize;
    OPEN_OR_SKIP(1360, 860, options);
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<std::vector<Color>> given;
    // Rounds of textures, the last ones tall enough to take rows far down.
    const std::pair<int, int> rounds[][3] = {{{1, 1}, {31, 7}, {64, 32}},
                                             {{200, 90}, {97, 61}, {12, 250}},
                                             {{SdlGraphicsDevice::MaxPagedSize, 300}, {300, 500}, {5, 5}},
                                             {{SdlGraphicsDevice::MaxPagedSize, 500}, {400, 480}, {450, 470}}};
    int seed = 0;
    for (const auto& round : rounds) {
      for (const auto& [w, h] : round) {
        textures.push_back(device->CreateTexture(w, h));
        given.push_back(Ramp(w, h, ++seed));
        textures.back()->SetData(given.back());
      }
      shots[growing].PageTexels.push_back(device->PageTexels());
      canvas->Begin();
      canvas->Fill(0, 0, 1360, 860, Color(90, 30, 60));
      for (std::size_t i = 0; i < textures.size(); ++i) {
        const int x = static_cast<int>(i % 4) * 330;
        const int y = static_cast<int>(i / 4) * 280;
        canvas->SetBlend(i % 2 == 0 ? 3 : 0);  // linear, then point sampling
        canvas->Draw(textures[i].get(), Rectangle{x + 3, y + 5, 317, 263}, std::nullopt,
                     i % 3 == 0 ? SpriteEffects::FlipHorizontally : SpriteEffects::None);
      }
      canvas->SetBlend(0);
      canvas->End();
      shots[growing].Frames.push_back(TargetTexels());
    }
    for (std::size_t i = 0; i < textures.size(); ++i) {
      std::vector<Color> back;
      textures[i]->GetData(back);
      EXPECT_TRUE(back == given[i]) << "texture " << i << (growing == 1 ? " on the growing page" : "");
    }
    textures.clear();
    TearDown();
  }
  const std::vector<std::size_t>& grown = shots[1].PageTexels;
  EXPECT_LT(grown.front(), shots[0].PageTexels.front()) << "the page starts short";
  EXPECT_GT(grown.back(), grown.front()) << "and grew";
  ASSERT_EQ(shots[0].Frames.size(), shots[1].Frames.size());
  for (std::size_t i = 0; i < shots[0].Frames.size(); ++i) {
    EXPECT_TRUE(shots[0].Frames[i] == shots[1].Frames[i]) << "after round " << i;
  }
}

// --- The window --------------------------------------------------------------------

// A new client size re-centres the window on its display; a window larger
// than the display keeps its top-left corner on it.
TEST_F(Pixels, TheWindowIsCentredWhenItsSizeChanges) {
  OPEN_OR_SKIP(1360, 860);
  const Rectangle display = window->DisplayBounds();
  ASSERT_GT(display.Width, 0);
  const std::pair<int, int> sizes[] = {{display.Width / 2, display.Height / 2}, {300, 200}, {display.Width + 50, 100}};
  for (const auto& [width, height] : sizes) {
    window->SetClientSize(width, height);
    const Rectangle bounds = window->ClientBounds();
    EXPECT_EQ(bounds.Width, width);
    EXPECT_EQ(bounds.X, display.X + std::max(0, (display.Width - width) / 2)) << width << " x " << height;
    EXPECT_EQ(bounds.Y, display.Y + std::max(0, (display.Height - height) / 2)) << width << " x " << height;
  }
}

}  // namespace
}  // namespace Quorvane::Engine
