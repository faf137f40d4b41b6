// [SECTION] Diagnostics: the input script, the frame log and the screenshots.
// None of them changes the game; they let tests and bug reports drive and
// observe the real program.
//
// Input script ("--input-script", steps joined by ';'): one step at a time,
// never before 2 s of game time, at least 2 s apart, only with a company
// state loaded and only once the art asked for so far has loaded. Each step is
// echoed to standard output as "input-script: " + step, then run by prefix:
//   click:x,y  shot:path  zoom:z  center:x,y  hold:key,seconds  press:key
//   type:text  drag:x,y,dx,dy,frames  exit
// A step that matches none is only echoed; a step whose numbers or key
// cannot be read is reported on standard error and skipped.
//
// Frame log ("--frame-log"): one JSON line plus "\r\n" for frame 1 and every
// 120th frame, appended. Screenshots ("--screenshot", "--backbuffer-screenshot")
// are taken once, after 1 s, when the art library is idle, and only in the game
// or with "--tab WELCOME"; "--exit-after-frame" then ends the loop.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "Brindlemoor/OptionNumbers.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Engine = Quorvane::Engine;

namespace {

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

void Console(std::FILE* stream, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

// The step's numbers could not be read: it is not carried out.
struct StepError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::int32_t Integer(std::string_view text) {
  if (auto v = ParseInteger(text)) return *v;
  throw StepError("not an integer: \"" + std::string(text) + "\"");
}

double Number(std::string_view text) {
  if (auto v = ParseNumber(text)) return *v;
  throw StepError("not a number: \"" + std::string(text) + "\"");
}

Engine::Keys Key(std::string_view text) {
  if (auto key = Engine::KeyFromName(Core::Trim(text))) return *key;
  throw StepError("not a key: \"" + std::string(text) + "\"");
}

}  // namespace

std::deque<std::string> ZivurUvuv::ParseInputScript(std::string_view value) {
  std::deque<std::string> steps;
  for (std::string& part : SplitAt(value, ';')) {
    if (!part.empty()) steps.push_back(std::move(part));
  }
  return steps;
}

bool ZivurUvuv::ArtIdle() const { return !Canvas || !Canvas->Art || Canvas->Art->Idle(); }

void ZivurUvuv::RunInputScript() {
  PixelCanvas& c = *Canvas;
  for (auto it = ScriptReleases.begin(); it != ScriptReleases.end();) {
    if (it->first <= Now) {
      c.ScriptHeld.erase(it->second);
      c.Active = true;
      it = ScriptReleases.erase(it);
    } else {
      ++it;
    }
  }
  if (InputScript.empty() || State.IsNull() || Now < std::max(2.0, NextStepTime) || !ArtIdle()) return;
  NextStepTime = Now + 2;
  const std::string step = Core::Trim(InputScript.front());
  InputScript.pop_front();
  Console(stdout, "input-script: " + step);
  try {
    RunScriptStep(step);
  } catch (const StepError& e) {
    Console(stderr, "input-script: step not carried out (" + std::string(e.what()) + "): " + step);
  }
}

void ZivurUvuv::RunScriptStep(const std::string& step) {
  PixelCanvas& c = *Canvas;
  const auto rest = [&](std::string_view prefix) { return std::string_view(step).substr(prefix.size()); };
  if (Core::StartsWith(step, "click:")) {
    const auto parts = SplitAt(rest("click:"), ',');
    if (parts.size() != 2) return;
    const Point at{Integer(parts[0]), Integer(parts[1])};
    c.Pointer = at;
    c.ClickPoint = at;
    c.ClickPending = true;
    c.Active = true;
  } else if (Core::StartsWith(step, "shot:")) {
    ScriptShot = std::string(rest("shot:"));
  } else if (Core::StartsWith(step, "zoom:")) {
    Camera.Zoom = std::clamp(static_cast<float>(Number(rest("zoom:"))), MinZoom, MaxZoom);
  } else if (Core::StartsWith(step, "center:")) {
    const auto parts = SplitAt(rest("center:"), ',');
    if (parts.size() != 2) return;
    const float x = static_cast<float>(Number(parts[0]));
    const float y = static_cast<float>(Number(parts[1]));
    Camera.Position = {1240.0f - x - 680.0f, y + Bend(x) - 538.0f};
  } else if (Core::StartsWith(step, "hold:")) {
    const auto parts = SplitAt(rest("hold:"), ',');
    if (parts.size() != 2) return;
    const Keys key = Key(parts[0]);
    const double seconds = Number(parts[1]);
    c.ScriptHeld.insert(key);
    ScriptReleases.emplace_back(Now + seconds, key);
    c.Active = true;
  } else if (Core::StartsWith(step, "press:")) {
    c.ScriptPressed.insert(Key(rest("press:")));
    c.Active = true;
    c.UpdateFocus();
  } else if (Core::StartsWith(step, "type:")) {
    const std::string text(rest("type:"));
    for (std::size_t i = 0; i < text.size();) {
      std::size_t length = 1;
      const char32_t ch = Core::DecodeUtf8(text, i, length);
      ChatType(ch, Keys::None);
      i += std::max<std::size_t>(length, 1);
    }
  } else if (Core::StartsWith(step, "drag:")) {
    const auto parts = SplitAt(rest("drag:"), ',');
    if (parts.size() != 5) return;
    c.Pointer = {Integer(parts[0]), Integer(parts[1])};
    c.DragStep = {Integer(parts[2]), Integer(parts[3])};
    c.DragFrames = Integer(parts[4]);
    c.DragStarted = true;
    c.Active = true;
  } else if (Core::StartsWith(step, "exit")) {
    RequestExit();
  }
}

// --- Frame log ---------------------------------------------------------------------

std::string ZivurUvuv::FrameLogText() {
  Engine::GraphicsDevice& device = Graphics();
  const Rectangle viewport = device.Viewport();
  const Rectangle bounds = Window().ClientBounds();
  const Engine::PresentationParameters presentation = device.Presentation();
  FrameLogLine line;
  line.Frame = FrameCount;
  line.ElapsedSeconds = Now;
  line.CanvasEnded = !PresentationTest;
  line.DirectBackbuffer = PresentationTest;
  line.IsActive = IsActive();
  line.ProcessId = static_cast<std::int32_t>(::getpid());
  line.ThreadId = static_cast<std::int32_t>(::gettid());
  // The loop's thread is the one that owns all client state (the main thread's
  // single-threaded apartment on the platform this log was first made for).
  line.Apartment = Core::Text("STA");
  line.Viewport = FrameLogRect(viewport.X, viewport.Y, viewport.Width, viewport.Height);
  line.ClientBounds = FrameLogRect(bounds.X, bounds.Y, bounds.Width, bounds.Height);
  line.Backbuffer = FrameLogBackbuffer(presentation.BackBufferWidth, presentation.BackBufferHeight,
                                       Core::Text(std::string(Engine::PresentIntervalName(presentation.Interval))));
  line.DeviceStatus = Core::Text("Normal");
  return ClientJson::Default().FrameLogLine().Write(line);
}

void ZivurUvuv::WriteFrameLog() {
  try {
    const std::filesystem::path path = std::filesystem::absolute(*FrameLogPath);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const std::string text = FrameLogText() + "\r\n";
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
  } catch (const std::exception& e) {
    Status = "FRAME LOG: " + std::string(e.what());
  }
}

// --- Frame counting and screenshots -------------------------------------------------

namespace {

// A screenshot that cannot be written must not end the game: it becomes the
// status line (and standard error, for the scripts that asked for it).
template <typename Save>
void TrySave(std::string& status, const std::string& path, Save save) {
  try {
    save(path);
  } catch (const std::exception& e) {
    status = "SCREENSHOT: " + std::string(e.what());
    Console(stderr, "screenshot " + path + ": " + e.what());
  }
}

}  // namespace

void ZivurUvuv::AfterCanvasFrame() {
  FrameCount += 1;
  if (FrameLogPath && (FrameCount == 1 || FrameCount % 120 == 0)) WriteFrameLog();
  if (ScriptShot) {
    TrySave(Status, *ScriptShot, [&](const std::string& p) { Canvas->SavePng(p); });
    ScriptShot.reset();
  }
  if (!ShotTaken && (ScreenshotPath || BackbufferShotPath) && (!State.IsNull() || RequestedTab == "WELCOME") &&
      Now > 1 && ArtIdle()) {
    if (BackbufferShotPath) {
      TrySave(Status, *BackbufferShotPath,
              [&](const std::string& p) { PixelCanvas::SaveBackBufferPng(Graphics(), p); });
    }
    if (ScreenshotPath) TrySave(Status, *ScreenshotPath, [&](const std::string& p) { Canvas->SavePng(p); });
    ShotTaken = true;
    if (ExitAfterFrame) RequestExit();
  }
}

void ZivurUvuv::AfterUpdateFrame() {
  if (!ShotTaken && ScreenshotPath && Now > 1 && ArtIdle()) {
    TrySave(Status, *ScreenshotPath, [&](const std::string& p) { Canvas->SavePng(p); });
    ShotTaken = true;
    if (ExitAfterFrame) RequestExit();
  }
}

void ZivurUvuv::AfterPresentationFrame() {
  FrameCount += 1;
  if (FrameLogPath && (FrameCount == 1 || FrameCount % 120 == 0)) WriteFrameLog();
  if (!ShotTaken && BackbufferShotPath && Now > 1) {
    TrySave(Status, *BackbufferShotPath, [&](const std::string& p) { PixelCanvas::SaveBackBufferPng(Device(), p); });
    ShotTaken = true;
    if (ExitAfterFrame) RequestExit();
  }
}

}  // namespace Brindlemoor
