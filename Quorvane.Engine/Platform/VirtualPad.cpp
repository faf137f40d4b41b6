/*
 * Holds SDL's joystick subsystem and one virtual controller for an object's lifetime, releasing
 * them in reverse order.
 */
#include "Quorvane.Engine/Platform/VirtualPad.h"

#include <SDL2/SDL.h>

#include <string>

namespace Quorvane::Engine {

VirtualPad::VirtualPad() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    throw PlatformError(std::string("no joystick subsystem: ") + SDL_GetError());
  }
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index_ < 0) {
    // Copied before SDL_QuitSubSystem, which may replace the message; the destructor won't run
    // after a throw.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    throw PlatformError("no virtual pad: " + error);
  }
}

VirtualPad::~VirtualPad() {
  SDL_JoystickDetachVirtual(index_);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace Quorvane::Engine
