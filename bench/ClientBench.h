#pragma once
// What the client's benchmarks share: stores that keep nothing on disk, the
// thread's CPU clock, a game object drawing on a given device, the hidden
// window under SDL's offscreen video driver, and the warm-up and timing loops
// of a scene drawn through both the recording device and that window.
//
// A scene is two callables: `make(GraphicsDevice&)` returns the game object
// set up on that device, `frame(GraphicsDevice&, ZivurUvuv&)` draws and
// presents one frame of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/RecordingGraphicsDevice.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"

namespace ClientBench {

// A store that holds no file and forgets every write.
class NoStore final : public Brindlemoor::IClientStore {
 public:
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  void Write(const std::string&, const std::string&) override {}
  void Delete(const std::string&) override {}
};

// A store that keeps its files in memory for the life of the benchmark.
class MemoryStore final : public Brindlemoor::IClientStore {
 public:
  std::optional<std::string> Read(const std::string& name) override {
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void Write(const std::string& name, const std::string& text) override { files[name] = text; }
  void Delete(const std::string& name) override { files.erase(name); }
  std::map<std::string, std::string> files;
};

// CPU seconds of the calling thread.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of the whole process, every thread (the GL driver's too).
inline double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A game object without arguments or stored files, under SDL's offscreen
// video driver, whose canvas draws on `device` with `art` (none when null),
// building its images in the background when `background` is set.
inline std::unique_ptr<Brindlemoor::ZivurUvuv> MakeGame(Quorvane::Engine::GraphicsDevice& device,
                                                        std::shared_ptr<const Quorvane::Engine::IAssetSource> art,
                                                        bool background = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Brindlemoor::ClientHost host;
  host.Store = std::make_shared<NoStore>();
  auto game = std::make_unique<Brindlemoor::ZivurUvuv>(std::vector<std::string>{}, host);
  game->Canvas = std::make_unique<Quorvane::Engine::PixelCanvas>(device, std::move(art), background);
  return game;
}

// A hidden window under SDL's offscreen video driver and its SDL_Renderer
// device; the device is null (and the benchmark skipped with the error) when
// the platform cannot open them.
struct Window {
  std::unique_ptr<Quorvane::Engine::GameWindow> window;
  std::unique_ptr<Quorvane::Engine::SdlGraphicsDevice> device;
};

inline Window OpenWindow(benchmark::State& state, const std::string& title) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Quorvane::Engine::WindowSettings settings;
  settings.Title = title;
  settings.Hidden = true;
  Window w;
  try {
    w.window = std::make_unique<Quorvane::Engine::GameWindow>(settings);
    w.device = std::make_unique<Quorvane::Engine::SdlGraphicsDevice>(*w.window, false);
  } catch (const Quorvane::Engine::PlatformError& e) {
    state.SkipWithError(e.what());
  }
  return w;
}

// Draws frames until the canvas's art has all arrived (at least five frames,
// at most `limit`).
template <class Frame>
void DrawUntilIdle(Quorvane::Engine::GraphicsDevice& device, Brindlemoor::ZivurUvuv& g, Frame frame, int limit) {
  for (int i = 0; i < limit && !(i > 3 && g.Canvas->Art->Idle()); ++i) frame(device, g);
}

// Draws until the art has arrived, then three frames more, so the timed frames
// find every image and glyph cached.
template <class Frame>
void Warm(Quorvane::Engine::GraphicsDevice& device, Brindlemoor::ZivurUvuv& g, Frame frame) {
  DrawUntilIdle(device, g, frame, 5000);
  for (int i = 0; i < 3; ++i) frame(device, g);
}

// One frame of a screen of the game area: `draw(g)` at the content offset,
// between the canvas's Begin and End, then presented.
template <class Draw>
void ContentFrame(Quorvane::Engine::GraphicsDevice& device, Brindlemoor::ZivurUvuv& g, Draw draw) {
  g.Canvas->Begin();
  g.Canvas->Offset = Brindlemoor::ZivurUvuv::ContentOffset;
  draw(g);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  device.Present();
}

// CPU seconds per frame of the warmed scene on the recording device.
template <class Make, class Frame>
double RecordingSecondsPerFrame(Make make, Frame frame, int frames) {
  Quorvane::Engine::RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = make(device);
  Warm(device, *g, frame);
  const double start = ThreadSeconds();
  for (int i = 0; i < frames; ++i) frame(device, *g);
  return (ThreadSeconds() - start) / frames;
}

// The quads of one recorded frame by kind: fills (the canvas's white pixel:
// fills, borders, lines, fallback glyphs), shadows (the soft ellipse), glyphs
// (the font atlas pages), kept text runs (the text-run atlas), stamps (markers)
// and the rest (art, layers, the final copy).
struct QuadKinds {
  std::size_t Fills = 0;
  std::size_t Shadows = 0;
  std::size_t Glyphs = 0;
  std::size_t TextRuns = 0;
  std::size_t Stamps = 0;
  std::size_t Other = 0;
};

inline QuadKinds CountKinds(const Quorvane::Engine::RecordingGraphicsDevice& device,
                            const Quorvane::Engine::PixelCanvas& canvas) {
  QuadKinds k;
  std::set<const Quorvane::Engine::Texture2D*> stamps;
  for (const auto& [key, texture] : canvas.Stamps) stamps.insert(texture.get());
  for (const auto* r : device.Sprites()) {
    const Quorvane::Engine::Texture2D* t = r->Sprite.Texture;
    if (t == canvas.Pixel.get()) {
      ++k.Fills;
    } else if (t == canvas.ShadowTexture.get()) {
      ++k.Shadows;
    } else if (t == canvas.TextRunAtlas.get()) {
      ++k.TextRuns;
    } else if (stamps.contains(t)) {
      ++k.Stamps;
    } else if (t->Width() == Quorvane::Engine::FontFace::AtlasSize &&
               t->Height() == Quorvane::Engine::FontFace::AtlasSize && !t->IsRenderTarget()) {
      ++k.Glyphs;
    } else {
      ++k.Other;
    }
  }
  return k;
}

// Times the warmed scene on the recording device, with the quads per frame
// and, from one recorded frame after the timing, those quads by kind.
template <class Make, class Frame>
void Recording(benchmark::State& state, Make make, Frame frame) {
  Quorvane::Engine::RecordingGraphicsDevice device;
  device.Recording = false;
  auto g = make(device);
  Warm(device, *g, frame);
  const std::size_t quads = device.SpriteCount;
  for (auto _ : state) frame(device, *g);
  state.counters["quads/frame"] = static_cast<double>(device.SpriteCount - quads) / state.iterations();
  device.Recording = true;
  device.ClearRecords();
  frame(device, *g);
  const QuadKinds k = CountKinds(device, *g->Canvas);
  state.counters["fills"] = static_cast<double>(k.Fills);
  state.counters["shadows"] = static_cast<double>(k.Shadows);
  state.counters["glyphs"] = static_cast<double>(k.Glyphs);
  state.counters["text_runs"] = static_cast<double>(k.TextRuns);
  state.counters["stamps"] = static_cast<double>(k.Stamps);
  state.counters["other"] = static_cast<double>(k.Other);
}

// Times the warmed scene in a hidden window titled `title`, with the draw
// calls and CPU microseconds per frame and the recording figure of 200 frames
// of the same scene beside them.
template <class Make, class Frame>
void Offscreen(benchmark::State& state, const std::string& title, Make make, Frame frame) {
  Window w = OpenWindow(state, title);
  if (!w.device) return;
  auto g = make(*w.device);
  Warm(*w.device, *g, frame);
  const std::size_t calls = w.device->DrawCalls();
  const double start = ThreadSeconds();
  const double processStart = ProcessSeconds();
  for (auto _ : state) frame(*w.device, *g);
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  const double processPerFrame = (ProcessSeconds() - processStart) / static_cast<double>(state.iterations());
  state.counters["draws/frame"] = static_cast<double>(w.device->DrawCalls() - calls) / state.iterations();
  state.counters["cpu_us"] = perFrame * 1e6;
  state.counters["process_us"] = processPerFrame * 1e6;
  state.counters["recording_us"] = RecordingSecondsPerFrame(make, frame, 200) * 1e6;
  g->Canvas.reset();
}

// Times `frame` of the game on the recording device once its art has arrived
// (at most 200 frames), with the main thread's CPU milliseconds per frame.
template <class Frame>
void CpuPerFrame(benchmark::State& state, Quorvane::Engine::GraphicsDevice& device, Brindlemoor::ZivurUvuv& g,
                 Frame frame) {
  DrawUntilIdle(device, g, frame, 200);
  double cpu = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    frame(device, g);
    cpu += ThreadSeconds() - start;
    ++frames;
  }
  state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0;
}

}  // namespace ClientBench
