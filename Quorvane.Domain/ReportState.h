#pragma once
// The event categories and the server's counts behind the return report.
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/GameEvent.h"

namespace Quorvane::Domain {

// The category names of events and dangers. Dangers use one more category,
// "Gear", which is not among them.
class EventCategory {
 public:
  // The eight categories in their fixed report order, built once.
  static const std::vector<std::string>& All() {
    static const std::vector<std::string> all{"Loss",     "Territory",  "Supply", "Combat",
                                              "National", "Completion", "Market", "Info"};
    return all;
  }
};

class ReportState {
 public:
  std::int64_t LastSequence = 0;          // newest event counted
  std::int64_t AcknowledgedSequence = 0;  // 0 before the first acknowledgement
  std::int64_t LastAcknowledgedTick = 0;
  std::int32_t KillsAtAcknowledge = 0;
  // Per category, the events counted so far and that number at the last acknowledgement.
  Core::Map<std::string, std::int64_t> Totals = Core::Map<std::string, std::int64_t>::New();
  Core::Map<std::string, std::int64_t> AcknowledgedTotals = Core::Map<std::string, std::int64_t>::New();
  // Events kept for the report, oldest first.
  Core::List<Core::Ref<GameEvent>> Highlights = Core::List<Core::Ref<GameEvent>>::New();
};

}  // namespace Quorvane::Domain
