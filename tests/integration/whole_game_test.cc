// Whole games of each variant through the app against the test server over loopback, played
// with the pointer as a player would: the typed login, the home page's game button, the
// lobby's seat count and table, the deal, draws from the deck and the open pile, a card
// dragged into another group and back, discards dropped on the pile, the bot's turns, a turn
// left to run out, then the variant's ending (Point a valid declare; Pool a declare refused
// for invalid groups and then a valid one; Deals two deals to its table winner), the result
// panel, its countdown and the next deal. After every move the hand on screen is the hand
// the server holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/popup_message.h"
#include "common/secret_values.h"
#include "engine/ui_graphics.h"
#include "support/offline_settings.h"
#include "whole_game_support.h"

namespace {

using namespace std::chrono_literals;
using whole_game::Driver;
using whole_game::json;

using whole_game::kDeals;
using whole_game::kPoint;
using whole_game::kPool;
using whole_game::Variant;

// Four pure sequences, one per suit, as the deal groups them by suit; the wild card's rank
// (9) is not among them.
const std::vector<std::vector<std::string>> kValidGroups = {
    {"RP2", "RP3", "RP4"}, {"BL2", "BL3", "BL4", "BL5"}, {"RS2", "RS3", "RS4"},
    {"BP2", "BP3", "BP4"}};
constexpr char kWild[] = "RS9";

std::vector<std::string> flat(const std::vector<std::vector<std::string>>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
  return out;
}

bool is_joker(const std::string& upper_name) {
  return upper_name.rfind("JKR", 0) == 0 || upper_name.substr(2) == "9";
}

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    // Fast and the same every run: a fixed shoe, quick bots, a table that starts a second
    // after the player sits; the turn is long enough to play by hand and is cut short by
    // speeding the clock up when a time-out is wanted.
    ASSERT_EQ(server_->post("/game/settings",
                            json{{"seed", 7}, {"thinkMs", 200}, {"timerSpeed", 1},
                                 {"startSeconds", 1}, {"turnSeconds", 40}, {"showSeconds", 3},
                                 {"restartSeconds", 60}, {"declareGraceMs", 1500}}
                                .dump())
                  .status,
              200);
    json preset{{"user_id", whole_game::kDemoId}, {"cards", flat(kValidGroups)}, {"joker", kWild}};
    ASSERT_EQ(server_->post("/game/deal-hand", preset.dump()).status, 200);

    store_ = std::filesystem::temp_directory_path() /
             ("whole-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store_);
    settings_ = server_->app_settings();
    d_ = std::make_unique<Driver>(*server_, settings_, store_);
  }
  void TearDown() override {
    d_.reset();
    if (server_) server_->post("/reset");
    if (!store_.empty()) std::filesystem::remove_all(store_);
  }

  void speed(double timer_speed) {
    ASSERT_EQ(server_->post("/game/settings", json{{"timerSpeed", timer_speed}}.dump()).status, 200);
  }

  // The home page's game button, the lobby, and the table's deal.
  void join(const Variant& v) {
    d_->sign_in();
    d_->take_seat(v);
    if (::testing::Test::HasFatalFailure()) return;
    expect_deal();
  }

  void expect_deal() {
    ASSERT_TRUE(d_->until([&] { return d_->dealt() && d_->settled(13); })) << d_->screen();
    EXPECT_EQ(d_->groups(), kValidGroups);
    EXPECT_EQ(d_->hand_cards(), d_->server_hand());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(label(k), "Pure Sequence (0)") << k;
  }

  std::string label(int k) {
    engine::GameObject* panel = d_->hand()->label_panel_object(k);
    engine::GameObject* child = panel ? panel->child(0) : nullptr;
    auto* text = child ? child->get_component<engine::Text>() : nullptr;
    return text && panel->active_in_hierarchy() ? text->text() : "<none>";
  }

  // Waits for the turn, then taps the deck (or the pile) and waits for the 14th card, which
  // the draw puts last. Returns the drawn card.
  rummy_hand::CardRef draw(bool from_pile) {
    EXPECT_TRUE(d_->until([&] { return d_->my_turn(); }, 30s)) << d_->screen();
    const auto before = d_->hand_cards();
    d_->tap_world(d_->object_point(from_pile ? "Discard_Area" : "placeholderCard"));
    EXPECT_TRUE(d_->until([&] { return d_->settled(14); })) << d_->screen();
    auto after = d_->hand_cards();
    for (const std::string& c : before) after.erase(std::find(after.begin(), after.end(), c));
    EXPECT_EQ(after.size(), 1u);
    EXPECT_EQ(d_->hand_cards(), d_->server_hand());
    rummy_hand::HandManager* gm = d_->hand();
    if (!gm || gm->spawnedCards.size() != 14) return {};
    const rummy_hand::CardRef drawn = gm->spawnedCards.back();
    EXPECT_EQ(after.empty() ? "" : after.front(), Driver::name_of(drawn.get()));
    return drawn;
  }

  // Drags a hand card onto the open pile and waits for the accepted discard.
  void discard(const rummy_hand::CardRef& card) {
    const int i = d_->index_of(card.get());
    ASSERT_GE(i, 0);
    const std::string name = Driver::name_of(card.get());
    const auto expected_left = [&] {
      auto cards = d_->hand_cards();
      cards.erase(std::find(cards.begin(), cards.end(), name));
      return cards;
    }();
    d_->drag_world(d_->card_point(i), d_->object_point("Discard_Area"));
    ASSERT_TRUE(d_->until([&] { return d_->settled(13); })) << d_->screen();
    EXPECT_EQ(d_->hand_cards(), expected_left);
    EXPECT_EQ(d_->hand_cards(), d_->server_hand());
  }

  // The opening every variant plays: a draw from the deck moved into the first group and
  // discarded from there, the bot's turn, a draw from the pile given back, a turn that runs
  // out with its drawn card.
  void opening() {
    const rummy_hand::CardRef drawn = draw(false);
    ASSERT_TRUE(drawn);
    const std::string name = Driver::name_of(drawn.get());
    // Into the first group, onto its first card: the group is no sequence any more.
    d_->drag_world(d_->card_point(d_->index_of(drawn.get())), d_->card_point(0));
    ASSERT_TRUE(d_->until([&] { return d_->settled(14); }));
    const auto moved = d_->groups();
    ASSERT_EQ(moved.size(), 4u) << "the drawn card's own group is gone: " << json(moved).dump();
    EXPECT_EQ(d_->hand()->group(0)->size(), 4u);
    EXPECT_EQ(d_->hand()->group(0)->at(1), drawn) << "after the card it was dropped on";
    if (name.rfind("RP", 0) != 0) {
      EXPECT_NE(label(0), "Pure Sequence (0)");
    }
    discard(drawn);
    EXPECT_EQ(d_->groups(), kValidGroups);
    EXPECT_EQ(label(0), "Pure Sequence (0)");

    // The bot plays its turn; the turn comes back and the pile shows the bot's discard.
    const std::size_t moves_before = log_size();
    ASSERT_TRUE(d_->until([&] { return d_->my_turn(); }, 30s)) << d_->screen();
    EXPECT_GE(log_size(), moves_before + 2) << "the bot drew and discarded";
    const std::string top = pile_top();
    if (!is_joker(top)) {
      const rummy_hand::CardRef picked = draw(true);
      EXPECT_EQ(Driver::name_of(picked.get()), top);
      discard(picked);
    } else {
      discard(draw(false));
    }

    // A turn that runs out: the drawn card goes to the pile on both sides.
    const rummy_hand::CardRef late = draw(false);
    const std::string late_name = Driver::name_of(late.get());
    speed(40);
    ASSERT_TRUE(d_->until([&] { return !d_->hand()->ischaal; }, 20s)) << d_->screen();
    speed(1);
    ASSERT_TRUE(d_->until([&] { return d_->settled(13); })) << d_->screen();
    EXPECT_EQ(d_->index_of(late.get()), -1);
    EXPECT_EQ(d_->hand_cards(), d_->server_hand());
    EXPECT_EQ(d_->groups(), kValidGroups);
    EXPECT_TRUE(logged("timeout-discard", late_name)) << server_log().dump();
  }

  // Draws until a card that is no joker comes, drops it on the finish desk and confirms.
  void declare_valid() {
    const rummy_hand::CardRef card = draw_no_joker();
    ASSERT_TRUE(card);
    finish(card);
  }
  rummy_hand::CardRef draw_no_joker() {
    rummy_hand::CardRef card;
    for (int turn = 0; turn < 6; ++turn) {
      card = draw(false);
      if (!card || !is_joker(Driver::name_of(card.get()))) break;
      discard(card);
    }
    EXPECT_TRUE(card && !is_joker(Driver::name_of(card.get())));
    return card;
  }
  void finish(const rummy_hand::CardRef& card) {
    d_->drag_world(d_->card_point(d_->index_of(card.get())), d_->object_point("FinishDesk"));
    ASSERT_TRUE(d_->until([&] { return d_->find("YesButton") != nullptr; }, 5s)) << d_->screen();
    ASSERT_TRUE(d_->tap("YesButton")) << d_->screen();
  }

  // The result panel of the round just ended, and the table's state the reply gave.
  void expect_result(const std::string& winner) {
    rummy_table::TableConnection* t = d_->table();
    ASSERT_TRUE(d_->until([&] { return t->panel && t->panel->active_in_hierarchy(); }, 30s))
        << d_->screen();
    ASSERT_FALSE(t->gameDataListFinal.empty());
    EXPECT_EQ(t->gameDataList.front().game_status, 2);
    const json table = d_->server_table();
    ASSERT_TRUE(table["game"]["result"].is_object()) << table.dump();
    EXPECT_EQ(table["game"]["result"]["winner"], winner);
  }

  // The countdown of the result panel runs down and the next game is dealt.
  void expect_next_deal(const std::string& ended_game) {
    rummy_table::TableConnection* t = d_->table();
    ASSERT_TRUE(d_->until([&] {
      return t->countdownText && t->countdownText->text().rfind("New game starts in", 0) == 0;
    })) << d_->screen();
    ASSERT_TRUE(d_->until([&] { return !t->panel->active_in_hierarchy(); }, 30s)) << d_->screen();
    ASSERT_TRUE(d_->until([&] {
      return !t->gameDataList.empty() && t->gameDataList.front().active_game_id != ended_game &&
             t->gameDataList.front().game_status == 1;
    }, 30s)) << d_->screen();
    expect_deal();
  }

  std::string game_id() { return d_->table()->gameDataList.front().active_game_id; }

  json server_log() {
    const json t = d_->server_table();
    return t.contains("history") && !t["history"].empty() ? t["history"].back() : json::array();
  }
  std::size_t log_size() { return server_log().size(); }
  bool logged(const std::string& action, const std::string& card) {
    for (const json& e : server_log())
      if (e.value("action", "") == action && e.value("card", "") == card) return true;
    return false;
  }
  std::string pile_top() {
    const json t = d_->server_table();
    const json& open = t["game"]["open"];
    return open.empty() ? "" : open.back()["name"].get<std::string>();
  }

  std::optional<testing_support::TestServer> server_;
  std::filesystem::path store_;
  common::DeploymentSettings settings_;
  std::unique_ptr<Driver> d_;
};

// The Point game is recorded at the client's edges as it is played, written beside the test
// program (recordings/point_game.json, the form of the recording kept in tests/app), and
// played again with no server: the replay ends in the same hand, groups, labels and table.
TEST_F(WholeGame, PointPlaysToAValidDeclareAndTheNextDeal) {
  testing_support::GameRecorder recorder(
      d_->app(), [&] { return d_->frame_count(); }, [&] { return d_->in_frame(); });
  d_->on_pointer = [&](const std::string& phase, engine::Vec2 at) { recorder.pointer(phase, at); };
  join(kPoint);
  if (HasFatalFailure()) return;
  opening();
  if (HasFatalFailure()) return;
  const std::string ended = game_id();
  declare_valid();
  if (HasFatalFailure()) return;
  expect_result(whole_game::kDemoId);
  EXPECT_TRUE(logged("declare", "")) << server_log().dump();
  expect_next_deal(ended);
  if (HasFatalFailure()) return;

  const json end = testing_support::table_end_state(d_->engine());
  EXPECT_EQ(end["groups"], json(kValidGroups));
  recorder.finish(d_->frame_count(), end);
  const json saved = recorder.recording().to_json();
  std::filesystem::create_directories("recordings");
  std::ofstream("recordings/point_game.json") << recorder.recording().to_text();
  d_.reset();

  // Again, from the recording alone.
  app::App again(test_support::offline_settings(test_values::kApiToken));
  again.engine().create_object("TypedSignIn").add_component<app::TypedSignIn>(
      whole_game::kDemoMobile, whole_game::kDemoPassword);
  testing_support::GameReplayer replay(again, testing_support::GameRecording::from_json(saved));
  again.engine().load_scene(Quorvanta::kLoaderScene);
  replay.run();
  EXPECT_EQ(replay.problems(), std::vector<std::string>{});
  EXPECT_EQ(testing_support::table_end_state(again.engine()), end);
}

}  // namespace

TEST_F(WholeGame, PoolRefusesADeclareOfInvalidGroupsThenPlaysAValidOneAndTheNextDeal) {
  join(kPool);
  if (HasFatalFailure()) return;
  opening();
  if (HasFatalFailure()) return;
  const std::string ended = game_id();
  const rummy_hand::CardRef card = draw_no_joker();
  ASSERT_TRUE(card);
  // A card of the second group dragged into the first: two groups are no longer valid.
  d_->drag_world(d_->card_point(d_->index_of("BL5")), d_->card_point(0));
  ASSERT_TRUE(d_->until([&] { return d_->settled(14); }));
  EXPECT_EQ(label(0), "Invalid (14)");
  const auto drops = [&] {
    const json e = json::parse(server_->get("/events?nsp=/rummy_pool&event=drop-card").body);
    return e["events"].size();
  };
  const std::size_t drops_before = drops();
  finish(card);
  // Refused by the hand itself: the message shows, the card comes back, nothing is sent.
  ASSERT_TRUE(d_->until([&] { return d_->settled(14) && !d_->hand()->finishdeskcard; }, 5s))
      << d_->screen();
  EXPECT_EQ(d_->hand()->warning->text(),
            "Wrong Declare, Please declare only after all the groups are valid");
  EXPECT_EQ(drops(), drops_before);
  EXPECT_EQ(d_->hand_cards(), d_->server_hand());

  // The card goes back to its suit, and the same finish card now declares.
  d_->drag_world(d_->card_point(d_->index_of("BL5")), d_->card_point(d_->index_of("BL2")));
  ASSERT_TRUE(d_->until([&] { return d_->settled(14); }));
  finish(card);
  expect_result(whole_game::kDemoId);
  EXPECT_TRUE(logged("declare", "")) << server_log().dump();
  expect_next_deal(ended);
}

TEST_F(WholeGame, DealsPlaysBothDealsToItsTableWinner) {
  join(kDeals);
  if (HasFatalFailure()) return;
  opening();
  if (HasFatalFailure()) return;
  const std::string first = game_id();
  declare_valid();
  if (HasFatalFailure()) return;
  expect_result(whole_game::kDemoId);
  EXPECT_EQ(d_->server_table()["table_winner_id"], "0") << "one deal of two";
  expect_next_deal(first);
  if (HasFatalFailure()) return;

  // The second deal, opened by the bot.
  declare_valid();
  if (HasFatalFailure()) return;
  expect_result(whole_game::kDemoId);
  rummy_table::TableConnection* t = d_->table();
  ASSERT_TRUE(d_->until([&] {
    return t->countdownText && t->countdownText->text() == "Congratulations!! You won!";
  })) << d_->screen();
  const json table = d_->server_table();
  EXPECT_EQ(table["table_winner_id"], whole_game::kDemoId);
  EXPECT_EQ(table["over"], true);
  // The points of both deals, the player's total 0.
  ASSERT_EQ(table["points"].size(), 4u) << table["points"].dump();
  for (const json& p : table["points"])
    if (p["user_id"] == whole_game::kDemoId) {
      EXPECT_EQ(p["points"], "0");
    }
}
