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

#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/GraphicsDevice.h"

struct SDL_Renderer;

namespace Quorvane::Engine {

// Both on by default; tests turn them off to compare read-backs.
struct SdlDeviceOptions {
  // Off: every texture is an SDL texture of its own.
  bool SharedPages = true;
  // Off: every quad is an SDL_RenderGeometry call of its own.
  bool MergeDraws = true;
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

  struct Impl;

 private:
  GameWindow& window_;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Quorvane::Engine
