// The login form: its checks and texts, the login request and what a reply does to the
// session and the stored identity.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "session_lobby/home_scene_fixture.h"

namespace {

using test_support::code_reply;
using test_support::player_reply;

constexpr const char* kLoginPath = "/api/User/login";

class LoginTest : public test_support::HomeSceneTest {
 protected:
  // The login panel up and InternetCheck connected.
  void SetUp() override {
    answer_state_check();
    open_home();
    run_for(2.5);
    ASSERT_TRUE(shown("LogInPnl"));
  }
  void fill(const std::string& mobile, const std::string& password) {
    type(manager().LogInDetail.MobileInputfield, mobile);
    type(manager().LogInDetail.PasswordInputfield, password);
  }
  std::string login_message() { return message(manager().LogInDetail.Mgs); }
  bool identity_stored() {
    const auto& store = *platform().protected_store;
    return store.has_key(Quorvanta::kMymobile) || store.has_key(Quorvanta::kMyid) ||
           store.has_key(Quorvanta::kMytoken);
  }
};

TEST_F(LoginTest, FormChecksShowTheirTextInRedForFourSecondsAndSendNothing) {
  struct Case {
    const char* name;
    std::string mobile, password, text;
  };
  const Case cases[] = {
      {"empty mobile", "", "secret1", "Please fill correct details."},
      {"empty password", "9876543210", "", "Please fill correct details."},
      {"nine digits", "987654321", "secret1", "Please fill the complete details."},
      {"four-character password", "9876543210", "abcd", "Enter min 5 digit required password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(c.mobile, c.password);
    EXPECT_TRUE(press("LoginButton"));
    EXPECT_EQ(login_message(), c.text);
    EXPECT_EQ(message_color(manager().LogInDetail.Mgs), (engine::Color{1, 0, 0, 1}));
    run_for(3.95);
    EXPECT_EQ(login_message(), c.text);
    run_for(0.05);
    EXPECT_EQ(login_message(), "");
  }
  EXPECT_TRUE(sent(kLoginPath).empty());
}

TEST_F(LoginTest, NothingHappensBeforeTheConnectionFlagIsUp) {
  Quorvanta::InternetCheck::Instance(engine)->IsConnection = false;
  fill("", "");
  manager().OnClickLogIn();
  fill("9876543210", "secret12");
  manager().OnClickLogIn();
  run_frames(1);  // the status loop raises the flag only after its 5 s wait
  EXPECT_EQ(login_message(), "");
  EXPECT_TRUE(sent(kLoginPath).empty());
}

TEST_F(LoginTest, AcceptedLoginFillsTheSessionStoresTheIdentityButNeverThePassword) {
  // The identity in files, as on a device, to look for the password in them afterwards.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("login-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  platform().use_config_folder(folder);
  // The lenient reader: a number where text is declared and a quoted code.
  const std::string reply = R"({"message":"Success","code":"200","user_data":[{"id":77,)"
                            R"("name":"Asha","wallet":150.5,"token":")" +
                            test_values::kUserToken + R"("}],"user_kyc":[],"avatar":[]})";
  http->reply(kLoginPath, net::FakeHttpClient::success(reply));
  fill("9876543210", test_values::kPassword);
  press("LoginButton");
  ASSERT_EQ(sent(kLoginPath).size(), 1u);
  const auto request = sent(kLoginPath)[0];
  EXPECT_EQ(fields_of(request), (std::vector<std::pair<std::string, std::string>>{
                                    {"mobile", "9876543210"}, {"password", test_values::kPassword}}));
  EXPECT_EQ(request.headers.at(0).value, test_values::kApiToken);
  run_frames(1);

  EXPECT_EQ(session().Id, "77");
  EXPECT_EQ(session().Name, "Asha");
  EXPECT_EQ(session().Wallet, "150.5");
  EXPECT_EQ(session().Token, test_values::kUserToken);
  EXPECT_EQ(session().Mobile, "9876543210");
  EXPECT_EQ(session().Password, test_values::kPassword);  // in memory only
  EXPECT_FALSE(object("LoginPanel").active_self());
  EXPECT_TRUE(object("HomePage").active_self());
  EXPECT_EQ(manager().LogInDetail.MobileInputfield->text(), "");
  EXPECT_EQ(manager().LogInDetail.PasswordInputfield->text(), "");

  const auto stored = Quorvanta::read_stored_identity(platform());
  EXPECT_EQ(stored.mobile, "9876543210");
  EXPECT_EQ(stored.id, "77");
  EXPECT_EQ(stored.token, test_values::kUserToken);
  platform().preferences->save();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str().find(test_values::kPassword), std::string::npos) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 1);
  std::filesystem::remove_all(folder);
}

TEST_F(LoginTest, RefusedOrEmptyLoginStoresNothingAndKeepsTheForm) {
  struct Case {
    const char* name;
    std::string reply, text;
  };
  const Case cases[] = {
      {"refused", code_reply(406, "Invalid mobile number or password"),
       "406 : Code : - : Invalid mobile number or password"},
      // A 200 without a player row signs nobody in.
      {"no player row", R"({"code":200,"message":"Success","user_data":[]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    http->reply_once(kLoginPath, net::FakeHttpClient::success(c.reply));
    fill("9876543210", test_values::kPassword);
    press("LoginButton");
    run_frames(1);
    EXPECT_EQ(login_message(), c.text);
    EXPECT_FALSE(identity_stored());
    EXPECT_EQ(session().Id, "");
    EXPECT_TRUE(object("LoginPanel").active_self());
    EXPECT_FALSE(object("HomePage").active_self());
    run_for(4);
    EXPECT_EQ(login_message(), "");
  }
}

TEST_F(LoginTest, FailedTransferShowsNothing) {
  http->reply(kLoginPath, net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
  fill("9876543210", "secret12");
  press("LoginButton");
  run_frames(2);
  EXPECT_EQ(login_message(), "");
  EXPECT_FALSE(identity_stored());
  EXPECT_EQ(manager().LogInDetail.MobileInputfield->text(), "9876543210");
}

}  // namespace
