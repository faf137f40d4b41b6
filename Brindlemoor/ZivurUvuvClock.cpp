// [SECTION] Clock: the world clock and the shown tick. Until the clock's own
// extrapolation arrives, the shown tick is the last tick the server told.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::AdvanceClock(std::optional<std::int64_t> serverTick) {
  if (serverTick) ShownTick = *serverTick;
}

}  // namespace Brindlemoor
