#pragma once
// FeedbackPayload (ZivurUvuv::FeedbackPayload): the body of one note posted
// from the feedback form to the company path + "/feedback". Written with all
// four members in order; a client without a self-updater writes
// "clientVersion":null rather than leaving it out.
#include <cstddef>
#include <string>
#include <utility>

#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

struct FeedbackPayload {
  Quorvane::Core::Text Message;        // the note, trimmed; never empty when sent
  Quorvane::Core::Text Category;       // "bug", "idea", "balance" or "other"
  Quorvane::Core::Text Screen;         // the tab id shown when the form opened ("DEFENSE")
  Quorvane::Core::Text ClientVersion;  // the build's version; null without a self-updater

  FeedbackPayload() = default;
  FeedbackPayload(Quorvane::Core::Text message, Quorvane::Core::Text category, Quorvane::Core::Text screen,
                  Quorvane::Core::Text clientVersion)
      : Message(std::move(message)),
        Category(std::move(category)),
        Screen(std::move(screen)),
        ClientVersion(std::move(clientVersion)) {}

  friend bool operator==(const FeedbackPayload& a, const FeedbackPayload& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Message, b.Message) && FieldEquals(a.Category, b.Category) &&
           FieldEquals(a.Screen, b.Screen) && FieldEquals(a.ClientVersion, b.ClientVersion);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Message, Category, Screen, ClientVersion); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("FeedbackPayload")
        .Field("Message", Message)
        .Field("Category", Category)
        .Field("Screen", Screen)
        .Field("ClientVersion", ClientVersion)
        .Done();
  }
};

template <>
struct JsonRecord<FeedbackPayload> {
  static JsonObjectContract<FeedbackPayload> Create();
};

}  // namespace Brindlemoor
