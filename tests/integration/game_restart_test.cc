// The game server restarted again and again during a game played through the app, at each of
// the three tables (Point, Pool, Deals, each with its own entry path and its own link), in
// turn: between turns (as the player's turn comes; half of the restarts), while a discard
// awaits its reply (the server has made the move, the reply is lost with the link), and right
// after a discard, so that the bot plays its turn while the link is down and none of its
// "trigger"s reaches the client. Each restart is followed by a reconnection and a new
// "get-table", and afterwards the hand on screen is exactly the hand the server holds (no card
// lost, none doubled), the turn is the server's (the one the bot gave back while the link was
// down included), and the same game goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

#include "common/secret_values.h"
#include "whole_game_support.h"

namespace {

using namespace std::chrono_literals;
using whole_game::Driver;
using whole_game::json;
using whole_game::Variant;

struct RestartCase {
  Variant table;
  int restarts;  // between turns, during a discard, between turns, while the bot plays, ...
  friend void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.table.name; }
};

const RestartCase kCases[] = {
    {whole_game::kPoint, 8},
    {whole_game::kPool, 20},
    {whole_game::kDeals, 8},
};

class GameRestarts : public ::testing::TestWithParam<RestartCase> {
 protected:
  const Variant& variant() const { return GetParam().table; }

  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    // Long turns: only the restarts interrupt the game. The bot waits 1.5 s after the
    // player's discard, so a restart right after one falls before the bot's turn and the
    // 2.5 s the server is down cover it.
    ASSERT_EQ(server_->post("/game/settings",
                            json{{"seed", 21}, {"thinkMs", 150}, {"startSeconds", 1},
                                 {"turnSeconds", 900}, {"declareGraceMs", 1500}}
                                .dump())
                  .status,
              200);
    store_ = std::filesystem::temp_directory_path() /
             ("game-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store_);
    d_ = std::make_unique<Driver>(*server_, server_->app_settings(), store_);
  }
  void TearDown() override {
    d_.reset();
    if (server_) server_->post("/reset");
    if (!store_.empty()) std::filesystem::remove_all(store_);
  }

  std::size_t seat_requests() {
    const json e = json::parse(server_->get(std::string("/events?nsp=") + variant().nsp +
                                            "&event=get-table").body, nullptr, false);
    return e.is_object() ? e["events"].size() : 0;
  }

  // The turn with the deck open, a draw from it, and the 14th card in place.
  rummy_hand::CardRef draw() {
    EXPECT_TRUE(d_->until([&] { return d_->my_turn(); }, 30s)) << d_->screen();
    d_->tap_world(d_->object_point("placeholderCard"));
    EXPECT_TRUE(d_->until([&] { return d_->settled(14); })) << d_->screen();
    rummy_hand::HandManager* gm = d_->hand();
    return gm && gm->spawnedCards.size() == 14 ? gm->spawnedCards.back() : rummy_hand::CardRef{};
  }
  void drop_on_pile(const rummy_hand::CardRef& card) {
    d_->drag_world(d_->card_point(d_->index_of(card.get())), d_->object_point("Discard_Area"));
  }

  // Whether the server gives the turn to the player now.
  bool server_turn_is_mine() {
    const json t = d_->server_table();
    return t.contains("game") && t["game"].is_object() &&
           t["game"].value("turn", "") == whole_game::kDemoId;
  }

  // One restart; returns once the client has asked for its seat again, its hand rests as the
  // server's, and its turn is the server's.
  void restart_and_reconnect(int n, int down_ms) {
    const std::size_t asked = seat_requests();
    const json reply = json::parse(
        server_->post("/game/restart", json{{"downMs", down_ms}}.dump()).body, nullptr, false);
    ASSERT_TRUE(reply.is_object() && reply["ok"] == true) << reply.dump();
    EXPECT_EQ(reply["restarts"], n);
    ASSERT_TRUE(d_->until([&] { return seat_requests() == asked + 1; }, 20s))
        << "restart " << n << ": no new \"get-table\"";
    ++reconnections_;
    ASSERT_TRUE(d_->until([&] {
      return d_->table()->socketResponse.code == 200 && d_->hand_cards() == d_->server_hand() &&
             (d_->settled(13) || d_->settled(14)) && d_->hand()->ischaal == server_turn_is_mine();
    }, 10s)) << "restart " << n << ": client " << json(d_->hand_cards()).dump() << " server "
             << json(d_->server_hand()).dump() << ", on turn " << d_->hand()->ischaal << " server "
             << server_turn_is_mine();
  }

  std::optional<testing_support::TestServer> server_;
  std::filesystem::path store_;
  std::unique_ptr<Driver> d_;
  int reconnections_ = 0;
};

TEST_P(GameRestarts, KeepTheHandTheTurnAndTheGame) {
  const int restarts = GetParam().restarts;
  d_->sign_in();
  d_->take_seat(variant());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(d_->until([&] { return d_->dealt() && d_->settled(13); })) << d_->screen();
  const std::string game = d_->table()->gameDataList.front().active_game_id;

  for (int n = 1; n <= restarts; ++n) {
    SCOPED_TRACE("restart " + std::to_string(n));
    switch (n % 4) {
      case 1:
      case 3:
        // Between turns: the player's turn has come, nothing is on the way.
        ASSERT_TRUE(d_->until([&] { return d_->my_turn(); }, 30s)) << d_->screen();
        restart_and_reconnect(n, 300);
        if (HasFatalFailure()) return;
        EXPECT_EQ(d_->hand_size(), 13u);
        break;
      case 2: {
        // The same turn goes on after the restart before.
        // During a discard: the server makes the move at once and holds its reply back.
        ASSERT_EQ(server_->post("/game/faults",
                                json{{"nsp", variant().nsp}, {"event", "drop-card"},
                                     {"action", "delay"}, {"delayMs", 5000}, {"times", 1}}
                                    .dump())
                      .status,
                  200);
        const rummy_hand::CardRef card = draw();
        ASSERT_TRUE(card);
        drop_on_pile(card);
        ASSERT_TRUE(d_->until([&] {
          return d_->hand()->drop_awaiting_ && d_->server_hand().size() == 13;
        })) << d_->screen();
        restart_and_reconnect(n, 300);
        if (HasFatalFailure()) return;
        EXPECT_EQ(d_->hand_size(), 13u);
        break;
      }
      default: {
        // Right after an answered discard: the bot draws and discards while the server is
        // down, and the "trigger"s of its moves go nowhere.
        const rummy_hand::CardRef card = draw();
        ASSERT_TRUE(card);
        drop_on_pile(card);
        ASSERT_TRUE(d_->until([&] {
          return d_->settled(13) && !d_->hand()->ischaal && d_->server_hand().size() == 13;
        })) << d_->screen();
        restart_and_reconnect(n, 2500);
        if (HasFatalFailure()) return;
        // The turn the bot gave back is the player's, with the draw open.
        ASSERT_TRUE(d_->until([&] { return d_->my_turn(); }, 10s))
            << "the turn the bot gave back while the link was down never came: "
            << d_->screen();
        break;
      }
    }
    // Every card once: the hand and the server's hand are the same multiset of 13 or 14.
    EXPECT_EQ(d_->hand_cards(), d_->server_hand());
  }
  EXPECT_EQ(reconnections_, restarts);
  EXPECT_EQ(d_->table()->gameDataList.front().active_game_id, game) << "the same game went on";
  const json table = d_->server_table();
  EXPECT_EQ(table["status"], 1);
  // The shoe still holds every card once.
  const json& g = table["game"];
  std::size_t cards = g["closed"].size() + g["open"].size() + 1;
  for (const auto& [user, hand] : g["hands"].items()) cards += hand.size();
  EXPECT_EQ(cards, 106u);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, GameRestarts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RestartCase>& p) {
                           return std::string(p.param.table.name);
                         });

}  // namespace
