/*
 * Turns image files and builder functions into cached textures, with slow work kept apart from the
 * graphics device. A request that misses the cache issues a ticket and hands its builder to the
 * pool or to FrameQueue. Build puts the pixels on the Finished queue, Pump matches them to their
 * ticket and moves them to Uploads, and PumpUploads fills the texture before Install caches it.
 * Pool tasks share just the Finished queue and a let-go flag with the main thread, so the maps and
 * lists here need no lock but must be touched on the main thread alone.
 */
#include "Quorvane.Engine/ArtLibrary.h"

#include <concurrentqueue/concurrentqueue.h>
#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

#include "Quorvane.Core/Numeric.h"

namespace Quorvane::Engine {
namespace {

// One build's result. The ticket tells it from a later build of the same key, and empty pixels
// mean that the build failed.
struct FinishedArt {
  std::string key;
  std::uint64_t ticket = 0;
  std::optional<ArtPixels> pixels;
};

std::int64_t BytesOf(const Texture2D* texture) {
  if (texture == nullptr) return 0;
  // The 64-bit factor comes first so that the whole product is 64-bit. A 100 x 50 texture counts
  // 20000 bytes in colour and 5000 as a mask.
  return std::int64_t{texture->Mask() ? 1 : 4} * texture->Width() * texture->Height();
}

bool Usable(const std::optional<ArtPixels>& pixels) {
  if (!pixels || pixels->Width <= 0 || pixels->Height <= 0) return false;
  // The sizes are known to be positive here, so the casts cannot wrap. The count must match
  // exactly because PumpUploads takes spans of whole rows from the vector and would read past the
  // end of a shorter one.
  const std::size_t texels = static_cast<std::size_t>(pixels->Width) * static_cast<std::size_t>(pixels->Height);
  return (pixels->Mask ? pixels->Levels.size() : pixels->Colors.size()) == texels;
}

// Frames counted from `then` to `now`, through a 32-bit difference so that it
// stays right when the frame number wraps.
std::int32_t ArtFramesSince(std::int32_t then, std::int32_t now) {
  // From 2147483647 to the wrapped -2147483648 this gives 1, where a signed subtraction would
  // overflow.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then));
}

}  // namespace

// What the pool's tasks share with the main thread: only the queue of results.
struct ArtLibrary::Shared {
  moodycamel::ConcurrentQueue<FinishedArt> Finished;
  // Created by the first background request; stays null in foreground mode.
  std::unique_ptr<boost::asio::thread_pool> pool;
};

ArtLibrary::ArtLibrary(GraphicsDevice& device, std::shared_ptr<const IAssetSource> source, bool background)
    : Device(device), Source(std::move(source)), Background(background), shared_(std::make_unique<Shared>()) {
  if (!Source) throw std::invalid_argument("an art library needs an asset source");
}

ArtLibrary::~ArtLibrary() { Dispose(); }

std::size_t ArtLibrary::FinishedWaiting() const { return shared_->Finished.size_approx(); }

void ArtLibrary::Dispose() {
  // The pool goes first: running builders may still read this library and its source, and tasks
  // hold a raw pointer to Shared. After join nothing can add to Finished, so the drain at the end
  // leaves it empty.
  if (shared_->pool) {
    shared_->pool->stop();
    shared_->pool->join();
    shared_->pool.reset();
  }
  Uploads.clear();
  Cache.clear();
  drawOrder_.clear();
  uses_.clear();
  whileDrawn_.clear();
  tickets_.clear();
  CachedBytes = 0;
  Pending.clear();
  FrameQueue.clear();
  RequestFrame.clear();
  Decoded.clear();
  DecodeOrder.clear();
  FinishedArt dropped;
  while (shared_->Finished.try_dequeue(dropped)) {
  }
  // From here on a request finds an empty cache and returns nullptr without queuing a build or
  // starting a new pool.
  disposed_ = true;
}

Texture2D* ArtLibrary::Lookup(const std::string& key, bool& found) {
  auto it = Cache.find(key);
  // Separates a remembered failure (found, with nullptr) from a key never cached (not found),
  // since the returned pointer is null for both.
  found = it != Cache.end();
  if (!found) return nullptr;
  if (it->second) Touch(key);
  return it->second.get();
}

void ArtLibrary::Touch(const std::string& key) {
  const auto use = uses_.find(key);
  if (use == uses_.end()) return;  // Load's textures are not forgotten
  use->second.Frame = FrameNumber;
  // splice relinks the node without copying it, so the iterator kept in At stays valid.
  drawOrder_.splice(drawOrder_.begin(), drawOrder_, use->second.At);
}

void ArtLibrary::KeepToBudget() {
  // Textures from Load count towards CachedBytes but are not in drawOrder_, so the loop can also
  // end with the cache still over budget.
  while (CachedBytes > CacheBudget && !drawOrder_.empty()) {
    const std::string& key = drawOrder_.back();
    const auto use = uses_.find(key);
    // Pump has just counted this frame: one drawn in the frame before stays,
    // and so does every one drawn more lately (they stand ahead of it).
    const auto since = ArtFramesSince(use->second.Frame, FrameNumber);
    // At pump 11 a texture last drawn in frame 10 gives 1 and stays; one last drawn in frame 9
    // gives 2 and goes.
    if (since <= 1) return;
    Forget(use);
    ++Evictions;
  }
}

void ArtLibrary::ReleaseUndrawn() {
  // At least 1, because a texture drawn in the frame just ended already counts 1 here. With 2, one
  // last drawn in frame 10 survives pumps 11 and 12 and is forgotten at 13.
  const std::int32_t keep = std::max(1, ReleaseFrames);
  for (auto key = whileDrawn_.begin(); key != whileDrawn_.end();) {
    const auto use = uses_.find(key->first);
    if (use == uses_.end()) {
      // Pending: let go once nobody has asked for it over as many pumps as a
      // texture is kept undrawn. A failure cached is kept (never built again).
      if (Pending.contains(key->first) && ArtFramesSince(key->second, FrameNumber) > keep) {
        Abandon(key->first);
        // Erased only after Abandon, which works on a reference to this entry's key.
        key = whileDrawn_.erase(key);
        continue;
      }
      ++key;
      continue;
    }
    const auto since = ArtFramesSince(use->second.Frame, FrameNumber);
    if (since <= keep) {
      ++key;
      continue;
    }
    key = whileDrawn_.erase(key);
    Forget(use);
    ++Releases;
  }
}

void ArtLibrary::Abandon(const std::string& key) {
  Pending.erase(key);
  const auto ticket = tickets_.find(key);
  if (ticket != tickets_.end()) {
    // The pool's task shares ownership of the flag, so it can still read it after the ticket is
    // gone. A build already running goes on, and Pump drops its result for want of a matching
    // ticket.
    ticket->second.LetGo->store(true);
    tickets_.erase(ticket);
  }
  RequestFrame.erase(key);
  std::erase_if(Uploads, [&key](const PendingUpload& up) { return up.Key == key; });
  ++Changes;
}

void ArtLibrary::Forget(std::unordered_map<std::string, Use>::iterator use) {
  CachedBytes -= use->second.Bytes;
  drawOrder_.erase(use->second.At);
  // This destroys the texture, so pointers handed out for the key end here. The uses_ entry goes
  // last because its key and list position are needed until then.
  Cache.erase(use->first);
  uses_.erase(use);
}

Texture2D* ArtLibrary::Sprite(const std::string& path, int height) {
  const std::string key = path + "@" + std::to_string(height);
  bool found = false;
  Texture2D* texture = Lookup(key, found);
  if (found) return texture;
  // Path and height are captured by value because the builder runs after this call has returned,
  // possibly on another thread.
  return Request(key, [this, path, height]() -> std::optional<ArtPixels> {
    const auto image = Decode(path);
    const Rectangle b = VisibleBounds(*image);
    // The width follows the trimmed shape: visible bounds of 30 x 40 at height 20 give 30 * 20 /
    // 40 = 15. Very thin art still gets one column.
    const double ratio = static_cast<double>(b.Width) * height / static_cast<double>(b.Height);
    const int width = std::max(1, Core::SaturateCast<int>(Core::RoundHalfEven(ratio)));
    return ArtPixels{width, height, Resample(*image, b, width, height)};
  });
}

Texture2D* ArtLibrary::Canvas(const std::string& path, int height) {
  const std::string key = path + "^" + std::to_string(height);
  bool found = false;
  Texture2D* texture = Lookup(key, found);
  if (found) return texture;
  return Request(key, [this, path, height]() -> std::optional<ArtPixels> {
    const auto image = Decode(path);
    // Uses the full image size, so transparent margins stay: 64 x 128 at height 32 becomes 16
    // wide.
    const double ratio = static_cast<double>(image->Width) * height / static_cast<double>(image->Height);
    const int width = std::max(1, Core::SaturateCast<int>(Core::RoundHalfEven(ratio)));
    return ArtPixels{width, height, Resample(*image, {0, 0, image->Width, image->Height}, width, height)};
  });
}

Texture2D* ArtLibrary::Field(const std::string& path, int size) {
  const std::string key = path + "#" + std::to_string(size);
  bool found = false;
  Texture2D* texture = Lookup(key, found);
  if (found) return texture;
  return Request(key, [this, path, size]() -> std::optional<ArtPixels> {
    // The result is always square, so an image that is not square is stretched to fit.
    return ArtPixels{size, size, ReadField(path, size)};
  });
}

Texture2D* ArtLibrary::Request(const std::string& key, Builder builder) {
  bool found = false;
  Texture2D* texture = Lookup(key, found);
  if (found || disposed_) return texture;
  if (!Background) RequestFrame[key] = FrameNumber;  // every request refreshes the stamp
  // A key already on its way keeps its first builder; the one passed now is discarded.
  if (Pending.contains(key)) return nullptr;
  Pending.insert(key);
  const std::uint64_t ticket = ++nextTicket_;
  auto letGo = std::make_shared<std::atomic<bool>>(false);
  tickets_[key] = Ticket{ticket, letGo};
  if (Background) {
    if (!shared_->pool) {
      // hardware_concurrency may return 0 when the count is unknown; the pool gets one to four
      // threads.
      const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
      shared_->pool = std::make_unique<boost::asio::thread_pool>(std::min(4u, cores));
    }
    Shared* shared = shared_.get();
    boost::asio::post(*shared_->pool, [shared, key, ticket, letGo = std::move(letGo), builder = std::move(builder)]() {
      Build(*shared, key, ticket, *letGo, builder);
    });
  } else {
    FrameQueue.emplace_back(key, std::move(builder));
  }
  return nullptr;
}

Texture2D* ArtLibrary::RequestWhileDrawn(const std::string& key, Builder builder) {
  bool found = false;
  Texture2D* texture = Lookup(key, found);
  if (found || disposed_) return texture;
  // This stamp matters while the key is pending. Once the texture is cached, Lookup's Touch keeps
  // the stamp in uses_ instead.
  whileDrawn_[key] = FrameNumber;
  return Request(key, std::move(builder));
}

void ArtLibrary::Pump(int budget) {
  FrameNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(FrameNumber) + 1u);
  if (!Background) {
    const std::size_t waiting = FrameQueue.size();
    // Entries let go of or gone stale are skipped without using up the frame's build, and the
    // count taken beforehand bounds the loop.
    for (std::size_t taken = 0; taken < waiting && !FrameQueue.empty(); ++taken) {
      auto [key, builder] = std::move(FrameQueue.front());
      FrameQueue.pop_front();
      const auto ticket = tickets_.find(key);
      if (ticket == tickets_.end()) continue;  // let go of (Abandon) while it waited
      const auto stamp = RequestFrame.find(key);
      const std::int32_t asked = stamp == RequestFrame.end() ? 0 : stamp->second;
      const auto waited = ArtFramesSince(asked, FrameNumber);
      // A key last asked for in frame 100 can still be built at pump 130 and is dropped at 131.
      if (waited > StaleFrames) {
        // Nobody asked for it lately (it scrolled out of view): forget it.
        Pending.erase(key);
        tickets_.erase(key);
        RequestFrame.erase(key);
        ++Changes;
        continue;
      }
      Build(*shared_, key, ticket->second.Number, *ticket->second.LetGo, builder);
      RequestFrame.erase(key);
      break;  // one build a frame
    }
  }
  // Failures use up budget too. A budget of 0 takes no new results, but uploads already under way
  // still advance.
  for (int taken = 0; taken < budget;) {
    FinishedArt art;
    if (!shared_->Finished.try_dequeue(art)) break;
    const auto ticket = tickets_.find(art.key);
    // The pixels of a build let go of are dropped here, outside the budget.
    if (ticket == tickets_.end() || ticket->second.Number != art.ticket) continue;
    ++taken;
    if (Usable(art.pixels)) {
      Uploads.push_back(PendingUpload{std::move(art.key), std::move(*art.pixels), nullptr, 0});
    } else {
      Install(art.key, nullptr);
    }
  }
  // Uploads come first, so a texture installed now carries this frame's stamp. Releasing before
  // the budget check takes those bytes off the count and may spare other textures.
  PumpUploads();
  ReleaseUndrawn();
  KeepToBudget();
}

void ArtLibrary::PumpUploads() {
  std::int64_t left = UploadTexelsPerFrame;
  bool started = false;  // the frame's first step is taken whatever its size
  while (!Uploads.empty()) {
    PendingUpload& up = Uploads.front();
    const int w = up.Pixels.Width;
    const int h = up.Pixels.Height;
    try {
      if (!up.Texture) {
        // A 256 x 256 image costs 196608 to create and 65536 to fill, so it fits in one frame's
        // 524288. Creating a 512 x 512 one costs 786432, which leaves nothing for rows; all 512
        // rows go up in the next frame.
        const std::int64_t cost = static_cast<std::int64_t>(w) * h * CreateCost;
        if (started && cost > left) return;
        started = true;
        left -= cost;
        up.Texture = Create(up.Pixels);
      }
      while (up.Rows < h) {
        const std::int64_t affordable = left > 0 ? left / w : 0;
        // Returning leaves the texture and its row count at the front of Uploads, where the next
        // frame carries on.
        if (started && affordable == 0) return;
        started = true;
        // At least one row, so that a first step advances even if a single row exceeds the budget.
        const int rows = static_cast<int>(std::clamp<std::int64_t>(affordable, 1, h - up.Rows));
        const std::size_t first = static_cast<std::size_t>(up.Rows) * static_cast<std::size_t>(w);
        const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(w);
        const Rectangle area{0, up.Rows, w, rows};
        if (up.Pixels.Mask) {
          up.Texture->SetMaskData(area, std::span<const std::uint8_t>(up.Pixels.Levels.data() + first, count));
        } else {
          up.Texture->SetData(area, std::span<const Color>(up.Pixels.Colors.data() + first, count));
        }
        up.Rows += rows;
        left -= static_cast<std::int64_t>(rows) * w;
      }
    } catch (const std::exception&) {
      up.Texture.reset();  // too large for the device, say: missing art
      up.Rows = h;
    }
    // Install comes before pop_front because its key refers into the front element. After an
    // exception the texture is null and the key is cached as a failure.
    Install(up.Key, std::move(up.Texture));
    Uploads.pop_front();
  }
}

std::unique_ptr<Texture2D> ArtLibrary::Create(const ArtPixels& pixels) {
  if (pixels.Mask) return Device.CreateMaskTexture(pixels.Width, pixels.Height, *pixels.Mask);
  return Device.CreateTexture(pixels.Width, pixels.Height);
}

void ArtLibrary::Build(Shared& shared, const std::string& key, std::uint64_t ticket, const std::atomic<bool>& letGo,
                       const Builder& builder) {
  if (letGo.load()) return;
  std::optional<ArtPixels> pixels;
  try {
    pixels = builder ? builder() : std::nullopt;
  } catch (...) {
    pixels.reset();  // recorded as missing art
  }
  // A failed build is queued as well; without a result the key would stay pending and later
  // requests would not build it again.
  shared.Finished.enqueue(FinishedArt{key, ticket, std::move(pixels)});
}

void ArtLibrary::Install(const std::string& key, std::unique_ptr<Texture2D> texture) {
  Pending.erase(key);
  tickets_.erase(key);
  ++Changes;
  // Load may have cached the same key meanwhile; a texture already handed out stays.
  if (Cache.contains(key)) return;
  if (texture) {
    // Counted as drawn now: it was asked for, and is drawn from the next request on.
    const std::int64_t bytes = BytesOf(texture.get());
    drawOrder_.push_front(key);
    uses_[key] = Use{drawOrder_.begin(), FrameNumber, bytes};
    CachedBytes += bytes;
  }
  // A failure is cached as null with no uses_ entry, so neither the budget nor ReleaseUndrawn
  // removes it.
  Cache.emplace(key, std::move(texture));
}

Texture2D* ArtLibrary::Load(const std::string& path) {
  bool found = false;
  Texture2D* cached = Lookup(path, found);
  if (found || disposed_) return cached;
  std::unique_ptr<Texture2D> texture;
  if (Source->Exists(path)) {
    try {
      const auto image = Decode(path);
      // Resampling at the same size makes each box one pixel; it is done for the premultiplied
      // colours.
      texture = Upload(image->Width, image->Height,
                       Resample(*image, {0, 0, image->Width, image->Height}, image->Width, image->Height));
    } catch (const std::exception&) {
      texture.reset();  // an unreadable or broken file counts as missing
    }
  }
  Texture2D* raw = texture.get();
  // The bytes are counted but no uses_ entry is made, which is what keeps the texture from being
  // forgotten.
  CachedBytes += BytesOf(raw);
  Cache.emplace(path, std::move(texture));
  ++Changes;
  return raw;
}

std::shared_ptr<const DecodedImage> ArtLibrary::Decode(const std::string& path) {
  // Pool threads decode concurrently in background mode, so the unsynchronised Decoded map is used
  // only in foreground mode.
  if (!Background) {
    auto it = Decoded.find(path);
    if (it != Decoded.end()) return it->second;
  }
  std::vector<std::uint8_t> bytes;
  {
    auto stream = Source->Open(path);
    bytes = ReadAll(*stream);
  }
  auto image = std::make_shared<const DecodedImage>(DecodePng(bytes));
  if (!Background) {
    Decoded[path] = image;
    DecodeOrder.push_back(path);
    // The oldest decode leaves first, however recently it was used. Callers still holding the
    // image keep it alive through their shared_ptr.
    while (DecodeOrder.size() > static_cast<std::size_t>(MaxDecoded)) {
      Decoded.erase(DecodeOrder.front());
      DecodeOrder.pop_front();
    }
  }
  return image;
}

Rectangle ArtLibrary::VisibleBounds(const DecodedImage& image) {
  int minX = image.Width, minY = image.Height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* row = image.Pixels.data() + static_cast<std::size_t>(y) * image.Width * 4;
    for (int x = 0; x < image.Width; ++x) {
      if (row[x * 4 + 3] > 31) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  // maxX is still -1 when no pixel passed the threshold. Both bounds are inclusive, hence the + 1:
  // columns 3 to 7 are 5 wide.
  if (maxX < 0) return {0, 0, image.Width, image.Height};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::vector<Color> ArtLibrary::Resample(const DecodedImage& image, const Rectangle& source, int dw, int dh) {
  if (dw <= 0 || dh <= 0) throw std::invalid_argument("resampled size must be positive");
  if (source.X < 0 || source.Y < 0 || source.Width <= 0 || source.Height <= 0 ||
      source.X + source.Width > image.Width || source.Y + source.Height > image.Height ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 4) {
    throw std::invalid_argument("resample rectangle lies outside the image");
  }
  std::vector<Color> out(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
  const std::int64_t sw = source.Width;
  const std::int64_t sh = source.Height;
  for (int i = 0; i < dh; ++i) {
    // Boxes share their edges, so shrinking skips and repeats no row: 10 rows to 4 gives 0-2, 2-5,
    // 5-7 and 7-10, ends excluded. When enlarging, a box could be empty, and the max widens it to
    // one source row.
    const int y0 = source.Y + static_cast<int>(i * sh / dh);
    const int y1 = std::max(y0 + 1, source.Y + static_cast<int>((i + 1) * sh / dh));
    for (int j = 0; j < dw; ++j) {
      const int x0 = source.X + static_cast<int>(j * sw / dw);
      const int x1 = std::max(x0 + 1, source.X + static_cast<int>((j + 1) * sw / dw));
      double r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = image.Pixels.data() + (static_cast<std::size_t>(y) * image.Width + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          const double alpha = p[3];
          // Weighting by alpha keeps the hidden colour of transparent pixels out of the average:
          // 200 at alpha 128 adds about 100.4.
          r += p[0] * alpha / 255.0;
          g += p[1] * alpha / 255.0;
          b += p[2] * alpha / 255.0;
          a += alpha;
        }
      }
      const double n = static_cast<double>(x1 - x0) * (y1 - y0);
      auto channel = [n](double sum) { return std::clamp(Core::SaturateCast<int>(sum / n + 0.5), 0, 255); };
      out[static_cast<std::size_t>(i) * dw + j] = Color(channel(r), channel(g), channel(b), channel(a));
    }
  }
  return out;
}

std::vector<Color> ArtLibrary::ReadField(const std::string& path, int size) {
  const auto image = Decode(path);
  return Resample(*image, {0, 0, image->Width, image->Height}, size, size);
}

std::unique_ptr<Texture2D> ArtLibrary::Upload(int width, int height, const std::vector<Color>& colors) {
  auto texture = Device.CreateTexture(width, height);
  // Fills the texture in one call outside the texel budget, so the calling frame bears the whole
  // cost.
  texture->SetData(colors);
  return texture;
}

}  // namespace Quorvane::Engine
