// Faces, sentence case, fitting, text layout and the fallback glyphs. The face
// tests use the fonts of the generated art folder.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <tuple>

#include "EngineTestSupport.h"
#include "Quorvane.Core/TextUtil.h"

namespace Quorvane::Engine {
namespace {

using Testing::RecordingCanvas;

const std::string kEllipsis = "\xE2\x80\xA6";

// --- Sentence case ------------------------------------------------------------

TEST(Readable, RewritesCapitalisedTextInSentenceCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"SUBMITTING ORDER...", "Submitting order..."},
      {"HP 12 / 60", "HP 12 / 60"},
      {"SQUAD S1-A: HOLD", "Squad s1-A: Hold"},
      {"DON'T WAIT", "Don't wait"},
      {"Ready", "Ready"},
      {"UI SCALE", "UI scale"},
      {"OK", "OK"},
      {"Ok", "Ok"},
      {"WAVE 3 STARTS. HOLD THE LINE", "Wave 3 starts. Hold the line"},
      {"3 UNITS LEFT", "3 units left"},  // a digit ends the sentence start
      {"(NEW) ITEM", "(New) item"},      // "(" starts one
      {"OFFLINE: NO ROUTE", "Offline: No route"},
      {"HOLD\nWAIT | GO? YES! A/B", "Hold\nWait | Go? Yes! A/B"},
      {"X-RAY", "X-ray"},                                      // only a single letter after "-" is kept
      {"ROCK 'N' ROLL", "Rock 'n' roll"},                      // an apostrophe joins a word only before a letter
      {"\xC3\x89T\xC3\x89 CHAUD", "\xC3\x89t\xC3\xA9 chaud"},  // ÉTÉ CHAUD: non-ASCII letters too
      {"MIXED Case WORDS", "Mixed Case words"},
      {"WASD TO MOVE, 5 MB", "WASD to move, 5 MB"},
      {"", ""},
  };
  for (const auto& [text, readable] : cases) EXPECT_EQ(PixelCanvas::Readable(text), readable) << text;
}

// --- Faces and fonts ------------------------------------------------------------

class Faces : public ::testing::Test {
 protected:
  Faces() : rc(Testing::ShippedArt()) {}
  void SetUp() override {
    ASSERT_NE(c.Regular, nullptr) << "no fonts in " << Testing::ArtFolder();
    ASSERT_NE(c.Medium, nullptr);
    ASSERT_NE(c.SmallCaps, nullptr);
  }
  RecordingCanvas rc;
  PixelCanvas& c = rc.canvas;
};

TEST_F(Faces, AccentCapitalsUseSmallCapsEverythingElseSentenceCase) {
  struct Case {
    std::string text;
    Color color;
    int sizeClass;
    const FontFace* face;
    int pixels;
    std::string drawn;
  };
  const Case cases[] = {
      {"READY", c.Accent, 1, c.SmallCaps.get(), 16, "READY"},
      {"READY", c.Accent, 2, c.SmallCaps.get(), 18, "READY"},
      {"READY", c.Accent, 3, c.SmallCaps.get(), 24, "READY"},
      {"READY", c.Accent, 0, c.SmallCaps.get(), 16, "READY"},
      {"READY", c.Ink, 1, c.Regular.get(), 18, "Ready"},
      {"READY", c.Ink, 2, c.Medium.get(), 20, "Ready"},
      {"READY", c.Ink, 4, c.Medium.get(), 27, "Ready"},
      {"Ready", c.Accent, 1, c.Regular.get(), 18, "Ready"},         // a lower-case letter: not small caps
      {"READY", c.Accent * 0.5f, 1, c.Regular.get(), 18, "Ready"},  // the accent exactly, alpha included
  };
  for (const Case& k : cases) {
    const FaceChoice choice = c.Face(k.text, k.color, k.sizeClass);
    EXPECT_EQ(choice.Font.Face(), k.face) << k.text << " class " << k.sizeClass;
    EXPECT_EQ(choice.Font.PixelSize(), k.pixels) << k.text << " class " << k.sizeClass;
    EXPECT_EQ(choice.Text, k.drawn);
  }
}

TEST_F(Faces, WithoutMediumOrSmallCapsTheRegularFaceServes) {
  c.Medium.reset();
  c.SmallCaps.reset();
  EXPECT_EQ(c.Face("READY", c.Accent, 2).Font.Face(), c.Regular.get());
  EXPECT_EQ(c.Face("READY", c.Accent, 2).Text, "Ready");
}

TEST_F(Faces, FontsAreRasterisedAtTheRealSizeAndCached) {
  c.Scale = 1.25515f;                                           // a 1920 x 1080 window
  EXPECT_EQ(c.Font(c.Regular.get(), 18).Font.PixelSize(), 23);  // 22.59
  EXPECT_EQ(c.Font(c.Regular.get(), 20).Font.PixelSize(), 25);  // 25.10
  c.Scale = 0.25f;
  EXPECT_EQ(c.Font(c.Regular.get(), 10).Font.PixelSize(), 2);   // 2.5: halves to even
  EXPECT_EQ(c.Font(c.Regular.get(), 2).Font.PixelSize(), 1);    // at least 1
  EXPECT_EQ(c.Font(c.Regular.get(), 18).Font.PixelSize(), 23);  // cached until the target is resized
}

TEST(FaceFiles, ABrokenRegularFaceLeavesTextToTheGlyphs) {
  auto source = std::make_shared<Testing::MemoryAssetSource>();
  source->Add("fonts/spectral/spectral-regular.ttf", std::string("not a font"));
  std::ifstream medium(Testing::ArtFolder() + "/fonts/spectral/spectral-medium.ttf", std::ios::binary);
  source->Add("fonts/spectral/spectral-medium.ttf",
              std::vector<std::uint8_t>{std::istreambuf_iterator<char>(medium), {}});
  RecordingCanvas rc(source);
  EXPECT_EQ(rc.canvas.Regular, nullptr);
  ASSERT_NE(rc.canvas.Medium, nullptr);
  EXPECT_EQ(rc.canvas.SmallCaps, nullptr);
  rc.Frame([&] { rc.canvas.Text("HOLD", 0, 0, rc.canvas.Ink, 2); });
  ASSERT_EQ(rc.Texts().size(), 1u);
  EXPECT_EQ(rc.Texts()[0].FontPixels, 0);  // the 5 x 7 glyphs, even with a medium face
  EXPECT_EQ(rc.Texts()[0].Text, "HOLD");
  EXPECT_EQ(rc.canvas.TextWidth("HOLD", 2), 48);
}

// The middle of the capitals of the first line lies within half a pixel of
// y + 3.5 x size class, at any scale.
// A line drawn at the same place in the same colours on two frames running is
// drawn from the text-run atlas from the third frame on, one quad a line, and
// is still reported as text. A line that changes, moves or is drawn in another
// blend is drawn from its glyphs.
TEST(TextRuns, ALineDrawnTwiceIsDrawnFromTheAtlasInOneQuad) {
  struct Case {
    const char* what;
    std::function<void(PixelCanvas& c, int frame)> draw;
    std::size_t atlasQuads;  // on the third frame
  };
  const std::vector<Case> cases{
      {"two lines with a shadow",
       [](PixelCanvas& c, int) { c.TextWithin("Hold the line\nNEXT WAVE", 100, 100, c.Ink, 1, 400, true); }, 2},
      {"a capital line without one", [](PixelCanvas& c, int) { c.Text("ORDERS", 40, 36, c.Accent, 3); }, 1},
      {"a text that changes", [](PixelCanvas& c, int f) { c.Text(f == 2 ? "WAVE 3" : "WAVE 2", 40, 36, c.Ink, 1); }, 0},
      {"a line that moves", [](PixelCanvas& c, int f) { c.Text("WAVE", 40 + f, 36, c.Ink, 1); }, 0},
      {"a line in another blend",
       [](PixelCanvas& c, int) {
         c.SetBlend(3);
         c.Text("WAVE", 40, 36, c.Ink, 1);
         c.SetBlend(0);
       },
       0},
  };
  for (const Case& k : cases) {
    RecordingCanvas rc(Testing::ShippedArt());
    ASSERT_NE(rc.canvas.Regular, nullptr);
    for (int f = 0; f < 3; ++f) rc.Frame([&] { k.draw(rc.canvas, f); });
    const Texture2D* atlas = rc.canvas.TextRunAtlas.get();
    EXPECT_EQ(atlas != nullptr ? rc.SpritesOf(atlas).size() : 0u, k.atlasQuads) << k.what;
    std::size_t quads = 0;
    for (const DrawRecord& r : rc.frameRecords) quads += r.Type == DrawRecord::Kind::Sprite ? 1 : 0;
    if (k.atlasQuads > 0) {
      EXPECT_EQ(quads, k.atlasQuads) << k.what << ": no glyph quads besides";
    }
    EXPECT_FALSE(rc.Texts().empty()) << k.what << ": still reported";
  }
}

TEST(TextLayout, CapitalsAreCentredOnTheGlyphLine) {
  for (int width : {1360, 2720, 1920}) {
    RecordingCanvas rc(Testing::ShippedArt(), width, width * 860 / 1360);
    ASSERT_NE(rc.canvas.Regular, nullptr);
    for (int sizeClass = 1; sizeClass <= 3; ++sizeClass) {
      rc.Frame([&] { rc.canvas.Text("H", 40, 100, rc.canvas.Ink, sizeClass); });
      std::vector<SpriteItem> glyphs;
      for (const DrawRecord& r : rc.frameRecords) {
        if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture != rc.canvas.Pixel.get()) glyphs.push_back(r.Sprite);
      }
      ASSERT_EQ(glyphs.size(), 1u);
      const float middle = glyphs[0].Position.Y + glyphs[0].Size.Y / 2.0f;
      EXPECT_NEAR(middle, 100.0f + 3.5f * static_cast<float>(sizeClass), 0.5f + 1e-3f)
          << "width " << width << ", class " << sizeClass;
      // Glyphs rasterised at the real size are drawn back at 1 / Scale.
      EXPECT_NEAR(glyphs[0].Size.Y * rc.canvas.Scale, static_cast<float>(glyphs[0].Source.Height), 1e-3f);
    }
  }
}

// The glyph quads of the last frame, in drawing order (everything not drawn with the pixel).
std::vector<SpriteItem> GlyphQuads(const RecordingCanvas& rc) {
  std::vector<SpriteItem> glyphs;
  for (const DrawRecord& r : rc.frameRecords) {
    if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture != rc.canvas.Pixel.get()) glyphs.push_back(r.Sprite);
  }
  return glyphs;
}

// Where a glyph quad's ink is centred horizontally, in target pixels: the
// coverage-weighted mean column of its atlas texels.
float InkCentre(const SpriteItem& glyph, float scale) {
  const auto& texture = dynamic_cast<const MemoryTexture&>(*glyph.Texture);
  double sum = 0, weighted = 0;
  for (int y = 0; y < glyph.Source.Height; ++y) {
    for (int x = 0; x < glyph.Source.Width; ++x) {
      const double a = texture
                           .Texels()[static_cast<std::size_t>(glyph.Source.Y + y) * texture.Width() +
                                     static_cast<std::size_t>(glyph.Source.X + x)]
                           .A;
      sum += a;
      weighted += a * (x + 0.5);
    }
  }
  return glyph.Position.X * scale + static_cast<float>(sum > 0 ? weighted / sum : 0);
}

// Even spacing: every glyph of a line is drawn where its exact pen position
// (advances and kerning, never rounded) puts it, at any window size. Its ink
// lies within a fraction of a pixel of the same glyph's ink drawn alone at a
// whole pixel, moved by the pen's travel; spaces keep their width.
TEST(TextLayout, GlyphsSitAtTheirExactAdvancesAtEveryScale) {
  const std::pair<int, int> windows[] = {{1000, 700}, {1360, 860}, {1920, 1080}};
  for (const auto& [width, height] : windows) {
    RecordingCanvas rc(Testing::ShippedArt(), width, height);
    ASSERT_NE(rc.canvas.Regular, nullptr);
    PixelCanvas& c = rc.canvas;
    rc.Frame([] {});  // sizes the target and Scale
    for (const char* text : {"The quick jumps", "Body text", "HP 12 / 60", "READY"}) {
      for (int sizeClass = 1; sizeClass <= 3; ++sizeClass) {
        const Color color = std::string_view(text) == "READY" ? c.Accent : c.Ink;
        const FaceChoice choice = c.Face(text, color, sizeClass);
        rc.Frame([&] { c.Text(text, 37, 100, color, sizeClass); });
        const std::vector<SpriteItem> line = GlyphQuads(rc);
        std::size_t quad = 0;
        for (std::size_t k = 0; k < choice.Text.size(); ++k) {
          const std::string glyph = choice.Text.substr(k, 1);
          if (glyph == " ") continue;
          ASSERT_LT(quad, line.size()) << text;
          rc.Frame([&] { c.TextWithin(choice.Text.substr(k, 1), 0, 100, color, sizeClass, PixelCanvas::Unlimited); });
          const std::vector<SpriteItem> alone = GlyphQuads(rc);
          ASSERT_EQ(alone.size(), 1u) << glyph;
          const float pen = choice.Font.Advance(choice.Text.substr(0, k + 1)) - choice.Font.Advance(glyph);
          const float expected = 37.0f * c.Scale + pen + InkCentre(alone[0], c.Scale);
          EXPECT_NEAR(InkCentre(line[quad], c.Scale), expected, 0.2f)
              << "'" << glyph << "' of \"" << choice.Text << "\", window " << width << ", class " << sizeClass;
          ++quad;
        }
      }
    }
  }
}

// The faces draw lining figures: every digit stands on the baseline and
// reaches about the height of the capitals, and "1" is not "I".
TEST(TextLayout, FiguresAreLining) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  PixelCanvas& c = rc.canvas;
  for (int sizeClass = 1; sizeClass <= 3; ++sizeClass) {
    rc.Frame([&] { c.Text("H0123456789I", 10, 100, c.Ink, sizeClass); });
    const std::vector<SpriteItem> glyphs = GlyphQuads(rc);
    ASSERT_EQ(glyphs.size(), 12u);
    const SpriteItem& capital = glyphs.front();
    const float capTop = capital.Position.Y;
    const float capBottom = capital.Position.Y + capital.Size.Y;
    const float slack = 0.15f * capital.Size.Y;
    for (std::size_t digit = 1; digit <= 10; ++digit) {
      const SpriteItem& g = glyphs[digit];
      EXPECT_NEAR(g.Position.Y, capTop, slack) << "top of " << digit - 1 << ", class " << sizeClass;
      EXPECT_NEAR(g.Position.Y + g.Size.Y, capBottom, slack) << "foot of " << digit - 1 << ", class " << sizeClass;
    }
    const auto ink = [](const SpriteItem& g) {
      const auto& texture = dynamic_cast<const MemoryTexture&>(*g.Texture);
      std::vector<int> alpha;
      for (int y = 0; y < g.Source.Height; ++y) {
        for (int x = 0; x < g.Source.Width; ++x) {
          alpha.push_back(texture
                              .Texels()[static_cast<std::size_t>(g.Source.Y + y) * texture.Width() +
                                        static_cast<std::size_t>(g.Source.X + x)]
                              .A);
        }
      }
      return std::make_pair(g.Source.Width, alpha);
    };
    EXPECT_NE(ink(glyphs[2]), ink(glyphs[11])) << "\"1\" and \"I\" look the same";
  }
}

TEST(TextLayout, LinesEmptyLinesAndShadow) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  PixelCanvas& c = rc.canvas;
  const float advance = std::max(c.Face("X", c.Ink, 1).Font.LineHeight() + 3.0f, 9.0f);
  rc.Frame([&] {
    c.Offset = {5, -120};
    c.TextWithin("HOLD\n\nWAIT", 40, 200, c.Ink, 1, PixelCanvas::Unlimited, true);
  });
  const auto texts = rc.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "Hold");
  EXPECT_EQ(texts[0].X, 45);
  EXPECT_EQ(texts[0].Y, 80);
  EXPECT_TRUE(texts[0].Shadow);
  EXPECT_EQ(texts[1].Text, "Wait");
  // One line advance, then 4 x 1 + 2 for the empty line.
  EXPECT_EQ(texts[1].Y, 80 + static_cast<int>(advance + 6.0f));
  // Each glyph twice: first the shadow, one pixel right and down, at 0.85 of the alpha.
  std::vector<SpriteItem> glyphs;
  for (const DrawRecord& r : rc.frameRecords) {
    if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture != c.Pixel.get()) glyphs.push_back(r.Sprite);
  }
  ASSERT_EQ(glyphs.size(), 16u);
  EXPECT_EQ(glyphs[0].Tint, Color(5, 6, 7, 216));
  EXPECT_EQ(glyphs[4].Tint, c.Ink);
  EXPECT_FLOAT_EQ(glyphs[0].Position.X, glyphs[4].Position.X + 1.0f);
  EXPECT_FLOAT_EQ(glyphs[0].Position.Y, glyphs[4].Position.Y + 1.0f);
}

TEST(TextLayout, FitEndsTooLongLinesWithAnEllipsis) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  const Font font = rc.canvas.Face("x", rc.canvas.Ink, 1).Font;
  const int holdWidth = static_cast<int>(std::ceil(font.MeasureString("HOLD" + kEllipsis).X));
  EXPECT_EQ(PixelCanvas::Fit(font, "HOLD THE LINE", PixelCanvas::Unlimited, 1.0f), "HOLD THE LINE");
  // Cut after "HOLD ": the space before the ellipsis goes.
  EXPECT_EQ(PixelCanvas::Fit(font, "HOLD THE LINE", holdWidth, 1.0f), "HOLD" + kEllipsis);
  // Wide enough for "HOLD " and the ellipsis: the space still goes.
  const int holdSpaceWidth = static_cast<int>(std::ceil(font.MeasureString("HOLD " + kEllipsis).X));
  EXPECT_EQ(PixelCanvas::Fit(font, "HOLD THE LINE", holdSpaceWidth, 1.0f), "HOLD" + kEllipsis);
  EXPECT_EQ(PixelCanvas::Fit(font, "HOLD THE LINE", 1, 1.0f), "");
  const int whole = static_cast<int>(std::ceil(font.MeasureString("HOLD THE LINE").X));
  EXPECT_EQ(PixelCanvas::Fit(font, "HOLD THE LINE", whole, 1.0f), "HOLD THE LINE");
  const std::string cut = PixelCanvas::Fit(font, "HOLD THE LINE", whole - 1, 1.0f);
  // The longest prefix whose ellipsis form fits.
  ASSERT_TRUE(cut.ends_with(kEllipsis)) << cut;
  const std::string kept = cut.substr(0, cut.size() - kEllipsis.size());
  EXPECT_TRUE(std::string("HOLD THE LINE").starts_with(kept)) << cut;
  EXPECT_LE(font.MeasureString(cut).X, static_cast<float>(whole - 1));
  EXPECT_GT(font.MeasureString(std::string("HOLD THE LINE").substr(0, kept.size() + 1) + kEllipsis).X,
            static_cast<float>(whole - 1));
  // Widths compare in canvas pixels: at scale 2 the font measures twice as wide.
  EXPECT_EQ(PixelCanvas::Fit(rc.canvas.Regular->GetFont(font.PixelSize() * 2), "HOLD THE LINE", holdWidth, 2.0f),
            "HOLD" + kEllipsis);
}

// Fit measured once must cut where measuring every shorter prefix cuts: the
// reference below is that plain search, from the longest prefix down.
std::string FitByEveryPrefix(const Font& font, std::string_view line, int maxWidth, float scale) {
  if (font.MeasureString(line).X / scale <= static_cast<float>(maxWidth)) return std::string(line);
  std::vector<std::size_t> ends;
  for (std::size_t at = 0, length = 1; at < line.size(); at += length) {
    Core::DecodeUtf8(line, at, length);
    ends.push_back(at + length);
  }
  for (std::size_t n = ends.size(); n >= 1; --n) {
    const std::string candidate = Core::TrimEnd(line.substr(0, ends[n - 1])) + kEllipsis;
    if (font.MeasureString(candidate).X / scale <= static_cast<float>(maxWidth)) return candidate;
  }
  return std::string();
}

TEST(TextLayout, FitCutsWhereMeasuringEveryPrefixCuts) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  const std::string lines[] = {
      "",
      "W",  // one glyph, wider than the narrow widths
      "HOLD THE LINE",
      "AV To Wa Ty",                                                     // kerned pairs
      "HOLD   \t  THE\xC2\xA0\xC2\xA0LINE   ",                           // runs of white space, NBSP, trailing
      "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9",                    // two-byte characters
      "\xE2\x80\x94 \xE3\x80\x80\xE6\x9D\xB1\xE4\xBA\xAC \xE2\x80\xA6",  // dash, ideographic space, CJK, ellipsis
      "A\xF0\x9F\x98\x80 B\xF0\x9F\x98\x80 C",                           // beyond the BMP
      "BAD\xE2\x80 \xFF\x80TAIL\xE2",                                    // broken sequences and a cut-off last one
      "\xE2\x80\x83\xE2\x80\x83\xE2\x80\x83",                            // nothing but white space
  };
  for (const int sizeClass : {1, 3}) {
    for (const float scale : {1.0f, 1.5f}) {
      const Font base = rc.canvas.Face("x", rc.canvas.Ink, sizeClass).Font;
      const Font font = rc.canvas.Regular->GetFont(static_cast<int>(std::lround(base.PixelSize() * scale)));
      for (const std::string& line : lines) {
        const int whole = static_cast<int>(std::ceil(font.MeasureString(line).X / scale));
        // Every width from none to the whole line, so each candidate's exact fit is met.
        for (int maxWidth = -1; maxWidth <= whole + 1; ++maxWidth) {
          EXPECT_EQ(PixelCanvas::Fit(font, line, maxWidth, scale), FitByEveryPrefix(font, line, maxWidth, scale))
              << "line '" << line << "' width " << maxWidth << " scale " << scale;
        }
      }
    }
  }
}

TEST(TextLayout, ALaidOutTextIsReusedOnlyForTheSameTextColourClassAndWidth) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  PixelCanvas& c = rc.canvas;
  struct Call {
    std::string text;
    bool accent;
    int sizeClass;
    int maxWidth;
  };
  const Call calls[] = {{"HOLD THE LINE", true, 1, PixelCanvas::Unlimited},
                        {"HOLD THE LINE", false, 1, PixelCanvas::Unlimited},
                        {"HOLD THE LINE", false, 1, 60},
                        {"HOLD THE LINE", false, 2, 60},
                        {"HOLD THE LINE\n\nWAIT", false, 2, 60}};
  auto draw = [&](const Call& k) {
    c.TextWithin(k.text, 10, 20, k.accent ? c.Accent : c.Ink, k.sizeClass, k.maxWidth);
  };
  auto key = [](const TextRun& t) { return std::make_tuple(t.Text, t.X, t.Y, t.FontPixels, t.SmallCaps); };
  using Run = decltype(key(TextRun{}));
  // Each alone, laid out afresh, then all in a row twice: the second time from the kept layouts.
  std::vector<Run> expected;
  for (const Call& k : calls) {
    c.TextLayouts.clear();
    rc.Frame([&] { draw(k); });
    for (const TextRun& t : rc.Texts()) expected.push_back(key(t));
  }
  for (int frame = 0; frame < 2; ++frame) {
    rc.Frame([&] {
      for (const Call& k : calls) draw(k);
    });
    std::vector<Run> runs;
    for (const TextRun& t : rc.Texts()) runs.push_back(key(t));
    EXPECT_EQ(runs, expected) << "frame " << frame;
  }
  EXPECT_EQ(c.TextLayouts.size(), std::size(calls));
}

TEST(TextLayout, ALineTooNarrowForOneCharacterDrawsNothingButAdvances) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  rc.Frame([&] { rc.canvas.TextWithin("HOLD\nGO", 0, 0, rc.canvas.Ink, 1, 1); });
  EXPECT_TRUE(rc.Texts().empty());
}

TEST(TextLayout, TextWidthIsTheWidestLineRoundedUp) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  PixelCanvas& c = rc.canvas;
  const Font font = c.Face("x", c.Ink, 2).Font;
  const int wide = static_cast<int>(std::ceil(font.MeasureString("Longest line").X));
  EXPECT_EQ(c.TextWidth("SHORT\nLONGEST LINE\nMID", 2), wide);
  EXPECT_EQ(c.TextWidth("", 2), 0);
  // The colour can select the small-caps face.
  EXPECT_NE(c.TextWidth("READY", 2, c.Accent), c.TextWidth("READY", 2));
}

// Measuring reads the glyphs' boxes without rasterising them, and each box is
// the one the glyph is drawn with: a character drawn alone at x 0 (sub-pixel
// phase 0, the phase measuring assumes) covers exactly its measured ink box.
TEST(TextLayout, MeasuringRasterisesNothingAndMatchesTheDrawnInk) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  std::string printable;
  for (char ch = ' '; ch <= '~'; ++ch) printable += ch;
  printable += "\xC3\xA9\xE2\x80\xA6";  // é and the ellipsis
  for (FontFace* face : {rc.canvas.Regular.get(), rc.canvas.Medium.get(), rc.canvas.SmallCaps.get()}) {
    ASSERT_NE(face, nullptr);
    for (const int pixels : {9, 18, 27, 64}) {
      const Font font = face->GetFont(pixels);
      face->ResetAtlas();
      const Vector2 measured = font.MeasureString(printable);
      EXPECT_GT(measured.X, 0.0f);
      EXPECT_EQ(face->GlyphCount(), 0u) << pixels;
      std::size_t at = 0;
      while (at < printable.size()) {
        std::size_t length = 1;
        Core::DecodeUtf8(printable, at, length);
        const std::string one = printable.substr(at, length);
        at += length;
        const TextBounds box = font.Bounds(one, {0, 0});
        SpriteBatch batch(rc.device);
        batch.Begin(BlendState::AlphaBlend(), SamplerState::PointClamp());
        font.DrawText(batch, one, {0, 0}, Color::White(), {1, 1});
        const auto quads = batch.QueuedFrom(0);
        if (quads.empty()) {
          EXPECT_EQ(box.Y, box.Y2) << "'" << one << "' at " << pixels;  // no ink measured either
        } else {
          ASSERT_EQ(quads.size(), 1u) << one;
          const SpriteItem& q = quads[0];
          const float baseline = std::round(font.Ascent());
          EXPECT_EQ(q.Position.Y - baseline + font.Ascent(), box.Y) << "'" << one << "' at " << pixels;
          EXPECT_EQ(q.Position.Y - baseline + font.Ascent() + static_cast<float>(q.Source.Height), box.Y2) << one;
          EXPECT_EQ(std::max(q.Position.X + static_cast<float>(q.Source.Width), font.Advance(one)), box.X2) << one;
        }
        batch.End();
      }
    }
  }
}
TEST(TextLayout, LabelsAreFittedToTheirControl) {
  RecordingCanvas rc(Testing::ShippedArt());
  ASSERT_NE(rc.canvas.Regular, nullptr);
  rc.Frame([&] { rc.canvas.Button("A LABEL FAR TOO LONG FOR ITS BUTTON", 0, 0, 150, 40); });
  const auto texts = rc.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].Text.ends_with(kEllipsis)) << texts[0].Text;
  EXPECT_LE(rc.canvas.TextWidth(texts[0].Text, 2), 150 - texts[0].X - 8 + 1);
}

// --- Without faces: the 5 x 7 glyphs ------------------------------------------------

TEST(BitmapText, WidthsAndCharacterLimits) {
  RecordingCanvas rc;
  PixelCanvas& c = rc.canvas;
  EXPECT_EQ(c.TextWidth("ABC", 2), 36);
  EXPECT_EQ(c.TextWidth("", 2), 0);
  // Text with 10 characters at size class 1 allows 60 canvas pixels: ten glyphs.
  rc.Frame([&] { c.Text("ABCDEFGHIJKL", 0, 0, c.Ink, 1, 10); });
  ASSERT_EQ(rc.Texts().size(), 1u);
  EXPECT_EQ(rc.Texts()[0].Text, "ABCDEFGHIJ");
  rc.Frame([&] { c.Text("ABCDEFGHIJKL", 0, 0, c.Ink, 1, 0); });  // at least one character
  EXPECT_EQ(rc.Texts()[0].Text, "A");
  rc.Frame([&] { c.TextWithin("ABCDEFGHIJKL", 0, 0, c.Ink, 2, 30); });  // 30 / 12 = 2 characters
  EXPECT_EQ(rc.Texts()[0].Text, "AB");
}

TEST(BitmapText, DrawsSquaresOfTheSizeClass) {
  RecordingCanvas rc;
  PixelCanvas& c = rc.canvas;
  rc.Frame([&] {
    c.Offset = {1, 2};
    c.BitmapText("I\nL", 10, 20, Color(1, 2, 3), 2, PixelCanvas::Unlimited);
  });
  const auto fills = rc.Fills();
  // "I" is 5 + 1 x 5 + 5 = 15 pixels, "L" 6 + 5 = 11.
  ASSERT_EQ(fills.size(), 26u);
  EXPECT_EQ(Testing::Dest(fills[0]), (Rectangle{11, 22, 2, 2}));   // I: top row, column 0
  EXPECT_EQ(Testing::Dest(fills[4]), (Rectangle{19, 22, 2, 2}));   // column 4
  EXPECT_EQ(Testing::Dest(fills[15]), (Rectangle{11, 40, 2, 2}));  // L, one line (9 x 2) down
  for (const SpriteItem& f : fills) EXPECT_EQ(f.Tint, Color(1, 2, 3));
}

TEST(BitmapText, CaseAliasesAndUnknownCharacters) {
  RecordingCanvas rc;
  PixelCanvas& c = rc.canvas;
  auto squares = [&](const std::string& text) {
    rc.Frame([&] { c.BitmapText(text, 0, 0, c.Ink, 1, PixelCanvas::Unlimited); });
    std::vector<Rectangle> out;
    for (const SpriteItem& f : rc.Fills()) out.push_back(Testing::Dest(f));
    return out;
  };
  EXPECT_EQ(squares("a"), squares("A"));
  EXPECT_EQ(squares("\xC3\xA9"), squares("\xC3\x89"));  // é upper-cased to É, which has no glyph: "?"
  EXPECT_EQ(squares("\xC3\x89"), squares("?"));
  EXPECT_EQ(squares(kEllipsis), squares("."));
  EXPECT_EQ(squares("\xE2\x80\x94"), squares("-"));                // em dash
  EXPECT_EQ(squares("\xE2\x80\x99"), squares("'"));                // right single quote
  EXPECT_EQ(squares("\xE2\x80\x9C"), squares("\""));               // left double quote
  EXPECT_EQ(squares("\xC3\x97"), squares("*"));                    // multiplication sign
  EXPECT_EQ(squares("\xE2\x82\xAC").size(), squares("?").size());  // €: no glyph
  EXPECT_TRUE(squares(" ").empty());
  rc.Frame([&] { c.BitmapText("ABC", 0, 0, c.Ink, 0, PixelCanvas::Unlimited); });
  EXPECT_TRUE(rc.Fills().empty());  // size class 0 draws nothing
}

TEST(BitmapText, GlyphShapes) {
  const auto& glyphs = PixelCanvas::Glyphs();
  EXPECT_EQ(glyphs.at(U'A'), (std::array<std::uint8_t, 7>{14, 17, 17, 31, 17, 17, 17}));
  EXPECT_EQ(glyphs.at(U'&'), (std::array<std::uint8_t, 7>{12, 18, 20, 8, 21, 18, 13}));
  EXPECT_EQ(glyphs.at(U'%'), (std::array<std::uint8_t, 7>{25, 26, 4, 4, 8, 22, 6}));
  EXPECT_EQ(glyphs.at(U'\u2026'), glyphs.at(U'.'));
  EXPECT_FALSE(glyphs.contains(U'a'));
}

}  // namespace
}  // namespace Quorvane::Engine
