#pragma once
// A game pad of SDL's own making (no device behind it), plugged in for as long
// as the object lives: lets tests of the window's pad handling run on a
// machine without a pad, without reaching SDL themselves.
#include "Quorvane.Engine/Platform/GameWindow.h"

namespace Quorvane::Engine {

class VirtualPad {
 public:
  // Plugs in a pad of the standard controller layout; throws PlatformError
  // when SDL cannot make one.
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

 private:
  int index_ = -1;
};

}  // namespace Quorvane::Engine
