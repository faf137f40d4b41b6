#pragma once
// The controls drawn in a frame, by id. Every screen records the rectangle of
// each button, tab and panel it draws under a stable id ("camp.tab.depots",
// "field.orders.toggle"), in canvas coordinates (the canvas offset already
// applied). The guide's highlight and the tests find a control by its id
// instead of copying another screen's layout.
//
// A frame records into the current set; BeginFrame keeps it as the previous
// frame's set, which is what Find answers from: the guide draws its highlight
// before the screen under it has drawn this frame's controls.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Quorvane.Engine/Geometry.h"

namespace Brindlemoor {

class ControlRegistry {
 public:
  using Rectangle = Quorvane::Engine::Rectangle;

  // Starts a frame: this frame's records become the previous frame's.
  void BeginFrame();
  // Records a control of this frame; a later record of the same id wins.
  void Record(std::string_view id, const Rectangle& canvasRect);
  // The control's rectangle as the previous frame drew it, if it drew it.
  std::optional<Rectangle> Find(std::string_view id) const;
  // The control's rectangle as this frame has drawn it so far.
  std::optional<Rectangle> FindCurrent(std::string_view id) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Rectangle, Hash, std::equal_to<>>;
  Map current_;
  Map previous_;
};

}  // namespace Brindlemoor
