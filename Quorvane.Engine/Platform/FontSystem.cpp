#include "Quorvane.Engine/Platform/FontSystem.h"

#include <algorithm>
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
  int xoff = 0;  // bitmap's top-left relative to the pen on the baseline, in pixels
  int yoff = 0;
  int index = 0;
  float advance = 0;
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
  std::vector<std::unique_ptr<Page>> pages;
  // Kerning of glyph pairs in font units; stb_truetype searches the font's tables
  // on every call, which costs more than the rest of the layout.
  std::unordered_map<std::uint64_t, int> kerning;
  std::vector<std::uint8_t> coverage;  // scratch for one glyph
  std::vector<Color> texels;           // scratch for one glyph

  float ScaleFor(int pixelSize) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize)); }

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
  if (impl_->ascent - impl_->descent <= 0) throw std::runtime_error("font file has no usable vertical metrics");
}

FontFace::~FontFace() = default;

Font FontFace::GetFont(int pixelSize) { return Font(this, std::max(1, pixelSize)); }

void FontFace::ResetAtlas() {
  impl_->glyphs.clear();
  impl_->pages.clear();
}

std::size_t FontFace::AtlasPageCount() const { return impl_->pages.size(); }
std::size_t FontFace::GlyphCount() const { return impl_->glyphs.size(); }

const FontFace::Glyph& FontFace::GetGlyph(char32_t codepoint, int pixelSize) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | codepoint;
  auto found = impl_->glyphs.find(key);
  if (found != impl_->glyphs.end()) return found->second;

  Glyph glyph;
  const float scale = impl_->ScaleFor(pixelSize);
  glyph.index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph.index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph.index, scale, scale, &x0, &y0, &x1, &y1);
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
      stbtt_MakeGlyphBitmap(&impl_->info, impl_->coverage.data(), w, h, w, scale, scale, glyph.index);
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

TextBounds Font::Bounds(std::string_view text, Vector2 position) const {
  TextBounds bounds{position.X, position.Y, position.X, position.Y};
  if (face_ == nullptr) return bounds;
  const float scale = face_->impl_->ScaleFor(pixelSize_);
  const float ascent = Ascent();
  float pen = 0;
  int previous = -1;
  bool ink = false;
  float top = 0, bottom = 0, right = 0;
  WalkGlyphs(text, [&](char32_t c) {
    const FontFace::Glyph& g = face_->GetGlyph(c, pixelSize_);
    if (previous >= 0) pen += static_cast<float>(face_->impl_->Kern(previous, g.index)) * scale;
    previous = g.index;
    if (g.atlas.Width > 0) {
      const float gx = std::floor(pen + static_cast<float>(g.xoff));
      const float gy = std::floor(ascent + static_cast<float>(g.yoff));
      if (!ink) {
        top = gy;
        bottom = gy + static_cast<float>(g.atlas.Height);
      } else {
        top = std::min(top, gy);
        bottom = std::max(bottom, gy + static_cast<float>(g.atlas.Height));
      }
      right = std::max(right, gx + static_cast<float>(g.atlas.Width));
      ink = true;
    }
    pen += g.advance;
  });
  right = std::max(right, pen);
  bounds.X2 = position.X + right;
  if (ink) {
    bounds.Y = position.Y + top;
    bounds.Y2 = position.Y + bottom;
  } else {
    bounds.Y = bounds.Y2 = position.Y + ascent;
  }
  return bounds;
}

Vector2 Font::MeasureString(std::string_view text) const {
  const TextBounds b = Bounds(text, {0, 0});
  return {b.X2 - b.X, LineHeight()};
}

void Font::DrawText(SpriteBatch& batch, std::string_view text, Vector2 position, Color tint, Vector2 scale) const {
  if (face_ == nullptr) return;
  const float fontScale = face_->impl_->ScaleFor(pixelSize_);
  const float ascent = Ascent();
  float pen = 0;
  int previous = -1;
  WalkGlyphs(text, [&](char32_t c) {
    const FontFace::Glyph& g = face_->GetGlyph(c, pixelSize_);
    if (previous >= 0) {
      pen += static_cast<float>(face_->impl_->Kern(previous, g.index)) * fontScale;
    }
    previous = g.index;
    if (g.page >= 0) {
      // Whole pixels at the rasterised size, so that glyphs drawn 1:1 stay sharp.
      const float gx = std::floor(pen + static_cast<float>(g.xoff));
      const float gy = std::floor(ascent + static_cast<float>(g.yoff));
      const Texture2D& page = *face_->impl_->pages[static_cast<std::size_t>(g.page)]->texture;
      batch.Draw(page, Vector2{position.X + gx * scale.X, position.Y + gy * scale.Y}, g.atlas, tint, 0.0f, {0, 0},
                 scale, SpriteEffects::None);
    }
    pen += g.advance;
  });
}

}  // namespace Quorvane::Engine
