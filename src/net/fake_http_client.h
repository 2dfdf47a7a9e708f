#pragma once
// An HttpClient without sockets, for the system's unit tests. Replies are scripted by path
// and every request is recorded. A result is handed over on a later NetContext::poll() (the
// engine's next frame), never from inside the start call, as a real transfer would be:
//
//   net::FakeHttpClient http(net);
//   http.reply("/api/User/login", net::FakeHttpClient::success(R"({"code":200})"));
//   ... the step posts ...; run a frame;
//   EXPECT_EQ(http.requests_to("/api/User/login").at(0).fields[0].name, "mobile");
//
// A request whose path has no script is answered as the test server does: HTTP 404 with
// {"code":404,"message":"not scripted"}.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/http_client.h"
#include "net/net_context.h"

namespace net {

class FakeHttpClient final : public HttpClient {
 public:
  struct Request {
    std::string method;  // "POST" or "GET"
    std::string url;     // as the caller gave it
    std::string path;    // the url's path: no scheme, host, port or query
    std::vector<Header> headers;
    FormFields fields;  // in the order sent
  };

  explicit FakeHttpClient(NetContext& net);
  // Results not yet handed over are dropped.
  ~FakeHttpClient() override;
  FakeHttpClient(const FakeHttpClient&) = delete;
  FakeHttpClient& operator=(const FakeHttpClient&) = delete;

  // `key` is a path ("/api/User/login") or a whole url. reply() answers every later request
  // to it; reply_once() answers only the next one, ahead of the standing reply.
  void reply(std::string key, HttpResult result);
  void reply_once(std::string key, HttpResult result);

  // Ready-made results: a 200 transfer with this body, and a failed transfer.
  static HttpResult success(std::string body);
  static HttpResult failure(HttpOutcome outcome, int status = 0, std::string body = {});

  // A slow server: requests to `key` (a path or a url) wait, unanswered, until release(key)
  // hands each its scripted result on the next poll.
  void hold(std::string key);
  void release(std::string_view key);

  const std::vector<Request>& requests() const { return requests_; }
  std::vector<Request> requests_to(std::string_view path) const;
  void clear_requests() { requests_.clear(); }
  // Results started but not yet handed over (nor cancelled).
  std::size_t pending() const;

  HttpHandle start_post_form(std::string url, FormFields fields, std::vector<Header> headers,
                             Done done) override;
  HttpHandle start_get(std::string url, Done done) override;

 private:
  struct Pending {
    Done done;
  };

  HttpHandle start(Request request, Done done);
  HttpResult take_reply(const Request& request);

  struct Held {
    std::string key;
    std::shared_ptr<Pending> pending;
    HttpResult result;
  };
  void deliver(std::shared_ptr<Pending> pending, HttpResult result);

  NetContext& net_;
  std::map<std::string, HttpResult, std::less<>> standing_;
  std::map<std::string, std::deque<HttpResult>, std::less<>> once_;
  std::vector<Request> requests_;
  std::vector<std::weak_ptr<Pending>> pending_;
  std::vector<std::string> held_keys_;
  std::vector<Held> held_;
};

}  // namespace net
