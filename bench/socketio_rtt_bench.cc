// Our Socket.IO client against testserver/: the time to connect (handshake, upgrade to
// WebSocket, namespace joined) and the emit-to-reply round trip of "echo", one at a time, on the
// WebSocket. bench/socketio-rtt runs it next to the reference client and prints the comparison;
// run alone it takes the server address as its argument:
//
//   socketio_rtt_bench http://127.0.0.1:PORT [connects] [round_trips]
//
// The NetContext is run directly until each reply arrives, so no frame pacing is measured.
// Output: one "name value" line per figure, in microseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "net/net_context.h"
#include "net/socketio_client.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kNamespace[] = "/table";
constexpr int kWarmUp = 200;
constexpr auto kStepLimit = std::chrono::milliseconds(5000);

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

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

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "socketio_rtt_bench: %s\n", what);
  std::exit(1);
}

// Lets closing sessions finish their close handshakes before the next measurement.
void settle(net::NetContext& context) {
  context.run_until([] { return false; }, std::chrono::milliseconds(20));
}

// open() until the namespace is joined with the upgrade done.
double connect_once(net::NetContext& context, const std::string& url) {
  net::SocketIoManager manager(context, url);
  net::SocketIo& socket = manager.socket(kNamespace);
  const auto start = Clock::now();
  socket.open();
  context.run_until([&] { return socket.connected() && manager.on_websocket(); }, kStepLimit);
  const auto took = Clock::now() - start;
  if (!socket.connected() || !manager.on_websocket()) fail("connect did not complete");
  return micros(took);
}

std::vector<double> round_trips(net::NetContext& context, const std::string& url, int count) {
  net::SocketIoManager manager(context, url);
  net::SocketIo& socket = manager.socket(kNamespace);
  int received = 0;
  socket.on("echo", [&](const std::string&) { ++received; });
  socket.open();
  context.run_until([&] { return socket.connected() && manager.on_websocket(); }, kStepLimit);
  if (!socket.connected() || !manager.on_websocket()) fail("connect did not complete");

  std::vector<double> samples;
  samples.reserve(count);
  for (int i = 0; i < kWarmUp + count; ++i) {
    const nlohmann::json record = {{"user_id", "7"}, {"token", "t0k3n"}, {"n", i}};
    const int want = received + 1;
    const auto start = Clock::now();
    socket.emit("echo", record);
    context.run_until([&] { return received >= want; }, kStepLimit);
    const auto took = Clock::now() - start;
    if (received < want) fail("no echo came back");
    if (i >= kWarmUp) samples.push_back(micros(took));
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s http://127.0.0.1:PORT [connects] [round_trips]\n", argv[0]);
    return 2;
  }
  const std::string url = argv[1];
  const int connects = argc > 2 ? std::atoi(argv[2]) : 20;
  const int count = argc > 3 ? std::atoi(argv[3]) : 2000;
  if (connects < 1 || count < 1) fail("counts must be positive");

  net::NetContext context;
  std::vector<double> connect_times;
  for (int i = 0; i < connects + 1; ++i) {
    const double took = connect_once(context, url);
    settle(context);
    if (i > 0) connect_times.push_back(took);  // the first one warms up
  }
  const auto rtt = round_trips(context, url, count);
  settle(context);

  std::printf("connect_median_us %.1f\n", median(connect_times));
  std::printf("rtt_median_us %.1f\n", median(rtt));
  std::printf("rtt_p99_us %.1f\n", p99(rtt));
  return 0;
}
