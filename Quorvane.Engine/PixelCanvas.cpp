// [SECTION] Frame cycle: construction, the letterbox viewport, Begin/End, the
// four blend modes, the shadow texture, screenshots and disposal.
#include "Quorvane.Engine/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "Quorvane.Engine/Platform/Png.h"

namespace Quorvane::Engine {

// Replaces the target's alpha with the source's and leaves its colours alone. MaskedDraw then
// reads that alpha as the mask.
const BlendState& PixelCanvas::MaskWrite() {
  static const BlendState state = [] {
    BlendState s;
    s.ColorSourceBlend = Blend::One;
    s.ColorDestinationBlend = Blend::Zero;
    s.AlphaSourceBlend = Blend::One;
    s.AlphaDestinationBlend = Blend::Zero;
    s.WriteChannels = ColorWriteChannels::Alpha;
    return s;
  }();
  return state;
}

// Mixes source and target by the alpha already in the target: 0 keeps the target's colour, 255
// replaces it, and 128 gives about half of each. The source's own alpha plays no part, and the
// mask survives because only the colour channels are written.
const BlendState& PixelCanvas::MaskedDraw() {
  static const BlendState state = [] {
    BlendState s;
    s.ColorSourceBlend = Blend::DestinationAlpha;
    s.ColorDestinationBlend = Blend::InverseDestinationAlpha;
    s.AlphaSourceBlend = Blend::One;
    s.AlphaDestinationBlend = Blend::Zero;
    s.WriteChannels = ColorWriteChannels::Rgb;
    return s;
  }();
  return state;
}

// The result is target times source, so white changes nothing and black gives black. Alpha is not
// written.
const BlendState& PixelCanvas::Multiply() {
  static const BlendState state = [] {
    BlendState s;
    s.ColorSourceBlend = Blend::Zero;
    s.ColorDestinationBlend = Blend::SourceColor;
    s.AlphaSourceBlend = Blend::One;
    s.AlphaDestinationBlend = Blend::Zero;
    s.WriteChannels = ColorWriteChannels::Rgb;
    return s;
  }();
  return state;
}

namespace {

// 64 x 32 texels of black whose alpha is t^2 with t = 1 - (u^2 + v^2) over the
// ellipse inscribed in the texture: darkest in the middle, nothing at the rim.
std::vector<Color> ShadowTexels() {
  std::vector<Color> texels(64 * 32);
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 64; ++j) {
      // Sampled at texel centres, so u runs symmetrically from -0.984 at j = 0 to 0.984 at j = 63.
      const float u = ((static_cast<float>(j) + 0.5f) / 64.0f) * 2.0f - 1.0f;
      const float v = ((static_cast<float>(i) + 0.5f) / 32.0f) * 2.0f - 1.0f;
      // Outside the ellipse t would be negative, and squaring it would darken the corners; the
      // clamp keeps them at zero.
      const float t = std::clamp(1.0f - (u * u + v * v), 0.0f, 1.0f);
      texels[static_cast<std::size_t>(i) * 64 + j] = Color(0, 0, 0, static_cast<int>(t * t * 255.0f));
    }
  }
  return texels;
}

}  // namespace

// Without a source the art library, skin and fonts are not loaded, and Begin and Dispose check for
// their absence. The target starts at canvas size; Begin replaces it once the viewport differs.
PixelCanvas::PixelCanvas(GraphicsDevice& device, std::shared_ptr<const IAssetSource> source, bool background)
    : Device(device) {
  Batch = std::make_unique<SpriteBatch>(device);
  Pixel = device.CreateTexture(1, 1);
  const Color white = Color::White();
  Pixel->SetData(std::span<const Color>(&white, 1));
  ShadowTexture = device.CreateTexture(64, 32);
  ShadowTexture->SetData(ShadowTexels());
  Target = device.CreateRenderTarget(Width, Height);
  if (source) {
    Art = std::make_unique<ArtLibrary>(device, source, background);
    LoadSkin();
    Regular = LoadFont("fonts/spectral/spectral-regular.ttf");
    Medium = LoadFont("fonts/spectral/spectral-medium.ttf");
    SmallCaps = LoadFont("fonts/spectral/spectral-sc-semibold.ttf");
  }
}

PixelCanvas::~PixelCanvas() { Dispose(); }

// May be called more than once: the destructor calls it again, and disposed_ turns the repeat into
// a no-op.
void PixelCanvas::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  FontCache.clear();
  TextLayouts.clear();
  Skin.clear();
  if (Art) Art->Dispose();
  Art.reset();
  Regular.reset();
  Medium.reset();
  SmallCaps.reset();
  // A render target is unbound before it is destroyed, so the device is not left pointing at a
  // dead texture. The text run atlas below gets the same treatment.
  if (Device.RenderTarget() == Target.get()) Device.SetRenderTarget(nullptr);
  Target.reset();
  Pixel.reset();
  ShadowTexture.reset();
  Stamps.clear();
  TextRuns.clear();
  pendingRuns_.clear();
  if (TextRunAtlas && Device.RenderTarget() == TextRunAtlas.get()) Device.SetRenderTarget(nullptr);
  TextRunAtlas.reset();
  Batch.reset();
}

// The largest centred rectangle with the canvas's proportions. A back buffer twice as wide and
// three times as high as the canvas gives s = 2, with the spare height split between top and
// bottom.
Rectangle PixelCanvas::Viewport() const {
  const PresentationParameters p = Device.Presentation();
  const float s = std::min(static_cast<float>(p.BackBufferWidth) / static_cast<float>(Width),
                           static_cast<float>(p.BackBufferHeight) / static_cast<float>(Height));
  const int width = static_cast<int>(static_cast<float>(Width) * s);
  const int height = static_cast<int>(static_cast<float>(Height) * s);
  return {(p.BackBufferWidth - width) / 2, (p.BackBufferHeight - height) / 2, width, height};
}

void PixelCanvas::Begin() {
  if (Art) Art->Pump(6);
  if (Stamps.size() >= MaxStamps) Stamps.clear();  // nothing drawn holds them between frames
  Offset = {0, 0};
  const Rectangle viewport = Viewport();
  // An empty viewport, as from a window without area, keeps the old target instead of asking for a
  // texture of size zero.
  if (viewport.Width > 0 && viewport.Height > 0 &&
      (viewport.Width != Target->Width() || viewport.Height != Target->Height())) {
    if (Device.RenderTarget() == Target.get()) Device.SetRenderTarget(nullptr);
    Target.reset();
    Target = Device.CreateRenderTarget(viewport.Width, viewport.Height);
    Scale = static_cast<float>(viewport.Width) / static_cast<float>(Width);
    // Glyphs must be rasterised again at the new size; the old atlases go too.
    FontCache.clear();
    TextLayouts.clear();
    for (FontFace* face : {Regular.get(), Medium.get(), SmallCaps.get()}) {
      if (face != nullptr) face->ResetAtlas();
    }
    ResetTextRuns();
  }
  ++frame_;
  // Comes before the main target is bound and the frame's batch opens, and is skipped while a
  // batch is still open.
  if (!Batch->IsOpen()) CopyTextRuns();
  Device.SetRenderTarget(Target.get());
  Device.Clear(Background);
  BeginBatch(BlendState::AlphaBlend(), SamplerState::PointClamp());
}

// Lets callers draw in canvas units whatever the target's size. Each axis has its own factor
// because Viewport truncates width and height separately. The previous batch must have ended.
void PixelCanvas::BeginBatch(const BlendState& blend, const SamplerState& sampler) {
  const float sx = static_cast<float>(Target->Width()) / static_cast<float>(Width);
  const float sy = static_cast<float>(Target->Height()) / static_cast<float>(Height);
  Batch->Begin(blend, sampler, Matrix::CreateScale(sx, sy));
}

// Blend and sampler are fixed when a batch begins, so a change closes the open batch and starts
// another. Masked drawing takes mode 1 for the mask, 2 for the content, then 0 to return to
// normal; unknown modes also mean normal.
void PixelCanvas::SetBlend(int mode) {
  Batch->End();
  switch (mode) {
    case 1:
      BeginBatch(MaskWrite(), SamplerState::LinearClamp());
      break;
    case 2:
      BeginBatch(MaskedDraw(), SamplerState::PointClamp());
      break;
    case 3:
      BeginBatch(Multiply(), SamplerState::LinearClamp());
      break;
    default:
      BeginBatch(BlendState::AlphaBlend(), SamplerState::PointClamp());
      break;
  }
}

void PixelCanvas::End() {
  Batch->End();
  // The target must be unbound before it can be drawn as a texture onto the back buffer.
  Device.SetRenderTarget(nullptr);
  Device.Clear(Color::Black());
  const Rectangle viewport = Viewport();
  Batch->Begin(BlendState::AlphaBlend(), SamplerState::PointClamp());
  // Drawn without scaling at the target's own size, so one target pixel covers one window pixel
  // and the glyphs stay sharp.
  Batch->Draw(*Target, Rectangle{viewport.X, viewport.Y, Target->Width(), Target->Height()}, Color::White());
  Batch->End();

  ClickPending = false;  // a click that no widget took this frame is gone
  // The rectangles gathered during this frame become the finished list, and the working list
  // starts empty for the next one.
  LastFocusRects = FocusRects;
  FocusRects.clear();
  if (HasFocus && std::find(LastFocusRects.begin(), LastFocusRects.end(), FocusRect) == LastFocusRects.end()) {
    HasFocus = false;  // the focused control was not drawn this frame
    FocusRect = {};
  }
}

// Sized like the current target, which DrawLayer relies on. A layer made before Begin resized the
// target no longer matches.
std::unique_ptr<Texture2D> PixelCanvas::CreateLayer() {
  return Device.CreateRenderTarget(Target->Width(), Target->Height());
}

// The batch ends first so that sprites already queued go to the old target. Pair it with EndLayer;
// layers do not nest, since EndLayer always returns to the main target.
void PixelCanvas::BeginLayer(Texture2D& layer) {
  Batch->End();
  Device.SetRenderTarget(&layer);
  Device.Clear(Background);
  BeginBatch(BlendState::AlphaBlend(), SamplerState::PointClamp());
}

// Drawing resumes with normal alpha blending, whatever mode SetBlend had chosen before the layer.
void PixelCanvas::EndLayer() {
  Batch->End();
  Device.SetRenderTarget(Target.get());
  BeginBatch(BlendState::AlphaBlend(), SamplerState::PointClamp());
}

void PixelCanvas::DrawLayer(const Texture2D& layer, const Rectangle& r) {
  // The batch scales canvas units to target pixels; the source rectangle is
  // the same rectangle in the layer's pixels, so each texel lands on itself.
  const float sx = static_cast<float>(Target->Width()) / static_cast<float>(Width);
  const float sy = static_cast<float>(Target->Height()) / static_cast<float>(Height);
  const Rectangle d{r.X + Offset.X, r.Y + Offset.Y, r.Width, r.Height};
  auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  // Both edges are rounded and the width is their difference, so neighbours meet without gap or
  // overlap. At sx = 1.5, X = 1 and Width = 1 cover pixels 2 to 3, and the next unit covers 3 to
  // 5.
  const int x0 = px(static_cast<float>(d.X) * sx);
  const int y0 = px(static_cast<float>(d.Y) * sy);
  const Rectangle source{x0, y0, px(static_cast<float>(d.X + d.Width) * sx) - x0,
                         px(static_cast<float>(d.Y + d.Height) * sy) - y0};
  Batch->Draw(layer, d, source, Color::White(), 0.0f, {0, 0}, SpriteEffects::None);
}

// Paints a texture once per key and returns the stored one afterwards, without comparing size or
// calling paint again, so the key must hold everything that affects the picture. Stamps owns the
// texture: use the pointer within the frame, as Begin may clear the store. An empty size gives
// null.
const Texture2D* PixelCanvas::Stamp(const std::string& key, int width, int height,
                                    const std::function<void(std::span<Color> texels)>& paint) {
  if (width <= 0 || height <= 0) return nullptr;
  const auto found = Stamps.find(key);
  if (found != Stamps.end()) return found->second.get();
  std::vector<Color> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  paint(texels);
  std::unique_ptr<Texture2D> texture = Device.CreateTexture(width, height);
  texture->SetData(texels);
  return Stamps.emplace(key, std::move(texture)).first->second.get();
}

// Saves the target at its own resolution, without the black bars around the viewport.
void PixelCanvas::SavePng(const std::string& path) {
  // Read and encoded a band of rows at a time: the whole target is never held.
  const Texture2D& target = *Target;
  WritePng(path, target.Width(), target.Height(),
           [&target](int top, int count, std::vector<Color>& colors) { target.GetRows(top, count, colors); });
}

// Saves the whole back buffer, bars included, and holds all its pixels in memory at once.
void PixelCanvas::SaveBackBufferPng(GraphicsDevice& device, const std::string& path) {
  const PresentationParameters p = device.Presentation();
  std::vector<Color> colors;
  device.GetBackBufferData(colors);
  WritePng(path, p.BackBufferWidth, p.BackBufferHeight, colors);
}

}  // namespace Quorvane::Engine
