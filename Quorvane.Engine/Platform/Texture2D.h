#pragma once
// A texture owned by the code that created it through a GraphicsDevice. Texels
// are 8-bit RGBA, row by row from the top; the canvas keeps them premultiplied.
// A render target is a texture that the device can also draw into.
//
// A mask texture (GraphicsDevice::CreateMaskTexture) holds texels of one form
// only, each given by one byte, its level: Coverage texels are black at that
// alpha (a mask drawn for its alpha), Grey texels that opaque grey (a layer
// drawn for its colour). It samples and draws exactly as an ordinary texture of
// those colours, and a device may keep it in one byte a texel instead of four.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Quorvane.Engine/Color.h"
#include "Quorvane.Engine/Geometry.h"

namespace Quorvane::Engine {

enum class MaskFormat : std::uint8_t { Coverage, Grey };

// The colour a level stands for: (0, 0, 0, level) or (level, level, level, 255).
constexpr Color MaskColor(MaskFormat format, std::uint8_t level) {
  return format == MaskFormat::Coverage ? Color(0, 0, 0, level) : Color(level, level, level, 255);
}

class Texture2D {
 public:
  virtual ~Texture2D() = default;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rectangle Bounds() const { return {0, 0, width_, height_}; }
  bool IsRenderTarget() const { return renderTarget_; }
  // The form of a mask texture's texels; none for an ordinary texture.
  std::optional<MaskFormat> Mask() const { return mask_; }

  // Replaces every texel; colors holds Width() x Height() entries.
  virtual void SetData(std::span<const Color> colors) = 0;
  // Replaces the texels of one area; colors holds area.Width x area.Height entries.
  virtual void SetData(const Rectangle& area, std::span<const Color> colors) = 0;
  // Reads every texel back (for a render target: what has been drawn into it).
  virtual void GetData(std::vector<Color>& colors) const = 0;
  // Reads the count rows from row top back (count x Width() colours), as
  // GetData would give them; a device may read only those. Throws
  // std::invalid_argument for rows outside the texture.
  virtual void GetRows(int top, int count, std::vector<Color>& colors) const;
  // Mask textures only: replaces the texels of one area from their levels
  // (area.Width x area.Height bytes). Throws std::logic_error for an ordinary
  // texture, std::invalid_argument unless the sizes agree.
  void SetMaskData(const Rectangle& area, std::span<const std::uint8_t> levels);

 protected:
  Texture2D(int width, int height, bool renderTarget, std::optional<MaskFormat> mask = std::nullopt)
      : width_(width), height_(height), renderTarget_(renderTarget), mask_(mask) {}
  // Throws std::invalid_argument unless the sizes agree.
  void CheckData(const Rectangle& area, std::size_t count) const;
  void CheckRows(int top, int count) const;
  // Stores the checked levels of a mask texture; by default as their colours, through SetData.
  virtual void UploadMask(const Rectangle& area, std::span<const std::uint8_t> levels);

 private:
  int width_;
  int height_;
  bool renderTarget_;
  std::optional<MaskFormat> mask_;
};

}  // namespace Quorvane::Engine
