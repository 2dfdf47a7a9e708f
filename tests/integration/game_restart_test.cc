// The game server restarted 20 times during a Pool game played through the app: half of the
// restarts between turns (as the player's turn comes), half while a discard awaits its reply (the server has made the
// move, the reply is lost with the link). Each restart is followed by a reconnection and a
// new "get-table", and afterwards the hand on screen is exactly the hand the server holds:
// no card lost, none doubled, and the game goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/secret_values.h"
#include "session_lobby/api_manager.h"
#include "whole_game_support.h"

namespace {

using namespace std::chrono_literals;
using whole_game::Driver;
using whole_game::json;

constexpr char kNsp[] = "/rummy_pool";

class GameRestarts : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    // Long turns: only the restarts interrupt the game.
    ASSERT_EQ(server_->post("/game/settings",
                            json{{"seed", 21}, {"thinkMs", 150}, {"startSeconds", 1},
                                 {"turnSeconds", 900}, {"declareGraceMs", 300}}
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
    const json e = json::parse(server_->get(std::string("/events?nsp=") + kNsp +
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

  // One restart; returns once the client has asked for its seat again and its hand rests.
  void restart_and_reconnect(int n) {
    const std::size_t asked = seat_requests();
    const json reply = json::parse(server_->post("/game/restart", R"({"downMs":300})").body,
                                   nullptr, false);
    ASSERT_TRUE(reply.is_object() && reply["ok"] == true) << reply.dump();
    EXPECT_EQ(reply["restarts"], n);
    ASSERT_TRUE(d_->until([&] { return seat_requests() == asked + 1; }, 20s))
        << "restart " << n << ": no new \"get-table\"";
    ++reconnections_;
    ASSERT_TRUE(d_->until([&] {
      return d_->table()->socketResponse.code == 200 && d_->hand_cards() == d_->server_hand() &&
             (d_->settled(13) || d_->settled(14));
    }, 10s)) << "restart " << n << ": client " << json(d_->hand_cards()).dump() << " server "
             << json(d_->server_hand()).dump();
  }

  std::optional<testing_support::TestServer> server_;
  std::filesystem::path store_;
  std::unique_ptr<Driver> d_;
  int reconnections_ = 0;
};

TEST_F(GameRestarts, TwentyRestartsBetweenTurnsAndDuringADiscardKeepTheHand) {
  d_->sign_in();
  ASSERT_TRUE(d_->until([&] { return d_->tap("PoolRummyButton") && d_->scene() == "Join_Table(Pool)"; },
                        10s));
  d_->frames(2);
  ASSERT_TRUE(d_->tap("Players2"));
  ASSERT_TRUE(d_->tap("PlayButton"));
  auto* lobby = d_->engine().find_component<Quorvanta::APIManager>();
  ASSERT_TRUE(d_->until([&] { return !lobby->listofroom.empty(); }));
  d_->frames(2);
  ASSERT_TRUE(d_->tap(lobby->listofroom[0]->child(4)));
  ASSERT_TRUE(d_->until([&] { return d_->dealt() && d_->settled(13); })) << d_->screen();
  const std::string game = d_->table()->gameDataList.front().active_game_id;

  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("restart " + std::to_string(n));
    if (n % 2 == 1) {
      // Between turns: the player's turn has come, nothing is on the way.
      ASSERT_TRUE(d_->until([&] { return d_->my_turn(); }, 30s)) << d_->screen();
      restart_and_reconnect(n);
      if (HasFatalFailure()) return;
      EXPECT_EQ(d_->hand_size(), 13u);
    } else {
      // The same turn goes on after the restart before.
      // During a discard: the server makes the move at once and holds its reply back.
      ASSERT_EQ(server_->post("/game/faults", json{{"nsp", kNsp}, {"event", "drop-card"},
                                                   {"action", "delay"}, {"delayMs", 5000},
                                                   {"times", 1}}.dump())
                    .status,
                200);
      const rummy_hand::CardRef card = draw();
      ASSERT_TRUE(card);
      drop_on_pile(card);
      ASSERT_TRUE(d_->until([&] {
        return d_->hand()->drop_awaiting_ && d_->server_hand().size() == 13;
      })) << d_->screen();
      restart_and_reconnect(n);
      if (HasFatalFailure()) return;
      EXPECT_EQ(d_->hand_size(), 13u);
    }
    // Every card once: the hand and the server's hand are the same multiset of 13 or 14.
    EXPECT_EQ(d_->hand_cards(), d_->server_hand());
  }
  EXPECT_EQ(reconnections_, 20);
  EXPECT_EQ(d_->table()->gameDataList.front().active_game_id, game) << "the same game went on";
  const json table = d_->server_table();
  EXPECT_EQ(table["status"], 1);
  // The shoe still holds every card once.
  const json& g = table["game"];
  std::size_t cards = g["closed"].size() + g["open"].size() + 1;
  for (const auto& [user, hand] : g["hands"].items()) cards += hand.size();
  EXPECT_EQ(cards, 106u);
}

}  // namespace
