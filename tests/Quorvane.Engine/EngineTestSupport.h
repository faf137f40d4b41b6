#pragma once
// Shared helpers of the engine tests: an in-memory asset source, PNG files made
// on the fly, the generated art folder and a canvas on the recording device.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Quorvane.Engine/DirectoryAssetSource.h"
#include "Quorvane.Engine/IAssetSource.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/Png.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"

namespace Quorvane::Engine {

// Readable failure messages for the engine's value types.
inline void PrintTo(const Rectangle& r, std::ostream* os) {
  *os << "(" << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.X << ", " << v.Y << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ", " << int(c.A) << ")";
}

}  // namespace Quorvane::Engine

namespace Quorvane::Engine::Testing {

// Files held in memory; counts how often each path was opened.
class MemoryAssetSource final : public IAssetSource {
 public:
  void Add(const std::string& path, std::vector<std::uint8_t> bytes) { files_[path] = std::move(bytes); }
  void Add(const std::string& path, const std::string& text) { files_[path] = {text.begin(), text.end()}; }
  bool Exists(std::string_view path) const override { return files_.contains(std::string(path)); }
  std::unique_ptr<std::istream> Open(std::string_view path) const override {
    const auto found = files_.find(std::string(path));
    {
      std::lock_guard lock(mutex_);
      ++opens_[std::string(path)];
    }
    if (found == files_.end()) throw std::runtime_error("no such asset: " + std::string(path));
    return std::make_unique<std::istringstream>(std::string(found->second.begin(), found->second.end()));
  }
  int Opens(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = opens_.find(path);
    return found == opens_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, std::vector<std::uint8_t>> files_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, int> opens_;
};

// A PNG of w x h pixels, every one `fill` (straight alpha).
inline std::vector<std::uint8_t> SolidPng(int w, int h, Color fill) {
  return EncodePng(w, h, std::vector<Color>(static_cast<std::size_t>(w) * h, fill));
}

inline std::string ArtFolder() {
#ifdef QUORVANE_ART_DIR
  return QUORVANE_ART_DIR;
#else
  return std::string(QUORVANE_BINARY_DIR) + "/art";
#endif
}

inline std::shared_ptr<const IAssetSource> ShippedArt() { return std::make_shared<DirectoryAssetSource>(ArtFolder()); }

// A canvas on the recording device, without art unless a source is given.
struct RecordingCanvas {
  explicit RecordingCanvas(std::shared_ptr<const IAssetSource> source = nullptr, int width = 1360, int height = 860,
                           bool background = false)
      : device(width, height), canvas(device, std::move(source), background) {}

  // The records of drawing done by `draw` inside one Begin/End.
  template <typename Draw>
  void Frame(Draw&& draw) {
    canvas.Begin();
    device.ClearRecords();
    draw();
    canvas.Batch->End();
    canvas.BeginBatch(BlendState::AlphaBlend(), SamplerState::PointClamp());
    frameRecords = device.Records;
    canvas.End();
  }

  // Quads of the 1 x 1 pixel texture drawn during the last Frame: fills, borders, lines, glyphs.
  std::vector<SpriteItem> Fills() const {
    std::vector<SpriteItem> out;
    for (const DrawRecord& r : frameRecords) {
      if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture == canvas.Pixel.get()) out.push_back(r.Sprite);
    }
    return out;
  }
  std::vector<SpriteItem> SpritesOf(const Texture2D* texture) const {
    std::vector<SpriteItem> out;
    for (const DrawRecord& r : frameRecords) {
      if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture == texture) out.push_back(r.Sprite);
    }
    return out;
  }
  std::vector<TextRun> Texts() const {
    std::vector<TextRun> out;
    for (const DrawRecord& r : frameRecords) {
      if (r.Type == DrawRecord::Kind::Text) out.push_back(r.Text);
    }
    return out;
  }

  RecordingGraphicsDevice device;
  PixelCanvas canvas;
  std::vector<DrawRecord> frameRecords;
};

// Destination rectangle of an unrotated quad, in canvas pixels.
inline Rectangle Dest(const SpriteItem& s) {
  return {static_cast<int>(s.Position.X - s.Origin.X), static_cast<int>(s.Position.Y - s.Origin.Y),
          static_cast<int>(s.Size.X), static_cast<int>(s.Size.Y)};
}

}  // namespace Quorvane::Engine::Testing
