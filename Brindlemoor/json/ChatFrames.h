#pragma once
// The nation chat's frames. Each WebSocket text message holds one JSON object
// whose "type" says what it is:
//
//   type        made by      members that matter
//   "auth"      client       companyId, token   (ChatAuth; the first frame sent)
//   "say"       client       text               (ChatSay; one line the player typed)
//   "ready"     server       nation, online, sender (this client's own key)
//   "presence"  server       online
//   "message"   server       sender, from, text
//   "rejected"  server       message            (why the last line was refused)
//   "closed"    the client   close              (in memory only, when the socket ends;
//                                                close is absent without a status)
//
// The client writes ChatAuth and ChatSay and reads everything else as
// ChatFrame, whose members are all optional: an absent member stays absent
// (an absent "online" is not 0). ChatLine is the client's own record of one
// line of its chat log and is never JSON. ChatAuth's text form leaves the
// token out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

// The chat sign-in frame (ZivurUvuv::ChatAuth).
struct ChatAuth {
  Quorvane::Core::Text Type;       // always "auth"
  Quorvane::Core::Text CompanyId;  // of the current session
  Quorvane::Core::Text Token;      // of the current session

  ChatAuth() = default;
  ChatAuth(Quorvane::Core::Text type, Quorvane::Core::Text companyId, Quorvane::Core::Text token)
      : Type(std::move(type)), CompanyId(std::move(companyId)), Token(std::move(token)) {}

  friend bool operator==(const ChatAuth& a, const ChatAuth& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Type, b.Type) && FieldEquals(a.CompanyId, b.CompanyId) && FieldEquals(a.Token, b.Token);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Type, CompanyId, Token); }
  // "ChatAuth { Type = auth, CompanyId = ... }": no token.
  std::string ToString() const {
    return Quorvane::Core::RecordText("ChatAuth").Field("Type", Type).Field("CompanyId", CompanyId).Done();
  }
};

// One line the player sends (ZivurUvuv::ChatSay).
struct ChatSay {
  Quorvane::Core::Text Type;  // always "say"
  Quorvane::Core::Text Text;  // trimmed at both ends

  ChatSay() = default;
  ChatSay(Quorvane::Core::Text type, Quorvane::Core::Text text) : Type(std::move(type)), Text(std::move(text)) {}

  friend bool operator==(const ChatSay& a, const ChatSay& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Type, b.Type) && FieldEquals(a.Text, b.Text);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Type, Text); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("ChatSay").Field("Type", Type).Field("Text", Text).Done();
  }
};

// Every frame the server sends, and the "closed" frame the client makes
// (ZivurUvuv::ChatFrame). Every field may be absent.
struct ChatFrame {
  Quorvane::Core::Text Type;
  Quorvane::Core::Text Nation;
  std::optional<std::int32_t> Online;  // companies online in this chat
  Quorvane::Core::Text Sender;         // a company's key in the chat
  Quorvane::Core::Text From;           // the speaker's display name
  Quorvane::Core::Text Text;
  Quorvane::Core::Text Reason;        // carried, never read
  Quorvane::Core::Text Message;       // why the server refused the last line
  std::optional<std::int32_t> Close;  // the socket's close status ("closed" only)

  ChatFrame() = default;
  explicit ChatFrame(Quorvane::Core::Text type, Quorvane::Core::Text nation = {},
                     std::optional<std::int32_t> online = {}, Quorvane::Core::Text sender = {},
                     Quorvane::Core::Text from = {}, Quorvane::Core::Text text = {}, Quorvane::Core::Text reason = {},
                     Quorvane::Core::Text message = {}, std::optional<std::int32_t> close = {})
      : Type(std::move(type)),
        Nation(std::move(nation)),
        Online(online),
        Sender(std::move(sender)),
        From(std::move(from)),
        Text(std::move(text)),
        Reason(std::move(reason)),
        Message(std::move(message)),
        Close(close) {}

  friend bool operator==(const ChatFrame& a, const ChatFrame& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Type, b.Type) && FieldEquals(a.Nation, b.Nation) && FieldEquals(a.Online, b.Online) &&
           FieldEquals(a.Sender, b.Sender) && FieldEquals(a.From, b.From) && FieldEquals(a.Text, b.Text) &&
           FieldEquals(a.Reason, b.Reason) && FieldEquals(a.Message, b.Message) && FieldEquals(a.Close, b.Close);
  }
  std::size_t Hash() const {
    return Quorvane::Core::RecordHash(Type, Nation, Online, Sender, From, Text, Reason, Message, Close);
  }
  std::string ToString() const {
    return Quorvane::Core::RecordText("ChatFrame")
        .Field("Type", Type)
        .Field("Nation", Nation)
        .Field("Online", Online)
        .Field("Sender", Sender)
        .Field("From", From)
        .Field("Text", Text)
        .Field("Reason", Reason)
        .Field("Message", Message)
        .Field("Close", Close)
        .Done();
  }
};

// One line of the chat log (ZivurUvuv::ChatLine); never JSON.
struct ChatLine {
  Quorvane::Core::Text Kind;    // "message", "system" or "rejected"
  Quorvane::Core::Text Sender;  // the sender key of a "message" line; null otherwise
  Quorvane::Core::Text From;    // the speaker's name; "" on notices
  Quorvane::Core::Text Text;

  ChatLine() = default;
  ChatLine(Quorvane::Core::Text kind, Quorvane::Core::Text sender, Quorvane::Core::Text from, Quorvane::Core::Text text)
      : Kind(std::move(kind)), Sender(std::move(sender)), From(std::move(from)), Text(std::move(text)) {}

  friend bool operator==(const ChatLine& a, const ChatLine& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Kind, b.Kind) && FieldEquals(a.Sender, b.Sender) && FieldEquals(a.From, b.From) &&
           FieldEquals(a.Text, b.Text);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Kind, Sender, From, Text); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("ChatLine")
        .Field("Kind", Kind)
        .Field("Sender", Sender)
        .Field("From", From)
        .Field("Text", Text)
        .Done();
  }
};

template <>
struct JsonRecord<ChatAuth> {
  static JsonObjectContract<ChatAuth> Create();
};
template <>
struct JsonRecord<ChatSay> {
  static JsonObjectContract<ChatSay> Create();
};
template <>
struct JsonRecord<ChatFrame> {
  static JsonObjectContract<ChatFrame> Create();
};

}  // namespace Brindlemoor
