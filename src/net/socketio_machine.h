#pragma once
// The Socket.IO client as a pure state machine: one Engine.IO session at a time (HTTP
// long-polling first, then the upgrade to WebSocket), its heartbeat watchdog, the connect
// time-out, reconnection with backoff, and the namespaces joined over it. Transport
// completions and clock ticks go in; requests and frames go out through EngineIoTransport and
// socket events come out of take_events(). No Asio in here: the glue in socketio_client.cc
// feeds it from real sockets, the unit tests from a recording transport and a manual clock.
//
// Every transport call carries the generation of the session it belongs to. A session that
// ended (closed, timed out, replaced) gets no further input: completions tagged with an old
// generation are dropped here.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/backoff.h"
#include "net/engineio_codec.h"

namespace net {

struct SioPacket;

// What the machine asks of the network. None of these may call back into the machine before
// returning; results arrive later through the on_* methods.
class EngineIoTransport {
 public:
  virtual ~EngineIoTransport() = default;
  // The handshake (no sid in the target) or the next long poll. At most one is in flight.
  virtual void poll_get(std::uint64_t gen, const std::string& target) = 0;
  // At most one is in flight, on a connection of its own.
  virtual void poll_post(std::uint64_t gen, const std::string& target, std::string body) = 0;
  // Ends the polling connections of the session. graceful (we leave, or the upgrade is done):
  // requests in flight finish, and so do the last ones the machine still makes for the
  // session (the rest of what it had to send, its close packet); their results are reported
  // as before. Otherwise everything is dropped at once and nothing more is reported (the link
  // is dead).
  virtual void close_polling(std::uint64_t gen, bool graceful) = 0;
  virtual void ws_open(std::uint64_t gen, const std::string& target) = 0;
  // Frames go out in order, each once the previous one has been written.
  virtual void ws_send(std::uint64_t gen, std::string text) = 0;
  // graceful: a close frame once every frame sent before has been written (we leave);
  // otherwise drop the connection (the link is dead).
  virtual void ws_close(std::uint64_t gen, bool graceful) = 0;
};

struct SocketIoOptions {
  std::string path = "/socket.io/";  // the server matches it with the trailing slash
  std::chrono::milliseconds connect_timeout{20000};
  bool reconnection = true;
  BackoffOptions backoff;
  Backoff::Random random;  // null: a seeded generator
  bool upgrade = true;
  std::chrono::milliseconds probe_timeout{10000};
  std::string extra_ca_file;  // PEM file trusted besides the system store (https only)
};

struct SocketIoEvent {
  enum class Kind { kConnect, kDisconnect, kConnectError, kEvent };
  Kind kind = Kind::kEvent;
  std::string nsp;
  std::string name;  // event name (kEvent only)
  std::string text;  // handler text, disconnect reason, error message, or socket id (kConnect)

  bool operator==(const SocketIoEvent&) const = default;
};

class SocketIoMachine {
 public:
  using Clock = std::function<std::chrono::milliseconds()>;  // monotonic

  enum class State { kClosed, kOpening, kOpen, kWaitingToReconnect };

  SocketIoMachine(SocketIoOptions options, EngineIoTransport& transport, Clock clock);
  ~SocketIoMachine();
  SocketIoMachine(const SocketIoMachine&) = delete;
  SocketIoMachine& operator=(const SocketIoMachine&) = delete;

  // Starts connecting unless a session is open or being opened.
  void open();
  // Leaves every namespace and ends the session; no reconnection follows.
  void close();

  // Joins `nsp` (sent once the engine is open) and opens the engine if needed.
  void join(const std::string& nsp);
  // Leaves `nsp`; the engine closes when no namespace is left.
  void leave(const std::string& nsp);
  // Sends [event, arg] on `nsp`, or keeps it until the namespace is next connected.
  // False (and an error line in the log) when the emit is refused: a reserved name, text that
  // is not UTF-8, or a packet larger than the server accepts.
  bool emit(const std::string& nsp, const std::string& event, const nlohmann::json& arg);

  bool connected(const std::string& nsp) const;
  std::string socket_id(const std::string& nsp) const;  // empty unless connected

  // Transport results. status 0 means the request failed before any reply.
  void on_get_reply(std::uint64_t gen, int status, std::string_view body);
  void on_post_reply(std::uint64_t gen, int status);
  void on_ws_open(std::uint64_t gen);
  void on_ws_text(std::uint64_t gen, std::string_view text);
  void on_ws_binary(std::uint64_t gen, std::string_view bytes);
  void on_ws_closed(std::uint64_t gen);

  // Runs the time-outs that are due.
  void tick();
  // The earliest time at which tick() has work, if any.
  std::optional<std::chrono::milliseconds> next_deadline() const;

  std::vector<SocketIoEvent> take_events();

  State state() const { return state_; }
  bool on_websocket() const { return websocket_; }
  std::uint64_t generation() const { return gen_; }
  // A session that was left still has its last requests to make (the rest of what was queued
  // behind a POST in flight, the close packet, or the close of a session whose handshake was
  // out): their results must still come in through on_get_reply and on_post_reply.
  bool leaving() const { return !leaving_.empty(); }

 private:
  enum class Probe { kNone, kOpening, kProbing, kPausing, kFailed };

  struct Namespace {
    bool active = false;        // joined by the user and not ended by the server
    bool connect_sent = false;  // CONNECT sent in this session
    bool connected = false;
    std::string sid;
    std::vector<std::string> buffer;  // Engine.IO packets waiting for the next connect
  };

  // An ended session whose last requests are still to be made.
  struct Leaving {
    std::uint64_t gen = 0;
    std::string sid;               // empty while its handshake is out
    std::vector<std::string> out;  // Engine.IO packets still to post, the close packet last
    bool post_in_flight = false;
  };

  std::string polling_target(const std::string& sid);
  std::string websocket_target() const;
  bool current(std::uint64_t gen) const { return gen == gen_ && state_ != State::kClosed; }

  bool expired_on_input();
  void start_attempt();
  void abandon_attempt();
  // At most kMaxLeaving are kept; the oldest goes first.
  void remember_leaving(Leaving l);
  void forget_leaving(std::uint64_t gen);
  Leaving* find_leaving(std::uint64_t gen);
  void post_leaving(Leaving& l);
  void leaving_get_reply(Leaving& l, int status, std::string_view body);
  void leaving_post_reply(std::uint64_t gen, int status);
  void attempt_failed(const std::string& message);
  void handle_open(const EioPacket& packet);
  void lost(const std::string& reason);
  void end_session(bool graceful);
  void schedule_reconnect();
  void close_if_unused();

  void handle_packet(const EioPacket& packet);
  void handle_message(std::string_view text);
  void handle_socket_packet(SioPacket& packet);
  void send_connect(const std::string& nsp, Namespace& ns);
  void send(std::string packet);
  void send_all(std::vector<std::string> packets);
  void queue_for_close(std::string packet);
  std::string take_batch(std::vector<std::string>& out) const;
  void flush_polling();
  void next_get();

  bool probing() const;
  void release_poll();
  void probe_failed();
  void finish_upgrade_if_ready();

  void push(SocketIoEvent::Kind kind, const std::string& nsp, std::string name, std::string text);

  SocketIoOptions options_;
  EngineIoTransport& transport_;
  Clock clock_;
  Backoff backoff_;
  std::map<std::string, Namespace> namespaces_;
  std::vector<SocketIoEvent> events_;

  State state_ = State::kClosed;
  std::uint64_t gen_ = 0;
  std::uint64_t cache_buster_ = 0;
  std::string sid_;
  std::int64_t ping_window_ms_ = 45000;
  std::int64_t max_payload_ = 1000000;
  bool websocket_allowed_ = false;

  bool websocket_ = false;  // the WebSocket is the transport
  bool get_in_flight_ = false;
  bool post_in_flight_ = false;
  bool paused_ = false;  // polling paused for the upgrade
  bool poll_held_ = false;  // the next GET waits a moment for the probe (see on_get_reply)
  Probe probe_ = Probe::kNone;
  std::vector<std::string> out_;  // Engine.IO packets waiting for the next POST (or the switch)
  std::vector<Leaving> leaving_;

  // Binary attachments still to come after a binary packet; they are skipped.
  int attachments_missing_ = 0;

  std::chrono::milliseconds connect_deadline_{};
  std::chrono::milliseconds ping_deadline_{};
  std::chrono::milliseconds probe_deadline_{};
  std::chrono::milliseconds poll_hold_{};
  std::chrono::milliseconds poll_hold_until_{};
  std::chrono::milliseconds reconnect_at_{};
};

}  // namespace net
