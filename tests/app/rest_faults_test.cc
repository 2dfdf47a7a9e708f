// REST replies that come late, refuse with a message, cannot be read or never arrive, at every
// screen that asks the REST server something: the player stays on a screen that works. Each
// case opens its screen by taps, meets the fault, and then must still see the screen, get the
// refusal's message where the screen shows one, and be able to ask again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/screens_fixture.h"
#include "common/popup_message.h"
#include "common/secret_values.h"

namespace {

using app_test::ScreensTest;
using engine::GameObject;
using net::FakeHttpClient;

enum class Fault { kDelayed, kRefused, kUnreadable, kFailed };

const char* fault_name(Fault f) {
  switch (f) {
    case Fault::kDelayed: return "delayed";
    case Fault::kRefused: return "refused";
    case Fault::kUnreadable: return "unreadable";
    case Fault::kFailed: return "failed";
  }
  return "";
}

constexpr const char* kRefusal = "Try again later";

net::HttpResult fault_reply(Fault f) {
  switch (f) {
    case Fault::kDelayed:  // the refusal, after a long wait
    case Fault::kRefused:
      return FakeHttpClient::success(std::string(R"({"code":406,"message":")") + kRefusal +
                                     R"("})");
    case Fault::kUnreadable: return FakeHttpClient::success("<html>Bad gateway</html>");
    case Fault::kFailed: return FakeHttpClient::failure(net::HttpOutcome::kProtocolError, 502);
  }
  return {};
}

struct Screen {
  const char* name;
  const char* path;  // the request that meets the fault
  bool signed_in;
  std::function<void(ScreensTest&)> open;  // taps from the first screen to this one
  std::function<void(ScreensTest&)> ask;   // the taps that send the request again
  const char* still_shown;                 // what the player still sees afterwards
  // Shown for a refusal (a part of it); nullptr where the screen shows nothing for one.
  const char* refusal_text;
};

void nothing(ScreensTest&) {}

GameObject* panel(ScreensTest& t, const char* name) { return t.find(name); }

const Screen kScreens[] = {
    {"login", "/api/User/login", false, nothing,
     [](ScreensTest& t) {
       t.type("MobileInputfield", "9876543210");
       t.type("PasswordInputfield", test_values::kPassword);
       t.tap("LoginButton");
     },
     "LogInPnl", kRefusal},
    {"sign-up", "/api/User/send_otp", false,
     [](ScreensTest& t) { t.tap("OpenSignUpButton"); },
     [](ScreensTest& t) {
       GameObject* form = panel(t, "SignUpPnl");
       t.type("NameInputfield", "Asha", form);
       t.type("MobileInputfield", "9876543210", form);
       t.type("PasswordInputfield", test_values::kPassword, form);
       t.tap("SignUpButton", form);
     },
     "SignUpPnl", "Mobile Already Exist"},
    {"forgotten password", "/api/User/forgot_password", false, nothing,
     [](ScreensTest& t) {
       // Its answer, whatever it says, returns to the login form: the player opens it again.
       if (!t.shown("ForgotPanel")) {
         t.tap("OpenForgotButton");
         t.run_for(1);  // the panel pops up to its size
       }
       t.type("ForgotMobileInputfield", "9876543210");
       t.tap("ForgotButton");
     },
     "LoginPanel", kRefusal},
    {"home page account form", "/api/user/update_profile", true,
     [](ScreensTest& t) { t.tap("ProfileTab"); },
     [](ScreensTest& t) {
       GameObject* form = panel(t, "ProfileFields");
       t.type("bankaccountnumber", test_values::kBankAccountNumber, form);
       t.type("adhaarnumber", test_values::kAadhaarNumber, form);
       t.type("UPInumber", "asha@upi", form);
       t.tap("UpdateProfileButton", form);
     },
     "ProfileFields", kRefusal},
    {"lobby list", "/api/rummy/get_table_master", true,
     [](ScreensTest& t) { t.tap("PointRummyButton"); },
     [](ScreensTest& t) { t.tap("PlayButton"); }, "BackButton", kRefusal},
    {"pool lobby list", "/api/RummyPool/get_table_master", true,
     [](ScreensTest& t) { t.tap("PoolRummyButton"); },
     [](ScreensTest& t) { t.tap("PlayButton"); }, "BackButton", nullptr},
    {"chip shop order status", "/api/plan/check_status", true,
     [](ScreensTest& t) { t.tap("AddChips"); },
     [](ScreensTest& t) { t.tap("Status", panel(t, "AddChipPanel")); }, "AddChipPanel",
     kRefusal},
    {"deposit claim", "/api/Plan/addcash", true, [](ScreensTest& t) { t.tap("Deposit"); },
     [](ScreensTest& t) {
       GameObject* form = panel(t, "AddCashPanel");
       t.type("UTR", "998877665544", form);
       t.type("Amount", "500", form);
       t.tap("Submit", form);
     },
     "AddCashPanel", kRefusal},
    {"withdrawal options", "/api/Redeem/list", true, [](ScreensTest& t) { t.tap("Withdraw"); },
     [](ScreensTest& t) { t.tap("Options", panel(t, "WithdrawalPanel")); }, "WithdrawalPanel",
     nullptr},
    {"withdrawal log", "/api/User/withdrawal_log", true, [](ScreensTest& t) { t.tap("Withdraw"); },
     [](ScreensTest& t) { t.tap("Log", panel(t, "WithdrawalPanel")); }, "WithdrawalPanel",
     nullptr},
    {"statement", "/api/User/getStatement", true, [](ScreensTest& t) { t.tap("Statement"); },
     [](ScreensTest& t) { t.tap("Refresh", panel(t, "StatementPanel")); }, "StatementPanel",
     nullptr},
    {"profile panel form", "/api/user/update_profile", true,
     [](ScreensTest& t) { t.tap("Profile"); },
     [](ScreensTest& t) {
       GameObject* page = panel(t, "ProfilePage");
       t.type("UserName", "Asha", page);
       t.type("BankAccountNumber", test_values::kBankAccountNumber, page);
       t.type("AadherNo", test_values::kAadhaarNumber, page);
       t.type("UPINo", "asha@upi", page);
       t.tap("Update", page);
     },
     "ProfilePage", kRefusal},
    {"profile panel history", "/api/User/winning_history", true,
     [](ScreensTest& t) {
       t.tap("Profile");
       t.tap("Tab5", panel(t, "MainPanelAPI"));
     },
     [](ScreensTest& t) { t.tap("Winnings", panel(t, "MainPanelAPI")); }, "HistoryPage",
     nullptr},
};

class RestFaultsTest : public ScreensTest,
                       public ::testing::WithParamInterface<std::tuple<int, Fault>> {};

TEST_P(RestFaultsTest, LeaveThePlayerOnAScreenThatWorks) {
  const Screen& screen = kScreens[std::get<0>(GetParam())];
  const Fault fault = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(screen.name) + ", " + fault_name(fault));
  open_home(screen.signed_in);
  if (GameObject* days = engine.find_any("DailyRewardPanel"); days && days->active_self())
    days->set_active(false);
  screen.open(*this);

  http->reply(screen.path, fault_reply(fault));
  if (fault == Fault::kDelayed) http->hold(screen.path);
  const std::size_t before = http->requests_to(screen.path).size();
  screen.ask(*this);
  ASSERT_GT(http->requests_to(screen.path).size(), before) << "nothing was asked";
  if (fault == Fault::kDelayed) {
    // While the server thinks, the screen stays and answers taps.
    run_for(10);
    EXPECT_TRUE(shown(screen.still_shown));
    const std::size_t waiting = http->requests_to(screen.path).size();
    screen.ask(*this);
    EXPECT_GT(http->requests_to(screen.path).size(), waiting);
    http->release(screen.path);
  }
  run_frames(3);

  EXPECT_TRUE(shown(screen.still_shown));
  std::string seen = app::describe_screen(engine);
  for (const std::string& popup : engine.shared<common::PopupMessages>().visible(engine.time()))
    seen += "; pop-up: " + popup;
  const bool refused = fault == Fault::kRefused || fault == Fault::kDelayed;
  if (refused && screen.refusal_text) {
    EXPECT_NE(seen.find(screen.refusal_text), std::string::npos) << seen;
  }
  if (!refused) {
    EXPECT_EQ(seen.find("Bad gateway"), std::string::npos) << seen;
  }

  // Not frozen: the same taps ask again, and the screen stays for a good reply too.
  run_for(5);
  const std::size_t asked = http->requests_to(screen.path).size();
  screen.ask(*this);
  EXPECT_GT(http->requests_to(screen.path).size(), asked);
  run_frames(3);
  EXPECT_TRUE(shown(screen.still_shown));
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Fault>>& info) {
  std::string name = std::string(kScreens[std::get<0>(info.param)].name) + "_" +
                     fault_name(std::get<1>(info.param));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, RestFaultsTest,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))),
                       ::testing::Values(Fault::kDelayed, Fault::kRefused, Fault::kUnreadable,
                                         Fault::kFailed)),
    case_name);

}  // namespace

namespace {

// The home page's own fill: the automatic login and the profile fetch meet the fault once the
// state check has answered. The page stays, usable, and a later visit asks again.
class HomeFillFaultsTest : public ScreensTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HomeFillFaultsTest, LeaveTheHomePageUsable) {
  const Fault fault = GetParam();
  SCOPED_TRACE(fault_name(fault));
  http->reply_once("/api/User/profile", FakeHttpClient::success(R"({"code":200,"message":"ok"})"));
  http->reply("/api/User/profile", fault_reply(fault));
  if (fault == Fault::kDelayed) {
    // The state check itself waits: the login form shows meanwhile, the home page once the
    // answers come.
    http->hold("/api/User/profile");
    Quorvanta::store_identity(engine.shared<engine::Platform>(), "9876543210", "77",
                              test_values::kStoredToken);
    engine.load_scene("SampleScene");
    run_for(10);
    EXPECT_TRUE(shown("LogInPnl"));
    http->release("/api/User/profile");
  } else {
    open_home();
  }
  run_frames(3);
  if (GameObject* days = find("DailyRewardPanel"); days && days->active_self())
    days->set_active(false);
  ASSERT_TRUE(shown("HomePage"));
  tap("PoliciesButton");
  EXPECT_TRUE(shown("Policies"));
  tap("PoliciesCloseButton", find("Policies"));

  // Back from a lobby, the home page asks again and fills with a good reply.
  const std::size_t asked = http->requests_to("/api/User/profile").size();
  http->reply("/api/User/profile", FakeHttpClient::success(app_test::player_reply()));
  tap("PointRummyButton");
  run_frames(2);
  tap("BackButton");
  run_for(2);
  EXPECT_GT(http->requests_to("/api/User/profile").size(), asked);
  EXPECT_TRUE(shown("HomePage"));
  EXPECT_NE(app::describe_screen(engine).find("Asha"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, HomeFillFaultsTest,
                         ::testing::Values(Fault::kDelayed, Fault::kRefused, Fault::kUnreadable,
                                           Fault::kFailed),
                         [](const ::testing::TestParamInfo<Fault>& p) {
                           return std::string(fault_name(p.param));
                         });

}  // namespace
