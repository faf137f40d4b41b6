/*
 * Pairs the JSON names of the five order payloads with their members. Each Create passes its
 * JsonParam entries to Bound, which ties them to the payload's constructor, so the entries follow
 * the order of the constructor's parameters. A change to one of those constructors has to be
 * matched here in the same step.
 */
#include "Brindlemoor/json/OrderPayloads.h"

namespace Brindlemoor {

JsonObjectContract<AbilityOrderPayload> JsonRecord<AbilityOrderPayload>::Create() {
  using P = AbilityOrderPayload;
  return JsonObjectContract<P>::Bound(JsonParam("AbilityId", &P::AbilityId), JsonParam("Enabled", &P::Enabled),
                                      JsonParam("Priority", &P::Priority), JsonParam("Trigger", &P::Trigger),
                                      JsonParam("Target", &P::Target), JsonParam("FriendlyFire", &P::FriendlyFire));
}

JsonObjectContract<CompoundingPayload> JsonRecord<CompoundingPayload>::Create() {
  using P = CompoundingPayload;
  return JsonObjectContract<P>::Bound(JsonParam("Timber", &P::Timber), JsonParam("Gold", &P::Gold));
}

JsonObjectContract<OvertimePayload> JsonRecord<OvertimePayload>::Create() {
  using P = OvertimePayload;
  return JsonObjectContract<P>::Bound(JsonParam("Timber", &P::Timber), JsonParam("Iron", &P::Iron));
}

JsonObjectContract<StockOrderPayload> JsonRecord<StockOrderPayload>::Create() {
  using P = StockOrderPayload;
  // Five of these entries are of type Decimal, so the compiler accepts two of them swapped. With
  // Timber and Iron exchanged, a payload read back would have its iron passed as the timber
  // argument.
  return JsonObjectContract<P>::Bound(JsonParam("Enabled", &P::Enabled), JsonParam("Food", &P::Food),
                                      JsonParam("Gold", &P::Gold), JsonParam("Medical", &P::Medical),
                                      JsonParam("Route", &P::Route), JsonParam("Timber", &P::Timber),
                                      JsonParam("Iron", &P::Iron));
}

JsonObjectContract<RefillPolicyPayload> JsonRecord<RefillPolicyPayload>::Create() {
  using P = RefillPolicyPayload;
  return JsonObjectContract<P>::Bound(JsonParam("Enabled", &P::Enabled), JsonParam("Threshold", &P::Threshold),
                                      JsonParam("Load", &P::Load), JsonParam("Route", &P::Route),
                                      JsonParam("Emergency", &P::Emergency));
}

}  // namespace Brindlemoor
