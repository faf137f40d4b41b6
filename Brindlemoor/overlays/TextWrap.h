#pragma once
// Word wrap to a pixel width on the canvas, shared by the overlays, the
// tooltips, the update screen and the screens (through the game object's
// WrapWidth, WrapTo and WrapChat).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Engine/PixelCanvas.h"

namespace Brindlemoor {

// Word wrap at a size class; stops measuring once maxLines lines are out. A
// word wider than the width stands alone on its line.
std::vector<std::string> WrapTo(Quorvane::Engine::PixelCanvas& canvas, std::string_view text, int width, int scale,
                                std::size_t maxLines = static_cast<std::size_t>(-1));

// Word wrap of a chat line: the first line is indent pixels narrower; words
// wider than a line are cut (never inside a surrogate pair).
std::vector<std::string> WrapChat(Quorvane::Engine::PixelCanvas& canvas, std::string_view text, int width, int indent);

}  // namespace Brindlemoor
