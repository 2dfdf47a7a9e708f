// The REST request convention against the real test server over loopback: what the server
// receives (path, header, fields in order, decoded byte for byte) and how the login reply
// comes back through the lenient reader.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/backend.h"
#include "common/secret_values.h"
#include "engine/engine.h"
#include "net/http_beast_client.h"
#include "net/json_record.h"
#include "net/net_context.h"
#include "session_lobby/login_records.h"
#include "session_lobby/manager.h"
#include "session_lobby/rest_request.h"
#include "support/testserver_control.h"

namespace {

using Quorvanta::newLogInOutputs;
using Quorvanta::RestRequest;
using Quorvanta::RestResult;

// Sends requests through post_rest from a coroutine step and checks what the server recorded and
// how the reply was read. Host is an empty component that exists to own the step. SetUp places the
// HTTP client, the base address and the session in the engine's shared objects, where the request
// code finds them. A test then starts post_login and alternates network time with frames until the
// result has been written through the out pointer.
class Host : public engine::ComponentOf<Host> {};

// The request is taken by value so that it lives in the coroutine frame. The caller's optional
// must outlast the step; it stays empty until the exchange is over, whether that succeeded or
// failed.
engine::Task<> post_login(engine::Engine* e, RestRequest request,
                          std::optional<RestResult<newLogInOutputs>>* out) {
  *out = co_await Quorvanta::post_rest<newLogInOutputs>(e, std::move(request));
}

class SessionRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    engine_.add_poller([this] { net_.poll(); });
    net::HttpOptions options;
    options.allow_plain_http = true;
    auto& backend = engine_.shared<common::Backend>();
    // The base ends in a slash and request paths start without one, so "api/User/login" is
    // recorded as "/api/User/login".
    backend.settings.api_base = server_->url() + "/";
    backend.http = std::make_shared<net::BeastHttpClient>(net_, options);
    auto& session = engine_.shared<Quorvanta::Manager>();
    // TokenLogIn is what the server sees in the token header, while Token is what add_token puts
    // in the form.
    session.TokenLogIn = test_values::kApiToken;
    session.Id = "77";
    session.Token = test_values::kUserToken;
    host_ = &engine_.create_object("Host").add_component<Host>();
  }

  // Real network time passes between frames; the frames stay on the manual clock.
  void frames_until(const std::function<bool()>& done) {
    // Gives up silently after 500 rounds of up to 10 ms, so callers check the result themselves.
    for (int i = 0; i < 500 && !done(); ++i) {
      net_.run_until(done, std::chrono::milliseconds(10));
      engine_.frame(1.0 / 60);
    }
  }

  // Declared before engine_ and so destroyed after it. The engine holds a poller and an HTTP
  // client that both use this context.
  net::NetContext net_;
  engine::Engine engine_;
  std::optional<testing_support::TestServer> server_;
  Host* host_ = nullptr;
};

TEST_F(SessionRequestTest, ServerReceivesFieldsInOrderAndTheLoginReplyIsRead) {
  // The types are deliberately mixed: code is a string but is read as the number 200, while id 77
  // and wallet 1500.5 are numbers and are read as strings.
  const std::string reply =
      R"({"path":"/api/User/login","body":{"message":"Success","code":"200",)"
      R"("user_data":[{"id":77,"name":"Asha","wallet":1500.5}],"user_kyc":[],)"
      R"("user_bank_details":[],"avatar":[],"setting":{},"notification_image":""}})";
  ASSERT_EQ(server_->post("/reply", reply).status, 200);

  RestRequest req("api/User/login");
  // Covers form separators, a space next to a plus sign, a bare percent sign, a non-ASCII letter
  // and a newline, all of which must survive encoding and decoding.
  const std::string tricky = "a&b=c +%ü\n";
  req.form.add("mobile", "9876543210").add("note", tricky).add_user_id().add_token();
  req.reader = net::JsonReader::kLenient;
  std::optional<RestResult<newLogInOutputs>> out;
  host_->start_step(post_login(&engine_, std::move(req), &out));
  frames_until([&] { return out.has_value(); });

  ASSERT_TRUE(out.has_value());
  ASSERT_TRUE(out->ok()) << out->transfer.error;
  EXPECT_EQ(out->reply->code, 200);
  ASSERT_EQ(out->reply->user_data.size(), 1u);
  EXPECT_EQ(out->reply->user_data[0].id, "77");
  EXPECT_EQ(out->reply->user_data[0].wallet, "1500.5");

  auto record = net::json_tree(server_->get("/requests?path=/api/User/login").body);
  ASSERT_TRUE(record.ok());
  ASSERT_EQ(record.value["requests"].size(), 1u);
  const auto& got = record.value["requests"][0];
  EXPECT_EQ(got["method"], "POST");
  EXPECT_EQ(got["headers"]["token"], test_values::kApiToken);
  // The expected order is that of the add calls, with the user id and token filled in from the
  // session.
  const nlohmann::json expected = nlohmann::json::array({{"mobile", "9876543210"},
                                                         {"note", tricky},
                                                         {"user_id", "77"},
                                                         {"token", test_values::kUserToken}});
  EXPECT_EQ(got["fields"], expected);
}

TEST_F(SessionRequestTest, ErrorStatusIsAFailedTransfer) {
  // The body is well-formed and carries a code of its own, 411, but the HTTP status 500 alone
  // makes this a failed transfer.
  ASSERT_EQ(server_->post("/reply", R"({"path":"/api/User/send_otp","status":500,)"
                                    R"("body":{"code":411,"message":"x"}})")
                .status,
            200);
  RestRequest req("api/User/send_otp");
  req.form.add("mobile", "9876543210").add("type", "register");
  std::optional<RestResult<newLogInOutputs>> out;
  host_->start_step(post_login(&engine_, std::move(req), &out));
  frames_until([&] { return out.has_value(); });
  ASSERT_TRUE(out.has_value());
  EXPECT_FALSE(out->ok());
  EXPECT_EQ(out->transfer.outcome, net::HttpOutcome::kProtocolError);
  EXPECT_EQ(out->transfer.status, 500);
}

}  // namespace
