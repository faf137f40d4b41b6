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

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/overlays/FeedbackForm.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Engine = Quorvane::Engine;

namespace {

void Console(std::FILE* stream, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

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
    RunScriptStep(ParseScriptStep(step));
  } catch (const ScriptStepError& e) {
    Console(stderr, "input-script: step not carried out (" + std::string(e.what()) + "): " + step);
  }
}

void ZivurUvuv::RunScriptStep(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  PixelCanvas& c = *Canvas;
  switch (step.Type) {
    case Kind::Click:
      c.Pointer = step.At;
      c.ClickPoint = step.At;
      c.ClickPending = true;
      c.Active = true;
      ScriptClick = step.At;
      break;
    case Kind::Shot:
      ScriptShot = step.Text;
      break;
    case Kind::Zoom:
      Camera.Zoom = std::clamp(static_cast<float>(step.X), MinZoom, MaxZoom);
      break;
    case Kind::Center: {
      const float x = static_cast<float>(step.X);
      Camera.Position = {1240.0f - x - 680.0f, static_cast<float>(step.Y) + Bend(x) - 538.0f};
      break;
    }
    case Kind::Hold:
      c.ScriptHeld.insert(step.Key);
      ScriptReleases.emplace_back(Now + step.Seconds, step.Key);
      c.Active = true;
      break;
    case Kind::Press:
      c.ScriptPressed.insert(step.Key);
      c.Active = true;
      c.UpdateFocus();
      break;
    case Kind::Type:
      for (std::size_t i = 0; i < step.Text.size();) {
        std::size_t length = 1;
        const char32_t ch = Core::DecodeUtf8(step.Text, i, length);
        if (FeedbackView->FeedbackOpen) {
          FeedbackType(ch, Keys::None);
        } else {
          ChatType(ch, Keys::None);
        }
        i += std::max<std::size_t>(length, 1);
      }
      break;
    case Kind::Drag:
      c.Pointer = step.At;
      c.DragStep = step.Move;
      c.DragFrames = step.Frames;
      c.DragStarted = true;
      c.Active = true;
      break;
    case Kind::Exit:
      RequestExit();
      break;
    case Kind::None:
      break;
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
