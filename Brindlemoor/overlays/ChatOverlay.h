#pragma once
// The nation chat (overlays/ChatOverlay.cpp): the connection to the chat's
// WebSocket as a task on the chat's own pool, the frames it hands over, the
// log and the typing, and the CHAT toggle of the command bar with the NATION
// CHAT panel over the lower left of the field. It holds the whole chat: the
// connection's lifetime (cancellation, generation, pool), the log, the mutes
// and the panel's view state.
//
// Teardown: the game object cancels the connection (ChatCancel) before it
// disposes anything; ChatPool is the last member, so it is destroyed first of
// them and waits for the connection and send tasks while everything they were
// handed (copies and shared pointers only) is still there.
#include <concurrentqueue/concurrentqueue.h>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/ChatSocket.h"
#include "Brindlemoor/json/AccountMessages.h"
#include "Brindlemoor/json/ChatFrames.h"
#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/Input.h"

namespace Brindlemoor {

class ScreenContext;

// "api/chat" against the game API's base address, as ws or wss.
std::string ChatUri(std::string_view apiBase);

class ChatOverlay {
 public:
  using Point = Quorvane::Engine::Point;
  using Rectangle = Quorvane::Engine::Rectangle;
  using Keys = Quorvane::Engine::Keys;

  // A frame on its way from a connection task, with the chat generation the
  // connection was started in (frames of a cleared chat are dropped).
  struct InboxFrame {
    std::uint64_t Generation = 0;
    ChatFrame Frame;
  };
  // What a connection task shares with the main thread: its socket, once
  // connected (published once, read by the sends).
  struct ChatConnection {
    std::atomic<std::shared_ptr<IChatSocket>> Socket;
  };

  // The frame step: connection upkeep, inbox, keys, wheel.
  void UpdateChat(ScreenContext& ctx);
  void StartChat(const ScreenContext& ctx, const Session& session);
  void StopChat(bool clear);
  // The connection task on the pool; its future is ready when it has ended.
  std::shared_future<void> RunChat(const ChatSocketConnector& connect, const std::string& address,
                                   const Session& session, std::shared_ptr<ChatCancellation> cancellation);
  void Receive(const ScreenContext& ctx, const ChatFrame& frame);
  void SubmitChat();
  bool LocalChatCommand(const std::string& text);
  void Mute(const std::string& sender, const std::string& name);
  void ChatNote(const std::string& kind, const std::string& text);
  // One typed character for the chat input line.
  void ChatType(const ScreenContext& ctx, char32_t character, Keys key);
  void OpenChat(const ScreenContext& ctx, bool typing);
  // The chat socket the running connection published, if any.
  std::shared_ptr<IChatSocket> CurrentChatSocket() const;

  // The toggle, and the panel while open.
  void DrawChat(ScreenContext& ctx);
  void DrawChatPanel(ScreenContext& ctx);
  // The canvas point lies under the open chat panel.
  bool ChatCovers(const ScreenContext& ctx, Point p) const;
  Rectangle ChatToggle(const ScreenContext& ctx) const;

  // Back asks the layer on top: the panel open, and closing it.
  bool IsOpen() const { return ChatOpen; }
  void Close() {
    ChatOpen = false;
    ChatTyping = false;
  }

  static constexpr std::size_t ChatLogLimit = 120;
  static constexpr std::size_t ChatInputLimit = 200;  // UTF-16 code units
  static constexpr std::size_t ChatBufferSize = 16384;

  bool ChatOpen = false;
  bool ChatTyping = false;
  bool ChatReady = false;
  int ChatUnread = 0;
  int ChatScroll = 0;
  std::string ChatInput;
  std::deque<ChatLine> ChatLog;
  std::shared_ptr<moodycamel::ConcurrentQueue<InboxFrame>> ChatInbox =
      std::make_shared<moodycamel::ConcurrentQueue<InboxFrame>>();
  // Sender id -> company name, in the order muted.
  std::vector<std::pair<std::string, std::string>> Mutes;
  std::shared_ptr<ChatCancellation> ChatCancel;
  std::shared_future<void> ChatTask;  // not valid: none
  std::shared_future<void> ChatSend;  // not valid: none
  std::shared_ptr<ChatConnection> ChatSocket;
  std::optional<std::string> ChatToken;
  std::string ChatStatus = "OFFLINE";
  std::string ChatNation;
  std::optional<std::string> ChatSelf;
  int ChatOnline = 0;
  int ChatBackoff = 2;
  double ChatRetryAt = 0;
  bool RosterSeen = false;
  std::uint64_t ChatGeneration = 0;
  // Last member: destroyed first, it waits for the tasks.
  std::unique_ptr<ChatTaskPool> ChatPool;
};

}  // namespace Brindlemoor
