// The tour of the login screen, the home page and the lobbies, reached by taps as a player
// reaches them: every panel and tab, each with the messages it shows (a refusal, a success, a
// server message), and the lobbies with tables listed and refused.

#include <gtest/gtest.h>

#include <string>

#include "app/screens_fixture.h"
#include "engine/platform.h"
#include "tour/tour.h"

namespace {

using net::FakeHttpClient;

// A player with a welcome bonus, plans, policies and a newer app on the server.
std::string profile_with_settings() {
  std::string reply = app_test::player_reply();
  const std::string setting =
      R"("setting":{"app_version":"9.0","share_text":"Join me","referral_link":"https://r.test/77",)"
      R"("contact_us":"<p>Write to help@game.test or call 1800 000 000.</p>",)"
      R"("terms":"<p>Players must be 18 or older.</p>",)"
      R"("privacy_policy":"<P>We keep your number to sign you in.</p>",)"
      R"("help_support":"<p>Open a ticket from the menu.</p>"})";
  // The 12 is the length of "setting":{} with its quotes, colon and braces. The player reply must
  // contain exactly that text: otherwise find() gives npos and replace() throws std::out_of_range.
  reply.replace(reply.find(R"("setting":{})"), 12, setting);
  return reply;
}

// Fixture for the tour: its constructor scripts the profile and bonus replies before a test opens
// a screen, and its helpers take pictures and bring the home page back to a known state between
// steps. A test can script the same path again to change the next answer.
class HomeLobbyTour : public app_test::ScreensTest {
 public:
  HomeLobbyTour() {
    // Older than the "9.0" in the scripted settings, which is what makes the update notice appear
    // on the home page.
    engine.shared<engine::Platform>().device.app_version = "1.0";
    http->reply("/api/User/profile", FakeHttpClient::success(profile_with_settings()));
    // Seven days of bonus with two already collected.
    http->reply("/api/User/welcome_bonus",
                FakeHttpClient::success(
                    R"({"message":"ok","collected_days":2,"welcome_bonus":[{"coin":"10"},)"
                    R"({"coin":"20"},{"coin":"30"},{"coin":"40"},{"coin":"50"},{"coin":"60"},)"
                    R"({"coin":"100"}],"code":200})"));
  }
  // Lets the screen settle (pop-in animations end), then takes its picture.
  void shot(const std::string& name) {
    run_for(0.6);
    // The picture is filed with the name of the scene active at that moment, so call this before
    // leaving a screen.
    tour::shot(engine, name, engine.active_scene_name());
  }
  // Back from a lobby: the home page offers the bonus and the notice again.
  void back_home() {
    tap("BackButton");
    // Gives the home page time to load and fetch the profile before the panels are looked for.
    run_for(1.5);
    // Each panel is closed only if it is up, the bonus first because it lies over the notice.
    if (shown("DailyRewardPanel")) tap("RewardCloseButton");
    if (shown("UpdateApp")) tap("UpdateLaterButton", find("UpdateApp"));
    // Last on purpose: set any earlier, the profile fetch would overwrite the 50.
    poor();
  }
  // Less in the wallet than most tables ask (the home page's profile fetch refills it).
  void poor() { engine.shared<Quorvanta::Manager>().Wallet = "50"; }
  void home() {
    // Unlike back_home(), this leaves the wallet as the profile filled it; a test that needs a
    // small balance calls poor() afterwards.
    open_home();
    // The welcome bonus comes over the update notice.
    if (shown("DailyRewardPanel")) tap("RewardCloseButton");
    if (shown("UpdateApp")) tap("UpdateLaterButton", find("UpdateApp"));
  }
};

TEST_F(HomeLobbyTour, LoginSignUpCodeAndForgottenPassword) {
  open_home(/*signed_in=*/false);
  shot("login");
  tap("LoginButton");
  shot("login_refused_empty");
  run_for(4);
  // The refusal is an HTTP success whose JSON carries code 406, so it takes the path of a server
  // message and not of a network error.
  http->reply("/api/User/login",
              FakeHttpClient::success(R"({"code":406,"message":"Wrong password"})"));
  // The search is limited to the panel because the sign-up panel has fields with the same names.
  type("MobileInputfield", "9876543210", find("LogInPnl"));
  type("PasswordInputfield", "secret1", find("LogInPnl"));
  tap("LoginButton");
  // A few frames let the scripted reply reach the screen before the picture.
  run_frames(3);
  shot("login_server_refusal");
  run_for(4);

  tap("OpenSignUpButton");
  shot("signup");
  tap("SignUpButton");
  shot("signup_refused_empty");
  run_for(4);
  http->reply("/api/User/send_otp",
              FakeHttpClient::success(R"({"code":406,"message":"exists","otp_id":5})"));
  type("NameInputfield", "Asha");
  type("MobileInputfield", "9876543211", find("SignUpPnl"));
  type("PasswordInputfield", "secret1", find("SignUpPnl"));
  tap("SignUpButton");
  run_frames(3);
  shot("signup_mobile_exists");
  run_for(4);
  // Same path, new answer: the form keeps what was typed, so a second tap on the button is enough
  // to move on to the code.
  http->reply("/api/User/send_otp",
              FakeHttpClient::success(R"({"code":200,"message":"sent","otp_id":5})"));
  tap("SignUpButton");
  run_frames(3);
  shot("signup_code");
  // A code of two digits, to show the refusal; no server reply is scripted for this step.
  type("OTPCodeInputfield", "12");
  tap("OtpButton");
  shot("signup_code_refused");
  // Two steps back, from the code to the sign-up form and then to the login form, where the
  // forgotten-password button is.
  tap("OtpBackButton");
  run_for(4);
  tap("BackToLoginButton");
  run_for(1);

  tap("OpenForgotButton");
  shot("forgot_password");
  http->reply("/api/User/forgot_password",
              FakeHttpClient::success(R"({"code":200,"message":"A new password is sent to you"})"));
  type("ForgotMobileInputfield", "9876543210");
  tap("ForgotButton");
  run_frames(3);
  shot("forgot_password_sent");
}

TEST_F(HomeLobbyTour, HomePageItsPanelsAndMessages) {
  // open_home() and not home(), which would close the bonus and the notice before their pictures.
  open_home();
  // The welcome bonus comes over the update notice; the notice shows once it is closed.
  shot("home_welcome_bonus");
  http->reply("/api/User/collect_welcome_bonus",
              FakeHttpClient::success(R"({"message":"100 coins added to your wallet","code":200})"));
  tap("CollectButton");
  run_frames(3);
  shot("home_welcome_bonus_collected");
  // No tap closes the bonus panel after collecting; the notice is expected in view once these
  // three seconds have passed.
  run_for(3);
  shot("home_update_notice");
  tap("UpdateLaterButton", find("UpdateApp"));
  shot("home");

  tap("PoliciesButton");
  shot("home_policies");
  tap("PoliciesCloseButton");
  tap("SettingsButton");
  shot("home_settings");
  tap("SoundToggle");
  shot("home_settings_sound_off");
  // Scoped to the settings panel, since "Close" is too general a name to search for in the whole
  // scene.
  tap("Close", find("SettingPanel"));

  tap("TeenPattiButton");
  shot("home_coming_soon");
  run_for(2);
  tap("PokerButton");
  shot("home_coming_soon_on_its_button");
}

TEST_F(HomeLobbyTour, HomePageTabsAndTheirForms) {
  home();
  struct Tab {
    const char* tab;
    const char* form;
    const char* save;
    const char* path;
  };
  const Tab tabs[] = {
      {"ProfileTab", "ProfileFields", "UpdateProfileButton", "/api/user/update_profile"},
      {"BankTab", "BankFields", "UpdateBankButton", "/api/user/update_bank_details"},
      {"KycTab", "KycFields", "UpdateKycButton", "/api/user/update_kyc"},
      {"PasswordTab", "PasswordFields", "UpdatePasswordButton", "/api/user/change_password"},
  };
  // One list of field names serves the four forms: a name not found under the tab's own form is
  // passed over, as is an object without an InputField. Clearing them matters because a form may
  // come filled from the profile.
  for (const Tab& t : tabs) {
    SCOPED_TRACE(t.tab);
    const std::string name = std::string("home_tab_") + t.tab;
    tap(t.tab);
    shot(name);
    // Empty fields: the form's own refusal.
    for (const char* f : {"entername", "bankaccountnumber", "adhaarnumber", "UPInumber",
                          "Bankname", "AccountHoldername", "AccountNumber", "IFSCCode",
                          "PanNumber", "AdhaarNo", "oldpassword", "newpassword"})
      if (auto* field = find(f, find(t.form)))
        if (auto* input = field->get_component<engine::InputField>()) input->set_text("");
    // Pictures come in pairs, such as "home_tab_BankTab" and "home_tab_BankTab_refused".
    tap(t.save, find(t.form));
    shot(name + "_refused");
    run_for(4);
  }
  // The server's answers, where the form sends.
  struct Answer {
    const char* tab;
    const char* form;
    const char* save;
    const char* path;
    const char* reply;
    const char* shot;
  };
  // Two forms, each with an accepted and a refused save. The order matters only in that each row
  // scripts its reply just before its own tap, so the second row for a path replaces the first
  // one's answer.
  const Answer answers[] = {
      {"ProfileTab", "ProfileFields", "UpdateProfileButton", "/api/user/update_profile",
       R"({"code":200,"message":"Profile updated"})", "home_tab_ProfileTab_saved"},
      {"ProfileTab", "ProfileFields", "UpdateProfileButton", "/api/user/update_profile",
       R"({"code":406,"message":"UPI id is not valid"})", "home_tab_ProfileTab_server_refusal"},
      {"PasswordTab", "PasswordFields", "UpdatePasswordButton", "/api/user/change_password",
       R"({"code":200,"message":"Password changed"})", "home_tab_PasswordTab_saved"},
      {"PasswordTab", "PasswordFields", "UpdatePasswordButton", "/api/user/change_password",
       R"({"code":406,"message":"Old password is wrong"})", "home_tab_PasswordTab_server_refusal"},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.shot);
    http->reply(a.path, FakeHttpClient::success(a.reply));
    tap(a.tab);
    // Fields are typed anew for each row, so that the form passes its own checks and the request
    // is sent whatever the previous row left behind. The std::string is needed to compare the text
    // and not the pointers.
    if (std::string(a.tab) == "ProfileTab") {
      type("entername", "Asha", find(a.form));
      type("bankaccountnumber", "123456789012", find(a.form));
      type("adhaarnumber", "123412341234", find(a.form));
      type("UPInumber", "asha@upi", find(a.form));
    } else {
      type("oldpassword", "secret1", find(a.form));
      type("newpassword", "secret2", find(a.form));
    }
    tap(a.save, find(a.form));
    run_frames(3);
    shot(a.shot);
    run_for(4);
  }
}

TEST_F(HomeLobbyTour, TheMenusPanels) {
  // Scripted before home() so that the plans are there whenever the add panel asks for them.
  http->reply("/api/Plan",
              FakeHttpClient::success(
                  R"({"code":200,"message":"ok","PlanDetails":[{"id":"1"},{"id":"2"},{"id":"3"}]})"));
  home();
  // Each row is the menu button, the panel it opens and the button that closes it. Two buttons
  // open the same AddPanel.
  const char* menu[][3] = {{"AddMenuButton", "AddPanel", "AddBackButton"},
                           {"ShopMenuButton", "AddPanel", "AddBackButton"},
                           {"ShareMenuButton", "SharePanel", "CloseButton"},
                           {"HistoryMenuButton", "HistoryPanel", "CloseButton"}};
  for (const auto& m : menu) {
    SCOPED_TRACE(m[0]);
    tap(m[0]);
    shot(std::string("menu_") + m[0]);
    // "CloseButton" exists in more than one panel, so it is looked for inside the row's own panel.
    tap(m[2], find(m[1]));
  }
  // A panel that failed to close would show in this last picture.
  shot("menu_all_closed");
}

TEST_F(HomeLobbyTour, TheLobbiesWithTablesListedAndRefused) {
  home();
  // After home(), whose profile fetch would otherwise refill the wallet.
  poor();
  http->reply("/api/rummy/get_table_master", FakeHttpClient::success(R"({"code":200,
      "message":"Success","table_data":[
      {"id":"1","point_value":"0.10","boot_value":"8.00","online_members":"12","no_of_players":"2"},
      {"id":"2","point_value":"0.50","boot_value":"40.00","online_members":"7","no_of_players":"2"},
      {"id":"3","point_value":"1.00","boot_value":"80.00","online_members":"3","no_of_players":"2"},
      {"id":"4","point_value":"5.00","boot_value":"400.00","online_members":"0","no_of_players":"2"}]})"));
  tap("PointRummyButton");
  run_frames(3);
  shot("lobby_point");
  tap("Players6");
  shot("lobby_point_six_players");
  tap("PlayButton");
  run_frames(3);
  shot("lobby_point_tables");
  // Children count from 0, so this is the fourth row: with the rows in the reply's order, the
  // table with a boot of 400.00 against a wallet of 50. The first row, at 8.00, would not show the
  // refusal.
  tap("Join", engine.find("TableList")->find_descendant("Content")->child(3));
  run_frames(2);
  shot("lobby_point_refused_balance");
  run_for(3);
  // Replaces the table list before the lobby is opened again, so the second visit gets the
  // server's message in place of tables.
  http->reply("/api/rummy/get_table_master",
              FakeHttpClient::success(R"({"code":406,"message":"Tables are closed for now"})"));
  back_home();
  tap("PointRummyButton");
  run_frames(3);
  shot("lobby_point_server_message");
  run_for(3);
  back_home();

  http->reply("/api/RummyPool/get_table_master", FakeHttpClient::success(R"({"code":200,
      "message":"Success","table_data":[
      {"id":"1","pool_point":"101","boot_value":"10","online_members":"4","no_of_players":"2"},
      {"id":"2","pool_point":"201","boot_value":"100","online_members":"2","no_of_players":"6"}]})"));
  tap("PoolRummyButton");
  run_frames(3);
  shot("lobby_pool");
  tap("PlayButton");
  run_frames(3);
  shot("lobby_pool_tables");
  // The second row, with a boot of 100, is again beyond the 50 that back_home() put in the wallet;
  // the first asks just 10.
  tap("Join", engine.find("TableList")->find_descendant("Content")->child(1));
  run_frames(2);
  shot("lobby_pool_refused_balance");
  run_for(3);
  back_home();

  tap("DealsRummyButton");
  run_frames(3);
  shot("lobby_deals");
  // A boot of 500 is more than the wallet holds, so here the refusal comes from the play button,
  // with no table list scripted.
  tap("Boot500");
  tap("Players6");
  shot("lobby_deals_chosen");
  tap("PlayButton");
  run_frames(2);
  shot("lobby_deals_refused_balance");
}

TEST_F(HomeLobbyTour, TheRestrictedApp) {
  // Takes the place of the constructor's profile reply; code 100 is what leads to the restricted
  // screen.
  http->reply("/api/User/profile", FakeHttpClient::success(R"({"code":100,"message":"x"})"));
  // The scene is loaded directly, without the open_home() helper the other tests go through.
  engine.load_scene("SampleScene");
  run_for(4);
  shot("home_restricted");
}

}  // namespace
