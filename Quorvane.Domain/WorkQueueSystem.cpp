/*
 * Gives callers a list they can walk without a null check, even when the company has no queue.
 */
#include "Quorvane.Domain/WorkQueueSystem.h"

#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

Core::List<Core::Ref<QueuedWork>> WorkQueueSystem::Orders(const CompanyState& state) {
  if (state.WorkQueue && !state.WorkQueue->Orders.IsNull()) return state.WorkQueue->Orders;
  return Core::List<Core::Ref<QueuedWork>>::New();
}

}  // namespace Quorvane::Domain
