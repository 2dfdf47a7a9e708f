/*
 * Follows a withdrawal from the balance rule through the redeem options to the request, its
 * message and the log. Listing the options fills the balance boxes and makes rows, each with its
 * own Redeem. Pressing one first compares the winning balance with the option's amount, and a
 * request goes out if the balance is higher. A press also changes where the OK button leads, so
 * the order of calls matters in the last test.
 */
#include "account_wallet/withdrawal_logs.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "wallet_rows.h"

namespace account_test {
namespace {

using account_wallet::Redeem;
using account_wallet::WithDrawalLogs;
using net::FakeHttpClient;

TEST(WithdrawalRule, OnlyAWinningBalanceStrictlyAboveTheAmountCovers) {
  struct Case {
    const char* winning;
    const char* amount;
    bool covers;
  };
  // Equal values do not cover, and "100.00" equals "100". Empty text, letters, exponents and a
  // leading space make either side unusable, so "1e3" does not cover 100. The last pair differs by
  // one, far above the 64-bit integer range and too finely for a double to tell apart.
  const Case cases[] = {
      {"100", "100", false},   {"100.5", "100", true}, {"100.00", "100", false},
      {"99.99", "100", false}, {"1e3", "100", false},  {"", "100", false},
      {"100", "", false},      {"abc", "1", false},    {"200", "1e1", false},
      {" 200", "100", false},  {"-5", "1", false},     {"1000000000000000000001", "1000000000000000000000", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(account_wallet::covers(c.winning, c.amount), c.covers)
        << c.winning << " / " << c.amount;
}

class WithdrawalTest : public AccountTest {
 protected:
  WithdrawalTest() {
    // Four different balances, so a box filled from the wrong one shows up as a wrong number.
    session().Wallet = "900";
    session().Bonus_wallet = "50";
    session().winning_wallet = "100";
    session().unutilized_wallet = "750";
    auto& object = engine.create_object("Withdrawal");
    screen = &object.add_component<WithDrawalLogs>();
    auto& d = screen->WithDrawalLogsDetial;
    // Makes a hidden box with its label on child 0, which is where box_text() looks. It captures
    // the constructor's locals by reference and is used only inside the constructor.
    auto box = [&](const char* name) {
      auto& o = engine.create_object(name, &object);
      engine.create_object("Label", &o).add_component<engine::Text>();
      o.set_active(false);
      return engine::Ref<engine::GameObject>(&o);
    };
    d.Panel = box("Panel");
    d.Withdraw = box("Withdraw");
    d.Redeem = box("Redeem");
    d.NoLogsFound = box("NoLogsFound");
    d.Total = box("Total");
    d.Bonus = box("Bonus");
    d.WinningWallet = box("WinningWallet");
    d.UnutilizedWallet = box("UnutilizedWallet");
    log_rows = &engine.create_object("LogRows", &object);
    d.Parent = engine::Ref<engine::GameObject>(log_rows);
    d.Prefab = engine::Ref<engine::GameObject>(&row_template(engine, object, 4));
    option_rows = &engine.create_object("OptionRows", &object);
    auto& option = row_template(engine, object, 4);
    // Each cloned option row carries its own Redeem on cell 2, the place option() reads it from.
    option.child(2)->add_component<Redeem>();
    screen->Redeem_Detail.HistroyDetail.Prefab = engine::Ref<engine::GameObject>(&option);
    screen->Redeem_Detail.HistroyDetail.Parent = engine::Ref<engine::GameObject>(option_rows);
    // The message text is the second child of the inner box, after the title; message_text()
    // follows this same path.
    auto& message = engine.create_object("MessagePanel", &object);
    auto& holder = engine.create_object("Box", &message);
    engine.create_object("Title", &holder).add_component<engine::Text>();
    engine.create_object("Text", &holder).add_component<engine::Text>();
    message.set_active(false);
    screen->Redeem_Detail.MessagePanel = engine::Ref<engine::GameObject>(&message);
    profile_panel = &engine.create_object("ProfilePanel");
    profile_panel->set_active(false);
    screen->ProfilePanel = engine::Ref<engine::GameObject>(profile_panel);
    // Gives the screen a frame to start before a test calls it.
    run_frames(1);
  }

  std::string text(const engine::Ref<engine::GameObject>& box) {
    return box_text(*box);
  }
  std::string message_text() {
    return screen->Redeem_Detail.MessagePanel->child(0)->child(1)->get_component<engine::Text>()
        ->text();
  }
  // Counts the children as they stand, so the index matches the option list only once rows of an
  // earlier listing are gone.
  Redeem& option(std::size_t i) { return *option_rows->child(i)->child(2)->get_component<Redeem>(); }

  // Sets the reply before asking, then runs enough frames for the rows to exist. Any balance a
  // test changes must be set before this call to appear in the boxes.
  void list_options(const std::string& body) {
    http->reply("/api/Redeem/list", FakeHttpClient::success(body));
    screen->OnRedeem();
    run_frames(4);
  }

  WithDrawalLogs* screen = nullptr;
  engine::GameObject* log_rows = nullptr;
  engine::GameObject* option_rows = nullptr;
  engine::GameObject* profile_panel = nullptr;
};

// The amounts lie on both sides of the rule for the fixture's winning balance of 100: the first
// equals it and is refused, the second, 50.5, is covered.
constexpr const char* kOptions =
    R"({"code":200,"List":[{"id":"r1","img":"","title":"Paytm 100","amount":"100"},)"
    R"({"id":"r2","img":"","title":"UPI 50.5","amount":"50.5"}]})";

TEST_F(WithdrawalTest, RedeemViewShowsTheFourBalancesAsStoredAndOneRowPerOption) {
  list_options(kOptions);
  // Listed twice on purpose: the columns below must still hold two rows, not four.
  list_options(kOptions);
  const auto& d = screen->WithDrawalLogsDetial;
  EXPECT_TRUE(d.Redeem->active_self());
  EXPECT_FALSE(d.Withdraw->active_self());
  EXPECT_EQ(text(d.Total), "900");
  EXPECT_EQ(text(d.Bonus), "50");
  EXPECT_EQ(text(d.WinningWallet), "100");
  EXPECT_EQ(text(d.UnutilizedWallet), "750");
  EXPECT_EQ(column(*option_rows, 1), (std::vector<std::string>{"Paytm 100", "UPI 50.5"}));
  EXPECT_EQ(column(*option_rows, 3), (std::vector<std::string>{"100", "50.5"}));
  EXPECT_EQ(option(1).Redeem_Id, "r2");
  EXPECT_EQ(option(1).amount, "50.5");
  // Options without a picture fetch none.
  for (const auto& r : http->requests()) EXPECT_EQ(r.method, "POST");
}

TEST_F(WithdrawalTest, OptionPictureComesFromTheRedeemFolder) {
  // The reply gives just the file name "paytm.png"; the folder in front of it is added by the
  // client.
  serve_picture("data/Redeem/paytm.png", picture(2, 2, 30));
  list_options(R"({"code":200,"List":[{"id":"r1","img":"paytm.png","amount":"5"},)"
               R"({"id":"r2","img":"","amount":"6"}]})");
  const auto gets = http->requests_to("/data/Redeem/paytm.png");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(gets[0].method, "GET");
  EXPECT_EQ(http->requests().size(), 2u);  // the list and one picture
}

TEST_F(WithdrawalTest, RefusedByTheRuleShowsInsufficientCoinAndSendsNothing) {
  session().Wallet = "100000";  // the total does not count
  session().winning_wallet = "100";
  list_options(kOptions);
  option(0).RedeemClick();  // 100 / 100
  run_frames(3);
  // Even a refused press sets this index, and after such a press OnOk() leads to the log.
  EXPECT_EQ(screen->Index_Ok, 1);
  EXPECT_TRUE(screen->WithDrawalLogsDetial.NoLogsFound->active_self());
  EXPECT_EQ(text(screen->WithDrawalLogsDetial.NoLogsFound), "Insufficient coin");
  EXPECT_TRUE(http->requests_to("/api/Redeem/Withdraw").empty());
}

TEST_F(WithdrawalTest, RefusalByTheServerShowsItsMessageWithoutARefresh) {
  // Half a coin above the amount of 100 passes the local rule, so the refusal has to come from the
  // server.
  session().winning_wallet = "100.5";
  list_options(kOptions);
  http->reply("/api/Redeem/Withdraw",
              FakeHttpClient::success(R"({"code":406,"message":"KYC pending"})"));
  option(0).RedeemClick();
  run_frames(3);
  const auto sent = http->requests_to("/api/Redeem/Withdraw");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(names_of(sent[0].fields),
            (std::vector<std::string>{"user_id", "token", "mobile", "redeem_id"}));
  EXPECT_EQ(field(sent[0].fields, "mobile"), "9876543210");
  EXPECT_EQ(field(sent[0].fields, "redeem_id"), "r1");
  EXPECT_TRUE(screen->Redeem_Detail.MessagePanel->active_self());
  EXPECT_EQ(message_text(), "KYC pending");
  // The double slash belongs to the requested path. Spelled with one slash, this check would look
  // for a different path and could pass without proving anything.
  EXPECT_TRUE(http->requests_to("/api//User/profile").empty());
}

TEST_F(WithdrawalTest, AcceptedWithdrawalRefreshesTheProfileButNotTheBalancesShown) {
  // Covers the 50.5 of option 1, which is pressed below.
  session().winning_wallet = "500";
  list_options(kOptions);
  http->reply("/api/Redeem/Withdraw",
              FakeHttpClient::success(R"({"code":200,"message":"Request sent"})"));
  http->reply("/api//User/profile",
              FakeHttpClient::success(R"({"code":200,"message":"ok","avatar":["a.png"]})"));
  option(1).RedeemClick();
  // More frames than for a single request, because the profile is asked for after the withdrawal
  // has been accepted.
  run_frames(6);
  EXPECT_EQ(message_text(), "Request sent");
  const auto refresh = http->requests_to("/api//User/profile");
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(names_of(refresh[0].fields),
            (std::vector<std::string>{"fcm", "app_version", "id", "token"}));
  EXPECT_EQ(field(refresh[0].fields, "id"), "77");
  // The refreshed profile is kept on the Redeem that was pressed.
  EXPECT_EQ(option(1).ProfileAPI.avatar, (std::vector<std::string>{"a.png"}));
  // The box still holds the text written when the options were listed.
  EXPECT_EQ(text(screen->WithDrawalLogsDetial.WinningWallet), "500");
}

TEST_F(WithdrawalTest, LogListedLastToFirstWithStatusWords) {
  http->reply("/api/User/withdrawal_log",
              FakeHttpClient::success(
                  R"({"code":200,"data":[{"id":"1","coin":"10","status":"0","created_date":"a"},)"
                  R"({"id":"2","coin":"20","status":"1","created_date":"b"},)"
                  R"({"id":"3","coin":"30","status":"2","created_date":"c"}]})"));
  // Asked from the redeem options ("My withdrawals"): the log takes their place.
  list_options(kOptions);
  ASSERT_TRUE(screen->WithDrawalLogsDetial.Redeem->active_self());
  screen->OnWithdrawalLog();
  run_frames(3);
  // The second request must replace the first one's rows, leaving three and not six.
  screen->OnWithdrawalLog();
  run_frames(3);
  EXPECT_TRUE(screen->WithDrawalLogsDetial.Panel->active_self());
  EXPECT_TRUE(screen->WithDrawalLogsDetial.Withdraw->active_self());
  EXPECT_FALSE(screen->WithDrawalLogsDetial.Redeem->active_self());
  // The server sent 1, 2, 3 and the rows run backwards. Status 0 reads Pending, 1 Approve and 2
  // Reject, so that column is reversed too.
  EXPECT_EQ(column(*log_rows, 0), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(column(*log_rows, 2), (std::vector<std::string>{"Reject", "Approve", "Pending"}));
  EXPECT_EQ(column(*log_rows, 3), (std::vector<std::string>{"c", "b", "a"}));
}

// The reply has no data array, so the code alone must bring about the change of scene.
TEST_F(WithdrawalTest, LogCode411EndsTheSession) {
  add_internet_check();
  http->reply("/api/User/withdrawal_log", FakeHttpClient::success(R"({"code":411})"));
  screen->OnWithdrawalLog();
  run_frames(4);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
}

TEST_F(WithdrawalTest, OkLeadsToTheProfileBeforeAnyRedeemPressAndToTheLogAfterOne) {
  http->reply("/api/User/withdrawal_log", FakeHttpClient::success(R"({"code":200,"data":[]})"));
  // Before any press, OK opens the profile panel at once and sends no request, as the empty
  // request list shows.
  screen->OnOk();
  EXPECT_TRUE(profile_panel->active_self());
  EXPECT_FALSE(screen->WithDrawalLogsDetial.Panel->active_self());
  EXPECT_TRUE(http->requests().empty());

  list_options(kOptions);
  option(0).RedeemClick();  // refused, but the OK button now leads to the log
  // Opened by hand, since a press refused by the rule shows the NoLogsFound box instead; this lets
  // the test see OnOk() close the message.
  screen->Redeem_Detail.MessagePanel->set_active(true);
  screen->OnOk();
  run_frames(3);
  EXPECT_FALSE(screen->Redeem_Detail.MessagePanel->active_self());
  EXPECT_TRUE(screen->WithDrawalLogsDetial.Withdraw->active_self());
  EXPECT_FALSE(screen->WithDrawalLogsDetial.Redeem->active_self());
  EXPECT_EQ(http->requests_to("/api/User/withdrawal_log").size(), 1u);
}

}  // namespace
}  // namespace account_test
