// The real HTTP client against loopback servers that stall: one that sends the headers and
// then nothing, one that takes the request and never answers, one that never finishes the TLS
// handshake. Each request ends as a connection error soon after its time-out; a reply that
// keeps trickling in, longer in all than the idle time-out, is read whole.
//
// These run on real sockets, so the time-outs are set short and every wait is bounded.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "net/http_beast_client.h"
#include "net/net_context.h"
#include "support/raw_http_server.h"

namespace net {
namespace {

using std::chrono::milliseconds;
using testing_support::RawHttpServer;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kShort{200};
constexpr milliseconds kLong{20000};
// Far above any time-out here, far below the time-outs that are not under test: a loaded
// machine still answers inside it, and a missed time-out shows as a failure, not a hang.
constexpr milliseconds kLimit{5000};

const std::string kHead = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";

class HttpTimeOutTest : public ::testing::Test {
 protected:
  struct Ended {
    std::optional<HttpResult> result;
    milliseconds after{0};
  };

  Ended post(const HttpOptions& options, const std::string& url) {
    BeastHttpClient client(net_, options);
    Ended ended;
    const auto start = Clock::now();
    client.start_post_form(url, {{"utr", "1"}}, {}, [&](HttpResult r) {
      ended.result = std::move(r);
      ended.after = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    });
    net_.run_until([&] { return ended.result.has_value(); }, kLimit);
    return ended;
  }

  static HttpOptions options(milliseconds connect, milliseconds idle) {
    HttpOptions o;
    o.allow_plain_http = true;
    o.connect_timeout = connect;
    o.idle_timeout = idle;
    return o;
  }

  NetContext net_;
};

TEST_F(HttpTimeOutTest, AStalledServerEndsTheRequestAsAConnectionError) {
  // The server's pause between the pieces of a reply: far beyond the time-outs.
  const milliseconds stall{60000};
  RawHttpServer after_headers(
      net_.io(), [](const RawHttpServer::Request&) { return RawHttpServer::Reply{{kHead, "0123456789"}}; },
      stall);
  RawHttpServer half_body(
      net_.io(),
      [](const RawHttpServer::Request&) { return RawHttpServer::Reply{{kHead + "01234", "56789"}}; },
      stall);
  // Takes the request (or the TLS greeting, which it reads as a request that never ends) and
  // never says a word.
  RawHttpServer silent(net_.io(), [](const RawHttpServer::Request&) { return RawHttpServer::Reply{}; });
  const std::string https_url = "https" + silent.url("/api/Plan/addcash").substr(4);

  struct Case {
    const char* what;
    std::string url;
    HttpOptions options;
    const char* error;
  };
  const Case cases[] = {
      {"stalls after the headers", after_headers.url("/api/Plan/addcash"),
       options(kLong, kShort), "receive: timed out"},
      {"stalls in the body", half_body.url("/api/Plan/addcash"), options(kLong, kShort),
       "receive: timed out"},
      {"never answers", silent.url("/api/Plan/addcash"), options(kLong, kShort),
       "receive: timed out"},
      // The connect time-out covers the handshake, whatever the idle time-out says.
      {"never finishes the TLS handshake", https_url, options(kShort, kLong),
       "TLS handshake: timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ended ended = post(c.options, c.url);
    ASSERT_TRUE(ended.result.has_value()) << "the request never ended";
    EXPECT_EQ(outcome_name(ended.result->outcome), std::string("ConnectionError"));
    EXPECT_EQ(ended.result->error, c.error);
    EXPECT_EQ(ended.result->status, 0);
    EXPECT_GE(ended.after, kShort - milliseconds(20));
    EXPECT_LT(ended.after, milliseconds(3000));
  }
}

TEST_F(HttpTimeOutTest, ASlowReplyThatKeepsMovingIsReadWhole) {
  // Headers, then one byte every 100 ms: a second in all, five idle time-outs long.
  const std::string body = R"({"code":1})";
  RawHttpServer trickle(net_.io(), [&](const RawHttpServer::Request&) {
    RawHttpServer::Reply reply;
    reply.pieces.push_back("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\n\r\n");
    for (char c : body) reply.pieces.emplace_back(1, c);
    return reply;
  }, milliseconds(100));

  const Ended ended = post(options(kShort, kShort), trickle.url("/api/Plan/addcash"));
  ASSERT_TRUE(ended.result.has_value());
  ASSERT_TRUE(ended.result->ok()) << ended.result->error;
  EXPECT_EQ(ended.result->body, body);
  EXPECT_GT(ended.after, kShort * 4);
}

}  // namespace
}  // namespace net
