// The REST helper with the real HTTP client against a raw server on loopback: a secret in the
// reason phrase, a deep reply, a megabyte of empty login rows and a reply full of documents.
// The owner sees a failed transfer or an unreadable reply, and the log says only the path,
// the status, the code and the kind of failure.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/backend.h"
#include "common/log_scan.h"
#include "engine/engine.h"
#include "net/http_beast_client.h"
#include "net/net_context.h"
#include "session_lobby/login_records.h"
#include "session_lobby/manager.h"
#include "session_lobby/rest_request.h"
#include "support/raw_http_server.h"

namespace {

using Quorvanta::newLogInOutputs;
using Quorvanta::RestRequest;
using Quorvanta::RestResult;
using testing_support::RawHttpServer;

// An empty component whose only use is to own the running request, since start_step is called on a
// component.
class Host : public engine::ComponentOf<Host> {};

// The request is taken by value so that the coroutine keeps its own copy while it is suspended.
// The result goes through a pointer, so the caller's variable must outlive the task; it stays
// empty until post_rest has finished, and that is what login() waits for.
engine::Task<> post_login(engine::Engine* e, RestRequest request,
                          std::optional<RestResult<newLogInOutputs>>* out) {
  *out = co_await Quorvanta::post_rest<newLogInOutputs>(e, std::move(request));
}

class RestHostileReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The network moves only when it is polled, so each engine frame polls it once through this
    // hook.
    engine_.add_poller([this] { net_.poll(); });
    net::HttpOptions options;
    // The raw server speaks plain HTTP, and this option has to be set for the client to accept
    // such an address.
    options.allow_plain_http = true;
    engine_.shared<common::Backend>().http = std::make_shared<net::BeastHttpClient>(net_, options);
    auto& session = engine_.shared<Quorvanta::Manager>();
    // Both tokens are put in the session so that they take part in the request; a log line that
    // let one slip could then be found by the scan.
    session.TokenLogIn = test_values::kApiToken;
    session.Id = "77";
    session.Token = test_values::kUserToken;
    host_ = &engine_.create_object("Host").add_component<Host>();
  }

  // Posts a login with a password and the session's token to `server`; the lines it logged.
  std::vector<std::string> login(const RawHttpServer& server,
                                 std::optional<RestResult<newLogInOutputs>>* out,
                                 engine::log::Level failure_level = engine::log::Level::kDebug) {
    // The address is set for each call because every case starts a server of its own.
    engine_.shared<common::Backend>().settings.api_base = server.url("/");
    // The log capture already holds lines from earlier cases, so only those after this mark are
    // returned.
    const std::size_t mark = test_log::capture().lines().size();
    RestRequest req("api/User/login");
    req.form.add("mobile", "9876543210").add("password", test_values::kPassword).add_token();
    req.reader = net::JsonReader::kLenient;
    req.failure_level = failure_level;
    host_->start_step(post_login(&engine_, std::move(req), out));
    // Real network time passes between frames; the frames stay on the manual clock.
    for (int i = 0; i < 1000 && !out->has_value(); ++i) {
      // Each turn gives the network up to 10 ms and then runs one frame of 1/60 second. A reply
      // that never comes therefore ends the wait after about 10 seconds of network time and 16.7
      // seconds on the engine's clock.
      net_.run_until([&] { return out->has_value(); }, std::chrono::milliseconds(10));
      engine_.frame(1.0 / 60);
    }
    // This cannot be an ASSERT, as those work only in functions that return void; the caller
    // asserts the result again before reading it.
    EXPECT_TRUE(out->has_value()) << "no result in time";
    return test_log::lines_since(mark);
  }

  // Members are destroyed in reverse order, so the network context outlives the engine, which
  // holds the client and the poller that refer to it.
  net::NetContext net_;
  engine::Engine engine_;
  Host* host_ = nullptr;
};

TEST_F(RestHostileReplyTest, HostileRepliesEndInAClearFailureAndLeaveNothingInTheLog) {
  const std::string rows_start = R"({"code":200,"message":"ok","user_data":[{})";
  // One row is already there and each further ",{}" adds three bytes, so filling 1,048,576 bytes
  // takes about 349,500 rows, far beyond the 10000 named in the expected log line.
  std::string empty_rows = rows_start;
  while (empty_rows.size() < (1u << 20)) empty_rows += ",{}";
  empty_rows += "]}";
  // The brackets balance, so this is well-formed JSON of about 150 KB that can be refused only for
  // its depth: 75000 levels against the limit of 128.
  const std::string deep =
      R"({"code":200,"user_data":)" + std::string(75000, '[') + std::string(75000, ']') + "}";
  const std::string documents =
      R"({"code":200,"message":"Saved","user_kyc":[{"aadhar_no":")" +
      test_values::kAadhaarNumber + R"(","pan_no":")" + test_values::kPanNumber +
      R"(","aadhar_img":")" + test_values::kPictureBase64 + R"("}],"user_bank_details":[)" +
      R"({"acc_no":")" + test_values::kBankAccountNumber + R"(","ifsc_code":")" +
      test_values::kIfscCode + R"("}]})";
  struct Case {
    const char* what;
    RawHttpServer::Reply reply;
    engine::log::Level level;
    // transfer_ok says that the HTTP exchange succeeded, read that the body also became a record.
    // The deep and the long reply have the first without the second.
    bool transfer_ok, read;
    std::string line;
  };
  // The first row expects the status number alone, without the reason phrase that follows it on
  // the wire. It also logs at error level, which is why its line begins with "error: ". The last
  // row is read normally, and its message "Saved" is reported only as 5 bytes.
  const Case cases[] = {
      {"a sent secret in the reason phrase",
       RawHttpServer::sized("HTTP/1.1 500 " + test_values::kPassword + " for " +
                                test_values::kUserToken,
                            "{}"),
       engine::log::Level::kError, false, false, "error: Error: HTTP 500"},
      {"75000 levels deep", RawHttpServer::chunked_split("HTTP/1.1 200 OK", deep, "", 8192),
       engine::log::Level::kDebug, true, false,
       "RES_Check + reply of api/User/login could not be read: JSON nested deeper than 128"},
      {"1 MB of empty login rows",
       RawHttpServer::chunked_split("HTTP/1.1 200 OK", empty_rows, "", 8192),
       engine::log::Level::kDebug, true, false,
       "RES_Check + reply of api/User/login could not be read: a JSON list longer than 10000"},
      {"documents", RawHttpServer::chunked_split("HTTP/1.1 200 OK", documents),
       engine::log::Level::kDebug, true, true,
       "RES_Value + api/User/login: HTTP 200, code 200, message of 5 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Server and client share one network context, so the loop in login() drives both of them. The
    // handler refers to the current case, which is fine because the server ends with the same pass
    // of the loop.
    RawHttpServer server(net_.io(), [&](const RawHttpServer::Request&) { return c.reply; });
    std::optional<RestResult<newLogInOutputs>> out;
    const std::vector<std::string> lines = login(server, &out, c.level);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->transfer.ok(), c.transfer_ok) << out->transfer.error;
    EXPECT_EQ(out->ok(), c.read);
    EXPECT_TRUE(test_log::any_contains(lines, c.line)) << ::testing::PrintToString(lines);
    // Finding the expected line is not enough, so each new line is also scanned for secrets. A hit
    // is printed masked, to keep the secret out of the test's own output.
    for (const auto& line : test_log::secret_lines(lines))
      ADD_FAILURE() << "secret in: " << test_log::masked(line);
  }
}

}  // namespace
