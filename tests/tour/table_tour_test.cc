// The table tour: every state a player meets at a Point, Pool and Deals table, reached the way
// a game reaches it (the game server's events and status replies on the scripted fakes, the
// player's taps, drags and button presses through the engine) and shot. Each picture is named
// by the variant and the state ("point_turn_14_cards", "pool_result_over_100", ...).
//
// The script checks that each state was really reached before it shoots, so a picture never
// shows the state before by mistake; when a gesture no longer reaches its state (an object
// moved or renamed), the step says so and the tour goes on from the state set directly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/popup_message.h"
#include "engine/ui_button.h"
#include "rummy_hand/card.h"
#include "rummy_table/status_replies.h"
#include "rummy_table/table_fixture.h"
#include "support/game_recording.h"
#include "support/pointer_gestures.h"
#include "tour/tour.h"

namespace {

using namespace rummy_table::testing;
using nlohmann::json;
using rummy_hand::RummyVariant;

constexpr char kMe[] = "77";
// The wild card of the tour's games: the fives are jokers, so the hand shows its marks.
constexpr char kJoker[] = "BP5";

const char* prefix_of(RummyVariant v) {
  switch (v) {
    case RummyVariant::kPool:
      return "pool";
    case RummyVariant::kDeals:
      return "deals";
    case RummyVariant::kPoint:
      break;
  }
  return "point";
}

class TableTour : public TableFixture, public ::testing::WithParamInterface<RummyVariant> {
 protected:
  void SetUp() override {
    engine.register_scene(rummy_table::kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    engine.shared<Quorvanta::Manager>().TokenLogIn = "api-access";
    // The app draws its pop-ups over every scene; the table alone has no app around it.
    common::install_popup_layer(engine);
    open_table(GetParam());
    seat();
  }

  RummyVariant variant() const { return GetParam(); }
  bool is(RummyVariant v) const { return GetParam() == v; }

  // Shoots the state; `shows` are words of the state that the picture must draw.
  void shoot(const std::string& state, const std::vector<std::string>& shows = {}) {
    const std::string name = std::string(prefix_of(variant())) + "_" + state;
    tour::shot(engine, name, scene_of(variant()));
    const std::vector<std::string>& drawn = tour::drawn_texts();
    for (const std::string& words : shows) {
      bool found = false;
      for (const std::string& t : drawn) found |= t.find(words) != std::string::npos;
      EXPECT_TRUE(found) << name << " does not draw \"" << words << "\"";
    }
  }

  // ------------------------------------------------------------ the players
  // Deals is played two-handed; Point and Pool at three.
  std::vector<std::string> players() const {
    if (is(RummyVariant::kDeals)) return {kMe, "88"};
    return {kMe, "88", "91"};
  }
  static const char* name_of(const std::string& id) {
    if (id == kMe) return "Asha";
    if (id == "88") return "Ravi";
    return "Kiran";
  }
  json seats() const {
    json out = json::array();
    for (const std::string& id : players()) out.push_back(seat_of(id, name_of(id), "1500"));
    return out;
  }

  // ------------------------------------------------------------ the server
  // A running game: `chaal` on turn, `pile` the open pile top first.
  json game(const std::string& chaal, std::vector<std::string> pile = {"BL9"}) const {
    json s = running();
    s["table_users"] = seats();
    json users = json::array();
    for (const std::string& id : players()) users.push_back({{"user_id", id}, {"packed", "0"}});
    s["game_users"] = users;
    s["chaal"] = chaal;
    s["joker"] = kJoker;
    json drop = json::array();
    for (const std::string& c : pile) drop.push_back({{"card", c}});
    s["drop_card"] = drop;
    s["round"] = 2;
    return s;
  }
  // One "trigger" answered with `reply`; applied on the frame after the request.
  void poll(const json& reply) {
    http->reply_once(status_path(variant()), net::FakeHttpClient::success(reply.dump()));
    server().deliver_event("trigger", "call_status");
    run_frames(3);
  }
  void timer(int seconds) {
    server().deliver_event("rummy_timer", std::to_string(seconds));
    run_frames(1);
  }

  // ------------------------------------------------------------ the player's hands
  void pointer(const std::string& phase, engine::Vec2 at) {
    testing_support::queue_pointer(engine.input(), phase, at);
  }
  testing_support::PointerPhase sink() {
    return [this](const std::string& phase, engine::Vec2 at) { pointer(phase, at); };
  }
  testing_support::OneFrame one_frame() {
    return [this] { run_frames(1); };
  }
  engine::Vec2 seen_at(engine::Vec3 world) {
    const auto p = testing_support::design_point_of(engine, world);
    EXPECT_TRUE(p) << "the table has no camera";
    return p.value_or(engine::Vec2{});
  }
  void tap_world(engine::Vec3 at) { testing_support::tap_at(sink(), one_frame(), seen_at(at)); }
  void drag_world(engine::Vec3 from, engine::Vec3 to) {
    testing_support::drag_at(sink(), one_frame(), seen_at(from), seen_at(to));
  }
  engine::GameObject* hand_card(const std::string& name) { return in_hand(name); }
  // The part of a hand card a press reaches: its left edge, the rest lies under the next card.
  engine::Vec3 touch_point(engine::GameObject* card) {
    return card->position() + engine::Vec3{-0.3f, 0, 0};
  }
  // A button of the table pressed as a tap reaches it; false when it is not shown.
  bool press(engine::GameObject* object) {
    if (!object || !object->active_in_hierarchy()) return false;
    auto* button = object->get_component<engine::Button>();
    return button && button->press();
  }
  // Presses the button; when it cannot be pressed, says so and runs what it stands for.
  template <class Action>
  void press_or(engine::GameObject* object, const char* what, Action action) {
    if (press(object)) return;
    ADD_FAILURE() << what << " cannot be pressed";
    action();
  }
  void press_discard() {
    press_or(gm().dicardcardbutton.get(), "Discard", [this] { gm().clickeddiscard(); });
  }
  // A button of the declare dialogue, wherever it lies inside the dialogue.
  engine::GameObject* dialogue_button(const std::string& name) {
    engine::GameObject* dialogue = gm().declaredialogue.get();
    std::vector<engine::GameObject*> open = {dialogue};
    while (!open.empty()) {
      engine::GameObject* o = open.back();
      open.pop_back();
      if (!o) continue;
      if (o != dialogue && o->name() == name) return o;
      for (std::size_t i = 0; i < o->child_count(); ++i) open.push_back(o->child(i));
    }
    return nullptr;
  }
  // The dialogue's Yes or No pressed.
  void answer_dialogue(bool yes) {
    if (yes)
      press_or(dialogue_button("YesButton"), "the declare dialogue's Yes",
               [this] { gm().Finishyes(); });
    else
      press_or(dialogue_button("NoButton"), "the declare dialogue's No",
               [this] { gm().finishno(); });
  }

  // ------------------------------------------------------------ states
  // Waiting for players: the player alone at the table.
  void wait_for_players() {
    json s = game("0", {});
    s["game_status"] = 0;
    s["table_users"] = json::array({seat_of(kMe, name_of(kMe), "1500")});
    s["game_users"] = json::array();
    s["last_card"] = {{"isDeleted", "1"}};
    timer(8);
    poll(s);
    run_for(0.5);
  }
  // The game starts with "88" on turn; the table asks for the hand and deals it. Returns with
  // the cards on their way (`midway`) or in the player's hand.
  void start_game(bool midway) {
    poll(game("88"));
    ASSERT_EQ(count_of("my-card"), 1u) << "the running game asks for the hand";
    json cards = json::array();
    for (const std::string& n : kDealtHand) cards.push_back({{"id", "1"}, {"card", n}});
    server().deliver_event("my-card", json{{"code", 200}, {"cards", cards}}.dump());
    timer(30);
    if (midway) {
      run_for(2.1);  // the clones glide from the deck onto their slots
      return;
    }
    for (int i = 0; i < 600 && !gm().canplay; ++i) run_frames(1);
    ASSERT_TRUE(gm().canplay) << "the deal did not finish";
    run_frames(2);
  }
  // The turn comes to the player, who draws `card` from the closed deck.
  void take_turn_and_draw(const std::string& card) {
    poll(game(kMe));
    timer(30);
    run_for(0.6);  // Point hands the turn over after half a second
    ASSERT_TRUE(gm().ischaal) << "the player's turn";
    const std::size_t asked = count_of("get-card");
    if (engine::GameObject* deck = engine.find("placeholderCard")) tap_world(deck->position());
    if (count_of("get-card") == asked) {
      ADD_FAILURE() << "a tap on the closed deck draws no card";
      gm().ischaal = gm().getcard = true;
      gm().deck_press();
    }
    ASSERT_EQ(count_of("get-card"), asked + 1);
    server().deliver_event("get-card", R"({"code":200,"card":[{"cards":")" + card + R"("}]})");
    run_for(0.7);
    ASSERT_EQ(gm().spawnedCards.size(), 14u);
  }
  // A tap on a hand card selects it.
  void select(const std::string& name) {
    engine::GameObject* card = hand_card(name);
    ASSERT_NE(card, nullptr) << name;
    tap_world(touch_point(card));
    run_frames(1);
    if (gm().uplist.size() != 1) {
      ADD_FAILURE() << "a tap on " << name << " does not select it";
      gm().cardsdown();
      card->get_component<rummy_hand::Card>()->cardup = true;
      gm().uplist.emplace_back(card);
      gm().dicardcardbutton->set_active(true);
      run_frames(1);
    }
  }
  // Drags a hand card onto the finish desk: the declare dialogue comes up.
  void lay_on_finish_desk(const std::string& name) {
    engine::GameObject* card = hand_card(name);
    ASSERT_NE(card, nullptr) << name;
    engine::GameObject* desk = engine.find("FinishDesk");
    ASSERT_NE(desk, nullptr);
    const engine::Vec3 from = card == gm().spawnedCards.back().get() ? card->position()
                                                                     : touch_point(card);
    drag_world(from, desk->position());
    run_for(0.3);
    if (!gm().declaredialogue || !gm().declaredialogue->active_self()) {
      ADD_FAILURE() << "a card dragged onto the finish desk brings no declare dialogue";
      gm().finishdeskcard = card;
      gm().finishdeskcardogpos = card->position();
      gm().finished = true;
      card->set_position(desk->position());
      gm().declaredialogue->set_active(true);
      run_frames(1);
    }
  }
  void answer_drop(int code, const std::string& message) {
    server().deliver_event("drop-card",
                           json{{"code", code}, {"message", message}}.dump());
    run_for(0.6);
  }
  // The player's final hand of the dealt cards, as the server lists it.
  static std::vector<std::vector<std::string>> dealt_groups() {
    return {{"RP2", "RP3", "RP4"}, {"BL5", "BL6", "BL7"}, {"RS9", "RS10", "RSJ"},
            {"BP2", "BP3", "BP4", "BP5"}};
  }
  // A round-over reply of the tour's players, `winner` first among equals.
  json round_end(const std::string& winner, std::vector<Player> who, json points = json::array(),
                 const std::string& table_winner = "0") {
    for (Player& p : who) p.name = name_of(p.id);
    json r = round_over(who, winner, std::move(points), table_winner);
    r["joker"] = kJoker;
    for (json& u : r["game_users"]) {
      const bool won = u["user_id"] == winner;
      u["score"] = won ? "0" : u["packed"] == "1" ? "20" : "62";
      u["win"] = won ? "240" : "-80";
    }
    return r;
  }
  std::vector<Player> others_with_hands() const {
    std::vector<Player> out;
    const std::vector<std::vector<std::vector<std::string>>> hands = {
        {{"RPQ", "RPK", "BLA"}, {"BL2", "BL3"}, {"RS2", "RS3", "RS4"}, {"BP6", "BP7", "BP8"},
         {"RP8"}},
        {{"BL9", "BL10", "BLJ", "BLQ"}, {"RS5", "RS6", "RS7"}, {"BP9", "BP10"}, {"RP6", "RP7"},
         {"JKR1"}}};
    for (std::size_t i = 1; i < players().size(); ++i) out.push_back({players()[i], hands[i - 1]});
    return out;
  }
  bool result_shown() { return table().panel && table().panel->active_in_hierarchy(); }
  std::string countdown() { return table().countdownText ? table().countdownText->text() : ""; }
};

// One game from the empty table to the link going down: waiting, the deal, the player's turn
// with its draw, selection, a refused discard, the finish desk, an accepted discard, an
// opponent's draw and discard.
TEST_P(TableTour, FromTheEmptyTableThroughATurnToTheLinkGoingDown) {
  wait_for_players();
  EXPECT_TRUE(table().join && table().join->game_object().active_in_hierarchy())
      << "the waiting banner";
  // Point's banner counts the seconds to the start; Pool's and Deals' has no words.
  shoot("waiting_for_players", is(RummyVariant::kPoint) ? std::vector<std::string>{"8"}
                                                         : std::vector<std::string>{});

  start_game(/*midway=*/true);
  shoot("deal");
  for (int i = 0; i < 600 && !gm().canplay; ++i) run_frames(1);
  ASSERT_TRUE(gm().canplay) << "the deal did not finish";

  take_turn_and_draw("RSQ");
  shoot("turn_14_cards");

  select("rsq");
  ASSERT_TRUE(gm().dicardcardbutton->active_in_hierarchy()) << "Discard shows";
  shoot("selected_card_discard");

  // The server refuses the discard: the card comes back, the message pops up.
  press_discard();
  ASSERT_EQ(last("drop-card")["card"], "RSQ");
  answer_drop(406, "It is not your turn");
  EXPECT_EQ(gm().spawnedCards.size(), 14u);
  EXPECT_EQ(popups(), std::vector<std::string>{"It is not your turn"});
  shoot("refused_move_popup", {"It is not your turn"});
  run_for(3);  // the message goes

  lay_on_finish_desk("rsq");
  ASSERT_TRUE(gm().declaredialogue->active_in_hierarchy());
  shoot("finish_desk_declare");
  answer_dialogue(false);
  run_for(0.7);
  ASSERT_FALSE(gm().declaredialogue->active_self());

  // An accepted discard, and the turn passes to "88", who draws from the deck.
  select("rsq");
  press_discard();
  answer_drop(200, "Success");
  ASSERT_EQ(gm().spawnedCards.size(), 13u);
  poll(game("88", {"RSQ", "BL9"}));
  timer(30);
  run_for(0.5);
  json drew = game("88", {"RSQ", "BL9"});
  drew["last_card"] = {{"user_id", "88"}, {"is_drop_card", "0"}, {"isDeleted", "0"}};
  poll(drew);
  run_for(0.25);  // the card back is half way from the deck to the seat
  shoot("opponent_draw");
  run_for(1);

  // "88" discards "BPQ" and the turn moves on: a card back flies from the seat to the pile.
  const std::string next = is(RummyVariant::kDeals) ? kMe : "91";
  json discarded = game(next, {"BPQ", "RSQ", "BL9"});
  discarded["last_card"] = drew["last_card"];
  poll(discarded);
  run_for(0.25);  // and half way from the seat to the pile
  shoot("opponent_discard");
  run_for(1);

  server().deliver_disconnect();
  run_frames(2);
  ASSERT_EQ(table().connectiontext->text(), "Disconnected");
  shoot("disconnected", {"Disconnected"});
}

// The valid declare: the drawn card on the finish desk, Yes, the server's acceptance, "declare",
// and the round-over reply with the player as winner; then the countdown runs on.
TEST_P(TableTour, AValidDeclareEndsTheRoundAndTheTableGoesOn) {
  start_game(false);
  take_turn_and_draw("RSQ");
  lay_on_finish_desk("rsq");
  answer_dialogue(true);
  answer_drop(200, "Success");
  ASSERT_EQ(count_of("declare"), 1u) << "a valid hand is declared";
  std::vector<Player> who = {{kMe, dealt_groups()}};
  for (Player p : others_with_hands()) who.push_back(p);
  json points = json::array();
  if (is(RummyVariant::kPool))
    for (const std::string& id : players())
      points.push_back(points_entry(id, id == kMe ? "0" : "62", id == kMe ? "20" : "74",
                                    name_of(id)));
  poll(round_end(kMe, who, points));
  ASSERT_TRUE(result_shown());
  shoot("result_valid_declare", {"Asha", "Winner", "240"});
  run_for(2.2);
  EXPECT_NE(countdown().find("New game starts in"), std::string::npos) << countdown();
  shoot("result_countdown", {countdown()});
}

// The wrong declare. Point sends it when the hand left is not valid and the server ends the
// round with the player out on a wrong show. Pool and Deals never send one: the table refuses
// it with a message, and a round that ends on a wrong show is an opponent's.
TEST_P(TableTour, AWrongDeclare) {
  start_game(false);
  take_turn_and_draw("RSQ");
  // The three of hearts leaves a group of two behind.
  lay_on_finish_desk("rp3");
  answer_dialogue(true);
  answer_drop(200, "Success");
  const std::vector<std::vector<std::string>> left = {
      {"RP2", "RP4"}, {"BL5", "BL6", "BL7"}, {"RS9", "RS10", "RSJ"}, {"BP2", "BP3", "BP4", "BP5"},
      {"RSQ"}};
  std::vector<Player> who;
  std::string winner = "88";
  if (is(RummyVariant::kPoint)) {
    ASSERT_EQ(count_of("wrong-delclare"), 1u);
    who = {{kMe, left, "1"}};
    for (Player p : others_with_hands()) who.push_back(p);
  } else {
    EXPECT_EQ(count_of("declare"), 0u);
    EXPECT_EQ(popups(), std::vector<std::string>{"Cannot accept wrong declare"});
    shoot("wrong_declare_refused", {"Cannot accept wrong declare"});
    // "88" shows a hand that is not valid and is out; the player is the last one in.
    winner = kMe;
    who = {{kMe, dealt_groups()}};
    for (Player p : others_with_hands()) {
      p.packed = "1";
      who.push_back(p);
    }
  }
  poll(round_end(winner, who));
  ASSERT_TRUE(result_shown());
  shoot("result_wrong_declare", {"Winner", "Dropped"});
}

// The player drops out: "pack-game", then the round ends with the player's row dropped.
TEST_P(TableTour, ADropEndsThePlayersRound) {
  start_game(false);
  press_or(gm().drop.get(), "the drop button", [this] { table().API_CALL_pack_game(); });
  ASSERT_EQ(count_of("pack-game"), 1u);
  std::vector<Player> who = {{kMe, dealt_groups(), "1"}};
  for (Player p : others_with_hands()) who.push_back(p);
  poll(round_end("88", who));
  ASSERT_TRUE(result_shown());
  shoot("result_drop", {"Winner", "Dropped"});
}

// The tables whose end is decided over several rounds, and whose points they keep.
class RoundsTableTour : public TableTour {};

// The end of the table: Pool over 100 (out, or the last one in), and the Deals table's winner
// and loser.
TEST_P(RoundsTableTour, TheTableIsOver) {
  struct Case {
    RummyVariant variant;
    const char* state;
    std::string mine, theirs;  // Pool's totals
    std::string table_winner;  // Deals
    const char* closing;
  };
  const Case cases[] = {
      {RummyVariant::kPool, "result_over_100", "104", "40", "0",
       "Better Luck Next Time!! You Exceeded 100 points"},
      {RummyVariant::kPool, "result_last_under_100", "60", "101", "0",
       "Congratulations!! You Won the Game"},
      {RummyVariant::kDeals, "result_table_winner", "", "", kMe, "Congratulations!! You won!"},
      {RummyVariant::kDeals, "result_table_loser", "", "", "88", "Better Luck Next Time!! You Lost"},
  };
  for (const Case& c : cases) {
    if (c.variant != variant()) continue;
    SCOPED_TRACE(c.state);
    open_table(variant());
    seat();
    start_game(false);
    // Pool's last one in is a two-handed table.
    std::vector<Player> who = {{kMe, dealt_groups()}, others_with_hands().front()};
    if (c.variant == RummyVariant::kPool && c.mine == "104")
      who.push_back(others_with_hands().back());
    json points = json::array();
    for (const Player& p : who)
      points.push_back(points_entry(p.id, "30", p.id == kMe ? c.mine : c.theirs, name_of(p.id)));
    const std::string winner = c.table_winner == kMe || c.mine == "60" ? kMe : "88";
    poll(round_end(winner, who, c.variant == RummyVariant::kPool ? points : json::array(),
                   c.table_winner));
    ASSERT_TRUE(result_shown());
    EXPECT_EQ(countdown(), c.closing);
    shoot(c.state, {c.closing, "Winner"});
  }
}

// The points table of Pool and Deals: with three rounds played, and before any.
TEST_P(RoundsTableTour, ThePointsTable) {
  start_game(false);
  auto show_points = [this] {
    press_or(engine.find("PointsButton"), "the points button", [this] { table().showpoints(); });
  };

  json none = game("88");
  none["round"] = 1;
  none["points"] = json::array();
  poll(none);
  show_points();
  run_frames(1);  // the pop-up layer shows what is up on its next frame
  EXPECT_EQ(popups(), std::vector<std::string>{"Please play atleast one round to see the points"});
  shoot("points_table_none", {"Please play atleast one round to see the points"});
  run_for(3.1);

  json played = game("88");
  played["round"] = 4;
  json points = json::array();
  const std::vector<std::vector<int>> rounds = {{0, 25, 40}, {12, 0, 80}, {30, 18, 0}};
  std::vector<int> totals(players().size(), 0);
  for (std::size_t r = 0; r < rounds.size(); ++r)
    for (std::size_t u = 0; u < players().size(); ++u) {
      totals[u] += rounds[r][u];
      points.push_back(points_entry(players()[u], std::to_string(rounds[r][u]),
                                    std::to_string(totals[u]), name_of(players()[u])));
    }
  played["points"] = points;
  poll(played);
  show_points();
  run_frames(2);
  ASSERT_TRUE(table().showpointpanel->active_in_hierarchy());
  shoot("points_table_3_rounds",
        {"Round", is(RummyVariant::kPool) ? "42 ( + 30)" : "42 (30)"});
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableTour, ::testing::ValuesIn(kAllTables), variant_test_name);
INSTANTIATE_TEST_SUITE_P(PoolAndDeals, RoundsTableTour,
                         ::testing::Values(RummyVariant::kPool, RummyVariant::kDeals),
                         variant_test_name);

}  // namespace
