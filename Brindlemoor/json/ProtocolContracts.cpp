/*
 * Binds the command, its result and the game event to their constructors, with entries in
 * parameter order. Trailing entries may carry a default, used when the JSON lacks that member.
 */
#include "Brindlemoor/json/ProtocolContracts.h"

#include <cstdint>

namespace Brindlemoor {

using Quorvane::Core::Text;
using Quorvane::Domain::CommandResult;
using Quorvane::Domain::GameCommand;
using Quorvane::Domain::GameEvent;

JsonObjectContract<GameCommand> JsonRecord<GameCommand>::Create() {
  // Text() is a null text, so a command without a target or value reads both as null, not as "".
  return JsonObjectContract<GameCommand>::Bound(
      JsonParam("Id", &GameCommand::Id), JsonParam("ExpectedRevision", &GameCommand::ExpectedRevision),
      JsonParam("Type", &GameCommand::Type), JsonParam("TargetId", &GameCommand::TargetId, Text()),
      JsonParam("Value", &GameCommand::Value, Text()));
}

JsonObjectContract<CommandResult> JsonRecord<CommandResult>::Create() {
  return JsonObjectContract<CommandResult>::Bound(JsonParam("Accepted", &CommandResult::Accepted),
                                                  JsonParam("Message", &CommandResult::Message),
                                                  JsonParam("Revision", &CommandResult::Revision));
}

JsonObjectContract<GameEvent> JsonRecord<GameEvent>::Create() {
  // An event holding just Tick 5 and a Message reads with Category "Info", a null Subject and
  // Sequence 0.
  return JsonObjectContract<GameEvent>::Bound(
      JsonParam("Tick", &GameEvent::Tick), JsonParam("Message", &GameEvent::Message),
      JsonParam("Category", &GameEvent::Category, Text("Info")), JsonParam("Subject", &GameEvent::Subject, Text()),
      JsonParam("Sequence", &GameEvent::Sequence, std::int64_t{0}));
}

}  // namespace Brindlemoor
