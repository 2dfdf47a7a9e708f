#pragma once
// A scripted socket for the system's unit tests. It records every emit and lets the test play
// the server: what the test delivers reaches the handlers on the next NetContext::poll(), that
// is in a later frame, never inside the call.
//
//   net::FakeSocketIo socket(net_context);
//   socket.deliver_connect("abc");
//   socket.deliver_event("rummy_timer", "25");
//   net_context.poll();                // handlers run here, in that order
//   EXPECT_EQ(socket.emits()[0].event, "get-table");

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "net/socket_io.h"

namespace net {

class NetContext;

class FakeSocketIo : public SocketIo {
 public:
  struct Emit {
    std::string event;
    nlohmann::json object;
    bool while_connected = false;  // false: a real socket would have kept it for later
  };

  explicit FakeSocketIo(NetContext& context);
  ~FakeSocketIo() override;

  void on(const std::string& event, Handler handler) override;
  void on_connect(std::function<void()> handler) override;
  void on_disconnect(std::function<void(const std::string&)> handler) override;
  void on_connect_error(std::function<void(const std::string&)> handler) override;
  void emit(const std::string& event, const nlohmann::json& object) override;
  void open() override { ++open_calls_; }
  void close() override;
  bool connected() const override;
  std::string id() const override;

  // The server's side. Each takes effect on the next poll.
  void deliver_event(const std::string& event, const std::string& text);
  void deliver_connect(const std::string& id = "fake-socket-id");
  void deliver_disconnect(const std::string& reason = "transport close");
  void deliver_connect_error(const std::string& message);

  const std::vector<Emit>& emits() const { return emits_; }
  void clear_emits() { emits_.clear(); }
  int open_calls() const { return open_calls_; }
  int close_calls() const { return close_calls_; }

 private:
  struct State;
  void post(std::function<void(State&)> step);

  NetContext& context_;
  // Handlers and link state, shared with the posted steps; a step that runs after the fake is
  // gone finds it marked dead and does nothing.
  std::shared_ptr<State> state_;
  std::vector<Emit> emits_;
  int open_calls_ = 0;
  int close_calls_ = 0;
};

}  // namespace net
