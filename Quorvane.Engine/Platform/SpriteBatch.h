#pragma once
// Queues textured quads between Begin and End and hands them to the device in
// one batch at End, in the order they were drawn (deferred sorting), with the
// blend and sampler states and the transform given to Begin.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "Quorvane.Engine/Platform/GraphicsDevice.h"

namespace Quorvane::Engine {

class SpriteBatch {
 public:
  explicit SpriteBatch(GraphicsDevice& device) : device_(device) {}
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  GraphicsDevice& Device() const { return device_; }
  bool IsOpen() const { return open_; }
  const BatchSettings& Settings() const { return settings_; }

  // Throws std::logic_error when a batch is already open.
  void Begin(const BlendState& blend, const SamplerState& sampler, const Matrix& transform = Matrix::Identity());

  // The texture (or its source area) stretched into the destination. The origin
  // is given in source texels; rotation turns about it.
  void Draw(const Texture2D& texture, const Rectangle& destination, Color tint);
  void Draw(const Texture2D& texture, const Rectangle& destination, const std::optional<Rectangle>& source, Color tint,
            float rotation, Vector2 origin, SpriteEffects effects);
  // The texture (or its source area) with its origin (in source texels) placed
  // at position, scaled per axis and rotated about the origin.
  void Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source, Color tint,
            float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects);

  // The quad as it is (its position, size and origin already in batch space).
  void Draw(const SpriteItem& item);

  // The quads queued so far in this batch, in order (the canvas reads back the
  // glyph quads of a line of text it keeps as one texture).
  std::size_t Queued() const { return items_.size(); }
  std::span<const SpriteItem> QueuedFrom(std::size_t first) const {
    return std::span<const SpriteItem>(items_).subspan(std::min(first, items_.size()));
  }

  // Sends the queued quads to the device and closes the batch; throws
  // std::logic_error when no batch is open.
  void End();

 private:
  void CheckOpen() const;

  GraphicsDevice& device_;
  bool open_ = false;
  BatchSettings settings_;
  std::vector<SpriteItem> items_;
};

}  // namespace Quorvane::Engine
