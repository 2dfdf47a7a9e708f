// Every screen of the client reached the way a player reaches it: taps on what is drawn, in the
// headless app with a scripted REST server. The loader leads home; every panel of the home
// page, the main menu, the wallet and the profile panel opens from its button and closes from
// its own; the game buttons open the lobbies, whose back button and a 411 lead home again, and
// each lobby its table, whose Leave button and a time-out lead home.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens_fixture.h"
#include "common/popup_message.h"
#include "net/fake_socket_io.h"
#include "rummy_table/table_fixture.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/main_controller.h"

namespace {

using app_test::ScreensTest;
using engine::GameObject;
using net::FakeHttpClient;

TEST_F(ScreensTest, EveryPanelOfTheHomeSceneOpensAndClosesByTaps) {
  http->reply("/api/Plan",
              FakeHttpClient::success(R"({"code":200,"message":"ok","PlanDetails":[{"id":"1"}]})"));
  http->reply("/api/User/welcome_bonus",
              FakeHttpClient::success(
                  R"({"message":"ok","collected_days":0,"welcome_bonus":[{"coin":"10"}],"code":200})"));
  open_home();
  // The first visit offers the welcome-bonus days; they close like any panel.
  if (shown("DailyRewardPanel")) tap("RewardCloseButton");

  struct Case {
    const char* button;  // on the home page
    const char* panel;   // what it opens
    const char* close;   // the panel's own close button
  };
  const Case cases[] = {
      {"AddMenuButton", "AddPanel", "AddBackButton"},
      {"ShopMenuButton", "AddPanel", "AddBackButton"},
      {"ShareMenuButton", "SharePanel", "CloseButton"},
      {"HistoryMenuButton", "HistoryPanel", "CloseButton"},
      {"WelcomeBonusButton", "DailyRewardPanel", "RewardCloseButton"},
      {"PoliciesButton", "Policies", "PoliciesCloseButton"},
      {"ProfileTab", "ProfileFields", "FormCloseButton"},
      {"BankTab", "BankFields", "FormCloseButton"},
      {"KycTab", "KycFields", "FormCloseButton"},
      {"PasswordTab", "PasswordFields", "FormCloseButton"},
      {"AddChips", "AddChipPanel", "Close"},
      {"Deposit", "AddCashPanel", "Close"},
      {"Withdraw", "WithdrawalPanel", "Close"},
      {"Statement", "StatementPanel", "Close"},
      {"Profile", "MainPanelAPI", "Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_FALSE(shown(c.panel));
    tap(c.button);
    ASSERT_TRUE(shown(c.panel));
    tap(c.close, find(c.panel));
    EXPECT_FALSE(shown(c.panel));
    EXPECT_TRUE(shown("HomePage"));
  }
}

TEST_F(ScreensTest, TheLoginScreensPanelsSwitchByTaps) {
  open_home(/*signed_in=*/false);
  struct Case {
    const char* button;  // on the panel shown
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"OpenSignUpButton", "LogInPnl", "SignUpPnl"},
      {"BackToLoginButton", "SignUpPnl", "LogInPnl"},
      {"OpenForgotButton", "LogInPnl", "ForgotPanel"},
      {"ForgotBackButton", "ForgotPanel", "LogInPnl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    tap(c.button, find(c.from));
    EXPECT_FALSE(shown(c.from));
    EXPECT_TRUE(shown(c.to));
    run_for(1);  // the panel pops up to its size
  }
}

TEST_F(ScreensTest, TheMenuHoldsTheWalletPanelsAndEachMenuNameReachesItsPanel) {
  http->reply("/api/Plan",
              FakeHttpClient::success(R"({"code":200,"message":"ok","PlanDetails":[{"id":"1"}]})"));
  open_home();
  auto* menu = Quorvanta::MainController::Instance(engine);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->AddChipPanel.get(), find("AddChipPanel"));
  EXPECT_EQ(menu->StatementPanel.get(), find("StatementPanel"));
  EXPECT_EQ(menu->MainPanelDetial.Profile.get(), find("MainPanelAPI"));

  struct Case {
    const char* name;   // as the menu's buttons pass it
    const char* panel;  // nullptr: the name opens nothing
  };
  const Case cases[] = {{"Add", "AddPanel"},     {"Shop", "AddPanel"},
                        {"Share", "SharePanel"}, {"History", "HistoryPanel"},
                        {"DailyBonus", "DailyRewardPanel"}, {"WithDraw", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu->OnAddShopPanel(c.name);
    run_frames(3);
    EXPECT_EQ(menu->NamePanel, c.name);
    if (c.panel) {
      EXPECT_TRUE(shown(c.panel));
      find(c.panel)->set_active(false);
    }
  }
  menu->OnAddPanelBack();
  // The withdrawal button records its menu name as it opens the screen.
  tap("Withdraw");
  EXPECT_EQ(menu->NamePanel, "WithDraw");
  EXPECT_TRUE(shown("WithdrawalPanel"));
}

TEST_F(ScreensTest, TheProfilePanelShowsEachPageAndLeadsToTheWithdrawalScreenAndBack) {
  open_home();
  tap("Profile");
  GameObject* panel = find("MainPanelAPI");
  const char* pages[] = {"ProfilePage", "BankPage",     "KycPage",
                         "PasswordPage", "PicturesPage", "HistoryPage"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(pages[i]);
    tap(("Tab" + std::to_string(i)).c_str(), panel);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(shown(pages[k], panel), k == i) << pages[k];
  }
  // Every list of the history page is shown by its own button.
  struct Case {
    const char* button;
    const char* list;
  };
  for (const Case& c : {Case{"Winnings", "TransactionHistory"}, Case{"DragonTiger", "GameHistory"},
                        Case{"Roulette", "GameHistory"}, Case{"Withdrawals", "RedeemHistoryPanel"}}) {
    SCOPED_TRACE(c.button);
    http->reply("/api/User/winning_history",
                FakeHttpClient::success(R"({"AllPurchase":[],"message":"ok","code":200})"));
    http->reply("/api/Redeem/WithDrawal_log",
                FakeHttpClient::success(R"({"List":[],"message":"ok","code":200})"));
    tap(c.button, panel);
    EXPECT_TRUE(shown(c.list, panel));
  }
  // The redeem options are listed by the withdrawal screen; its OK before any withdrawal
  // leads back to the profile panel.
  tap("RedeemList", panel);
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(shown("WithdrawalPanel"));
  EXPECT_TRUE(shown("Redeem", find("WithdrawalPanel")));
  EXPECT_FALSE(http->requests_to("/api/Redeem/list").empty());
  find("MessagePanel")->set_active(true);
  tap("Ok", find("MessagePanel"));
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(shown("WithdrawalPanel"));
  tap("Close", panel);
  EXPECT_FALSE(panel->active_self());
}

TEST_F(ScreensTest, GameButtonsOpenTheLobbiesAndTheirBackButtonOrA411LeadsHome) {
  open_home();
  struct Case {
    const char* button;
    const char* lobby;
    const char* tables;  // the lobby's table-list path
  };
  const Case cases[] = {
      {"PointRummyButton", "Join_Table", "/api/rummy/get_table_master"},
      {"PoolRummyButton", "Join_Table(Pool)", "/api/RummyPool/get_table_master"},
      {"DealsRummyButton", "Join_Table(Deal)", "/api/RummyDeal/get_table_master"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobby);
    tap(c.button);
    run_frames(2);
    ASSERT_EQ(engine.active_scene_name(), c.lobby);
    tap("BackButton");
    run_frames(2);
    ASSERT_EQ(engine.active_scene_name(), "OPTHomePage");
    run_for(1);
  }
  // A session the server no longer knows: the lobby's 411 sends the player home, where the
  // automatic login meets 411 too and logs out to the login form.
  for (const char* path : {"/api/rummy/get_table_master", "/api/User/profile"})
    http->reply(path, FakeHttpClient::success(R"({"code":411,"message":"Invalid session"})"));
  tap("PointRummyButton");
  run_for(1);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  EXPECT_TRUE(engine.shared<Quorvanta::Manager>().Id.empty());
  EXPECT_TRUE(shown("LogInPnl"));
}

}  // namespace

namespace {

using rummy_table::testing::LinkHandle;
using rummy_table::testing::OpenedLink;

// The game server's side: each link the table opens is a scripted fake.
class TableScreensTest : public ScreensTest {
 public:
  TableScreensTest() {
    rummy_table::testing::script_table_links(engine, net, links);
  }
  net::FakeSocketIo& server() { return *links.back()->fake; }
  bool sent(const std::string& event) {
    for (const auto& e : server().emits())
      if (e.event == event) return true;
    return false;
  }
  // Seated at the table the lobby handed over.
  void seat() {
    ASSERT_FALSE(links.empty()) << "the table opened no link";
    server().deliver_connect("sid-1");
    run_frames(1);
    ASSERT_TRUE(sent("get-table"));
    server().deliver_event("get-table",
                           R"({"code":200,"message":"ok","table_data":[{"table_id":"12"}]})");
    run_frames(2);
  }
  std::vector<std::shared_ptr<OpenedLink>> links;
};

TEST_F(TableScreensTest, EachTableIsReachedFromItsLobbyAndLeavingOrATimeOutLeadsHome) {
  http->reply("/api/rummy/get_table_master",
              FakeHttpClient::success(
                  R"({"code":200,"message":"ok","table_data":[{"point_value":"1","boot_value":"80","online_members":"2"}]})"));
  http->reply("/api/RummyPool/get_table_master",
              FakeHttpClient::success(
                  R"({"code":200,"message":"ok","table_data":[{"pool_point":"101","boot_value":"50","online_members":"3"}]})"));
  open_home();
  struct Case {
    const char* game_button;
    std::function<void(ScreensTest&)> choose;  // the lobby's taps to a table
    const char* table;
    const char* status_path;
  };
  auto list_and_join = [](ScreensTest& t) {
    t.tap("Players2");
    t.tap("PlayButton");
    GameObject* list = t.find("Content");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->child_count(), 0u);
    t.tap("Join", list->child(0));
  };
  const Case cases[] = {
      {"PointRummyButton", list_and_join, "Rummy_13", "/api/rummy/status"},
      {"PoolRummyButton", list_and_join, "Pool_Rummy", "/api/RummyPool/status"},
      {"DealsRummyButton",
       [](ScreensTest& t) {
         t.tap("Boot100");
         t.tap("Players2");
         t.tap("PlayButton");
       },
       "DealRummy", "/api/RummyDeal/status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Leaving by the table's own button.
    tap(c.game_button);
    c.choose(*this);
    run_frames(2);
    ASSERT_EQ(engine.active_scene_name(), c.table);
    seat();
    tap("LeaveButton");
    run_for(2);
    ASSERT_TRUE(sent("leave-table"));
    server().deliver_event("leave-table",
                           R"({"code":200,"message":"You left the table","table_data":[]})");
    run_for(1);
    ASSERT_EQ(engine.active_scene_name(), "OPTHomePage");
    run_for(1);
    ASSERT_TRUE(shown("HomePage"));

    // Timed out: the status poll says the player is no longer at the table.
    tap(c.game_button);
    c.choose(*this);
    run_frames(2);
    ASSERT_EQ(engine.active_scene_name(), c.table);
    seat();
    http->reply(c.status_path,
                FakeHttpClient::success(R"({"code":403,"message":"Not on the table"})"));
    server().deliver_event("trigger", R"({"game_id":"5012"})");
    run_for(2);
    if (sent("leave-table"))
      server().deliver_event("leave-table",
                             R"({"code":200,"message":"You left the table","table_data":[]})");
    run_for(1);
    EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
    bool told = false;
    for (const common::PopupMessage& p : engine.shared<common::PopupMessages>().recent())
      told = told || p.text == Quorvanta::InternetCheck::kTimedOutMessage;
    EXPECT_TRUE(told) << "the time-out message";
    run_for(1);
  }
}

}  // namespace
