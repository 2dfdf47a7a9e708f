// The table status poll against testserver/ over loopback: the game server's "trigger" leads to
// the status request with its fields and header, the reply lays out the seats, and two replies
// whose transfers end in the other order leave the table in the state of the later one.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_table/chaal_slider.h"
#include "rummy_table/table_connection.h"
#include "rummy_table/table_scene.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"
#include "support/testserver_control.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using rummy_table::TableConnection;

constexpr char kUserId[] = "9302";
constexpr char kToken[] = "table-status-token";
constexpr char kAccess[] = "status-access-token";
constexpr char kPath[] = "/api/rummy/status";

class TableStatusWire : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    if (server_->get("/game/tables").status == 404) GTEST_SKIP() << "testserver has no game tables yet";
    common::DeploymentSettings settings;
    settings.api_base = server_->url() + "/";
    settings.socket_url = server_->url();
    settings.allow_plain_http = true;
    app_ = std::make_unique<app::App>(settings);
    app_->engine().register_scene(rummy_table::kHomeScene,
                                  [](engine::Engine&, engine::GameObject&) {});
    const json player{{"user_id", kUserId}, {"token", kToken}, {"name", "Status"},
                      {"wallet", "2500"}};
    ASSERT_EQ(server_->post("/players", player.dump()).status, 200);
    engine::Engine& e = app_->engine();
    auto& session = e.shared<Quorvanta::Manager>();
    session.Id = kUserId;
    session.Token = kToken;
    session.TokenLogIn = kAccess;
    session.Name = "Status";
    session.Wallet = "2500";
    e.shared<Quorvanta::RummyScriptable>().no_of_players = "2";
    e.shared<Quorvanta::RummyScriptable>().boot_value = "10";
  }

  void TearDown() override {
    app_.reset();
    if (server_) server_->post("/reset");
  }

  void open_point_table() {
    app_->engine().load_scene("Rummy_13");
    app_->engine().frame(1.0 / 60);
    engine::GameObject* object = app_->engine().find("TableConnection");
    ASSERT_NE(object, nullptr);
    connection_ = object->get_component<TableConnection>();
    ASSERT_TRUE(connection_);
  }

  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 8s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      app_->net().run_until(done, 5ms);
      app_->engine().frame(1.0 / 60);
    }
    return done();
  }

  json requests() {
    const json body =
        json::parse(server_->get(std::string("/requests?path=") + kPath).body, nullptr, false);
    return body.is_object() ? body["requests"] : json::array();
  }

  std::optional<testing_support::TestServer> server_;
  std::unique_ptr<app::App> app_;
  engine::Ref<TableConnection> connection_;
};

TEST_F(TableStatusWire, TheServersTriggerBringsTheStatusRequestAndTheSeats) {
  open_point_table();
  ASSERT_TRUE(run_until([&] { return !connection_->gameDataList.empty(); })) << "no status applied";
  const json sent = requests();
  ASSERT_GE(sent.size(), 1u);
  const std::string table_id = connection_->socketResponse.table_data.at(0).table_id;
  EXPECT_EQ(sent[0]["fields"],
            json::array({json::array({"user_id", kUserId}), json::array({"table_id", table_id}),
                         json::array({"game_id", ""}), json::array({"token", kToken})}));
  EXPECT_EQ(sent[0]["headers"]["token"], kAccess);

  // The player waits alone at a two-seat table: own seat first, the other place empty.
  const rummy_table::CachetaGameData& state = connection_->gameDataList.front();
  ASSERT_EQ(state.table_users.size(), 2u);
  EXPECT_EQ(state.table_users[0].user_id, kUserId);
  EXPECT_EQ(state.game_status, 0);
  engine::GameObject& other = *connection_->profiles[1];
  EXPECT_FALSE(other.child(0)->active_self());
  EXPECT_TRUE(other.child(1)->active_self());
  EXPECT_TRUE(connection_->join->game_object().active_self()) << "Point's waiting banner";
}

TEST_F(TableStatusWire, RepliesApplyInTheOrderTheirTransfersEnd) {
  open_point_table();
  ASSERT_TRUE(run_until([&] { return !connection_->gameDataList.empty(); }));
  run_until([] { return false; }, 300ms);  // the game server's own triggers are answered
  const std::size_t before = requests().size();

  // The first reply is held back; the second, which gives the player the turn, ends first.
  auto state_with = [&](const std::string& chaal, const std::string& game) {
    return json{{"table_users", {{{"user_id", kUserId}, {"name", "Status"}},
                                 {{"user_id", "9400"}, {"name", "Other"}}}},
                {"active_game_id", game},
                {"game_status", 1},
                {"game_users", {{{"user_id", kUserId}}, {{"user_id", "9400"}}}},
                {"chaal", chaal},
                {"code", 200}};
  };
  ASSERT_EQ(server_->post("/reply", json{{"path", kPath}, {"times", 1}, {"delayMs", 900},
                                         {"body", state_with("9400", "71")}}.dump())
                .status,
            200);
  ASSERT_EQ(server_->post("/reply", json{{"path", kPath}, {"times", 1},
                                         {"body", state_with(kUserId, "72")}}.dump())
                .status,
            200);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(server_->post("/emit", json{{"nsp", rummy_table::kPointNamespace},
                                          {"event", "trigger"}, {"data", "call_status"}}.dump())
                  .status,
              200);
    ASSERT_TRUE(run_until([&] { return requests().size() == before + i + 1; }));
  }
  ASSERT_TRUE(run_until([&] { return connection_->gameID == "72"; })) << "the quick reply";
  ASSERT_TRUE(run_until([&] { return connection_->gameID == "71"; }, 3s)) << "the held reply";
  run_until([] { return false; }, 200ms);
  EXPECT_EQ(connection_->gameDataList.front().chaal, "9400");
  EXPECT_FALSE(connection_->hand()->ischaal) << "the later-ending reply moved the turn on";
  EXPECT_TRUE(connection_->profiles[1]->get_component<rummy_table::ChaalSlider>()->ischaal);
}

}  // namespace
