/*
 * Sends requests through post_rest with a fake HTTP client and checks what goes out, what the
 * waiting owner gets back and what is logged. Each test queues a reply, starts a coroutine on a
 * host component and runs a few frames so that the reply can arrive. The session supplies the
 * token header and the identity fields at the moment of sending. A reply that was read is handed
 * to its owner whatever its code; a code of 411 also loads the home scene, but only for requests
 * that set check_invalid.
 */
#include "session_lobby/rest_request.h"

#include <gtest/gtest.h>

#include "common/log_scan.h"
#include "session_lobby/login_records.h"
#include "session_lobby/session_fill.h"
#include "session_lobby/session_fixture.h"

namespace {

using net::FakeHttpClient;
using net::HttpOutcome;
using Quorvanta::newLogInOutputs;
using Quorvanta::RestRequest;
using Quorvanta::RestResult;
using test_support::post_into;

// A small record for tests that need no more than the code and the message. A key missing from the
// reply is no error: {"code":200} reads well and leaves message empty.
struct Reply {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(Reply, message, code)

class RestRequestTest : public test_support::SessionTest {};

TEST_F(RestRequestTest, FieldsInOrderWithHeaderAndIdentityTakenAtSendTime) {
  http->reply("/api/rummy/get_table_master", FakeHttpClient::success(R"({"code":200})"));
  RestRequest req{"api/rummy/get_table_master"};
  // The note holds characters that mean something in a form body. The fake client must see the
  // value unchanged, as a separate field, and not already encoded or split at the "&".
  req.form.add_user_id().add("no_of_players", "2").add("note", "a&b=c +ü").add_token();

  // Built first, sent later: what goes out is the session as it is at sending.
  session().TokenLogIn = test_values::kApiToken;
  // add_user_id() was called before this change, yet 78 is expected below: the call only marks the
  // place of the field, and its value is filled in when the request goes out.
  session().Id = "78";
  std::optional<RestResult<Reply>> out;
  host().start_step(post_into<Reply>(&engine, std::move(req), &out));
  run_frames(2);

  // The first half says that the coroutine has finished, the second that a reply was read. Both
  // must hold before reply is dereferenced.
  ASSERT_TRUE(out && out->ok());
  EXPECT_EQ(out->reply->code, 200);
  auto sent = http->requests_to("/api/rummy/get_table_master");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].url, std::string(kApiBase) + "api/rummy/get_table_master");
  // The token header must be the only one that the helper adds.
  ASSERT_EQ(sent[0].headers.size(), 1u);
  EXPECT_EQ(sent[0].headers[0].name, "Token");
  EXPECT_EQ(sent[0].headers[0].value, test_values::kApiToken);
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& f : sent[0].fields) fields.emplace_back(f.name, f.value);
  EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                        {"user_id", "78"},
                        {"no_of_players", "2"},
                        {"note", "a&b=c +ü"},
                        {"token", test_values::kUserToken}}));

  // A later request carries the header value of its own moment.
  const std::string other_token(128, 'e');
  session().TokenLogIn = other_token;
  RestRequest again{"api/rummy/get_table_master"};
  // The variable out still holds the first result here, so the check below looks at the request
  // that was sent and not at out.
  host().start_step(post_into<Reply>(&engine, std::move(again), &out));
  run_frames(2);
  EXPECT_EQ(http->requests().back().headers.at(0).value, other_token);
}

// An owner that applies a login reply to the session only when one was read.
engine::Task<> login_owner(engine::Engine* e, RestRequest req, bool* applied) {
  auto r = co_await Quorvanta::post_rest<newLogInOutputs>(e, std::move(req));
  // A failed transfer and an unreadable body both leave here, before the flag is set and before
  // r.reply is touched, which is valid only when ok() holds.
  if (!r.ok()) co_return;
  *applied = true;
  Quorvanta::fill_from_login(e->shared<Quorvanta::Manager>(), *r.reply, "9876543210", "x");
}

TEST_F(RestRequestTest, FailedOrUnreadableRepliesLeaveTheSessionUntouched) {
  // The 411 tests further down add this same check before they expect the home scene. Having it
  // here too means that an empty scene name shows the code was held back, not that nobody was
  // there to act on it.
  add_internet_check();
  // Two cases carry a 411 that must not count: one sits in the body of an HTTP 500, the other in a
  // reply whose user_data is an object where a list is declared. A reply that fails in one field
  // is dropped as a whole, readable code included.
  struct Case {
    const char* what;
    net::HttpResult result;
    const char* line;  // expected in the log
  } cases[] = {
      {"connection refused", FakeHttpClient::failure(HttpOutcome::kConnectionError),
       "Error: ConnectionError"},
      {"HTTP 500 even with a 411 body",
       FakeHttpClient::failure(HttpOutcome::kProtocolError, 500, R"({"code":411})"),
       "Error: HTTP 500"},
      {"cut reply", FakeHttpClient::failure(HttpOutcome::kDataProcessingError),
       "Error: DataProcessingError"},
      {"not JSON", FakeHttpClient::success("<html>busy</html>"), "could not be read"},
      {"wrong type", FakeHttpClient::success(R"({"code":411,"user_data":{"id":"1"}})"),
       "could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This is a copy and not a reference, otherwise the comparisons below would check the session
    // against itself.
    const Quorvanta::Manager before = session();
    const std::size_t mark = test_log::capture().lines().size();
    http->reply_once("/api/User/login", c.result);
    RestRequest req{"api/User/login"};
    req.form.add("mobile", "9876543210").add("password", test_values::kPassword);
    req.reader = net::JsonReader::kLenient;
    // The request asks for the code check, so a 411 that slipped through would change the scene.
    req.check_invalid = true;
    bool applied = false;
    host().start_step(login_owner(&engine, std::move(req), &applied));
    run_frames(3);
    EXPECT_FALSE(applied);
    EXPECT_EQ(session().Name, before.Name);
    EXPECT_EQ(session().Id, before.Id);
    EXPECT_EQ(session().Token, before.Token);
    EXPECT_EQ(session().Password, before.Password);
    EXPECT_EQ(engine.active_scene_name(), "");  // no code reached checkinvalid
    EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), c.line));
  }
}

TEST_F(RestRequestTest, CodeGoesToCheckinvalidOnlyForListedOwners) {
  add_internet_check();
  run_frames(1);
  http->reply("/api/User/profile", FakeHttpClient::success(R"({"code":411,"message":"expired"})"));

  RestRequest unlisted{"api/User/profile"};
  std::optional<RestResult<Reply>> out;
  host().start_step(post_into<Reply>(&engine, std::move(unlisted), &out));
  // This waits three frames, one more than the listed request below needs to reach the home scene,
  // so the unchanged scene is not just a matter of waiting too briefly.
  run_frames(3);
  ASSERT_TRUE(out && out->ok());
  // ok() reports that a reply was read, not that the server agreed, so the owner has to look at
  // the code itself.
  EXPECT_EQ(out->reply->code, 411);
  EXPECT_EQ(engine.active_scene_name(), "");

  RestRequest listed{"api/User/profile"};
  // The two requests differ only in this flag, and so the scene change can be put down to it.
  listed.check_invalid = true;
  host().start_step(post_into<Reply>(&engine, std::move(listed), &out));
  run_frames(2);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
}

// A listed owner in the table scene itself: the 411 sends the player home, yet the owner's
// own handling of that reply still runs before its scene goes.
engine::Task<> message_owner(engine::Engine* e, RestRequest req, std::string* shown) {
  auto r = co_await Quorvanta::post_rest<Reply>(e, std::move(req));
  if (r.ok()) *shown = r.reply->message;
}

TEST_F(RestRequestTest, OwnerStillHandlesThe411ReplyBeforeTheHomeSceneLoads) {
  add_internet_check();
  // The scene is loaded before the owner is created, so that the owner belongs to it and goes when
  // the home scene replaces it.
  engine.load_scene("Rummy_13");
  run_frames(2);
  auto& owner = engine.create_object("Owner").add_component<test_support::StepHost>();
  // The handle turns false once the component is destroyed. The plain reference above must not be
  // used after the frames below have run.
  engine::Ref<test_support::StepHost> owner_ref(&owner);
  http->reply("/api/RummyPool/status", FakeHttpClient::success(R"({"code":411,"message":"gone"})"));
  RestRequest req{"api/RummyPool/status"};
  req.check_invalid = true;
  // The text lives in the test and not in the owner, so it can still be read after the owner has
  // been destroyed.
  std::string shown;
  owner.start_step(message_owner(&engine, std::move(req), &shown));
  run_frames(3);
  EXPECT_EQ(shown, "gone");
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  EXPECT_FALSE(owner_ref);  // the table scene's objects are gone
}

TEST_F(RestRequestTest, StoppedOwnerDropsTheReply) {
  http->reply("/api/User/login", FakeHttpClient::success(R"({"code":200})"));
  std::optional<RestResult<Reply>> out;
  host().start_step(post_into<Reply>(&engine, RestRequest{"api/User/login"}, &out));
  // The host is switched off before a frame has run, while the request is still waiting. This ends
  // the coroutine, so out is never written even though a good reply was queued.
  host().game_object().set_active(false);
  run_frames(3);
  EXPECT_FALSE(out.has_value());
  // The request must not stay behind in the client once its owner has stopped.
  EXPECT_EQ(http->pending(), 0u);
}

TEST_F(RestRequestTest, DiagnosticLinesNameFieldsButNoSecretValues) {
  http->reply("/api/User/login",
              FakeHttpClient::success(R"({"code":200,"message":"Welcome )" +
                                      test_values::kPassword + R"(","user_data":[{"token":")" +
                                      test_values::kUserToken + R"(","password":")" +
                                      test_values::kPassword + R"(","name":"Asha"}]})"));
  const std::size_t mark = test_log::capture().lines().size();
  RestRequest req{"api/User/login"};
  req.form.add("mobile", "9876543210").add("password", test_values::kPassword).add_token();
  req.reader = net::JsonReader::kLenient;
  std::optional<RestResult<newLogInOutputs>> out;
  host().start_step(post_into<newLogInOutputs>(&engine, std::move(req), &out));
  run_frames(2);
  ASSERT_TRUE(out && out->ok());
  const auto lines = test_log::lines_since(mark);
  // The line lists the names of the fields in the order they were added and leaves out their
  // values.
  EXPECT_TRUE(test_log::any_contains(
      lines, "RES_Check + POST api/User/login fields: mobile, password, token"));
  // "Welcome " takes 8 bytes and the password the other 16, so a kPassword of another length would
  // change the number expected here.
  EXPECT_TRUE(test_log::any_contains(
      lines, "RES_Value + api/User/login: HTTP 200, code 200, message of 24 bytes"));
  EXPECT_FALSE(test_log::any_contains(lines, "Asha")) << "no line carries the reply body";
  EXPECT_FALSE(test_log::any_contains(lines, "Welcome")) << "no line carries the message";
  EXPECT_TRUE(test_log::secret_lines(lines).empty());
}

// Profile, KYC and bank replies carry document numbers and pictures: a reply line names its
// path, status, code and the message's length, and never a field of the body, whatever the
// body is.
TEST_F(RestRequestTest, ReplyLinesCarryNoBodyAndFailureLinesGoWhereTheOwnerSays) {
  // The code is quoted text here and a plain number in the test above; the reply line must print
  // code 200 for both.
  const std::string documents =
      R"({"code":"200","message":"Saved","user_kyc":{"aadhar_no":")" +
      test_values::kAadhaarNumber + R"(","pan_no":")" + test_values::kPanNumber +
      R"(","aadhar_img":")" + test_values::kPictureBase64 + R"("},"user_bank_details":)" +
      R"({"acc_no":")" + test_values::kBankAccountNumber + R"(","ifsc_code":")" +
      test_values::kIfscCode + R"("}})";
  struct Case {
    const char* what;
    net::HttpResult result;
    // The level at which a failed transfer is logged, passed on as failure_level.
    engine::log::Level level;
    const char* line;
  };
  // The second row wraps the same body in a list, which has no code or message of its own to
  // report, so the line says only that it is not an object. The last row expects the "error: " in
  // front that comes with the error level; the 500 row looks only for the text after it.
  const Case cases[] = {
      {"documents", FakeHttpClient::success(documents), engine::log::Level::kDebug,
       "RES_Value + api/user/update_kyc: HTTP 200, code 200, message of 5 bytes"},
      {"documents in a list", FakeHttpClient::success("[" + documents + "]"),
       engine::log::Level::kDebug, "RES_Value + api/user/update_kyc: HTTP 200, not a JSON object"},
      {"a refusal with documents in its body",
       FakeHttpClient::failure(HttpOutcome::kProtocolError, 500, documents),
       engine::log::Level::kDebug, "Error: HTTP 500"},
      {"the status poll's failure line", FakeHttpClient::failure(HttpOutcome::kProtocolError, 502),
       engine::log::Level::kError, "error: Error: HTTP 502"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t mark = test_log::capture().lines().size();
    http->reply_once("/api/user/update_kyc", c.result);
    RestRequest req{"api/user/update_kyc"};
    // The document number and the picture are sent as well as received, so the scan below covers
    // the request line and the reply line alike.
    req.form.add_user_id().add_token().add("aadhar_no", test_values::kAadhaarNumber)
        .add("aadhar_img", test_values::kPictureBase64);
    req.failure_level = c.level;
    std::optional<RestResult<Reply>> out;
    host().start_step(post_into<Reply>(&engine, std::move(req), &out));
    run_frames(2);
    // Only the end of the coroutine is asserted and not ok(), because the list and the two HTTP
    // errors give no record.
    ASSERT_TRUE(out.has_value());
    const auto lines = test_log::lines_since(mark);
    EXPECT_TRUE(test_log::any_contains(
        lines, "RES_Check + POST api/user/update_kyc fields: user_id, token, aadhar_no, aadhar_img"));
    EXPECT_TRUE(test_log::any_contains(lines, c.line)) << ::testing::PrintToString(lines);
    for (const auto& line : test_log::secret_lines(lines))
      ADD_FAILURE() << "secret in: " << test_log::masked(line);
  }
}

}  // namespace
