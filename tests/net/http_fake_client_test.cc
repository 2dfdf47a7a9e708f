/*
 * Tests the scripted HTTP client both through a component's awaited steps and through plain
 * callbacks. Starting a request only records it; the scripted reply is delivered when the net
 * context is polled. The fixture registers that poll with the engine, so running a frame delivers
 * replies too, while the callback tests poll by hand.
 */
#include "net/fake_http_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/engine_fixture.h"

namespace net {
namespace {

// A component whose timed step posts one form and keeps what came back.
class Poster : public engine::ComponentOf<Poster> {
 public:
  // The url and fields are taken by value so the coroutine owns them while it is suspended; http
  // is a bare pointer and must outlive the step.
  engine::Task<> post(HttpClient* http, std::string url, FormFields fields) {
    std::vector<Header> headers = {{"Token", "t"}};
    HttpResult r = co_await http->post_form(std::move(url), std::move(fields), std::move(headers));
    result = std::move(r);
    result_frame = engine().frame_count();
  }
  engine::Task<> fetch(HttpClient* http, std::string url) {
    HttpResult r = co_await http->get(std::move(url));
    result = std::move(r);
    result_frame = engine().frame_count();
  }

  std::optional<HttpResult> result;
  std::uint64_t result_frame = 0;
};

class FakeHttpTest : public testing_support::EngineTest {
 protected:
  FakeHttpTest() {
    engine.add_poller([this] { net.poll(); });
    poster = &engine.create_object("poster").add_component<Poster>();
  }

  NetContext net;
  // Built from net, so it has to be declared after it.
  FakeHttpClient http{net};
  Poster* poster = nullptr;
};

TEST_F(FakeHttpTest, AwaitedReplyArrivesInALaterFrameAndTheRequestIsRecorded) {
  http.reply("/api/User/login", FakeHttpClient::success(R"({"code":200})"));
  run_frames(1);
  const std::uint64_t sent_in = engine.frame_count();
  ASSERT_TRUE(poster->start_step(poster->post(
      &http, "http://127.0.0.1:1/api/User/login?x=1", {{"mobile", "98"}, {"password", "p&q"}})));

  // Recorded at once, answered only in a later frame.
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_FALSE(poster->result.has_value());
  run_frames(1);
  ASSERT_TRUE(poster->result.has_value());
  EXPECT_GT(poster->result_frame, sent_in);
  EXPECT_TRUE(poster->result->ok());
  EXPECT_EQ(poster->result->body, R"({"code":200})");

  const FakeHttpClient::Request& req = http.requests()[0];
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.url, "http://127.0.0.1:1/api/User/login?x=1");
  // The path leaves out the host and the query, which is why the reply scripted for the bare path
  // matched this url.
  EXPECT_EQ(req.path, "/api/User/login");
  ASSERT_EQ(req.headers.size(), 1u);
  EXPECT_EQ(req.headers[0].name, "Token");
  EXPECT_EQ(req.headers[0].value, "t");
  ASSERT_EQ(req.fields.size(), 2u);
  EXPECT_EQ(req.fields[0].name, "mobile");
  EXPECT_EQ(req.fields[1].name, "password");
  // Fields are recorded as given, before any form escaping: the & is still plain.
  EXPECT_EQ(req.fields[1].value, "p&q");
}

TEST_F(FakeHttpTest, StoppedStepCancelsItsRequestAndDropsTheReply) {
  ASSERT_TRUE(poster->start_step(poster->post(&http, "http://h/api/user/setting", {})));
  EXPECT_EQ(http.pending(), 1u);
  // Deactivating the object stops its step, and the request is cancelled within this call, before
  // another frame runs. The record of the request stays.
  poster->game_object().set_active(false);
  EXPECT_EQ(http.pending(), 0u);
  run_frames(3);
  EXPECT_FALSE(poster->result.has_value());
  EXPECT_EQ(http.requests().size(), 1u);
}

TEST_F(FakeHttpTest, RepliesByPathOneShotAheadOfStandingAndUnscriptedIs404) {
  http.reply("/data/post/a.png", FakeHttpClient::success("PNG1"));
  // Scripted after the standing reply yet served first, and used up by one request: the first GET
  // gets PNG0, the second PNG1.
  http.reply_once("/data/post/a.png", FakeHttpClient::success("PNG0"));
  http.reply("http://other/data/post/a.png",
             FakeHttpClient::failure(HttpOutcome::kConnectionError));

  std::vector<HttpResult> got;
  auto keep = [&](HttpResult r) { got.push_back(std::move(r)); };
  http.start_get("http://h/data/post/a.png", keep);
  http.start_get("http://h/data/post/a.png", keep);
  http.start_get("http://other/data/post/a.png", keep);  // a whole-url script wins
  http.start_get("http://h/api/Plan", keep);
  EXPECT_TRUE(got.empty());  // never from inside the start call
  // One poll delivers all four results, in the order the requests were started.
  net.poll();

  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].body, "PNG0");
  EXPECT_EQ(got[1].body, "PNG1");
  EXPECT_EQ(got[2].outcome, HttpOutcome::kConnectionError);
  // An unscripted path is answered, not left pending, so a forgotten script shows up as a 404
  // instead of a wait.
  EXPECT_EQ(got[3].outcome, HttpOutcome::kProtocolError);
  EXPECT_EQ(got[3].status, 404);
  EXPECT_EQ(got[3].body, R"({"code":404,"message":"not scripted"})");
  // The lookup by path ignores the host: two requests went to h and one to other.
  EXPECT_EQ(http.requests_to("/data/post/a.png").size(), 3u);
  EXPECT_EQ(http.requests()[0].method, "GET");
  EXPECT_TRUE(http.requests()[0].fields.empty());
}

TEST_F(FakeHttpTest, CancelledHandleNeverCallsBack) {
  int calls = 0;
  HttpHandle h = http.start_post_form("http://h/api/plan", {}, {}, [&](HttpResult) { ++calls; });
  h.cancel();
  // A second cancel on the same handle must be harmless.
  h.cancel();
  net.poll();
  EXPECT_EQ(calls, 0);
  // A handle cancelled after its result arrived does nothing.
  HttpHandle late = http.start_get("http://h/x", [&](HttpResult) { ++calls; });
  net.poll();
  late.cancel();
  // The single call comes from the second request, which was polled before its cancel.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace net
