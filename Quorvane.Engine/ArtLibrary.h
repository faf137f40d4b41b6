#pragma once
// Textures of art-folder PNGs at the sizes the screens ask for, built without
// stalling the frame. A request returns the cached texture, or nothing after
// queuing its build; builders run on a thread pool (background mode) or one a
// frame on the main thread (foreground mode), and finished pixels are uploaded
// as textures in Pump, on the main thread, at most `budget` a frame.
//
// Creating and filling a large texture costs the main thread about as much as
// a whole frame on a software GL driver, so uploads also keep to a texel
// budget a frame: a finished image is created in one frame and its rows go up
// over that and the following frames, oldest image first. It enters Cache
// (and is handed out) only once its last row is up, never partly uploaded.
//
// Keys: Sprite(path, h) -> path + "@" + h (trimmed to its visible pixels),
// Canvas(path, h) -> path + "^" + h, Field(path, s) -> path + "#" + s, Load(path)
// -> path; Request(key, builder) takes any key. A key whose build failed is
// cached as nothing and never built again.
//
// The cache keeps to a memory budget (CacheBudget bytes of texels). The field
// asks for sprites at heights that follow the zoom, so a player who zooms about
// would otherwise add textures for as long as the client runs. When the
// cached textures hold more than the budget, Pump forgets the least recently
// drawn first (a request counts as drawing), but never one asked for since the
// pump before: what the last frame drew is drawn again from the same texture,
// and the next request of a forgotten key builds it anew. Textures of Load (the
// skin's images, held for the canvas's life) count, but are never forgotten.
//
// RequestWhileDrawn(key, builder) is for art that one view alone draws and that
// is rebuilt without a file (the field's masks of a zone, megabytes each): its
// texture is also forgotten once it has not been drawn for ReleaseFrames pumps,
// whatever the budget, so that a zone no longer shown holds nothing. The same
// holds while it is on its way: a key not asked for over that many pumps stops
// being pending, its finished pixels are let go unuploaded (in the queue of
// uploads, or when its build hands them over later), and a later request builds
// it anew. The zone shown before the company arrives (the sign-in screen's)
// thus never goes up beside the company's own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Quorvane.Engine/IAssetSource.h"
#include "Quorvane.Engine/Platform/GraphicsDevice.h"
#include "Quorvane.Engine/Platform/Png.h"

namespace Quorvane::Engine {

// Width x Height premultiplied colours, row by row from the top: what a builder
// returns. A mask (Mask set) gives its texels as Levels instead, one byte each
// (see Texture2D.h), and becomes a mask texture: a quarter of the memory on its
// way up, and on a device that keeps such textures in one byte, there too.
struct ArtPixels {
  ArtPixels() = default;
  ArtPixels(int width, int height, std::vector<Color> colors)
      : Width(width), Height(height), Colors(std::move(colors)) {}
  ArtPixels(int width, int height, MaskFormat mask, std::vector<std::uint8_t> levels)
      : Width(width), Height(height), Mask(mask), Levels(std::move(levels)) {}

  int Width = 0;
  int Height = 0;
  std::vector<Color> Colors;
  std::optional<MaskFormat> Mask;
  std::vector<std::uint8_t> Levels;
};

class ArtLibrary {
 public:
  // A builder may return nothing (or throw) to record the key as missing art.
  using Builder = std::function<std::optional<ArtPixels>()>;

  static constexpr int MaxDecoded = 12;
  static constexpr int StaleFrames = 30;
  // Texels a frame may fill; the first step of a frame is taken even when it
  // alone is larger. Creating a texture costs CreateCost a texel (the driver
  // clears fresh memory first), so a large one is created in a frame of its own.
  static constexpr std::int64_t UploadTexelsPerFrame = 1 << 19;
  static constexpr std::int64_t CreateCost = 3;
  // Bytes of texels (4 a texel) the cache keeps at most, but for what the
  // last frame drew: the textures of a few screens and of the field at a few
  // zooms, a small part of what zooming in and out leaves behind unbounded.
  static constexpr std::int64_t DefaultCacheBudget = std::int64_t{48} << 20;
  // Pumps a texture of RequestWhileDrawn is kept undrawn.
  static constexpr std::int32_t DefaultReleaseFrames = 2;

  // Background: builders run as thread-pool tasks; otherwise one a frame in Pump.
  ArtLibrary(GraphicsDevice& device, std::shared_ptr<const IAssetSource> source, bool background);
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  GraphicsDevice& Device;
  const std::shared_ptr<const IAssetSource> Source;
  const bool Background;

  // key -> texture, or nullptr for a remembered failure.
  std::unordered_map<std::string, std::unique_ptr<Texture2D>> Cache;
  // Requested and not yet in Cache. The library is idle when this is empty.
  std::unordered_set<std::string> Pending;
  // Foreground mode: builds waiting for their frame, oldest first, and the
  // frame at which each key was last asked for.
  std::deque<std::pair<std::string, Builder>> FrameQueue;
  std::unordered_map<std::string, std::int32_t> RequestFrame;
  std::int32_t FrameNumber = 0;  // Pump calls
  // Foreground mode: the last decoded images, at most MaxDecoded, oldest first in DecodeOrder.
  std::unordered_map<std::string, std::shared_ptr<const DecodedImage>> Decoded;
  std::deque<std::string> DecodeOrder;
  // Finished images on their way up, oldest first: the texture once created
  // and how many of its rows are uploaded. Their keys stay Pending.
  struct PendingUpload {
    std::string Key;
    ArtPixels Pixels;
    std::unique_ptr<Texture2D> Texture;
    int Rows = 0;
  };
  std::deque<PendingUpload> Uploads;
  // The memory budget of the cache and the bytes its textures hold (4 a texel,
  // 1 a texel of a mask).
  std::int64_t CacheBudget = DefaultCacheBudget;
  std::int64_t CachedBytes = 0;
  // How many textures were forgotten to keep to the budget.
  std::uint64_t Evictions = 0;
  // Pumps after which an undrawn texture of RequestWhileDrawn is forgotten, or
  // its pending build let go (1 or more), and how many textures were forgotten.
  std::int32_t ReleaseFrames = DefaultReleaseFrames;
  std::uint64_t Releases = 0;

  bool Idle() const { return Pending.empty(); }
  // Builds finished on the pool and not yet taken by Pump (exact once no
  // builder is running).
  std::size_t FinishedWaiting() const;
  // Counts the changes to what requests return: every key cached (texture or
  // failure) and every key forgotten unasked. A drawing made while art was
  // missing looks the same until it moves; one forgotten must be asked again.
  std::uint64_t Changes = 0;

  // Cached texture, else nullptr after queuing the build (see the keys above).
  Texture2D* Sprite(const std::string& path, int height);
  Texture2D* Canvas(const std::string& path, int height);
  Texture2D* Field(const std::string& path, int size);
  Texture2D* Request(const std::string& key, Builder builder);
  // Request, and the texture is forgotten once undrawn for ReleaseFrames pumps.
  Texture2D* RequestWhileDrawn(const std::string& key, Builder builder);
  // The whole image at its natural size, decoded and uploaded at once; nullptr
  // (cached) when the file is missing or does not decode.
  Texture2D* Load(const std::string& path);

  // Once a frame: runs at most one foreground build, takes at most `budget`
  // finished images and uploads as many rows as the texel budget allows.
  void Pump(int budget);
  // Releases every cached texture; waits for running builders to finish and
  // drops the ones not yet started.
  void Dispose();

  // Building blocks, also for builders of generated art.
  std::shared_ptr<const DecodedImage> Decode(const std::string& path);
  // The smallest rectangle holding every pixel of alpha 32 or more; the whole
  // image when there is none.
  static Rectangle VisibleBounds(const DecodedImage& image);
  // Box filter of the source rectangle to dw x dh premultiplied colours.
  static std::vector<Color> Resample(const DecodedImage& image, const Rectangle& source, int dw, int dh);
  std::vector<Color> ReadField(const std::string& path, int size);
  std::unique_ptr<Texture2D> Upload(int width, int height, const std::vector<Color>& colors);

 private:
  struct Shared;
  // Runs the builder (on a pool thread or, in foreground mode, the main thread)
  // and queues its result on Finished; a builder that throws yields nothing.
  // A build let go of before it starts does not run.
  static void Build(Shared& shared, const std::string& key, std::uint64_t ticket, const std::atomic<bool>& letGo,
                    const Builder& builder);
  Texture2D* Lookup(const std::string& key, bool& found);
  void Install(const std::string& key, std::unique_ptr<Texture2D> texture);
  // Creates the texture of finished pixels (a mask texture for a mask).
  std::unique_ptr<Texture2D> Create(const ArtPixels& pixels);
  // Marks a cached texture as drawn this frame.
  void Touch(const std::string& key);
  // Forgets the least recently drawn textures while the cache is over budget.
  void KeepToBudget();
  // Forgets the textures of RequestWhileDrawn undrawn for ReleaseFrames pumps,
  // and lets go of its pending keys not asked for over as many.
  void ReleaseUndrawn();
  // Ends a pending key without a texture: its queued upload goes now, its
  // build's pixels when they arrive.
  void Abandon(const std::string& key);
  // Uploads the oldest images' rows within the frame's texel budget.
  void PumpUploads();

  // The evictable textures' keys, most recently drawn first, and for each its
  // place there, the frame it was last drawn in and its bytes.
  struct Use {
    std::list<std::string>::iterator At;
    std::int32_t Frame = 0;
    std::int64_t Bytes = 0;
  };
  std::list<std::string> drawOrder_;
  std::unordered_map<std::string, Use> uses_;
  // The keys of RequestWhileDrawn, pending or cached, and the pump each was
  // last asked for in.
  std::unordered_map<std::string, std::int32_t> whileDrawn_;
  // The pending keys' builds: pixels that arrive with another ticket belong to
  // a build let go of (Abandon) and are dropped; one let go of before its
  // builder starts does not run at all (LetGo, read by the pool's task).
  struct Ticket {
    std::uint64_t Number = 0;
    std::shared_ptr<std::atomic<bool>> LetGo;
  };
  std::unordered_map<std::string, Ticket> tickets_;
  std::uint64_t nextTicket_ = 0;
  void Forget(std::unordered_map<std::string, Use>::iterator use);

  std::unique_ptr<Shared> shared_;
  bool disposed_ = false;
};

}  // namespace Quorvane::Engine
