#pragma once
// The REST and picture transfers, as the system's timed steps see them. A request is started
// now and its result arrives in a later frame, on the main thread:
//
//   engine::Task<> Login::post() {
//     net::FormFields fields = {{"mobile", mobile_}, {"password", password_}};
//     std::vector<net::Header> headers = {{"Token", token_login_}};
//     // (no braced lists inside a co_await expression: g++ 12 miscompiles them)
//     net::HttpResult r = co_await http_->post_form(base_ + "api/User/login",
//                                                   std::move(fields), std::move(headers));
//     if (!r.ok()) { engine::log::debug("Error: " + r.error); co_return; }
//     auto reply = net::json_read_lenient<newLogInOutputs>(r.body);
//     ...
//   }
//
// When the awaiting step stops first, the request is cancelled and its result dropped.
// Two implementations: BeastHttpClient (real sockets) and FakeHttpClient (scripted, for the
// system's unit tests). Neither ever calls back synchronously from inside a start_ call.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/task.h"
#include "net/form_encoding.h"

namespace net {

enum class HttpOutcome {
  kSuccess,
  kConnectionError,      // bad address, DNS, refused, TLS, time-out, connection lost
  kProtocolError,        // the server answered with a status outside 200..299
  kDataProcessingError,  // the reply could not be read as HTTP (malformed, too large, cut)
};

// "Success", "ConnectionError", "ProtocolError", "DataProcessingError": the names a form shows.
const char* outcome_name(HttpOutcome outcome);

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::kConnectionError;
  int status = 0;      // the HTTP status, 0 when no reply was read
  std::string body;    // the reply body (bytes for pictures); also kept for a protocol error
  std::string error;   // empty on success; never holds header or field values

  bool ok() const { return outcome == HttpOutcome::kSuccess; }
};

struct Header {
  std::string name;
  std::string value;
};

// A started request. cancel() makes sure its callback never runs; it is safe to call at any
// time, more than once, or after the result arrived. An empty handle does nothing.
class HttpHandle {
 public:
  HttpHandle() = default;
  explicit HttpHandle(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  void cancel() {
    if (auto fn = std::exchange(cancel_, nullptr)) fn();
  }

 private:
  std::function<void()> cancel_;
};

class HttpClient {
 public:
  using Done = std::function<void(HttpResult)>;

  virtual ~HttpClient() = default;

  // The callback layer. `done` runs once, from NetContext::poll(), unless cancelled first.
  virtual HttpHandle start_post_form(std::string url, FormFields fields,
                                     std::vector<Header> headers, Done done) = 0;
  virtual HttpHandle start_get(std::string url, Done done) = 0;

  // The same requests for a timed step to co_await. Dropping the Completion (the step
  // stopped) cancels the request.
  engine::Completion<HttpResult> post_form(std::string url, FormFields fields,
                                           std::vector<Header> headers = {});
  engine::Completion<HttpResult> get(std::string url);
};

}  // namespace net
