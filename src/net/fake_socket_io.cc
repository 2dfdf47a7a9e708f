/*
 * Keeps handlers and link state in a shared State and plays the server by posting steps to the
 * context's io_context. Each deliver_ call copies its arguments into a step, since they may be
 * gone when the poll runs it. Steps that change the link set the flag before calling handlers, so
 * a handler sees the new state. Calls from the client's side, such as emit() and close(), act at
 * once.
 */
#include "net/fake_socket_io.h"

#include <boost/asio/post.hpp>
#include <map>

#include "engine/log.h"
#include "net/net_context.h"

namespace net {

struct FakeSocketIo::State {
  bool alive = true;
  bool connected = false;
  std::string id;
  std::map<std::string, std::vector<Handler>> events;
  std::vector<std::function<void()>> connect;
  std::vector<std::function<void(const std::string&)>> disconnect;
  std::vector<std::function<void(const std::string&)>> connect_error;
};

namespace {

template <class List, class... Args>
void call_all(const List& list, const Args&... args) {
  call_handlers(list, [] { return false; }, args...);
}

}  // namespace

FakeSocketIo::FakeSocketIo(NetContext& context)
    : context_(context), state_(std::make_shared<State>()) {}

FakeSocketIo::~FakeSocketIo() { state_->alive = false; }

void FakeSocketIo::on(const std::string& event, Handler handler) {
  state_->events[event].push_back(std::move(handler));
}
void FakeSocketIo::on_connect(std::function<void()> handler) {
  state_->connect.push_back(std::move(handler));
}
void FakeSocketIo::on_disconnect(std::function<void(const std::string&)> handler) {
  state_->disconnect.push_back(std::move(handler));
}
void FakeSocketIo::on_connect_error(std::function<void(const std::string&)> handler) {
  state_->connect_error.push_back(std::move(handler));
}

void FakeSocketIo::emit(const std::string& event, const nlohmann::json& object) {
  emits_.push_back({event, object, state_->connected});
}

// Only clears the link flag: the disconnect handlers do not run unless the test also calls
// deliver_disconnect().
void FakeSocketIo::close() {
  ++close_calls_;
  state_->connected = false;
}

bool FakeSocketIo::connected() const { return state_->connected; }
std::string FakeSocketIo::id() const { return state_->connected ? state_->id : std::string(); }

void FakeSocketIo::post(std::function<void(State&)> step) {
  // Captures the shared state and not `this`, so the alive test can still be read after the
  // destructor has run.
  boost::asio::post(context_.io(), [state = state_, step = std::move(step)] {
    if (state->alive) step(*state);
  });
}

void FakeSocketIo::deliver_event(const std::string& event, const std::string& text) {
  post([event, text](State& s) {
    // Looked up when the step runs, so a handler added between deliver_event() and the poll still
    // gets the text; an event without handlers is dropped.
    const auto it = s.events.find(event);
    if (it != s.events.end()) call_all(it->second, text);
  });
}

void FakeSocketIo::deliver_connect(const std::string& id) {
  post([id](State& s) {
    s.connected = true;
    s.id = id;
    call_all(s.connect);
  });
}

void FakeSocketIo::deliver_disconnect(const std::string& reason) {
  post([reason](State& s) {
    s.connected = false;
    call_all(s.disconnect, reason);
  });
}

void FakeSocketIo::deliver_connect_error(const std::string& message) {
  post([message](State& s) {
    s.connected = false;
    call_all(s.connect_error, message);
  });
}

}  // namespace net
