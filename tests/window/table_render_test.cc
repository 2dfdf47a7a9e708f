// A seated table drawn off-screen: every seat's ring, picture and labels at the seat's own place
// and on the screen, no picture the client cannot paint, the sound switch's speaker crossed
// out while the sound is off, the top row's texts on one line each, and the waiting banner
// clear of the piles and the seats.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/ui_layout.h"
#include "engine/ui_toggle.h"
#include "pixels.h"
#include "rummy_table/chaal_slider.h"
#include "rummy_table/seat_layout.h"
#include "rummy_table/table_fixture.h"
#include "engine/input.h"
#include "engine/ui_button.h"
#include "window/frame_check.h"
#include "window/offscreen.h"

namespace {

using namespace rummy_table::testing;
using nlohmann::json;
using window_testing::count;
using window_testing::near;
using window_testing::Rgb;

// Seated at a table of "77" (the player), "88", an empty place and "91", waiting for the game.
class TableRender : public TableFixture,
                    public ::testing::WithParamInterface<rummy_hand::RummyVariant> {
 protected:
  void SetUp() override {
    engine.register_scene(rummy_table::kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    open_table(GetParam());
    seat();
    poll_waiting("5012", "100");
  }
  // The server's answer to a status poll while the table waits for its game.
  void poll_waiting(const std::string& game_id, const std::string& boot_value) {
    json reply = {{"table_users",
                   {seat_of("77", "Asha", "1500"), seat_of("88", "Ravi", "999"),
                    seat_of("0", "", "0"), seat_of("91", "Kiran", "12500")}},
                  {"table_detail", {{"boot_value", boot_value}}},
                  {"active_game_id", game_id},
                  {"game_status", 0},
                  {"game_users", json::array()},
                  {"chaal", "88"},
                  {"last_card", {{"isDeleted", "1"}}},
                  {"drop_card", json::array()},
                  {"joker", ""},
                  {"code", 200}};
    http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(reply.dump()));
    server().deliver_event("trigger", "call_status");
    run_for(1);
  }
  // Where a label's own letters fall: the pixels that change when its text goes.
  std::optional<window::WindowRect> ink_of(engine::Text& label) {
    // A renderer's first frame draws some shapes without blending: compare two later ones.
    screen.draw(engine);
    const engine::Texture with = screen.draw(engine);
    const std::string text = label.text();
    label.set_text("");
    const engine::Texture without = screen.draw(engine);
    label.set_text(text);
    return window_testing::changed_box(with, without);
  }
  window::WindowRect rect_of(const engine::GameObject* o) {
    const window::DrawnItem* item = o ? screen.scene_renderer()->drawn_item(*o) : nullptr;
    EXPECT_NE(item, nullptr) << (o ? o->name() : "a missing object") << " was not drawn";
    return item ? item->rect : window::WindowRect{};
  }
  window::Offscreen screen{1920, 1080};  // one window pixel per design pixel
};

TEST_P(TableRender, EachSeatIsDrawnAtItsPlaceAsARingWithAPlaceholderAndItsLabelsUnder) {
  const engine::Texture shot = screen.draw(engine);
  const engine::Camera* camera = engine::find_main_camera(engine);
  ASSERT_NE(camera, nullptr);
  std::vector<float> xs;
  for (const int i : {0, 1, 3}) {
    SCOPED_TRACE("seat " + std::to_string(i));
    engine::GameObject* place = table().profiles[i].get();
    const window::WindowRect frame =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kFrame));
    const window::WindowRect picture =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kPicture));
    const window::WindowRect name =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kName));
    const window::WindowRect coins =
        rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kCoins));
    const engine::Vec2 at = screen.scene_renderer()->letterbox().design_to_window(
        engine::world_to_design(*camera, place->position()));
    EXPECT_NEAR(frame.x + frame.width / 2, at.x, 1);
    EXPECT_NEAR(frame.y + frame.height / 2, at.y, 1);
    EXPECT_NEAR(picture.x, frame.x, 1);
    xs.push_back(at.x);
    // Name, then coins, under the picture (the player's own seat, at the bottom of the screen:
    // right of it) and inside the screen.
    if (i == 0)
      EXPECT_GE(name.x, frame.x + frame.width);
    else
      EXPECT_GE(name.y, frame.y + frame.height);
    EXPECT_GE(coins.y, name.y + name.height - 1);
    EXPECT_LE(coins.y + coins.height, 1080);
    EXPECT_GT(count(shot, frame,
                    [](Rgb p) {
                      return near(p, {200, 160, 40, 255}, 6);
                    }),
              200)
        << "the gold ring";
    EXPECT_GT(count(shot, frame,
                    [](Rgb p) {
                      return near(p, {136, 142, 152, 255}, 4);
                    }),
              300)
        << "the placeholder's figure";
  }
  EXPECT_NE(xs[0], xs[1]);  // not piled up in one place
  for (const window::DrawnItem& item : screen.scene_renderer()->drawn())
    EXPECT_FALSE(item.plate) << item.object->name() << " shows a picture the client cannot paint";
}

// The reply's empty place (seat 2) shows a faint ring at its place, dimmer than a player's; the
// seats past the reply's list are no places of this table and show nothing.
TEST_P(TableRender, AnEmptyPlaceShowsAFaintRingAndASeatTheTableHasNotShowsNothing) {
  engine::GameObject* place = table().profiles[2].get();
  engine::GameObject* empty = place->child(1);
  ASSERT_TRUE(empty->active_self());
  const engine::Texture shot = screen.draw(engine);
  for (const int i : {4, 5}) {
    const engine::GameObject* seat = table().profiles[i].get();
    for (const window::DrawnItem& item : screen.scene_renderer()->drawn()) {
      for (const engine::GameObject* o = item.object.get(); o; o = o->parent())
        EXPECT_NE(o, seat) << "seat " << i << " draws " << item.object->name();
    }
  }
  const window::WindowRect ring = rect_of(empty);
  const engine::Camera* camera = engine::find_main_camera(engine);
  ASSERT_NE(camera, nullptr);
  const engine::Vec2 at = screen.scene_renderer()->letterbox().design_to_window(
      engine::world_to_design(*camera, place->position()));
  EXPECT_NEAR(ring.x + ring.width / 2, at.x, 1);
  EXPECT_NEAR(ring.y + ring.height / 2, at.y, 1);
  empty->set_active(false);
  const engine::Texture without = screen.draw(engine);
  empty->set_active(true);
  EXPECT_GT(window_testing::differing(shot, without, ring), 200) << "the ring is drawn";
  EXPECT_EQ(count(shot, ring, [](Rgb p) { return near(p, {200, 160, 40, 255}, 30); }), 0)
      << "as bright as a player's ring";
}

TEST_P(TableRender, TheSoundSwitchShowsASpeakerCrossedOutWhileTheSoundIsOff) {
  auto red = [](Rgb p) { return near(p, {200, 24, 40, 255}, 8); };
  auto ink = [](Rgb p) { return near(p, {245, 245, 240, 255}, 6); };
  const engine::Texture on = screen.draw(engine);
  const window::WindowRect r = rect_of(&table().toggle->game_object());
  EXPECT_GT(count(on, r, ink), 300) << "the speaker";
  EXPECT_EQ(count(on, r, red), 0);
  table().toggle->set_is_on_without_notify(true);  // muted
  const engine::Texture off = screen.draw(engine);
  EXPECT_GT(count(off, r, red), 300) << "the bar across it";
}

// The table line ("#" + game id + the variant's words + the stake) reads on one line, also with
// a long game id and stake, and runs into nothing else of the top row; so do the others there.
TEST_P(TableRender, TheTableLineReadsOnOneLineClearOfTheRestOfTheTopRow) {
  struct Line {
    const char* game_id;
    const char* boot_value;
  };
  table().connectiontext->set_text("Disconnected");
  table().sockettimertext->set_text("socket timer: 30");
  for (const Line& l : {Line{"5012", "100"}, Line{"1048576", "25000"}}) {
    SCOPED_TRACE(std::string("game ") + l.game_id + ", stake " + l.boot_value);
    poll_waiting(l.game_id, l.boot_value);
    engine::Text& info = *table().info;
    ASSERT_EQ(info.text().rfind(std::string("#") + l.game_id + "     ", 0), 0u) << info.text();
    const std::optional<window::WindowRect> line = ink_of(info);
    ASSERT_TRUE(line);
    EXPECT_LE(line->height, info.font_size() * 1.5f) << "the line wraps";
    EXPECT_GE(line->x, 0);
    EXPECT_LE(line->x + line->width, 1920);
    for (engine::Text* other :
         {table().connectiontext.get(), table().gameidtext.get(), table().sockettimertext.get()}) {
      const std::optional<window::WindowRect> ink = ink_of(*other);
      ASSERT_TRUE(ink) << other->game_object().name();
      EXPECT_LE(ink->height, other->font_size() * 1.5f) << other->text() << " wraps";
      EXPECT_FALSE(window_testing::overlap(*line, *ink)) << "runs into " << other->text();
    }
    for (const char* control : {"LeaveButton", "InfoButton", "PointsButton", "SoundToggle"}) {
      if (engine.find(control)) {
        EXPECT_FALSE(window_testing::overlap(*line, rect_of(engine.find(control)))) << control;
      }
    }
    for (const char* control : {"LeaveButton", "InfoButton", "PointsButton"}) {
      const engine::GameObject* button = engine.find(control);
      if (!button) continue;
      const std::optional<window::WindowRect> state = ink_of(*table().connectiontext);
      ASSERT_TRUE(state);
      EXPECT_FALSE(window_testing::overlap(*state, rect_of(button))) << "the link's state on " << control;
    }
    EXPECT_FALSE(window_testing::overlap(
        *line,
        rect_of(rummy_table::seat::child_at(table().profiles[3].get(), rummy_table::seat::kFrame))))
        << "runs into the top seat";
  }
}

// Waiting for the game, Point's banner shows the seconds to the start (0 before the server's
// first count, "Lets Start!!!" at 1 and from 11 up): large, on one line, and clear of the deck,
// the open pile, the finish desk and the seats. Pool and Deals put up the banner without a text.
TEST_P(TableRender, TheWaitingBannerStandsClearOfThePilesAndTheSeats) {
  engine::Text& join = *table().join;
  ASSERT_TRUE(join.game_object().active_in_hierarchy());
  EXPECT_EQ(join.text(), GetParam() == rummy_hand::RummyVariant::kPoint ? "0" : "");
  const std::filesystem::path dir = RUMMY_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);
  const std::string shot_name = "table_waiting_" + std::string(scene_of(GetParam())) + ".png";
  EXPECT_FALSE(window::write_screenshot(engine, (dir / shot_name).string()));

  screen.draw(engine);
  std::vector<std::pair<std::string, window::WindowRect>> clear_of;
  for (const char* pile : {"placeholderCard", "Discard_Area", "FinishDesk"})
    clear_of.emplace_back(pile, rect_of(engine.find(pile)));
  for (const int i : {0, 1, 3}) {
    engine::GameObject* place = table().profiles[i].get();
    const std::string seat = "seat " + std::to_string(i);
    clear_of.emplace_back(seat,
                          rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kFrame)));
    clear_of.emplace_back(seat + " name",
                          rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kName)));
    clear_of.emplace_back(seat + " coins",
                          rect_of(rummy_table::seat::child_at(place, rummy_table::seat::kCoins)));
  }
  for (const std::string& text : {join.text(), std::string("10"), std::string("Lets Start!!!")}) {
    SCOPED_TRACE("banner \"" + text + "\"");
    join.set_text(text);
    const std::optional<window::WindowRect> ink = ink_of(join);
    if (text.empty()) {
      EXPECT_FALSE(ink) << "something is drawn for an empty banner";
      continue;
    }
    ASSERT_TRUE(ink);
    EXPECT_LE(ink->height, join.font_size() * 1.5f) << "the banner wraps";
    EXPECT_GE(ink->x, 0);
    EXPECT_LE(ink->x + ink->width, 1920);
    for (const auto& [what, rect] : clear_of)
      EXPECT_FALSE(window_testing::overlap(*ink, rect)) << "stands over " << what;
  }
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableRender, ::testing::ValuesIn(kAllTables),
                         variant_test_name);

// The table in the states a player meets, drawn at 1280 x 720 and checked frame by frame: each
// picture goes into the build folder's screenshots/table/ for a person to look at.
class TableScreens : public TableFixture,
                     public ::testing::WithParamInterface<rummy_hand::RummyVariant> {
 protected:
  struct Player {
    std::string id, name;
    std::vector<std::vector<std::string>> groups;  // the final hand
    std::string packed = "0";
    std::string score = "0", win = "0";
  };

  void SetUp() override {
    engine.register_scene(rummy_table::kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    open_table(GetParam());
    seat();
    screen.draw(engine);  // the renderer's first frame blends some shapes apart from the rest
  }

  virtual std::vector<json> seats() const {
    return {seat_of("77", "Asha", "1500"), seat_of("88", "Ravi", "999"),
            seat_of("91", "Kiran", "12500")};
  }
  void poll(json reply) {
    reply["table_users"] = seats();
    reply["table_detail"] = {{"boot_value", "100"}};
    reply["code"] = 200;
    http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(reply.dump()));
    server().deliver_event("trigger", "call_status");
    run_frames(3);
  }
  // A running game with the turn at `chaal` and "BL9" on the open pile.
  void poll_running(const std::string& chaal) {
    json users = json::array();
    for (const char* id : {"77", "88", "91"}) users.push_back({{"user_id", id}, {"packed", "0"}});
    poll({{"active_game_id", "5012"},
          {"game_status", 1},
          {"game_users", users},
          {"chaal", chaal},
          {"last_card", {{"isDeleted", "1"}}},
          {"drop_card", {{{"card", "BL9"}}}},
          {"joker", "rsa"},
          {"round", 1}});
    server().deliver_event("rummy_timer", "24");
    run_frames(2);
  }
  void start_game() {
    poll_running("88");
    deal();
    poll_running("77");
    run_for(0.5);
  }
  // The round-over reply of game 5012.
  json round_over(const std::vector<Player>& players, const std::string& winner,
                  json points = json::array(), const std::string& table_winner = "0") {
    json users = json::array(), cards = json::array();
    for (const Player& p : players) {
      users.push_back({{"user_id", p.id}, {"packed", p.packed}, {"name", p.name},
                       {"score", p.score}, {"win", p.win}});
      json groups = json::array();
      for (const auto& g : p.groups) groups.push_back({{"card_group", 5}, {"cards", g}});
      cards.push_back({{"user", {{"user_id", p.id}, {"cards", groups}}}});
    }
    return {{"active_game_id", "5012"}, {"game_status", 2},      {"game_users", users},
            {"game_users_cards", cards}, {"winner_user_id", winner}, {"table_winner_id", table_winner},
            {"points", points},          {"chaal", "0"},          {"joker", "RSA"},
            {"round", 2}};
  }
  static json points_entry(const std::string& user, const std::string& points,
                           const std::string& total, const std::string& name) {
    return {{"game_id", "5012"}, {"user_id", user}, {"points", points},
            {"total_points", total}, {"name", name}};
  }
  std::vector<Player> three_players(const std::string& packed_88 = "0") {
    return {{"77",
             "Asha",
             {{"RP2", "RP3", "RP4"}, {"BL5", "BL6", "BL7"}, {"RS9", "RS10", "RSJ"},
              {"BP2", "BP3", "BP4", "BP5"}},
             "0",
             "0",
             "+160"},
            {"88", "Ravi", {{"RPK", "BLK", "RSA"}, {"BP9", "BP10"}, {"RS3", "BL2", "JKR1", "RP7", "BLQ"}},
             packed_88, "48", "-48"},
            {"91", "Kiran", {}, "0", "80", "-80"}};
  }

  // The world point a press on the screen hits.
  engine::Vec2 screen_point(engine::Vec3 world) {
    const engine::Vec3 s = engine::find_main_camera(engine)->world_to_screen(world);
    return {s.x, s.y};
  }
  void drag(engine::Vec3 from, engine::Vec3 to) {
    engine.input().queue_mouse_down(screen_point(from));
    run_frames(1);
    engine.input().queue_mouse_move(screen_point(to));
    run_frames(1);
    engine.input().queue_mouse_up(screen_point(to));
    run_frames(1);
  }
  engine::Vec3 card_point(const std::string& name) {
    return in_hand(name)->position() + engine::Vec3{-0.3f, 0, 0};
  }

  // Writes the picture of this state and reports what the frame check finds in it.
  void shoot(const std::string& state) {
    SCOPED_TRACE(state);
    const std::filesystem::path dir = std::filesystem::path(RUMMY_SCREENSHOT_DIR) / "table";
    std::filesystem::create_directories(dir);
    const std::string name = std::string(names_of(GetParam()).test_name) + "_" + state;
    const engine::Texture shot = screen.draw(engine);
    EXPECT_FALSE(window::write_screenshot(engine, (dir / (name + ".png")).string(), 1280, 720));
    for (const window::Finding& f : window::check_frame(*screen.scene_renderer(), shot, name))
      ADD_FAILURE() << window::to_string(f);
  }

  // Where an object was drawn in the last shot, in design pixels (y down); fails when it was
  // not drawn.
  window::WindowRect drawn(const engine::GameObject* o) {
    const window::DrawnItem* item = o ? screen.scene_renderer()->drawn_item(*o) : nullptr;
    EXPECT_NE(item, nullptr) << (o ? o->name() : "a missing object") << " was not drawn";
    if (!item) return {};
    const float k = 1 / screen.scene_renderer()->letterbox().scale;
    return {item->rect.x * k, item->rect.y * k, item->rect.width * k, item->rect.height * k};
  }
  // Where a label's own letters fall, in design pixels: the pixels that change when it goes.
  std::optional<window::WindowRect> ink_of(engine::Text& label) {
    const engine::Texture with = screen.draw(engine);
    const std::string text = label.text();
    label.set_text("");
    const engine::Texture without = screen.draw(engine);
    label.set_text(text);
    std::optional<window::WindowRect> r = window_testing::changed_box(with, without);
    const float k = 1 / screen.scene_renderer()->letterbox().scale;
    if (r) *r = {r->x * k, r->y * k, r->width * k, r->height * k};
    screen.draw(engine);
    return r;
  }
  static bool inside(const window::WindowRect& in, const window::WindowRect& out, float margin) {
    return in.x >= out.x + margin - 1 && in.y >= out.y + margin - 1 &&
           in.x + in.width <= out.x + out.width - margin + 1 &&
           in.y + in.height <= out.y + out.height - margin + 1;
  }
  // The step between two cards of one group in a result row: the first two cards' distance.
  float card_step_of(engine::GameObject* row) {
    std::vector<float> xs;
    for (std::size_t k = 0; k < row->child(5)->child_count() && xs.size() < 2; ++k) {
      engine::GameObject* slot = row->child(5)->child(k);
      if (slot->active_self() && slot->get_component<engine::Image>()->enabled())
        xs.push_back(drawn(slot).x);
    }
    return xs.size() == 2 ? xs[1] - xs[0] : 0;
  }
  static engine::GameObject* child(engine::GameObject* o, const char* name) {
    return o ? o->find_descendant(name) : nullptr;
  }

  window::Offscreen screen{1280, 720};
};

TEST_P(TableScreens, ThePlayOfARound) {
  poll_running("88");
  shoot("waiting_deal");
  deal();
  poll_running("88");
  shoot("opponent_turn");
  gm().getcard = true;
  engine.input().queue_mouse_down(screen_point(engine.find("placeholderCard")->position()));
  run_frames(1);
  engine.input().queue_mouse_up(screen_point(engine.find("placeholderCard")->position()));
  run_frames(1);
  ASSERT_TRUE(gm().warning->game_object().active_in_hierarchy());
  EXPECT_EQ(gm().warning->text(), "Please Wait For Your Chaal");
  shoot("wait_for_your_turn");
  EXPECT_GE(gm().warning->font_size(), 28);
  EXPECT_TRUE(inside(drawn(&gm().warning->game_object()), {0, 0, 1920, 1080}, 0));
  run_for(2.5);
  poll_running("77");
  run_for(0.5);
  shoot("own_turn");
  {
    // The deck a face-down stack, the deck and the pile glowing, the own seat's clock ring round
    // its picture and its seconds beside it, large.
    engine::GameObject* deck = engine.find("placeholderCard");
    const window::DrawnItem* stack = screen.scene_renderer()->drawn_item(*child(deck, "Stack"));
    ASSERT_NE(stack, nullptr) << "the closed deck is not drawn";
    EXPECT_EQ(stack->kind, window::DrawnItem::Kind::kSprite);
    for (const char* pile : {"placeholderCard", "Discard_Area"}) {
      const window::WindowRect glow = drawn(child(engine.find(pile), "Glow"));
      EXPECT_GT(glow.width, drawn(child(deck, "Stack")).width) << pile << " glows round it";
    }
    engine::GameObject* own = table().profiles[0].get();
    const window::WindowRect ring = drawn(child(own, "ClockRing"));
    const window::WindowRect frame = drawn(child(own, "Frame"));
    EXPECT_TRUE(inside(frame, ring, 8)) << "the clock ring lies round the picture";
    const engine::Text& seconds = *own->find_descendant("TimerText")->get_component<engine::Text>();
    EXPECT_EQ(seconds.text(), "24");
    EXPECT_GE(seconds.font_size(), 40);
    EXPECT_FALSE(window_testing::overlap(drawn(&seconds.game_object()), ring));
    EXPECT_EQ(screen.scene_renderer()->drawn_item(*child(table().profiles[1].get(), "ClockRing")),
              nullptr)
        << "the seat off turn shows no ring";
    // The group labels under their groups, readable, never under another group's label.
    std::vector<window::WindowRect> labels;
    for (int k = 0; k < 6; ++k) {
      engine::GameObject* panel = gm().label_panel_object(k);
      if (!panel || !panel->active_in_hierarchy()) continue;
      const window::WindowRect r = drawn(panel);
      const window::WindowRect text = drawn(panel->child(0));
      EXPECT_TRUE(inside(text, r, 2)) << "the label's text inside its panel";
      EXPECT_GE(panel->child(0)->get_component<engine::Text>()->font_size(), 24);
      const window::WindowRect last_card = drawn(gm().group(k)->back().get());
      EXPECT_GE(r.y, last_card.y + last_card.height - 1) << "under its group";
      for (const window::WindowRect& other : labels)
        EXPECT_FALSE(window_testing::overlap(r, other)) << "label " << k;
      labels.push_back(r);
    }
    EXPECT_EQ(labels.size(), 4u);
  }
  draw("RPK");
  shoot("fourteen_cards");
  drag(card_point("rp3"), card_point("rp3"));
  shoot("selected_card");
  drag(card_point("rpk"), engine.find("FinishDesk")->position());
  ASSERT_TRUE(gm().declaredialogue->active_self());
  shoot("declare_dialogue");
  // The question in words over its buttons, all on the dialogue's plate.
  engine::GameObject* dialogue = gm().declaredialogue.get();
  const window::WindowRect plate = drawn(dialogue->find_child("Plate"));
  const window::WindowRect question = drawn(dialogue->find_child("Question"));
  EXPECT_FALSE(dialogue->find_child("Question")->get_component<engine::Text>()->text().empty());
  EXPECT_TRUE(inside(question, plate, 24));
  std::vector<const char*> answers = {"YesButton", "NoButton"};
  if (GetParam() == rummy_hand::RummyVariant::kPoint) answers.push_back("WrongYesButton");
  for (const char* answer : answers) {
    const window::WindowRect b = drawn(dialogue->find_child(answer));
    EXPECT_TRUE(inside(b, plate, 24)) << answer;
    EXPECT_GE(b.y, question.y + question.height) << answer << " under the question";
    EXPECT_GE(b.height, 64);
    EXPECT_GE(b.width, 120);
  }
}

// A two-player table: the opponent's seat across the table, under the top row.
class TwoPlayerScreens : public TableScreens {
 protected:
  void SetUp() override {
    for (auto* record : {&engine.shared<Quorvanta::RummyScriptable>().no_of_players,
                         &engine.shared<Quorvanta::PoolrummyData>().no_of_players,
                         &engine.shared<Quorvanta::DRummy_Data>().no_of_players})
      *record = "2";
    TableScreens::SetUp();
  }
  std::vector<json> seats() const override {
    return {seat_of("77", "Asha", "1500"), seat_of("88", "Ravi", "999")};
  }
};

TEST_P(TwoPlayerScreens, TheOpponentsTurn) {
  poll_running("88");
  deal();
  poll_running("88");
  shoot("two_players_opponent_turn");
  const engine::GameObject* opponent = table().profiles[1].get();
  const window::WindowRect ring = drawn(child(table().profiles[1].get(), "ClockRing"));
  const std::optional<window::WindowRect> line = ink_of(*table().info);
  ASSERT_TRUE(line);
  EXPECT_FALSE(window_testing::overlap(*line, ring)) << "the table line runs into " << opponent->name();
}

INSTANTIATE_TEST_SUITE_P(AllTables, TwoPlayerScreens, ::testing::ValuesIn(kAllTables),
                         variant_test_name);

// The deal on its way into the hand, an opponent's draw in flight, and the link lost.
TEST_P(TableScreens, TheDealADrawInFlightAndALostLink) {
  poll_running("88");
  table().gameDataList.front().joker = "rsa";
  nlohmann::json cards = nlohmann::json::array();
  for (const std::string& n : kDealtHand) cards.push_back({{"id", "1"}, {"card", n}});
  server().deliver_event("my-card", nlohmann::json{{"code", 200}, {"cards", cards}}.dump());
  run_for(2.2);
  shoot("dealing");
  for (int i = 0; i < 600 && !gm().canplay; ++i) run_frames(1);
  ASSERT_TRUE(gm().canplay);
  table().profiles[0]->get_component<rummy_table::ChaalSlider>()->start = true;
  json users = json::array();
  for (const char* id : {"77", "88", "91"}) users.push_back({{"user_id", id}, {"packed", "0"}});
  poll({{"active_game_id", "5012"},
        {"game_status", 1},
        {"game_users", users},
        {"chaal", "88"},
        {"last_card", {{"isDeleted", "0"}, {"user_id", "88"}, {"is_drop_card", "0"}}},
        {"drop_card", {{{"card", "BL9"}}}},
        {"joker", "rsa"},
        {"round", 1}});
  run_for(0.2);
  shoot("opponent_draws");
  server().deliver_disconnect();
  run_for(1);
  shoot("disconnected");
}

// A printed joker and the wild card's rank in the hand: each marked by its badge, the printed
// joker's word clear of it.
TEST_P(TableScreens, JokersInTheHand) {
  poll_running("77");
  deal({"RP2", "RP3", "JKR1", "BL5", "BL6", "BLA", "RS9", "RS10", "RSJ", "BP2", "BP3", "BP4",
        "JKR2"});
  poll_running("77");
  run_for(0.5);
  shoot("jokers");
}

TEST_P(TableScreens, TheResultOfARound) {
  start_game();
  poll(round_over(three_players(), "77"));
  ASSERT_TRUE(table().panel->active_self());
  run_for(1.2);
  shoot("result_won");
  // A panel of 1400 x 700 and more over the table: the heading, a row per player with the name,
  // the result, the points and the final hand's cards in their groups, and the countdown.
  const window::WindowRect plate = drawn(table().panel->child(0));
  EXPECT_GE(plate.width, 1400);
  EXPECT_GE(plate.height, 700);
  EXPECT_TRUE(inside(drawn(table().panel->child(7)), plate, 24)) << "the heading";
  EXPECT_TRUE(inside(drawn(&table().countdownText->game_object()), plate, 24));
  EXPECT_EQ(table().countdownText->text(), "New game starts in " +
                                               std::string(GetParam() == rummy_hand::RummyVariant::kPoint ? "4" : "13") + "!");
  ASSERT_EQ(table().resultcontent->child_count(), 3u);
  float below = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    engine::GameObject* row = table().resultcontent->child(i);
    const window::WindowRect r = drawn(row);
    EXPECT_TRUE(inside(r, plate, 24));
    EXPECT_GE(r.y, below - 1) << "one row under the next";
    below = r.y + r.height;
    for (std::size_t c = 0; c < 4; ++c) EXPECT_TRUE(inside(drawn(row->child(c)), r, 0));
    // The cards: each shown one right of the one before, a group's gap wider than a step.
    float last_x = -1, widest_gap = 0;
    for (std::size_t k = 0; k < row->child(5)->child_count(); ++k) {
      engine::GameObject* slot = row->child(5)->child(k);
      if (!slot->active_self() || !slot->get_component<engine::Image>()->enabled()) continue;
      const window::WindowRect card = drawn(slot);
      EXPECT_TRUE(inside(card, r, 0)) << "card " << k;
      EXPECT_GE(card.height, 100) << "card " << k;
      if (last_x >= 0) {
        EXPECT_GT(card.x, last_x) << "card " << k;
        widest_gap = std::max(widest_gap, card.x - last_x);
      }
      last_x = card.x;
    }
    if (i < 2) {
      EXPECT_GT(widest_gap, card_step_of(row) + 1) << "the groups stand apart";
    }
  }
}

// Six players, each with a full hand of 14 cards in six groups: every row and card inside the
// panel.
TEST_P(TableScreens, TheResultOfAFullTable) {
  start_game();
  std::vector<Player> players;
  for (int p = 0; p < 6; ++p)
    players.push_back({std::to_string(70 + p),
                       "Player " + std::to_string(p + 1),
                       {{"RP2", "RP3", "RP4"}, {"BL5", "BL6"}, {"RS9", "RS10", "RSJ"}, {"BP2", "BP3"},
                        {"JKR1", "RPQ"}, {"BLK", "BPA"}},
                       "0",
                       "80",
                       "-80"});
  poll(round_over(players, "70"));
  shoot("result_six_players");
  const window::WindowRect plate = drawn(table().panel->child(0));
  ASSERT_EQ(table().resultcontent->child_count(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    engine::GameObject* row = table().resultcontent->child(i);
    EXPECT_TRUE(inside(drawn(row), plate, 24)) << "row " << i;
    for (std::size_t k = 0; k < row->child(5)->child_count(); ++k) {
      engine::GameObject* slot = row->child(5)->child(k);
      if (slot->active_self() && slot->get_component<engine::Image>()->enabled()) {
        EXPECT_TRUE(inside(drawn(slot), drawn(row), 0)) << "row " << i << " card " << k;
      }
    }
  }
}

TEST_P(TableScreens, TheResultOfADrop) {
  start_game();
  poll(round_over(three_players("1"), "91"));
  run_for(1.2);
  shoot("result_drop");
}

TEST_P(TableScreens, TheTableOver) {
  if (GetParam() == rummy_hand::RummyVariant::kPoint) GTEST_SKIP() << "Point tables go on";
  start_game();
  const bool pool = GetParam() == rummy_hand::RummyVariant::kPool;
  json points = json::array({points_entry("77", "60", "104", "Asha"), points_entry("88", "0", "20", "Ravi")});
  poll(round_over(three_players(), "88", points, pool ? "0" : "88"));
  ASSERT_TRUE(table().panel->child(8)->active_self());
  shoot("result_table_over");
}

TEST_P(TableScreens, ThePointsTable) {
  if (GetParam() == rummy_hand::RummyVariant::kPoint) GTEST_SKIP() << "Point tables have none";
  start_game();
  auto* button = engine.find("PointsButton")->get_component<engine::Button>();
  rummy_table::CachetaGameData& state = table().gameDataList.front();
  state.round = 1;
  state.points.clear();
  ASSERT_TRUE(button->press());
  run_frames(1);
  shoot("points_none");
  run_for(3.5);
  state.game_users = {{"77", "0", ""}, {"88", "0", ""}};
  state.round = 4;
  state.points = {{"1", "77", "10", "10", "Asha"}, {"1", "88", "0", "0", "Ravi"},
                  {"2", "77", "5", "15", "Asha"},  {"2", "88", "30", "30", "Ravi"},
                  {"3", "77", "0", "15", "Asha"},  {"3", "88", "20", "50", "Ravi"}};
  ASSERT_TRUE(button->press());
  run_frames(1);
  ASSERT_TRUE(table().showpointpanel->active_self());
  shoot("points_three_rounds");
  // The header row names Round and the players; a row per round under it, its cells in the
  // header's columns, all inside the panel.
  const window::WindowRect plate = drawn(table().showpointpanel->child(0));
  engine::GameObject* header = table().showpointpanel->child(3);
  const window::WindowRect head = drawn(header);
  EXPECT_TRUE(inside(head, plate, 24));
  ASSERT_EQ(table().pointscontent->child_count(), 3u);
  float below = head.y + head.height;
  for (std::size_t i = 0; i < 3; ++i) {
    engine::GameObject* row = table().pointscontent->child(i);
    const window::WindowRect r = drawn(row);
    EXPECT_TRUE(inside(r, plate, 24)) << "row " << i;
    EXPECT_GE(r.y, below - 1) << "row " << i;
    below = r.y + r.height;
    for (std::size_t c = 0; c <= 2; ++c) {
      const window::WindowRect cell = drawn(row->child(c)), top = drawn(header->child(c));
      EXPECT_NEAR(cell.x, top.x, 1) << "row " << i << " cell " << c;
      EXPECT_NEAR(cell.width, top.width, 1) << "row " << i << " cell " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableScreens, ::testing::ValuesIn(kAllTables),
                         variant_test_name);

}  // namespace
