/*
 * Compares the effect key, case included, with four literals; any other key yields false.
 */
#include "Quorvane.Domain/AbilityArea.h"

namespace Quorvane::Domain {

bool AbilityArea::UsesFriendlyFire(std::string_view effect) {
  return effect == "line-strike" || effect == "area-volley" || effect == "burning-cone" || effect == "rime-area";
}

}  // namespace Quorvane::Domain
