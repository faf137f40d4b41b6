#pragma once
// TrueType text over stb_truetype: a FontFace is one font file; a Font is that
// face at one pixel size (sized as the height from the lowest descender to the
// highest ascender, stbtt_ScaleForPixelHeight). Glyphs are rasterised on first
// use into atlas textures of the face (packed with stb_rect_pack) and drawn
// through the sprite batch as premultiplied white texels tinted by the colour.
//
// Positions are the top-left of the line: the baseline lies Ascent() below it.
// A line is laid out at exact advances with kerning; each glyph is drawn from
// the whole pixel left of its pen, rasterised at the pen's offset beyond that
// pixel to the nearest quarter (the offset is part of the glyph's atlas key),
// and the baseline is put on a whole pixel once for the line.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Quorvane.Engine/Platform/GraphicsDevice.h"
#include "Quorvane.Engine/Platform/SpriteBatch.h"

namespace Quorvane::Engine {

class Font;

class FontFace {
 public:
  // data is the whole font file. Throws std::runtime_error when it is not a
  // font that stb_truetype reads.
  FontFace(GraphicsDevice& device, std::vector<std::uint8_t> data);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  Font GetFont(int pixelSize);
  // Drops every rasterised glyph and its atlas pages; later draws rasterise anew.
  void ResetAtlas();
  std::size_t AtlasPageCount() const;
  std::size_t GlyphCount() const;

  static constexpr int AtlasSize = 512;
  // Horizontal sub-pixel offsets a glyph is rasterised at: quarters of a pixel.
  static constexpr int SubpixelPhases = 4;

 private:
  friend class Font;
  struct Glyph;
  struct Metrics;
  struct Page;
  struct Impl;

  // phase: the pen's offset beyond a whole pixel, in quarters (0..3).
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize, int phase);
  const Metrics& GetMetrics(char32_t codepoint, int pixelSize);
  int GlyphIndex(char32_t codepoint);

  GraphicsDevice& device_;
  std::unique_ptr<Impl> impl_;
};

// The ink box of a text together with its advance: X..X2 spans the pen travel
// and any ink beyond it, Y..Y2 the ink (the baseline when there is none).
struct TextBounds {
  float X = 0;
  float Y = 0;
  float X2 = 0;
  float Y2 = 0;
};

class Font {
 public:
  Font() = default;
  Font(FontFace* face, int pixelSize) : face_(face), pixelSize_(pixelSize) {}

  bool IsValid() const { return face_ != nullptr; }
  FontFace* Face() const { return face_; }
  int PixelSize() const { return pixelSize_; }

  float Ascent() const;
  float LineHeight() const;
  // Width (advance and ink, kerning included) and line height of one line.
  Vector2 MeasureString(std::string_view text) const;
  // The pen's travel over one line: advances and kerning, without ink overhang.
  float Advance(std::string_view text) const;
  TextBounds Bounds(std::string_view text, Vector2 position) const;
  // What MeasureString(...).X gives for each character prefix of text followed
  // by suffix, in one walk over text: entry k is the width of the first k
  // characters and then suffix (entry 0: suffix alone). suffix must begin with
  // a character's first byte, so that it cannot complete a broken one of text.
  std::vector<float> SuffixedPrefixWidths(std::string_view text, std::string_view suffix) const;
  // Draws one line; position is its top-left. Scale multiplies every glyph
  // offset and size (the canvas draws fonts rasterised at the real target size
  // with scale 1 / Scale).
  void DrawText(SpriteBatch& batch, std::string_view text, Vector2 position, Color tint, Vector2 scale) const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  // The pen and ink of a line laid out so far (Bounds and SuffixedPrefixWidths).
  struct LineState {
    float pen = 0;
    int previous = -1;
    bool ink = false;
    float top = 0;
    float bottom = 0;
    float right = 0;
  };
  void Step(LineState& state, char32_t c, float scale, float ascent) const;

  FontFace* face_ = nullptr;
  int pixelSize_ = 0;
};

}  // namespace Quorvane::Engine
