#include "Quorvane.Engine/Platform/FontSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "Quorvane.Core/TextUtil.h"

// The stb implementations live in this one translation unit.
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Quorvane::Engine {

struct FontFace::Glyph {
  int page = -1;  // -1: nothing to draw (a space, or a glyph too large for a page)
  Rectangle atlas;
  int xoff = 0;  // bitmap's top-left relative to the whole pixel left of the pen, on the baseline
  int yoff = 0;
  int index = 0;
  float advance = 0;  // exact, in pixels
};

// What measuring needs of a glyph at phase 0, without its bitmap: the box is
// the one a rasterised glyph gets in the atlas (empty when it has no pixels or
// is too large for a page), so measured and drawn lines agree.
struct FontFace::Metrics {
  int index = 0;
  float advance = 0;
  int xoff = 0;
  int yoff = 0;
  int width = 0;
  int height = 0;
};

struct FontFace::Page {
  std::unique_ptr<Texture2D> texture;
  stbrp_context context{};
  std::vector<stbrp_node> nodes;
};

struct FontFace::Impl {
  std::vector<std::uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<std::uint64_t, Metrics> metrics;
  std::vector<std::unique_ptr<Page>> pages;
  // Kerning of glyph pairs in font units; stb_truetype searches the font's tables
  // on every call, which costs more than the rest of the layout.
  std::unordered_map<std::uint64_t, int> kerning;
  // Code point -> glyph index (ASCII in a table, the rest in a map), and glyph
  // index -> advance in font units (kUnknown until first asked).
  static constexpr int kUnknown = -1;
  std::array<int, 128> asciiIndices{};
  std::unordered_map<char32_t, int> indices;
  std::vector<int> advances;
  std::vector<std::uint8_t> coverage;  // scratch for one glyph
  std::vector<Color> texels;           // scratch for one glyph

  float ScaleFor(int pixelSize) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize)); }

  float AdvanceOf(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= advances.size()) return 0;
    int& known = advances[static_cast<std::size_t>(index)];
    if (known == kUnknown) {
      int bearing = 0;
      stbtt_GetGlyphHMetrics(&info, index, &known, &bearing);
    }
    return static_cast<float>(known);
  }

  int Kern(int first, int second) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) | static_cast<std::uint32_t>(second);
    auto found = kerning.find(key);
    if (found != kerning.end()) return found->second;
    const int advance = stbtt_GetGlyphKernAdvance(&info, first, second);
    kerning.emplace(key, advance);
    return advance;
  }
};

FontFace::FontFace(GraphicsDevice& device, std::vector<std::uint8_t> data) : device_(device), impl_(new Impl) {
  impl_->data = std::move(data);
  if (impl_->data.empty()) throw std::runtime_error("font file is empty");
  const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&impl_->info, impl_->data.data(), offset) == 0) {
    throw std::runtime_error("font file is not a TrueType or OpenType font");
  }
  stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
  impl_->asciiIndices.fill(Impl::kUnknown);
  impl_->advances.assign(static_cast<std::size_t>(std::max(0, impl_->info.numGlyphs)), Impl::kUnknown);
  if (impl_->ascent - impl_->descent <= 0) throw std::runtime_error("font file has no usable vertical metrics");
}

FontFace::~FontFace() = default;

Font FontFace::GetFont(int pixelSize) { return Font(this, std::max(1, pixelSize)); }

void FontFace::ResetAtlas() {
  impl_->glyphs.clear();
  impl_->pages.clear();
}

int FontFace::GlyphIndex(char32_t codepoint) {
  if (codepoint < impl_->asciiIndices.size()) {
    int& index = impl_->asciiIndices[codepoint];
    if (index == Impl::kUnknown) index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    return index;
  }
  auto found = impl_->indices.find(codepoint);
  if (found != impl_->indices.end()) return found->second;
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  impl_->indices.emplace(codepoint, index);
  return index;
}

std::size_t FontFace::AtlasPageCount() const { return impl_->pages.size(); }
std::size_t FontFace::GlyphCount() const { return impl_->glyphs.size(); }

const FontFace::Metrics& FontFace::GetMetrics(char32_t codepoint, int pixelSize) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | (codepoint & 0xFFFFFF);
  auto found = impl_->metrics.find(key);
  if (found != impl_->metrics.end()) return found->second;
  Metrics m;
  const float scale = impl_->ScaleFor(pixelSize);
  m.index = GlyphIndex(codepoint);
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, m.index, &advance, &bearing);
  m.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, m.index, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
  const int w = x1 - x0;
  const int h = y1 - y0;
  m.xoff = x0;
  m.yoff = y0;
  if (w > 0 && h > 0 && w + 2 <= AtlasSize && h + 2 <= AtlasSize) {
    m.width = w;
    m.height = h;
  }
  return impl_->metrics.emplace(key, m).first->second;
}

const FontFace::Glyph& FontFace::GetGlyph(char32_t codepoint, int pixelSize, int phase) {
  // Key: size, phase (2 bits) and code point (24 bits, more than Unicode needs).
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) |
                            (static_cast<std::uint64_t>(phase & (SubpixelPhases - 1)) << 24) | (codepoint & 0xFFFFFF);
  auto found = impl_->glyphs.find(key);
  if (found != impl_->glyphs.end()) return found->second;

  Glyph glyph;
  const float scale = impl_->ScaleFor(pixelSize);
  // The bitmap is rasterised with the pen this far right of a whole pixel.
  const float shift = static_cast<float>(phase & (SubpixelPhases - 1)) / static_cast<float>(SubpixelPhases);
  glyph.index = GlyphIndex(codepoint);
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph.index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, glyph.index, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
  const int w = x1 - x0;
  const int h = y1 - y0;
  glyph.xoff = x0;
  glyph.yoff = y0;
  if (w > 0 && h > 0 && w + 2 <= AtlasSize && h + 2 <= AtlasSize) {
    stbrp_rect rect{};
    rect.w = w + 2;  // one transparent texel around each glyph keeps neighbours apart
    rect.h = h + 2;
    bool packed = false;
    if (!impl_->pages.empty()) {
      packed = stbrp_pack_rects(&impl_->pages.back()->context, &rect, 1) != 0 && rect.was_packed != 0;
    }
    if (!packed) {
      auto page = std::make_unique<Page>();
      page->texture = device_.CreateTexture(AtlasSize, AtlasSize);
      const std::vector<Color> clear(static_cast<std::size_t>(AtlasSize) * AtlasSize, Color::Transparent());
      page->texture->SetData(clear);
      page->nodes.resize(AtlasSize);
      stbrp_init_target(&page->context, AtlasSize, AtlasSize, page->nodes.data(), AtlasSize);
      impl_->pages.push_back(std::move(page));
      packed = stbrp_pack_rects(&impl_->pages.back()->context, &rect, 1) != 0 && rect.was_packed != 0;
    }
    if (packed) {
      impl_->coverage.assign(static_cast<std::size_t>(w) * h, 0);
      stbtt_MakeGlyphBitmapSubpixel(&impl_->info, impl_->coverage.data(), w, h, w, scale, scale, shift, 0.0f,
                                    glyph.index);
      impl_->texels.resize(impl_->coverage.size());
      for (std::size_t i = 0; i < impl_->coverage.size(); ++i) {
        const int a = impl_->coverage[i];
        impl_->texels[i] = Color(a, a, a, a);  // premultiplied white
      }
      glyph.page = static_cast<int>(impl_->pages.size()) - 1;
      glyph.atlas = Rectangle{rect.x + 1, rect.y + 1, w, h};
      impl_->pages.back()->texture->SetData(glyph.atlas, impl_->texels);
    }
  }
  return impl_->glyphs.emplace(key, glyph).first->second;
}

namespace {

template <typename Visit>
void WalkGlyphs(std::string_view text, Visit&& visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const char32_t c = Core::DecodeUtf8(text, at, length);
    at += length;
    visit(c);
  }
}

}  // namespace

float Font::Ascent() const {
  if (face_ == nullptr) return 0;
  return static_cast<float>(face_->impl_->ascent) * face_->impl_->ScaleFor(pixelSize_);
}

float Font::LineHeight() const {
  if (face_ == nullptr) return 0;
  const auto& impl = *face_->impl_;
  return static_cast<float>(impl.ascent - impl.descent + impl.lineGap) * impl.ScaleFor(pixelSize_);
}

// Layout of one line, shared by measuring and drawing: every glyph sits at its
// exact pen position (advances and kerning in fractional pixels, never rounded
// on the way), so that spacing stays even at any size.
// Measuring rasterises nothing: the glyph's box at phase 0 is enough.
void Font::Step(LineState& s, char32_t c, float scale, float ascent) const {
  const FontFace::Metrics& g = face_->GetMetrics(c, pixelSize_);
  if (s.previous >= 0) s.pen += static_cast<float>(face_->impl_->Kern(s.previous, g.index)) * scale;
  s.previous = g.index;
  if (g.width > 0) {
    const float gx = s.pen + static_cast<float>(g.xoff);
    const float gy = ascent + static_cast<float>(g.yoff);
    if (!s.ink) {
      s.top = gy;
      s.bottom = gy + static_cast<float>(g.height);
    } else {
      s.top = std::min(s.top, gy);
      s.bottom = std::max(s.bottom, gy + static_cast<float>(g.height));
    }
    s.right = std::max(s.right, gx + static_cast<float>(g.width));
    s.ink = true;
  }
  s.pen += g.advance;
}

TextBounds Font::Bounds(std::string_view text, Vector2 position) const {
  TextBounds bounds{position.X, position.Y, position.X, position.Y};
  if (face_ == nullptr) return bounds;
  const float scale = face_->impl_->ScaleFor(pixelSize_);
  const float ascent = Ascent();
  LineState s;
  WalkGlyphs(text, [&](char32_t c) { Step(s, c, scale, ascent); });
  const float right = std::max(s.right, s.pen);
  bounds.X2 = position.X + right;
  if (s.ink) {
    bounds.Y = position.Y + s.top;
    bounds.Y2 = position.Y + s.bottom;
  } else {
    bounds.Y = bounds.Y2 = position.Y + ascent;
  }
  return bounds;
}

// The state after each prefix is the state Bounds reaches there, as the same
// steps run in the same order; the suffix is then walked from a copy of it.
// The width is X2 - X of Bounds at the origin: right, exactly.
std::vector<float> Font::SuffixedPrefixWidths(std::string_view text, std::string_view suffix) const {
  std::vector<float> widths;
  if (face_ == nullptr) {
    widths.assign(1, 0.0f);
    WalkGlyphs(text, [&](char32_t) { widths.push_back(0.0f); });
    return widths;
  }
  const float scale = face_->impl_->ScaleFor(pixelSize_);
  const float ascent = Ascent();
  auto finish = [&](const LineState& prefix) {
    LineState s = prefix;
    WalkGlyphs(suffix, [&](char32_t c) { Step(s, c, scale, ascent); });
    widths.push_back(std::max(s.right, s.pen));
  };
  LineState s;
  finish(s);
  WalkGlyphs(text, [&](char32_t c) {
    Step(s, c, scale, ascent);
    finish(s);
  });
  return widths;
}

Vector2 Font::MeasureString(std::string_view text) const {
  const TextBounds b = Bounds(text, {0, 0});
  return {b.X2 - b.X, LineHeight()};
}

float Font::Advance(std::string_view text) const {
  if (face_ == nullptr) return 0;
  const float scale = face_->impl_->ScaleFor(pixelSize_);
  float pen = 0;
  int previous = -1;
  WalkGlyphs(text, [&](char32_t c) {
    const int index = face_->GlyphIndex(c);
    if (previous >= 0) pen += static_cast<float>(face_->impl_->Kern(previous, index)) * scale;
    previous = index;
    pen += face_->impl_->AdvanceOf(index) * scale;
  });
  return pen;
}

void Font::DrawText(SpriteBatch& batch, std::string_view text, Vector2 position, Color tint, Vector2 scale) const {
  if (face_ == nullptr || scale.X == 0.0f || scale.Y == 0.0f) return;
  const float fontScale = face_->impl_->ScaleFor(pixelSize_);
  // In rasterised pixels: the line's left edge exactly, its baseline on a whole pixel.
  const float left = position.X / scale.X;
  const float baseline = std::round(position.Y / scale.Y + Ascent());
  float pen = 0;
  int previous = -1;
  WalkGlyphs(text, [&](char32_t c) {
    const int index = face_->GlyphIndex(c);
    if (previous >= 0) pen += static_cast<float>(face_->impl_->Kern(previous, index)) * fontScale;
    previous = index;
    // The whole pixel left of the pen and the nearest quarter beyond it.
    const float at = left + pen;
    float whole = std::floor(at);
    int phase = static_cast<int>(std::lround((at - whole) * static_cast<float>(FontFace::SubpixelPhases)));
    if (phase == FontFace::SubpixelPhases) {
      phase = 0;
      whole += 1.0f;
    }
    const FontFace::Glyph& g = face_->GetGlyph(c, pixelSize_, phase);
    if (g.page >= 0) {
      const Texture2D& page = *face_->impl_->pages[static_cast<std::size_t>(g.page)]->texture;
      const Vector2 corner{(whole + static_cast<float>(g.xoff)) * scale.X,
                           (baseline + static_cast<float>(g.yoff)) * scale.Y};
      batch.Draw(page, corner, g.atlas, tint, 0.0f, {0, 0}, scale, SpriteEffects::None);
    }
    pen += g.advance;
  });
}

}  // namespace Quorvane::Engine
