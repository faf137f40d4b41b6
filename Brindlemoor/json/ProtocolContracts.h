#pragma once
// JSON contracts of the protocol records: GameCommand (the body of an order
// post, and the values of CompanyState.AcceptedCommandPayloads), CommandResult
// (an order reply, and the values of CompanyState.CommandResults) and GameEvent
// (the elements of CompanyState.Events and ReportState.Highlights).
//
// All three are bound to their constructors: a member the JSON leaves out takes
// the parameter's declared default (GameEvent's Category "Info", Sequence 0),
// else its type's zero value (null text, 0, false); an explicit null for a text
// stays null, and null for a number or "accepted" fails the read. Every property
// is written, in declaration order, a null text as null.
//
// An order whose value is a payload record carries the payload's own compact
// JSON text as the string "value" (escaped), never as a nested object.
#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Domain/CommandResult.h"
#include "Quorvane.Domain/GameCommand.h"
#include "Quorvane.Domain/GameEvent.h"

namespace Brindlemoor {

template <>
struct JsonRecord<Quorvane::Domain::GameCommand> {
  static JsonObjectContract<Quorvane::Domain::GameCommand> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::CommandResult> {
  static JsonObjectContract<Quorvane::Domain::CommandResult> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::GameEvent> {
  static JsonObjectContract<Quorvane::Domain::GameEvent> Create();
};

}  // namespace Brindlemoor
