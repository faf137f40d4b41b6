// The nation chat: the connection, its log and typing, and the CHAT toggle
// with the NATION CHAT panel.
//
// One connection at a time, as a task on the chat's pool:
//
//   ChatStatus    entered by                  left by
//   OFFLINE       start, StopChat, "closed"   StartChat (session, state, Now >= ChatRetryAt)
//   CONNECTING    StartChat                   "ready" -> LIVE, "closed" -> OFFLINE, StopChat
//   LIVE          "ready"                     "closed", StopChat
//
// Back-off after closes without a "ready" between them: 2, 4, 8, 16, 30, 30 s;
// a close with status 4401 or 4429 waits 30 s and still doubles the back-off.
//
// Frames pass from the connection task to the main thread through ChatInbox,
// each tagged with the chat generation it was started in. StopChat(clear)
// starts a new generation, so that frames a stopped connection still had in
// flight never reach the next company's log.
#include "Brindlemoor/overlays/ChatOverlay.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/overlays/TextWrap.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using C = ZivurUvuvConstants;
using Color = Quorvane::Engine::Color;
using Keys = Quorvane::Engine::Keys;
using PixelCanvas = Quorvane::Engine::PixelCanvas;

namespace {

constexpr Color Accent = C::Accent;
constexpr Color Ink = C::Ink;
constexpr Color Dim = C::Dim;
constexpr Color Good = C::Good;
constexpr Color Danger = C::Danger;
constexpr Quorvane::Engine::Rectangle ChatPanel = C::ChatPanel;

std::string Number(std::int64_t value) { return Core::FormatInteger(value, "0"); }

// The connection task's body: connect, publish, authenticate, receive until
// closed or cancelled, dispose, and report "closed" unless cancelled.
void RunConnection(const ChatSocketConnector& connect, const std::string& address, const Session& session,
                   const std::shared_ptr<ChatCancellation>& cancel,
                   const std::shared_ptr<ChatOverlay::ChatConnection>& connection,
                   const std::shared_ptr<moodycamel::ConcurrentQueue<ChatOverlay::InboxFrame>>& inbox,
                   std::uint64_t generation) {
  // Stays empty unless the server's close arrives; a failed connect or a socket error then reports
  // "closed" without a status, which Receive treats as an ordinary close on the normal back-off.
  std::optional<std::int32_t> closeStatus;
  std::shared_ptr<IChatSocket> socket;
  try {
    socket = connect(address, cancel);
    if (!socket) throw ChatSocketError("no socket");
    // Published atomically, as this runs on a pool thread while the main thread reads the same
    // slot through CurrentChatSocket.
    connection->Socket.store(socket);
    // The auth frame goes out before the first receive. SubmitChat writes only once "ready" has
    // come back, so its sends cannot overlap this one.
    socket->Send(JsonWrite(ChatAuth(Core::Text("auth"), session.CompanyId, session.Token)));
    std::vector<char> buffer(ChatOverlay::ChatBufferSize);
    while (!cancel->IsCancellationRequested()) {
      std::size_t filled = 0;
      bool dropping = false;  // the message outgrew the buffer: read to its end, keep nothing
      SocketReceiveResult r;
      do {
        // Normal reads append behind the bytes already held. Once dropping, each read overwrites
        // the buffer from its start, since the content is thrown away and only the end of the
        // message matters.
        char* at = dropping ? buffer.data() : buffer.data() + filled;
        const std::size_t room = dropping ? buffer.size() : buffer.size() - filled;
        r = socket->Receive(at, room);
        if (r.Type == SocketMessageType::Close) break;
        if (!dropping) filled += r.Count;
        // Full without the end of the message means it cannot fit. A message that fills the buffer
        // exactly and ends there is still kept.
        if (!r.EndOfMessage && !dropping && filled == buffer.size()) dropping = true;
      } while (!r.EndOfMessage);
      if (r.Type == SocketMessageType::Close) {
        closeStatus = r.CloseStatus;
        break;
      }
      // The oversized or non-text message has been read to its end by now, so the next receive
      // begins on a message boundary.
      if (dropping || r.Type != SocketMessageType::Text) continue;
      try {
        auto frame = ClientJson::Default().ChatFrame().Read(std::string_view(buffer.data(), filled));
        if (frame) inbox->enqueue({generation, std::move(*frame)});
      } catch (const std::exception&) {
        // not a chat frame: ignored, the connection stays
      }
    }
  } catch (const std::exception&) {
    // Socket errors, a failed handshake, the connect limit and cancellation
    // end the connection alike; anything else does too, and then also goes
    // through the back-off instead of reconnecting at once.
  }
  if (socket) socket->Dispose();
  // A cancelled connection stays silent because StopChat has already set OFFLINE and reset the
  // retry time; a late "closed" would push the next attempt back.
  if (!cancel->IsCancellationRequested()) {
    inbox->enqueue({generation, ChatFrame(Core::Text("closed"), {}, {}, {}, {}, {}, {}, {}, closeStatus)});
  }
}

// Text order of the invariant culture for names: letters compared without
// case first, lower case before upper case on a tie.
bool CultureLess(const std::string& a, const std::string& b) {
  // "acme" and "Beta" order by their lower-case forms. For "acme" and "Acme" these tie, and the
  // swapped ordinal compare puts "acme" first, because 'A' has the smaller code.
  const int folded = Core::OrdinalCompare(Core::InvariantLower(a), Core::InvariantLower(b));
  if (folded != 0) return folded < 0;
  return Core::OrdinalCompare(b, a) < 0;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return Core::InvariantLower(a) == Core::InvariantLower(b);
}

// Byte length of the last code point of a UTF-8 text.
std::size_t LastCodePoint(const std::string& s) {
  // Walks back over continuation bytes (10xxxxxx) to the lead byte. For "aé", bytes 61 C3 A9, it
  // passes A9, stops at C3 and returns 2. An empty text gives 0.
  std::size_t at = s.size();
  while (at > 0) {
    --at;
    if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) break;
  }
  return s.size() - at;
}

}  // namespace

// --- Connection -----------------------------------------------------------------

std::string ChatUri(std::string_view apiBase) {
  const std::string address = std::string(apiBase) + "api/chat";
  const std::string lower = Core::AsciiLower(address);
  if (lower.starts_with("https://")) return "wss://" + address.substr(8);
  if (lower.starts_with("http://")) return "ws://" + address.substr(7);
  return address;
}

// Null both when there is no connection and while the connect is still under way, so callers must
// check the result.
std::shared_ptr<IChatSocket> ChatOverlay::CurrentChatSocket() const {
  return ChatSocket ? ChatSocket->Socket.load() : nullptr;
}

// Creates the pool on first use and posts the connection body to it. The returned future becomes
// ready when that body has ended, whatever ended it.
std::shared_future<void> ChatOverlay::RunChat(const ChatSocketConnector& connect, const std::string& address,
                                              const Session& session, std::shared_ptr<ChatCancellation> cancellation) {
  if (!ChatPool) ChatPool = std::make_unique<ChatTaskPool>();
  auto connection = std::make_shared<ChatConnection>();
  ChatSocket = connection;
  auto finished = std::make_shared<std::promise<void>>();
  std::shared_future<void> task = finished->get_future().share();
  // The task captures copies and shared pointers, not the overlay itself, so it shares only the
  // inbox, the socket slot and the cancellation with the main thread. The generation is fixed
  // here, at the start, and stays the same for each frame of this connection.
  ChatPool->Post(
      [connect, address, session, cancellation, connection, inbox = ChatInbox, generation = ChatGeneration, finished] {
        RunConnection(connect, address, session, cancellation, connection, inbox, generation);
        // Set after RunConnection has returned, so a ready task implies that its "closed" frame,
        // if it reports one, is already in the inbox. UpdateChat relies on this order.
        finished->set_value();
      });
  return task;
}

// The token is remembered so that UpdateChat can tell when the session has changed under a running
// connection.
void ChatOverlay::StartChat(const ScreenContext& ctx, const Session& session) {
  ChatCancel = std::make_shared<ChatCancellation>();
  ChatToken = session.Token.Get();
  ChatStatus = "CONNECTING";
  ChatTask = RunChat(ctx.ChatConnector(), ChatUri(ctx.ApiBase()), session, ChatCancel);
}

// Without `clear` only the connection state is reset; the log, mutes, typed line, back-off and
// generation stay. With it, everything tied to the company goes too.
void ChatOverlay::StopChat(bool clear) {
  // Cancelling is only a request, and nothing here waits for the task. Dropping the future does
  // not block either, since it comes from a promise and not from std::async. The old body may
  // therefore still be winding down while a new connection starts.
  if (ChatCancel) ChatCancel->Cancel();
  ChatCancel.reset();
  ChatTask = {};
  ChatSocket.reset();
  ChatToken.reset();
  ChatStatus = "OFFLINE";
  // Zero lets the next UpdateChat that has a session and a state connect at once.
  ChatRetryAt = 0;
  if (!clear) return;
  ChatLog.clear();
  Mutes.clear();
  ChatInput.clear();
  ChatTyping = false;
  ChatReady = false;
  ChatOpen = false;
  ChatUnread = 0;
  ChatScroll = 0;
  ChatNation.clear();
  ChatSelf.reset();
  ChatBackoff = 2;
  // Frames the stopped connection has still in flight belong to the chat
  // just forgotten.
  ++ChatGeneration;
}

// Runs the chat for one update: session check, connect or reap, inbox, keys, roster, wheel.
// Receive is called only from here, so the log and the status change on the main thread alone.
void ChatOverlay::UpdateChat(ScreenContext& ctx) {
  PixelCanvas& c = ctx.Canvas();
  const std::optional<Session>& current = ctx.CurrentSession();
  if (!current || ctx.State().IsNull()) {
    // Losing the session forgets the chat. A session whose state is merely null keeps its
    // connection and log and only stops the typing.
    if (!current) StopChat(true);
    ChatTyping = false;
    c.Typing = false;
    return;
  }
  const Session session = *current;
  // On the first start no token is held, so nothing is cleared. A different token later means
  // another session, whose chat must begin empty.
  if (ChatToken != session.Token.Get()) StopChat(ChatToken.has_value());
  if (!ChatTask.valid() && ctx.Now() >= ChatRetryAt) StartChat(ctx, session);
  // Comes after the start test and before the inbox is drained. The finished task's "closed" frame
  // is thus handled in this same update and sets ChatRetryAt before the next update may call
  // StartChat; testing for a start after this step would reconnect without the back-off.
  if (ChatTask.valid() && ChatTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    ChatTask = {};
    ChatSocket.reset();
  }
  InboxFrame arrived;
  while (ChatInbox->try_dequeue(arrived)) {
    if (arrived.Generation == ChatGeneration) Receive(ctx, arrived.Frame);
  }

  // Remembered because the keys below may end typing. The canvas flag set at the end stays on for
  // this update too, so whoever reads it later in the frame still sees the closing Enter or Escape
  // as part of typing.
  const bool wasTyping = ChatTyping;
  const bool modal = ctx.Modal();
  if (modal) ChatTyping = false;
  if (ChatTyping) {
    if (c.KeyPressed(Keys::Escape)) {
      ChatTyping = false;
    } else if (c.KeyPressed(Keys::Enter)) {
      // Enter on a blank line leaves the input; otherwise SubmitChat decides whether typing ends,
      // and it goes on when the line could not be sent.
      if (Core::Trim(ChatInput).empty()) {
        ChatTyping = false;
      } else {
        SubmitChat();
      }
    }
  } else if (!modal && c.KeyPressed(Keys::Enter) && (ctx.Tab() == GameTab::Defense || (ChatOpen && !c.HasFocus))) {
    OpenChat(ctx, true);
  }
  bool& rosterOpen = ctx.RosterOpen();
  // RosterSeen holds the roster's state from the previous update, so only the change from closed
  // to open closes the chat. A roster that stays open does not close it again on each update.
  if (ctx.Tab() == GameTab::Defense && rosterOpen && !RosterSeen && ChatOpen) {
    ChatOpen = false;
    ChatTyping = false;
  }
  RosterSeen = rosterOpen;
  const int wheel = c.Scroll();
  // ChatScroll counts rows back from the newest, so wheel up raises it by 2. Only the lower bound
  // is applied here; DrawChatPanel clamps the upper one, as it knows the row count.
  if (ChatOpen && wheel != 0 && ChatCovers(ctx, c.Pointer)) ChatScroll = std::max(0, ChatScroll + (wheel > 0 ? 2 : -2));
  c.Typing = wasTyping || ChatTyping;
}

void ChatOverlay::OpenChat(const ScreenContext& ctx, bool typing) {
  ChatOpen = true;
  ChatUnread = 0;
  ChatTyping = typing;
  // On the Defense tab the chat and the roster exclude each other. Resetting RosterSeen as well
  // makes the next opening of the roster count as a change, which then closes the chat.
  if (ctx.Tab() == GameTab::Defense) {
    ctx.RosterOpen() = false;
    RosterSeen = false;
  }
}

// --- Frames ---------------------------------------------------------------------

void ChatOverlay::Receive(const ScreenContext& ctx, const ChatFrame& frame) {
  const std::string& type = frame.Type.Get();
  if (frame.Type.IsNull()) return;
  if (type == "ready") {
    const std::string nation = frame.Nation.Get();
    // The choice of note needs the old ChatReady and ChatNation, so both are overwritten only
    // after it. ChatReady survives a lost connection and is reset by StopChat(true), which is how
    // a reconnect is told from a first join.
    if (!ChatReady) {
      ChatNote("system",
               "Live chat for " + nation + ". Only companies online now see what you say, and nothing is kept.");
    } else if (nation == ChatNation) {
      ChatNote("system", "Reconnected. Anything said while you were away is not shown.");
    } else {
      ChatNote("system", "Your company now serves " + nation + "; chat follows it.");
    }
    ChatStatus = "LIVE";
    ChatNation = nation;
    ChatOnline = frame.Online.value_or(0);
    ChatSelf = frame.Sender.IsNull() ? std::nullopt : std::optional<std::string>(frame.Sender.Get());
    ChatReady = true;
    // A successful join starts the back-off over, so the next ordinary close waits 2 s again.
    ChatBackoff = 2;
  } else if (type == "presence") {
    if (frame.Online) ChatOnline = *frame.Online;
  } else if (type == "message") {
    const std::optional<std::string> sender =
        frame.Sender.IsNull() ? std::nullopt : std::optional<std::string>(frame.Sender.Get());
    // Muted senders are dropped before the log and the unread count. Unmuting therefore does not
    // bring back what they said in the meantime. A message without a sender cannot be muted.
    if (sender && std::any_of(Mutes.begin(), Mutes.end(), [&](const auto& m) { return m.first == *sender; })) return;
    ChatLog.emplace_back(Core::Text("message"), frame.Sender, Core::Text(frame.From.Get()),
                         Core::Text(frame.Text.Get()));
    while (ChatLog.size() > ChatLogLimit) ChatLog.pop_front();
    if (!ChatOpen && sender != ChatSelf) ++ChatUnread;
    // Keeps a scrolled-back view in place when a one-row message arrives: with 25 rows and scroll
    // 3 the view starts at row 12, and with 26 rows and scroll 4 it still does. At 0 the view
    // follows the newest line.
    if (ChatScroll > 0) ++ChatScroll;
  } else if (type == "rejected") {
    ChatNote("rejected", frame.Message.IsNull() ? std::string("Not sent.") : frame.Message.Get());
    if (!ChatOpen) ++ChatUnread;
  } else if (type == "closed") {
    ChatStatus = "OFFLINE";
    // An empty close status equals neither number, so it takes the ordinary delay.
    const bool refused = frame.Close == 4401 || frame.Close == 4429;
    const int delay = refused ? 30 : ChatBackoff;
    if (frame.Close == 4429 && ChatReady) ChatNote("system", "Chat is open in too many windows for this company.");
    // The delay was taken before the doubling, so this affects the next close: 2 becomes 4, and 16
    // becomes 30 rather than 32.
    ChatBackoff = std::min(2 * ChatBackoff, 30);
    ChatRetryAt = ctx.Now() + delay;
  }
}

// Notes share the log and its limit with the messages, so a note can push out the oldest line.
// References into ChatLog must not be used after a call.
void ChatOverlay::ChatNote(const std::string& kind, const std::string& text) {
  ChatLog.emplace_back(Core::Text(kind), Core::Text(), Core::Text(""), Core::Text(text));
  while (ChatLog.size() > ChatLogLimit) ChatLog.pop_front();
}

// --- Typing and sending -----------------------------------------------------------

void ChatOverlay::SubmitChat() {
  const std::string text = Core::Trim(ChatInput);
  // Only a recognised command stops here. Text that starts with a slash but matches no command
  // falls through and is sent as an ordinary message.
  if (text.starts_with("/") && LocalChatCommand(text)) {
    ChatInput.clear();
    ChatTyping = false;
    return;
  }
  std::shared_ptr<IChatSocket> socket = CurrentChatSocket();
  // ChatStatus is the main thread's view and lags until the "closed" frame is read; IsOpen covers
  // the time in between.
  if (ChatStatus == "LIVE" && socket && socket->IsOpen()) {
    auto payload = std::make_shared<std::string>(JsonWrite(ChatSay(Core::Text("say"), Core::Text(text))));
    auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> send = finished->get_future().share();
    // Chained after the previous send, so that two writes never overlap.
    ChatPool->Post([previous = ChatSend, socket, payload, finished] {
      if (previous.valid()) previous.wait();
      try {
        socket->Send(*payload);
      } catch (const std::exception&) {
        // a closed socket: the connection task reports the close
      }
      // Reached after a failed send as well; otherwise the next send in the chain would wait
      // forever.
      finished->set_value();
    });
    ChatSend = send;
    // The line is cleared once the send is queued, not once it is delivered. Jumping to the newest
    // row lets the sender see the message when the server returns it.
    ChatInput.clear();
    ChatTyping = false;
    ChatScroll = 0;
    return;
  }
  ChatNote("rejected", "Not sent: chat is offline. It reconnects on its own; your line is kept.");
}

// Returns true when the text was a known command, even if it had no effect. "/mute Foo Bar" splits
// at the first space into "/mute" and "Foo Bar", so names may contain spaces; without a space the
// argument is empty.
bool ChatOverlay::LocalChatCommand(const std::string& text) {
  const std::size_t space = text.find(' ');
  const std::string command = Core::InvariantLower(Core::Trim(text.substr(0, space)));
  const std::string argument = space == std::string::npos ? std::string() : Core::Trim(text.substr(space + 1));
  if (command == "/mute") {
    // Searches from the newest line back, so the latest sender using that name is the one muted.
    // System notes and the player's own lines are passed over.
    for (auto line = ChatLog.rbegin(); line != ChatLog.rend(); ++line) {
      if (line->Sender.IsNull() || (ChatSelf && line->Sender == *ChatSelf)) continue;
      if (!EqualsIgnoreCase(line->From.Get(), argument)) continue;
      // Copied first, because the note that Mute adds may remove this very line from the log.
      const std::string sender = line->Sender.Get();
      const std::string name = line->From.Get();
      Mute(sender, name);
      return true;
    }
    ChatNote("system", argument.empty() ? std::string("Type /mute and a company name from the chat.")
                                        : "No recent message from \"" + argument + "\" to mute.");
    return true;
  }
  if (command == "/unmute") {
    const auto found =
        std::find_if(Mutes.begin(), Mutes.end(), [&](const auto& m) { return EqualsIgnoreCase(m.second, argument); });
    if (found == Mutes.end()) {
      ChatNote("system", "\"" + argument + "\" is not muted.");
    } else {
      // Taken before the erase, which invalidates `found`.
      const std::string name = found->second;
      Mutes.erase(found);
      ChatNote("system", "Unmuted " + name + ".");
    }
    return true;
  }
  if (command == "/muted") {
    if (Mutes.empty()) {
      ChatNote("system", "You haven't muted anyone.");
      return true;
    }
    std::vector<std::string> names;
    for (const auto& m : Mutes) names.push_back(m.second);
    std::stable_sort(names.begin(), names.end(), CultureLess);
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    ChatNote("system", "Muted: " + list);
    return true;
  }
  if (command == "/help") {
    ChatNote("system",
             "Enter sends, Escape stops typing. Click a name or type /mute NAME to hide a company for this session; "
             "/unmute NAME, /muted.");
    return true;
  }
  return false;
}

// Mutes are keyed by sender, not by name. Muting the same sender again only updates the name that
// /unmute and /muted go by. Lines already in the log stay there and are hidden when drawn, so
// unmuting shows them again.
void ChatOverlay::Mute(const std::string& sender, const std::string& name) {
  const auto found = std::find_if(Mutes.begin(), Mutes.end(), [&](const auto& m) { return m.first == sender; });
  if (found != Mutes.end()) {
    found->second = name;
  } else {
    Mutes.emplace_back(sender, name);
  }
  ChatNote("system", "Muted " + name + " for this session. Only you stop seeing them; /unmute " + name + " to undo.");
}

// DEL empties the line; Backspace removes one character (a surrogate pair as
// one), with the left Control key the whole line; other control characters
// are ignored; a character is added only while the line stays within 200
// UTF-16 code units.
void ChatOverlay::ChatType(const ScreenContext& ctx, char32_t character, Keys key) {
  // Only the open input line takes characters (the input script types blind).
  if (!ChatOpen || !ChatTyping) return;
  if (character == 127) {
    ChatInput.clear();
    return;
  }
  if (key == Keys::Back || character == 8) {
    // Read straight from the keyboard: Held answers nothing while typing.
    if (ctx.HasCanvas() &&
        (ctx.Canvas().Keyboard.IsKeyDown(Keys::LeftControl) || ctx.Canvas().ScriptHeld.contains(Keys::LeftControl))) {
      ChatInput.clear();
    } else if (!ChatInput.empty()) {
      // Cuts whole code points, so the line never ends in half a UTF-8 sequence.
      ChatInput.resize(ChatInput.size() - LastCodePoint(ChatInput));
    }
    return;
  }
  if (character < 32 || (character >= 127 && character <= 159)) return;
  // Characters beyond U+FFFF take two UTF-16 units. At 199 units a letter still fits, but an emoji
  // would make 201 and is refused.
  const std::size_t units = character >= 0x10000 ? 2 : 1;
  if (Core::Utf16Length(ChatInput) + units > ChatInputLimit) return;
  Core::AppendUtf8(ChatInput, character);
}

// --- Panel ------------------------------------------------------------------------

ChatOverlay::Rectangle ChatOverlay::ChatToggle(const ScreenContext& ctx) const {
  return {ctx.GuideButtonShown() ? 1128 : 1212, 828, 120, 26};
}

bool ChatOverlay::ChatCovers(const ScreenContext& ctx, Point p) const {
  return ChatOpen && !ctx.State().IsNull() && ChatPanel.Contains(p);
}

void ChatOverlay::DrawChat(ScreenContext& ctx) {
  PixelCanvas& c = ctx.Canvas();
  c.Offset = {0, 0};
  // Under a modal the chat is still drawn but does not react to the pointer; the flag is set back
  // to true at the end for whatever is drawn next.
  c.Interactive = !ctx.Modal();
  const std::string label = ChatUnread == 0 ? std::string("CHAT") : "CHAT  (" + Number(std::min(ChatUnread, 99)) + ")";
  const Rectangle toggle = ChatToggle(ctx);
  if (c.Button(label, toggle.X, toggle.Y, toggle.Width, toggle.Height, true, ChatOpen, false, false)) {
    if (ChatOpen) {
      ChatOpen = false;
      ChatTyping = false;
    } else {
      OpenChat(ctx, false);
    }
  }
  // Unread messages outrank the connection state, so the dot shows Danger for them even while
  // LIVE.
  Color dot = Dim * 0.6f;
  if (ChatUnread > 0) {
    dot = Danger;
  } else if (ChatStatus == "LIVE") {
    dot = Good;
  } else if (ChatStatus == "CONNECTING") {
    dot = Accent;
  }
  c.Fill(toggle.X + 105, toggle.Y + 10, 6, 6, dot);
  if (ChatStatus == "LIVE") {
    ctx.Tip(toggle, "Nation chat: " + Number(ChatOnline) + " " + (ChatOnline == 1 ? "company" : "companies") +
                        " online. Enter opens it on the Field.");
  } else {
    ctx.Tip(toggle,
            std::string("Nation chat is offline and reconnects on its own. Messages sent meanwhile are not shown "
                        "later."));
  }
  if (ChatOpen) DrawChatPanel(ctx);
  c.Interactive = true;
}

void ChatOverlay::DrawChatPanel(ScreenContext& ctx) {
  PixelCanvas& c = ctx.Canvas();
  const int X = ChatPanel.X, Y = ChatPanel.Y, W = ChatPanel.Width, H = ChatPanel.Height;
  c.Panel(X, Y, W, H, true);
  c.Text("NATION CHAT", X + 14, Y + 12, Accent);
  if (c.Button("-", X + W - 36, Y + 8, 24, 22, true, false, false, false)) {
    ChatOpen = false;
    ChatTyping = false;
    // Leaves at once, so the rest of a panel that was just closed neither draws nor takes this
    // click.
    return;
  }
  ctx.Tip({X + W - 36, Y + 8, 24, 22}, std::string("Close chat (Escape). It stays connected."));

  if (ChatStatus == "LIVE") {
    c.TextWithin(ChatNation + "  \u00b7  " + Number(ChatOnline) + " online", X + 14, Y + 32, Dim, 1, W - 28);
  } else if (ChatStatus == "CONNECTING") {
    c.TextWithin("Connecting...", X + 14, Y + 32, Accent, 1, W - 28);
  } else if (ChatRetryAt > ctx.Now()) {
    // Rounded up, so 3.2 s left reads "4s" and the countdown does not show 0 while time remains.
    const auto seconds = Core::SaturateCast<std::int64_t>(std::ceil(ChatRetryAt - ctx.Now()));
    c.TextWithin("Offline. Retrying in " + Number(seconds) + "s", X + 14, Y + 32, Danger, 1, W - 28);
  } else {
    c.TextWithin("Offline. Retrying...", X + 14, Y + 32, Danger, 1, W - 28);
  }
  c.Divider(X + 10, Y + 46, W - 20);

  struct Row {
    std::size_t Line;
    std::string Piece;
    bool First;
  };
  std::vector<Row> rows;
  // The log is wrapped afresh on each draw. Each row keeps the index of its log line, and `First`
  // marks the row that carries the name.
  for (std::size_t i = 0; i < ChatLog.size(); ++i) {
    const ChatLine& line = ChatLog[i];
    if (!line.Sender.IsNull() &&
        std::any_of(Mutes.begin(), Mutes.end(), [&](const auto& m) { return m.first == line.Sender.Get(); })) {
      continue;
    }
    // The indent reserves the width of the name and its colon plus a 6 px gap. It must match the
    // shift of x where the row is drawn, or the first piece would run past the panel's edge.
    const int indent = line.Kind == "message" ? c.TextWidth(line.From.Get() + ":", 1, Accent) + 6 : 0;
    bool first = true;
    for (std::string& piece : WrapChat(c, line.Text.Get(), W - 28, indent)) {
      rows.push_back({i, std::move(piece), first});
      first = false;
    }
  }
  const int count = static_cast<int>(rows.size());
  // Ten rows are visible. With 25 rows the scroll is held to 0..15, and scroll 3 starts at row 12
  // and shows rows 12 to 21. With ten rows or fewer both values are 0. Clamping here also corrects
  // a scroll left too high when lines were muted or dropped.
  ChatScroll = std::clamp(ChatScroll, 0, std::max(0, count - 10));
  const int start = std::max(0, count - 10 - ChatScroll);
  if (count == 0) {
    c.TextWithin("Messages from your nation appear here while you're online.", X + 14, Y + 66, Dim, 1, W - 28);
  }
  for (int i = 0; i < 10 && start + i < count; ++i) {
    const Row& row = rows[static_cast<std::size_t>(start + i)];
    const ChatLine& line = ChatLog[row.Line];
    const int y = Y + 62 + 18 * i;
    int x = X + 14;
    if (row.First && line.Kind == "message") {
      const std::string name = line.From.Get() + ":";
      const int nameWidth = c.TextWidth(name, 1, Accent);
      const Rectangle box{x, y - 2, nameWidth, 18};
      const bool own = ChatSelf && !line.Sender.IsNull() && line.Sender.Get() == *ChatSelf;
      const bool hover = c.Interactive && box.Contains(c.Pointer - c.Offset);
      c.Text(name, x, y, own ? Good : (hover ? Ink : Accent));
      if (!own) {
        ctx.Tip(box, "Click to mute " + line.From.Get() + ". Only you stop seeing them, until you sign out.");
        if (c.Hit(box)) {
          // Copies: the note Mute adds may push this line out of the log.
          const std::string sender = line.Sender.Get();
          const std::string from = line.From.Get();
          Mute(sender, from);
          // Stops drawing for this frame, since the rows hold indices into a log that has just
          // changed.
          return;
        }
      }
      x += nameWidth + 6;
    }
    const Color color = line.Kind == "rejected" ? Danger : (line.Kind == "system" ? Dim : Ink);
    c.Text(row.Piece, x, y, color);
  }

  if (ChatScroll > 0 && c.Button("NEWEST", X + W - 88, Y + H - 72, 74, 22, true, false, false, false)) ChatScroll = 0;

  c.Fill(X + 12, Y + H - 40, W - 24, 28, Color(8, 10, 12, 235));
  c.Border(X + 12, Y + H - 40, W - 24, 28, ChatTyping ? Accent : Dim * 0.45f);
  // Any pending click settles the focus: inside the input box it starts typing, elsewhere it ends
  // it. The box's right and bottom edges are exclusive.
  if (c.Interactive && c.Active && c.ClickPending) {
    const Point p = c.Pointer - c.Offset;
    ChatTyping = !ctx.Modal() && X + 12 <= p.X && p.X < X + W - 12 && Y + H - 40 <= p.Y && p.Y < Y + H - 12;
  }
  const std::size_t length = Core::Utf16Length(ChatInput);
  if (ChatTyping || !ChatInput.empty()) {
    std::string shown = ChatInput;
    // Leaves more space on the right once the counter is shown, which happens above 150 units.
    const int room = length > 150 ? W - 96 : W - 44;
    // Drops whole characters from the front until the rest fits, so the end of the line and the
    // caret stay visible. At least one byte goes per turn, so the loop ends. Only the shown copy
    // shrinks, not ChatInput.
    while (!shown.empty() && c.TextWidth(shown, 1, Ink) > room) {
      std::size_t first = 1;
      Core::DecodeUtf8(shown, 0, first);
      shown.erase(0, std::max<std::size_t>(first, 1));
    }
    c.Text(shown, X + 22, Y + H - 31, Ink);
    // The caret is lit for the first 0.55 s of each second.
    if (ChatTyping && std::fmod(ctx.Now(), 1.0) < 0.55) {
      c.Fill(X + 23 + c.TextWidth(shown, 1, Ink), Y + H - 34, 2, 16, Accent);
    }
  } else {
    // Matches the rule in UpdateChat: on the Defense tab Enter opens the input regardless of
    // focus, on other tabs only while the canvas has no focus.
    const bool enterOpens = ctx.Tab() == GameTab::Defense || !c.HasFocus;
    c.Text(enterOpens ? "Press Enter or click to chat" : "Click to chat", X + 22, Y + H - 31, Dim * 0.8f);
  }
  if (length > 150) {
    const std::string counter = Number(static_cast<std::int64_t>(length)) + "/" + Number(ChatInputLimit);
    // Measured first so that the counter ends 22 px from the panel's right edge however many
    // digits it has.
    const int width = c.TextWidth(counter, 1, length >= ChatInputLimit ? Danger : Dim);
    c.Text(counter, X + W - 22 - width, Y + H - 31, length >= ChatInputLimit ? Danger : Dim);
  }
}

}  // namespace Brindlemoor
