// No secret reaches the log. The whole program's log is also scanned once more when it ends
// (log_scan_environment.cc), so every test above contributes its lines.
#include <gtest/gtest.h>

#include "common/deployment_settings.h"
#include "common/log_scan.h"
#include "net/json_record.h"
#include "session_lobby/login_records.h"
#include "session_lobby/session_fixture.h"

namespace {

using net::FakeHttpClient;
using Quorvanta::RestRequest;

struct EchoReply {
  int code = 0;
  std::string message;
};
RUMMY_RECORD(EchoReply, code, message)

class LogScanTest : public test_support::SessionTest {};

TEST_F(LogScanTest, ScannerFindsASecretInALine) {
  EXPECT_EQ(test_log::secret_lines({"fine", "x " + test_values::kPassword}).size(), 1u);
  struct Case {
    std::string line;
    bool secret;
  };
  const Case cases[] = {
      {"RES_Check + POST api/User/login fields: mobile, password, token", false},
      {"drop-card RP10 | BLK JKR1 at 1767052800123 ms, mobile 9876543210", false},
      {"aadhar " + test_values::kAadhaarNumber, true},
      {"pan=" + test_values::kPanNumber, true},
      {"acc " + test_values::kBankAccountNumber, true},
      {"ifsc:" + test_values::kIfscCode, true},
      {"img " + test_values::kPictureBase64.substr(0, 40), true},
      // Any value of these shapes, not only the suite's own.
      {"\"pan_no\":\"ABCPE1234F\"", true},
      {"code SBIN0001234 given", true},
      {"aadhaar 2345 6789 0123", true},
      {"picture /9j/4AAQSkZJRgABAQ", true},
      {"data " + std::string(300, 'Q'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test_log::masked(c.line));
    EXPECT_EQ(test_log::secret_lines({c.line}).size(), c.secret ? 1u : 0u);
    if (c.secret) {
      EXPECT_NE(test_log::masked(c.line).find("<secret>"), std::string::npos);
    }
  }
}

TEST_F(LogScanTest, RequestsRepliesAndRefusalsLeaveNoSecretInTheLog) {
  add_internet_check();
  const std::string with_secrets = R"({"code":411,"message":"bad token )" +
                                   test_values::kUserToken + R"(","token":")" +
                                   test_values::kUserToken + R"(","password":")" +
                                   test_values::kPassword + R"("})";
  http->reply_once("/api/User/login", FakeHttpClient::success(with_secrets));
  http->reply_once("/api/User/login", FakeHttpClient::success("{\"token\":\"" +
                                                              test_values::kUserToken + "\""));
  http->reply_once("/api/User/login",
                   FakeHttpClient::failure(net::HttpOutcome::kProtocolError, 403, with_secrets));
  for (int i = 0; i < 3; ++i) {
    RestRequest req("api/User/login");
    req.form.add("mobile", "9876543210").add("password", test_values::kPassword).add_token();
    req.reader = net::JsonReader::kLenient;
    req.check_invalid = true;
    std::optional<Quorvanta::RestResult<Quorvanta::newLogInOutputs>> out;
    host().start_step(test_support::post_into(&engine, std::move(req), &out));
    run_frames(3);
  }
  // A refused settings file names no token either.
  auto load = common::deployment_settings_from_text(
      R"({"api_access_token":")" + test_values::kApiToken + "X\"}", "",
      [](const char*) { return std::optional<std::string>(); });
  engine::log::warning("settings: " + load.error);

  const auto& lines = test_log::capture().lines();
  EXPECT_FALSE(lines.empty());
  for (const auto& line : test_log::secret_lines(lines))
    ADD_FAILURE() << "secret in: " << test_log::masked(line);
}

// A server's message may repeat what the player typed into the form: the reply line names the
// message's length only, while the screen still gets the message whole to show it.
TEST_F(LogScanTest, AServerMessageThatEchoesATypedValueNeverReachesTheLog) {
  struct Case {
    const char* what;
    std::string path, field, typed;
    int code;
  };
  const Case cases[] = {
      {"a UTR in a deposit claim", "api/Plan/addcash", "utr", test_values::kUtrNumber, 406},
      {"an account number in the profile form", "api/user/update_profile", "acc_no",
       test_values::kBankAccountNumber, 200},
      {"a PAN in the profile form", "api/user/update_profile", "pan_no", "KXTPR5521Q", 406},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = "The value " + c.typed + " is already in use";
    http->reply_once("/" + c.path,
                     FakeHttpClient::success(R"({"code":)" + std::to_string(c.code) +
                                             R"(,"message":")" + message + R"("})"));
    const std::size_t mark = test_log::capture().lines().size();
    RestRequest req(c.path);
    req.form.add(c.field, c.typed).add_user_id().add_token();
    std::optional<Quorvanta::RestResult<EchoReply>> out;
    host().start_step(test_support::post_into(&engine, std::move(req), &out));
    run_frames(3);
    ASSERT_TRUE(out && out->ok());
    EXPECT_EQ(out->reply->message, message);
    const auto lines = test_log::lines_since(mark);
    EXPECT_TRUE(test_log::any_contains(lines, "RES_Value + " + c.path + ": HTTP 200, code " +
                                                  std::to_string(c.code) + ", message of " +
                                                  std::to_string(message.size()) + " bytes"))
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(test_log::any_contains(lines, c.typed));
    EXPECT_FALSE(test_log::any_contains(lines, "already in use"));
    for (const auto& line : test_log::secret_lines(lines))
      ADD_FAILURE() << "secret in: " << test_log::masked(line);
  }
}

}  // namespace
