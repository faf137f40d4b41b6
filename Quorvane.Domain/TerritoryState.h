#pragma once
// The zones a company holds and the zones it has lost.
#include <cstdint>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class LostZone {
 public:
  std::int32_t Zone = 0;
  Core::Text Cause = "Surrendered";  // "Surrendered" or "Overrun"
  std::int64_t LostTick = 0;
  std::int64_t RecaptureUntilTick = 0;  // the recapture window closes at this tick
};

class TerritoryState {
 public:
  Core::List<std::int32_t> HeldZones = Core::List<std::int32_t>::From({0});  // the home zone from the start
  Core::List<Core::Ref<LostZone>> LostZones = Core::List<Core::Ref<LostZone>>::New();
  std::int32_t Recaptures = 0;
};

}  // namespace Quorvane::Domain
