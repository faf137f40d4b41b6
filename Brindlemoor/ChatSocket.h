#pragma once
// The chat's WebSocket, as the game object sees it: a blocking client socket
// used from pool tasks only (the connection task receives, the send tasks
// send; one receive and one send may run at the same time, never two sends),
// and the cancellation that ends it from the main thread.
//
// The Boost.Beast implementation lives in ChatSocket.cpp alone: including Beast
// costs about a minute and a gigabyte per translation unit.
//
//   ConnectChatSocket(address, cancel)
//     "ws://" only to a loopback host; "wss://" verifies the peer against the
//     system's default certificate paths, sends the host name (SNI) and checks
//     the certificate names it. Resolve, connect, TLS and the WebSocket
//     handshake together may take 10 s; the socket sends a ping after 30 s
//     without traffic. Throws ChatSocketError on any failure, and when the
//     cancellation fires while connecting.
//   Receive(buffer)
//     The next fragment of the current message, up to the buffer's size.
//     A close frame from the server gives Type Close with its status (none
//     when the frame carried none). A socket error, or the cancellation,
//     throws ChatSocketError.
//   Send(text)
//     One whole text message. Throws ChatSocketError once the socket is closed
//     or disposed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brindlemoor {

class ChatSocketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A cancellation source and its token in one shared object: Cancel() runs the
// registered callbacks once, on the cancelling thread; a callback registered
// after the cancellation runs at once.
class ChatCancellation {
 public:
  void Cancel();
  bool IsCancellationRequested() const { return cancelled_.load(); }
  // Returns an id for Unregister.
  int Register(std::function<void()> callback);
  void Unregister(int id);

 private:
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  int next_ = 0;
  std::vector<std::pair<int, std::function<void()>>> callbacks_;
};

enum class SocketMessageType : std::uint8_t { Text, Binary, Close };

struct SocketReceiveResult {
  std::size_t Count = 0;
  SocketMessageType Type = SocketMessageType::Text;
  bool EndOfMessage = false;
  std::optional<std::int32_t> CloseStatus;  // Close only
};

class IChatSocket {
 public:
  virtual ~IChatSocket() = default;
  virtual SocketReceiveResult Receive(char* data, std::size_t size) = 0;
  virtual void Send(const std::string& text) = 0;
  // The handshake is done and no close has been sent or received.
  virtual bool IsOpen() const = 0;
  // Closes the connection without a close handshake; pending and later calls fail.
  virtual void Dispose() = 0;
};

// The chat's thread pool: the connection tasks and the send tasks. Destroying
// it waits for the tasks that run (cancel the connection first).
class ChatTaskPool {
 public:
  ChatTaskPool();
  ~ChatTaskPool();
  ChatTaskPool(const ChatTaskPool&) = delete;
  ChatTaskPool& operator=(const ChatTaskPool&) = delete;
  void Post(std::function<void()> task);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

using ChatSocketConnector =
    std::function<std::shared_ptr<IChatSocket>(const std::string& address, std::shared_ptr<ChatCancellation> cancel)>;

std::shared_ptr<IChatSocket> ConnectChatSocket(const std::string& address, std::shared_ptr<ChatCancellation> cancel);

}  // namespace Brindlemoor
