#pragma once
// The one io_context that every socket of the client runs on. Nothing runs on a thread of its
// own: the engine calls poll() at the start of each frame, so every completion handler, and
// through it every reply and socket event, reaches the system on the main thread in arrival
// order. Tests and tools without an engine call run_for() instead.

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>

namespace net {

class NetContext {
 public:
  NetContext() = default;
  NetContext(const NetContext&) = delete;
  NetContext& operator=(const NetContext&) = delete;

  boost::asio::io_context& io() { return io_; }

  // Runs every handler that is ready now; never blocks.
  void poll() {
    io_.restart();
    io_.poll();
  }

  // Runs handlers for up to `limit`, or until `done` says stop (checked after each handler).
  void run_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    io_.restart();
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      io_.run_one_until(deadline);
      io_.restart();
    }
  }

 private:
  // One thread runs it: the hint lets Asio skip the hand-over between threads (a completion
  // posted from a handler goes straight to this thread's queue). Locking stays on, since the
  // resolver's own thread posts its results here.
  boost::asio::io_context io_{1};
};

}  // namespace net
