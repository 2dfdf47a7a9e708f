/*
 * Tests the main panel's history lists: winnings, games and withdrawals. One MainPanelAPI is wired
 * by hand, each list with its own parent for rows and its own row template. A test scripts a
 * reply, calls the panel's handler, runs three frames and reads the rows back column by column.
 * The lists treat empty, refused and failed replies differently, so what happens to old rows and
 * pages is checked list by list.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "account_wallet/main_panel_api.h"
#include "account_wallet/row_list.h"
#include "wallet_rows.h"

namespace account_test {
namespace {

using account_wallet::HistroyDetails;
using account_wallet::MainPanelAPI;
using net::FakeHttpClient;

class HistoryTest : public AccountTest {
 protected:
  HistoryTest() {
    auto& object = engine.create_object("MainPanel");
    panel = &object.add_component<MainPanelAPI>();
    game_rows = list(object, panel->HistroyDetail);
    winning_rows = list(object, panel->WiningHisyDetail.HistroyDetail);
    withdrawal_rows = list(object, panel->RedeemWithDrawalLogDetail.HistroyDetail);
    winning_page = &engine.create_object("TransactionHistory", &object);
    // Both pages start hidden, so a page found active later was shown by its handler.
    winning_page->set_active(false);
    panel->WiningHisyDetail.TransactionHistory = engine::Ref<engine::GameObject>(winning_page);
    withdrawal_page = &engine.create_object("RedeemHistoryPanel", &object);
    withdrawal_page->set_active(false);
    panel->RedeemWithDrawalLogDetail.RedeemHistoryPanel =
        engine::Ref<engine::GameObject>(withdrawal_page);
    // Lets the panel wake, with its lists already wired, before a test calls its handlers.
    run_frames(1);
  }
  // Gives one list a parent for its rows and a template with four labels. The template hangs under
  // the panel object, not under the returned parent, so it is not read as a row.
  engine::GameObject* list(engine::GameObject& object, HistroyDetails& rows) {
    auto& parent = engine.create_object("Rows", &object);
    rows.Parent = engine::Ref<engine::GameObject>(&parent);
    rows.Prefab = engine::Ref<engine::GameObject>(&row_template(engine, object, 4));
    return &parent;
  }
  std::vector<engine::Color> colours(engine::GameObject& parent) {
    std::vector<engine::Color> out;
    // child() gives null past the last child, which ends the loop. Rows being destroyed can still
    // be children for a moment, so they are skipped; otherwise a rebuilt list would show its old
    // colours too.
    for (std::size_t i = 0; engine::GameObject* row = parent.child(i); ++i)
      if (!row->is_destroying()) out.push_back(label_of(*row, 3)->color());
    return out;
  }

  MainPanelAPI* panel = nullptr;
  engine::GameObject* game_rows = nullptr;
  engine::GameObject* winning_rows = nullptr;
  engine::GameObject* withdrawal_rows = nullptr;
  engine::GameObject* winning_page = nullptr;
  engine::GameObject* withdrawal_page = nullptr;
};

TEST_F(HistoryTest, WinningRowsCountFromZeroAndARefusalHidesThePage) {
  // Used up by the first call, so the second call below gets the refusal.
  http->reply_once("/api/User/winning_history",
                   FakeHttpClient::success(
                       R"({"code":200,"AllPurchase":[{"coin":"5","updated_date":"d1","type":"win"},)"
                       R"({"coin":"9","updated_date":"d2","type":"bonus"}]})"));
  panel->OnWiningHistory();
  run_frames(3);
  EXPECT_TRUE(winning_page->active_self());
  // The first column is the row's place counted from 0, not anything from the reply.
  EXPECT_EQ(column(*winning_rows, 0), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(column(*winning_rows, 1), (std::vector<std::string>{"d1", "d2"}));
  EXPECT_EQ(column(*winning_rows, 2), (std::vector<std::string>{"win", "bonus"}));
  EXPECT_EQ(column(*winning_rows, 3), (std::vector<std::string>{"5", "9"}));
  EXPECT_EQ(names_of(http->requests_to("/api/User/winning_history").at(0).fields),
            (std::vector<std::string>{"user_id", "token"}));

  http->reply("/api/User/winning_history", FakeHttpClient::success(R"({"code":500})"));
  panel->OnWiningHistory();
  run_frames(3);
  // The refusal hides a page that the first, accepted reply had opened.
  EXPECT_FALSE(winning_page->active_self());
}

TEST_F(HistoryTest, GameHistoryShowsTheDifferenceInItsFormatAndColour) {
  http->reply("/api/User/wallet_history_roulette",
              FakeHttpClient::success(
                  R"({"code":200,"GameLog":[{"id":"1","added_date":"a","amount":"100","user_amount":"150"},)"
                  R"({"id":"2","added_date":"b","amount":"100","user_amount":"100"},)"
                  R"({"id":"3","added_date":"c","amount":"10","user_amount":"7"},)"
                  R"({"id":"4","added_date":"d","amount":"0.5","user_amount":"13"}]})"));
  // Index 2 asks for the roulette history; the next test reaches the same address with index 1.
  panel->OnGamelogHistory(2);
  run_frames(3);
  EXPECT_EQ(panel->Index_RD, 2);
  EXPECT_EQ(column(*game_rows, 2)[0], "Roulette");
  // Each entry is user_amount minus amount: 150 - 100 = 50, 100 - 100 = 0, 7 - 10 = -3 and 13 -
  // 0.5 = 12.5. A gain gets no plus sign, and a whole result no decimals.
  EXPECT_EQ(column(*game_rows, 3), (std::vector<std::string>{"50", "0", "-3", "12.5"}));
  // Only a difference above zero is green, so the second row's 0 is red like the loss.
  const std::vector<engine::Color> expected{account_wallet::kGreen, account_wallet::kRed,
                                            account_wallet::kRed, account_wallet::kGreen};
  EXPECT_EQ(colours(*game_rows), expected);
}

TEST_F(HistoryTest, DragonTigerKeepsItsRowsOnAnEmptyListAndStopsAtAnUnreadableAmount) {
  http->reply_once("/api/User/wallet_history_dragon",
                   FakeHttpClient::success(
                       R"({"code":200,"GameLog":[{"id":"1","amount":"1","user_amount":"2"}]})"));
  panel->OnGamelogHistory(0);
  run_frames(3);
  EXPECT_EQ(column(*game_rows, 2), (std::vector<std::string>{"Dragon Tiger"}));

  http->reply_once("/api/User/wallet_history_dragon",
                   FakeHttpClient::success(R"({"code":200,"GameLog":[]})"));
  panel->OnGamelogHistory(0);
  run_frames(3);
  // The row of the first reply is still there: an empty Dragon Tiger list does not clear what is
  // shown.
  EXPECT_EQ(column(*game_rows, 0), (std::vector<std::string>{"1"}));

  http->reply_once("/api/User/wallet_history_dragon",
                   FakeHttpClient::success(
                       R"({"code":200,"GameLog":[{"id":"5","amount":"1","user_amount":"2"},)"
                       R"({"id":"6","amount":"x","user_amount":"2"},)"
                       R"({"id":"7","amount":"1","user_amount":"2"}]})"));
  panel->OnGamelogHistory(0);
  run_frames(3);
  // Row 1 is gone, so a list with entries replaces the old rows. Row 5 was built before the
  // unreadable "x" of entry 6 ended the work, and entry 7 was never reached.
  EXPECT_EQ(column(*game_rows, 0), (std::vector<std::string>{"5"}));

  // An empty roulette list removes them.
  http->reply("/api/User/wallet_history_roulette",
              FakeHttpClient::success(R"({"code":200,"GameLog":[]})"));
  // Both games share the same rows, so roulette's empty list clears the row that Dragon Tiger
  // left.
  panel->OnGamelogHistory(1);
  run_frames(3);
  EXPECT_TRUE(column(*game_rows, 0).empty());
}

TEST_F(HistoryTest, WithdrawalLogTellsPaidWaitingAndRejectedApart) {
  http->reply("/api/Redeem/WithDrawal_log",
              FakeHttpClient::success(
                  R"({"code":200,"List":[{"id":"1","coin":"10","status":"0","created_date":"a"},)"
                  R"({"id":"2","coin":"20","status":"1","created_date":"b"},)"
                  R"({"id":"3","coin":"30","status":"2","created_date":"c"}]})"));
  panel->OnRedeem_WithDrawal_log();
  run_frames(3);
  // The second call must replace the rows; appending would give six.
  panel->OnRedeem_WithDrawal_log();
  run_frames(3);
  EXPECT_TRUE(withdrawal_page->active_self());
  EXPECT_EQ(column(*withdrawal_rows, 0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(column(*withdrawal_rows, 2), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(column(*withdrawal_rows, 3),
            (std::vector<std::string>{"Pending", "Successfull", "Rejected"}));
  // Pending and rejected share red, so only the word in the label tells them apart. Green is for
  // paid withdrawals alone.
  const std::vector<engine::Color> expected{account_wallet::kRed, account_wallet::kGreen,
                                            account_wallet::kRed};
  EXPECT_EQ(colours(*withdrawal_rows), expected);
}

TEST_F(HistoryTest, FailedOrRefusedListsLeaveTheRowsAndNoneEndsTheSession) {
  add_internet_check();
  // Puts one row in place, so that the refused and the failed reply after it have something to
  // lose.
  http->reply_once("/api/Redeem/WithDrawal_log",
                   FakeHttpClient::success(R"({"code":200,"List":[{"id":"1","status":"1"}]})"));
  panel->OnRedeem_WithDrawal_log();
  run_frames(3);
  // Here the exchange succeeds and the body refuses; the next reply fails at the connection. Both
  // must leave the rows alone.
  http->reply_once("/api/Redeem/WithDrawal_log", FakeHttpClient::success(R"({"code":411})"));
  panel->OnRedeem_WithDrawal_log();
  run_frames(3);
  http->reply_once("/api/Redeem/WithDrawal_log",
                   FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
  panel->OnRedeem_WithDrawal_log();
  run_frames(3);
  EXPECT_EQ(column(*withdrawal_rows, 0), (std::vector<std::string>{"1"}));
  // Neither the 411 code nor the lost connection may send the player to this scene.
  EXPECT_NE(engine.active_scene_name(), "OPTHomePage");

  // No reply is scripted for this list; only the fields of the request are checked.
  panel->OnRedeemList();
  run_frames(3);
  EXPECT_EQ(names_of(http->requests_to("/api/Redeem/list").at(0).fields),
            (std::vector<std::string>{"user_id", "token"}));
}

}  // namespace
}  // namespace account_test
