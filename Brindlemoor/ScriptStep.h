#pragma once
// One step of the input script ("--input-script"), read from its text. The
// game object carries a step out (ZivurUvuvDiagnostics.cpp); reading is kept
// apart so that the command line's text is checked in one place.
//
//   click:x,y                 a left click at canvas point (x, y)
//   shot:path                 a canvas screenshot after the next frame
//   zoom:z                    the field camera's zoom (clamped by the caller)
//   center:x,y                road position x at height y to the field centre
//   hold:key,seconds          hold a key (name, any case, or number) that long
//   press:key                 press a key for one frame
//   type:text                 characters for the chat input line (the feedback form's while open)
//   drag:x,y,dx,dy,frames     a scripted pan drag
//   exit                      end the game loop
// The first prefix that matches decides. Integers have an optional sign and
// surrounding white space; decimals use '.'; both invariant.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/Input.h"

namespace Brindlemoor {

struct ScriptStep {
  enum class Kind : std::uint8_t { None, Click, Shot, Zoom, Center, Hold, Press, Type, Drag, Exit };
  // None: a step that matches no prefix, or one whose parts do not count out
  // (click and center not two, hold not two, drag not five); it is only echoed.
  Kind Type = Kind::None;
  Quorvane::Engine::Point At;                                 // click, drag: the pointer
  Quorvane::Engine::Point Move;                               // drag: the pointer's movement each frame
  std::int32_t Frames = 0;                                    // drag
  double X = 0;                                               // zoom: the zoom; center: the road position
  double Y = 0;                                               // center: the height
  double Seconds = 0;                                         // hold
  Quorvane::Engine::Keys Key = Quorvane::Engine::Keys::None;  // hold, press
  std::string Text;                                           // shot: the path; type: the characters
};

// A step whose numbers or key cannot be read; it is not carried out.
struct ScriptStepError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The option's value split at ';', empty parts dropped, in order.
std::deque<std::string> ParseInputScript(std::string_view value);

// Reads one (already trimmed) step. Throws ScriptStepError as above.
ScriptStep ParseScriptStep(std::string_view step);

}  // namespace Brindlemoor
