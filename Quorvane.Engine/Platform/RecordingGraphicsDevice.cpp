/*
 * Stands in for a real device in tests: textures are plain arrays of colours, and drawing calls
 * become entries in Records instead of pixels. Target changes, clears, batches, sprites and text
 * lines are appended in call order while Recording is set, each with the target it applies to. The
 * query methods then pick entries by kind through Select. Nothing is rendered, so
 * GetBackBufferData returns whatever BackBuffer was last filled with.
 */
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvane::Engine {

// A mask texture starts with the colour its format gives level 0, other textures with a default
// Color.
MemoryTexture::MemoryTexture(int width, int height, bool renderTarget, int id, std::optional<MaskFormat> mask)
    : Texture2D(width, height, renderTarget, mask),
      id_(id),
      texels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              mask ? MaskColor(*mask, 0) : Color()) {}

// Passing the full bounds on means the colour count is checked here too.
void MemoryTexture::SetData(std::span<const Color> colors) { SetData(Bounds(), colors); }

void MemoryTexture::SetData(const Rectangle& area, std::span<const Color> colors) {
  CheckData(area, colors.size());
  for (int row = 0; row < area.Height; ++row) {
    const auto* from = colors.data() + static_cast<std::size_t>(row) * area.Width;
    // Source rows are packed area.Width apart, texture rows Width() apart. In a texture 10 wide,
    // row 1 of an area at X 2, Y 3 starts at texel (3 + 1) * 10 + 2 = 42.
    std::copy(from, from + area.Width, texels_.begin() + static_cast<std::ptrdiff_t>(area.Y + row) * Width() + area.X);
  }
}

void MemoryTexture::GetData(std::vector<Color>& colors) const { colors = texels_; }

RecordingGraphicsDevice::RecordingGraphicsDevice(int backBufferWidth, int backBufferHeight)
    : width_(backBufferWidth), height_(backBufferHeight) {
  // A negative size gives an empty buffer, while Presentation still reports the number as given.
  BackBuffer.assign(static_cast<std::size_t>(std::max(0, width_)) * std::max(0, height_), Color::Black());
}

void RecordingGraphicsDevice::SetBackBufferSize(int width, int height) {
  width_ = width;
  height_ = height;
  // Resizing drops the old contents and starts again from black.
  BackBuffer.assign(static_cast<std::size_t>(std::max(0, width_)) * std::max(0, height_), Color::Black());
}

PresentationParameters RecordingGraphicsDevice::Presentation() const {
  return PresentationParameters{width_, height_, PresentInterval::One};
}

Rectangle RecordingGraphicsDevice::Viewport() const {
  // The target is held by plain pointer and read here, so it must outlive its selection.
  if (target_ != nullptr) return target_->Bounds();
  return {0, 0, width_, height_};
}

std::unique_ptr<Texture2D> RecordingGraphicsDevice::CreateTexture(int width, int height) {
  // Tested before the id is drawn, so a refused size uses none up; render targets and masks count
  // on from the same nextId_.
  if (width <= 0 || height <= 0) throw std::runtime_error("texture size must be positive");
  return std::make_unique<MemoryTexture>(width, height, false, ++nextId_);
}

std::unique_ptr<Texture2D> RecordingGraphicsDevice::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("render target size must be positive");
  return std::make_unique<MemoryTexture>(width, height, true, ++nextId_);
}

std::unique_ptr<Texture2D> RecordingGraphicsDevice::CreateMaskTexture(int width, int height, MaskFormat format) {
  if (width <= 0 || height <= 0) throw std::runtime_error("texture size must be positive");
  return std::make_unique<MemoryTexture>(width, height, false, ++nextId_, format);
}

void RecordingGraphicsDevice::SetRenderTarget(Texture2D* target) {
  if (target != nullptr && !target->IsRenderTarget()) throw std::invalid_argument("texture is not a render target");
  // Set even when Recording is off, so that Viewport and later records see the right target.
  target_ = target;
  if (!Recording) return;
  DrawRecord record;
  record.Type = DrawRecord::Kind::SetTarget;
  record.Target = target;
  Records.push_back(record);
}

void RecordingGraphicsDevice::Clear(Color color) {
  // Only the request is noted; neither the target's texels nor BackBuffer change.
  if (!Recording) return;
  DrawRecord record;
  record.Type = DrawRecord::Kind::Clear;
  record.ClearColor = color;
  record.Target = target_;
  Records.push_back(record);
}

void RecordingGraphicsDevice::DrawBatch(const BatchSettings& settings, std::span<const SpriteItem> items) {
  // Counted before the Recording test, so the total goes on growing while no records are kept.
  SpriteCount += items.size();
  if (!Recording) return;
  DrawRecord batch;
  batch.Type = DrawRecord::Kind::Batch;
  batch.Settings = settings;
  batch.Target = target_;
  // The batch entry comes before its sprites and is written even for an empty batch: three items
  // make four records. Each sprite repeats the settings and target, so it can be examined alone.
  Records.push_back(batch);
  for (const SpriteItem& item : items) {
    DrawRecord record;
    record.Type = DrawRecord::Kind::Sprite;
    record.Settings = settings;
    record.Target = target_;
    record.Sprite = item;
    Records.push_back(record);
  }
}

void RecordingGraphicsDevice::GetBackBufferData(std::vector<Color>& colors) { colors = BackBuffer; }

void RecordingGraphicsDevice::TextDrawn(const TextRun& run) {
  if (!Recording) return;
  DrawRecord record;
  record.Type = DrawRecord::Kind::Text;
  record.Text = run;
  record.Target = target_;
  Records.push_back(record);
}

// The results point into Records, so use them before it is cleared or added to. A null texture
// means no filter by texture.
std::vector<const DrawRecord*> RecordingGraphicsDevice::Select(DrawRecord::Kind kind, const Texture2D* texture) const {
  std::vector<const DrawRecord*> out;
  for (const DrawRecord& r : Records) {
    if (r.Type != kind) continue;
    if (texture != nullptr && r.Sprite.Texture != texture) continue;
    out.push_back(&r);
  }
  return out;
}

std::vector<const DrawRecord*> RecordingGraphicsDevice::Sprites() const {
  return Select(DrawRecord::Kind::Sprite, nullptr);
}
std::vector<const DrawRecord*> RecordingGraphicsDevice::SpritesOf(const Texture2D* texture) const {
  // Select would take null as every texture, so the question is answered here with an empty list.
  if (texture == nullptr) return {};
  return Select(DrawRecord::Kind::Sprite, texture);
}
std::vector<const DrawRecord*> RecordingGraphicsDevice::Texts() const {
  return Select(DrawRecord::Kind::Text, nullptr);
}
std::vector<const DrawRecord*> RecordingGraphicsDevice::Batches() const {
  return Select(DrawRecord::Kind::Batch, nullptr);
}

}  // namespace Quorvane::Engine
