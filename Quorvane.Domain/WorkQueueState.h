#pragma once
// WorkQueueState (CompanyState::WorkQueue) and QueuedWork: runner errands waiting
// to be done.
#include <cstdint>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class QueuedWork {
 public:
  Core::Text Id = "";    // target of "cancel-work"
  Core::Text Kind = "";  // "craft", "collect-gear", "deposit", "collect"
  Core::Text WorkerId;   // none when the order named no worker
  Core::Text Subject = "";
  Core::Decimal Remaining;
  Core::Decimal Total;
  Core::Text Waiting;  // why the errand waits; none while it does not
  std::int64_t NextAttemptTick = 0;
};

class WorkQueueState {
 public:
  Core::List<Core::Ref<QueuedWork>> Orders = Core::List<Core::Ref<QueuedWork>>::New();
};

}  // namespace Quorvane::Domain
