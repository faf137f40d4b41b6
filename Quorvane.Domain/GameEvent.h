#pragma once
// GameEvent: one entry of a company's event log as the server reports it. An
// immutable value. Subject is "kind:id" ("zone:3", "troop:" + id) or null.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

struct GameEvent {
  std::int64_t Tick = 0;  // server tick (10 a second)
  Core::Text Message = "";
  Core::Text Category = "Info";  // one of EventCategory::All()
  Core::Text Subject;
  // Running number within the company; the return report lists events after
  // the acknowledged sequence.
  std::int64_t Sequence = 0;

  GameEvent() = default;
  GameEvent(std::int64_t tick, Core::Text message, Core::Text category = "Info", Core::Text subject = {},
            std::int64_t sequence = 0)
      : Tick(tick),
        Message(std::move(message)),
        Category(std::move(category)),
        Subject(std::move(subject)),
        Sequence(sequence) {}

  friend bool operator==(const GameEvent& a, const GameEvent& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Tick, b.Tick) && FieldEquals(a.Message, b.Message) && FieldEquals(a.Category, b.Category) &&
           FieldEquals(a.Subject, b.Subject) && FieldEquals(a.Sequence, b.Sequence);
  }
  std::size_t Hash() const { return Core::RecordHash(Tick, Message, Category, Subject, Sequence); }
  std::string ToString() const {
    return Core::RecordText("GameEvent")
        .Field("Tick", Tick)
        .Field("Message", Message)
        .Field("Category", Category)
        .Field("Subject", Subject)
        .Field("Sequence", Sequence)
        .Done();
  }
};

}  // namespace Quorvane::Domain
