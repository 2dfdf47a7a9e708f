#pragma once
// A tiny HTTP server on loopback that answers with whatever bytes a test gives, in pieces with
// a short pause between them, so that the client's reads see exactly those cuts: replies no
// real server would send (a secret in the reason phrase, a chunked body split before its last
// CRLF, JSON nested far too deep). It runs on the client's own io_context.
//
//   RawHttpServer server(net_.io(), [](const RawHttpServer::Request& r) {
//     return RawHttpServer::Reply{{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
//                                  "3\r\nabc\r\n0\r\n", "\r", "\n"}};
//   });
//   client.start_get(server.url("/x"), ...);

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class RawHttpServer {
 public:
  struct Request {
    std::string head;  // request line and headers
    std::string body;
  };
  struct Reply {
    std::vector<std::string> pieces;  // written one after the other, with a pause between
    bool close = false;               // close the connection after the last piece
  };
  using Answer = std::function<Reply(const Request&)>;

  RawHttpServer(boost::asio::io_context& io, Answer answer,
                std::chrono::milliseconds pause = std::chrono::milliseconds(20))
      : state_(std::make_shared<State>(io, std::move(answer), pause)) {
    boost::asio::co_spawn(io, accept(state_), boost::asio::detached);
  }
  ~RawHttpServer() {
    boost::system::error_code ignored;
    state_->acceptor.close(ignored);
  }
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  std::string url(const std::string& path = "/x") const {
    return "http://127.0.0.1:" + std::to_string(state_->acceptor.local_endpoint().port()) + path;
  }
  int requests() const { return state_->requests; }

  // A whole reply with a Content-Length, as one piece.
  static Reply sized(const std::string& status_line, const std::string& body,
                     const std::string& headers = "") {
    return {{status_line + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
             "\r\n\r\n" + body}};
  }
  // A chunked reply of `body` in chunks of at most `chunk` bytes, its last chunk split before
  // the final CRLF: "0\r\n", then "\r", then "\n".
  static Reply chunked_split(const std::string& status_line, const std::string& body,
                             const std::string& headers = "", std::size_t chunk = 1000) {
    std::string first = status_line + "\r\n" + headers + "Transfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < body.size(); at += chunk) {
      const std::string part = body.substr(at, chunk);
      char size[20];
      std::snprintf(size, sizeof size, "%zx\r\n", part.size());
      first += size + part + "\r\n";
    }
    return {{first + "0\r\n", "\r", "\n"}};
  }

 private:
  using tcp = boost::asio::ip::tcp;
  struct State {
    State(boost::asio::io_context& io, Answer a, std::chrono::milliseconds p)
        : acceptor(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)),
          answer(std::move(a)),
          pause(p) {}
    tcp::acceptor acceptor;
    Answer answer;
    std::chrono::milliseconds pause;
    int requests = 0;
  };

  static std::size_t content_length(const std::string& head) {
    std::string lower;
    for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
  }

  static boost::asio::awaitable<void> accept(std::shared_ptr<State> state) {
    for (;;) {
      boost::system::error_code ec;
      tcp::socket socket = co_await state->acceptor.async_accept(
          boost::asio::redirect_error(boost::asio::use_awaitable, ec));
      if (ec) co_return;
      boost::asio::co_spawn(state->acceptor.get_executor(), serve(state, std::move(socket)),
                            boost::asio::detached);
    }
  }

  static boost::asio::awaitable<void> serve(std::shared_ptr<State> state, tcp::socket socket) {
    namespace asio = boost::asio;
    const auto token = [](boost::system::error_code& ec) {
      return asio::redirect_error(asio::use_awaitable, ec);
    };
    std::string in;
    asio::steady_timer timer(socket.get_executor());
    for (;;) {
      boost::system::error_code ec;
      const std::size_t head_end =
          co_await asio::async_read_until(socket, asio::dynamic_buffer(in), "\r\n\r\n", token(ec));
      if (ec) co_return;
      Request request;
      request.head = in.substr(0, head_end);
      in.erase(0, head_end);
      const std::size_t length = content_length(request.head);
      if (in.size() < length) {
        co_await asio::async_read(socket, asio::dynamic_buffer(in),
                                  asio::transfer_exactly(length - in.size()), token(ec));
        if (ec) co_return;
      }
      request.body = in.substr(0, length);
      in.erase(0, length);
      ++state->requests;
      const Reply reply = state->answer(request);
      for (std::size_t i = 0; i < reply.pieces.size(); ++i) {
        if (i > 0) {
          timer.expires_after(state->pause);
          co_await timer.async_wait(token(ec));
        }
        co_await asio::async_write(socket, asio::buffer(reply.pieces[i]), token(ec));
        if (ec) co_return;
      }
      if (reply.close) {
        socket.shutdown(tcp::socket::shutdown_send, ec);
        co_return;
      }
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace testing_support
