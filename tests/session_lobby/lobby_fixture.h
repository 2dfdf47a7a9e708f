#pragma once
// A session with the three lobby scenes registered (the table and home scenes as empty
// stand-ins), a wallet, and helpers to press what a player would press and to read the rows.
//   enter("Join_Table");                      // the seated check has been answered
//   http->reply(kPointPath, success(point_list({{"0.10", "8.00", "12"}})));
//   press("PlayButton"); run_frames(2);
//   press_join(0);

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/popup_message.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/deal_round_manager.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/lobby_scenes.h"
#include "session_fixture.h"

namespace test_support {

inline constexpr const char* kPointPath = "/api/rummy/get_table_master";
inline constexpr const char* kPoolPath = "/api/RummyPool/get_table_master";
inline constexpr const char* kDealPath = "/api/RummyDeal/get_table_master";
inline constexpr const char* kLudoPath = "/api/ludo/get_table_master";

// {"code":200,...} with one row per entry: point value (or pool point), boot value, online.
inline std::string table_list(const char* first_key,
                              const std::vector<std::array<std::string, 3>>& rows,
                              int code = 200) {
  nlohmann::json j = {{"message", "Success"}, {"table_data", nlohmann::json::array()},
                      {"code", code}};
  for (const auto& r : rows)
    j["table_data"].push_back(
        {{"id", "1"}, {first_key, r[0]}, {"boot_value", r[1]}, {"online_members", r[2]}});
  return j.dump();
}
inline std::string point_list(const std::vector<std::array<std::string, 3>>& rows) {
  return table_list("point_value", rows);
}
inline std::string pool_list(const std::vector<std::array<std::string, 3>>& rows) {
  return table_list("pool_point", rows);
}

// A 205 reply: the table's seat count at the top, one seat row with its own count and boot.
inline std::string seated_reply(const std::string& table_players, const std::string& seat_players,
                                const std::string& boot) {
  nlohmann::json j = {{"message", "You are already on a table"},
                      {"table_data", {{{"id", "9"}, {"table_id", "31"}, {"user_id", "77"},
                                       {"no_of_players", seat_players}, {"boot_value", boot}}}},
                      {"no_of_players", table_players},
                      {"code", 205}};
  return j.dump();
}

inline std::string code_reply(int code, const std::string& message = "") {
  return nlohmann::json({{"message", message}, {"table_data", nlohmann::json::array()},
                         {"code", code}})
      .dump();
}

class LobbyTest : public SessionTest {
 protected:
  LobbyTest() {
    for (const char* name : {"Pool_Rummy", "DealRummy", "Ludo"})
      engine.register_scene(name, [](engine::Engine&, engine::GameObject&) {});
    Quorvanta::register_lobby_scenes(engine);
    session().Wallet = "1000";
    // Lobbies that are entered without a script find the player free.
    for (const char* path : {kPointPath, kPoolPath, kDealPath, kLudoPath})
      http->reply(path, net::FakeHttpClient::success(code_reply(200)));
  }

  // Loads `scene` and runs until its start-up requests are answered.
  void enter(const std::string& scene) {
    engine.load_scene(scene);
    run_frames(3);
  }

  // An InternetCheck kept across scene loads, so that a 411 can send the player home.
  void keep_internet_check() {
    add_internet_check();
    run_frames(1);
  }

  bool press(std::string_view name) {
    engine::GameObject* obj = engine.find(name);
    auto* button = obj ? obj->get_component<engine::Button>() : nullptr;
    return button && button->press();
  }

  Quorvanta::APIManager& lobby() {
    auto* l = engine.find_component<Quorvanta::APIManager>();
    EXPECT_NE(l, nullptr) << "no lobby in " << engine.active_scene_name();
    return *l;
  }

  // The rows of the last listing that still exist.
  std::vector<engine::GameObject*> rows() {
    std::vector<engine::GameObject*> out;
    for (const auto& r : lobby().listofroom)
      if (r && !r->is_destroying()) out.push_back(r.get());
    return out;
  }

  static std::vector<std::string> texts(const engine::GameObject& row, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
      auto* label = row.child(i) ? row.child(i)->get_component<engine::Text>() : nullptr;
      out.push_back(label ? label->text() : "<no label>");
    }
    return out;
  }

  // Presses the join button (child `button_child`) of row `index`.
  bool press_join(std::size_t index, std::size_t button_child = 4) {
    auto all = rows();
    if (index >= all.size() || !all[index]->child(button_child)) return false;
    auto* button = all[index]->child(button_child)->get_component<engine::Button>();
    return button && button->press();
  }

  std::vector<std::string> popups() {
    return engine.shared<common::PopupMessages>().visible(engine.time());
  }

  bool shown(std::string_view name) {
    engine::GameObject* obj = engine.find_any(name);
    return obj && obj->active_in_hierarchy();
  }

  Quorvanta::RummyScriptable& rum() { return engine.shared<Quorvanta::RummyScriptable>(); }
  Quorvanta::PoolrummyData& pool() { return engine.shared<Quorvanta::PoolrummyData>(); }
  Quorvanta::DRummy_Data& deal() { return engine.shared<Quorvanta::DRummy_Data>(); }
};

// Field names and values of a recorded request, in order.
inline std::vector<std::pair<std::string, std::string>> fields_of(
    const net::FakeHttpClient::Request& r) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& f : r.fields) out.emplace_back(f.name, f.value);
  return out;
}

}  // namespace test_support
