// The art library: request keys, trimming and resampling, the upload budget,
// foreground scheduling, the decode cache and remembered failures.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <thread>

#include "EngineTestSupport.h"

namespace Quorvane::Engine {
namespace {

using Testing::MemoryAssetSource;

// w x h transparent pixels with an opaque block at (bx, by, bw, bh) and a faint
// fringe (alpha 31) everywhere else in row 0.
std::vector<std::uint8_t> BlockPng(int w, int h, Rectangle block) {
  std::vector<Color> pixels(static_cast<std::size_t>(w) * h, Color(0, 0, 0, 0));
  for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(x)] = Color(255, 255, 255, 31);
  for (int y = block.Y; y < block.Bottom(); ++y)
    for (int x = block.X; x < block.Right(); ++x) pixels[static_cast<std::size_t>(y) * w + x] = Color(200, 100, 50);
  return EncodePng(w, h, pixels);
}

DecodedImage Image(int w, int h, std::vector<std::uint8_t> rgba) { return DecodedImage{w, h, std::move(rgba)}; }

class Art : public ::testing::Test {
 protected:
  explicit Art(bool background = false)
      : source(std::make_shared<MemoryAssetSource>()), library(device, source, background) {}

  // Pumps until the library is idle (background builders finish on their own time).
  void PumpUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!library.Idle() && std::chrono::steady_clock::now() < deadline) {
      library.Pump(6);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(library.Idle());
  }

  RecordingGraphicsDevice device;
  std::shared_ptr<MemoryAssetSource> source;
  ArtLibrary library;
};

TEST_F(Art, TheFirstRequestQueuesLaterOnesReturnTheSameTexture) {
  source->Add("units/a.png", BlockPng(100, 200, {30, 60, 40, 80}));
  EXPECT_EQ(library.Sprite("units/a.png", 40), nullptr);
  EXPECT_TRUE(library.Pending.contains("units/a.png@40"));
  EXPECT_EQ(library.Sprite("units/a.png", 40), nullptr);  // still pending: no second build
  EXPECT_EQ(library.FrameQueue.size(), 1u);
  library.Pump(6);  // a foreground build is uploaded in the same pump
  Texture2D* texture = library.Sprite("units/a.png", 40);
  ASSERT_NE(texture, nullptr);
  // Trimmed to the 40 x 80 block (the faint fringe does not count), then 40 high.
  EXPECT_EQ(texture->Width(), 20);
  EXPECT_EQ(texture->Height(), 40);
  EXPECT_EQ(library.Sprite("units/a.png", 40), texture);
  EXPECT_TRUE(library.Idle());
}

TEST_F(Art, KeysSizesAndTrimming) {
  source->Add("a.png", BlockPng(100, 200, {30, 60, 40, 80}));
  source->Add("faint.png", BlockPng(50, 100, {0, 0, 0, 0}));  // nothing of alpha 32 or more
  source->Add("wide.png", Testing::SolidPng(300, 100, Color(1, 2, 3)));
  struct Case {
    std::function<Texture2D*()> request;
    std::string key;
    int width, height;
  };
  const Case cases[] = {
      {[&] { return library.Sprite("faint.png", 50); }, "faint.png@50", 25, 50},  // not trimmed
      {[&] { return library.Canvas("a.png", 100); }, "a.png^100", 50, 100},       // whole image
      {[&] { return library.Canvas("wide.png", 50); }, "wide.png^50", 150, 50},
      {[&] { return library.Field("wide.png", 32); }, "wide.png#32", 32, 32},
      {[&] { return library.Sprite("a.png", 1); }, "a.png@1", 1, 1},      // width at least 1
      {[&] { return library.Sprite("a.png", 81); }, "a.png@81", 40, 81},  // 40.5 to even
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.request(), nullptr);
    library.Pump(6);
    Texture2D* texture = k.request();
    ASSERT_NE(texture, nullptr) << k.key;
    EXPECT_TRUE(library.Cache.contains(k.key)) << k.key;
    EXPECT_EQ(texture->Width(), k.width) << k.key;
    EXPECT_EQ(texture->Height(), k.height) << k.key;
  }
}

TEST_F(Art, FailuresAreCachedAndNeverRetried) {
  source->Add("broken.png", std::string("not a png"));
  EXPECT_EQ(library.Sprite("missing.png", 40), nullptr);
  EXPECT_EQ(library.Sprite("broken.png", 40), nullptr);
  EXPECT_EQ(library.Request("thrown", []() -> std::optional<ArtPixels> { throw std::runtime_error("x"); }), nullptr);
  EXPECT_EQ(library.Request("none", [] { return std::optional<ArtPixels>(); }), nullptr);
  EXPECT_EQ(library.Request("mismatched", [] { return ArtPixels{2, 2, {Color()}}; }), nullptr);
  EXPECT_EQ(library.Sprite("missing.png", 0), nullptr);
  for (int frame = 0; frame < 6; ++frame) library.Pump(6);
  EXPECT_TRUE(library.Idle());
  for (const char* key : {"missing.png@40", "broken.png@40", "thrown", "none", "mismatched", "missing.png@0"}) {
    ASSERT_TRUE(library.Cache.contains(key)) << key;
    EXPECT_EQ(library.Cache.at(key), nullptr) << key;
  }
  EXPECT_EQ(library.Sprite("missing.png", 40), nullptr);
  EXPECT_EQ(library.Sprite("broken.png", 40), nullptr);
  EXPECT_TRUE(library.Idle());
  EXPECT_EQ(source->Opens("missing.png"), 2);  // once for each of its two keys
  EXPECT_EQ(source->Opens("broken.png"), 1);
}

TEST_F(Art, ForegroundModeBuildsOneImageAFrameAndDecodesAFileOnce) {
  source->Add("a.png", Testing::SolidPng(10, 20, Color::White()));
  library.Sprite("a.png", 10);
  library.Sprite("a.png", 20);
  library.Canvas("a.png", 30);
  for (int frame = 1; frame <= 3; ++frame) {
    library.Pump(6);
    EXPECT_EQ(library.Pending.size(), static_cast<std::size_t>(3 - frame));
  }
  EXPECT_EQ(source->Opens("a.png"), 1);
}

TEST_F(Art, TheDecodeCacheKeepsTheLastTwelveImages) {
  for (int i = 0; i < 13; ++i) {
    const std::string path = "f" + std::to_string(i) + ".png";
    source->Add(path, Testing::SolidPng(4, 4, Color::White()));
    library.Field(path, 4);
    library.Pump(6);
  }
  EXPECT_EQ(library.Decoded.size(), 12u);
  EXPECT_EQ(library.DecodeOrder.front(), "f1.png");
  library.Field("f0.png", 8);   // decoded again
  library.Field("f12.png", 8);  // still held
  library.Pump(6);
  library.Pump(6);
  EXPECT_EQ(source->Opens("f0.png"), 2);
  EXPECT_EQ(source->Opens("f12.png"), 1);
}

TEST_F(Art, AKeyNobodyAsksForIsDroppedAfterThirtyFrames) {
  auto pixels = [] { return ArtPixels{1, 1, {Color::White()}}; };
  std::vector<std::string> busy;
  for (int i = 0; i < 31; ++i) busy.push_back("busy" + std::to_string(i));
  // From the first frame, and across the wrap of the 32-bit frame count.
  for (const std::int32_t start : {0, INT32_MAX - 10}) {
    SCOPED_TRACE(start);
    ArtLibrary art(device, source, false);
    art.FrameNumber = start;
    for (const auto& key : busy) art.Request(key, pixels);
    art.Request("once", pixels);
    for (int frame = 0; frame < 31; ++frame) {
      for (const auto& key : busy) art.Request(key, pixels);  // these keep being asked for
      art.Pump(6);
    }
    EXPECT_EQ(art.Cache.size(), 31u);
    EXPECT_TRUE(art.Pending.contains("once"));
    art.Pump(6);  // 32 frames after "once" was last asked for
    EXPECT_FALSE(art.Pending.contains("once"));
    EXPECT_FALSE(art.RequestFrame.contains("once"));
    EXPECT_FALSE(art.Cache.contains("once"));
    EXPECT_EQ(art.Request("once", pixels), nullptr);  // asked again: queued afresh
    EXPECT_TRUE(art.Pending.contains("once"));
    art.Pump(6);
    EXPECT_NE(art.Request("once", pixels), nullptr);
  }
}

TEST_F(Art, ARefreshedKeyIsBuiltEvenLate) {
  auto pixels = [] { return ArtPixels{1, 1, {Color::White()}}; };
  for (int i = 0; i < 40; ++i) library.Request("k" + std::to_string(i), pixels);
  for (int frame = 0; frame < 40; ++frame) {
    library.Request("k39", pixels);
    library.Pump(6);
  }
  EXPECT_TRUE(library.Cache.contains("k39"));
  EXPECT_FALSE(library.Cache.contains("k35"));  // waited more than 30 frames unasked
}

// A field zoomed from 0.5 to 1.7 and back, again and again: each frame asks for
// two sprites at heights that follow the zoom and an icon of one size. The cache stays within its budget but for what
// the frame before drew, never forgets a texture that frame drew, and builds a forgotten key again to the same pixels.
TEST(ArtBudget, ZoomingAboutKeepsTheCacheWithinItsBudget) {
  auto source = std::make_shared<MemoryAssetSource>();
  source->Add("props/tree.png", BlockPng(120, 240, {10, 20, 100, 200}));
  source->Add("props/rock.png", BlockPng(90, 60, {5, 5, 80, 50}));
  source->Add("icons/food.png", Testing::SolidPng(24, 24, Color(90, 140, 40)));
  {
    RecordingGraphicsDevice device;
    ArtLibrary library(device, source, false);
    library.CacheBudget = 64 << 10;  // less than some frames draw
    const auto texelsOf = [](const Texture2D* t) { return static_cast<const MemoryTexture*>(t)->Texels(); };
    std::map<std::string, std::vector<Color>> firstBuilt;  // key -> its pixels when first built
    std::map<const Texture2D*, std::string> lastDrawn;     // what the frame before drew
    std::size_t mostTextures = 0;
    int frame = 0;
    for (int trip = 0; trip < 6; ++trip) {
      // Each zoom is held for three frames, so that building one image a frame keeps up.
      for (int step = 0; step <= 3 * 240 + 2; ++step, ++frame) {
        const int hundredths = step / 3 <= 120 ? step / 3 : 240 - step / 3;
        const float zoom = 0.5f + 0.01f * static_cast<float>(hundredths);
        std::set<std::string> before;
        for (const auto& [key, texture] : library.Cache) before.insert(key);
        library.Pump(6);
        std::int64_t keptBytes = 0;  // drawn by the frame before, or brought by this pump
        for (const auto& [texture, key] : lastDrawn) {
          const auto cached = library.Cache.find(key);
          ASSERT_TRUE(cached != library.Cache.end() && cached->second.get() == texture) << key << " frame " << frame;
          keptBytes += std::int64_t{4} * texture->Width() * texture->Height();
        }
        for (const auto& [key, texture] : library.Cache) {
          if (texture && !before.contains(key)) keptBytes += std::int64_t{4} * texture->Width() * texture->Height();
        }
        EXPECT_LE(library.CachedBytes, library.CacheBudget + keptBytes) << "frame " << frame;
        lastDrawn.clear();
        const int zoomed = static_cast<int>(std::lround(zoom * 50.0f));
        const std::pair<std::string, Texture2D*> drawn[] = {
            {"props/tree.png@" + std::to_string(4 * zoomed), library.Sprite("props/tree.png", 4 * zoomed)},
            {"props/rock.png@" + std::to_string(zoomed), library.Sprite("props/rock.png", zoomed)},
            {"icons/food.png@24", library.Sprite("icons/food.png", 24)}};
        for (const auto& [key, texture] : drawn) {
          if (texture == nullptr) continue;
          lastDrawn[texture] = key;
          const auto [first, isNew] = firstBuilt.emplace(key, texelsOf(texture));
          EXPECT_TRUE(isNew || first->second == texelsOf(texture)) << key << " built again differently";
        }
        std::size_t textures = 0;
        for (const auto& [key, texture] : library.Cache) textures += texture != nullptr;
        mostTextures = std::max(mostTextures, textures);
      }
    }
    EXPECT_GT(library.Evictions, 0u);
    // 61 heights of each prop were drawn; far fewer were ever held at once.
    EXPECT_GT(firstBuilt.size(), 100u);
    EXPECT_LT(mostTextures, firstBuilt.size() / 2);
    EXPECT_TRUE(library.Cache.contains("icons/food.png@24")) << "drawn every frame";
  }
}

TEST_F(Art, ALargeImageGoesUpOverFramesAndIsHandedOutOnlyWhole) {
  // A frame and a half of texels, every row its own colour; a small image built after it.
  const int w = 1024;
  const int h = static_cast<int>(ArtLibrary::UploadTexelsPerFrame * 3 / 2 / w);
  std::vector<Color> texels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(y) * w, w, Color(y % 256, y / 256, 7, 255));
  }
  auto large = [&] { return ArtPixels{w, h, texels}; };
  auto small = [] { return ArtPixels{1, 1, {Color::White()}}; };
  library.Request("large", large);
  library.Request("small", small);
  library.Pump(6);  // built and created: the frame's texels are spent
  library.Pump(6);  // "small" built; two thirds of the rows go up, "small" waits behind them
  for (const char* key : {"large", "small"}) {
    EXPECT_EQ(library.Request(key, large), nullptr) << key;
    EXPECT_FALSE(library.Cache.contains(key)) << key;
  }
  EXPECT_FALSE(library.Idle());
  library.Pump(6);  // the last rows, then "small"
  ASSERT_NE(library.Request("large", large), nullptr);
  EXPECT_NE(library.Request("small", small), nullptr);
  EXPECT_TRUE(library.Idle());
  EXPECT_TRUE(library.Uploads.empty());
  std::vector<Color> uploaded;
  library.Cache.at("large")->GetData(uploaded);
  EXPECT_TRUE(uploaded == texels);
}

// A mask's levels go up over frames like colours, into a mask texture of their
// form that reads back as its colours and counts one byte a texel in the budget;
// levels that do not match the size are missing art.
TEST_F(Art, MasksGoUpAsMaskTexturesOfOneByteATexel) {
  const int w = 1024;
  const int h = static_cast<int>(ArtLibrary::UploadTexelsPerFrame * 3 / 2 / w);
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>(i * 7 % 251);
  for (const MaskFormat format : {MaskFormat::Coverage, MaskFormat::Grey}) {
    const std::string key = format == MaskFormat::Coverage ? "coverage" : "grey";
    auto mask = [&] { return ArtPixels(w, h, format, levels); };
    const std::int64_t before = library.CachedBytes;
    library.Request(key, mask);
    for (int frame = 0; frame < 3; ++frame) library.Pump(6);
    const Texture2D* texture = library.Request(key, mask);
    ASSERT_NE(texture, nullptr) << key;
    EXPECT_EQ(texture->Mask(), format) << key;
    EXPECT_EQ(library.CachedBytes - before, std::int64_t{w} * h) << key;
    std::vector<Color> uploaded;
    texture->GetData(uploaded);
    ASSERT_EQ(uploaded.size(), levels.size());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) wrong += uploaded[i] != MaskColor(format, levels[i]);
    EXPECT_EQ(wrong, 0u) << key;
  }
  EXPECT_EQ(library.Request("short", [] { return ArtPixels(2, 2, MaskFormat::Grey, {1, 2, 3}); }), nullptr);
  library.Pump(6);
  EXPECT_EQ(library.Request("short", nullptr), nullptr);
  EXPECT_TRUE(library.Cache.contains("short")) << "remembered as missing";
  std::unique_ptr<Texture2D> plain = device.CreateTexture(2, 1);
  const std::uint8_t two[] = {1, 2};
  EXPECT_THROW(plain->SetMaskData({0, 0, 2, 1}, two), std::logic_error) << "levels are for mask textures";
}

// Art of RequestWhileDrawn is kept, the same texture, while some frame asks for
// it within ReleaseFrames pumps, and forgotten after that whatever the budget;
// asked again it is built anew. Request's textures stay under the budget.
TEST_F(Art, ArtHeldWhileDrawnIsForgottenOnceUndrawn) {
  int builds = 0;
  auto mask = [&builds] {
    ++builds;
    return ArtPixels(4, 2, MaskFormat::Coverage, {1, 2, 3, 4, 5, 6, 7, 8});
  };
  library.ReleaseFrames = 3;
  library.RequestWhileDrawn("mask", mask);
  library.Request("plain", [] { return ArtPixels{1, 1, {Color::White()}}; });
  library.Pump(6);
  library.Pump(6);
  Texture2D* texture = library.RequestWhileDrawn("mask", mask);
  ASSERT_NE(texture, nullptr);
  // Asked every third pump: never forgotten.
  for (int pump = 1; pump <= 30; ++pump) {
    library.Pump(6);
    if (pump % 3 == 0) {
      ASSERT_EQ(library.RequestWhileDrawn("mask", mask), texture) << pump;
    }
  }
  const std::int64_t held = library.CachedBytes;
  for (int pump = 1; pump <= 4; ++pump) {
    library.Pump(6);
    EXPECT_EQ(library.Cache.contains("mask"), pump <= 3) << "pump " << pump << " since the last request";
  }
  EXPECT_EQ(library.Releases, 1u);
  EXPECT_EQ(library.Evictions, 0u) << "the budget did not ask for it";
  EXPECT_EQ(library.CachedBytes, held - 8);
  EXPECT_TRUE(library.Cache.contains("plain"));
  EXPECT_EQ(library.RequestWhileDrawn("mask", mask), nullptr);
  library.Pump(6);
  EXPECT_NE(library.RequestWhileDrawn("mask", mask), nullptr);
  EXPECT_EQ(builds, 2);
}

// A key of RequestWhileDrawn that no frame asks for over ReleaseFrames pumps
// stops being pending while on its way: a build not yet run never runs, pixels
// waiting in the upload queue go unuploaded, and asked again it is built anew.
// Request's keys wait however long.
TEST_F(Art, ArtWhileDrawnIsLetGoOnItsWayOnceUndrawn) {
  constexpr int w = 1024;
  constexpr int h = static_cast<int>(ArtLibrary::UploadTexelsPerFrame * 3 / w);  // several pumps to go up
  std::map<std::string, int> builds;
  auto mask = [&builds](const std::string& key) {
    return [&builds, key] {
      ++builds[key];
      return ArtPixels(w, h, MaskFormat::Coverage, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 9));
    };
  };
  library.ReleaseFrames = 2;
  // "uploading" is built first and goes up over several pumps; "queued" waits
  // behind four plain builds (one build a pump).
  library.RequestWhileDrawn("uploading", mask("uploading"));
  for (int i = 0; i < 4; ++i) {
    library.Request("plain" + std::to_string(i), [] { return ArtPixels{1, 1, {Color::White()}}; });
  }
  library.RequestWhileDrawn("queued", mask("queued"));
  library.RequestWhileDrawn("drawn", mask("drawn"));
  const int created = device.TexturesCreated();
  for (int pump = 1; pump <= 12; ++pump) {
    library.Pump(6);
    library.RequestWhileDrawn("drawn", mask("drawn"));  // asked every frame
    if (pump == 2) {
      EXPECT_TRUE(library.Pending.contains("uploading") && library.Pending.contains("queued"));
      ASSERT_FALSE(library.Uploads.empty());
      EXPECT_EQ(library.Uploads.front().Key, "uploading");
      EXPECT_GT(library.Uploads.front().Rows, 0) << "partly up";
    }
  }
  EXPECT_FALSE(library.Pending.contains("uploading"));
  EXPECT_FALSE(library.Pending.contains("queued"));
  EXPECT_FALSE(library.Cache.contains("uploading"));
  EXPECT_FALSE(library.Cache.contains("queued"));
  EXPECT_EQ(builds["uploading"], 1);
  EXPECT_EQ(builds["queued"], 0) << "let go before its turn: never built";
  EXPECT_NE(library.RequestWhileDrawn("drawn", mask("drawn")), nullptr);
  EXPECT_TRUE(library.Idle());
  EXPECT_TRUE(library.Uploads.empty());
  EXPECT_EQ(library.Releases, 0u) << "no texture was forgotten";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(library.Cache.contains("plain" + std::to_string(i)));
  // Built but let go in the upload queue: its texture, if made, went with it; only "drawn" stays.
  EXPECT_EQ(library.CachedBytes - 4 * 4, std::int64_t{w} * h);
  EXPECT_LE(device.TexturesCreated() - created, 4 + 2);
  // Asked again: built anew and handed out.
  for (int pump = 0; pump < 8 && library.RequestWhileDrawn("queued", mask("queued")) == nullptr; ++pump) {
    library.Pump(6);
  }
  EXPECT_NE(library.RequestWhileDrawn("queued", mask("queued")), nullptr);
  EXPECT_EQ(builds["queued"], 1);
}

TEST_F(Art, LoadIsSynchronousAndPremultiplied) {
  source->Add("interface/panel.png", Testing::SolidPng(3, 2, Color(255, 0, 100, 128)));
  Texture2D* texture = library.Load("interface/panel.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  std::vector<Color> texels;
  texture->GetData(texels);
  EXPECT_EQ(texels[0], Color(128, 0, 50, 128));
  EXPECT_EQ(library.Load("interface/panel.png"), texture);
  EXPECT_EQ(library.Load("interface/missing.png"), nullptr);
  EXPECT_TRUE(library.Cache.contains("interface/missing.png"));
  EXPECT_EQ(source->Opens("interface/missing.png"), 0);  // asked Exists first
  EXPECT_TRUE(library.Idle());
}

TEST_F(Art, DisposeReleasesEveryTexture) {
  source->Add("a.png", Testing::SolidPng(2, 2, Color::White()));
  library.Load("a.png");
  library.Sprite("a.png", 2);
  library.Dispose();
  EXPECT_TRUE(library.Cache.empty());
  EXPECT_TRUE(library.Idle());
  EXPECT_EQ(library.Load("a.png"), nullptr);
}

TEST(Resample, BoxFilterAndPremultiply) {
  // One opaque white pixel and one transparent: half white, premultiplied.
  const auto half = ArtLibrary::Resample(Image(2, 1, {255, 255, 255, 255, 0, 0, 0, 0}), {0, 0, 2, 1}, 1, 1);
  EXPECT_EQ(half, std::vector<Color>{Color(128, 128, 128, 128)});
  // Enlarging repeats pixels.
  const auto big = ArtLibrary::Resample(Image(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}), {0, 0, 2, 1}, 3, 2);
  const Color r(255, 0, 0), b(0, 0, 255);
  EXPECT_EQ(big, (std::vector<Color>{r, r, b, r, r, b}));
  // A source rectangle inside the image; straight alpha is premultiplied.
  const auto part =
      ArtLibrary::Resample(Image(2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 100, 50, 51}), {1, 1, 1, 1}, 1, 1);
  EXPECT_EQ(part, std::vector<Color>{Color(40, 20, 10, 51)});
  EXPECT_THROW(ArtLibrary::Resample(Image(2, 2, std::vector<std::uint8_t>(16)), {1, 1, 2, 2}, 1, 1),
               std::invalid_argument);
}

TEST(Resample, VisibleBounds) {
  std::vector<std::uint8_t> rgba(4 * 5 * 4, 0);
  auto alpha = [&](int x, int y, int a) {
    rgba[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3] = static_cast<std::uint8_t>(a);
  };
  EXPECT_EQ(ArtLibrary::VisibleBounds(Image(4, 5, rgba)), (Rectangle{0, 0, 4, 5}));
  alpha(1, 1, 31);
  EXPECT_EQ(ArtLibrary::VisibleBounds(Image(4, 5, rgba)), (Rectangle{0, 0, 4, 5}));
  alpha(2, 3, 32);
  EXPECT_EQ(ArtLibrary::VisibleBounds(Image(4, 5, rgba)), (Rectangle{2, 3, 1, 1}));
  alpha(0, 4, 255);
  EXPECT_EQ(ArtLibrary::VisibleBounds(Image(4, 5, rgba)), (Rectangle{0, 3, 3, 2}));
}

class BackgroundArt : public Art {
 protected:
  BackgroundArt() : Art(true) {}
};

TEST_F(BackgroundArt, BuildersRunOnThePoolAndUploadsKeepTheBudget) {
  std::atomic<int> built{0};
  const auto main = std::this_thread::get_id();
  std::atomic<bool> offMainThread{true};
  for (int i = 0; i < 10; ++i) {
    library.Request("k" + std::to_string(i), [&] {
      if (std::this_thread::get_id() == main) offMainThread = false;
      ++built;
      return ArtPixels{1, 1, {Color::White()}};
    });
  }
  // Every result queued (a task enqueues right after its builder returns).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (library.FinishedWaiting() < 10 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(built, 10);
  ASSERT_EQ(library.FinishedWaiting(), 10u);
  EXPECT_TRUE(offMainThread);
  library.Pump(6);
  EXPECT_EQ(library.Cache.size(), 6u);
  EXPECT_EQ(library.Pending.size(), 4u);
  library.Pump(6);
  EXPECT_EQ(library.Cache.size(), 10u);
  EXPECT_TRUE(library.Idle());
}

// On the pool: a build let go of before it starts does not run; one that
// finishes after it was let go of is dropped, even when the key is asked for
// again meanwhile: then the new build's pixels are the ones handed out.
TEST_F(BackgroundArt, PixelsOfABuildLetGoOfAreDropped) {
  std::atomic<bool> open{false};
  std::atomic<int> started{0};
  auto gated = [&](std::uint8_t level) {
    return [&open, &started, level] {
      ++started;
      while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return ArtPixels(2, 1, MaskFormat::Grey, {level, level});
    };
  };
  library.ReleaseFrames = 1;
  // Four gated builds hold the pool's threads (four at most), so the fifth waits unstarted.
  for (int i = 0; i < 4; ++i) library.RequestWhileDrawn("busy" + std::to_string(i), gated(1));
  std::atomic<int> waitingRuns{0};
  library.RequestWhileDrawn("waiting", [&waitingRuns] {
    ++waitingRuns;
    return ArtPixels(1, 1, MaskFormat::Grey, {1});
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (started < std::min(4, static_cast<int>(std::thread::hardware_concurrency())) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int pump = 0; pump < 3; ++pump) library.Pump(6);  // nobody asks: every key let go of
  EXPECT_TRUE(library.Idle());
  // "busy0" asked again while its first build still runs: a second build.
  EXPECT_EQ(library.RequestWhileDrawn("busy0", gated(2)), nullptr);
  open = true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (library.RequestWhileDrawn("busy0", gated(2)) == nullptr && std::chrono::steady_clock::now() < until) {
    library.Pump(6);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Texture2D* busy = library.RequestWhileDrawn("busy0", gated(2));
  ASSERT_NE(busy, nullptr);
  std::vector<Color> texels;
  busy->GetData(texels);
  EXPECT_EQ(texels, std::vector<Color>(2, MaskColor(MaskFormat::Grey, 2))) << "the new build's pixels";
  for (int pump = 0; pump < 20; ++pump) {
    library.Pump(6);
    library.RequestWhileDrawn("busy0", gated(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const char* key : {"busy1", "busy2", "busy3", "waiting"}) EXPECT_FALSE(library.Cache.contains(key)) << key;
  EXPECT_EQ(waitingRuns, 0) << "let go of before it started";
  EXPECT_EQ(library.FinishedWaiting(), 0u);
}

TEST_F(BackgroundArt, SpritesAndFailuresArriveThroughPump) {
  source->Add("a.png", BlockPng(100, 200, {30, 60, 40, 80}));
  EXPECT_EQ(library.Sprite("a.png", 40), nullptr);
  EXPECT_EQ(library.Sprite("missing.png", 40), nullptr);
  PumpUntilIdle();
  ASSERT_NE(library.Sprite("a.png", 40), nullptr);
  EXPECT_EQ(library.Sprite("a.png", 40)->Width(), 20);
  EXPECT_EQ(library.Sprite("missing.png", 40), nullptr);
  EXPECT_TRUE(library.Idle());
  EXPECT_TRUE(library.Decoded.empty());  // builders share no decode cache
}

}  // namespace
}  // namespace Quorvane::Engine
