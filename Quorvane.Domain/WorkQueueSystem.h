#pragma once
// WorkQueueSystem: the runner errands waiting in the company's work queue.
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/WorkQueueState.h"

namespace Quorvane::Domain {

class CompanyState;

class WorkQueueSystem {
 public:
  WorkQueueSystem() = delete;

  // The queued orders; a new empty list (never null) when the state has no
  // work queue or the queue no list.
  static Core::List<Core::Ref<QueuedWork>> Orders(const CompanyState& state);
};

}  // namespace Quorvane::Domain
