/*
 * Maps the frame log's records to JSON through their constructors; a line's rectangles and back
 * buffer are nested objects written by the other two contracts.
 */
#include "Brindlemoor/json/FrameLogLines.h"

namespace Brindlemoor {

JsonObjectContract<FrameLogRect> JsonRecord<FrameLogRect>::Create() {
  using R = FrameLogRect;
  // FrameLogRect(1, 2, 30, 40) is written as {"x":1,"y":2,"width":30,"height":40}.
  return JsonObjectContract<R>::Bound(JsonParam("X", &R::X), JsonParam("Y", &R::Y), JsonParam("Width", &R::Width),
                                      JsonParam("Height", &R::Height));
}

JsonObjectContract<FrameLogBackbuffer> JsonRecord<FrameLogBackbuffer>::Create() {
  using B = FrameLogBackbuffer;
  return JsonObjectContract<B>::Bound(JsonParam("Width", &B::Width), JsonParam("Height", &B::Height),
                                      JsonParam("Interval", &B::Interval));
}

JsonObjectContract<FrameLogLine> JsonRecord<FrameLogLine>::Create() {
  using L = FrameLogLine;
  // The order here is both the constructor's and the order in the log. CanvasEnded,
  // DirectBackbuffer and IsActive are all bool, so the compiler would not notice two of them
  // swapped.
  return JsonObjectContract<L>::Bound(
      JsonParam("Frame", &L::Frame), JsonParam("ElapsedSeconds", &L::ElapsedSeconds),
      JsonParam("CanvasEnded", &L::CanvasEnded), JsonParam("DirectBackbuffer", &L::DirectBackbuffer),
      JsonParam("IsActive", &L::IsActive), JsonParam("ProcessId", &L::ProcessId), JsonParam("ThreadId", &L::ThreadId),
      JsonParam("Apartment", &L::Apartment), JsonParam("Viewport", &L::Viewport),
      JsonParam("ClientBounds", &L::ClientBounds), JsonParam("Backbuffer", &L::Backbuffer),
      JsonParam("DeviceStatus", &L::DeviceStatus));
}

}  // namespace Brindlemoor
