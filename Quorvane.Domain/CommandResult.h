#pragma once
// CommandResult: the server's answer to one order. An immutable value; the
// client reads only Message (it becomes the status line).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

struct CommandResult {
  bool Accepted = false;
  Core::Text Message = "";
  std::int64_t Revision = 0;

  CommandResult() = default;
  CommandResult(bool accepted, Core::Text message, std::int64_t revision)
      : Accepted(accepted), Message(std::move(message)), Revision(revision) {}

  friend bool operator==(const CommandResult& a, const CommandResult& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Accepted, b.Accepted) && FieldEquals(a.Message, b.Message) &&
           FieldEquals(a.Revision, b.Revision);
  }
  std::size_t Hash() const { return Core::RecordHash(Accepted, Message, Revision); }
  std::string ToString() const {
    return Core::RecordText("CommandResult")
        .Field("Accepted", Accepted)
        .Field("Message", Message)
        .Field("Revision", Revision)
        .Done();
  }
};

}  // namespace Quorvane::Domain
