#pragma once
// One Socket.IO socket (one namespace on one server), as the table connection sees it. The
// real one (SocketIoManager::socket in net/socketio_client.h) and the fake for unit tests
// (net/fake_socket_io.h) both sit behind it.
//
//   socket.on_connect([this] { emit_get_table(); });      // runs again after every reconnection
//   socket.open();
//   socket.on("rummy_timer", [this](const std::string& text) { seconds_ = text; });
//   socket.emit("get-table", {{"user_id", id}, {"token", token}});
//
// Handlers run on the main thread, during NetContext::poll(), in arrival order; registering
// them right after open() is safe. A handler receives the event's first argument as text: a
// string as its raw value, anything else as compact JSON, no argument as an empty text. A
// throwing handler is logged and the link goes on. Emits made while not connected are kept
// and sent after the next connect, before the connect handlers run.

#include <exception>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/log.h"

namespace net {

// Calls every handler of `list` with `args`, over a copy (a handler may register another while
// it runs), until `stop()` says the socket has gone. A throwing handler is logged and the rest
// still run.
template <class List, class Stop, class... Args>
void call_handlers(const List& list, const Stop& stop, const Args&... args) {
  const auto copy = list;
  for (const auto& handler : copy) {
    if (stop()) return;
    try {
      handler(args...);
    } catch (const std::exception& e) {
      engine::log::error(std::string("Socket.IO handler failed: ") + e.what());
    } catch (...) {
      engine::log::error("Socket.IO handler failed");
    }
  }
}

class SocketIo {
 public:
  using Handler = std::function<void(const std::string& text)>;

  virtual ~SocketIo() = default;

  // Several handlers may share an event name; they run in the order they were added.
  virtual void on(const std::string& event, Handler handler) = 0;
  virtual void on_connect(std::function<void()> handler) = 0;
  // The reason: "transport close", "transport error", "ping timeout", "parse error",
  // "io server disconnect" (no reconnection follows) or "io client disconnect".
  virtual void on_disconnect(std::function<void(const std::string& reason)> handler) = 0;
  // The server's refusal message (no reconnection follows), or "timeout", "xhr poll error"
  // for a failed attempt (the next one follows after the backoff delay).
  virtual void on_connect_error(std::function<void(const std::string& message)> handler) = 0;

  // Sends [event, object]. Failures (a reserved name, invalid UTF-8, too large) are logged.
  virtual void emit(const std::string& event, const nlohmann::json& object) = 0;

  virtual void open() = 0;
  virtual void close() = 0;
  virtual bool connected() const = 0;
  // The socket id from the server's connect reply; empty while not connected.
  virtual std::string id() const = 0;
};

}  // namespace net
