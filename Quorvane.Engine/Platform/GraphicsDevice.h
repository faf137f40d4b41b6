#pragma once
// The drawing device of a window: it creates textures and render targets, clears
// and draws batches of textured quads into the current target, reads the back
// buffer back and presents it. Two kinds exist: SdlGraphicsDevice over
// SDL_Renderer's OpenGL driver, and RecordingGraphicsDevice, which draws nothing
// and records what it was asked to draw (for tests).
//
// The device also carries the input state of its window (Input), which the
// window's event pump fills once a frame and which tests set directly.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Engine/Color.h"
#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/Input.h"
#include "Quorvane.Engine/Platform/BlendState.h"
#include "Quorvane.Engine/Platform/Texture2D.h"

namespace Quorvane::Engine {

enum class SpriteEffects : std::uint8_t { None = 0, FlipHorizontally = 1, FlipVertically = 2 };

constexpr SpriteEffects operator|(SpriteEffects a, SpriteEffects b) {
  return static_cast<SpriteEffects>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasEffect(SpriteEffects set, SpriteEffects flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// One textured quad as the sprite batch queued it, in the batch's own space
// (before the batch transform).
struct SpriteItem {
  const Texture2D* Texture = nullptr;
  Rectangle Source;    // texels of the texture
  Vector2 Position;    // where the origin lands
  Vector2 Size;        // size of the quad before rotation
  Vector2 Origin;      // the origin's offset from the quad's top-left corner, in quad units
  float Rotation = 0;  // radians; positive turns clockwise on screen (y points down)
  SpriteEffects Effects = SpriteEffects::None;
  Color Tint = Color::White();

  // Corners in batch space: top-left, top-right, bottom-left, bottom-right of the
  // unflipped quad.
  std::array<Vector2, 4> Corners() const;
};

struct BatchSettings {
  BlendState Blend;
  SamplerState Sampler;
  Matrix Transform;
};

// A line of text as the canvas drew it; handed to TextDrawn for backends that
// record. The glyphs themselves reach the device as ordinary quads.
struct TextRun {
  std::string Text;  // as drawn: after the case rewrite and fitting
  int X = 0;         // canvas pixels, offset included: the line's left edge
  int Y = 0;  // canvas pixels, offset included: the layout position of the line (the y the caller gave, plus the lines
              // above)
  Color Tint;
  int SizeClass = 1;
  int FontPixels = 0;  // rasterised pixel size; 0 for the 5 x 7 fallback glyphs
  bool SmallCaps = false;
  bool Shadow = false;
};

enum class PresentInterval : std::uint8_t { Default, One, Two, Immediate };
std::string_view PresentIntervalName(PresentInterval interval);

struct PresentationParameters {
  int BackBufferWidth = 0;
  int BackBufferHeight = 0;
  PresentInterval Interval = PresentInterval::Default;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  InputDevices Input;

  virtual std::string RendererName() const = 0;
  virtual PresentationParameters Presentation() const = 0;
  int BackBufferWidth() const { return Presentation().BackBufferWidth; }
  int BackBufferHeight() const { return Presentation().BackBufferHeight; }
  // The drawing area of the current target: its whole size.
  virtual Rectangle Viewport() const = 0;

  // Both throw std::runtime_error when the device cannot make the texture
  // (a size of zero or less, or beyond what the device supports).
  virtual std::unique_ptr<Texture2D> CreateTexture(int width, int height) = 0;
  virtual std::unique_ptr<Texture2D> CreateRenderTarget(int width, int height) = 0;
  // A mask texture of that form (see Texture2D.h), filled with SetMaskData;
  // its texels start as level 0. Throws as CreateTexture does.
  virtual std::unique_ptr<Texture2D> CreateMaskTexture(int width, int height, MaskFormat format) = 0;
  // nullptr selects the back buffer; anything else must be a render target of this device.
  virtual void SetRenderTarget(Texture2D* target) = 0;
  virtual Texture2D* RenderTarget() const = 0;
  virtual void Clear(Color color) = 0;
  virtual void DrawBatch(const BatchSettings& settings, std::span<const SpriteItem> items) = 0;
  // The back buffer's BackBufferWidth x BackBufferHeight colours, row by row from the top.
  virtual void GetBackBufferData(std::vector<Color>& colors) = 0;
  virtual void Present() = 0;
  // Backends that record what is drawn say so; the canvas reports text lines
  // (TextDrawn) only to them.
  virtual bool RecordsText() const { return false; }
  virtual void TextDrawn(const TextRun&) {}

 protected:
  GraphicsDevice() = default;
};

}  // namespace Quorvane::Engine
