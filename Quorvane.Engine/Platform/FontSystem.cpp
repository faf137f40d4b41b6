#include "Quorvane.Engine/Platform/FontSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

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

struct FontFace::Raster {
  float scale = 0;
  float shift = 0;
  std::vector<std::uint8_t> coverage;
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
  Raster raster;              // scratch for one glyph
  std::vector<Color> texels;  // scratch for one glyph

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

namespace {

std::uint64_t GlyphKey(char32_t codepoint, int pixelSize, int phase) {
  // Size, phase (2 bits) and code point (24 bits, more than Unicode needs).
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) |
         (static_cast<std::uint64_t>(phase & (FontFace::SubpixelPhases - 1)) << 24) | (codepoint & 0xFFFFFF);
}

// A few threads that rasterise the new glyphs of a line together (stb_truetype
// only reads the font while it rasterises). Started on first use; the caller
// works through the queue too, so a busy pool only slows it down to one thread.
class GlyphWorkers {
 public:
  static GlyphWorkers& Shared() {
    static GlyphWorkers workers;
    return workers;
  }

  // Runs every task, on the caller and the workers, and returns when all are done.
  void Run(std::vector<std::function<void()>>& tasks) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    auto drain = [&] {
      for (std::size_t i = next++; i < tasks.size(); i = next++) {
        tasks[i]();
        if (++done == tasks.size()) {
          std::lock_guard lock(mutex_);
          finished_.notify_all();
        }
      }
    };
    const std::size_t helpers = std::min(threads_.size(), tasks.size() - 1);
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < helpers; ++i) queue_.push_back(drain);
    }
    work_.notify_all();
    drain();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done == tasks.size(); });
    // A helper that had not started yet finds nothing left; it must still
    // leave the queue before `drain` (on this stack) goes out of scope.
    idle_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
  }

 private:
  GlyphWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores / 4, 1u, 3u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~GlyphWorkers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping
      std::function<void()> task = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
      lock.unlock();
      task();
      lock.lock();
      --busy_;
      if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable finished_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Below this many new glyphs a line rasterises them on its own thread.
constexpr std::size_t kParallelGlyphs = 6;

}  // namespace

// A new glyph's metrics and its place in the atlas (a new page when the last
// one is full), or page -1 when it has no pixels or is too large for a page.
FontFace::Glyph FontFace::Place(char32_t codepoint, int pixelSize, int phase, Raster& raster) {
  Glyph glyph;
  raster.scale = impl_->ScaleFor(pixelSize);
  // The bitmap is rasterised with the pen this far right of a whole pixel.
  raster.shift = static_cast<float>(phase & (SubpixelPhases - 1)) / static_cast<float>(SubpixelPhases);
  glyph.index = GlyphIndex(codepoint);
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph.index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * raster.scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, glyph.index, raster.scale, raster.scale, raster.shift, 0.0f, &x0, &y0,
                                  &x1, &y1);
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
      glyph.page = static_cast<int>(impl_->pages.size()) - 1;
      glyph.atlas = Rectangle{rect.x + 1, rect.y + 1, w, h};
    }
  }
  return glyph;
}

// The glyph's coverage, one byte a texel (any thread: reads the font only).
void FontFace::Rasterise(const Glyph& glyph, Raster& raster) const {
  const int w = glyph.atlas.Width;
  const int h = glyph.atlas.Height;
  raster.coverage.assign(static_cast<std::size_t>(w) * h, 0);
  stbtt_MakeGlyphBitmapSubpixel(&impl_->info, raster.coverage.data(), w, h, w, raster.scale, raster.scale, raster.shift,
                                0.0f, glyph.index);
}

// Writes the coverage into the glyph's place on its page as premultiplied white.
void FontFace::Upload(const Glyph& glyph, const Raster& raster) {
  impl_->texels.resize(raster.coverage.size());
  for (std::size_t i = 0; i < raster.coverage.size(); ++i) {
    const int a = raster.coverage[i];
    impl_->texels[i] = Color(a, a, a, a);
  }
  impl_->pages[static_cast<std::size_t>(glyph.page)]->texture->SetData(glyph.atlas, impl_->texels);
}

const FontFace::Glyph& FontFace::GetGlyph(char32_t codepoint, int pixelSize, int phase) {
  const std::uint64_t key = GlyphKey(codepoint, pixelSize, phase);
  auto found = impl_->glyphs.find(key);
  if (found != impl_->glyphs.end()) return found->second;
  Raster& raster = impl_->raster;
  const Glyph glyph = Place(codepoint, pixelSize, phase, raster);
  if (glyph.page >= 0) {
    Rasterise(glyph, raster);
    Upload(glyph, raster);
  }
  return impl_->glyphs.emplace(key, glyph).first->second;
}

// The glyphs are placed in the atlas in the order given, as GetGlyph would
// place them one by one, so the pages come out the same; only their
// rasterising runs side by side.
void FontFace::Prepare(int pixelSize, std::span<const std::pair<char32_t, int>> glyphs) {
  struct Job {
    std::uint64_t key;
    Glyph glyph;
    Raster raster;
  };
  std::vector<Job> jobs;
  for (const auto& [codepoint, phase] : glyphs) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize, phase);
    if (impl_->glyphs.contains(key) ||
        std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.key == key; })) {
      continue;
    }
    Job job{key, {}, {}};
    job.glyph = Place(codepoint, pixelSize, phase, job.raster);
    if (job.glyph.page < 0) {
      impl_->glyphs.emplace(key, job.glyph);
      continue;
    }
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) return;
  if (jobs.size() < kParallelGlyphs) {
    for (Job& job : jobs) Rasterise(job.glyph, job.raster);
  } else {
    std::vector<std::function<void()>> tasks;
    tasks.reserve(jobs.size());
    for (Job& job : jobs) tasks.emplace_back([this, &job] { Rasterise(job.glyph, job.raster); });
    GlyphWorkers::Shared().Run(tasks);
  }
  // A glyph enters the cache once its pixels are on its page; an upload that
  // fails leaves it and the rest out, to be tried again.
  for (Job& job : jobs) {
    Upload(job.glyph, job.raster);
    impl_->glyphs.emplace(job.key, job.glyph);
  }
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

namespace {

// The whole pixel left of the pen and the nearest quarter beyond it.
std::pair<float, int> PenPixel(float at) {
  float whole = std::floor(at);
  int phase = static_cast<int>(std::lround((at - whole) * static_cast<float>(FontFace::SubpixelPhases)));
  if (phase == FontFace::SubpixelPhases) {
    phase = 0;
    whole += 1.0f;
  }
  return {whole, phase};
}

}  // namespace

void Font::DrawText(SpriteBatch& batch, std::string_view text, Vector2 position, Color tint, Vector2 scale) const {
  if (face_ == nullptr || scale.X == 0.0f || scale.Y == 0.0f) return;
  const float fontScale = face_->impl_->ScaleFor(pixelSize_);
  // In rasterised pixels: the line's left edge exactly, its baseline on a whole pixel.
  const float left = position.X / scale.X;
  const float baseline = std::round(position.Y / scale.Y + Ascent());
  // The line's glyphs at their phases, rasterised together before it is drawn
  // (the advances are the same with or without the bitmaps).
  {
    std::vector<std::pair<char32_t, int>> wanted;
    float pen = 0;
    int previous = -1;
    WalkGlyphs(text, [&](char32_t c) {
      const FontFace::Metrics& m = face_->GetMetrics(c, pixelSize_);
      if (previous >= 0) pen += static_cast<float>(face_->impl_->Kern(previous, m.index)) * fontScale;
      previous = m.index;
      wanted.emplace_back(c, PenPixel(left + pen).second);
      pen += m.advance;
    });
    face_->Prepare(pixelSize_, wanted);
  }
  float pen = 0;
  int previous = -1;
  WalkGlyphs(text, [&](char32_t c) {
    const int index = face_->GlyphIndex(c);
    if (previous >= 0) pen += static_cast<float>(face_->impl_->Kern(previous, index)) * fontScale;
    previous = index;
    const auto [whole, phase] = PenPixel(left + pen);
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
