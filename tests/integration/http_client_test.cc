// The real HTTP client against testserver/ over loopback. Skipped unless the test script has
// started the server (RUMMY_TESTSERVER_URL, RUMMY_TESTSERVER_CONTROL; for https also
// RUMMY_TESTSERVER_TLS_URL and RUMMY_TESTSERVER_CA).

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "net/form_encoding.h"
#include "net/http_beast_client.h"
#include "net/json_record.h"
#include "support/engine_fixture.h"
#include "support/testserver_control.h"

namespace net {
namespace {

using testing_support::TestServer;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Sends requests with the client over loopback and compares both ends: the result given to the
// callback and the requests the server recorded. Replies are scripted on the server before the
// request is made. Nothing moves until the test turns net_, so each wait starts a request and then
// runs that loop until the callback has stored its result or a limit such as kLimit has passed.
// The https tests add certificate checks to the same fixture, and the step tests drive the client
// from an engine coroutine, alternating network time with frames.
constexpr std::chrono::milliseconds kLimit{10000};

// getenv returns null for an unset variable, and a std::string must not be built from null. Unset
// and empty therefore look the same to callers.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

struct Reply {
  int code = 0;
  std::string message;
};
RUMMY_RECORD(Reply, code, message)

class HttpClientTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests use server_ without checking
  // it. The reset matters because later checks count recorded requests exactly.
  void SetUp() override {
    server_ = TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
  }

  // A failed ASSERT leaves only this helper. The test is marked as failed but its body carries on.
  void script(const std::string& json) { ASSERT_EQ(server_->post("/reply", json).status, 200); }

  // The requests the server received on `path`, as its record lists them.
  nlohmann::json received(const std::string& path) {
    // The path travels as a query value, so it is escaped. A record that cannot be parsed becomes
    // an empty array, which fails the size checks that follow.
    const auto r = json_tree(server_->get("/requests?path=" + form_escape(path)).body);
    return r.ok() ? r.value["requests"] : nlohmann::json::array();
  }

  // The HttpHandle returned by start is dropped at once, so the tests built on this helper rely on
  // a dropped handle leaving the request running.
  HttpResult wait(HttpClient& client, const std::function<HttpHandle(HttpClient&, HttpClient::Done)>& start) {
    std::optional<HttpResult> got;
    start(client, [&](HttpResult r) { got = std::move(r); });
    // Even a request refused on the spot, such as one with a malformed address, must report from
    // the loop and not from inside the start call.
    EXPECT_FALSE(got.has_value()) << "called back from inside the start call";
    net_.run_until([&] { return got.has_value(); }, kLimit);
    EXPECT_TRUE(got.has_value()) << "no result in time";
    // After a time-out the check above has already failed the test. The default result lets the
    // caller finish without reading an empty optional.
    return got.value_or(HttpResult{});
  }
  // The lambda may hold url, fields and h by reference because wait calls it before returning.
  HttpResult post(HttpClient& c, std::string url, FormFields fields, std::vector<Header> h = {}) {
    return wait(c, [&](HttpClient& cl, HttpClient::Done d) {
      return cl.start_post_form(url, fields, h, std::move(d));
    });
  }
  HttpResult get(HttpClient& c, std::string url) {
    return wait(c, [&](HttpClient& cl, HttpClient::Done d) { return cl.start_get(url, std::move(d)); });
  }

  // The server's ordinary URL is plain http, which a client with default options refuses, as the
  // https_only case below shows.
  HttpOptions plain_options() {
    HttpOptions o;
    o.allow_plain_http = true;
    return o;
  }

  // Clients are built on this context and are locals of the test bodies, so they are gone before
  // the fixture destroys it.
  NetContext net_;
  std::optional<TestServer> server_;
};

TEST_F(HttpClientTest, ServerReceivesFieldsInOrderWithExactValuesAndTheHeader) {
  script(R"({"path":"/api/User/login","body":{"code":200,"message":"ok"}})");
  BeastHttpClient client(net_, plain_options());
  // The repeated "mobile" and the late "a" would expose a client that merges or sorts fields. The
  // password holds the form encoding's own separators and a literal %20 that must not arrive as a
  // space; the name has two-byte and three-byte UTF-8 characters.
  const FormFields fields = {
      {"mobile", "98765 43210"},      {"password", "a&b=c+d%20%"},
      {"name", "Zo\xC3\xAB \xE2\x82\xB9 \xE5\x90\x8D"}, {"empty", ""},
      {"mobile", "again"},            {"a", "last"},
  };
  const std::string token(128, 'f');
  const HttpResult r =
      post(client, server_->url() + "/api/User/login", fields, {{"Token", token}});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  const auto reply = json_read<Reply>(r.body);
  ASSERT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.value.code, 200);

  const nlohmann::json seen = received("/api/User/login");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["method"], "POST");
  // Sent as "Token" but looked up in lower case, which is how the server's record spells header
  // names.
  EXPECT_EQ(seen[0]["headers"]["token"], token);
  EXPECT_EQ(seen[0]["headers"]["content-type"], "application/x-www-form-urlencoded");
  // Must stop the test on a mismatch, since the loop indexes a const JSON array and reading past
  // its end is undefined.
  ASSERT_EQ(seen[0]["fields"].size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[0]["fields"][i][0], fields[i].name);
    EXPECT_EQ(seen[0]["fields"][i][1], fields[i].value);
  }
}

TEST_F(HttpClientTest, PathsReachTheServerExactlyAsWritten) {
  // The paths differ only in a doubled slash or in letter case, the details a client might
  // normalise.
  const char* paths[] = {"/api//User/profile", "/api/Plan", "/api/plan"};
  // All three are scripted before the first request, each with its index as code. If "/api/Plan"
  // were folded to lower case, the reply would carry 2 where 1 is expected.
  for (int i = 0; i < 3; ++i) {
    script(std::string(R"({"path":")") + paths[i] + R"(","body":{"code":)" +
           std::to_string(i) + "}}");
  }
  BeastHttpClient client(net_, plain_options());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(paths[i]);
    const HttpResult r = post(client, server_->url() + paths[i], {{"id", "1"}});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(json_read<Reply>(r.body).value.code, i);
    EXPECT_EQ(received(paths[i]).size(), 1u);
  }
}

TEST_F(HttpClientTest, GetReturnsPictureBytesUnchangedAndSendsNoToken) {
  // Bytes 0x89 'P' 'N' 'G' 0x00 0xFF 0x0D 0x0A.
  script(R"({"path":"/data/post/p.png","bodyBase64":"iVBORwD/DQo="})");
  BeastHttpClient client(net_, plain_options());
  const HttpResult r = get(client, server_->url() + "/data/post/p.png");
  ASSERT_TRUE(r.ok()) << r.error;
  // The length 8 is needed because the fifth byte is zero: a string built from the literal alone
  // would stop after four bytes.
  EXPECT_EQ(r.body, std::string("\x89PNG\x00\xFF\r\n", 8));
  const nlohmann::json seen = received("/data/post/p.png");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["method"], "GET");
  EXPECT_FALSE(seen[0]["headers"].contains("token"));
}

// Answers one connection with fixed bytes, for replies the test server would never send.
class RawServer {
 public:
  // Port 0 lets the system pick a free port. Accepting and answering happen on the io_context the
  // client also uses, so both sides advance while the test waits. The handlers keep a raw this, so
  // the object must stay in place during that time.
  RawServer(asio::io_context& io, std::string reply)
      : acceptor_(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
        socket_(io),
        reply_(std::move(reply)) {
    acceptor_.async_accept(socket_, [this](boost::system::error_code ec) {
      if (ec) return;
      // The request is read up to the blank line that ends its header before anything is sent
      // back. Closing a socket with unread input can reset the connection and lose the reply.
      asio::async_read_until(socket_, request_, "\r\n\r\n",
                             [this](boost::system::error_code, std::size_t) {
                               // The buffer only points at reply_, which is why the text is a
                               // member. With an empty reply_ the write finishes at once and the
                               // client sees the connection close without an answer.
                               asio::async_write(socket_, asio::buffer(reply_),
                                                 [this](boost::system::error_code, std::size_t) {
                                                   boost::system::error_code ignored;
                                                   // Closing is part of the scripted behaviour: it
                                                   // tells the client that no more bytes will come. The
                                                   // error_code overloads are used so that a peer that
                                                   // has already gone does not cause an exception.
                                                   socket_.shutdown(tcp::socket::shutdown_both,
                                                                    ignored);
                                                   socket_.close(ignored);
                                                 });
                             });
    });
  }
  std::string url() const {
    return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/x";
  }

 private:
  tcp::acceptor acceptor_;
  tcp::socket socket_;
  asio::streambuf request_;
  std::string reply_;
};

TEST_F(HttpClientTest, FailureKindsAreReportedDistinctly) {
  script(R"({"path":"/api/boom","status":500,"body":{"code":500,"message":"down"}})");
  script(R"({"path":"/api/html","body":"<html>not json</html>"})");
  std::string closed_port;
  {
    // Binds a port the system picks, notes its number and releases it at the end of the block, so
    // that nothing is listening there when the client connects.
    tcp::acceptor a(net_.io(), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    closed_port = std::to_string(a.local_endpoint().port());
  }
  RawServer garbage(net_.io(), "HELLO THERE\r\n\r\n");
  // Promises 100 body bytes and sends 3, so the connection ends with 97 still owed.
  RawServer cut(net_.io(), "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
  RawServer closes(net_.io(), "");

  BeastHttpClient client(net_, plain_options());
  BeastHttpClient https_only(net_, HttpOptions{});
  // The client is part of the case because one row needs the client that refuses plain http. The
  // status is 0 when no whole HTTP reply was read, even for the cut body, whose status line said
  // 200.
  struct Case {
    const char* name;
    HttpClient* client;
    std::string url;
    HttpOutcome outcome;
    int status;
  };
  const Case cases[] = {
      {"refused connection", &client, "http://127.0.0.1:" + closed_port + "/api/x",
       HttpOutcome::kConnectionError, 0},
      {"HTTP 500", &client, server_->url() + "/api/boom", HttpOutcome::kProtocolError, 500},
      {"unscripted path", &client, server_->url() + "/api/none", HttpOutcome::kProtocolError,
       404},
      {"not HTTP at all", &client, garbage.url(), HttpOutcome::kDataProcessingError, 0},
      {"body cut short", &client, cut.url(), HttpOutcome::kDataProcessingError, 0},
      {"closed without a reply", &client, closes.url(), HttpOutcome::kConnectionError, 0},
      {"malformed address", &client, "127.0.0.1/api/x", HttpOutcome::kConnectionError, 0},
      {"plain http not allowed", &https_only, server_->url() + "/api/boom",
       HttpOutcome::kConnectionError, 0},
      // The transfer succeeds; only the reader finds that the body is not JSON.
      {"body not JSON", &client, server_->url() + "/api/html", HttpOutcome::kSuccess, 200},
  };
  // A RawServer accepts a single connection, so each of their addresses can be used by one row
  // only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult r = get(*c.client, c.url);
    // Comparing names makes a mismatch readable in the output, and the std::string makes it a
    // comparison of text.
    EXPECT_EQ(outcome_name(r.outcome), std::string(outcome_name(c.outcome))) << r.error;
    EXPECT_EQ(r.status, c.status);
    // The error text must be empty exactly when the result is ok.
    EXPECT_EQ(r.ok(), r.error.empty()) << r.error;
  }

  const HttpResult boom = get(client, server_->url() + "/api/boom");
  EXPECT_EQ(boom.error, "HTTP 500");
  EXPECT_EQ(json_read<Reply>(boom.body).value.message, "down");  // the body is kept
  const HttpResult html = get(client, server_->url() + "/api/html");
  EXPECT_EQ(json_read<Reply>(html.body).error, "malformed JSON");
  // One request came from the table and one from the call above. A third would mean that the
  // https_only client had contacted the server after all.
  EXPECT_EQ(received("/api/boom").size(), 2u);
}

TEST_F(HttpClientTest, TotalTimeOutEndsASlowExchange) {
  // The 5 s delay is shorter than kLimit, so if the time-out did not work the scripted reply would
  // still arrive and the outcome check would fail.
  script(R"({"path":"/api/slow","delayMs":5000,"body":{"code":200}})");
  HttpOptions o = plain_options();
  o.total_timeout = std::chrono::milliseconds(200);
  BeastHttpClient client(net_, o);
  const auto start = std::chrono::steady_clock::now();
  const HttpResult r = post(client, server_->url() + "/api/slow", {{"a", "1"}});
  EXPECT_EQ(r.outcome, HttpOutcome::kConnectionError);
  // The "receive" prefix names the stage: the request was already sent and the client was waiting
  // for the reply.
  EXPECT_EQ(r.error, "receive: timed out");
  // The bound lies between the 200 ms time-out and the 5 s delay, so it shows that the timer ended
  // the exchange while leaving room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(HttpClientTest, IdleTimeOutEndsAReplyTheServerHoldsBack) {
  script(R"({"path":"/api/slow","delayMs":5000,"body":{"code":200}})");
  script(R"({"path":"/api/fast","body":{"code":200}})");
  HttpOptions o = plain_options();
  // Only the idle limit is shortened here; the total limit keeps its default, so the early end
  // must come from the silence on the connection.
  o.idle_timeout = std::chrono::milliseconds(200);
  BeastHttpClient client(net_, o);
  const auto start = std::chrono::steady_clock::now();
  const HttpResult r = post(client, server_->url() + "/api/slow", {{"a", "1"}});
  EXPECT_EQ(r.outcome, HttpOutcome::kConnectionError);
  EXPECT_EQ(r.error, "receive: timed out");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // The same client goes on: the next request is answered.
  EXPECT_TRUE(post(client, server_->url() + "/api/fast", {{"a", "2"}}).ok());
  // A single record shows that the client did not send the timed-out POST again.
  EXPECT_EQ(received("/api/slow").size(), 1u);
}

class HttpsTest : public HttpClientTest {
 protected:
  // The skip in the base SetUp returns only from that function. Without the IsSkipped check this
  // one would go on to use an empty server_.
  void SetUp() override {
    HttpClientTest::SetUp();
    if (IsSkipped()) return;
    tls_url_ = env("RUMMY_TESTSERVER_TLS_URL");
    ca_ = env("RUMMY_TESTSERVER_CA");
    if (tls_url_.empty() || ca_.empty()) GTEST_SKIP() << "testserver has no https listener";
    script(R"({"path":"/api/user/setting","body":{"code":200,"message":"tls"}})");
  }
  std::string tls_url_;
  std::string ca_;
};

TEST_F(HttpsTest, SelfSignedCertificateIsRefusedByDefault) {
  BeastHttpClient client(net_, HttpOptions{});
  const HttpResult r = post(client, tls_url_ + "/api/user/setting", {{"user_id", "1"}});
  EXPECT_EQ(r.outcome, HttpOutcome::kConnectionError);
  EXPECT_NE(r.error.find("certificate verify failed"), std::string::npos) << r.error;
  // The handshake fails before any part of the request is sent, so neither the path nor the fields
  // reach the server.
  EXPECT_TRUE(received("/api/user/setting").empty());
}

TEST_F(HttpsTest, ConfiguredCaIsAcceptedForTheRightAddressOnly) {
  HttpOptions o;
  o.extra_ca_file = ca_;
  BeastHttpClient client(net_, o);
  // Checked before the request so that a CA file that cannot be loaded shows up here and not as a
  // failed connection.
  ASSERT_EQ(client.tls_setup_error(), "");
  const HttpResult r =
      post(client, tls_url_ + "/api/user/setting", {{"user_id", "1"}, {"token", "a b"}},
           {{"Token", "abc"}});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(json_read<Reply>(r.body).value.message, "tls");
  const nlohmann::json seen = received("/api/user/setting");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["fields"][1][1], "a b");

  // The certificate names 127.0.0.1 only: the same server reached as "localhost" is refused.
  std::string by_name = tls_url_;
  by_name.replace(by_name.find("127.0.0.1"), 9, "localhost");
  const HttpResult wrong = post(client, by_name + "/api/user/setting", {});
  EXPECT_EQ(wrong.outcome, HttpOutcome::kConnectionError);
  EXPECT_NE(wrong.error.find("certificate verify failed"), std::string::npos) << wrong.error;
}

TEST_F(HttpsTest, MissingCaFileMakesEveryHttpsRequestFail) {
  HttpOptions o;
  o.extra_ca_file = "/nonexistent/ca.pem";
  BeastHttpClient client(net_, o);
  // The constructor does not throw for the bad file. It keeps the error, and the request below
  // reports that same text instead of going on with the default certificates.
  EXPECT_NE(client.tls_setup_error(), "");
  const HttpResult r = post(client, tls_url_ + "/api/user/setting", {});
  EXPECT_EQ(r.outcome, HttpOutcome::kConnectionError);
  EXPECT_EQ(r.error, client.tls_setup_error());
}

// A step that awaits a request and keeps the result.
class Poster : public engine::ComponentOf<Poster> {
 public:
  // The url is taken by value so that it lives in the coroutine frame across the wait. The client
  // is a plain pointer. result is set only after the co_await resumes, so it stays empty if the
  // step is stopped first.
  engine::Task<> post(HttpClient* http, std::string url) {
    FormFields fields = {{"a", "1"}};
    HttpResult r = co_await http->post_form(std::move(url), std::move(fields));
    result = std::move(r);
  }
  std::optional<HttpResult> result;
};

class HttpStepTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    server_ = TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    // Lets the engine's own frames deliver network callbacks, in addition to the explicit
    // run_until calls.
    engine.add_poller([this] { net_.poll(); });
    HttpOptions o;
    o.allow_plain_http = true;
    client_ = std::make_unique<BeastHttpClient>(net_, o);
    poster_ = &engine.create_object("poster").add_component<Poster>();
  }
  bool server_saw(const std::string& path) {
    const auto r = json_tree(server_->get("/requests?path=" + path).body);
    return r.ok() && !r.value["requests"].empty();
  }
  // Real network time passes between frames; the frames themselves stay on the manual clock.
  void frames_until(const std::function<bool()>& done) {
    // At most 1000 rounds of up to 10 ms of network time. It returns nothing, so callers must test
    // the condition again to tell success from giving up.
    for (int i = 0; i < 1000 && !done(); ++i) {
      net_.run_until(done, std::chrono::milliseconds(10));
      run_frames(1);
    }
  }

  NetContext net_;
  std::optional<TestServer> server_;
  std::unique_ptr<BeastHttpClient> client_;
  Poster* poster_ = nullptr;
};

TEST_F(HttpStepTest, AwaitingStepReadsTheResultInALaterFrame) {
  ASSERT_EQ(server_->post("/reply", R"({"path":"/api/plan","body":{"code":200}})").status, 200);
  ASSERT_TRUE(poster_->start_step(poster_->post(client_.get(), server_->url() + "/api/plan")));
  // The step has been started, but the result cannot be there yet because neither the network nor
  // a frame has run since.
  EXPECT_FALSE(poster_->result.has_value());
  frames_until([&] { return poster_->result.has_value(); });
  ASSERT_TRUE(poster_->result.has_value());
  EXPECT_TRUE(poster_->result->ok()) << poster_->result->error;
}

TEST_F(HttpStepTest, StoppedStepCancelsItsRequestInFlight) {
  // The later request is sent after the slow one and waits longer, 600 ms against 300 ms. Its
  // arrival therefore proves that enough time passed for the slow reply to show up.
  ASSERT_EQ(server_->post("/reply", R"({"path":"/api/slow","delayMs":300,"body":{}})").status,
            200);
  ASSERT_EQ(server_->post("/reply", R"({"path":"/api/later","delayMs":600,"body":{}})").status,
            200);
  ASSERT_TRUE(poster_->start_step(poster_->post(client_.get(), server_->url() + "/api/slow")));
  // Stop the step once the request is on the server, before its reply.
  frames_until([&] { return server_saw("/api/slow"); });
  ASSERT_TRUE(server_saw("/api/slow"));
  // Deactivating the object stops its steps, and with them the pending wait on the request.
  poster_->game_object().set_active(false);

  // A later request, answered after the slow one would have been, still completes; the
  // stopped step never sees a result.
  std::optional<HttpResult> later;
  client_->start_post_form(server_->url() + "/api/later", {}, {},
                           [&](HttpResult r) { later = std::move(r); });
  frames_until([&] { return later.has_value(); });
  ASSERT_TRUE(later.has_value());
  EXPECT_TRUE(later->ok()) << later->error;
  EXPECT_FALSE(poster_->result.has_value());
}

TEST_F(HttpStepTest, ClientDestroyedWithRequestsInFlightCallsNothingBack) {
  ASSERT_EQ(server_->post("/reply", R"({"path":"/api/slow","delayMs":200,"body":{}})").status,
            200);
  int calls = 0;
  client_->start_get(server_->url() + "/api/slow", [&](HttpResult) { ++calls; });
  frames_until([&] { return server_saw("/api/slow"); });
  // One in flight on the server, one refusal posted but not yet handed over.
  client_->start_get("not a url", [&](HttpResult) { ++calls; });
  // Must come before net_ is turned again, otherwise the posted refusal would be delivered and
  // calls would be 1.
  client_.reset();
  // Let the server answer and the aborted exchanges unwind.
  HttpOptions o;
  o.allow_plain_http = true;
  // A second client on the same context keeps the loop turning. Its request gets the same 200 ms
  // delay but starts later, so once it is answered the first reply has been due as well.
  BeastHttpClient other(net_, o);
  std::optional<HttpResult> probe;
  other.start_get(server_->url() + "/api/slow", [&](HttpResult r) { probe = std::move(r); });
  frames_until([&] { return probe.has_value(); });
  EXPECT_TRUE(probe.has_value());
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace net
