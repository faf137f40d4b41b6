#include "Brindlemoor/WindowChrome.h"

namespace Brindlemoor {

void WindowChrome::Apply(const std::string&, std::uint32_t, std::uint32_t, std::uint32_t) {
  // The window manager owns the frame on Linux: nothing to colour.
}

}  // namespace Brindlemoor
