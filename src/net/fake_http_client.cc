/*
 * Answers HTTP requests from scripted results instead of a network, and records each request for
 * later inspection. start() picks the result at once, then either posts it to the io context or
 * parks it in held_ until release(). A Pending shared by the parked or posted delivery carries the
 * callback; clearing its done is how the handle's function and the destructor call a delivery off.
 */
#include "net/fake_http_client.h"

#include <boost/asio/post.hpp>
#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "net/http_url.h"

namespace net {

namespace {

// Text that does not parse as a URL is used whole, still cut at '?'. With no '?' find gives npos
// and substr keeps everything.
std::string path_of(const std::string& url) {
  std::optional<HttpUrl> parsed = parse_http_url(url);
  std::string target = parsed ? parsed->target : url;
  return target.substr(0, target.find('?'));
}

}  // namespace

FakeHttpClient::FakeHttpClient(NetContext& net) : net_(net) {}

FakeHttpClient::~FakeHttpClient() {
  // Posted deliveries own their Pending and may run after this object is gone; with done cleared
  // they return without calling back.
  for (const std::weak_ptr<Pending>& w : pending_) {
    if (auto p = w.lock()) p->done = nullptr;
  }
}

void FakeHttpClient::reply(std::string key, HttpResult result) {
  standing_[std::move(key)] = std::move(result);
}

void FakeHttpClient::reply_once(std::string key, HttpResult result) {
  once_[std::move(key)].push_back(std::move(result));
}

HttpResult FakeHttpClient::success(std::string body) {
  HttpResult r;
  r.outcome = HttpOutcome::kSuccess;
  r.status = 200;
  r.body = std::move(body);
  return r;
}

HttpResult FakeHttpClient::failure(HttpOutcome outcome, int status, std::string body) {
  HttpResult r;
  r.outcome = outcome;
  r.status = status;
  r.body = std::move(body);
  r.error = status != 0 ? "HTTP " + std::to_string(status) : outcome_name(outcome);
  return r;
}

std::vector<FakeHttpClient::Request> FakeHttpClient::requests_to(std::string_view path) const {
  std::vector<Request> out;
  for (const Request& r : requests_) {
    if (r.path == path || r.url == path) out.push_back(r);
  }
  return out;
}

std::size_t FakeHttpClient::pending() const {
  std::size_t n = 0;
  for (const std::weak_ptr<Pending>& w : pending_) {
    // Held requests count as well, since held_ keeps their Pending alive. Cancelled ones drop out
    // as soon as done is null.
    if (auto p = w.lock(); p && p->done) ++n;
  }
  return n;
}

HttpResult FakeHttpClient::take_reply(const Request& request) {
  // One-time replies go before standing ones, and within each kind the full URL before the path.
  // So a one-time reply for the path wins over a standing reply for the exact URL.
  for (const std::string* key : {&request.url, &request.path}) {
    if (auto it = once_.find(*key); it != once_.end() && !it->second.empty()) {
      HttpResult r = std::move(it->second.front());
      it->second.pop_front();
      return r;
    }
  }
  for (const std::string* key : {&request.url, &request.path}) {
    if (auto it = standing_.find(*key); it != standing_.end()) return it->second;
  }
  return failure(HttpOutcome::kProtocolError, 404, R"({"code":404,"message":"not scripted"})");
}

HttpHandle FakeHttpClient::start(Request request, Done done) {
  request.path = path_of(request.url);
  // Chosen before the request is moved away, and fixed from here on: a reply scripted while the
  // request is held does not change its result.
  HttpResult result = take_reply(request);
  requests_.push_back(std::move(request));

  auto pending = std::make_shared<Pending>(Pending{std::move(done)});
  // Drops entries whose delivery has finished or been discarded, so the list does not grow with
  // every request.
  std::erase_if(pending_, [](const std::weak_ptr<Pending>& w) { return w.expired(); });
  pending_.push_back(pending);
  const Request& sent = requests_.back();
  const auto held = std::find_if(held_keys_.begin(), held_keys_.end(), [&](const std::string& k) {
    return k == sent.url || k == sent.path;
  });
  if (held != held_keys_.end())
    held_.push_back(Held{*held, pending, std::move(result)});
  else
    deliver(pending, std::move(result));
  // The handle keeps only a weak pointer, so using it after delivery finds nothing and does
  // nothing.
  return HttpHandle([weak = std::weak_ptr<Pending>(pending)] {
    if (auto p = weak.lock()) p->done = nullptr;
  });
}

void FakeHttpClient::hold(std::string key) { held_keys_.push_back(std::move(key)); }

void FakeHttpClient::release(std::string_view key) {
  std::erase(held_keys_, key);
  std::vector<Held> still;
  for (Held& h : held_) {
    // Matches the key the request was held under: one held by its path is not let go by its full
    // URL. Matches are posted in the order they were started.
    if (h.key == key)
      deliver(std::move(h.pending), std::move(h.result));
    else
      still.push_back(std::move(h));
  }
  held_ = std::move(still);
}

void FakeHttpClient::deliver(std::shared_ptr<Pending> pending, HttpResult result) {
  // Posting means the callback never runs inside start() or release(). The lambda does not capture
  // this, so it can outlive the client.
  boost::asio::post(net_.io(), [pending, r = std::move(result)]() mutable {
    if (!pending->done) return;
    // Moved out and cleared before the call, so that pending() no longer counts the request inside
    // its own callback, and cancelling there cannot destroy the function while it runs.
    Done fn = std::move(pending->done);
    pending->done = nullptr;
    try {
      fn(std::move(r));
    } catch (const std::exception& e) {
      engine::log::error(std::string("http: result handler failed: ") + e.what());
    }
  });
}

HttpHandle FakeHttpClient::start_post_form(std::string url, FormFields fields,
                                           std::vector<Header> headers, Done done) {
  return start(Request{"POST", std::move(url), {}, std::move(headers), std::move(fields)},
               std::move(done));
}

HttpHandle FakeHttpClient::start_get(std::string url, Done done) {
  return start(Request{"GET", std::move(url), {}, {}, {}}, std::move(done));
}

}  // namespace net
