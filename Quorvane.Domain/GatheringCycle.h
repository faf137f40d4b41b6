#pragma once
// GatheringCycle: the current cycle of one gatherer (TroopState::Gathering). A
// cycle is worked, then loaded, then walked to the depot.
//
// TroopState.h includes this header, so it must not include TroopState.h.
#include <cstdint>
#include <string_view>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class GatheringCycle {
 public:
  Core::Text Site = "";  // the work the cycle belongs to
  std::int64_t Completed = 0;
  double Elapsed = 0;  // ticks into the current cycle
  double WorkTicks = 0;
  double LoadTicks = 0;
  double TravelTicks = 0;
  double Yield = 1.0;      // factor on this cycle's batch
  double Factor = 1.0;     // work-speed factor
  double WearScale = 1.0;  // factor on tool wear
  double StaminaDraw = 0;
  Core::Text Technique;       // technique applied to the current batch
  Core::Text Pending;         // technique waiting for the next batch
  Core::Text BatchId;         // SiteBatch being worked
  Core::Text PendingBatchId;  // the next batch
  std::int32_t StandCycles = 0;
  bool StandActive = false;
  std::int32_t SizedLoads = 0;
  bool LoadsActive = false;

  // Computed from the stored lengths; never read from the state document.
  double TotalTicks() const { return WorkTicks + LoadTicks + TravelTicks; }
  // "work" while Elapsed < WorkTicks, then "loading" while Elapsed < WorkTicks +
  // LoadTicks, then "travel" (also when every length is 0).
  std::string_view Phase() const {
    if (Elapsed < WorkTicks) return "work";
    if (Elapsed < WorkTicks + LoadTicks) return "loading";
    return "travel";
  }
};

}  // namespace Quorvane::Domain
