/*
 * Holds the parts of the drawing layer that need no particular backend: range checks on texels,
 * the upload of mask levels as colours, the corners of a quad and the names of the present
 * intervals. SetMaskData checks its input and passes it to UploadMask, which here turns levels
 * into colours for SetData. Bad ranges throw before a texel is read or written.
 */
#include "Quorvane.Engine/Platform/GraphicsDevice.h"

#include <cmath>
#include <stdexcept>

namespace Quorvane::Engine {

void Texture2D::CheckData(const Rectangle& area, std::size_t count) const {
  // An area may end exactly on the edge: in a texture 64 wide, X 60 with Width 4 passes and Width
  // 5 throws.
  if (area.X < 0 || area.Y < 0 || area.Width < 0 || area.Height < 0 || area.X + area.Width > width_ ||
      area.Y + area.Height > height_) {
    throw std::invalid_argument("texture area lies outside the texture");
  }
  if (count != static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height)) {
    throw std::invalid_argument("texture data does not match the area's size");
  }
}

void Texture2D::CheckRows(int top, int count) const {
  // Subtracting count keeps a large top from overflowing. With height 10, top 8 and count 3
  // compare as 8 > 7 and throw.
  if (top < 0 || count < 0 || top > height_ - count) throw std::invalid_argument("rows lie outside the texture");
}

void Texture2D::GetRows(int top, int count, std::vector<Color>& colors) const {
  CheckRows(top, count);
  std::vector<Color> all;
  // Whatever the band, the whole texture is read back first, so each call costs a full read.
  GetData(all);
  const auto w = static_cast<std::ptrdiff_t>(width_);
  colors.assign(all.begin() + top * w, all.begin() + (top + count) * w);
}

void Texture2D::SetMaskData(const Rectangle& area, std::span<const std::uint8_t> levels) {
  if (!mask_) throw std::logic_error("levels are for mask textures");
  CheckData(area, levels.size());
  // Empty areas stop here, after the check, so one that lies outside the texture still throws.
  if (area.Width == 0 || area.Height == 0) return;
  UploadMask(area, levels);
}

void Texture2D::UploadMask(const Rectangle& area, std::span<const std::uint8_t> levels) {
  std::vector<Color> colors(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) colors[i] = MaskColor(*mask_, levels[i]);
  SetData(area, colors);
}

std::array<Vector2, 4> SpriteItem::Corners() const {
  const float left = -Origin.X;
  const float top = -Origin.Y;
  const float right = Size.X - Origin.X;
  const float bottom = Size.Y - Origin.Y;
  if (Rotation == 0.0f) {
    return {Vector2{Position.X + left, Position.Y + top}, Vector2{Position.X + right, Position.Y + top},
            Vector2{Position.X + left, Position.Y + bottom}, Vector2{Position.X + right, Position.Y + bottom}};
  }
  const float c = std::cos(Rotation);
  const float s = std::sin(Rotation);
  // With y pointing down, a quarter turn takes (1, 0) to (0, 1), which is clockwise on screen.
  auto turn = [&](float x, float y) { return Vector2{Position.X + x * c - y * s, Position.Y + x * s + y * c}; };
  return {turn(left, top), turn(right, top), turn(left, bottom), turn(right, bottom)};
}

std::string_view PresentIntervalName(PresentInterval interval) {
  switch (interval) {
    case PresentInterval::One:
      return "One";
    case PresentInterval::Two:
      return "Two";
    case PresentInterval::Immediate:
      return "Immediate";
    case PresentInterval::Default:
      break;
  }
  return "Default";
}

}  // namespace Quorvane::Engine
