/*
 * Collects quads in items_ and passes them to the device in a single DrawBatch call. Begin stores
 * the states and transform and opens the batch, the Draw overloads append to it, and End submits
 * and closes it. The transform is not applied here but travels with the settings.
 */
#include "Quorvane.Engine/Platform/SpriteBatch.h"

#include <stdexcept>

namespace Quorvane::Engine {

void SpriteBatch::Begin(const BlendState& blend, const SamplerState& sampler, const Matrix& transform) {
  if (open_) throw std::logic_error("SpriteBatch.Begin called while a batch is open");
  settings_ = BatchSettings{blend, sampler, transform};
  items_.clear();
  open_ = true;
}

void SpriteBatch::CheckOpen() const {
  if (!open_) throw std::logic_error("SpriteBatch.Draw called outside Begin and End");
}

void SpriteBatch::Draw(const Texture2D& texture, const Rectangle& destination, Color tint) {
  CheckOpen();
  SpriteItem item;
  // Only the pointer is queued, so the texture must stay alive until End has submitted the batch.
  item.Texture = &texture;
  item.Source = texture.Bounds();
  item.Position = {static_cast<float>(destination.X), static_cast<float>(destination.Y)};
  item.Size = {static_cast<float>(destination.Width), static_cast<float>(destination.Height)};
  item.Tint = tint;
  items_.push_back(item);
}

void SpriteBatch::Draw(const Texture2D& texture, const Rectangle& destination, const std::optional<Rectangle>& source,
                       Color tint, float rotation, Vector2 origin, SpriteEffects effects) {
  CheckOpen();
  SpriteItem item;
  item.Texture = &texture;
  item.Source = source.value_or(texture.Bounds());
  item.Position = {static_cast<float>(destination.X), static_cast<float>(destination.Y)};
  item.Size = {static_cast<float>(destination.Width), static_cast<float>(destination.Height)};
  // The origin is in source texels; the quad may be stretched, so scale it along.
  const float sx = item.Source.Width != 0 ? item.Size.X / static_cast<float>(item.Source.Width) : 0.0f;
  const float sy = item.Source.Height != 0 ? item.Size.Y / static_cast<float>(item.Source.Height) : 0.0f;
  // A source 32 texels wide drawn 64 wide gives sx = 2, so an origin X of 16 becomes 32, still the
  // middle. An empty source axis gets factor 0 instead of a division by zero.
  item.Origin = {origin.X * sx, origin.Y * sy};
  item.Rotation = rotation;
  item.Effects = effects;
  item.Tint = tint;
  items_.push_back(item);
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, const std::optional<Rectangle>& source, Color tint,
                       float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects) {
  CheckOpen();
  SpriteItem item;
  item.Texture = &texture;
  item.Source = source.value_or(texture.Bounds());
  item.Position = position;
  // Scale multiplies directly, so no division needs guarding: 20 texels at 1.5 give a width of 30.
  item.Size = {static_cast<float>(item.Source.Width) * scale.X, static_cast<float>(item.Source.Height) * scale.Y};
  item.Origin = {origin.X * scale.X, origin.Y * scale.Y};
  item.Rotation = rotation;
  item.Effects = effects;
  item.Tint = tint;
  items_.push_back(item);
}

void SpriteBatch::Draw(const SpriteItem& item) {
  CheckOpen();
  items_.push_back(item);
}

void SpriteBatch::End() {
  if (!open_) throw std::logic_error("SpriteBatch.End called without Begin");
  // Closed before the device call, so that if DrawBatch throws, Begin can still start a new batch;
  // it clears the leftover quads.
  open_ = false;
  if (!items_.empty()) device_.DrawBatch(settings_, items_);
  items_.clear();
}

}  // namespace Quorvane::Engine
