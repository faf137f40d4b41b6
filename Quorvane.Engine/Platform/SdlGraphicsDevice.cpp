#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif
#include <utility>
#include <vector>

namespace Quorvane::Engine {

namespace {

constexpr int kUnsetScaleMode = -1;

// One SDL texture: a texture or render target of its own, or a shared page
// that holds many small textures. The sampling filter and blend mode are SDL's
// per texture, so they are kept here, where every user of the texture sees them.
struct Surface {
  std::shared_ptr<SdlGraphicsDevice::Impl> device;
  SDL_Texture* handle = nullptr;
  int width = 0;
  int height = 0;
  int scaleMode = kUnsetScaleMode;
  SDL_BlendMode blendMode = SDL_BLENDMODE_INVALID;
  // Pages only: where the regions with their borders lie. A page goes with its
  // last texture.
  bool page = false;
  std::optional<PagePacker> places;
  // Mask textures the driver keeps in one byte a texel: alpha (GL_ALPHA8) or
  // luminance (GL_LUMINANCE8) storage, which samples as (0, 0, 0, a) or
  // (l, l, l, 1), the texels' colours. Their levels go up as they are.
  bool oneByte = false;

  ~Surface();
};

// The few OpenGL calls made beside SDL's renderer, resolved once with it: the
// one-byte storage of mask textures (SDL's renderer has no texture format of
// one byte), copying a page into a taller one, and making the driver draw what
// it has queued (and waiting until it has).
struct GlCalls {
  using TexImage = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
  using TexSubImage = void(APIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
  using PixelStore = void(APIENTRY*)(GLenum, GLint);
  using GetError = GLenum(APIENTRY*)();
  using GetTexImage = void(APIENTRY*)(GLenum, GLint, GLenum, GLenum, void*);
  using Flush = void(APIENTRY*)();
  using Finish = void(APIENTRY*)();
  using FenceSync = GLsync(APIENTRY*)(GLenum, GLbitfield);
  using ClientWaitSync = GLenum(APIENTRY*)(GLsync, GLbitfield, GLuint64);
  using DeleteSync = void(APIENTRY*)(GLsync);
  using GetInteger = void(APIENTRY*)(GLenum, GLint*);
  using CopyImage = void(APIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint, GLint,
                                    GLint, GLsizei, GLsizei, GLsizei);
  TexImage texImage = nullptr;
  TexSubImage texSubImage = nullptr;
  PixelStore pixelStore = nullptr;
  GetError getError = nullptr;
  GetTexImage getTexImage = nullptr;
  Flush flush = nullptr;
  Finish finish = nullptr;
  // Null where the driver has no fences (the device then waits with finish).
  FenceSync fenceSync = nullptr;
  ClientWaitSync clientWaitSync = nullptr;
  DeleteSync deleteSync = nullptr;
  GetInteger getInteger = nullptr;
  CopyImage copyImage = nullptr;  // null where the driver cannot copy between textures
  // Whether mask textures can have one-byte storage.
  bool Usable() const { return texImage && texSubImage && pixelStore && getError && getTexImage; }
};

// The calls of the current OpenGL context.
GlCalls ResolveGlCalls() {
  GlCalls gl;
  gl.texImage = reinterpret_cast<GlCalls::TexImage>(SDL_GL_GetProcAddress("glTexImage2D"));
  gl.texSubImage = reinterpret_cast<GlCalls::TexSubImage>(SDL_GL_GetProcAddress("glTexSubImage2D"));
  gl.pixelStore = reinterpret_cast<GlCalls::PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
  gl.getError = reinterpret_cast<GlCalls::GetError>(SDL_GL_GetProcAddress("glGetError"));
  gl.getTexImage = reinterpret_cast<GlCalls::GetTexImage>(SDL_GL_GetProcAddress("glGetTexImage"));
  gl.flush = reinterpret_cast<GlCalls::Flush>(SDL_GL_GetProcAddress("glFlush"));
  gl.finish = reinterpret_cast<GlCalls::Finish>(SDL_GL_GetProcAddress("glFinish"));
  if (SDL_GL_ExtensionSupported("GL_ARB_sync") == SDL_TRUE) {
    gl.fenceSync = reinterpret_cast<GlCalls::FenceSync>(SDL_GL_GetProcAddress("glFenceSync"));
    gl.clientWaitSync = reinterpret_cast<GlCalls::ClientWaitSync>(SDL_GL_GetProcAddress("glClientWaitSync"));
    gl.deleteSync = reinterpret_cast<GlCalls::DeleteSync>(SDL_GL_GetProcAddress("glDeleteSync"));
  }
  gl.getInteger = reinterpret_cast<GlCalls::GetInteger>(SDL_GL_GetProcAddress("glGetIntegerv"));
  if (gl.getInteger != nullptr && gl.getError != nullptr &&
      SDL_GL_ExtensionSupported("GL_ARB_copy_image") == SDL_TRUE) {
    gl.copyImage = reinterpret_cast<GlCalls::CopyImage>(SDL_GL_GetProcAddress("glCopyImageSubData"));
  }
  return gl;
}

void ClearGlErrors(const GlCalls& gl) {
  for (int i = 0; i < 16 && gl.getError() != GL_NO_ERROR; ++i) {
  }
}

// An RGBA texture of SDL's renderer. SDL's OpenGL renderer turns OpenGL's
// texturing off when it creates a texture without noting it in the state it
// keeps, which its fixed-function path (DriverShaders off) relies on: the next
// textured draws would come out in their vertex colour alone. Binding the new
// texture and letting it go through SDL leaves texturing off with SDL knowing.
SDL_Texture* NewSdlTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (texture != nullptr && SDL_GL_BindTexture(texture, nullptr, nullptr) == 0) SDL_GL_UnbindTexture(texture);
  return texture;
}

bool Overlaps(const Rectangle& a, const Rectangle& b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

bool Inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}

// The rows of the shortest page that holds rows down to `bottom`: the heights
// a page grows through (a power of two, at least PagePacker::FirstRows).
int RowsFor(int bottom) {
  int rows = PagePacker::FirstRows;
  while (rows < bottom) rows *= 2;
  return rows;
}

}  // namespace

PagePacker::PagePacker(int size) : size_(size), free_{Rectangle{0, 0, size, size}} {}

std::optional<Rectangle> PagePacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
  std::optional<Rectangle> place = Best(width, height);
  // Released places are free but not joined with the free space around them
  // (remaking the largest rectangles costs a pass over every place). They are
  // joined before a place would need more rows than are taken now, or where
  // nothing fits.
  if (stale_ && (!place || RowsFor(place->Bottom()) > RowsFor(UsedHeight()))) {
    free_.assign(1, Rectangle{0, 0, size_, size_});
    for (const Rectangle& taken : used_) Take(taken);
    stale_ = false;
    place = Best(width, height);
  }
  if (!place) return std::nullopt;
  Take(*place);
  used_.push_back(*place);
  return place;
}

std::optional<Rectangle> PagePacker::Best(int width, int height) const {
  // Every free place lies in a largest free rectangle whose top-left corner
  // is above and left of it, so these corners are the only candidates.
  const Rectangle* best = nullptr;
  int bestRows = 0;
  for (const Rectangle& f : free_) {
    if (f.Width < width || f.Height < height) continue;
    const int rows = RowsFor(f.Y + height);
    if (best == nullptr || rows < bestRows ||
        (rows == bestRows && (f.X < best->X || (f.X == best->X && f.Y < best->Y)))) {
      best = &f;
      bestRows = rows;
    }
  }
  if (best == nullptr) return std::nullopt;
  return Rectangle{best->X, best->Y, width, height};
}

void PagePacker::Release(const Rectangle& place) {
  const auto it = std::find(used_.begin(), used_.end(), place);
  if (it == used_.end()) return;
  used_.erase(it);
  free_.push_back(place);
  stale_ = true;
}

int PagePacker::UsedHeight() const {
  int rows = 0;
  for (const Rectangle& place : used_) rows = std::max(rows, place.Bottom());
  return rows;
}

// Cuts a taken place out of the free rectangles: each one it overlaps gives
// way to its parts left, right, above and below the place (each as large as
// it can be, so they overlap), and a part inside another free rectangle goes.
void PagePacker::Take(const Rectangle& place) {
  std::vector<Rectangle> parts;
  std::erase_if(free_, [&](const Rectangle& f) {
    if (!Overlaps(f, place)) return false;
    if (place.X > f.X) parts.push_back({f.X, f.Y, place.X - f.X, f.Height});
    if (place.Right() < f.Right()) parts.push_back({place.Right(), f.Y, f.Right() - place.Right(), f.Height});
    if (place.Y > f.Y) parts.push_back({f.X, f.Y, f.Width, place.Y - f.Y});
    if (place.Bottom() < f.Bottom()) parts.push_back({f.X, place.Bottom(), f.Width, f.Bottom() - place.Bottom()});
    return true;
  });
  const std::size_t kept = free_.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Rectangle& part = parts[i];
    bool covered = false;
    for (std::size_t k = 0; k < kept && !covered; ++k) covered = Inside(part, free_[k]);
    // Among the new parts, the earlier of two equal ones stays.
    for (std::size_t j = 0; j < parts.size() && !covered; ++j) {
      covered = j != i && Inside(part, parts[j]) && (parts[j] != part || j < i);
    }
    if (!covered) free_.push_back(part);
  }
}

struct SdlGraphicsDevice::Impl {
  SDL_Renderer* renderer = nullptr;  // null once the device is gone
  std::string name;
  bool vsync = false;
  bool sharedPages = true;
  bool mergeDraws = true;
  int pageSize = PageSize;
  Texture2D* target = nullptr;
  std::vector<std::pair<BlendState, SDL_BlendMode>> modes;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // A page lives while a texture on it does.
  std::vector<std::weak_ptr<Surface>> pages;
  std::size_t drawCalls = 0;
  GlCalls gl;
  int firstPageHeight = PageSize;
  int flushBudget = 0;
  bool waitForDriver = false;
  // Signalled once the driver has drawn the last drawing handed to it (see WaitForDriver).
  GLsync lastDrawing = nullptr;
  // Drawing queued since the driver last drew (see FlushBudget).
  long long queuedCost = 0;
  std::size_t driverFlushes = 0;
};

namespace {

// How long the device waits for one drawing before it goes on regardless.
constexpr GLuint64 DrawingWaitNanoseconds = 1'000'000'000;

// Called where the driver has just been handed a drawing (see WaitForDriver):
// waits until it has drawn the one handed to it before, then marks the end of
// this one, so that it draws one drawing while the next is made and no more
// queue up. Without fences, waits until it has drawn everything.
void WaitForDriver(SdlGraphicsDevice::Impl& impl) {
  if (!impl.waitForDriver) return;
  const GlCalls& gl = impl.gl;
  if (gl.fenceSync == nullptr || gl.clientWaitSync == nullptr || gl.deleteSync == nullptr) {
    if (gl.finish != nullptr) gl.finish();
    return;
  }
  if (impl.lastDrawing != nullptr) {
    gl.clientWaitSync(impl.lastDrawing, GL_SYNC_FLUSH_COMMANDS_BIT, DrawingWaitNanoseconds);
    gl.deleteSync(impl.lastDrawing);
  }
  impl.lastDrawing = gl.fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (gl.flush != nullptr) gl.flush();
}

Surface::~Surface() {
  // The renderer destroys its textures itself; only a live one needs this.
  if (device->renderer != nullptr && handle != nullptr) SDL_DestroyTexture(handle);
}

// The OpenGL name of an SDL texture; 0 where it is not one plain 2-D texture.
GLuint GlName(const GlCalls& gl, SDL_Texture* texture) {
  float u = 0, v = 0;
  if (SDL_GL_BindTexture(texture, &u, &v) != 0) return 0;
  GLint name = 0;
  gl.getInteger(GL_TEXTURE_BINDING_2D, &name);
  SDL_GL_UnbindTexture(texture);
  return u == 1.0f && v == 1.0f && name > 0 ? static_cast<GLuint>(name) : 0;
}

// Doubles a page's height until its first `rows` rows are texels of the SDL
// texture, copying its texels to where they were. Heights stay powers of two,
// so every texel's texture coordinate, a multiple of one over the height,
// maps to the same texel as before. False where the page cannot grow; the
// page is then unchanged.
bool Grow(SdlGraphicsDevice::Impl& impl, Surface& page, int rows) {
  const GlCalls& gl = impl.gl;
  if (rows <= page.height) return true;
  if (gl.copyImage == nullptr || rows > impl.pageSize) return false;
  int height = page.height;
  while (height < rows) height *= 2;
  height = std::min(height, impl.pageSize);
  SDL_Texture* taller = NewSdlTexture(impl.renderer, SDL_TEXTUREACCESS_STATIC, page.width, height);
  if (taller == nullptr) return false;
  const GLuint from = GlName(gl, page.handle);
  const GLuint to = GlName(gl, taller);
  bool copied = false;
  if (from != 0 && to != 0) {
    ClearGlErrors(gl);
    gl.copyImage(from, GL_TEXTURE_2D, 0, 0, 0, 0, to, GL_TEXTURE_2D, 0, 0, 0, 0, page.width, page.height, 1);
    copied = gl.getError() == GL_NO_ERROR;
  }
  if (!copied) {
    SDL_DestroyTexture(taller);
    return false;
  }
  SDL_DestroyTexture(page.handle);  // SDL first runs the queued draws that sample it
  page.handle = taller;
  page.height = height;
  // The new SDL texture has SDL's default filter and blend mode.
  page.scaleMode = kUnsetScaleMode;
  page.blendMode = SDL_BLENDMODE_INVALID;
  return true;
}

// Under AddressSanitizer the OpenGL driver's modules are kept loaded until the
// process ends. The driver holds allocations in its globals for its lifetime;
// when it is unloaded with the last context, the leak checker at exit no
// longer sees those globals and reports every such block as leaked.
void KeepDriverModulesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        }
        return 0;
      },
      &modules);
  for (const std::string& module : modules) dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

class SdlTexture final : public Texture2D {
 public:
  // area: where the texels lie in the surface (the whole surface, or a region of a page).
  SdlTexture(std::shared_ptr<SdlGraphicsDevice::Impl> device, std::shared_ptr<Surface> surface, SDL_Rect area,
             bool target, std::optional<MaskFormat> mask = std::nullopt)
      : Texture2D(area.w, area.h, target, mask),
        device_(std::move(device)),
        surface_(std::move(surface)),
        area_(area) {}
  ~SdlTexture() override {
    if (device_->target == this) {
      if (device_->renderer != nullptr) SDL_SetRenderTarget(device_->renderer, nullptr);
      device_->target = nullptr;
    }
    if (surface_->page) surface_->places->Release(Rectangle{area_.x - 1, area_.y - 1, area_.w + 2, area_.h + 2});
  }

  void SetData(std::span<const Color> colors) override { SetData(Bounds(), colors); }
  void SetData(const Rectangle& area, std::span<const Color> colors) override {
    CheckData(area, colors.size());
    if (area.Width == 0 || area.Height == 0) return;
    Upload(SDL_Rect{area_.x + area.X, area_.y + area.Y, area.Width, area.Height}, colors.data(), area.Width);
    if (surface_->page) RepeatEdges(area, colors);
  }
  void GetData(std::vector<Color>& colors) const override;
  void GetRows(int top, int count, std::vector<Color>& colors) const override;

  Surface& Owner() const { return *surface_; }
  const SDL_Rect& Area() const { return area_; }

 protected:
  void UploadMask(const Rectangle& area, std::span<const std::uint8_t> levels) override;

 private:
  void Upload(const SDL_Rect& rect, const Color* texels, int rowLength) const {
    if (SDL_UpdateTexture(surface_->handle, &rect, texels, rowLength * 4) != 0) {
      throw std::runtime_error(std::string("texture upload failed: ") + SDL_GetError());
    }
  }
  // The border around a region on a page repeats the region's edge texels.
  void RepeatEdges(const Rectangle& area, std::span<const Color> colors) const {
    const int w = area.Width;
    const int h = area.Height;
    const bool left = area.X == 0;
    const bool right = area.X + w == Width();
    const bool top = area.Y == 0;
    const bool bottom = area.Y + h == Height();
    const int x0 = area_.x + area.X;
    const int y0 = area_.y + area.Y;
    std::vector<Color> column(static_cast<std::size_t>(h));
    auto at = [&](int x, int y) { return colors[static_cast<std::size_t>(y) * w + x]; };
    if (left || right) {
      for (int side = 0; side < 2; ++side) {
        if (side == 0 ? !left : !right) continue;
        const int x = side == 0 ? 0 : w - 1;
        for (int y = 0; y < h; ++y) column[static_cast<std::size_t>(y)] = at(x, y);
        Upload(SDL_Rect{side == 0 ? x0 - 1 : x0 + w, y0, 1, h}, column.data(), 1);
      }
    }
    if (top) Upload(SDL_Rect{x0, y0 - 1, w, 1}, colors.data(), w);
    if (bottom) Upload(SDL_Rect{x0, y0 + h, w, 1}, colors.data() + static_cast<std::size_t>(h - 1) * w, w);
    // The four corner texels of the border, where the region's corners are written.
    struct Corner {
      bool touches;
      bool right;
      bool bottom;
    };
    const Corner corners[] = {{left && top, false, false},
                              {right && top, true, false},
                              {left && bottom, false, true},
                              {right && bottom, true, true}};
    for (const Corner& corner : corners) {
      if (!corner.touches) continue;
      const Color texel = at(corner.right ? w - 1 : 0, corner.bottom ? h - 1 : 0);
      Upload(SDL_Rect{corner.right ? x0 + w : x0 - 1, corner.bottom ? y0 + h : y0 - 1, 1, 1}, &texel, 1);
    }
  }

  std::shared_ptr<SdlGraphicsDevice::Impl> device_;
  std::shared_ptr<Surface> surface_;
  SDL_Rect area_;
};

SDL_BlendFactor Factor(Blend b) {
  switch (b) {
    case Blend::Zero:
      return SDL_BLENDFACTOR_ZERO;
    case Blend::One:
      return SDL_BLENDFACTOR_ONE;
    case Blend::SourceColor:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case Blend::InverseSourceColor:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case Blend::SourceAlpha:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case Blend::InverseSourceAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case Blend::DestinationColor:
      return SDL_BLENDFACTOR_DST_COLOR;
    case Blend::InverseDestinationColor:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case Blend::DestinationAlpha:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case Blend::InverseDestinationAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
  }
  return SDL_BLENDFACTOR_ONE;
}

SDL_BlendMode Compose(const BlendState& state) {
  const auto channels = static_cast<std::uint8_t>(state.WriteChannels);
  const auto rgb = static_cast<std::uint8_t>(ColorWriteChannels::Rgb);
  const auto alpha = static_cast<std::uint8_t>(ColorWriteChannels::Alpha);
  if ((channels & rgb) != 0 && (channels & rgb) != rgb) {
    throw std::invalid_argument("blend states write either all colour channels or none");
  }
  const bool writeColor = (channels & rgb) != 0;
  const bool writeAlpha = (channels & alpha) != 0;
  // A channel that is not written keeps its value: source x 0 + destination x 1.
  return SDL_ComposeCustomBlendMode(
      writeColor ? Factor(state.ColorSourceBlend) : SDL_BLENDFACTOR_ZERO,
      writeColor ? Factor(state.ColorDestinationBlend) : SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
      writeAlpha ? Factor(state.AlphaSourceBlend) : SDL_BLENDFACTOR_ZERO,
      writeAlpha ? Factor(state.AlphaDestinationBlend) : SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// The 64 x 64 pixel tiles that a quad's bounding box covers, about: the
// driver bins each triangle into every tile it touches.
long long CoveredTiles(const SDL_Vertex* corners) {
  float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].position.x);
    x1 = std::max(x1, corners[i].position.x);
    y0 = std::min(y0, corners[i].position.y);
    y1 = std::max(y1, corners[i].position.y);
  }
  const float w = x1 - x0;
  const float h = y1 - y0;
  if (!(w > 0.0f && h > 0.0f)) return 0;  // also where a corner is not a number
  // Clamped to a large screen: what lies beyond the target is clipped away.
  return static_cast<long long>(std::min(w, 16384.0f) * std::min(h, 16384.0f) / 4096.0f);
}

SDL_BlendMode ModeFor(SdlGraphicsDevice::Impl& impl, const BlendState& state) {
  for (const auto& [known, mode] : impl.modes) {
    if (known == state) return mode;
  }
  const SDL_BlendMode mode = Compose(state);
  impl.modes.emplace_back(state, mode);
  return mode;
}

// Point sampling reads the texel that a pixel's centre falls in. Where the
// centre falls exactly on the edge between two texels (a sprite of odd width
// centred on a pixel, a tile scaled by a ratio that meets an edge), the
// interpolated coordinate lands a rounding step to either side. On a shared
// page that step depends on where the texture lies, and so on what was created
// and released before it: the same drawing would read the neighbouring texel
// after other art had come and gone. Moving the sampling point 1/256 pixel
// along each side of the quad (far above that rounding, far below a texel)
// makes such a pixel read the texel after the edge wherever the texture lies;
// a pixel whose centre is further than that from an edge reads the texel it
// read before, and no sampling point leaves the source area (the clamp only
// keeps the corners within the 0..1 that SDL accepts). A texture of its own
// always lies in the same place, and a turned quad meets an edge only by
// chance: both are left as they are.
void ShiftOffEdges(const Matrix& transform, const std::array<Vector2, 4>& corners, float& u0, float& u1, float& v0,
                   float& v1) {
  constexpr float shift = 1.0f / 256.0f;  // of a pixel
  const Vector2 origin = transform.Transform(corners[0]);
  const float across = (transform.Transform(corners[1]) - origin).Length();
  const float down = (transform.Transform(corners[2]) - origin).Length();
  if (across > 0.0f) {
    const float du = (u1 - u0) * shift / across;
    u0 = std::clamp(u0 + du, 0.0f, 1.0f);
    u1 = std::clamp(u1 + du, 0.0f, 1.0f);
  }
  if (down > 0.0f) {
    const float dv = (v1 - v0) * shift / down;
    v0 = std::clamp(v0 + dv, 0.0f, 1.0f);
    v1 = std::clamp(v1 + dv, 0.0f, 1.0f);
  }
}

// The width x height pixels of the current target at area (null: all of it).
void ReadPixels(SDL_Renderer* renderer, int width, int height, std::vector<Color>& colors,
                const SDL_Rect* area = nullptr) {
  colors.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color());
  if (colors.empty()) return;
  if (SDL_RenderReadPixels(renderer, area, SDL_PIXELFORMAT_RGBA32, colors.data(), width * 4) != 0) {
    throw std::runtime_error(std::string("reading pixels back failed: ") + SDL_GetError());
  }
}

// Binds the texture's GL texture through SDL (which first runs the queued
// draws that use it); false when SDL's texture is not one plain 2-D GL texture
// of exactly its size.
bool BindExact(SDL_Texture* texture) {
  float u = 0, v = 0;
  if (SDL_GL_BindTexture(texture, &u, &v) != 0) return false;
  if (u == 1.0f && v == 1.0f) return true;
  SDL_GL_UnbindTexture(texture);
  return false;
}

// The most bytes a fresh mask texture's texels are cleared from at once.
constexpr int MaskClearBytes = 64 * 1024;

// Gives a fresh mask texture one-byte storage of width x height texels, all
// zero; false (the texture unchanged) where the driver refuses. SDL made the
// texture 1 x 1, so that its own RGBA storage of the full size is never made:
// SDL draws it through normalised texture coordinates, which do not depend on
// the size SDL records, and it is read back through OpenGL (GetData).
bool MakeOneByte(SdlGraphicsDevice::Impl& impl, SDL_Texture* texture, int width, int height, MaskFormat format) {
  const GlCalls& gl = impl.gl;
  if (!gl.Usable() || !BindExact(texture)) return false;
  const bool coverage = format == MaskFormat::Coverage;
  const GLenum layout = coverage ? GL_ALPHA : GL_LUMINANCE;
  ClearGlErrors(gl);
  gl.pixelStore(GL_UNPACK_ALIGNMENT, 1);
  gl.pixelStore(GL_UNPACK_ROW_LENGTH, 0);
  gl.texImage(GL_TEXTURE_2D, 0, coverage ? GL_ALPHA8 : GL_LUMINANCE8, width, height, 0, layout, GL_UNSIGNED_BYTE,
              nullptr);
  bool made = gl.getError() == GL_NO_ERROR;
  // The texels start at zero, cleared a band of rows at a time from one small
  // buffer: a buffer of the whole mask (a megabyte or more for the road's) would
  // be held beside the texture and the mask's own texels while they upload.
  const int bandRows = std::clamp(MaskClearBytes / width, 1, height);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width) * static_cast<std::size_t>(bandRows));
  for (int top = 0; made && top < height; top += bandRows) {
    gl.texSubImage(GL_TEXTURE_2D, 0, 0, top, width, std::min(bandRows, height - top), layout, GL_UNSIGNED_BYTE,
                   zeros.data());
    made = gl.getError() == GL_NO_ERROR;
  }
  if (!made) {
    // Back to SDL's own storage (RGBA, 1 x 1, as SDL created it).
    gl.texImage(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  SDL_GL_UnbindTexture(texture);
  return made;
}

void SdlTexture::UploadMask(const Rectangle& area, std::span<const std::uint8_t> levels) {
  if (!surface_->oneByte) {
    Texture2D::UploadMask(area, levels);
    return;
  }
  const GlCalls& gl = device_->gl;
  if (device_->renderer == nullptr || !BindExact(surface_->handle)) {
    throw std::runtime_error("mask texture upload failed: the texture cannot be bound");
  }
  ClearGlErrors(gl);
  gl.pixelStore(GL_UNPACK_ALIGNMENT, 1);
  gl.pixelStore(GL_UNPACK_ROW_LENGTH, 0);
  gl.texSubImage(GL_TEXTURE_2D, 0, area_.x + area.X, area_.y + area.Y, area.Width, area.Height,
                 *Mask() == MaskFormat::Coverage ? GL_ALPHA : GL_LUMINANCE, GL_UNSIGNED_BYTE, levels.data());
  const GLenum error = gl.getError();
  SDL_GL_UnbindTexture(surface_->handle);
  if (error != GL_NO_ERROR)
    throw std::runtime_error("mask texture upload failed: OpenGL error " + std::to_string(error));
}

void SdlTexture::GetData(std::vector<Color>& colors) const {
  SDL_Renderer* renderer = device_->renderer;
  if (renderer == nullptr) throw std::logic_error("the texture's device is gone");
  if (surface_->oneByte) {
    // Its levels straight from the driver (SDL knows the texture as 1 x 1).
    const GlCalls& gl = device_->gl;
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
    if (!BindExact(surface_->handle)) throw std::runtime_error("reading a mask texture back failed: no binding");
    ClearGlErrors(gl);
    gl.pixelStore(GL_PACK_ALIGNMENT, 1);
    gl.pixelStore(GL_PACK_ROW_LENGTH, 0);
    gl.getTexImage(GL_TEXTURE_2D, 0, *Mask() == MaskFormat::Coverage ? GL_ALPHA : GL_LUMINANCE, GL_UNSIGNED_BYTE,
                   levels.data());
    const GLenum error = gl.getError();
    gl.pixelStore(GL_PACK_ALIGNMENT, 4);
    SDL_GL_UnbindTexture(surface_->handle);
    if (error != GL_NO_ERROR) {
      throw std::runtime_error("reading a mask texture back failed: OpenGL error " + std::to_string(error));
    }
    colors.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) colors[i] = MaskColor(*Mask(), levels[i]);
    return;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (IsRenderTarget()) {
    SDL_SetRenderTarget(renderer, surface_->handle);
    ReadPixels(renderer, Width(), Height(), colors);
    SDL_SetRenderTarget(renderer, previous);
    return;
  }
  // A plain texture is copied into a scratch target first, texel for texel.
  SDL_Texture* scratch = NewSdlTexture(renderer, SDL_TEXTUREACCESS_TARGET, Width(), Height());
  if (scratch == nullptr) throw std::runtime_error(std::string("reading a texture back failed: ") + SDL_GetError());
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(surface_->handle, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(surface_->handle, SDL_BLENDMODE_NONE);
  surface_->scaleMode = SDL_ScaleModeNearest;
  surface_->blendMode = SDL_BLENDMODE_NONE;
  SDL_SetRenderTarget(renderer, scratch);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, surface_->handle, &area_, nullptr);
  ReadPixels(renderer, Width(), Height(), colors);
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(scratch);
}

// A render target's rows straight from the driver, so that a screenshot reads
// a band at a time rather than the whole target; other textures read all.
void SdlTexture::GetRows(int top, int count, std::vector<Color>& colors) const {
  if (!IsRenderTarget() || surface_->oneByte || surface_->page) {
    Texture2D::GetRows(top, count, colors);
    return;
  }
  CheckRows(top, count);
  SDL_Renderer* renderer = device_->renderer;
  if (renderer == nullptr) throw std::logic_error("the texture's device is gone");
  if (count == 0) {
    colors.clear();
    return;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, surface_->handle);
  const SDL_Rect rows{0, top, Width(), count};
  try {
    ReadPixels(renderer, Width(), count, colors, &rows);
  } catch (...) {
    SDL_SetRenderTarget(renderer, previous);
    throw;
  }
  SDL_SetRenderTarget(renderer, previous);
}

// The texture in a place taken on a page (its border around it), the page
// grown first where the place lies below its rows.
std::unique_ptr<Texture2D> OnPage(const std::shared_ptr<SdlGraphicsDevice::Impl>& device,
                                  const std::shared_ptr<Surface>& page, const Rectangle& slot) {
  if (!Grow(*device, *page, slot.Bottom())) {
    page->places->Release(slot);
    throw std::runtime_error(std::string("texture page could not grow: ") + SDL_GetError());
  }
  return std::make_unique<SdlTexture>(device, page, SDL_Rect{slot.X + 1, slot.Y + 1, slot.Width - 2, slot.Height - 2},
                                      false);
}

// A texture of its own (not on a shared page), of SDL's RGBA storage.
std::shared_ptr<Surface> StandaloneSurface(const std::shared_ptr<SdlGraphicsDevice::Impl>& device, int width,
                                           int height) {
  SDL_Texture* t = NewSdlTexture(device->renderer, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t == nullptr) throw std::runtime_error(std::string("texture creation failed: ") + SDL_GetError());
  auto surface = std::make_shared<Surface>();
  surface->device = device;
  surface->handle = t;
  surface->width = width;
  surface->height = height;
  return surface;
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(GameWindow& window, bool verticalSync, SdlDeviceOptions options)
    : window_(window), impl_(std::make_shared<Impl>()) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // SDL stops batching when a driver is named unless asked to keep it.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, options.DriverShaders ? "1" : "0");
  // The renderer draws without depth or stencil tests, so the window's
  // drawable needs no depth buffer (SDL asks for 16 bits by default: about
  // 2.5 MB at 1360x860 under the software driver, which pads to its tiles).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (verticalSync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window.Handle(), -1, flags);
  if (renderer == nullptr) {
    const char* driver = SDL_GetCurrentVideoDriver();
    throw PlatformError("SDL could not create its OpenGL renderer with the '" + std::string(driver ? driver : "?") +
                        "' video driver: " + SDL_GetError() +
                        ". The canvas needs SDL's OpenGL renderer (the software renderer cannot draw its blend "
                        "modes): use a desktop session with OpenGL, SDL_VIDEODRIVER=offscreen or Xvfb.");
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const std::string name = info.name != nullptr ? info.name : "";
  const bool software = name == "software" || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software) {
    SDL_DestroyRenderer(renderer);
    throw PlatformError(
        "SDL chose its software renderer, which cannot draw the canvas's blend modes (they read the target's alpha). "
        "The canvas needs SDL's OpenGL renderer: use a desktop session with OpenGL, SDL_VIDEODRIVER=offscreen or Xvfb "
        "(the 'dummy' video driver always falls back to software).");
  }
  KeepDriverModulesLoaded();
  impl_->renderer = renderer;
  impl_->name = name;
  impl_->vsync = verticalSync;
  impl_->sharedPages = options.SharedPages;
  impl_->mergeDraws = options.MergeDraws;
  impl_->flushBudget = std::max(0, options.FlushBudget);
  impl_->waitForDriver = options.WaitForDriver;
  if (info.max_texture_width > 0 && info.max_texture_height > 0) {
    impl_->pageSize = std::min({PageSize, info.max_texture_width, info.max_texture_height});
  }
  impl_->gl = ResolveGlCalls();
  // Pages start at their full size where they cannot grow.
  impl_->firstPageHeight =
      impl_->gl.copyImage != nullptr ? std::clamp(options.FirstPageHeight, 1, impl_->pageSize) : impl_->pageSize;
  // Heights stay powers of two (see Grow).
  int firstHeight = 1;
  while (firstHeight < impl_->firstPageHeight) firstHeight *= 2;
  impl_->firstPageHeight = std::min(firstHeight, impl_->pageSize);
  // Every mode the canvas uses must be available; a renderer without
  // destination-alpha factors is refused like the software one.
  SDL_Texture* probe = NewSdlTexture(renderer, SDL_TEXTUREACCESS_STATIC, 1, 1);
  BlendState masked;
  masked.ColorSourceBlend = Blend::DestinationAlpha;
  masked.ColorDestinationBlend = Blend::InverseDestinationAlpha;
  masked.WriteChannels = ColorWriteChannels::Rgb;
  const bool supported = probe != nullptr &&
                         SDL_SetTextureBlendMode(probe, ModeFor(*impl_, BlendState::AlphaBlend())) == 0 &&
                         SDL_SetTextureBlendMode(probe, ModeFor(*impl_, masked)) == 0;
  if (probe != nullptr) SDL_DestroyTexture(probe);
  if (!supported) {
    impl_->renderer = nullptr;
    SDL_DestroyRenderer(renderer);
    throw PlatformError("SDL's '" + name + "' renderer cannot compose the canvas's blend modes: " + SDL_GetError());
  }
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
  SDL_Renderer* renderer = impl_->renderer;
  impl_->renderer = nullptr;  // textures that outlive the device no longer touch it
  impl_->target = nullptr;
  if (impl_->lastDrawing != nullptr && impl_->gl.deleteSync != nullptr) impl_->gl.deleteSync(impl_->lastDrawing);
  impl_->lastDrawing = nullptr;
  KeepDriverModulesLoaded();  // and any the driver loaded since
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
}

SDL_Renderer* SdlGraphicsDevice::Handle() const { return impl_->renderer; }
std::size_t SdlGraphicsDevice::DrawCalls() const { return impl_->drawCalls; }

std::size_t SdlGraphicsDevice::PageCount() const {
  std::size_t count = 0;
  for (const auto& page : impl_->pages) count += page.expired() ? 0 : 1;
  return count;
}

std::size_t SdlGraphicsDevice::PageTexels() const {
  std::size_t texels = 0;
  for (const auto& weak : impl_->pages) {
    if (const std::shared_ptr<Surface> page = weak.lock()) {
      texels += static_cast<std::size_t>(page->width) * static_cast<std::size_t>(page->height);
    }
  }
  return texels;
}

std::size_t SdlGraphicsDevice::DriverFlushes() const { return impl_->driverFlushes; }
std::string SdlGraphicsDevice::RendererName() const { return impl_->name; }

PresentationParameters SdlGraphicsDevice::Presentation() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return PresentationParameters{w, h, impl_->vsync ? PresentInterval::One : PresentInterval::Immediate};
}

Rectangle SdlGraphicsDevice::Viewport() const {
  if (impl_->target != nullptr) return impl_->target->Bounds();
  const PresentationParameters p = Presentation();
  return {0, 0, p.BackBufferWidth, p.BackBufferHeight};
}

std::unique_ptr<Texture2D> SdlGraphicsDevice::CreateTexture(int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("texture size must be positive");
  Impl& impl = *impl_;
  if (impl.sharedPages && width <= MaxPagedSize && height <= MaxPagedSize && width + 2 <= impl.pageSize &&
      height + 2 <= impl.pageSize) {
    std::erase_if(impl.pages, [](const std::weak_ptr<Surface>& page) { return page.expired(); });
    for (const auto& weak : impl.pages) {
      std::shared_ptr<Surface> page = weak.lock();
      if (const auto slot = page->places->Place(width + 2, height + 2)) return OnPage(impl_, page, *slot);
    }
    SDL_Texture* t = NewSdlTexture(impl.renderer, SDL_TEXTUREACCESS_STATIC, impl.pageSize, impl.firstPageHeight);
    if (t == nullptr) throw std::runtime_error(std::string("texture page creation failed: ") + SDL_GetError());
    auto page = std::make_shared<Surface>();
    page->device = impl_;
    page->handle = t;
    page->width = impl.pageSize;
    page->height = impl.firstPageHeight;
    page->page = true;
    // Places are found in the page's full square whatever its height now, so
    // that every texture lands where it would on a page made full at once.
    page->places.emplace(impl.pageSize);
    impl.pages.push_back(page);
    return OnPage(impl_, page, *page->places->Place(width + 2, height + 2));
  }
  auto surface = StandaloneSurface(impl_, width, height);
  return std::make_unique<SdlTexture>(impl_, surface, SDL_Rect{0, 0, width, height}, false);
}

std::unique_ptr<Texture2D> SdlGraphicsDevice::CreateMaskTexture(int width, int height, MaskFormat format) {
  if (width <= 0 || height <= 0) throw std::runtime_error("texture size must be positive");
  Impl& impl = *impl_;
  auto surface = StandaloneSurface(impl_, 1, 1);
  surface->oneByte = MakeOneByte(impl, surface->handle, width, height, format);
  if (surface->oneByte) {
    surface->width = width;
    surface->height = height;
  } else {
    surface = StandaloneSurface(impl_, width, height);
  }
  auto texture = std::make_unique<SdlTexture>(impl_, surface, SDL_Rect{0, 0, width, height}, false, format);
  // Where the storage stayed SDL's own, its fresh texels are transparent black:
  // a grey mask starts at level 0 too.
  if (!surface->oneByte && format == MaskFormat::Grey) {
    const std::vector<Color> black(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                   MaskColor(format, 0));
    texture->SetData(black);
  }
  return texture;
}

std::unique_ptr<Texture2D> SdlGraphicsDevice::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("render target size must be positive");
  SDL_Texture* t = NewSdlTexture(impl_->renderer, SDL_TEXTUREACCESS_TARGET, width, height);
  if (t == nullptr) throw std::runtime_error(std::string("render target creation failed: ") + SDL_GetError());
  auto surface = std::make_shared<Surface>();
  surface->device = impl_;
  surface->handle = t;
  surface->width = width;
  surface->height = height;
  return std::make_unique<SdlTexture>(impl_, surface, SDL_Rect{0, 0, width, height}, true);
}

void SdlGraphicsDevice::SetRenderTarget(Texture2D* target) {
  SDL_Texture* handle = nullptr;
  if (target != nullptr) {
    auto* texture = dynamic_cast<SdlTexture*>(target);
    if (texture == nullptr || !target->IsRenderTarget()) {
      throw std::invalid_argument("texture is not a render target of this device");
    }
    handle = texture->Owner().handle;
  }
  if (SDL_SetRenderTarget(impl_->renderer, handle) != 0) {
    throw std::runtime_error(std::string("switching the render target failed: ") + SDL_GetError());
  }
  impl_->target = target;
  impl_->queuedCost = 0;  // the driver draws what it queued for a target before it switches
  WaitForDriver(*impl_);
}

Texture2D* SdlGraphicsDevice::RenderTarget() const { return impl_->target; }

void SdlGraphicsDevice::Clear(Color color) {
  SDL_SetRenderDrawColor(impl_->renderer, color.R, color.G, color.B, color.A);
  SDL_RenderClear(impl_->renderer);
}

void SdlGraphicsDevice::DrawBatch(const BatchSettings& settings, std::span<const SpriteItem> items) {
  if (items.empty()) return;
  Impl& impl = *impl_;
  const SDL_BlendMode mode = ModeFor(impl, settings.Blend);
  const int scale = settings.Sampler.Filter == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  Surface* current = nullptr;
  // One call for the run of quads on the current SDL texture.
  auto flush = [&] {
    if (current == nullptr || impl.vertices.empty()) return;
    SDL_RenderGeometry(impl.renderer, current->handle, impl.vertices.data(), static_cast<int>(impl.vertices.size()),
                       impl.indices.data(), static_cast<int>(impl.indices.size()));
    ++impl.drawCalls;
    impl.vertices.clear();
    impl.indices.clear();
  };
  const Texture2D* last = nullptr;
  const SdlTexture* texture = nullptr;
  for (const SpriteItem& item : items) {
    if (item.Texture != last) {
      texture = dynamic_cast<const SdlTexture*>(item.Texture);
      if (texture == nullptr) throw std::invalid_argument("sprite texture does not belong to this device");
      last = item.Texture;
    }
    Surface& surface = texture->Owner();
    if (&surface != current || !impl.mergeDraws) {
      flush();
      current = &surface;
      if (surface.scaleMode != scale) {
        SDL_RenderFlush(impl.renderer);
        SDL_SetTextureScaleMode(surface.handle, static_cast<SDL_ScaleMode>(scale));
        surface.scaleMode = scale;
      }
      if (surface.blendMode != mode) {
        SDL_SetTextureBlendMode(surface.handle, mode);
        surface.blendMode = mode;
      }
    }
    const auto corners = item.Corners();
    const SDL_Rect& area = texture->Area();
    const float tw = static_cast<float>(surface.width);
    const float th = static_cast<float>(surface.height);
    float u0 = static_cast<float>(area.x + item.Source.X) / tw;
    float u1 = static_cast<float>(area.x + item.Source.X + item.Source.Width) / tw;
    float v0 = static_cast<float>(area.y + item.Source.Y) / th;
    float v1 = static_cast<float>(area.y + item.Source.Y + item.Source.Height) / th;
    if (HasEffect(item.Effects, SpriteEffects::FlipHorizontally)) std::swap(u0, u1);
    if (HasEffect(item.Effects, SpriteEffects::FlipVertically)) std::swap(v0, v1);
    if (surface.page && scale == SDL_ScaleModeNearest && item.Rotation == 0.0f) {
      ShiftOffEdges(settings.Transform, corners, u0, u1, v0, v1);
    }
    const SDL_Color color{item.Tint.R, item.Tint.G, item.Tint.B, item.Tint.A};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    const int base = static_cast<int>(impl.vertices.size());
    for (int i = 0; i < 4; ++i) {
      const Vector2 p = settings.Transform.Transform(corners[static_cast<std::size_t>(i)]);
      impl.vertices.push_back(SDL_Vertex{SDL_FPoint{p.X, p.Y}, color, SDL_FPoint{us[i], vs[i]}});
    }
    for (int i : {0, 1, 2, 1, 3, 2}) impl.indices.push_back(base + i);
    if (impl.flushBudget > 0) {
      impl.queuedCost += 1 + CoveredTiles(impl.vertices.data() + base);
      if (impl.queuedCost >= impl.flushBudget) {
        flush();
        SDL_RenderFlush(impl.renderer);
        if (impl.gl.flush != nullptr) impl.gl.flush();
        WaitForDriver(impl);
        ++impl.driverFlushes;
        impl.queuedCost = 0;
      }
    }
  }
  flush();
}

void SdlGraphicsDevice::GetBackBufferData(std::vector<Color>& colors) {
  SDL_Texture* previous = SDL_GetRenderTarget(impl_->renderer);
  if (previous != nullptr) SDL_SetRenderTarget(impl_->renderer, nullptr);
  const PresentationParameters p = Presentation();
  ReadPixels(impl_->renderer, p.BackBufferWidth, p.BackBufferHeight, colors);
  if (previous != nullptr) SDL_SetRenderTarget(impl_->renderer, previous);
}

void SdlGraphicsDevice::Present() {
  SDL_RenderPresent(impl_->renderer);
  WaitForDriver(*impl_);
}

}  // namespace Quorvane::Engine
