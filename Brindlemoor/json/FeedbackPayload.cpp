/*
 * Maps a feedback note to JSON through its constructor, whose parameter order must be kept here:
 * four Texts swapped would still compile.
 */
#include "Brindlemoor/json/FeedbackPayload.h"

namespace Brindlemoor {

JsonObjectContract<FeedbackPayload> JsonRecord<FeedbackPayload>::Create() {
  using P = FeedbackPayload;
  return JsonObjectContract<P>::Bound(JsonParam("Message", &P::Message), JsonParam("Category", &P::Category),
                                      JsonParam("Screen", &P::Screen), JsonParam("ClientVersion", &P::ClientVersion));
}

}  // namespace Brindlemoor
