#pragma once
#include <cstdint>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// A timed effect on a troop or an enemy.
class CombatEffect {
 public:
  Core::Text Type = "";
  Core::Text SourceId = "";
  double Power = 0;
  std::int64_t UntilTick = 0;
};

}  // namespace Quorvane::Domain
