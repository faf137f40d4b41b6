/*
 * Ties the chat's three JSON frames to their records: two narrow ones for what the client writes,
 * and one wide one that takes in any server frame, told apart by its Type.
 */
#include "Brindlemoor/json/ChatFrames.h"

namespace Brindlemoor {

using Quorvane::Core::Text;

JsonObjectContract<ChatAuth> JsonRecord<ChatAuth>::Create() {
  return JsonObjectContract<ChatAuth>::Bound(JsonParam("Type", &ChatAuth::Type),
                                             JsonParam("CompanyId", &ChatAuth::CompanyId),
                                             JsonParam("Token", &ChatAuth::Token));
}

JsonObjectContract<ChatSay> JsonRecord<ChatSay>::Create() {
  return JsonObjectContract<ChatSay>::Bound(JsonParam("Type", &ChatSay::Type), JsonParam("Text", &ChatSay::Text));
}

JsonObjectContract<ChatFrame> JsonRecord<ChatFrame>::Create() {
  using F = ChatFrame;
  using Count = std::optional<std::int32_t>;
  // Type alone is given no default. A presence frame that brings only its online count leaves
  // Sender, From and the other texts null and Close empty.
  return JsonObjectContract<F>::Bound(
      JsonParam("Type", &F::Type), JsonParam("Nation", &F::Nation, Text()), JsonParam("Online", &F::Online, Count()),
      JsonParam("Sender", &F::Sender, Text()), JsonParam("From", &F::From, Text()), JsonParam("Text", &F::Text, Text()),
      JsonParam("Reason", &F::Reason, Text()), JsonParam("Message", &F::Message, Text()),
      JsonParam("Close", &F::Close, Count()));
}

}  // namespace Brindlemoor
