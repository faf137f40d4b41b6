#pragma once
// A WebSocket server for the chat tests on 127.0.0.1 and an ephemeral port.
// It serves one connection at a time on its own thread: each accepted
// connection's handshake is answered, then the test's Handler runs with that
// connection and the connection is closed when it returns. Beast stays in
// ChatTestServer.cpp.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Brindlemoor::Testing {

class ChatTestConnection {
 public:
  virtual ~ChatTestConnection() = default;
  // The next text message; none when the client closed or the socket failed.
  virtual std::optional<std::string> ReadText() = 0;
  virtual void SendText(const std::string& text) = 0;
  virtual void SendBinary(const std::string& bytes) = 0;
  // Sends a close frame with this status (none: a frame without status) and
  // waits for the client's answer.
  virtual void Close(std::optional<std::uint16_t> status) = 0;
  // The request target of the handshake ("/api/chat").
  std::string Target;
};

class ChatTestServer {
 public:
  using Handler = std::function<void(ChatTestConnection&)>;
  explicit ChatTestServer(Handler handler);
  ~ChatTestServer();
  ChatTestServer(const ChatTestServer&) = delete;
  ChatTestServer& operator=(const ChatTestServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/": the game server address whose chat this is.
  std::string Address() const;
  int Connections() const { return connections_.load(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace Brindlemoor::Testing
