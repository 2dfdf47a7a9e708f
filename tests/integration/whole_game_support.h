#pragma once
// Whole games through the app against the real test server: the app's own scenes from the
// loader on, driven by pointer presses, moves and releases at the screen positions of the
// objects, as the window feeds them (mouse and first touch together), and by typing.
//
//   WholeGameDriver d(server, settings, store);
//   d.sign_in();                                 // loader, typed login, home page
//   d.take_seat(whole_game::kPool);              // game button, lobby, table scene
//   d.tap(d.find("PointRummyButton"));            // a UI object at its box's centre
//   d.drag_world(from, to);                      // a card dragged across the table
//   d.on_pointer = ...;                          // sees every pointer phase (a recorder)
//
// Frames run on the manual clock (1/60 s each); the network gets a few real milliseconds
// between frames, so the server's clocks run in real time beside the client's.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/typed_sign_in.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/ui_layout.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_table/table_connection.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/home_page_api_manager.h"
#include "session_lobby/manager.h"
#include "session_lobby/session_scenes.h"
#include "support/game_recording.h"
#include "support/pointer_gestures.h"
#include "support/testserver_control.h"

namespace whole_game {

using nlohmann::json;

// The demo player of testserver/games/demo_session.js.
inline constexpr char kDemoMobile[] = "9000000001";
inline constexpr char kDemoPassword[] = "demo12345";
inline constexpr char kDemoId[] = "1001";

// How each table is reached from the home page, and where its game is played.
struct Variant {
  const char* name;
  const char* home_button;
  const char* lobby;
  const char* table;
  const char* nsp;
  bool list_lobby;  // Point and Pool list tables; Deals picks a stake
  friend void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }
};
inline constexpr Variant kPoint{"Point", "PointRummyButton", "Join_Table", "Rummy_13", "/rummy", true};
inline constexpr Variant kPool{"Pool", "PoolRummyButton", "Join_Table(Pool)", "Pool_Rummy",
                               "/rummy_pool", true};
inline constexpr Variant kDeals{"Deals", "DealsRummyButton", "Join_Table(Deal)", "DealRummy",
                                "/rummy_deal", false};

class Driver {
 public:
  Driver(const testing_support::TestServer& server, const common::DeploymentSettings& settings,
         const std::filesystem::path& store)
      : server_(server), app_(std::make_unique<app::App>(settings)) {
    app_->engine().shared<engine::Platform>().use_config_folder(store);
  }

  app::App& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  std::string scene() { return engine().active_scene_name(); }
  std::string screen() { return app::describe_screen(engine()); }

  // ------------------------------------------------------------ frames
  // Hooks run before every frame (a recorder, a fault script).
  std::vector<std::function<void()>> before_frame;

  void frame() {
    app_->net().run_until([] { return false; }, std::chrono::milliseconds(3));
    for (auto& hook : before_frame) hook();
    in_frame_ = true;
    engine().frame(1.0 / 60);
    in_frame_ = false;
    ++frames_;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until `done` holds, at most `limit` of real time.
  bool until(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frame();
    }
    return true;
  }
  // The number of the frame about to run, and whether one runs now.
  std::uint64_t frame_count() const { return frames_; }
  bool in_frame() const { return in_frame_; }

  // ------------------------------------------------------------ the pointer
  // Pointer input as the window gives it; `on_pointer` sees each phase first (a recorder).
  std::function<void(const std::string&, engine::Vec2)> on_pointer;
  void pointer(const std::string& phase, engine::Vec2 p) {
    if (on_pointer) on_pointer(phase, p);
    testing_support::queue_pointer(engine().input(), phase, p);
  }
  void pointer_down(engine::Vec2 p) { pointer("down", p); }
  void pointer_move(engine::Vec2 p) { pointer("move", p); }
  void pointer_up(engine::Vec2 p) { pointer("up", p); }
  testing_support::PointerPhase pointer_sink() {
    return [this](const std::string& phase, engine::Vec2 p) { pointer(phase, p); };
  }
  testing_support::OneFrame frame_step() {
    return [this] { frame(); };
  }
  // A press and release on one point, a frame each, then a frame.
  void tap_at(engine::Vec2 p) { testing_support::tap_at(pointer_sink(), frame_step(), p); }
  // A press, a few moves on the way, the release at `to`; a frame each.
  void drag_at(engine::Vec2 from, engine::Vec2 to) {
    testing_support::drag_at(pointer_sink(), frame_step(), from, to);
  }

  engine::GameObject* find(const std::string& name) { return engine().find(name); }
  // Where a UI object is seen: the centre of its box (inside the list that clips it).
  std::optional<engine::Vec2> ui_point(const engine::GameObject* obj) {
    return testing_support::ui_point(obj);
  }
  // A tap on a UI object where it is seen; false when it is not on screen.
  bool tap(const engine::GameObject* obj) {
    const auto p = ui_point(obj);
    if (!p) return false;
    tap_at(*p);
    return true;
  }
  bool tap(const std::string& name) { return tap(find(name)); }

  // A world point as the screen shows it through the scene's camera.
  engine::Vec2 screen_of(engine::Vec3 world) {
    const auto p = testing_support::design_point_of(engine(), world);
    EXPECT_TRUE(p) << "no camera";
    return p.value_or(engine::Vec2{});
  }
  void tap_world(engine::Vec3 at) { tap_at(screen_of(at)); }
  void drag_world(engine::Vec3 from, engine::Vec3 to) { drag_at(screen_of(from), screen_of(to)); }

  // ------------------------------------------------------------ the start
  // The loader, the typed login and the home page with the player's name.
  void sign_in() {
    auto& typing = engine().create_object("TypedSignIn").add_component<app::TypedSignIn>(
        kDemoMobile, kDemoPassword);
    engine().load_scene(Quorvanta::kLoaderScene);
    ASSERT_TRUE(until([&] {
      auto* home = Quorvanta::HomePageAPIManager::Instance(engine());
      return home && home->homepage && home->homepage->active_in_hierarchy() &&
             engine().shared<Quorvanta::Manager>().Id == kDemoId;
    })) << screen();
    EXPECT_TRUE(typing.pressed());
  }

  // From the home page to a seat at the variant's table: its game button, the lobby's seat
  // count and first table (Point, Pool) or stake (Deals), and the table scene.
  void take_seat(const Variant& v) {
    ASSERT_TRUE(until([&] { return tap(v.home_button) && scene() == v.lobby; },
                      std::chrono::seconds(10)))
        << screen();
    frames(2);
    if (v.list_lobby) {
      ASSERT_TRUE(tap("Players2")) << screen();
      ASSERT_TRUE(tap("PlayButton")) << screen();
      auto* lobby = engine().find_component<Quorvanta::APIManager>();
      ASSERT_NE(lobby, nullptr);
      ASSERT_TRUE(until([&] { return !lobby->listofroom.empty(); })) << screen();
      frames(2);
      engine::GameObject* join_button = lobby->listofroom[0]->child(4);
      const auto box = engine::ui_box(*join_button);
      ASSERT_TRUE(tap(join_button))
          << screen() << " " << (box ? box->rect.x : -1) << "," << (box ? box->rect.y : -1)
          << " " << (box && box->clip ? box->clip->y : -1) << "+"
          << (box && box->clip ? box->clip->height : -1) << " " << join_button->active_in_hierarchy();
    } else {
      ASSERT_TRUE(tap("Boot100")) << screen();
      ASSERT_TRUE(tap("Players2")) << screen();
      ASSERT_TRUE(tap("PlayButton")) << screen();
    }
    ASSERT_TRUE(until([&] { return scene() == v.table; })) << screen();
  }

  // ------------------------------------------------------------ the table
  rummy_table::TableConnection* table() {
    engine::GameObject* obj = engine().find("TableConnection");
    return obj ? obj->get_component<rummy_table::TableConnection>() : nullptr;
  }
  rummy_hand::HandManager* hand() {
    rummy_table::TableConnection* t = table();
    return t ? t->hand() : nullptr;
  }
  std::string table_id() {
    rummy_table::TableConnection* t = table();
    if (!t || t->socketResponse.table_data.empty()) return "";
    return t->socketResponse.table_data.front().table_id;
  }
  // The hand as the player sees it: the card names of each group, upper case.
  std::vector<std::vector<std::string>> groups() {
    std::vector<std::vector<std::string>> out;
    rummy_hand::HandManager* gm = hand();
    if (!gm) return out;
    for (int k = 0; k < 6; ++k) {
      if (gm->group(k)->empty()) continue;
      std::vector<std::string> g;
      for (const rummy_hand::CardRef& c : *gm->group(k))
        g.push_back(rummy_hand::upper_case(rummy_hand::identity_of(c.get())));
      out.push_back(std::move(g));
    }
    return out;
  }
  std::vector<std::string> hand_cards() {
    std::vector<std::string> out;
    for (const auto& g : groups()) out.insert(out.end(), g.begin(), g.end());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::size_t hand_size() {
    rummy_hand::HandManager* gm = hand();
    return gm ? gm->spawnedCards.size() : 0;
  }
  // Index of the hand card with this name in slot order, or -1.
  int index_of(const std::string& upper_name) {
    rummy_hand::HandManager* gm = hand();
    if (!gm) return -1;
    for (std::size_t i = 0; i < gm->spawnedCards.size(); ++i)
      if (rummy_hand::upper_case(rummy_hand::identity_of(gm->spawnedCards[i].get())) ==
          upper_name)
        return static_cast<int>(i);
    return -1;
  }
  int index_of(const engine::GameObject* card) {
    rummy_hand::HandManager* gm = hand();
    if (!gm || !card) return -1;
    for (std::size_t i = 0; i < gm->spawnedCards.size(); ++i)
      if (gm->spawnedCards[i].get() == card) return static_cast<int>(i);
    return -1;
  }
  // The name of a card object, upper case.
  static std::string name_of(const engine::GameObject* card) {
    return rummy_hand::upper_case(rummy_hand::identity_of(card));
  }
  // Where a press hits hand card i alone: the visible left part of a covered card.
  engine::Vec3 card_point(int i) {
    return hand()->spawnedCards[static_cast<std::size_t>(i)]->position() +
           engine::Vec3{-0.3f, 0, 0};
  }
  engine::Vec3 object_point(const std::string& name) {
    engine::GameObject* obj = engine().find(name);
    EXPECT_NE(obj, nullptr) << name;
    return obj ? obj->position() : engine::Vec3{};
  }

  bool dealt() {
    rummy_hand::HandManager* gm = hand();
    return gm && gm->canplay && gm->spawnedCards.size() == 13;
  }
  // The player's turn, with its draw still open, no card on the way, and the deck and the
  // pile taking presses again after the last discard.
  bool my_turn() {
    rummy_hand::HandManager* gm = hand();
    return gm && gm->canplay && gm->ischaal && gm->getcard && !gm->drop_awaiting_ &&
           gm->spawnedCards.size() == 13 && gm->deck_blocks_ == 0;
  }
  bool settled(std::size_t cards) {
    rummy_hand::HandManager* gm = hand();
    if (!gm || gm->spawnedCards.size() != cards || gm->drop_awaiting_ || gm->isDragging) return false;
    // Every card rests on its slot.
    for (std::size_t i = 0; i < gm->spawnedCards.size() && i < gm->cardPositions.size(); ++i) {
      const auto* c = gm->spawnedCards[i].get();
      if (!c || !c->active_self()) return false;
      const engine::Vec3 d = c->position() - gm->cardPositions[i]->position();
      if (d.x * d.x + d.y * d.y > 1e-4f) return false;
    }
    return true;
  }

  // ------------------------------------------------------------ the server's view
  json server_table() {
    const auto reply = server_.get("/game/table?id=" + table_id());
    json body = json::parse(reply.body, nullptr, false);
    return body.is_object() && body.contains("table") ? body["table"] : json::object();
  }
  std::vector<std::string> server_hand() {
    std::vector<std::string> out;
    const json t = server_table();
    if (!t.contains("game") || !t["game"].is_object()) return out;
    const json& hands = t["game"]["hands"];
    if (!hands.contains(kDemoId)) return out;
    for (const json& c : hands[kDemoId]) out.push_back(c["name"].get<std::string>());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  const testing_support::TestServer& server_;
  std::unique_ptr<app::App> app_;
  std::uint64_t frames_ = 0;
  bool in_frame_ = false;
};

}  // namespace whole_game
