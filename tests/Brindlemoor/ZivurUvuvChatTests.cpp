// Nation chat: the connection against a local WebSocket server (frames,
// closes, back-off, logout), the frames and commands on the main thread, the
// typing rules, and the panel with its wrapping and muting on the recording
// device.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "ChatTestServer.h"
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Text;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Keys;
using Quorvane::Engine::Point;

// The log line a first ready for Vell leaves. The nation's name is part of the text, so tests that
// join another nation spell their note out.
const std::string LiveNote = "Live chat for Vell. Only companies online now see what you say, and nothing is kept.";
// Logged as "rejected" when a line is submitted while chat is not live; as it promises, the typed
// text has to stay in ChatInput.
const std::string OfflineNote = "Not sent: chat is offline. It reconnects on its own; your line is kept.";

// An expected log line said by a company. The sender is the id that muting and the own-company
// check go by; from is the name shown in front of the text.
ZivurUvuv::ChatLine Message(const std::string& sender, const std::string& from, const std::string& text) {
  return {Text("message"), Text(sender), Text(from), Text(text)};
}
// An expected log line that no company said, of kind "system" or "rejected". Logs are compared by
// whole lines, so kind and wording both have to match.
ZivurUvuv::ChatLine Note(const std::string& kind, const std::string& text) {
  return {Text(kind), Text(), Text(""), Text(text)};
}
// The frame that makes chat live. self ends up in ChatSelf, which marks the company's own lines:
// these add nothing to the unread count and cannot be muted.
ZivurUvuv::ChatFrame Ready(const std::string& nation, const std::string& self) {
  ZivurUvuv::ChatFrame f(Text("ready"));
  f.Nation = Text(nation);
  f.Online = 3;
  f.Sender = Text(self);
  return f;
}
// A chat line as the server would send it, handed straight to Receive so that a test needs no
// socket.
ZivurUvuv::ChatFrame Said(const std::string& sender, const std::string& from, const std::string& text) {
  ZivurUvuv::ChatFrame f(Text("message"));
  f.Sender = Text(sender);
  f.From = Text(from);
  f.Text = Text(text);
  return f;
}
// The end of a connection. Without a status it is a plain close; a status such as 4429 can
// lengthen the wait before the next try.
ZivurUvuv::ChatFrame Closed(std::optional<std::int32_t> status) {
  ZivurUvuv::ChatFrame f(Text("closed"));
  f.Close = status;
  return f;
}

// Copies the log into a vector, so a test can compare all of it, order included, in one
// expectation.
std::vector<ZivurUvuv::ChatLine> Log(const ZivurUvuv& g) { return {g.Chat->ChatLog.begin(), g.Chat->ChatLog.end()}; }

// --- Against a WebSocket server ------------------------------------------------

class ChatServer : public GameTest {
 protected:
  // Both go here and not in the destructor: members are destroyed in reverse order, so the server
  // would outlive the mutex and the list its handler writes through Record.
  void TearDown() override {
    game.reset();  // cancels the connection, so the server's handler ends
    server.reset();
  }

  // The server comes first because its address is one of the game's arguments. State and session
  // are set by hand in place of a login, which is enough for the next Frame to begin connecting;
  // the server then sees "c1" and "tok1" in the auth frame.
  ZivurUvuv& Start(ChatTestServer::Handler handler) {
    server = std::make_unique<ChatTestServer>(std::move(handler));
    ZivurUvuv& g = Make({"--server", server->Address()});
    g.State = StateWithTroops({});
    g.CurrentSession = Session("c1", "tok1");
    return g;
  }

  // Frames at game time `now` until the condition holds (at most 10 s).
  bool Until(const std::function<bool()>& condition) {
    // The deadline is wall time while the game's clock stands at `now`. However long the server
    // takes, no retry time, which is reckoned in game time, can come due during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      Frame(now);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // Called from the server's handler, which runs beside the test's own thread, hence the lock.
  void Record(const std::string& text) {
    std::lock_guard lock(mutex);
    received.push_back(text);
  }
  // Returns a copy made under the lock, so the caller can compare it while the handler may still
  // be recording.
  std::vector<std::string> Received() {
    std::lock_guard lock(mutex);
    return received;
  }

  // Game time in seconds. It moves when a test adds to it, which lets the back-off test step over
  // waits of 30 seconds without sleeping.
  double now = 5;
  std::unique_ptr<ChatTestServer> server;
  std::mutex mutex;
  std::vector<std::string> received;
};

// The handler plays a fixed script. Of its first eight frames three leave a log line: the ready,
// Ada's and the company's own. The last of them arriving shows that the unreadable, unknown,
// binary and oversized frames before it were skipped without ending the connection.
TEST_F(ChatServer, AuthThenEveryServerFrameAndASentLine) {
  // Set by the handler before it sends anything and read by the test after three lines have
  // arrived, so the two do not overlap.
  std::string target;
  ZivurUvuv& g = Start([&](ChatTestConnection& c) {
    target = c.Target;
    if (auto auth = c.ReadText()) Record(*auth);
    // Online is 3 here and 4 in the presence frame that follows; the later check for 4 shows that
    // a presence updates the count without adding a line.
    c.SendText(R"({"type":"ready","nation":"Vell","online":3,"sender":"me"})");
    c.SendText(R"({"type":"presence","online":4})");
    c.SendText("not json");
    c.SendText(R"({"type":"dance","text":"ignored"})");
    c.SendBinary(R"({"type":"message","sender":"b","from":"Binary","text":"no"})");
    // Larger than the 16384-byte buffer: dropped whole, the next one still arrives.
    c.SendText(R"({"type":"message","sender":"x","from":"Big","text":")" + std::string(20000, 'a') + R"("})");
    c.SendText(R"({"type":"message","sender":"s2","from":"Ada","text":"hello there"})");
    c.SendText(R"({"type":"message","sender":"me","from":"Lantern","text":"mine"})");
    // Waiting for the say frame holds back the two rejections until SubmitChat has run. Sent
    // sooner, they could slip into the log before it is compared with exactly three lines.
    if (auto say = c.ReadText()) Record(*say);
    c.SendText(R"({"type":"rejected","reason":"rate","message":"Too fast."})");
    // No message is given here, so the game has to fall back on its own words, "Not sent."
    c.SendText(R"({"type":"rejected"})");
    while (c.ReadText()) {
    }
  });
  Frame(now);
  EXPECT_EQ(g.Chat->ChatStatus, "CONNECTING");  // the first frame with a state starts at once
  ASSERT_TRUE(Until([&] { return g.Chat->ChatLog.size() >= 3; }));
  EXPECT_EQ(target, "/api/chat");
  EXPECT_EQ(g.Chat->ChatStatus, "LIVE");
  EXPECT_EQ(g.Chat->ChatNation, "Vell");
  EXPECT_EQ(g.Chat->ChatOnline, 4);
  EXPECT_EQ(g.Chat->ChatSelf, "me");
  EXPECT_EQ(g.Chat->ChatUnread, 1);  // Ada's line; the company's own does not count
  EXPECT_EQ(Log(g), (std::vector<ZivurUvuv::ChatLine>{Note("system", LiveNote), Message("s2", "Ada", "hello there"),
                                                      Message("me", "Lantern", "mine")}));

  // The outer spaces must be gone from the say frame, which the server records as plain "hello".
  g.Chat->ChatInput = "  hello  ";
  g.Chat->ChatTyping = true;
  g.SubmitChat();
  EXPECT_EQ(g.Chat->ChatInput, "");
  EXPECT_FALSE(g.Chat->ChatTyping);
  ASSERT_TRUE(Until([&] { return g.Chat->ChatLog.size() >= 5; }));
  EXPECT_EQ(g.Chat->ChatLog[3], Note("rejected", "Too fast."));
  EXPECT_EQ(g.Chat->ChatLog[4], Note("rejected", "Not sent."));
  // Rejections count as unread too: Ada's line and these two make 3.
  EXPECT_EQ(g.Chat->ChatUnread, 3);
  // The server records the say before it sends the rejections, and those are in the log by now, so
  // both entries are sure to be present.
  EXPECT_EQ(Received(), (std::vector<std::string>{R"({"type":"auth","companyId":"c1","token":"tok1"})",
                                                  R"({"type":"say","text":"hello"})"}));
}

// The server takes the auth and closes without a ready, so nothing resets the back-off. The wait
// doubles from 2 to 16, and the next step, 32, is cut to 30 and stays there.
TEST_F(ChatServer, ClosesWithoutReadyBackOffTwoToThirty) {
  ZivurUvuv& g = Start([&](ChatTestConnection& c) {
    c.ReadText();
    c.Close(std::nullopt);
  });
  for (const int delay : {2, 4, 8, 16, 30, 30}) {
    const int before = server->Connections();
    // Both halves are needed: the count shows that this round's attempt reached the server, the
    // status that its close has been taken in by the game.
    ASSERT_TRUE(Until([&] { return g.Chat->ChatStatus == "OFFLINE" && server->Connections() == before + 1; }))
        << "delay " << delay;
    // An exact comparison works because `now` did not move while Until was waiting.
    EXPECT_DOUBLE_EQ(g.Chat->ChatRetryAt - now, delay);
    EXPECT_TRUE(g.Chat->ChatLog.empty());  // no note for a plain close
    // Nothing starts before the retry time.
    now += delay - 0.5;
    Frame(now);
    Frame(now);
    EXPECT_EQ(g.Chat->ChatStatus, "OFFLINE");
    now += 0.5;
  }
  EXPECT_EQ(g.Chat->ChatBackoff, 30);
}

// Status 4429 asks for the long wait at once, even after a good ready that would otherwise mean 2
// seconds.
TEST_F(ChatServer, TooManyWindowsAfterReadyWaitsThirtySeconds) {
  ZivurUvuv& g = Start([&](ChatTestConnection& c) {
    c.ReadText();
    c.SendText(R"({"type":"ready","nation":"Vell","online":1,"sender":"me"})");
    c.Close(4429);
  });
  // ChatReady stays set after the close, so the two together mean that the ready was handled and
  // the connection has ended since.
  ASSERT_TRUE(Until([&] { return g.Chat->ChatReady && g.Chat->ChatStatus == "OFFLINE"; }));
  EXPECT_EQ(g.Chat->ChatLog.back(), Note("system", "Chat is open in too many windows for this company."));
  EXPECT_DOUBLE_EQ(g.Chat->ChatRetryAt - now, 30);
  EXPECT_EQ(g.Chat->ChatBackoff, 4);  // reset by the ready, then doubled
}

TEST_F(ChatServer, LogoutForgetsTheChatAndFramesStillInFlight) {
  // Gates between the test and the handler's thread: sendMore releases the three old lines, sent
  // reports that they have been written.
  std::atomic<bool> sendMore{false};
  std::atomic<bool> sent{false};
  ZivurUvuv& g = Start([&](ChatTestConnection& c) {
    const std::string auth = c.ReadText().value_or("");
    // The token tells the companies apart. The first gets Vell and the late lines, the next one
    // gets Orr, so the nation shows whose connection is live.
    if (auth.find("tok1") != std::string::npos) {
      c.SendText(R"({"type":"ready","nation":"Vell","online":2,"sender":"me"})");
      while (!sendMore) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      for (int i = 0; i < 3; ++i) c.SendText(R"({"type":"message","sender":"s2","from":"Ada","text":"old"})");
      sent = true;
    } else {
      c.SendText(R"({"type":"ready","nation":"Orr","online":5,"sender":"me2"})");
    }
    while (c.ReadText()) {
    }
  });
  ASSERT_TRUE(Until([&] { return g.Chat->ChatStatus == "LIVE"; }));
  // A mute, a half-typed line and an open panel, so that logging out has something of each to
  // clear.
  g.Chat->Mutes.emplace_back("s9", "Zed");
  g.Chat->ChatInput = "half a line";
  g.Chat->ChatOpen = true;
  // The three lines reach the inbox while no frame runs...
  sendMore = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls without calling Until, because its frames would take the lines out of the inbox and
  // leave none in flight at the logout.
  while ((!sent || g.Chat->ChatInbox->size_approx() < 3) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Without three lines waiting, the checks below would hold even if logging out left the inbox
  // alone.
  ASSERT_GE(g.Chat->ChatInbox->size_approx(), 3u);
  // ...then the company signs out, and another signs in.
  g.Logout("SIGNED OUT.");
  EXPECT_EQ(g.Chat->ChatStatus, "OFFLINE");
  EXPECT_TRUE(g.Chat->ChatLog.empty());
  // This is the frame that would bring the old lines into the log if they had survived the logout.
  Frame(now);
  EXPECT_EQ(g.Chat->ChatStatus, "OFFLINE");
  EXPECT_TRUE(g.Chat->ChatLog.empty());
  EXPECT_TRUE(g.Chat->Mutes.empty());
  EXPECT_EQ(g.Chat->ChatInput, "");
  EXPECT_FALSE(g.Chat->ChatOpen);
  g.CurrentSession = Session("c2", "tok2");
  g.State = StateWithTroops({});  // the next company's first state
  ASSERT_TRUE(Until([&] { return g.Chat->ChatNation == "Orr"; }));
  // A single first-time note, not the one about now serving another nation: to the next company
  // this is a new chat, with nothing remembered of Vell.
  EXPECT_EQ(Log(g),
            (std::vector<ZivurUvuv::ChatLine>{Note(
                "system", "Live chat for Orr. Only companies online now see what you say, and nothing is kept.")}));
}

// --- Frames and commands on the main thread ------------------------------------

class ChatLocal : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({"--no-guide"});  // the guide's briefing is modal: chat takes no pointer under it
    // A fixed clock, so retry times can be checked as plain sums: a wait of 2 gives 102.
    game->Now = 100;
  }
};

TEST(ChatAddress, TheApiBaseAsWebSocketAddress) {
  struct Case {
    std::string base;
    std::string uri;
  };
  // The scheme is matched in either case and swapped for its WebSocket counterpart. Host and path
  // keep their spelling, and "api/chat" is appended to a base that already ends in a slash.
  for (const Case& c : std::vector<Case>{
           {"https://world.example/", "wss://world.example/api/chat"},
           {"HTTPS://World.example/game/", "wss://World.example/game/api/chat"},
           {"http://127.0.0.1:5080/", "ws://127.0.0.1:5080/api/chat"},
           {"ftp://odd/", "ftp://odd/api/chat"},  // no web scheme: left as it is
       }) {
    EXPECT_EQ(ChatUri(c.base), c.uri) << c.base;
  }
}

// A server that answers the WebSocket upgrade with a plain 404 and keeps the
// connection open, as a game server without chat does: the connect fails at
// once with the handshake's error instead of waiting out the handshake timer.
TEST(ChatConnect, ARefusedHandshakeFailsAtOnce) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port is left at zero, so the system picks a free one at bind; getsockname reads it back
  // for the address below.
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t length = sizeof at;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length), 0);
  std::thread server([listener] {
    const int peer = ::accept(listener, nullptr, nullptr);
    if (peer < 0) return;
    std::string request;
    char buffer[512];
    // A request can arrive in several pieces. The answer waits for the blank line that ends the
    // headers, so the client has sent its whole handshake by then.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::string answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    (void)::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    // Holds the connection open until the client leaves. If it closed here, the client could fail
    // because of the close, and the test would not show that the 404 itself is enough.
    while (::recv(peer, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(peer);
  });
  const auto started = std::chrono::steady_clock::now();
  const std::string address = "ws://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/api/chat";
  try {
    ConnectChatSocket(address, nullptr);
    ADD_FAILURE() << "a refused handshake connected";
  } catch (const ChatSocketError& e) {
    // The two text checks go together: the error has to come from the handshake and must not be
    // its timeout, which would also name the handshake.
    EXPECT_NE(std::string(e.what()).find("WebSocket handshake"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("timed out"), std::string::npos) << e.what();
  }
  // Well under the 10 s handshake timer, with room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  // Returns once the client has dropped its side, since that is what ends the thread's last read
  // loop.
  server.join();
  ::close(listener);
}

// Statuses 4429 and 4401 wait 30 seconds, other closes the current back-off of 2. The back-off
// itself doubles to 4 in every case, and the note about too many windows needs both 4429 and an
// earlier ready.
TEST_F(ChatLocal, ClosedFramesSetTheWaitAndTheBackoff) {
  struct Case {
    bool ready;
    std::optional<std::int32_t> close;
    int delay;
    bool note;
  };
  for (const Case& c : std::vector<Case>{{false, std::nullopt, 2, false},
                                         {true, 1000, 2, false},
                                         {false, 4429, 30, false},
                                         {true, 4429, 30, true},
                                         {false, 4401, 30, false}}) {
    // A new game for each case, because the back-off and the ready mark of the last one would
    // carry over.
    Make({});
    ZivurUvuv& g = *game;
    g.Now = 100;
    if (c.ready) g.Receive(Ready("Vell", "me"));
    // Counted after the ready, which logs a line of its own, so the difference is what the close
    // added.
    const std::size_t lines = g.Chat->ChatLog.size();
    g.Receive(Closed(c.close));
    EXPECT_EQ(g.Chat->ChatStatus, "OFFLINE");
    EXPECT_DOUBLE_EQ(g.Chat->ChatRetryAt, 100 + c.delay) << c.close.value_or(0);
    EXPECT_EQ(g.Chat->ChatBackoff, 4);
    EXPECT_EQ(g.Chat->ChatLog.size(), lines + (c.note ? 1 : 0)) << c.close.value_or(0);
  }
}

// The first ready gives the live note, one for the same nation after a close the reconnection
// note, and one for another nation the change of service, here even without a close between. The
// close had raised the back-off to 4; the ready brings it back to 2.
TEST_F(ChatLocal, SecondReadyNotesReconnectionOrTheNewNation) {
  ZivurUvuv& g = *game;
  g.Receive(Ready("Vell", "me"));
  g.Receive(Closed(std::nullopt));
  g.Receive(Ready("Vell", "me"));
  g.Receive(Ready("Orr", "me"));
  EXPECT_EQ(Log(g), (std::vector<ZivurUvuv::ChatLine>{
                        Note("system", LiveNote),
                        Note("system", "Reconnected. Anything said while you were away is not shown."),
                        Note("system", "Your company now serves Orr; chat follows it.")}));
  EXPECT_EQ(g.Chat->ChatBackoff, 2);
  EXPECT_EQ(g.Chat->ChatStatus, "LIVE");
}

TEST_F(ChatLocal, LogKeepsTheNewest120AndScrolledReadersKeepTheirPlace) {
  ZivurUvuv& g = *game;
  for (int i = 0; i < 125; ++i) g.Receive(Said("s2", "Ada", "line " + std::to_string(i)));
  ASSERT_EQ(g.Chat->ChatLog.size(), 120u);
  EXPECT_EQ(g.Chat->ChatLog.front().Text, "line 5");
  // The scroll counts back from the newest line. One more line below pushes it from 3 to 4, so the
  // reader keeps looking at the same text, even though the full log does not grow.
  g.Chat->ChatScroll = 3;
  g.Receive(Said("s2", "Ada", "one more"));
  EXPECT_EQ(g.Chat->ChatScroll, 4);
}

TEST_F(ChatLocal, CommandsMuteUnmuteAndList) {
  ZivurUvuv& g = *game;
  g.Receive(Ready("Vell", "me"));
  g.Receive(Said("a", "Ada", "hi"));
  g.Receive(Said("b", "Bob", "yo"));
  g.Receive(Said("me", "Lantern", "mine"));
  struct Case {
    std::string typed;
    std::string note;
  };
  // The order matters, as mutes carry from one row to the next. Commands and names match in either
  // case and extra spaces are dropped, while the notes give the name as the chat spelled it:
  // "/MUTE ada" answers with "Ada".
  for (const Case& c : std::vector<Case>{
           {"/muted", "You haven't muted anyone."},
           {"/MUTE ada", "Muted Ada for this session. Only you stop seeing them; /unmute Ada to undo."},
           {"  /mute   Bob  ", "Muted Bob for this session. Only you stop seeing them; /unmute Bob to undo."},
           {"/mute Lantern", "No recent message from \"Lantern\" to mute."},  // the company's own lines
           {"/mute", "Type /mute and a company name from the chat."},
           {"/muted", "Muted: Ada, Bob"},
           {"/unmute ADA", "Unmuted Ada."},
           {"/unmute Zed", "\"Zed\" is not muted."},
           {"/help",
            "Enter sends, Escape stops typing. Click a name or type /mute NAME to hide a company for this "
            "session; /unmute NAME, /muted."},
       }) {
    g.Chat->ChatInput = c.typed;
    g.Chat->ChatTyping = true;
    g.SubmitChat();
    EXPECT_EQ(g.Chat->ChatLog.back(), Note("system", c.note)) << c.typed;
    EXPECT_EQ(g.Chat->ChatInput, "") << c.typed;
    EXPECT_FALSE(g.Chat->ChatTyping) << c.typed;
  }
  // Ada was unmuted again, which leaves Bob. An entry pairs the sender id with the name: new lines
  // are matched by the id, and the name serves the notes.
  EXPECT_EQ(g.Chat->Mutes, (std::vector<std::pair<std::string, std::string>>{{"b", "Bob"}}));
  // A muted company's new lines are dropped on arrival.
  const std::size_t lines = g.Chat->ChatLog.size();
  g.Receive(Said("b", "Bob", "again"));
  EXPECT_EQ(g.Chat->ChatLog.size(), lines);
}

// A slash word that is no known command is treated like a spoken line, so it is refused with the
// same note. Text and typing mode both stay, so nothing has to be typed again.
TEST_F(ChatLocal, LinesAndUnknownCommandsWaitWhileNotLive) {
  ZivurUvuv& g = *game;
  g.Chat->ChatStatus = "CONNECTING";
  for (const std::string typed : {"hello", "/dance"}) {
    g.Chat->ChatInput = typed;
    g.Chat->ChatTyping = true;
    g.SubmitChat();
    EXPECT_EQ(g.Chat->ChatLog.back(), Note("rejected", OfflineNote));
    EXPECT_EQ(g.Chat->ChatInput, typed);
    EXPECT_TRUE(g.Chat->ChatTyping);
  }
}

TEST_F(ChatLocal, TypingLimitsControlsAndBackspace) {
  ZivurUvuv& g = *game;
  g.Chat->ChatOpen = true;
  g.Chat->ChatTyping = true;
  // The limit is 200 UTF-16 units. From 199 the emoji, which takes two, would make 201 and is
  // refused whole; "b" still fits and makes 200.
  for (int i = 0; i < 199; ++i) g.ChatType(U'a', Keys::None);
  g.ChatType(U'\U0001F600', Keys::None);  // a pair would make 201 units: refused
  EXPECT_EQ(Quorvane::Core::Utf16Length(g.Chat->ChatInput), 199u);
  g.ChatType(U'b', Keys::None);
  g.ChatType(U'c', Keys::None);  // the 201st
  EXPECT_EQ(Quorvane::Core::Utf16Length(g.Chat->ChatInput), 200u);
  EXPECT_EQ(g.Chat->ChatInput.back(), 'b');

  g.Chat->ChatInput = "ok\xF0\x9F\x98\x80";  // "ok" and one pair
  // One backspace takes the whole emoji, four bytes here, and not just its last byte or half of
  // the pair.
  g.ChatType(8, Keys::Back);
  EXPECT_EQ(g.Chat->ChatInput, "ok");
  // Control characters are not text: neither the tab nor 0x85 may end up in the line.
  g.ChatType(U'\t', Keys::Tab);
  g.ChatType(0x85, Keys::None);
  EXPECT_EQ(g.Chat->ChatInput, "ok");
  // With Control held, a backspace clears the whole line. The key stays down, so the 127 further
  // on is handled the same way.
  g.Canvas->Keyboard.SetKey(Keys::LeftControl, true);
  g.Canvas->Typing = true;
  g.ChatType(8, Keys::Back);
  EXPECT_EQ(g.Chat->ChatInput, "");
  g.Chat->ChatInput = "again";
  g.ChatType(127, Keys::None);
  EXPECT_EQ(g.Chat->ChatInput, "");
  g.Chat->ChatTyping = false;
  g.ChatType(U'x', Keys::None);  // the input line is not open
  EXPECT_EQ(g.Chat->ChatInput, "");
}

TEST_F(ChatLocal, EscapeWhileTypingKeepsThePanelThenASecondClosesIt) {
  ZivurUvuv& g = *game;
  g.ForceActive = true;
  g.State = StateWithTroops({});
  g.CurrentSession = Session("c", "t");
  // State and session are enough for a frame to try connecting; a connect that throws at once
  // keeps this test off the network.
  g.Host.ConnectSocket = [](const std::string&, std::shared_ptr<ChatCancellation>) -> std::shared_ptr<IChatSocket> {
    throw ChatSocketError("no chat here");
  };
  g.OpenChat(true);
  device.Input.Keyboard.SetKey(Keys::Escape, true);
  Frame(1.0);
  EXPECT_FALSE(g.Chat->ChatTyping);
  EXPECT_TRUE(g.Chat->ChatOpen);
  // Escape acts when it goes down, not while it is held. It needs a frame with the key up before a
  // second press counts: the first stops the typing, the second closes the panel.
  device.Input.Keyboard.SetKey(Keys::Escape, false);
  Frame(1.1);
  device.Input.Keyboard.SetKey(Keys::Escape, true);
  Frame(1.2);
  EXPECT_FALSE(g.Chat->ChatOpen);
  EXPECT_EQ(g.Tab, GameTab::Defense);
}

TEST_F(ChatLocal, RosterAndChatShareTheFieldsLeftSide) {
  ZivurUvuv& g = *game;
  g.State = StateWithTroops({});
  g.CurrentSession = Session("c", "t");
  g.Host.ConnectSocket = [](const std::string&, std::shared_ptr<ChatCancellation>) -> std::shared_ptr<IChatSocket> {
    throw ChatSocketError("no chat here");
  };
  g.Roster->RosterOpen = true;
  g.OpenChat(false);
  EXPECT_FALSE(g.Roster->RosterOpen);
  // Runs once with the roster closed, so the next call meets a roster that has just opened and
  // gives way to it. Whichever of the two opened last stays.
  g.UpdateChat();
  g.Roster->RosterOpen = true;  // the roster opens
  g.UpdateChat();
  EXPECT_FALSE(g.Chat->ChatOpen);
}

// --- The panel --------------------------------------------------------------------

class ChatPanelTest : public ChatLocal {
 protected:
  // These tests draw outside Frame, so the canvas is begun by hand here.
  void SetUp() override {
    ChatLocal::SetUp();
    game->State = StateWithTroops({});
    game->Canvas->Begin();
  }
  // Draws the toggle and the panel once and returns the texts drawn.
  std::vector<Quorvane::Engine::TextRun> Draw() {
    // Cleared first, so the result holds this drawing alone. DrawChat also handles the pointer,
    // which is why tests follow a Click with a Draw before they look at its effect.
    device.Records.clear();
    game->DrawChat();
    std::vector<Quorvane::Engine::TextRun> out;
    for (const DrawRecord* r : device.Texts()) out.push_back(r->Text);
    return out;
  }
  // The texts in the log's area, from 522 up to 702. Those starting at the panel's left padding,
  // 16 + 14 = 30, are left out, so what remains is text set further in.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const auto& t : Draw()) {
      if (t.Y >= 522 && t.Y < 702 && t.X > 16 + 14) out.push_back(t.Text);
    }
    return out;
  }
  // Widths are measured with the canvas's own font, so the table below holds for whatever font
  // that is.
  int W(const std::string& s) { return game->Canvas->TextWidth(s, 1, ZivurUvuv::Ink); }
};

TEST_F(ChatPanelTest, WrapChatTable) {
  const std::string pair = "\xF0\x9F\x98\x80";
  struct Case {
    std::string text;
    int width;
    int indent;
    std::vector<std::string> lines;
  };
  // The indent narrows the first line alone. In the fifth row it leaves room for "aa": the word is
  // broken there, and "a aaa" goes on at full width. With no room at all the first line is empty
  // and the text starts on the second.
  for (const Case& c : std::vector<Case>{
           {"", W("aaaa"), 0, {}},
           {"aaa aaa aaa", W("aaaaaaa"), 0, {"aaa aaa", "aaa"}},
           {"a  b", W("aaaaaaa"), 0, {"a  b"}},  // two spaces: an empty word between
           {"aaaaaaaaaa", W("aaaa"), 0, {"aaaa", "aaaa", "aa"}},
           {"aaa aaa", W("aaaaa"), W("aaaaa") - W("aa"), {"aa", "a aaa"}},  // first line narrower
           {"a", W("aaaaa"), W("aaaaa"), {"", "a"}},                        // no room after the name
           {pair + pair + pair, W(pair), 0, {pair, pair, pair}},            // never half a pair
       }) {
    EXPECT_EQ(game->WrapChat(c.text, c.width, c.indent), c.lines) << c.text;
  }
}

TEST_F(ChatPanelTest, ToggleLabelDotAndTooltip) {
  ZivurUvuv& g = *game;
  g.Chat->ChatUnread = 150;
  // Inside the toggle, which spans 1212 to 1332 across and 828 to 854 down, so each Draw also sets
  // its tooltip.
  g.Canvas->Pointer = {1220, 835};
  auto texts = Draw();
  ASSERT_FALSE(texts.empty());
  // The recording canvas's fallback font is wide: the button cuts its label.
  EXPECT_TRUE(Quorvane::Core::AsciiUpper(texts[0].Text).starts_with("CHAT  (9")) << texts[0].Text;
  EXPECT_EQ(texts[0].X > 1212, true);
  EXPECT_EQ(g.TipText,
            "Nation chat is offline and reconnects on its own. Messages sent meanwhile are not shown later.");
  g.Receive(Ready("Vell", "me"));
  g.Chat->ChatOnline = 1;
  Draw();
  EXPECT_EQ(g.TipText, "Nation chat: 1 company online. Enter opens it on the Field.");
  EXPECT_EQ(g.ChatToggle(), (Quorvane::Engine::Rectangle{1212, 828, 120, 26}));
  EXPECT_FALSE(g.ChatCovers({100, 500}));  // closed
  Click({1220, 835});
  Draw();
  EXPECT_TRUE(g.Chat->ChatOpen);
  EXPECT_EQ(g.Chat->ChatUnread, 0);
  // The panel begins at 16, 460 and is 330 wide. Its corner counts as covered; 346, which is 16 +
  // 330, is the first column outside.
  EXPECT_TRUE(g.ChatCovers({16, 460}));
  EXPECT_FALSE(g.ChatCovers({346, 600}));
}

TEST_F(ChatPanelTest, FifteenLinesScrollBackAndStayInView) {
  ZivurUvuv& g = *game;
  g.Chat->ChatOpen = true;
  // Ten lines fit the log's area, so of fifteen the view shows m6 to m15.
  for (int i = 1; i <= 15; ++i) g.Receive(Said("s2", "Ada", "m" + std::to_string(i)));
  auto rows = Rows();
  std::vector<std::string> pieces;
  for (const auto& r : rows) {
    if (r.front() == 'm') pieces.push_back(r);
  }
  EXPECT_EQ(pieces.front(), "m6");
  EXPECT_EQ(pieces.back(), "m15");
  EXPECT_EQ(pieces.size(), 10u);
  g.Chat->ChatScroll = 4;  // two wheel steps
  // Arriving while scrolled back by 4, the line moves the scroll to 5. The view then ends at 16 -
  // 5 = 11 and starts nine lines above, at m2.
  g.Receive(Said("s2", "Ada", "m16"));
  pieces.clear();
  bool newest = false;
  // Uses Draw and not Rows because the hint about newer lines sits in its own band, 688 to 710,
  // which reaches below the log's area.
  for (const auto& r : Draw()) {
    if (r.Text.front() == 'm' && r.Y >= 522 && r.Y < 702) pieces.push_back(r.Text);
    if (Quorvane::Core::AsciiUpper(r.Text).starts_with("NEW") && r.Y >= 460 + 300 - 72 && r.Y < 460 + 300 - 50) {
      newest = true;
    }
  }
  EXPECT_EQ(pieces.front(), "m2");
  EXPECT_EQ(pieces.back(), "m11");
  EXPECT_TRUE(newest);
}

TEST_F(ChatPanelTest, ClickingANameMutesThatCompanyNeverYourOwn) {
  ZivurUvuv& g = *game;
  g.Chat->ChatOpen = true;
  // The ready comes first, since it tells the game which sender is its own company.
  g.Receive(Ready("Vell", "me"));
  g.Receive(Said("s2", "Ada", "first"));
  g.Receive(Said("me", "Lantern", "mine"));
  g.Receive(Said("s2", "Ada", "second"));
  int adaY = 0;
  int ownY = 0;
  for (const auto& t : Draw()) {
    // Keeps the first of Ada's two lines; the positions are read from a drawing, so the clicks
    // land on the names wherever the layout puts them.
    if (t.Text == "Ada:" && adaY == 0) adaY = t.Y;
    if (t.Text == "Lantern:") ownY = t.Y;
  }
  ASSERT_GT(adaY, 0);
  ASSERT_GT(ownY, 0);
  g.Canvas->Pointer = {32, ownY + 4};
  Draw();
  EXPECT_FALSE(g.TipText);  // no mute offer on the company's own line
  Click({32, ownY + 4});
  Draw();
  EXPECT_TRUE(g.Chat->Mutes.empty());
  // The click on the own name muted nobody. It is dropped here so that it cannot be left over for
  // Ada's name, which should show just the tooltip first.
  g.Canvas->ClickPending = false;
  g.Canvas->Pointer = {32, adaY + 4};
  Draw();
  EXPECT_EQ(g.TipText, "Click to mute Ada. Only you stop seeing them, until you sign out.");
  Click({32, adaY + 4});
  Draw();
  EXPECT_EQ(g.Chat->Mutes, (std::vector<std::pair<std::string, std::string>>{{"s2", "Ada"}}));
  // Muting hides what is already in the log as well: both of Ada's lines go, while the company's
  // own stays.
  std::vector<std::string> shown = Rows();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "first"), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "second"), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "mine"), 1);
}

TEST_F(ChatPanelTest, LongWordFillsTheRoomAfterTheName) {
  ZivurUvuv& g = *game;
  g.Chat->ChatOpen = true;
  const std::string word(60, 'w');
  g.Receive(Said("s2", "Ada", word));
  // The same sum as the panel's: the name's width and a gap of 6. The text's full width is 330
  // less 14 of padding on each side, 302.
  const int indent = g.Canvas->TextWidth("Ada:", 1, ZivurUvuv::Accent) + 6;
  const auto lines = g.WrapChat(word, 330 - 28, indent);
  ASSERT_GE(lines.size(), 2u);
  // The first line must fit beside the name, and one more letter must not, so no room is wasted by
  // moving the long word down whole. Joined again, the pieces give the word with nothing added or
  // lost.
  EXPECT_LE(W(lines[0]), 330 - 28 - indent);
  EXPECT_GT(W(lines[0] + "w"), 330 - 28 - indent);
  std::string joined;
  for (const auto& l : lines) joined += l;
  EXPECT_EQ(joined, word);
}

TEST_F(ChatPanelTest, InputBoxCounterTailAndTypingByClick) {
  ZivurUvuv& g = *game;
  g.Chat->ChatOpen = true;
  g.Tab = GameTab::Personnel;
  // 140 and 11 make 151 for the counter. The y's mark the end of the line, so the check below can
  // tell that the box shows the tail, where typing goes on.
  g.Chat->ChatInput = std::string(140, 'x') + std::string(11, 'y');
  auto texts = Draw();
  bool counter = false;
  for (const auto& t : texts) {
    if (t.Text == "151/200") {
      counter = true;
      EXPECT_EQ(t.Tint, ZivurUvuv::Dim);
    }
    if (t.Y == 460 + 300 - 31 && t.X == 16 + 22) {
      EXPECT_TRUE(t.Text.ends_with("yyyyyyyyyyy"));
      EXPECT_LT(t.Text.size(), g.Chat->ChatInput.size());  // the tail that fits
    }
  }
  EXPECT_TRUE(counter);
  // This point is in the input box, and a click there starts typing; the click outside that
  // follows ends it.
  Click({100, 460 + 300 - 30});  // inside the box, on a tab other than the field
  Draw();
  EXPECT_TRUE(g.Chat->ChatTyping);
  Click({200, 300});  // elsewhere
  Draw();
  EXPECT_FALSE(g.Chat->ChatTyping);
  g.Chat->ChatInput = std::string(200, 'z');
  bool full = false;
  // At the limit the counter changes from the dim colour to the danger colour.
  for (const auto& t : Draw()) full = full || (t.Text == "200/200" && t.Tint == ZivurUvuv::Danger);
  EXPECT_TRUE(full);
}

TEST_F(ChatPanelTest, ModalOpenLeavesThePanelDrawnButInert) {
  ZivurUvuv& g = *game;
  g.Chat->ChatOpen = true;
  g.FeedbackView->FeedbackOpen = true;
  // The same click that starts typing in the test above. Under an open modal it must do nothing,
  // while the panel's title is still drawn.
  Click({100, 460 + 300 - 30});
  auto texts = Draw();
  EXPECT_FALSE(g.Chat->ChatTyping);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const auto& t) { return Quorvane::Core::AsciiUpper(t.Text) == "NATION CHAT"; }));
}

}  // namespace
}  // namespace Brindlemoor::Testing
