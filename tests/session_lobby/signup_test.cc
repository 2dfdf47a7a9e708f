// Sign-up with the one-time code, the forgotten password, logout, the policy pages and the
// panel pop of the login screen.

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <chrono>

#include "common/popup_message.h"
#include "net/http_beast_client.h"
#include "session_lobby/home_scene_fixture.h"
#include "support/raw_http_server.h"

namespace {

using test_support::code_reply;
using test_support::kProfilePath;
using test_support::player_reply;

constexpr const char* kOtpPath = "/api/User/send_otp";
constexpr const char* kRegisterPath = "/api/User/register";

// Starts each test on the sign-up panel of a freshly opened home scene, with a scripted client
// answering the requests. The pop of that panel is still running when the test body begins.
class SignUpTest : public test_support::HomeSceneTest {
 protected:
  void SetUp() override {
    // The answer has to be queued first, since opening the scene sends the state check at once.
    answer_state_check();
    open_home();
    // The first-visit bar takes two seconds and hides the login canvas until then; the button can
    // be pressed only after it.
    run_for(2.5);
    ASSERT_TRUE(press("OpenSignUpButton"));
    ASSERT_TRUE(shown("SignUpPnl"));
  }
  // Types into all four fields on every call, so nothing from an earlier case of a loop stays in
  // the form.
  void fill(const std::string& name, const std::string& mobile, const std::string& password,
            const std::string& referral = "") {
    const auto& d = manager().SignUpDetail;
    type(d.NameInputfield, name);
    type(d.MobileInputfield, mobile);
    type(d.PasswordInputfield, password);
    type(d.ReferralCodeInputfield, referral);
  }
  std::string sign_up_message() { return message(manager().SignUpDetail.Mgs); }
  // Up to the code panel, with the code request answered by otp_id 41.
  void reach_code_panel() {
    http->reply_once(kOtpPath,
                     net::FakeHttpClient::success(R"({"message":"sent","otp_id":41,"code":200})"));
    fill("Asha", "9876543210", test_values::kPassword);
    press("SignUpButton");
    run_frames(1);
    ASSERT_TRUE(shown("OtpPanel"));
  }
};

// Every case is refused before anything is sent, yet the session has already taken the typed
// values: the copies are made ahead of the checks.
TEST_F(SignUpTest, FormChecksShowTheirTextsAndTheSessionKeepsTheCopies) {
  struct Case {
    const char* name;
    std::string who, mobile, password, text;
  };
  const Case cases[] = {
      {"empty name", "", "9876543210", "secret1", "Please fill correct details."},
      {"empty mobile", "Asha", "", "secret1", "Please fill correct details."},
      {"nine digits", "Asha", "987654321", "secret1", "Please fill correct Mobile Number."},
      {"four-character password", "Asha", "9876543210", "abcd",
       "The password does not contain the required minimum 5 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(c.who, c.mobile, c.password, "REF9");
    press("SignUpButton");
    EXPECT_EQ(sign_up_message(), c.text);
    EXPECT_EQ(message_color(manager().SignUpDetail.Mgs), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(session().Name, c.who);
    EXPECT_EQ(session().Mobile, c.mobile);
    EXPECT_EQ(session().Referral, "REF9");
    // Four seconds are enough for the message to clear, so the next case can't pass on the text of
    // this one.
    run_for(4);
    EXPECT_EQ(sign_up_message(), "");
  }
  EXPECT_TRUE(sent(kOtpPath).empty());
}

// The otp_id is stored for a refusal too: the first case leaves 41 in the session and the second
// 42. The refusal must come first, because it keeps the sign-up panel open for the second press.
TEST_F(SignUpTest, CodeRequestTakesTheOtpIdWhateverItsCode) {
  struct Case {
    int code;
    bool code_panel;
    std::string text;
  };
  const Case cases[] = {{406, false, "Mobile Already Exist, Please Login"}, {200, true, ""}};
  int otp_id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string reply = R"({"message":"m","otp_id":)" + std::to_string(++otp_id) +
                              R"(,"code":)" + std::to_string(c.code) + "}";
    http->reply_once(kOtpPath, net::FakeHttpClient::success(reply));
    fill("Asha", "9876543210", test_values::kPassword);
    press("SignUpButton");
    // Checked before a frame runs: the number reaches the code panel at the press, not with the
    // reply.
    EXPECT_EQ(otp().OtpDetail.MobileNo->text(), "9876543210");
    run_frames(1);
    EXPECT_EQ(session().Otp_id, std::to_string(otp_id));
    EXPECT_EQ(otp().OtpOutput.otp_id, otp_id);
    EXPECT_EQ(shown("OtpPanel"), c.code_panel);
    EXPECT_EQ(shown("SignUpPnl"), !c.code_panel);
    EXPECT_EQ(sign_up_message(), c.text);
    run_for(4);
  }
  // One request for each case, and none repeated.
  ASSERT_EQ(sent(kOtpPath).size(), 2u);
  EXPECT_EQ(fields_of(sent(kOtpPath)[0]), (std::vector<std::pair<std::string, std::string>>{
                                              {"mobile", "9876543210"}, {"type", "register"}}));
}

// The neighbouring tests send "1234"; one character more is stopped on the panel itself, and no
// register request goes out.
TEST_F(SignUpTest, CodeOfFiveCharactersIsRefusedAndItsMessageHidesAgain) {
  reach_code_panel();
  type(otp().OtpDetail.OTPCodeInputfield, "12345");
  press("OtpButton");
  EXPECT_EQ(message(otp().OtpDetail.Mgs), "Please fill the right details.");
  EXPECT_EQ(message_color(otp().OtpDetail.Mgs), (engine::Color{1, 0, 0, 1}));
  run_for(4);
  EXPECT_EQ(message(otp().OtpDetail.Mgs), "");
  EXPECT_TRUE(sent(kRegisterPath).empty());
}

TEST_F(SignUpTest, AcceptedRegisterOpensTheLoginPanelWithAnEmptyForm) {
  reach_code_panel();
  // Scripted before the press, which sends the request immediately; the frame after it only
  // delivers the answer.
  http->reply(kRegisterPath, net::FakeHttpClient::success(code_reply(200, "Registered")));
  type(otp().OtpDetail.OTPCodeInputfield, "1234");
  press("OtpButton");
  ASSERT_EQ(sent(kRegisterPath).size(), 1u);
  // The comparison is ordered, so a change in the order of the fields fails here as well as a
  // change in a value. The otp_id comes from the reply to the code request, the otp from what was
  // typed.
  EXPECT_EQ(fields_of(sent(kRegisterPath)[0]),
            (std::vector<std::pair<std::string, std::string>>{{"name", "Asha"},
                                                              {"mobile", "9876543210"},
                                                              {"password", test_values::kPassword},
                                                              {"type", "register"},
                                                              {"otp_id", "41"},
                                                              {"otp", "1234"},
                                                              {"gender", "m"}}));
  run_frames(1);
  EXPECT_FALSE(shown("OtpPanel"));
  EXPECT_TRUE(shown("LogInPnl"));
  // The form is emptied only now that the register succeeded; until then its values are still
  // needed for the request.
  EXPECT_EQ(manager().SignUpDetail.NameInputfield->text(), "");
  EXPECT_EQ(manager().SignUpDetail.MobileInputfield->text(), "");
  EXPECT_EQ(manager().SignUpDetail.PasswordInputfield->text(), "");
  EXPECT_EQ(manager().SignUpOutput.message, "Registered");
}

// The code panel stays open after each failure, which is what lets the loop type and press again
// without asking for a new code.
TEST_F(SignUpTest, RefusedOrFailedRegisterKeepsTheCodePanelWithTheReason) {
  struct Case {
    const char* name;
    net::HttpResult result;
    std::string text;
  };
  // A reply that arrived shows the server's own message, while a failed request shows the name of
  // its outcome. The status 500 does not appear in the text.
  const Case cases[] = {
      {"refused", net::FakeHttpClient::success(code_reply(406, "Invalid OTP")), "Invalid OTP"},
      {"no connection", net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError),
       "ConnectionError"},
      {"error status", net::FakeHttpClient::failure(net::HttpOutcome::kProtocolError, 500),
       "ProtocolError"},
  };
  reach_code_panel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    http->reply_once(kRegisterPath, c.result);
    type(otp().OtpDetail.OTPCodeInputfield, "1234");
    press("OtpButton");
    run_frames(1);
    // The reason is written to the message of the sign-up form, not to the one on the code panel
    // that reports a badly filled code.
    EXPECT_EQ(sign_up_message(), c.text);
    EXPECT_TRUE(shown("SignUpMgs"));  // on screen over the code panel
    EXPECT_TRUE(shown("OtpPanel"));
    EXPECT_FALSE(shown("LogInPnl"));
    run_for(4);
  }
}

// The register request on real sockets, against servers that stall: once the time-outs have
// passed, the code panel shows "ConnectionError" exactly as for a refused connection.
TEST_F(SignUpTest, ARegisterTheServerNeverFinishesFailsAsARefusedOneDoes) {
  using testing_support::RawHttpServer;
  using std::chrono::milliseconds;
  // Has to run while the scripted client is still installed, since the code request is answered by
  // it. Only the register request goes over sockets.
  reach_code_panel();
  std::string closed_port;
  {
    // Port 0 lets the system choose a free port. The acceptor closes at the end of this block, so
    // a later connection to that port finds nobody listening.
    boost::asio::ip::tcp::acceptor a(
        net.io(), {boost::asio::ip::make_address("127.0.0.1"), 0});
    closed_port = std::to_string(a.local_endpoint().port());
  }
  // A minute, against time-outs of 200 ms: the client's limit always runs out first.
  const milliseconds stall{60000};
  RawHttpServer after_headers(
      net.io(),
      [](const RawHttpServer::Request&) {
        // The headers promise the ten characters of the second piece, which is held back by the
        // stall. The client therefore has a status of 200 but not the whole body, and must still
        // report a failure.
        return RawHttpServer::Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n",
                                     R"({"code":1})"}};
      },
      stall);
  // Takes the request and gives no piece at all, so not even a status line arrives.
  RawHttpServer silent(net.io(), [](const RawHttpServer::Request&) { return RawHttpServer::Reply{}; });

  net::HttpOptions options;
  // The servers speak plain HTTP on the loopback address, which has to be allowed explicitly.
  options.allow_plain_http = true;
  options.connect_timeout = milliseconds(200);
  options.idle_timeout = milliseconds(200);
  auto& backend = engine.shared<common::Backend>();
  // From here on requests leave through the real client, and the scripted replies are no longer
  // used.
  backend.http = std::make_shared<net::BeastHttpClient>(net, options);
  struct Case {
    const char* what;
    std::string api_base;
  };
  const Case cases[] = {
      {"refused", "http://127.0.0.1:" + closed_port + "/"},
      {"stalls after the headers", after_headers.url("/")},
      {"never answers", silent.url("/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend.settings.api_base = c.api_base;
    // The loop below waits for a text to appear. A message still standing from the case before
    // would end it at once and pass for the new result.
    manager().SignUpDetail.Mgs->get_component_in_children<engine::Text>(true)->set_text("");
    type(otp().OtpDetail.OTPCodeInputfield, "1234");
    press("OtpButton");
    // Frames go on while the network waits; bounded far above the time-outs.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sign_up_message().empty() && std::chrono::steady_clock::now() < give_up) {
      // The condition is never true, so this simply serves the network for 10 ms; the frame after
      // it lets the game side take up whatever has finished.
      net.run_until([] { return false; }, milliseconds(10));
      run_frames(1);
    }
    EXPECT_EQ(sign_up_message(), "ConnectionError");
    EXPECT_TRUE(shown("SignUpMgs"));
    EXPECT_TRUE(shown("OtpPanel"));
    EXPECT_FALSE(shown("LogInPnl"));
    run_for(4);
  }
  // Exactly one request reached each server: a timed-out register is not sent again by itself.
  EXPECT_EQ(after_headers.requests(), 1);
  EXPECT_EQ(silent.requests(), 1);
}

// The text goes to the popup messages rather than to a panel, and the forgot panel closes for 200
// and 406 alike.
TEST_F(SignUpTest, ForgottenPasswordShowsTheServersMessageWhateverItsCode) {
  press("BackToLoginButton");
  // Lets the login panel finish its pop, because a panel opened during a running pop is not
  // animated.
  run_for(1);
  for (int code : {200, 406}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(press("OpenForgotButton"));
    // Five digits are sent as they are: this form does not apply the length check of the sign-up
    // form.
    type(engine::Ref<engine::InputField>(
             object("ForgotMobileInputfield").get_component<engine::InputField>()),
         "98765");
    http->reply_once("/api/User/forgot_password",
                     net::FakeHttpClient::success(code_reply(code, "Sent " + std::to_string(code))));
    press("ForgotButton");
    run_frames(1);
    EXPECT_EQ(engine.shared<common::PopupMessages>().recent().back().text,
              "Sent " + std::to_string(code));
    EXPECT_FALSE(shown("ForgotPanel"));
    EXPECT_TRUE(shown("LogInPnl"));
    run_for(1);
  }
  const auto requests = sent("/api/User/forgot_password");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(fields_of(requests[0]),
            (std::vector<std::pair<std::string, std::string>>{{"mobile", "98765"}}));
}

// Two bases are involved: the policy pages have fixed addresses on the web site, while account
// deletion is built from the API base and so moves with it.
TEST_F(SignUpTest, PolicyPagesOpenOnTheWebSiteAndDeletionOnTheApiHost) {
  const std::pair<const char*, std::string> cases[] = {
      {"PrivacyButton", "https://www.test.invalid/privacy-policy"},
      {"TermsButton", "https://www.test.invalid/terms-conditions"},
      {"RefundButton", "https://www.test.invalid/refund-policy"},
      {"ContactButton", "https://www.test.invalid/contact-us"},
      {"CancelationButton", "https://www.test.invalid/refund-policy.php"},
      {"DeleteAccountButton", std::string(kApiBase) + "delete-account"},
  };
  press("BackToLoginButton");
  for (const auto& [button, url] : cases) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(press(button));
    EXPECT_EQ(urls->opened().back(), url);
  }
}

TEST_F(SignUpTest, PanelPopsOutBackAndIgnoresPressesWhileItRuns) {
  // The sign-up panel popped in at SetUp's press; let it finish.
  run_for(1);
  engine::GameObject& log_in = object("LogInPnl");
  ASSERT_TRUE(press("BackToLoginButton"));
  // The scale is zero straight after the press, before any frame has run; the animation grows it
  // from there.
  EXPECT_EQ(log_in.local_scale(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(manager().isAnimating);
  run_for(0.25);
  const float mid = log_in.local_scale().x;
  EXPECT_GT(mid, 0.9f);  // out-back: past 0.9 half way, overshooting before it settles
  // The press itself goes through and the panel opens, but with isAnimating set it gets no pop of
  // its own, so its scale stays at one.
  ASSERT_TRUE(press("OpenSignUpButton"));
  EXPECT_EQ(object("SignUpPnl").local_scale(), (engine::Vec3{1, 1, 1}));  // not popped
  // 0.55 seconds since the press in all: the scale must have settled at exactly one and the flag
  // must be down again, or later panels would never pop.
  run_for(0.3);
  EXPECT_EQ(log_in.local_scale(), (engine::Vec3{1, 1, 1}));
  EXPECT_FALSE(manager().isAnimating);
}

// Fills both stores and the session first, so that each emptied value below is known to have been
// there. TokenLogIn is the exception: it must hold the access token after logout, because the next
// requests need it.
TEST_F(SignUpTest, LogoutEmptiesEverythingAndTheNextVisitSendsNoAutomaticLogin) {
  store_identity();
  platform().preferences->set_string("ProfileImage", "avatar3");
  session().Name = "Asha";
  session().Id = "77";
  session().Token = test_values::kUserToken;
  // The logout button is on the home page, so that page has to be showing before the press.
  manager().ShowHomePage();
  ASSERT_TRUE(press("LogoutButton"));
  EXPECT_FALSE(platform().protected_store->has_key(Quorvanta::kMymobile));
  EXPECT_FALSE(platform().protected_store->has_key(Quorvanta::kMytoken));
  EXPECT_FALSE(platform().preferences->has_key("ProfileImage"));
  EXPECT_EQ(session().Name, "");
  EXPECT_EQ(session().Token, "");
  EXPECT_EQ(session().TokenLogIn, test_values::kApiToken);
  EXPECT_TRUE(object("LoginPanel").active_self());
  EXPECT_FALSE(object("HomePage").active_self());

  // Drops the requests made so far, so that the count below covers the second visit alone.
  http->clear_requests();
  answer_state_check();
  open_home();
  run_for(3);
  EXPECT_EQ(sent(kProfilePath).size(), 1u);  // the state check only
  EXPECT_TRUE(object("LoginPanel").active_self());
}

}  // namespace
