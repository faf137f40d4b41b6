#pragma once
// The graphics device over SDL_Renderer on its OpenGL driver.
//
// What the canvas needs from the renderer and how it is met here:
// - every blend state becomes one SDL_ComposeCustomBlendMode (colour channels
//   that a state does not write get the factors Zero/One, which keeps them);
// - textures are RGBA, premultiplied by their users, drawn with per-vertex
//   colours through SDL_RenderGeometry (the batch transform is applied here,
//   so SDL's own render scale stays 1 on every target);
// - a texture's sampling filter is a property of the texture in SDL, so the
//   queued draws are flushed (SDL_RenderFlush) before a filter change, or draws
//   queued earlier would sample with the new filter;
// - small textures (up to MaxPagedSize texels a side: glyph atlases, the white
//   pixel, the shadow, skin images, small art) share large texture pages, each
//   inside a one-texel border that repeats its edge texels, so that linear
//   sampling at its edges reads what clamped addressing would. Consecutive
//   quads on one SDL texture are one SDL_RenderGeometry call: a run of fills,
//   glyphs and frames drawn in between each other costs one call, not one per
//   texture change. Nothing is reordered, so what is drawn and how it blends
//   stays exactly as the batch gave it.
// SDL's software renderer cannot blend with destination alpha: the constructor
// refuses it with a PlatformError that says so.
#include <memory>
#include <optional>
#include <vector>

#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/GraphicsDevice.h"

struct SDL_Renderer;

namespace Quorvane::Engine {

// The defaults are what the client uses; tests change them to compare read-backs.
struct SdlDeviceOptions {
  // Off: every texture is an SDL texture of its own.
  bool SharedPages = true;
  // Off: every quad is an SDL_RenderGeometry call of its own.
  bool MergeDraws = true;
  // A shared page starts this many texels tall (at the page's full width) and
  // doubles its height when a texture no longer fits, up to the full page.
  // The page's texels are copied into the taller page where they were, so
  // every texture keeps its texel position; a height of PageSize (or a driver
  // that cannot copy between textures) makes pages of the full size at once.
  int FirstPageHeight = 256;
  // After this much drawing into one target the driver is told to draw what
  // it has queued (glFlush). A software driver keeps every queued triangle,
  // binned into its screen tiles, until it draws, so this bounds the memory a
  // long run of quads holds. A quad costs one, plus one for each 64 x 64
  // pixel tile it covers; 0 never flushes between target switches.
  int FlushBudget = 256;
  // Each time the driver is told to draw (the flush budget, a switch of
  // target, presenting), wait until it has drawn the drawing it was told to
  // draw before (a fence), so that it draws one while the next is made. A
  // software driver draws on threads of its own; without the wait, drawings
  // queue up behind them, each holding its binned triangles.
  bool WaitForDriver = true;
  // On: SDL's renderer compiles its GLSL programs (a dozen, most of them for
  // video formats the canvas never draws; a software driver keeps megabytes
  // of each) and draws through them. Off: it draws through OpenGL's
  // fixed-function texturing, the same texel times vertex colour.
  bool DriverShaders = false;
};

// The places on one shared page, each a texture with its border. A place goes
// where it needs the fewest rows of the page (the heights a page grows
// through: FirstRows, then doubling), then furthest left, then highest, so
// that the page's texels stay in its top rows and a page that grows
// (FirstPageHeight) grows only when no place is left in the rows it has. The
// free space is held as every largest free rectangle (they overlap), so a
// place is found wherever one fits; a released place is free again together
// with the free space around it. Where a place goes depends only on the places
// taken and released before, never on how tall the page is now.
class PagePacker {
 public:
  // The fewest rows counted for a place: within them (and within each
  // doubling after them) places are taken from the left.
  static constexpr int FirstRows = 256;

  explicit PagePacker(int size);

  // Takes a free place of width x height in the page's square; nothing when
  // none is left.
  std::optional<Rectangle> Place(int width, int height);
  // Gives back a place that Place returned.
  void Release(const Rectangle& place);
  // The rows down to the lowest taken place (0 while none is taken).
  int UsedHeight() const;

 private:
  std::optional<Rectangle> Best(int width, int height) const;
  void Take(const Rectangle& place);

  int size_;
  std::vector<Rectangle> used_;
  std::vector<Rectangle> free_;
  // Released places are in free_ as they were taken, not joined with the
  // free space around them until free_ is made again from used_.
  bool stale_ = false;
};

class SdlGraphicsDevice final : public GraphicsDevice {
 public:
  static constexpr int PageSize = 2048;
  static constexpr int MaxPagedSize = 512;

  SdlGraphicsDevice(GameWindow& window, bool verticalSync, SdlDeviceOptions options = {});
  ~SdlGraphicsDevice() override;

  std::string RendererName() const override;
  PresentationParameters Presentation() const override;
  Rectangle Viewport() const override;
  std::unique_ptr<Texture2D> CreateTexture(int width, int height) override;
  std::unique_ptr<Texture2D> CreateRenderTarget(int width, int height) override;
  std::unique_ptr<Texture2D> CreateMaskTexture(int width, int height, MaskFormat format) override;
  void SetRenderTarget(Texture2D* target) override;
  Texture2D* RenderTarget() const override;
  void Clear(Color color) override;
  void DrawBatch(const BatchSettings& settings, std::span<const SpriteItem> items) override;
  void GetBackBufferData(std::vector<Color>& colors) override;
  void Present() override;

  GameWindow& Window() const { return window_; }
  SDL_Renderer* Handle() const;
  // SDL_RenderGeometry calls made since the device was created.
  std::size_t DrawCalls() const;
  // Shared texture pages alive now.
  std::size_t PageCount() const;
  // The texels of the shared pages alive now (their width times their height).
  std::size_t PageTexels() const;
  // Times the driver was told to draw what it had queued (FlushBudget).
  std::size_t DriverFlushes() const;

  struct Impl;

 private:
  GameWindow& window_;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Quorvane::Engine
