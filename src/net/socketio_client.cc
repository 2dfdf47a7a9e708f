#include "net/socketio_client.h"

#include <openssl/ssl.h>
#include <time.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <charconv>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/log.h"
#include "net/http_read.h"
#include "net/http_url.h"
#include "net/net_context.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using asio::use_awaitable;
using tcp = asio::ip::tcp;

namespace {

// Poll replies and WebSocket messages from the server are not bounded by its maxPayload (one
// reply may carry many queued packets), so the cap is ours: far above any table message.
constexpr std::size_t kReadLimit = 16 * 1024 * 1024;
// Unparsed bytes of a polling reply held at once.
constexpr std::size_t kBufferLimit = 1 << 20;
// Node closes idle keep-alive connections after 5 s; reusing one near that edge risks a reset
// on a request that may already have been delivered.
constexpr auto kIdleReopen = std::chrono::seconds(4);
// How long a leaving session may take to finish its last requests before they are dropped.
constexpr auto kGracefulClose = std::chrono::seconds(3);

struct Endpoint {
  bool tls = false;
  std::string host;
  std::string port;
  std::string host_header;  // host[:port]
};

// The machine's clock. The steady clock stops while the system is suspended, and a heartbeat
// deadline on it would still lie ahead on waking although the server ended the session long
// ago; the boot-time clock runs on through a suspend (and never goes back either).
std::chrono::milliseconds link_now() {
#ifdef CLOCK_BOOTTIME
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) {
    return std::chrono::seconds(ts.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::nanoseconds(ts.tv_nsec));
  }
#endif
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

std::string normalise_namespace(const std::string& nsp) {
  if (nsp.empty()) return "/";
  return nsp.front() == '/' ? nsp : "/" + nsp;
}

// The error's own message, without the source location Boost appends to what().
std::string reason(const std::exception& e) {
  if (const auto* se = dynamic_cast<const boost::system::system_error*>(&e)) {
    return se->code().message();
  }
  return e.what();
}

template <class Stream>
constexpr bool kIsTls = !std::is_same_v<Stream, beast::tcp_stream>;

}  // namespace

// One Engine.IO session's connections: two HTTP lanes (the long poll holds its connection,
// so posts need their own) and the WebSocket.
class SessionBase {
 public:
  virtual ~SessionBase() = default;
  virtual std::uint64_t gen() const = 0;
  virtual void get(std::string target) = 0;
  virtual void post(std::string target, std::string body) = 0;
  virtual void close_polling(bool graceful) = 0;
  virtual void ws_open(std::string target) = 0;
  virtual void ws_send(std::string text) = 0;
  virtual void ws_close(bool graceful) = 0;
  // A newer session takes over: this one's connections are dropped, unless it is being
  // closed gracefully (we left), and then it finishes its last requests on its own.
  virtual void retire() = 0;
};

class SocketIoManager::Impl : public EngineIoTransport, public std::enable_shared_from_this<Impl> {
 public:
  Impl(NetContext& context, const std::string& url, SocketIoOptions options);

  // Runs `fn` on the machine, then hands the events it produced to the handlers.
  template <class Fn>
  void input(Fn&& fn) {
    if (shut_down_) {
      // Gone for the user, but a session that was left may still have its last requests to
      // make; nothing reaches a handler any more.
      if (!machine_.leaving()) return;
      fn(machine_);
      machine_.take_events();
      if (!machine_.leaving()) linger_.cancel();
      return;
    }
    fn(machine_);
    after_input();
  }

  SocketIo& socket(const std::string& nsp);
  void shutdown();
  const SocketIoMachine& machine() const { return machine_; }

  asio::io_context& io() { return context_.io(); }
  const Endpoint& endpoint() const { return *endpoint_; }
  std::shared_ptr<ssl::context> tls() const { return tls_; }
  std::chrono::milliseconds connect_timeout() const { return options_.connect_timeout; }

  // EngineIoTransport
  void poll_get(std::uint64_t gen, const std::string& target) override;
  void poll_post(std::uint64_t gen, const std::string& target, std::string body) override;
  void close_polling(std::uint64_t gen, bool graceful) override;
  void ws_open(std::uint64_t gen, const std::string& target) override;
  void ws_send(std::uint64_t gen, std::string text) override;
  void ws_close(std::uint64_t gen, bool graceful) override;

 private:
  class Socket;

  // The session of `gen`, the current one or one still leaving; null when it is gone.
  std::shared_ptr<SessionBase> find_session(std::uint64_t gen);
  // The same, made when `gen` is newer than the current session.
  std::shared_ptr<SessionBase> session(std::uint64_t gen);
  void after_input();
  void dispatch(const SocketIoEvent& event);
  void reschedule_timer();

  NetContext& context_;
  SocketIoOptions options_;
  std::optional<Endpoint> endpoint_;
  std::shared_ptr<ssl::context> tls_;
  SocketIoMachine machine_;
  std::shared_ptr<SessionBase> session_;
  std::vector<std::weak_ptr<SessionBase>> retired_;  // earlier sessions, while they last
  std::map<std::string, std::unique_ptr<Socket>> sockets_;
  asio::steady_timer timer_;
  asio::steady_timer linger_;  // keeps a shut-down manager until its leaving sessions are done
  std::optional<std::chrono::milliseconds> timer_at_;
  std::uint64_t timer_stamp_ = 0;
  bool dispatching_ = false;
  bool shut_down_ = false;
};

// --- one session's connections, for a plain or a TLS stream ------------------------------------

template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
 public:
  Session(std::weak_ptr<SocketIoManager::Impl> owner, asio::io_context& io, Endpoint endpoint,
          std::shared_ptr<ssl::context> tls, std::chrono::milliseconds connect_timeout,
          std::uint64_t gen)
      : owner_(std::move(owner)),
        io_(io),
        endpoint_(std::move(endpoint)),
        tls_(std::move(tls)),
        connect_timeout_(connect_timeout),
        gen_(gen),
        close_timer_(io) {}

  std::uint64_t gen() const override { return gen_; }

  void get(std::string target) override {
    lanes_[static_cast<int>(Lane::kGet)].busy = true;
    asio::co_spawn(io_, exchange(Lane::kGet, std::move(target), std::nullopt), asio::detached);
  }
  void post(std::string target, std::string body) override {
    lanes_[static_cast<int>(Lane::kPost)].busy = true;
    asio::co_spawn(io_, exchange(Lane::kPost, std::move(target), std::move(body)),
                   asio::detached);
  }

  void close_polling(bool graceful) override {
    if (!graceful) {
      polling_ = Polling::kClosed;
      for (auto& lane : lanes_) drop(lane);
      return;
    }
    if (polling_ == Polling::kOpen) polling_ = Polling::kClosing;
    for (auto& lane : lanes_) {
      if (!lane.busy) drop(lane);
    }
    // After the upgrade the WebSocket carries on: only the polling lanes are given up.
    close_later(/*websocket_too=*/false);
  }

  void retire() override {
    if (polling_ == Polling::kOpen) close_polling(false);
    if (!ws_graceful_) ws_close(false);
  }

  void ws_open(std::string target) override {
    asio::co_spawn(io_, run_websocket(std::move(target)), asio::detached);
  }

  void ws_send(std::string text) override {
    ws_out_.push_back(std::move(text));
    start_writer();
  }

  void ws_close(bool graceful) override {
    ws_closed_ = true;
    ws_graceful_ = ws_graceful_ || graceful;
    if (!ws_ || !ws_ready_ || !graceful) {
      if (ws_) beast::close_socket(beast::get_lowest_layer(*ws_));
      return;
    }
    close_after_writes_ = true;
    start_writer();
    close_later(/*websocket_too=*/true);
  }

 private:
  enum class Lane { kGet = 0, kPost = 1 };
  struct HttpLane {
    std::unique_ptr<Stream> stream;
    std::chrono::steady_clock::time_point last_used{};
    bool busy = false;
  };

  template <class Fn>
  void notify(Fn&& fn) {
    if (auto owner = owner_.lock()) owner->input(std::forward<Fn>(fn));
  }

  static void drop(HttpLane& lane) {
    if (!lane.stream) return;
    beast::get_lowest_layer(*lane.stream).close();
    // With an exchange on the lane only the socket is closed: its pending operation still uses
    // the stream and ends with an error, and the exchange frees it.
    if (!lane.busy) lane.stream.reset();
  }

  // Gives a leaving session's last requests a moment, then drops whatever is left of what
  // was closed. A later call restarts the wait and adds to what it drops.
  void close_later(bool websocket_too) {
    if (websocket_too) drop_ws_later_ = true;
    close_timer_.expires_after(kGracefulClose);
    close_timer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
      if (ec) return;
      self->lingered_ = true;
      for (auto& lane : self->lanes_) drop(lane);
      if (self->drop_ws_later_ && self->ws_) {
        beast::close_socket(beast::get_lowest_layer(*self->ws_));
      }
    });
  }

  std::optional<tcp::endpoint> literal_endpoint() const {
    beast::error_code ec;
    const auto address = asio::ip::make_address(endpoint_.host, ec);
    unsigned short port = 0;
    const auto* end = endpoint_.port.data() + endpoint_.port.size();
    const auto [at, err] = std::from_chars(endpoint_.port.data(), end, port);
    if (ec || err != std::errc() || at != end) return std::nullopt;
    return tcp::endpoint(address, port);
  }

  asio::awaitable<std::unique_ptr<Stream>> connect() {
    std::unique_ptr<Stream> stream;
    if constexpr (kIsTls<Stream>) {
      stream = std::make_unique<Stream>(io_, *tls_);
    } else {
      stream = std::make_unique<Stream>(io_);
    }
    auto& layer = beast::get_lowest_layer(*stream);
    if (const auto literal = literal_endpoint()) {
      // An address literal needs no lookup, and the resolver would run on a thread of its own.
      layer.expires_after(connect_timeout_);
      co_await layer.async_connect(*literal, use_awaitable);
    } else {
      tcp::resolver resolver(io_);
      // Resolved again for every connection, so a moved server is found on the next attempt.
      const auto results = co_await resolver.async_resolve(endpoint_.host, endpoint_.port,
                                                            use_awaitable);
      layer.expires_after(connect_timeout_);
      co_await layer.async_connect(results, use_awaitable);
    }
    // Small frames written back to back (the upgrade packet and what was queued behind it, a
    // pong and an emit) must not wait for the peer's delayed ACK.
    layer.socket().set_option(tcp::no_delay(true));
    if constexpr (kIsTls<Stream>) {
      beast::error_code ec;
      asio::ip::make_address(endpoint_.host, ec);
      // Server name indication is for host names only, never for address literals.
      if (ec && !SSL_set_tlsext_host_name(stream->native_handle(), endpoint_.host.c_str())) {
        throw beast::system_error(
            beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      }
      stream->set_verify_callback(ssl::host_name_verification(endpoint_.host));
      co_await stream->async_handshake(ssl::stream_base::client, use_awaitable);
    }
    // No deadline on reads: a long poll legitimately lasts a ping interval, and the heartbeat
    // watchdog notices a dead link.
    layer.expires_never();
    co_return stream;
  }

  asio::awaitable<void> exchange(Lane which, std::string target, std::optional<std::string> body) {
    auto self = this->shared_from_this();
    HttpLane& lane = lanes_[static_cast<int>(which)];
    int status = 0;
    std::string reply;
    const auto ended = [this] { return polling_ == Polling::kClosed || lingered_; };
    try {
      if (ended()) throw beast::system_error(asio::error::operation_aborted);
      const auto now = std::chrono::steady_clock::now();
      if (lane.stream && now - lane.last_used >= kIdleReopen) lane.stream.reset();
      if (!lane.stream) lane.stream = co_await connect();
      if (ended()) throw beast::system_error(asio::error::operation_aborted);

      http::request<http::string_body> req{body ? http::verb::post : http::verb::get, target, 11};
      req.set(http::field::host, endpoint_.host_header);
      req.keep_alive(true);
      // No Accept-Encoding: the server then never compresses its replies.
      if (body) {
        req.set(http::field::content_type, "text/plain;charset=UTF-8");
        req.body() = std::move(*body);
        req.prepare_payload();
      }
      co_await http::async_write(*lane.stream, req, use_awaitable);
      beast::flat_buffer buffer(kBufferLimit);
      http::response_parser<http::string_body> parser;
      parser.body_limit(kReadLimit);
      if (auto ec = co_await read_http_reply(*lane.stream, buffer, parser)) {
        throw beast::system_error(ec);
      }
      auto res = parser.release();
      status = static_cast<int>(res.result_int());
      reply = std::move(res.body());
      lane.last_used = std::chrono::steady_clock::now();
      if (!res.keep_alive()) lane.stream.reset();
    } catch (const std::exception& e) {
      if (polling_ == Polling::kOpen) {
        engine::log::warning(std::string("Socket.IO: ") + (body ? "POST" : "GET") +
                             " failed: " + reason(e));
      }
      status = 0;
      lane.stream.reset();
    }
    lane.busy = false;
    if (polling_ == Polling::kClosed) {
      drop(lane);
      co_return;
    }
    // While the session is being left its last requests are still reported: the machine
    // makes the next one from the result.
    const auto gen = gen_;
    if (which == Lane::kGet) {
      notify([&](SocketIoMachine& m) { m.on_get_reply(gen, status, reply); });
    } else {
      notify([&](SocketIoMachine& m) { m.on_post_reply(gen, status); });
    }
    // A lane of a session being left closes after its last exchange.
    if (polling_ != Polling::kOpen && !lane.busy) drop(lane);
  }

  asio::awaitable<void> run_websocket(std::string target) {
    auto self = this->shared_from_this();
    const auto gen = gen_;
    try {
      auto stream = co_await connect();
      if (ws_closed_) co_return;
      if constexpr (kIsTls<Stream>) {
        ws_ = std::make_unique<WebSocket>(std::move(*stream));
      } else {
        ws_ = std::make_unique<WebSocket>(stream->release_socket());
      }
      ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
      ws_->read_message_max(kReadLimit);
      co_await ws_->async_handshake(endpoint_.host_header, target, use_awaitable);
      if (ws_closed_) {
        beast::close_socket(beast::get_lowest_layer(*ws_));
        co_return;
      }
      ws_->text(true);  // every frame we send is text
      ws_ready_ = true;
      notify([&](SocketIoMachine& m) { m.on_ws_open(gen); });
      start_writer();
      if (!ws_closed_) read_next();
    } catch (const std::exception& e) {
      ws_ended(reason(e));
    }
  }

  // From here on the WebSocket runs on plain completion handlers: a frame costs one handler
  // each way, and an emit is written from within the call that made it.
  void read_next() {
    ws_->async_read(ws_in_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_read(ec);
    });
  }

  void on_read(beast::error_code ec) {
    if (ws_closed_) return;
    if (ec) {
      ws_ended(ec.message());
      return;
    }
    const auto gen = gen_;
    try {
      // A flat buffer holds the message in one piece: the machine reads it in place.
      const std::string_view data(static_cast<const char*>(ws_in_.data().data()), ws_in_.size());
      if (ws_->got_text()) {
        notify([&](SocketIoMachine& m) { m.on_ws_text(gen, data); });
      } else {
        notify([&](SocketIoMachine& m) { m.on_ws_binary(gen, data); });
      }
    } catch (const std::exception& e) {
      ws_ended(reason(e));
      return;
    }
    ws_in_.consume(ws_in_.size());
    if (!ws_closed_) read_next();
  }

  void ws_ended(const std::string& why) {
    if (ws_closed_) return;
    engine::log::warning("Socket.IO: WebSocket ended: " + why);
    ws_closed_ = true;
    if (ws_) beast::close_socket(beast::get_lowest_layer(*ws_));
    const auto gen = gen_;
    notify([&](SocketIoMachine& m) { m.on_ws_closed(gen); });
  }

  // One write at a time: the frame stays at the front of the queue until it is written.
  void start_writer() {
    if (!ws_ready_ || writing_) return;
    if (!ws_out_.empty()) {
      writing_ = true;
      ws_->async_write(asio::buffer(ws_out_.front()),
                       [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                         self->on_written(ec);
                       });
    } else if (close_after_writes_) {
      close_after_writes_ = false;
      writing_ = true;
      ws_->async_close(websocket::close_code::normal,
                       [self = this->shared_from_this()](beast::error_code ec) {
                         self->writing_ = false;
                         if (ec) beast::close_socket(beast::get_lowest_layer(*self->ws_));
                       });
    }
  }

  void on_written(beast::error_code ec) {
    writing_ = false;
    ws_out_.pop_front();
    if (ec) {
      // The read side reports the end of the connection.
      beast::close_socket(beast::get_lowest_layer(*ws_));
      return;
    }
    start_writer();
  }

  std::weak_ptr<SocketIoManager::Impl> owner_;
  asio::io_context& io_;
  Endpoint endpoint_;
  std::shared_ptr<ssl::context> tls_;
  std::chrono::milliseconds connect_timeout_;
  std::uint64_t gen_;
  asio::steady_timer close_timer_;

  // kClosing: we leave (or the upgrade is done); what the machine still asks goes out, and
  // the lanes close after it. kClosed: the link is dead, nothing more goes out or comes in.
  enum class Polling { kOpen, kClosing, kClosed };
  HttpLane lanes_[2];
  Polling polling_ = Polling::kOpen;
  bool lingered_ = false;  // the graceful close waited long enough: everything is dropped

  // A plain WebSocket runs on the bare socket: its deadlines are the WebSocket's own, and the
  // stream wrapper would only add work to every frame.
  using WebSocket =
      websocket::stream<std::conditional_t<kIsTls<Stream>, Stream, tcp::socket>>;
  std::unique_ptr<WebSocket> ws_;
  beast::flat_buffer ws_in_;
  std::deque<std::string> ws_out_;
  bool ws_ready_ = false;
  bool ws_closed_ = false;
  bool writing_ = false;
  bool close_after_writes_ = false;
  bool ws_graceful_ = false;  // closed with a close frame after its last writes
  bool drop_ws_later_ = false;
};

// --- the socket of one namespace -------------------------------------------------------------

class SocketIoManager::Impl::Socket : public SocketIo {
 public:
  Socket(Impl& impl, std::string nsp) : impl_(impl), nsp_(std::move(nsp)) {}

  void on(const std::string& event, Handler handler) override {
    events_[event].push_back(std::move(handler));
  }
  void on_connect(std::function<void()> handler) override {
    connect_.push_back(std::move(handler));
  }
  void on_disconnect(std::function<void(const std::string&)> handler) override {
    disconnect_.push_back(std::move(handler));
  }
  void on_connect_error(std::function<void(const std::string&)> handler) override {
    connect_error_.push_back(std::move(handler));
  }
  void emit(const std::string& event, const nlohmann::json& object) override {
    impl_.input([&](SocketIoMachine& m) { m.emit(nsp_, event, object); });
  }
  void open() override {
    impl_.input([&](SocketIoMachine& m) { m.join(nsp_); });
  }
  void close() override {
    impl_.input([&](SocketIoMachine& m) { m.leave(nsp_); });
  }
  bool connected() const override { return impl_.machine().connected(nsp_); }
  std::string id() const override { return impl_.machine().socket_id(nsp_); }

  void deliver(const SocketIoEvent& e) {
    using Kind = SocketIoEvent::Kind;
    switch (e.kind) {
      case Kind::kConnect:
        call_all(connect_);
        break;
      case Kind::kDisconnect:
        call_all(disconnect_, e.text);
        break;
      case Kind::kConnectError:
        call_all(connect_error_, e.text);
        break;
      case Kind::kEvent:
        if (const auto it = events_.find(e.name); it != events_.end()) call_all(it->second, e.text);
        break;
    }
  }

 private:
  template <class List, class... Args>
  void call_all(const List& list, const Args&... args) {
    call_handlers(list, [this] { return impl_.shut_down_; }, args...);
  }

  Impl& impl_;
  std::string nsp_;
  std::map<std::string, std::vector<Handler>> events_;
  std::vector<std::function<void()>> connect_;
  std::vector<std::function<void(const std::string&)>> disconnect_;
  std::vector<std::function<void(const std::string&)>> connect_error_;
};

// --- the manager -----------------------------------------------------------------------------

SocketIoManager::Impl::Impl(NetContext& context, const std::string& url, SocketIoOptions options)
    : context_(context),
      options_(options),
      machine_(std::move(options), *this, link_now),
      timer_(context.io()),
      linger_(context.io()) {
  const auto parsed = parse_http_url(url);
  if (!parsed) {
    engine::log::error("Socket.IO: the server address is not an http or https address");
    return;
  }
  Endpoint e;
  e.tls = parsed->tls;
  e.host = parsed->host;
  e.port = parsed->port;
  const bool default_port = parsed->port == (parsed->tls ? "443" : "80");
  const bool v6 = parsed->host.find(':') != std::string::npos;
  e.host_header = (v6 ? "[" + parsed->host + "]" : parsed->host) +
                  (default_port ? "" : ":" + parsed->port);
  endpoint_ = std::move(e);
  if (endpoint_->tls) {
    tls_ = std::make_shared<ssl::context>(ssl::context::tls_client);
    tls_->set_default_verify_paths();
    tls_->set_verify_mode(ssl::verify_peer);
    if (!options_.extra_ca_file.empty()) {
      beast::error_code ec;
      tls_->load_verify_file(options_.extra_ca_file, ec);
      if (ec) engine::log::error("Socket.IO: the extra CA file could not be read");
    }
  }
}

SocketIo& SocketIoManager::Impl::socket(const std::string& nsp) {
  const auto name = normalise_namespace(nsp);
  auto& slot = sockets_[name];
  if (!slot) slot = std::make_unique<Socket>(*this, name);
  return *slot;
}

void SocketIoManager::Impl::shutdown() {
  shut_down_ = true;
  machine_.close();  // the leave and close packets still go out
  machine_.take_events();
  timer_.cancel();
  if (machine_.leaving()) {
    // The last requests of a session left with a POST or its handshake out are made from
    // their results, by the machine: it stays until they are done, and no longer than the
    // transport gives them.
    linger_.expires_after(kGracefulClose + std::chrono::seconds(1));
    linger_.async_wait([self = shared_from_this()](beast::error_code) {});
  }
}

std::shared_ptr<SessionBase> SocketIoManager::Impl::find_session(std::uint64_t gen) {
  if (session_ && session_->gen() == gen) return session_;
  for (const auto& weak : retired_) {
    if (auto s = weak.lock(); s && s->gen() == gen) return s;
  }
  return nullptr;
}

std::shared_ptr<SessionBase> SocketIoManager::Impl::session(std::uint64_t gen) {
  if (auto s = find_session(gen)) return s;
  if (!endpoint_ || (session_ && gen < session_->gen())) return nullptr;
  std::erase_if(retired_, [](const auto& weak) { return weak.expired(); });
  if (session_) {
    session_->retire();
    retired_.push_back(session_);
  }
  if (endpoint_->tls) {
    session_ = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
        weak_from_this(), io(), *endpoint_, tls_, options_.connect_timeout, gen);
  } else {
    session_ = std::make_shared<Session<beast::tcp_stream>>(weak_from_this(), io(), *endpoint_,
                                                            tls_, options_.connect_timeout, gen);
  }
  return session_;
}

void SocketIoManager::Impl::poll_get(std::uint64_t gen, const std::string& target) {
  if (auto s = session(gen)) {
    s->get(target);
    return;
  }
  // No usable address: fail the attempt later, as an unreachable server would.
  asio::post(io(), [weak = weak_from_this(), gen] {
    if (auto self = weak.lock()) {
      self->input([gen](SocketIoMachine& m) { m.on_get_reply(gen, 0, {}); });
    }
  });
}

void SocketIoManager::Impl::poll_post(std::uint64_t gen, const std::string& target,
                                      std::string body) {
  if (auto s = find_session(gen)) s->post(target, std::move(body));
}

void SocketIoManager::Impl::close_polling(std::uint64_t gen, bool graceful) {
  if (auto s = find_session(gen)) s->close_polling(graceful);
}

void SocketIoManager::Impl::ws_open(std::uint64_t gen, const std::string& target) {
  if (auto s = find_session(gen)) s->ws_open(target);
}

void SocketIoManager::Impl::ws_send(std::uint64_t gen, std::string text) {
  if (session_ && session_->gen() == gen) session_->ws_send(std::move(text));
}

void SocketIoManager::Impl::ws_close(std::uint64_t gen, bool graceful) {
  if (auto s = find_session(gen)) s->ws_close(graceful);
}

void SocketIoManager::Impl::after_input() {
  if (!dispatching_) {
    // A handler may destroy the manager; this keeps the machine alive until the loop ends.
    const auto keep = shared_from_this();
    dispatching_ = true;
    while (!shut_down_) {
      auto events = machine_.take_events();
      if (events.empty()) break;
      for (const auto& e : events) {
        if (shut_down_) break;
        dispatch(e);
      }
    }
    dispatching_ = false;
  }
  if (!shut_down_) reschedule_timer();
}

void SocketIoManager::Impl::dispatch(const SocketIoEvent& event) {
  const auto it = sockets_.find(event.nsp);
  if (it != sockets_.end()) it->second->deliver(event);
}

void SocketIoManager::Impl::reschedule_timer() {
  const auto next = machine_.next_deadline();
  if (next == timer_at_) return;
  timer_at_ = next;
  const auto stamp = ++timer_stamp_;
  if (!next) {
    timer_.cancel();
    return;
  }
  // The timer runs on the steady clock, the deadline on the machine's: the wait is what is
  // left of it now. After a suspend the timer fires late, but the first input or emit then
  // judges the deadline on the machine's clock.
  timer_.expires_after(std::max(std::chrono::milliseconds(0), *next - link_now()));
  timer_.async_wait([weak = weak_from_this(), stamp](beast::error_code ec) {
    const auto self = weak.lock();
    if (ec || !self || stamp != self->timer_stamp_) return;
    self->timer_at_.reset();
    self->input([](SocketIoMachine& m) { m.tick(); });
  });
}

SocketIoManager::SocketIoManager(NetContext& context, const std::string& url,
                                 SocketIoOptions options)
    : impl_(std::make_shared<Impl>(context, url, std::move(options))) {}

SocketIoManager::~SocketIoManager() { impl_->shutdown(); }

SocketIo& SocketIoManager::socket(const std::string& nsp) { return impl_->socket(nsp); }

void SocketIoManager::open() {
  impl_->input([](SocketIoMachine& m) { m.open(); });
}

void SocketIoManager::close() {
  impl_->input([](SocketIoMachine& m) { m.close(); });
}

bool SocketIoManager::on_websocket() const { return impl_->machine().on_websocket(); }

namespace {

// The socket and the manager it alone uses, as one owned object.
class OwnSocket final : public SocketIo {
 public:
  OwnSocket(NetContext& context, const std::string& url, const std::string& nsp,
            SocketIoOptions options)
      : manager_(context, url, std::move(options)), socket_(manager_.socket(nsp)) {}

  void on(const std::string& event, Handler handler) override {
    socket_.on(event, std::move(handler));
  }
  void on_connect(std::function<void()> handler) override {
    socket_.on_connect(std::move(handler));
  }
  void on_disconnect(std::function<void(const std::string&)> handler) override {
    socket_.on_disconnect(std::move(handler));
  }
  void on_connect_error(std::function<void(const std::string&)> handler) override {
    socket_.on_connect_error(std::move(handler));
  }
  void emit(const std::string& event, const nlohmann::json& object) override {
    socket_.emit(event, object);
  }
  void open() override { socket_.open(); }
  void close() override { socket_.close(); }
  bool connected() const override { return socket_.connected(); }
  std::string id() const override { return socket_.id(); }

 private:
  SocketIoManager manager_;
  SocketIo& socket_;  // owned by manager_
};

}  // namespace

std::unique_ptr<SocketIo> make_own_socket(NetContext& context, const std::string& url,
                                          const std::string& nsp, SocketIoOptions options) {
  return std::make_unique<OwnSocket>(context, url, nsp, std::move(options));
}

}  // namespace net
