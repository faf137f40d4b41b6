#pragma once
// A texture owned by the code that created it through a GraphicsDevice. Texels
// are 8-bit RGBA, row by row from the top; the canvas keeps them premultiplied.
// A render target is a texture that the device can also draw into.
#include <span>
#include <vector>

#include "Quorvane.Engine/Color.h"
#include "Quorvane.Engine/Geometry.h"

namespace Quorvane::Engine {

class Texture2D {
 public:
  virtual ~Texture2D() = default;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rectangle Bounds() const { return {0, 0, width_, height_}; }
  bool IsRenderTarget() const { return renderTarget_; }

  // Replaces every texel; colors holds Width() x Height() entries.
  virtual void SetData(std::span<const Color> colors) = 0;
  // Replaces the texels of one area; colors holds area.Width x area.Height entries.
  virtual void SetData(const Rectangle& area, std::span<const Color> colors) = 0;
  // Reads every texel back (for a render target: what has been drawn into it).
  virtual void GetData(std::vector<Color>& colors) const = 0;

 protected:
  Texture2D(int width, int height, bool renderTarget) : width_(width), height_(height), renderTarget_(renderTarget) {}
  // Throws std::invalid_argument unless the sizes agree.
  void CheckData(const Rectangle& area, std::size_t count) const;

 private:
  int width_;
  int height_;
  bool renderTarget_;
};

}  // namespace Quorvane::Engine
