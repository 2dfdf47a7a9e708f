// Whole rounds at the game tables of testserver/ against a bot: the deal, the player's turn
// (a draw, then the turn runs out and the drawn card goes to the pile on both sides), the bot's
// declare, the player's show, the result panel, the countdown and the next game's deal; and
// the end of a Pool table past 100 points and of a Deals table after its last deal. The
// server's control port makes the game replayable (seed, no think time, the table clock's
// speed) and gives the hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "integration/table_wire.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"

namespace {

using namespace table_wire;
using rummy_hand::HandManager;

const Player kMe{"9310", "table-round-token", "Rounds", "5000"};

// No three cards of a suit in a run: the hand has no pure sequence, so every card counts and
// the round costs the player the full 80 points.
const std::vector<std::string> kLosingHand{"RPK", "RPJ", "RP9", "RP7", "BLK", "BLJ", "BL9",
                                           "BL7", "RSK", "RSJ", "RS9", "RS7", "BPK"};
// Four pure sequences: the bot declares with the first card it draws.
const std::vector<std::string> kWinningHand{"BP3", "BP4", "BP5", "BP6", "BP8", "BP9", "BP10",
                                            "RS3", "RS4", "RS5", "BL3", "BL4", "BL5"};
constexpr char kWild[] = "BP2";

class TableRound : public TableWireTest, public ::testing::WithParamInterface<Table> {
 protected:
  // A table that deals 1 s after the player sits, bots that move at once, a show that waits
  // for the player and a next game that waits for the player's "start-game"; the clock runs at
  // its normal speed until the player has drawn (see speed_up).
  void fast_table() {
    ASSERT_EQ(control_post("/game/settings", {{"seed", 4242},
                                              {"thinkMs", 0},
                                              {"timerSpeed", 1},
                                              {"startSeconds", 1},
                                              {"turnSeconds", 30},
                                              {"showSeconds", 100000},
                                              {"restartSeconds", 100000}}),
              200);
  }
  // The table clock a hundred times as fast (the player's turn runs out at once), and back.
  void speed_up() { ASSERT_EQ(control_post("/game/settings", {{"timerSpeed", 100}}), 200); }
  void slow_down() { ASSERT_EQ(control_post("/game/settings", {{"timerSpeed", 1}}), 200); }

  json seat_of_bot() {
    const json table = server_table();
    for (const json& seat : table["seats"])
      if (seat.is_object() && seat["bot"] == true) return seat;
    return json::object();
  }

  // Without running the client, waits for the server to deal the first game at the player's
  // table, then gives the player and the bot their hands: the client asks for its cards only
  // after this.
  void deal_the_hands() {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline && server_table()["status"] != 1)
      std::this_thread::sleep_for(10ms);
    const json table = server_table();
    ASSERT_EQ(table["status"], 1) << table.dump();
    bot_ = seat_of_bot()["user_id"].get<std::string>();
    const int id = std::stoi(connection_->socketResponse.table_data[0].table_id);
    ASSERT_EQ(control_post("/game/hand",
                           {{"id", id}, {"user_id", kMe.user_id}, {"cards", kLosingHand},
                            {"joker", kWild}}),
              200);
    ASSERT_EQ(control_post("/game/hand", {{"id", id}, {"user_id", bot_}, {"cards", kWinningHand}}),
              200);
  }

  HandManager* gm() { return connection_ ? connection_->hand() : nullptr; }
  std::size_t cards_in_groups() {
    std::size_t n = 0;
    if (HandManager* h = gm())
      for (int k = 0; k < 6; ++k) n += h->group(k)->size();
    return n;
  }
  std::vector<std::string> hand_names() {
    std::vector<std::string> names;
    if (HandManager* h = gm())
      for (int k = 0; k < 6; ++k)
        for (const rummy_hand::CardRef& card : *h->group(k))
          if (card) names.push_back(rummy_hand::upper_case(rummy_hand::identity_of(card.get())));
    std::sort(names.begin(), names.end());
    return names;
  }
  bool active(const rummy_hand::CardRef& o) { return o && o->active_self(); }
  std::string row_text(std::size_t row, std::size_t child) {
    engine::GameObject* r = connection_->resultcontent->child(row);
    engine::GameObject* c = r ? r->child(child) : nullptr;
    auto* label = c ? c->get_component<engine::Text>() : nullptr;
    return label ? label->text() : "";
  }
  std::size_t live_rows() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < connection_->resultcontent->child_count(); ++i)
      if (!connection_->resultcontent->child(i)->is_destroying()) ++n;
    return n;
  }

  // Plays the first round: the player draws, lets the turn run out, the bot declares and the
  // player shows its hand; ends when the result panel is up.
  void play_first_round(const Table& t) {
    fast_table();
    sign_in(kMe);
    open(t);
    ASSERT_TRUE(run_until([&] { return seated(); }));
    deal_the_hands();

    // The player opens the round: Point hands the turn to the hand 0.5 s after the reply that
    // gives it, Pool and Deals at once.
    ASSERT_TRUE(run_until([&] { return state() && state()->chaal == kMe.user_id; }));
    const double turn_at = now();
    EXPECT_FALSE(gm()->ischaal && t.point);
    ASSERT_TRUE(run_until([&] { return gm()->ischaal; }));
    EXPECT_NEAR(now() - turn_at, t.point ? 0.5 : 0, 1.0 / 60 + 1e-6);

    // The deal: the player's hand.
    ASSERT_TRUE(run_until([&] { return cards_in_groups() == 13; })) << cards_in_groups();
    std::vector<std::string> dealt = kLosingHand;
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(hand_names(), dealt);
    ASSERT_TRUE(run_until([&] {
      return gm()->getcard && gm()->ischaal && gm()->spawnedCards.size() == 13;
    }));
    const std::string first_game = state()->active_game_id;
    EXPECT_EQ(state()->joker, kWild);

    // A draw from the closed deck; the card comes into the hand.
    gm()->deck_press();
    ASSERT_TRUE(run_until([&] { return gm()->spawnedCards.size() == 14; }));
    const std::string drawn = rummy_hand::upper_case(rummy_hand::identity_of(gm()->drawnard.get()));
    speed_up();

    // The turn runs out: the server puts the drawn card on the pile, the table takes it out of
    // the hand; the bot then declares and the table offers the show.
    ASSERT_TRUE(run_until([&] { return active(gm()->declareback); }));
    ASSERT_TRUE(run_until([&] { return cards_in_groups() == 13; }));
    EXPECT_EQ(hand_names(), dealt) << "the drawn card " << drawn << " went";
    EXPECT_TRUE(state()->declare);
    EXPECT_EQ(state()->declare_user_id, bot_);
    EXPECT_EQ(state()->active_game_id, first_game);

    connection_->API_CALL_declareBack();
    ASSERT_TRUE(run_until([&] { return connection_->Done; })) << "no result panel";
    slow_down();
    first_game_ = first_game;
  }

  // Runs the countdown and waits for the next game's deal; its game id.
  std::string next_deal(const std::string& after) {
    EXPECT_TRUE(run_until([&] {
      const auto* s = state();
      return s && s->game_status == 1 && s->active_game_id != after && cards_in_groups() == 13;
    }, 20s)) << "no next deal";
    return state() ? state()->active_game_id : "";
  }
  // The player gives up the game with the pack control (20 points before a draw); ends when
  // the result panel is up.
  void pack() {
    connection_->API_CALL_pack_game();
    ASSERT_TRUE(run_until([&] { return connection_->Done; })) << "no result panel";
  }
  std::string closing_text() { return connection_->countdownText->text(); }
  bool table_over_view() {
    return connection_->panel->child(8)->active_self() && !connection_->panel->child(7)->active_self();
  }

  std::string bot_;
  std::string first_game_;
};

TEST_P(TableRound, ARoundEndsOnTheResultPanelAndTheCountdownBringsTheNextDeal) {
  const Table& t = GetParam();
  ASSERT_NO_FATAL_FAILURE(play_first_round(t));
  const double ended_at = now();

  // The result panel: both players with their final hands; the bot won.
  EXPECT_TRUE(connection_->panel->active_self());
  ASSERT_EQ(live_rows(), 2u);
  const bool me_first = row_text(0, 0) == kMe.name;
  const std::size_t mine = me_first ? 0 : 1, bots = me_first ? 1 : 0;
  EXPECT_EQ(row_text(bots, 1), "Winner");
  // A two-player table that goes on labels the loser "Looser" in Point and Pool.
  EXPECT_EQ(row_text(mine, 1), std::string(t.variant) == "deal" ? "Dropped" : "Looser");
  EXPECT_EQ(row_text(mine, 2), "80");
  EXPECT_EQ(row_text(bots, 2), "0");
  // The player's row shows the hand it showed, group by group.
  const json table = server_table();
  ASSERT_EQ(table["points"].size(), 2u) << table.dump();

  // The countdown: 5 s in Point, 14 s in Pool and Deals, then "start-game" and the next deal.
  const double countdown = t.point ? 5 : 14;
  EXPECT_EQ(count(t.nsp, "start-game"), 0u);
  ASSERT_TRUE(run_until([&] { return !connection_->Done; }, 20s)) << "no reset";
  EXPECT_NEAR(now() - ended_at, countdown, 0.05);
  EXPECT_EQ(connection_->countdownText->text(), "New game starts in 0!");
  EXPECT_FALSE(connection_->panel->active_self());
  next_deal(first_game_);
  EXPECT_EQ(count(t.nsp, "start-game"), 1u);
  EXPECT_EQ(count(t.nsp, "my-card"), 2u);
  EXPECT_EQ(state()->round, 2);
  EXPECT_EQ(connection_->cardNames.size(), 13u);
  EXPECT_FALSE(connection_->panel->active_self());
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableRound, ::testing::Values(kPoint, kPool, kDeals),
                         variant_name);

// Pool and Deals end the table with a closing message and no countdown.
class TableEnd : public TableRound {};

TEST_P(TableEnd, TheTableEndsWithItsClosingMessageAndNoCountdown) {
  const Table& t = GetParam();
  const bool pool = std::string(t.variant) == "pool";
  ASSERT_NO_FATAL_FAILURE(play_first_round(t));  // the player has 80 points
  std::string game = next_deal(first_game_);
  ASSERT_NO_FATAL_FAILURE(pack());
  if (pool) {
    // 100 points are still in the game: the countdown, then a third deal.
    EXPECT_FALSE(table_over_view());
    game = next_deal(game);
    EXPECT_EQ(state()->round, 3);
    ASSERT_NO_FATAL_FAILURE(pack());  // 120
    EXPECT_EQ(closing_text(), "Better Luck Next Time!! You Exceeded 100 points");
  } else {
    // The last of two deals: the bot has fewer points and wins the table.
    ASSERT_FALSE(connection_->gameDataListFinal.empty());
    EXPECT_EQ(connection_->gameDataListFinal.front().table_winner_id, bot_);
    EXPECT_EQ(closing_text(), "Better Luck Next Time!! You Lost");
  }
  EXPECT_TRUE(table_over_view());
  EXPECT_TRUE(connection_->panel->active_self());
  const std::size_t starts = count(t.nsp, "start-game");
  run_for(15);
  EXPECT_EQ(count(t.nsp, "start-game"), starts) << "no next game";
  EXPECT_TRUE(connection_->Done);
  EXPECT_TRUE(connection_->panel->active_self());
  EXPECT_EQ(closing_text(), pool ? "Better Luck Next Time!! You Exceeded 100 points"
                                 : "Better Luck Next Time!! You Lost");
  const json table = server_table();
  EXPECT_EQ(table["over"], true);
  EXPECT_EQ(table["table_winner_id"], bot_);
}

INSTANTIATE_TEST_SUITE_P(PoolAndDeals, TableEnd, ::testing::Values(kPool, kDeals), variant_name);

}  // namespace
