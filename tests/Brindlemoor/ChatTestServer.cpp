// The chat test server over Boost.Beast, synchronous on its own thread.
#include "ChatTestServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace Brindlemoor::Testing {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Serves one accepted client with blocking calls. Socket errors land in an error_code instead of
// an exception, so a client that drops off shows up as false, none or a send without effect, not
// as a throw on the server thread.
class BeastConnection final : public ChatTestConnection {
 public:
  explicit BeastConnection(tcp::socket socket) : ws_(std::move(socket)) {}

  // Reads the upgrade request as plain HTTP first, so that its target can be kept in Target, then
  // lets the stream answer it. False when the request cannot be read or the handshake fails.
  bool Accept() {
    beast::error_code ec;
    beast::flat_buffer buffer;
    beast::http::request<beast::http::string_body> request;
    beast::http::read(ws_.next_layer(), buffer, request, ec);
    if (ec) return false;
    Target = std::string(request.target());
    ws_.accept(request, ec);
    return !ec;
  }

  std::optional<std::string> ReadText() override {
    while (true) {
      beast::flat_buffer buffer;
      beast::error_code ec;
      ws_.read(buffer, ec);
      if (ec) return std::nullopt;
      // A binary message is dropped and the loop reads on.
      if (ws_.got_text()) return beast::buffers_to_string(buffer.data());
    }
  }
  void SendText(const std::string& text) override {
    beast::error_code ec;
    ws_.text(true);
    ws_.write(net::buffer(text), ec);
  }
  void SendBinary(const std::string& bytes) override {
    beast::error_code ec;
    ws_.binary(true);
    ws_.write(net::buffer(bytes), ec);
  }
  void Close(std::optional<std::uint16_t> status) override {
    beast::error_code ec;
    ws_.close(status ? websocket::close_reason(*status) : websocket::close_reason(), ec);
    // Drain until the client's close answer arrives.
    beast::flat_buffer buffer;
    while (!ec) ws_.read(buffer, ec);
  }
  void Shutdown() {
    beast::error_code ec;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ec);
    ws_.next_layer().close(ec);
  }

 private:
  websocket::stream<tcp::socket> ws_;
};

}  // namespace

// acceptor is built from ioc, so ioc must stay declared before it; it then also outlives it.
struct ChatTestServer::Impl {
  net::io_context ioc;
  tcp::acceptor acceptor{ioc};
  std::atomic<bool> stopping{false};
  Handler handler;
};

ChatTestServer::ChatTestServer(Handler handler) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  // Port 0 lets the system pick a free port, which can be read back only after bind.
  const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  port_ = impl_->acceptor.local_endpoint().port();
  // Starts last, once the acceptor listens and port_ is set, since the loop uses impl_ at once.
  thread_ = std::thread([this] {
    while (true) {
      beast::error_code ec;
      tcp::socket socket(impl_->ioc);
      impl_->acceptor.accept(socket, ec);
      // Looked at before ec, so the destructor's wake-up connection ends the loop and does not
      // reach the handler.
      if (impl_->stopping.load()) return;
      if (ec) continue;
      BeastConnection connection(std::move(socket));
      if (!connection.Accept()) continue;
      ++connections_;
      impl_->handler(connection);
      connection.Shutdown();
    }
  });
}

// The flag must be set before the wake-up connection, or the loop would take that for a client and
// block in accept again. join() also waits for a handler that is still running, so the handler has
// to return.
ChatTestServer::~ChatTestServer() {
  impl_->stopping = true;
  // Wakes the blocking accept with a connection of our own.
  try {
    net::io_context ioc;
    tcp::socket wake(ioc);
    wake.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)));
  } catch (const std::exception&) {
  }
  thread_.join();
}

std::string ChatTestServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace Brindlemoor::Testing
