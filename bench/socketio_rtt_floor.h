#pragma once
// The native floor of a Socket.IO round trip, for the round-trip bench: the least a client can
// do for the same "echo" on the same server. A Boost.Beast WebSocket straight to Engine.IO (no
// polling first, no upgrade), the namespace joined and each "echo" emit sent as a frame built
// before the clock starts, the reply read as one frame and not parsed. The server's own
// Engine.IO and Socket.IO work stays in the figure, as it does for our client.
//
// Two of them: one on blocking calls, and one on Beast's asynchronous operations run on an
// io_context of its own, the way any client that must not block its frame has to wait.

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace floor_client {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class Floor {
 public:
  Floor(const std::string& host, const std::string& port, bool blocking, int frames)
      : blocking_(blocking), ws_(io_) {
    tcp::resolver resolver(io_);
    asio::connect(ws_.next_layer(), resolver.resolve(host, port));
    ws_.next_layer().set_option(tcp::no_delay(true));
    ws_.handshake(host + ":" + port, "/socket.io/?EIO=4&transport=websocket");
    ws_.text(true);
    if (read_blocking().rfind("0{", 0) != 0) throw std::runtime_error("no Engine.IO open packet");
    ws_.write(asio::buffer(std::string("40/table,")));
    if (read_blocking().rfind("40/table,", 0) != 0) {
      throw std::runtime_error("the namespace was not joined");
    }
    frames_.reserve(frames);
    for (int i = 0; i < frames; ++i) {
      frames_.push_back(R"(42/table,["echo",{"user_id":"7","token":"t0k3n","n":)" +
                        std::to_string(i) + "}]");
    }
  }

  ~Floor() {
    beast::error_code ec;
    ws_.close(websocket::close_code::normal, ec);
  }

  // The i-th emit and its echo, in microseconds.
  double round_trip(int i) {
    const auto start = std::chrono::steady_clock::now();
    if (blocking_) {
      ws_.write(asio::buffer(frames_.at(i)));
      read_blocking();
    } else {
      replied_ = written_ = false;
      ws_.async_write(asio::buffer(frames_.at(i)), [this](beast::error_code ec, std::size_t) {
        written_ = true;
        if (ec) failed_ = ec;
      });
      read_async();
      io_.restart();
      while (!(replied_ && written_) && !failed_) io_.run_one();
      if (failed_) throw beast::system_error(failed_);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
  }

 private:
  // One text frame; Engine.IO pings are answered on the way.
  std::string read_blocking() {
    for (;;) {
      buffer_.clear();
      ws_.read(buffer_);
      std::string text = beast::buffers_to_string(buffer_.data());
      if (text != "2") return text;
      ws_.write(asio::buffer(std::string("3")));
    }
  }

  void read_async() {
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
      if (ec) {
        failed_ = ec;
        return;
      }
      const bool ping = buffer_.size() == 1 && *static_cast<const char*>(buffer_.data().data()) == '2';
      buffer_.clear();
      if (!ping) {
        replied_ = true;
        return;
      }
      ws_.write(asio::buffer(std::string("3")));
      read_async();
    });
  }

  bool blocking_;
  asio::io_context io_{1};
  websocket::stream<tcp::socket> ws_;
  beast::flat_buffer buffer_;
  std::vector<std::string> frames_;
  bool replied_ = false;
  bool written_ = false;
  beast::error_code failed_;
};

}  // namespace floor_client
