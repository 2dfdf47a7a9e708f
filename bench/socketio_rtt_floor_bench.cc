// The native floor of a Socket.IO round trip, for bench/socketio-rtt: the least a client can
// do for the same "echo" on the same server. A blocking Boost.Beast WebSocket straight to
// Engine.IO (no polling first, no upgrade), the namespace joined and each "echo" emit sent as
// a frame built before the clock starts, the reply read as one frame and not parsed. The
// server's own Engine.IO and Socket.IO work stays in the figure, as it does for our client.
//
//   socketio_rtt_floor_bench http://127.0.0.1:PORT [round_trips]
//
// Output: one "name value" line per figure, in microseconds.

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 200;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The smallest sample that at least 99 % of the samples do not exceed.
double p99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto rank = (v.size() * 99 + 99) / 100;
  return v[rank - 1];
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "socketio_rtt_floor_bench: %s\n", what.c_str());
  std::exit(1);
}

// One text frame; Engine.IO pings are answered on the way.
std::string read_frame(websocket::stream<tcp::socket>& ws, beast::flat_buffer& buffer) {
  for (;;) {
    buffer.clear();
    ws.read(buffer);
    std::string text = beast::buffers_to_string(buffer.data());
    if (text == "2") {
      ws.write(asio::buffer(std::string("3")));
      continue;
    }
    return text;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s http://127.0.0.1:PORT [round_trips]\n", argv[0]);
    return 2;
  }
  const std::string url = argv[1];
  const int count = argc > 2 ? std::atoi(argv[2]) : 2000;
  if (count < 1) fail("the count must be positive");
  const auto scheme_end = url.find("://");
  const auto colon = url.rfind(':');
  if (scheme_end == std::string::npos || colon <= scheme_end) fail("want http://HOST:PORT");
  const std::string host = url.substr(scheme_end + 3, colon - scheme_end - 3);
  const std::string port = url.substr(colon + 1);

  try {
    asio::io_context io;
    tcp::resolver resolver(io);
    websocket::stream<tcp::socket> ws(io);
    asio::connect(ws.next_layer(), resolver.resolve(host, port));
    ws.next_layer().set_option(tcp::no_delay(true));
    ws.handshake(host + ":" + port, "/socket.io/?EIO=4&transport=websocket");
    ws.text(true);
    beast::flat_buffer buffer;
    if (read_frame(ws, buffer).rfind("0{", 0) != 0) fail("no Engine.IO open packet");
    ws.write(asio::buffer(std::string("40/table,")));
    if (read_frame(ws, buffer).rfind("40/table,", 0) != 0) fail("the namespace was not joined");

    std::vector<std::string> frames;
    frames.reserve(kWarmUp + count);
    for (int i = 0; i < kWarmUp + count; ++i) {
      frames.push_back(R"(42/table,["echo",{"user_id":"7","token":"t0k3n","n":)" +
                       std::to_string(i) + "}]");
    }
    std::vector<double> samples;
    samples.reserve(count);
    for (int i = 0; i < kWarmUp + count; ++i) {
      const auto start = Clock::now();
      ws.write(asio::buffer(frames[i]));
      read_frame(ws, buffer);
      const auto took = Clock::now() - start;
      if (i >= kWarmUp) samples.push_back(std::chrono::duration<double, std::micro>(took).count());
    }
    ws.close(websocket::close_code::normal);
    std::printf("rtt_median_us %.1f\n", median(samples));
    std::printf("rtt_p99_us %.1f\n", p99(samples));
  } catch (const std::exception& e) {
    fail(e.what());
  }
  return 0;
}
