/*
 * Runs each HTTP request as one coroutine on the shared io_context: lookup, connect, optional TLS
 * handshake, send, receive. start() checks the request, fills an Exchange and spawns
 * run_exchange(), which passes whatever exchange_steps() returns to finish(), the one place that
 * calls the callback. Cancelling clears the callback and aborts the pending operation, so the
 * coroutine wakes, sees the flag and unwinds without reporting. A refused request skips the
 * coroutine but still reports through finish(), from a posted handler.
 */
#include "net/http_beast_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <exception>

#include "engine/log.h"
#include "net/http_read.h"
#include "net/http_url.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// One request from lookup to the last byte of the reply. The coroutine holds it alive; the
// handle and the client hold it weakly, only to cancel it.
struct Exchange : std::enable_shared_from_this<Exchange> {
  explicit Exchange(asio::io_context& io) : resolver(io), lookup_timer(io) {}

  tcp::resolver resolver;
  // The resolver has no time-out of its own: this timer cancels a lookup that hangs.
  asio::steady_timer lookup_timer;
  bool lookup_timed_out = false;
  std::shared_ptr<ssl::context> tls;  // declared before the streams: it must outlive them
  std::unique_ptr<beast::tcp_stream> plain;
  std::unique_ptr<beast::ssl_stream<beast::tcp_stream>> secure;
  HttpUrl url;
  http::request<http::string_body> request;
  std::chrono::milliseconds connect_timeout{0};
  std::chrono::milliseconds idle_timeout{0};
  std::optional<std::chrono::milliseconds> total_timeout;
  HttpClient::Done done;
  bool cancelled = false;

  // Needs one of the two streams to exist; start() creates exactly one, for refused requests too.
  beast::tcp_stream& socket() { return secure ? beast::get_lowest_layer(*secure) : *plain; }

  void cancel() {
    if (cancelled) return;
    cancelled = true;
    // Releases whatever the callback captured now, without waiting for the coroutine to unwind.
    done = nullptr;
    resolver.cancel();
    lookup_timer.cancel();
    socket().cancel();
  }
};

HttpResult failure(HttpOutcome outcome, std::string error) {
  return http_failure(outcome, std::move(error));
}

HttpResult failure(HttpOutcome outcome, const char* stage, const beast::error_code& ec) {
  return http_failure(outcome, stage, ec);
}

// Closes the connection and reports at most once. It can run twice for one exchange: when the
// lookup timer has already reported, the coroutine's own call later finds `done` empty and
// returns.
void finish(Exchange& x, HttpResult result) {
  x.socket().close();
  if (x.cancelled || !x.done) return;
  // Moved to a local first, so a callback that cancels its own handle clears only the empty member
  // and not the function that is running.
  HttpClient::Done done = std::move(x.done);
  x.done = nullptr;
  done(std::move(result));
}

// The server's name (or IP address) must match its certificate; names also go out as SNI.
bool prepare_tls(Exchange& x) {
  SSL* ssl = x.secure->native_handle();
  boost::system::error_code ec;
  // Used only as a test: an error means the host is a name, not an IP address. The address form is
  // matched against the certificate's IP entries and sends no SNI.
  asio::ip::make_address(x.url.host, ec);
  if (!ec) return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), x.url.host.c_str()) == 1;
  return SSL_set_tlsext_host_name(ssl, x.url.host.c_str()) == 1 &&
         SSL_set1_host(ssl, x.url.host.c_str()) == 1;
}

// `limit` from now, but never past the deadline of the whole exchange.
Clock::time_point step_deadline(std::chrono::milliseconds limit,
                                const std::optional<Clock::time_point>& total_deadline) {
  // With a 30 s limit and 5 s left until the total deadline, the result is 5 s from now; with no
  // total deadline it is the full 30 s.
  const Clock::time_point at = Clock::now() + limit;
  return total_deadline && *total_deadline < at ? *total_deadline : at;
}

// Sends the request and reads the reply. The idle time-out is armed again before every write
// and every read, so it measures the silence between bytes and not the length of the exchange.
template <class Stream>
asio::awaitable<HttpResult> send_and_receive(Stream& stream, Exchange& x,
                                             std::optional<Clock::time_point> total_deadline) {
  beast::error_code ec;
  beast::tcp_stream& socket = x.socket();
  const auto arm = [&socket, idle = x.idle_timeout, total_deadline] {
    socket.expires_at(step_deadline(idle, total_deadline));
  };
  // The serializer refers to x.request and does not copy it, so the request must stay unchanged
  // until the loop ends.
  http::request_serializer<http::string_body> serializer(x.request);
  // One pass may send only part of the request. Writing in pieces is what lets arm() restart the
  // idle time-out whenever some bytes have gone out.
  while (!serializer.is_done()) {
    arm();
    co_await http::async_write_some(stream, serializer,
                                    asio::redirect_error(asio::use_awaitable, ec));
    // Tested before `ec`, because a cancel also shows up as an error. The empty result is a
    // placeholder that finish() drops.
    if (x.cancelled) co_return HttpResult{};
    if (ec) co_return failure(HttpOutcome::kConnectionError, "send", ec);
  }

  HttpResult r = co_await receive_http_reply(stream, arm);
  if (x.cancelled) co_return HttpResult{};
  co_return r;
}

asio::awaitable<HttpResult> exchange_steps(Exchange& x) {
  beast::error_code ec;
  const Clock::time_point start = Clock::now();
  std::optional<Clock::time_point> total_deadline;
  if (x.total_timeout) total_deadline = start + *x.total_timeout;
  // One fixed point in time shared by lookup, connect and handshake: with a 10 s time-out, a
  // lookup that takes 4 s leaves 6 s for the other two together.
  Clock::time_point connect_deadline = start + x.connect_timeout;
  if (total_deadline && *total_deadline < connect_deadline) connect_deadline = *total_deadline;

  // Look the host up, within the connect time-out.
  x.lookup_timer.expires_at(connect_deadline);
  // Holds the exchange weakly, so a waiting timer does not prolong its life.
  x.lookup_timer.async_wait([weak = x.weak_from_this()](const beast::error_code& timer_ec) {
    if (timer_ec) return;  // cancelled: the lookup ended first
    if (auto alive = weak.lock()) {
      alive->lookup_timed_out = true;
      alive->resolver.cancel();
      // A lookup stuck inside the system's resolver ends only when that returns: the result
      // goes now, and whatever the lookup finds later is dropped.
      finish(*alive, failure(HttpOutcome::kConnectionError, "resolve: timed out"));
    }
  });
  tcp::resolver::results_type endpoints = co_await x.resolver.async_resolve(
      x.url.host, x.url.port, asio::redirect_error(asio::use_awaitable, ec));
  x.lookup_timer.cancel();
  if (x.cancelled) co_return HttpResult{};
  // Reached when the cancelled lookup finally returns. The timer has already reported the
  // time-out, so this result goes nowhere; returning here keeps the coroutine from connecting.
  if (x.lookup_timed_out) co_return failure(HttpOutcome::kConnectionError, "resolve: timed out");
  if (ec) co_return failure(HttpOutcome::kConnectionError, "resolve", ec);

  // Connect, within the connect time-out.
  beast::tcp_stream& socket = x.socket();
  // Set once and not renewed before the handshake, which therefore runs under the same deadline.
  socket.expires_at(connect_deadline);
  co_await socket.async_connect(endpoints, asio::redirect_error(asio::use_awaitable, ec));
  if (x.cancelled) co_return HttpResult{};
  if (ec) co_return failure(HttpOutcome::kConnectionError, "connect", ec);

  // TLS handshake with certificate checks, within the same time-out.
  if (x.secure) {
    // Must come before the handshake: SNI goes out in its first message, and the expected name or
    // address is checked while it runs.
    if (!prepare_tls(x)) {
      co_return failure(HttpOutcome::kConnectionError, "TLS setup: bad host name");
    }
    co_await x.secure->async_handshake(ssl::stream_base::client,
                                       asio::redirect_error(asio::use_awaitable, ec));
    if (x.cancelled) co_return HttpResult{};
    if (ec) co_return failure(HttpOutcome::kConnectionError, "TLS handshake", ec);
  }

  if (x.secure) co_return co_await send_and_receive(*x.secure, x, total_deadline);
  co_return co_await send_and_receive(socket, x, total_deadline);
}

// Takes the shared pointer by value, so the coroutine frame owns the exchange and the references
// handed to the inner coroutines stay valid. finish() stands outside the try block: an exception
// from the callback is not turned into a second result but goes to the completion handler given to
// co_spawn.
asio::awaitable<void> run_exchange(std::shared_ptr<Exchange> x) {
  HttpResult result;
  try {
    result = co_await exchange_steps(*x);
  } catch (const std::exception& e) {
    result = failure(HttpOutcome::kConnectionError, std::string("internal: ") + e.what());
  }
  finish(*x, std::move(result));
}

// Header names are tokens; values must not carry line breaks, which would forge headers.
bool valid_header(const Header& h) {
  if (h.name.empty()) return false;
  for (char c : h.name) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses control characters, space, DEL and every byte from 0x80 up, then the separators that
    // HTTP does not allow in a token.
    if (u <= 0x20 || u >= 0x7F || std::string_view("()<>@,;:\\\"/[]?={}").find(c) !=
                                      std::string_view::npos) {
      return false;
    }
  }
  for (char c : h.value) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// A colon in the host marks an IPv6 address, which needs brackets to keep it apart from the port:
// "::1" with port "8080" gives "[::1]:8080". The scheme's default port is left out, so
// "example.com" with TLS and "443" stays "example.com".
std::string host_header(const HttpUrl& url) {
  std::string host = url.host.find(':') == std::string::npos ? url.host : "[" + url.host + "]";
  const bool default_port = url.port == (url.tls ? "443" : "80");
  return default_port ? host : host + ":" + url.port;
}

}  // namespace

struct BeastHttpClient::Impl {
  Impl(NetContext& n, HttpOptions o) : net(n), options(std::move(o)) {}

  HttpHandle start(std::string url, http::verb verb, std::string body,
                   std::vector<Header> headers, Done done);

  NetContext& net;
  HttpOptions options;
  std::shared_ptr<ssl::context> tls;
  std::string tls_error;
  // Weak, so the list does not keep finished exchanges alive; the destructor uses it to cancel the
  // rest.
  std::vector<std::weak_ptr<Exchange>> live;
};

HttpHandle BeastHttpClient::Impl::start(std::string url, http::verb verb, std::string body,
                                        std::vector<Header> headers, Done done) {
  asio::io_context& io = net.io();
  auto x = std::make_shared<Exchange>(io);
  x->done = std::move(done);
  x->connect_timeout = options.connect_timeout;
  x->idle_timeout = options.idle_timeout;
  x->total_timeout = options.total_timeout;

  std::optional<HttpResult> refused;
  std::optional<HttpUrl> parsed = parse_http_url(url);
  if (!parsed) {
    refused = failure(HttpOutcome::kConnectionError, "malformed address");
  } else if (!parsed->tls && !options.allow_plain_http) {
    refused = failure(HttpOutcome::kConnectionError, "plain http is not allowed");
  } else if (parsed->tls && !tls_error.empty()) {
    // Also protects the use of *tls below, which is null when the context could not be created.
    refused = failure(HttpOutcome::kConnectionError, tls_error);
  } else {
    for (const Header& h : headers) {
      if (!valid_header(h)) refused = failure(HttpOutcome::kConnectionError, "invalid header");
    }
  }

  if (refused) {
    // Never connected; it is there so that socket() has a stream for finish() and cancel() to use.
    x->plain = std::make_unique<beast::tcp_stream>(io);
  } else {
    x->url = std::move(*parsed);
    if (x->url.tls) {
      // A share of the context, so an exchange still unwinding after the client is destroyed keeps
      // it.
      x->tls = tls;
      x->secure = std::make_unique<beast::ssl_stream<beast::tcp_stream>>(io, *tls);
    } else {
      x->plain = std::make_unique<beast::tcp_stream>(io);
    }
    x->request = http::request<http::string_body>(verb, x->url.target, 11);
    x->request.set(http::field::host, host_header(x->url));
    x->request.set(http::field::user_agent, "rummy-client");
    x->request.set(http::field::connection, "close");
    // set() replaces a field of the same name, so a caller's header overrides the three above, and
    // of two with one name the last wins. Content-Type is set afterwards and overrides the
    // caller's in a POST.
    for (const Header& h : headers) x->request.set(h.name, h.value);
    if (verb == http::verb::post) {
      x->request.set(http::field::content_type, "application/x-www-form-urlencoded");
      x->request.body() = std::move(body);
    }
    // Derives Content-Length from the body, so it must follow the body's assignment.
    x->request.prepare_payload();
  }

  // Drops finished exchanges at each start, which keeps the list from growing with the number of
  // requests made.
  std::erase_if(live, [](const std::weak_ptr<Exchange>& w) { return w.expired(); });
  live.push_back(x);
  std::weak_ptr<Exchange> weak = x;
  if (refused) {
    // Never call back from inside start: the caller is not waiting yet.
    asio::post(io, [x, r = std::move(*refused)]() mutable {
      try {
        finish(*x, std::move(r));
      } catch (const std::exception& e) {
        engine::log::error(std::string("http: result handler failed: ") + e.what());
      }
    });
  } else {
    // An exception thrown by the result callback ends up in this handler and is logged, so it does
    // not escape into the poll.
    asio::co_spawn(io, run_exchange(x), [](std::exception_ptr e) {
      if (!e) return;
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        engine::log::error(std::string("http: result handler failed: ") + ex.what());
      } catch (...) {
        engine::log::error("http: result handler failed");
      }
    });
  }
  // The weak pointer makes a late cancel harmless: once the exchange is gone, lock() gives null
  // and nothing happens.
  return HttpHandle([weak] {
    if (auto alive = weak.lock()) alive->cancel();
  });
}

// Does not throw when TLS setup fails. The reason is kept in tls_error, start() refuses https
// requests with it, and plain http, where allowed, still works.
BeastHttpClient::BeastHttpClient(NetContext& net, HttpOptions options)
    : impl_(std::make_unique<Impl>(net, std::move(options))) {
  try {
    impl_->tls = std::make_shared<ssl::context>(ssl::context::tls_client);
  } catch (const std::exception& e) {
    impl_->tls_error = std::string("TLS setup: ") + e.what();
    return;
  }
  beast::error_code ec;
  impl_->tls->set_verify_mode(ssl::verify_peer, ec);
  // Runs only if the previous call succeeded, since it would overwrite that error in `ec`.
  if (!ec) impl_->tls->set_default_verify_paths(ec);
  if (ec) {
    impl_->tls_error = "TLS setup: " + ec.message();
    return;
  }
  if (!impl_->options.extra_ca_file.empty()) {
    impl_->tls->load_verify_file(impl_->options.extra_ca_file, ec);
    if (ec) impl_->tls_error = "TLS setup: extra CA file: " + ec.message();
  }
}

BeastHttpClient::~BeastHttpClient() {
  // Cancelled exchanges may outlive the client until their operations complete. They hold their
  // own time-outs and TLS share, so they do not read Impl again.
  for (const std::weak_ptr<Exchange>& w : impl_->live) {
    if (auto x = w.lock()) x->cancel();
  }
}

HttpHandle BeastHttpClient::start_post_form(std::string url, FormFields fields,
                                            std::vector<Header> headers, Done done) {
  return impl_->start(std::move(url), http::verb::post, form_encode(fields), std::move(headers),
                      std::move(done));
}

HttpHandle BeastHttpClient::start_get(std::string url, Done done) {
  return impl_->start(std::move(url), http::verb::get, std::string(), {}, std::move(done));
}

const std::string& BeastHttpClient::tls_setup_error() const { return impl_->tls_error; }

}  // namespace net
