// The end of a round through the status poll: the result rows with every final hand, the
// countdown and the new-game reset, Pool's 100-point rule, Deals' table-winner rule, a repeated
// round-over reply, and the points tables of Pool and Deals.

#include <gtest/gtest.h>

#include "common/log_scan.h"
#include "engine/ui_button.h"
#include "rummy_table/chaal_slider.h"
#include "status_replies.h"
#include "table_fixture.h"

namespace rummy_table::testing {
namespace {

using nlohmann::json;
using rummy_hand::RummyVariant;

// Base for the round-end suites. A test feeds a status reply through poll() and then reads the
// result panel back through the helpers, which address the children of rows and panels by
// position; a changed child order in those objects breaks the helpers before it breaks any rule
// under test.
class RoundEnd : public TableFixture, public ::testing::WithParamInterface<RummyVariant> {
 protected:
  void SetUp() override {
    engine.register_scene(kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    engine.shared<Quorvanta::Manager>().TokenLogIn = "api-access";
    open_table(GetParam());
    seat();
  }
  // The reply has to be queued before the event, since the event is what makes the table send its
  // status request. Each call queues one reply for one request, and the frames give the table time
  // to handle it and build the rows.
  void poll(const json& reply) {
    http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(reply.dump()));
    server().deliver_event("trigger", "call_status");
    run_frames(3);
  }
  // A destroyed row can still be a child of the content until it is really gone. Leaving such rows
  // out keeps the counts right straight after a reset.
  std::vector<engine::GameObject*> rows() {
    std::vector<engine::GameObject*> out;
    for (std::size_t i = 0; i < table().resultcontent->child_count(); ++i)
      if (!table().resultcontent->child(i)->is_destroying()) out.push_back(table().resultcontent->child(i));
    return out;
  }
  static std::string text(engine::GameObject* o) {
    auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  static std::string label(engine::GameObject* row) { return text(row->child(1)); }
  // Each slot: "-" inactive, "_" a gap (shown, no picture), "c" a card picture, "w" a wild one.
  static std::string slots(engine::GameObject* row) {
    // The inactive state is tested first, because the picture of a slot that is not shown says
    // nothing. Child 0 of a slot is the mark of a wild card.
    std::string out;
    engine::GameObject* cards = row->child(5);
    for (std::size_t k = 0; k < cards->child_count(); ++k) {
      engine::GameObject* slot = cards->child(k);
      auto* image = slot->get_component<engine::Image>();
      if (!slot->active_self())
        out += '-';
      else if (!image->enabled())
        out += '_';
      else
        out += slot->child(0)->active_self() ? 'w' : 'c';
    }
    return out;
  }
  // The same text shows the running countdown and, when the table is over, the closing message.
  std::string countdown() { return table().countdownText->text(); }
  // Both halves are needed: the panel swaps child 7 for child 8, so one of them alone does not
  // prove the change.
  bool table_over() {
    return !table().panel->child(7)->active_self() && table().panel->child(8)->active_self();
  }
};

class PointRoundEnd : public RoundEnd {};

TEST_P(PointRoundEnd, RowsCountdownResetAndTheNextGame) {
  // This rank decides which slots read "w" below: with rank 2, RP2, BL2 and RS2 are marked
  // whatever their suit.
  gm().wildcardrank = rummy_hand::HandManager::GetCardRankforresult("RP2");
  const std::vector<Player> players = {
      {"77", {{"RP2", "RP3", "RP4"}, {"BL5", "BL6", "BL7"}, {"RS9", "RS10", "RSJ", "RSQ"},
              {"BP3", "BP4", "BP5"}}},
      {"88", {}, "1"},
      // 7 groups of 3: 27 entries, of which 19 are shown.
      {"99", {{"RP5", "RP6", "RP7"}, {"RP8", "RP9", "RP10"}, {"BL2", "BL3", "BL4"},
              {"BL8", "BL9", "BL10"}, {"RS2", "RS3", "RS4"}, {"RS5", "RS6", "RS7"},
              {"BP6", "BP7", "BP8"}}},
      {"66", {{"BP9"}}},
  };
  poll(round_over(players, "77"));
  EXPECT_TRUE(table().panel->active_self());
  EXPECT_TRUE(table().Done);
  auto all = rows();
  ASSERT_EQ(all.size(), 4u);
  // Groups of 3, 3, 4 and 3 cards with three gaps fill 16 slots, and the remaining 3 of the 19
  // stay inactive.
  EXPECT_EQ(slots(all[0]), "wcc_ccc_cccc_ccc---");
  EXPECT_EQ(slots(all[1]), "cccccccccc---------") << "ten card backs";
  // Five groups and four gaps use up 15 + 4 = 19 slots exactly, so the last two groups are cut
  // off.
  EXPECT_EQ(slots(all[2]), "ccc_ccc_wcc_ccc_wcc");
  EXPECT_EQ(all[1]->child(5)->child(0)->get_component<engine::Image>()->sprite()->name,
            table().defaultsprite->name);
  EXPECT_EQ(text(all[0]->child(0)), "N77");
  EXPECT_EQ(text(all[0]->child(2)), "S77");
  EXPECT_EQ(text(all[0]->child(3)), "W77");
  EXPECT_EQ(text(all[0]->child(4)), "0");
  EXPECT_EQ(label(all[0]), "Winner");
  EXPECT_EQ(label(all[1]), "Dropped");
  EXPECT_EQ(label(all[2]), "Looser");
  // The joker of the round.
  const auto& joker = table().panel->child(5)->child(0)->get_component<engine::Image>()->sprite();
  ASSERT_TRUE(joker.has_value());
  EXPECT_EQ(joker->name, "rp2");

  // A second round-over reply of the same game changes nothing.
  poll(round_over(players, "77"));
  // Building the result again would show here as 8 rows.
  EXPECT_EQ(rows().size(), 4u);

  // 4, 3, 2, 1, 0 a second apart, then the reset asks for the next game at once.
  std::vector<std::string> shown;
  // The count starts from 5 and is lowered before it is shown, so the first text after one second
  // says 4. By the time "0" can be read, the reset has already run, which is why the request is
  // checked without a further wait.
  for (int s = 0; s < 5; ++s) {
    run_for(1);
    shown.push_back(countdown());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"New game starts in 4!", "New game starts in 3!",
                                             "New game starts in 2!", "New game starts in 1!",
                                             "New game starts in 0!"}));
  EXPECT_EQ(count_of("start-game"), 1u);
  EXPECT_FALSE(table().panel->active_self());
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(table().Done);
  EXPECT_EQ(table().gameID, "");
  // The counter has to be back at its start value, or the next round's countdown would begin at 0.
  EXPECT_EQ(table().countdownTime, 5);
  EXPECT_FALSE(table().rummymanager->active_self());
  EXPECT_FALSE(table().profiles[0]->get_component<ChaalSlider>()->start);
  run_for(3);
  EXPECT_EQ(count_of("start-game"), 1u);

  // The next poll goes out without a game id; a reply still reporting the finished game shows
  // no second result.
  poll(round_over(players, "77"));
  // The form fields are checked by position, so game_id must stay the third field of the status
  // request. Its value is empty because the reset cleared `gameID`.
  const auto sent = http->requests_to(status_path(GetParam()));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().fields.at(2).name, "game_id");
  EXPECT_EQ(sent.back().fields.at(2).value, "");
  EXPECT_TRUE(rows().empty());
  // Six seconds is longer than Point's countdown of 5, so a second countdown started by the late
  // reply would have sent another request by now.
  run_for(6);
  EXPECT_EQ(count_of("start-game"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Point, PointRoundEnd, ::testing::Values(RummyVariant::kPoint),
                         variant_test_name);

class PoolRoundEnd : public RoundEnd {};

// The limit is strict: a total of 100 stays in and 101 is out. With three players an opponent at
// 120 does not end the table, but with two players an opponent at 105 does, as the player is then
// the last one in. A total that is not a number counts as not past the limit.
TEST_P(PoolRoundEnd, HundredPointsStayInAndOneMoreEndsTheTable) {
  struct Case {
    const char* what;
    std::vector<std::string> players;
    std::string mine, theirs;  // latest totals
    const char* closing;       // nullptr: a 14 s countdown
    // Of these cases, the label is expected just where two players are left and neither has passed
    // 100.
    bool looser;               // "Looser" among the labels
  } cases[] = {
      {"three players, 100", {"77", "88", "99"}, "100", "120", nullptr, false},
      {"101 is out", {"77", "88", "99"}, "101", "20",
       "Better Luck Next Time!! You Exceeded 100 points", false},
      {"two players, opponent past 100", {"77", "88"}, "80", "105",
       "Congratulations!! You Won the Game", false},
      {"two players, opponent at 100", {"77", "88"}, "80", "100", nullptr, true},
      {"a total that is not a number", {"77", "88", "99"}, "lots", "20", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new table per case drops the finished state of the one before. Requests are still compared
    // with a count taken beforehand, because earlier cases have sent their own.
    open_table(GetParam());
    seat();
    std::vector<Player> players;
    for (const std::string& id : c.players) players.push_back({id, {{"RP2", "RP3", "RP4"}}});
    // Each player has two entries, and the first carries a total of 500. If that one were used,
    // every case would end the table, so this pins down that the latest total counts.
    json points = json::array({points_entry("77", "0", "500"), points_entry("88", "0", "500"),
                               points_entry("77", "10", c.mine), points_entry("88", "10", c.theirs)});
    const std::size_t sent = count_of("start-game");
    poll(round_over(players, "99", points));
    const auto all = rows();
    ASSERT_EQ(all.size(), c.players.size());
    bool any_looser = false;
    for (auto* row : all) any_looser |= label(row) == "Looser";
    EXPECT_EQ(any_looser, c.looser);
    EXPECT_FALSE(gm().declareback->active_self());
    if (c.closing) {
      EXPECT_EQ(countdown(), c.closing);
      EXPECT_TRUE(table_over());
      // Twenty seconds is well past the 14 of a normal countdown, so one running unseen behind the
      // closing message would be caught.
      run_for(20);
      EXPECT_EQ(count_of("start-game"), sent) << "the table is over: no next game";
      EXPECT_TRUE(table().panel->active_self());
    } else {
      run_for(1);
      EXPECT_EQ(countdown(), "New game starts in 13!");
      // The two waits bracket the end of the countdown: nothing is sent after 1 + 12.9 = 13.9
      // seconds, and the request is out after 14.1.
      run_for(12.9);
      EXPECT_EQ(count_of("start-game"), sent);
      run_for(0.2);
      EXPECT_EQ(count_of("start-game"), sent + 1);
      EXPECT_EQ(table().gameID, "5012") << "Pool keeps the game id";
      EXPECT_TRUE(table().join->game_object().active_self()) << "the waiting banner";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pool, PoolRoundEnd, ::testing::Values(RummyVariant::kPool),
                         variant_test_name);

class DealsRoundEnd : public RoundEnd {};

// The round winner is 88 in every case and only the table winner changes, with "0" for none yet.
// The row labels follow the round: 77 reads "Dropped" even where it wins the table, while the
// closing text follows the table winner.
TEST_P(DealsRoundEnd, TheTableGoesOnUntilTheServerNamesItsWinner) {
  struct Case {
    const char* table_winner;
    const char* closing;  // nullptr: a 14 s countdown
  } cases[] = {{"0", nullptr},
               {"77", "Congratulations!! You won!"},
               {"88", "Better Luck Next Time!! You Lost"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table_winner);
    open_table(GetParam());
    seat();
    const std::size_t sent = count_of("start-game");
    poll(round_over({{"77", {{"RP2"}}}, {"88", {{"BL2"}}}}, "88", json::array(), c.table_winner));
    const auto all = rows();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(label(all[0]), "Dropped");
    EXPECT_EQ(label(all[1]), "Winner");
    if (c.closing) {
      EXPECT_EQ(countdown(), c.closing);
      EXPECT_TRUE(table_over());
      run_for(20);
      EXPECT_EQ(count_of("start-game"), sent);
    } else {
      run_for(14.1);
      EXPECT_EQ(count_of("start-game"), sent + 1);
      EXPECT_FALSE(gm().drop->active_self()) << "Deals' reset leaves the drop button off";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deals, DealsRoundEnd, ::testing::Values(RummyVariant::kDeals),
                         variant_test_name);

// Polls are not serialised: a reply of the finished game can still say that it runs after the
// reset. The hand is asked for in the next game, not in the finished one.
class NextGame : public RoundEnd {
 protected:
  // A round of game 5012 at round 2 ends and the countdown's reset asks for the next game;
  // then a late reply of 5012 as it ran, then the next game `next_id` at round `next_round`.
  void late_reply_then(const std::string& next_id, int next_round) {
    const std::vector<Player> players = {{"77", {{"RP2", "RP3", "RP4"}}}, {"88", {{"BL5"}}}};
    // The running state is made from the round-over reply by putting back the fields that mark the
    // end, so both describe the same game id and round.
    json running = round_over(players, "88");
    running["game_status"] = 1;
    running["chaal"] = "88";
    running["game_users_cards"] = json::array();
    running["winner_user_id"] = "0";
    poll(running);
    // This one request is the baseline: a count still at 1 after the late reply proves that no
    // cards were asked for again.
    ASSERT_EQ(count_of("my-card"), 1u);
    poll(round_over(players, "88"));
    ASSERT_TRUE(table().Done);
    // Just past the countdown of the variant, 5 seconds for Point and 14 for the others, so the
    // reset has run.
    run_for(GetParam() == RummyVariant::kPoint ? 5.1 : 14.1);
    ASSERT_EQ(count_of("start-game"), 1u) << "the reset";

    // The late reply carries a pile card on purpose. A pile is what starts a deal, so without it
    // the check that nothing is dealt would prove little.
    running["drop_card"] = json::array({{{"card", "RS9"}}});
    poll(running);  // late: the finished game as it ran
    EXPECT_EQ(count_of("my-card"), 1u) << "no cards asked for the finished game";
    EXPECT_FALSE(table().rummymanager->active_self()) << "nothing dealt before the next game's cards";

    // In one test both the id and the round change, in the other the id stays 5012 and the round
    // alone goes from 2 to 3. Either must be enough to count as a new deal.
    running["active_game_id"] = next_id;
    running["round"] = next_round;
    poll(running);
    ASSERT_EQ(count_of("my-card"), 2u);
    EXPECT_EQ(last("my-card")["gameid"], next_id);
    EXPECT_TRUE(table().rummymanager->active_self()) << "the next game's pile starts the deal";
  }
};

TEST_P(NextGame, AReplyOfTheFinishedGameEndingAfterTheResetAsksForNoCards) {
  late_reply_then("5013", 3);
}

// A server that keeps the game id across the deals of a table still counts its rounds.
TEST_P(NextGame, TheNextDealUnderTheSameGameIdIsDealt) { late_reply_then("5012", 3); }

INSTANTIATE_TEST_SUITE_P(AllTables, NextGame, ::testing::ValuesIn(kAllTables), variant_test_name);

// The points tables, from the table state the connection holds.
class PointsTable : public RoundEnd {
 protected:
  // Inactive cells are left out, so a row has as many entries as it shows. Rows being destroyed
  // are not filtered here, unlike in rows(), so after a rebuild a frame has to pass before
  // reading.
  std::vector<std::vector<std::string>> table_rows() {
    std::vector<std::vector<std::string>> out;
    engine::GameObject& content = *table().pointscontent;
    for (std::size_t i = 0; i < content.child_count(); ++i) {
      std::vector<std::string> cells;
      for (std::size_t k = 0; k < content.child(i)->child_count(); ++k)
        if (content.child(i)->child(k)->active_self()) cells.push_back(text(content.child(i)->child(k)));
      out.push_back(cells);
    }
    return out;
  }
  std::string header(std::size_t k) { return text(table().showpointpanel->child(3)->child(k)); }
  // The press also succeeds when the table answers with a popup instead of opening the points, so
  // callers check the panel as well.
  bool press_points() {
    auto* b = engine.find("PointsButton")->get_component<engine::Button>();
    return b->press();
  }
};

class PoolPointsTable : public PointsTable {};
class DealsPointsTable : public PointsTable {};

// Pool takes the number of rows from the round: round 1 has no finished round and gives the popup,
// round 4 gives 3 rows. A cell is the running total followed by the points of that round, so 5
// points on top of 10 read "15 ( + 5)".
TEST_P(PoolPointsTable, RowsByRound) {
  CachetaGameData state;
  state.game_users = {{"77", "0", ""}, {"88", "0", ""}};
  state.round = 1;
  table().gameDataList = {state};
  ASSERT_TRUE(press_points());
  EXPECT_FALSE(table().showpointpanel->active_self());
  EXPECT_EQ(popups(), std::vector<std::string>{"Please play atleast one round to see the points"});

  state.round = 4;
  state.points = {{"1", "77", "10", "10", "Asha"}, {"1", "88", "0", "0", "Ravi"},
                  {"2", "77", "5", "15", "Asha"}, {"2", "88", "30", "30", "Ravi"},
                  {"3", "77", "0", "15", "Asha"}, {"3", "88", "20", "50", "Ravi"}};
  table().gameDataList = {state};
  ASSERT_TRUE(press_points());
  EXPECT_TRUE(table().showpointpanel->active_self());
  EXPECT_EQ(header(1), "Player 1\nAsha");
  EXPECT_EQ(header(2), "Player 2\nRavi");
  EXPECT_EQ(table_rows(), (std::vector<std::vector<std::string>>{
                              {"1", "10 ( + 10)", "0 ( + 0)"},
                              {"2", "15 ( + 5)", "30 ( + 30)"},
                              {"3", "15 ( + 0)", "50 ( + 20)"}}));
  // More entries of a player than rows: the extra one has no row and breaks nothing.
  state.points.push_back({"4", "77", "1", "16", "Asha"});
  // The list holds its own copy of the state, so a change to `state` reaches the table only after
  // it is assigned again.
  table().gameDataList = {state};
  table().closeshowpoints();
  run_frames(1);
  EXPECT_FALSE(table().showpointpanel->active_self());
  ASSERT_TRUE(press_points());
  run_frames(1);
  EXPECT_EQ(table_rows().size(), 3u);
}

// Deals counts rows from the entries, two to a row, and needs neither the round nor the user list,
// which stay unset here. Five entries give 3 rows, the last with an empty second cell.
TEST_P(DealsPointsTable, RowsByPairsOfEntries) {
  CachetaGameData state;
  table().gameDataList = {state};
  ASSERT_TRUE(press_points());
  EXPECT_FALSE(table().showpointpanel->active_self());
  EXPECT_EQ(popups(), std::vector<std::string>{"Please play atleast one round to see the points"});

  state.points = {{"1", "77", "10", "10", "Asha"}, {"1", "88", "0", "0", "Ravi"},
                  {"2", "77", "5", "15", "Asha"}, {"2", "88", "30", "30", "Ravi"},
                  {"3", "77", "2", "17", "Asha"}};  // a round not yet complete
  table().gameDataList = {state};
  ASSERT_TRUE(press_points());
  EXPECT_TRUE(table().showpointpanel->active_self());
  EXPECT_EQ(header(1), "Player 1 Asha");
  EXPECT_EQ(header(2), "Player 2 Ravi");
  EXPECT_EQ(table_rows(), (std::vector<std::vector<std::string>>{
                              {"1", "10 (10)", "0 (0)"}, {"2", "15 (5)", "30 (30)"}, {"3", "17 (2)", ""}}));
}

INSTANTIATE_TEST_SUITE_P(Pool, PoolPointsTable, ::testing::Values(RummyVariant::kPool),
                         variant_test_name);
INSTANTIATE_TEST_SUITE_P(Deals, DealsPointsTable, ::testing::Values(RummyVariant::kDeals),
                         variant_test_name);

}  // namespace
}  // namespace rummy_table::testing
