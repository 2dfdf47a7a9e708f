// Our Socket.IO client against testserver/: the time to connect (handshake, upgrade to
// WebSocket, namespace joined) and the emit-to-reply round trip of "echo", one at a time, on the
// WebSocket, next to the native floors of that round trip (socketio_rtt_floor.h) on the same
// server. bench/socketio-rtt runs it next to the reference client and prints the comparison;
// run alone it takes the server address as its argument:
//
//   socketio_rtt_bench http://127.0.0.1:PORT [connects] [round_trips]
//
// The NetContext is run directly until each reply arrives, so no frame pacing is measured. The
// three clients take turns in short blocks, so a change of load on the machine reaches all of
// them alike. Output: one "name value" line per figure, in microseconds.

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
#include "socketio_rtt_floor.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kNamespace[] = "/table";
constexpr int kWarmUp = 200;
constexpr int kBlock = 50;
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

// Our client, joined and upgraded, answering one "echo" at a time.
class Ours {
 public:
  Ours(net::NetContext& context, const std::string& url)
      : context_(context), manager_(context, url), socket_(manager_.socket(kNamespace)) {
    socket_.on("echo", [this](const std::string&) { ++received_; });
    socket_.open();
    context_.run_until([&] { return socket_.connected() && manager_.on_websocket(); },
                       kStepLimit);
    if (!socket_.connected() || !manager_.on_websocket()) fail("connect did not complete");
  }

  double round_trip(int i) {
    const nlohmann::json record = {{"user_id", "7"}, {"token", "t0k3n"}, {"n", i}};
    const int want = received_ + 1;
    const auto start = Clock::now();
    socket_.emit("echo", record);
    context_.run_until([&] { return received_ >= want; }, kStepLimit);
    const auto took = Clock::now() - start;
    if (received_ < want) fail("no echo came back");
    return micros(took);
  }

 private:
  net::NetContext& context_;
  net::SocketIoManager manager_;
  net::SocketIo& socket_;
  int received_ = 0;
};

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
  const auto scheme_end = url.find("://");
  const auto colon = url.rfind(':');
  if (scheme_end == std::string::npos || colon <= scheme_end) fail("want http://HOST:PORT");
  const std::string host = url.substr(scheme_end + 3, colon - scheme_end - 3);
  const std::string port = url.substr(colon + 1);

  net::NetContext context;
  std::vector<double> connect_times;
  for (int i = 0; i < connects + 1; ++i) {
    const double took = connect_once(context, url);
    settle(context);
    if (i > 0) connect_times.push_back(took);  // the first one warms up
  }

  std::vector<double> ours_rtt, floor_rtt, loop_floor_rtt;
  try {
    Ours ours(context, url);
    floor_client::Floor floor(host, port, /*blocking=*/true, kWarmUp + count);
    floor_client::Floor loop_floor(host, port, /*blocking=*/false, kWarmUp + count);
    for (int i = 0; i < kWarmUp; ++i) {
      ours.round_trip(i);
      floor.round_trip(i);
      loop_floor.round_trip(i);
    }
    for (int done = 0, block = 0; done < count; done += kBlock, ++block) {
      const int n = std::min(kBlock, count - done);
      // Each client goes first as often as the others.
      for (int turn = 0; turn < 3; ++turn) {
        for (int k = 0; k < n; ++k) {
          const int i = kWarmUp + done + k;
          switch ((block + turn) % 3) {
            case 0:
              ours_rtt.push_back(ours.round_trip(i));
              break;
            case 1:
              floor_rtt.push_back(floor.round_trip(i));
              break;
            default:
              loop_floor_rtt.push_back(loop_floor.round_trip(i));
          }
        }
      }
    }
  } catch (const std::exception& e) {
    fail(e.what());
  }
  settle(context);

  std::printf("connect_median_us %.1f\n", median(connect_times));
  std::printf("rtt_median_us %.1f\n", median(ours_rtt));
  std::printf("rtt_p99_us %.1f\n", p99(ours_rtt));
  std::printf("floor_rtt_median_us %.1f\n", median(floor_rtt));
  std::printf("floor_rtt_p99_us %.1f\n", p99(floor_rtt));
  std::printf("loop_floor_rtt_median_us %.1f\n", median(loop_floor_rtt));
  std::printf("loop_floor_rtt_p99_us %.1f\n", p99(loop_floor_rtt));
  return 0;
}
