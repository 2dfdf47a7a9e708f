// The Deals lobby: the seated check when the scene starts, the buttons that write the hand-off
// record, and the minimum-balance rule.
#include "session_lobby/deal_round_manager.h"

#include <gtest/gtest.h>

#include "common/log_scan.h"
#include "lobby_fixture.h"

namespace {

using net::FakeHttpClient;
using test_support::code_reply;
using test_support::fields_of;
using test_support::kDealPath;
using test_support::seated_reply;

// Compared character for character with the popup list, so the spelling and the five dots are part
// of what is checked; a change to the lobby's text has to be made here as well.
constexpr const char* kRefusal = "Insufficent Balance. please add the fund.....";

class DealRoundManagerTest : public test_support::LobbyTest {
 protected:
  // Looks the manager up on each call instead of keeping a pointer, because each enter() starts
  // the scene again and a pointer from an earlier visit could be stale.
  Quorvanta::DealRoundManager& lobby() {
    auto* l = engine.find_component<Quorvanta::DealRoundManager>();
    EXPECT_NE(l, nullptr);
    return *l;
  }
};

TEST_F(DealRoundManagerTest, SeatedPlayerGoesToATwoSeatTableWithoutBalanceRule) {
  // Zero is below the default minimum of 100, which would stop the Play button. The seated player
  // still reaches the table, so this path does not go through the balance rule.
  session().Wallet = "0";
  http->reply_once(kDealPath, FakeHttpClient::success(seated_reply("6", "6", "80.00")));
  enter("Join_Table(Deal)");
  EXPECT_EQ(engine.active_scene_name(), "DealRummy");
  EXPECT_EQ(deal().no_of_players, "2");
  EXPECT_EQ(deal().boot_value, "80.00");
  auto sent = http->requests_to(kDealPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].headers.at(0).value, test_values::kApiToken);
  EXPECT_EQ(fields_of(sent[0]), (std::vector<std::pair<std::string, std::string>>{
                                    {"user_id", "77"}, {"token", test_values::kUserToken}}));
}

TEST_F(DealRoundManagerTest, EveryOtherReplyLeavesTheLobbyAsItIs) {
  keep_internet_check();
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"expired session", code_reply(411, "gone")},
      {"refused", code_reply(406, "Table is full")},
      {"free", code_reply(200)},
      {"205 without a seat", code_reply(205)},
      {"205 not the record", R"({"code":205,"table_data":[{"boot_value":80}]})"},
      {"not JSON", "<html>busy</html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are seeded, so a record that was cleared or overwritten would show; an empty
    // record could not tell "untouched" from "reset".
    deal() = {"kept", "kept"};
    http->reply_once(kDealPath, FakeHttpClient::success(c.body));
    enter("Join_Table(Deal)");
    EXPECT_EQ(engine.active_scene_name(), "Join_Table(Deal)");
    EXPECT_EQ(deal().boot_value, "kept");
    EXPECT_TRUE(popups().empty());
  }
}

TEST_F(DealRoundManagerTest, ButtonsWriteTheRecordAndPlayNeedsTheMinimumOnly) {
  struct Case {
    const char* wallet;
    const char* minimum;  // nullptr: the lobby's default
    bool joins;
  } cases[] = {
      {"100", nullptr, true},  // equal to the minimum joins
      {"100.00", nullptr, true},
      {"99.99", nullptr, false},
      {"abc", nullptr, false},
      {"", nullptr, false},
      {"250", "250", true},
      {"249.99", "250", false},
  };
  // With the default minimum, 100 and 100.00 both join, so the comparison is by value and not by
  // text, while 99.99 is refused. Text that is no number, and an empty wallet, are refused too.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("wallet '") + c.wallet + "'");
    // Has to come before enter(), since the lobby reads the wallet as its scene starts.
    session().Wallet = c.wallet;
    deal() = {};
    enter("Join_Table(Deal)");
    // Set after enter(), on the component of the scene now running, and before PlayButton is
    // pressed, which is when the minimum is compared.
    if (c.minimum) lobby().minimumBalancerequired = *common::Decimal::parse(c.minimum);
    // The boot value is above every wallet here: it is not part of the rule.
    ASSERT_TRUE(press("Boot1000"));
    ASSERT_TRUE(press("Players6"));
    EXPECT_EQ(lobby().boot, "1000");
    EXPECT_EQ(lobby().playerNo, "6");
    EXPECT_EQ(deal().boot_value, "1000");
    EXPECT_EQ(deal().no_of_players, "6");

    // Remembers how many log lines exist, so that a "Load 100 amount tbl Scene" line from an
    // earlier case is not counted for this press.
    const std::size_t mark = test_log::capture().lines().size();
    ASSERT_TRUE(press("PlayButton"));
    run_frames(1);
    EXPECT_EQ(engine.active_scene_name(), c.joins ? "DealRummy" : "Join_Table(Deal)");
    EXPECT_EQ(test_log::any_contains(test_log::lines_since(mark), "Load 100 amount tbl Scene"),
              c.joins);
    if (c.joins) continue;
    EXPECT_EQ(popups(), std::vector<std::string>{kRefusal});
    // The refusal is up right after the press and has gone three seconds later, which also leaves
    // the popup list empty for the next case.
    run_for(3);
    EXPECT_TRUE(popups().empty());
  }
}

TEST_F(DealRoundManagerTest, WalletIsTakenWhenTheSceneStarts) {
  session().Wallet = "5";
  enter("Join_Table(Deal)");
  // 1000 would pass the minimum of 100, but the lobby still compares the 5 it read at the start,
  // so Play leaves the scene as it is.
  session().Wallet = "1000";
  ASSERT_TRUE(press("PlayButton"));
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "Join_Table(Deal)");
}

TEST_F(DealRoundManagerTest, NothingIsSentWithoutTheApiAccessToken) {
  // Cleared before the scene starts, because the seated check goes out at that point; without the
  // token it ends in a log line and no request.
  session().TokenLogIn.clear();
  const std::size_t mark = test_log::capture().lines().size();
  enter("Join_Table(Deal)");
  EXPECT_TRUE(http->requests().empty());
  EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), "Error: TokenLogIn is null."));
}

}  // namespace
