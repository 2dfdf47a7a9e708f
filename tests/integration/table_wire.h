#pragma once
// A table scene of the real client against the game tables of testserver/ over loopback: the
// server reset before and after each test, a player the server knows signed in on the client,
// frames on a fixed step while the network gets its share of real time in between, and the
// control port's records at hand.
//
//   class MyWire : public table_wire::TableWireTest {};
//   TEST_F(MyWire, Seats) {
//     sign_in({"9301", "token", "Wire", "1000"});
//     open(table_wire::kPool);
//     ASSERT_TRUE(run_until([&] { return seated(); }));
//   }

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/app.h"
#include "rummy_table/table_connection.h"
#include "rummy_table/table_scene.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"
#include "support/testserver_control.h"

namespace table_wire {

using namespace std::chrono_literals;
using nlohmann::json;

// One variant as the client and the server name it.
struct Table {
  const char* scene;
  const char* nsp;
  const char* variant;      // the server's name: "point", "pool", "deal"
  const char* status_path;  // the status endpoint, as the server records it
  bool point;
  friend void PrintTo(const Table& t, std::ostream* os) { *os << t.scene; }
};
inline const Table kPoint{"Rummy_13", rummy_table::kPointNamespace, "point", "/api/rummy/status",
                          true};
inline const Table kPool{"Pool_Rummy", rummy_table::kPoolNamespace, "pool",
                         "/api/RummyPool/status", false};
inline const Table kDeals{"DealRummy", rummy_table::kDealsNamespace, "deal",
                          "/api/RummyDeal/status", false};

// A name for the test of each variant in a parameterised suite.
inline std::string variant_name(const ::testing::TestParamInfo<Table>& p) {
  return p.param.point ? "Point" : std::string(p.param.variant) == "pool" ? "Pool" : "Deals";
}

struct Player {
  std::string user_id;
  std::string token;
  std::string name;
  std::string wallet;
};

class TableWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    if (server_->get("/game/tables").status == 404)
      GTEST_SKIP() << "testserver has no game tables yet";
    app_ = std::make_unique<app::App>(server_->app_settings());
    // The home page is another area's; an empty one shows where the table sends the player.
    app_->engine().register_scene(rummy_table::kHomeScene,
                                  [](engine::Engine&, engine::GameObject&) {});
  }

  void TearDown() override {
    app_.reset();
    if (server_) server_->post("/reset");
  }

  // A player the server knows, signed in on this client, asking for a table of `players`
  // seats at `boot` in every variant.
  void sign_in(const Player& p, const std::string& players = "2",
               const std::string& boot = "10") {
    const json player{{"user_id", p.user_id}, {"token", p.token}, {"name", p.name},
                      {"wallet", p.wallet}};
    ASSERT_EQ(server_->post("/players", player.dump()).status, 200);
    engine::Engine& e = app_->engine();
    auto& session = e.shared<Quorvanta::Manager>();
    session.Id = p.user_id;
    session.Token = p.token;
    session.Name = p.name;
    session.Wallet = p.wallet;
    for (auto* n : {&e.shared<Quorvanta::RummyScriptable>().no_of_players,
                    &e.shared<Quorvanta::PoolrummyData>().no_of_players,
                    &e.shared<Quorvanta::DRummy_Data>().no_of_players})
      *n = players;
    for (auto* b : {&e.shared<Quorvanta::RummyScriptable>().boot_value,
                    &e.shared<Quorvanta::PoolrummyData>().boot_value,
                    &e.shared<Quorvanta::DRummy_Data>().boot_value})
      *b = boot;
  }

  // Loads the table scene; the connection opens its link.
  void open(const Table& t) { open(t.scene); }
  void open(const char* scene) {
    app_->engine().load_scene(scene);
    frame();
    engine::GameObject* object = app_->engine().find("TableConnection");
    ASSERT_NE(object, nullptr);
    connection_ = object->get_component<rummy_table::TableConnection>();
    ASSERT_TRUE(connection_);
  }

  void frame() {
    app_->net().run_until([] { return false; }, 2ms);
    app_->engine().frame(1.0 / 60);
  }
  // Frames on a fixed step while the network gets its share of real time in between.
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 8s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      app_->net().run_until(done, 5ms);
      app_->engine().frame(1.0 / 60);
    }
    return done();
  }
  // Frames for `seconds` of the engine's clock.
  void run_for(double seconds) {
    const double until = now() + seconds;
    run_until([&] { return now() >= until; }, 30s);
  }
  double now() const { return app_->engine().time(); }
  std::string scene() const { return app_->engine().active_scene_name(); }

  // A control route's JSON reply (an empty object when it is not JSON).
  json control_get(const std::string& path) {
    json body = json::parse(server_->get(path).body, nullptr, false);
    return body.is_discarded() ? json::object() : body;
  }
  int control_post(const std::string& path, const json& body) {
    return server_->post(path, body.dump()).status;
  }
  json events(const std::string& nsp, const std::string& event) {
    const json body = control_get("/events?nsp=" + nsp + "&event=" + event);
    return body.contains("events") ? body
                                   : json{{"events", json::array()}, {"connections", json::array()}};
  }
  std::size_t count(const std::string& nsp, const std::string& event) {
    return events(nsp, event)["events"].size();
  }
  json clients(const std::string& nsp) {
    const json body = control_get("/clients?nsp=" + nsp);
    return body.contains("clients") ? body["clients"] : json::array();
  }
  json requests(const std::string& path) {
    const json body = control_get("/requests?path=" + path);
    return body.contains("requests") ? body["requests"] : json::array();
  }
  // The server's summary of the table the player sits at (the one of the last seat reply).
  json server_table() {
    if (!connection_ || connection_->socketResponse.table_data.empty()) return json::object();
    const json body =
        control_get("/game/table?id=" + connection_->socketResponse.table_data[0].table_id);
    return body.contains("table") ? body["table"] : json::object();
  }

  bool seated() { return connection_ && connection_->socketResponse.code == 200; }
  std::string connection_text() {
    return connection_ && connection_->connectiontext ? connection_->connectiontext->text() : "";
  }
  // The table state of the last applied status reply, or nullptr.
  const rummy_table::CachetaGameData* state() const {
    return connection_ && !connection_->gameDataList.empty() ? &connection_->gameDataList.front()
                                                             : nullptr;
  }

  std::optional<testing_support::TestServer> server_;
  std::unique_ptr<app::App> app_;
  engine::Ref<rummy_table::TableConnection> connection_;
};

}  // namespace table_wire
