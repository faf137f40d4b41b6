#pragma once
// The frame log's line records. With "--frame-log" the client writes one line
// for the first counted frame and one for every 120th after it: the compact
// JSON of one FrameLogLine (which has no line breaks of its own) followed by
// "\r\n", in UTF-8 without a byte order mark. The records are only written.
// Viewport, ClientBounds and Backbuffer are held by value: a line always has
// them, and they are written as nested objects in their declared order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

struct FrameLogRect {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  FrameLogRect() = default;
  FrameLogRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
      : X(x), Y(y), Width(width), Height(height) {}

  friend bool operator==(const FrameLogRect&, const FrameLogRect&) = default;
  std::size_t Hash() const { return Quorvane::Core::RecordHash(X, Y, Width, Height); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("FrameLogRect")
        .Field("X", X)
        .Field("Y", Y)
        .Field("Width", Width)
        .Field("Height", Height)
        .Done();
  }
};

struct FrameLogBackbuffer {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  Quorvane::Core::Text Interval;  // the presentation interval's name

  FrameLogBackbuffer() = default;
  FrameLogBackbuffer(std::int32_t width, std::int32_t height, Quorvane::Core::Text interval)
      : Width(width), Height(height), Interval(std::move(interval)) {}

  friend bool operator==(const FrameLogBackbuffer& a, const FrameLogBackbuffer& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Width, b.Width) && FieldEquals(a.Height, b.Height) && FieldEquals(a.Interval, b.Interval);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Width, Height, Interval); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("FrameLogBackbuffer")
        .Field("Width", Width)
        .Field("Height", Height)
        .Field("Interval", Interval)
        .Done();
  }
};

struct FrameLogLine {
  std::int64_t Frame = 0;         // frames drawn so far, this one included (update screen not counted)
  double ElapsedSeconds = 0;      // total game time as of the last update
  bool CanvasEnded = false;       // drawn through the virtual canvas, which was ended
  bool DirectBackbuffer = false;  // drawn straight into the back buffer; the opposite of CanvasEnded
  bool IsActive = false;          // the window was the active one
  std::int32_t ProcessId = 0;
  std::int32_t ThreadId = 0;       // of the drawing thread
  Quorvane::Core::Text Apartment;  // the drawing thread's apartment state ("STA")
  FrameLogRect Viewport;
  FrameLogRect ClientBounds;
  FrameLogBackbuffer Backbuffer;
  Quorvane::Core::Text DeviceStatus;  // "Normal"

  FrameLogLine() = default;
  FrameLogLine(std::int64_t frame, double elapsedSeconds, bool canvasEnded, bool directBackbuffer, bool isActive,
               std::int32_t processId, std::int32_t threadId, Quorvane::Core::Text apartment, FrameLogRect viewport,
               FrameLogRect clientBounds, FrameLogBackbuffer backbuffer, Quorvane::Core::Text deviceStatus)
      : Frame(frame),
        ElapsedSeconds(elapsedSeconds),
        CanvasEnded(canvasEnded),
        DirectBackbuffer(directBackbuffer),
        IsActive(isActive),
        ProcessId(processId),
        ThreadId(threadId),
        Apartment(std::move(apartment)),
        Viewport(viewport),
        ClientBounds(clientBounds),
        Backbuffer(std::move(backbuffer)),
        DeviceStatus(std::move(deviceStatus)) {}

  friend bool operator==(const FrameLogLine& a, const FrameLogLine& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Frame, b.Frame) && FieldEquals(a.ElapsedSeconds, b.ElapsedSeconds) &&
           FieldEquals(a.CanvasEnded, b.CanvasEnded) && FieldEquals(a.DirectBackbuffer, b.DirectBackbuffer) &&
           FieldEquals(a.IsActive, b.IsActive) && FieldEquals(a.ProcessId, b.ProcessId) &&
           FieldEquals(a.ThreadId, b.ThreadId) && FieldEquals(a.Apartment, b.Apartment) &&
           FieldEquals(a.Viewport, b.Viewport) && FieldEquals(a.ClientBounds, b.ClientBounds) &&
           FieldEquals(a.Backbuffer, b.Backbuffer) && FieldEquals(a.DeviceStatus, b.DeviceStatus);
  }
  std::size_t Hash() const {
    return Quorvane::Core::RecordHash(Frame, ElapsedSeconds, CanvasEnded, DirectBackbuffer, IsActive, ProcessId,
                                      ThreadId, Apartment, Viewport, ClientBounds, Backbuffer, DeviceStatus);
  }
  std::string ToString() const {
    return Quorvane::Core::RecordText("FrameLogLine")
        .Field("Frame", Frame)
        .Field("ElapsedSeconds", ElapsedSeconds)
        .Field("CanvasEnded", CanvasEnded)
        .Field("DirectBackbuffer", DirectBackbuffer)
        .Field("IsActive", IsActive)
        .Field("ProcessId", ProcessId)
        .Field("ThreadId", ThreadId)
        .Field("Apartment", Apartment)
        .Field("Viewport", Viewport)
        .Field("ClientBounds", ClientBounds)
        .Field("Backbuffer", Backbuffer)
        .Field("DeviceStatus", DeviceStatus)
        .Done();
  }
};

template <>
struct JsonRecord<FrameLogRect> {
  static JsonObjectContract<FrameLogRect> Create();
};
template <>
struct JsonRecord<FrameLogBackbuffer> {
  static JsonObjectContract<FrameLogBackbuffer> Create();
};
template <>
struct JsonRecord<FrameLogLine> {
  static JsonObjectContract<FrameLogLine> Create();
};

}  // namespace Brindlemoor
