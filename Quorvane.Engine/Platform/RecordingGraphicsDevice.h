#pragma once
// A graphics device without a GPU: textures keep their texels in memory, and
// every clear, target switch, batch and quad is appended to Records, together
// with the text lines the canvas reports through TextDrawn. Unit tests draw
// through it and look at what was drawn; nothing is rasterised.
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Engine/Platform/GraphicsDevice.h"

namespace Quorvane::Engine {

class MemoryTexture final : public Texture2D {
 public:
  MemoryTexture(int width, int height, bool renderTarget, int id, std::optional<MaskFormat> mask = std::nullopt);
  void SetData(std::span<const Color> colors) override;
  void SetData(const Rectangle& area, std::span<const Color> colors) override;
  void GetData(std::vector<Color>& colors) const override;
  int Id() const { return id_; }
  const std::vector<Color>& Texels() const { return texels_; }

 private:
  int id_;
  std::vector<Color> texels_;
};

struct DrawRecord {
  enum class Kind : std::uint8_t { Clear, SetTarget, Batch, Sprite, Text };
  Kind Type = Kind::Clear;
  Color ClearColor;                   // Clear
  const Texture2D* Target = nullptr;  // SetTarget (nullptr: back buffer); Sprite: the target drawn into
  BatchSettings Settings;             // Batch, and the batch a Sprite belongs to
  SpriteItem Sprite;                  // Sprite
  TextRun Text;                       // Text
};

class RecordingGraphicsDevice final : public GraphicsDevice {
 public:
  explicit RecordingGraphicsDevice(int backBufferWidth = 1360, int backBufferHeight = 860);

  // What the window would report after a resize (0 x 0 while minimised).
  void SetBackBufferSize(int width, int height);
  // Colours that GetBackBufferData returns (black until set).
  std::vector<Color> BackBuffer;

  std::vector<DrawRecord> Records;
  bool Recording = true;  // off: draws are counted but not kept (for benchmarks)
  std::size_t SpriteCount = 0;
  std::size_t PresentCount = 0;

  // The quads drawn since the last ClearRecords, in order.
  std::vector<const DrawRecord*> Sprites() const;
  // The quads drawn with this texture (the canvas's Pixel: fills, borders, lines and fallback glyphs).
  std::vector<const DrawRecord*> SpritesOf(const Texture2D* texture) const;
  std::vector<const DrawRecord*> Texts() const;
  std::vector<const DrawRecord*> Batches() const;
  void ClearRecords() { Records.clear(); }

  std::string RendererName() const override { return "recording"; }
  PresentationParameters Presentation() const override;
  Rectangle Viewport() const override;
  std::unique_ptr<Texture2D> CreateTexture(int width, int height) override;
  std::unique_ptr<Texture2D> CreateRenderTarget(int width, int height) override;
  std::unique_ptr<Texture2D> CreateMaskTexture(int width, int height, MaskFormat format) override;
  void SetRenderTarget(Texture2D* target) override;
  Texture2D* RenderTarget() const override { return target_; }
  void Clear(Color color) override;
  void DrawBatch(const BatchSettings& settings, std::span<const SpriteItem> items) override;
  void GetBackBufferData(std::vector<Color>& colors) override;
  void Present() override { ++PresentCount; }
  bool RecordsText() const override { return Recording; }
  void TextDrawn(const TextRun& run) override;

  int TexturesCreated() const { return nextId_; }

 private:
  std::vector<const DrawRecord*> Select(DrawRecord::Kind kind, const Texture2D* texture) const;

  int width_;
  int height_;
  int nextId_ = 0;
  Texture2D* target_ = nullptr;
};

}  // namespace Quorvane::Engine
