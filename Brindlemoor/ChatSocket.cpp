// The chat's WebSocket over Boost.Beast: the only translation unit of the
// client that includes Beast.
//
// Each socket owns an io_context that only the connection task runs: every
// Receive runs it until its read completes. A Send from another thread posts
// its write to that io_context and waits for the write's completion, which the
// connection task's next Receive runs (a receive is always pending while the
// connection lives). A Send on the connection task's own thread (the auth
// frame) runs the io_context itself. Dispose closes the socket and runs what
// is left, so that every waiting Send fails instead of hanging.
//
//   address      transport                      checked
//   ws://host    TCP                            host must be loopback
//   wss://host   TLS over TCP, SNI = host       verify_peer, default paths, host name
#include "Brindlemoor/ChatSocket.h"

#include <openssl/err.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

#include "Brindlemoor/CommandLine.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using boost::system::error_code;

// --- Cancellation -------------------------------------------------------------

void ChatCancellation::Cancel() {
  std::lock_guard lock(mutex_);
  if (cancelled_.exchange(true)) return;
  for (auto& [id, callback] : callbacks_) callback();
  callbacks_.clear();
}

int ChatCancellation::Register(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  if (cancelled_.load()) {
    callback();
    return -1;
  }
  callbacks_.emplace_back(next_, std::move(callback));
  return next_++;
}

void ChatCancellation::Unregister(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

// --- Pool -----------------------------------------------------------------------

// Four threads: a connection task blocks its thread for the connection's
// life, a send blocks one until its write is done, and a stopped connection
// may still be winding down while the next one starts.
struct ChatTaskPool::Impl {
  net::thread_pool Pool{4};
};

ChatTaskPool::ChatTaskPool() : impl_(std::make_unique<Impl>()) {}
ChatTaskPool::~ChatTaskPool() { impl_->Pool.join(); }
void ChatTaskPool::Post(std::function<void()> task) { net::post(impl_->Pool, std::move(task)); }

namespace {

// --- Address ------------------------------------------------------------------

struct SocketAddress {
  bool Secure = false;
  std::string Host;  // without IPv6 brackets
  std::string Port;
  std::string HostHeader;  // as written in the address: host[:port]
  std::string Target;      // path and query, at least "/"
};

SocketAddress ParseAddress(const std::string& address) {
  SocketAddress a;
  const std::string lower = Quorvane::Core::AsciiLower(address);
  std::size_t at = 0;
  if (lower.starts_with("wss://")) {
    a.Secure = true;
    at = 6;
  } else if (lower.starts_with("ws://")) {
    at = 5;
  } else {
    throw ChatSocketError("not a WebSocket address");
  }
  const std::size_t slash = address.find_first_of("/?#", at);
  const std::string authority = address.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
  a.Target = slash == std::string::npos ? "/" : address.substr(slash);
  if (const std::size_t hash = a.Target.find('#'); hash != std::string::npos) a.Target.resize(hash);
  if (a.Target.empty() || a.Target[0] != '/') a.Target.insert(0, "/");
  if (authority.empty() || authority.find('@') != std::string::npos) throw ChatSocketError("bad WebSocket address");
  a.HostHeader = authority;
  std::string port;
  if (authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) throw ChatSocketError("bad WebSocket address");
    a.Host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') throw ChatSocketError("bad WebSocket address");
      port = authority.substr(close + 2);
    }
  } else {
    const std::size_t colon = authority.find(':');
    a.Host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  a.Port = port.empty() ? (a.Secure ? "443" : "80") : port;
  if (a.Host.empty()) throw ChatSocketError("bad WebSocket address");
  return a;
}

// --- The socket ---------------------------------------------------------------

template <class NextLayer>
class BeastChatSocket final : public IChatSocket {
 public:
  using Layer = NextLayer;
  // A plain socket.
  explicit BeastChatSocket(std::shared_ptr<ChatCancellation> cancel)
      : ws_(ioc_), cancel_(std::move(cancel)), owner_(std::this_thread::get_id()) {}
  // A socket over TLS with this context.
  BeastChatSocket(std::shared_ptr<ChatCancellation> cancel, std::unique_ptr<ssl::context> tls)
      : tls_(std::move(tls)), ws_(ioc_, *tls_), cancel_(std::move(cancel)), owner_(std::this_thread::get_id()) {}

  ~BeastChatSocket() override {
    if (registration_ >= 0) cancel_->Unregister(registration_);
  }

  net::io_context& Context() { return ioc_; }
  websocket::stream<NextLayer>& Stream() { return ws_; }

  // Closing the TCP socket from the io_context's own thread makes every
  // pending operation complete with an error.
  void CloseTransport() {
    error_code ignored;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  void WatchCancellation() {
    registration_ = cancel_->Register([this] { net::post(ioc_, [this] { CloseTransport(); }); });
  }

  // Runs the io_context on this thread until done is set.
  void RunUntil(const bool& done) {
    ioc_.restart();
    while (!done) {
      if (ioc_.run_one() == 0) break;
    }
    if (!done) throw ChatSocketError("the connection stopped");
  }

  SocketReceiveResult Receive(char* data, std::size_t size) override {
    bool done = false;
    error_code ec;
    std::size_t count = 0;
    ws_.async_read_some(net::mutable_buffer(data, size), [&](error_code e, std::size_t n) {
      ec = e;
      count = n;
      done = true;
    });
    RunUntil(done);
    SocketReceiveResult r;
    if (ec == websocket::error::closed) {
      r.Type = SocketMessageType::Close;
      r.EndOfMessage = true;
      const auto code = ws_.reason().code;
      if (code != websocket::close_code::none) r.CloseStatus = static_cast<std::int32_t>(code);
      return r;
    }
    if (cancel_->IsCancellationRequested()) throw ChatSocketError("cancelled");
    if (ec) throw ChatSocketError(ec.message());
    r.Count = count;
    r.EndOfMessage = ws_.is_message_done();
    r.Type = ws_.got_text() ? SocketMessageType::Text : SocketMessageType::Binary;
    return r;
  }

  void Send(const std::string& text) override {
    auto payload = std::make_shared<std::string>(text);
    if (std::this_thread::get_id() == owner_) {
      bool done = false;
      error_code ec;
      ws_.text(true);
      ws_.async_write(net::buffer(*payload), [&](error_code e, std::size_t) {
        ec = e;
        done = true;
      });
      RunUntil(done);
      if (ec) throw ChatSocketError(ec.message());
      return;
    }
    auto result = std::make_shared<std::promise<error_code>>();
    std::future<error_code> finished = result->get_future();
    {
      std::lock_guard lock(mutex_);
      if (disposed_) throw ChatSocketError("the chat socket is closed");
      net::post(ioc_, [this, payload, result] {
        if (disposed_ || !ws_.is_open()) {
          result->set_value(net::error::not_connected);
          return;
        }
        ws_.text(true);
        ws_.async_write(net::buffer(*payload), [payload, result](error_code e, std::size_t) { result->set_value(e); });
      });
    }
    error_code ec;
    try {
      ec = finished.get();
    } catch (const std::future_error&) {
      throw ChatSocketError("the chat socket is closed");
    }
    if (ec) throw ChatSocketError(ec.message());
  }

  bool IsOpen() const override {
    std::lock_guard lock(mutex_);
    return !disposed_ && open_;
  }
  void MarkOpen() {
    std::lock_guard lock(mutex_);
    open_ = true;
  }

  void Dispose() override {
    {
      std::lock_guard lock(mutex_);
      if (disposed_) return;
      disposed_ = true;
      open_ = false;
    }
    if (registration_ >= 0) {
      cancel_->Unregister(registration_);
      registration_ = -1;
    }
    CloseTransport();
    // Every write still queued or running now fails and releases its sender.
    // Polled, not run: the WebSocket's keep-alive timer would hold run() for
    // up to half a minute.
    ioc_.restart();
    while (ioc_.poll() > 0) {
    }
    ioc_.stop();
  }

 private:
  net::io_context ioc_;
  std::unique_ptr<ssl::context> tls_;  // outlives the stream that uses it
  websocket::stream<NextLayer> ws_;
  std::shared_ptr<ChatCancellation> cancel_;
  std::thread::id owner_;
  int registration_ = -1;
  mutable std::mutex mutex_;
  std::atomic<bool> disposed_{false};
  bool open_ = false;
};

template <class Socket>
using NextLayerOf = typename Socket::Layer;

// Resolve, TCP connect, TLS (for wss) and the WebSocket handshake, all within
// one 10 s deadline whose timer closes the transport when it expires.
template <class Socket>
void Connect(Socket& s, const SocketAddress& a) {
  net::io_context& ioc = s.Context();
  auto& ws = s.Stream();
  bool expired = false;
  net::steady_timer deadline(ioc);
  tcp::resolver resolver(ioc);
  deadline.expires_after(std::chrono::seconds(10));
  deadline.async_wait([&](error_code e) {
    if (e) return;
    expired = true;
    resolver.cancel();
    s.CloseTransport();
  });
  s.WatchCancellation();
  bool done = false;
  error_code ec;
  // Ends the connect with an error; the deadline timer is cancelled and its
  // handler run first so that nothing still refers to this frame's locals.
  // Polled, not run: the WebSocket's handshake timer stays armed after a
  // refused handshake and would hold run() for its whole 10 s.
  auto fail = [&](const std::string& step) {
    deadline.cancel();
    resolver.cancel();
    s.CloseTransport();
    s.Context().restart();
    while (s.Context().poll() > 0) {
    }
    if (expired) throw ChatSocketError("timed out: " + step);
    throw ChatSocketError(step + ": " + ec.message());
  };

  tcp::resolver::results_type endpoints;
  resolver.async_resolve(a.Host, a.Port, [&](error_code e, tcp::resolver::results_type r) {
    ec = e;
    endpoints = std::move(r);
    done = true;
  });
  s.RunUntil(done);
  if (ec || expired) fail("resolve");

  done = false;
  net::async_connect(beast::get_lowest_layer(ws).socket(), endpoints, [&](error_code e, const tcp::endpoint&) {
    ec = e;
    done = true;
  });
  s.RunUntil(done);
  if (ec || expired) fail("connect");

  if constexpr (!std::is_same_v<NextLayerOf<Socket>, beast::tcp_stream>) {
    auto& stream = ws.next_layer();
    // SNI, and the certificate's names checked against the host.
    if (!SSL_set_tlsext_host_name(stream.native_handle(), a.Host.c_str())) {
      ec = error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category());
      fail("TLS");
    }
    stream.set_verify_mode(ssl::verify_peer);
    stream.set_verify_callback(ssl::host_name_verification(a.Host));
    done = false;
    stream.async_handshake(ssl::stream_base::client, [&](error_code e) {
      ec = e;
      done = true;
    });
    s.RunUntil(done);
    if (ec || expired) fail("TLS handshake");
  }

  // The WebSocket's own timers from here: the handshake, then a ping after
  // 30 s without traffic (half the idle limit).
  beast::get_lowest_layer(ws).expires_never();
  websocket::stream_base::timeout timeout;
  timeout.handshake_timeout = std::chrono::seconds(10);
  timeout.idle_timeout = std::chrono::seconds(60);
  timeout.keep_alive_pings = true;
  ws.set_option(timeout);
  ws.set_option(websocket::stream_base::decorator(
      [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "Brindlemoor"); }));
  done = false;
  ws.async_handshake(a.HostHeader, a.Target, [&](error_code e) {
    ec = e;
    done = true;
  });
  s.RunUntil(done);
  if (ec || expired) fail("WebSocket handshake");
  deadline.cancel();
  s.Context().restart();
  s.Context().poll();
  s.MarkOpen();
}

}  // namespace

std::shared_ptr<IChatSocket> ConnectChatSocket(const std::string& address, std::shared_ptr<ChatCancellation> cancel) {
  if (!cancel) cancel = std::make_shared<ChatCancellation>();
  if (cancel->IsCancellationRequested()) throw ChatSocketError("cancelled");
  const SocketAddress a = ParseAddress(address);
  if (!a.Secure) {
    // A plain socket only to this machine; everything else goes over TLS.
    const std::string host = a.Host.find(':') != std::string::npos ? "[" + a.Host + "]" : a.Host;
    if (!IsLoopback("http://" + host + "/")) throw ChatSocketError("plain ws is only allowed to this machine");
    auto socket = std::make_shared<BeastChatSocket<beast::tcp_stream>>(cancel);
    Connect(*socket, a);
    return socket;
  }
  auto tls = std::make_unique<ssl::context>(ssl::context::tls_client);
  tls->set_default_verify_paths();
  tls->set_verify_mode(ssl::verify_peer);
  auto socket = std::make_shared<BeastChatSocket<beast::ssl_stream<beast::tcp_stream>>>(cancel, std::move(tls));
  Connect(*socket, a);
  return socket;
}

}  // namespace Brindlemoor
