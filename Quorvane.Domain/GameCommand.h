#pragma once
// GameCommand: one order the client sends to the server. An immutable value:
// two commands are equal when every field is (texts ordinal, null equal only to
// null). A pending order is only ever tested against none, never matched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

struct GameCommand {
  // 32 lower-case hexadecimal digits; kept when the order is posted again.
  Core::Text Id = "";
  // Revision of the last company state the client had when it made the order.
  std::int64_t ExpectedRevision = 0;
  // The kebab-case order type ("deploy", "build", "acknowledge-report").
  Core::Text Type = "";
  Core::Text TargetId;  // null when the type has no target
  Core::Text Value;     // null when the type has no value

  GameCommand() = default;
  GameCommand(Core::Text id, std::int64_t expectedRevision, Core::Text type, Core::Text targetId = {},
              Core::Text value = {})
      : Id(std::move(id)),
        ExpectedRevision(expectedRevision),
        Type(std::move(type)),
        TargetId(std::move(targetId)),
        Value(std::move(value)) {}

  friend bool operator==(const GameCommand& a, const GameCommand& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.ExpectedRevision, b.ExpectedRevision) &&
           FieldEquals(a.Type, b.Type) && FieldEquals(a.TargetId, b.TargetId) && FieldEquals(a.Value, b.Value);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, ExpectedRevision, Type, TargetId, Value); }
  std::string ToString() const {
    return Core::RecordText("GameCommand")
        .Field("Id", Id)
        .Field("ExpectedRevision", ExpectedRevision)
        .Field("Type", Type)
        .Field("TargetId", TargetId)
        .Field("Value", Value)
        .Done();
  }
};

}  // namespace Quorvane::Domain
