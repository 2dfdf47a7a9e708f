// The lobbies against the real test server over loopback: a lobby lists the server's tables,
// a join opens the table scene with the hand-off record the table connection reads, and a
// seated reply scripted on the control port takes the player straight to the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/app.h"
#include "common/popup_message.h"
#include "common/secret_values.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "net/json_record.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"
#include "support/testserver_control.h"

namespace {

// Runs the whole app against the test server and plays it from outside, by loading scenes,
// pressing buttons and stepping frames. SetUp fills the shared session before a scene is loaded,
// because the lobby's requests carry its id and token. From there control goes from the lobby's
// request to the listed rows or a seated reply, on to the table scene, and ends in the shared
// hand-off record. Checks are made on both sides: the engine's objects and the server's record of
// requests and events.
class LobbyServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    ASSERT_EQ(server_->post("/reset").status, 200);
    app_ = std::make_unique<app::App>(server_->app_settings());
    auto& session = engine().shared<Quorvanta::Manager>();
    session.Id = "77";
    session.Token = test_values::kUserToken;
    session.Wallet = "1000";
  }

  engine::Engine& engine() { return app_->engine(); }

  // Real network time passes between frames; the frames stay on the manual clock.
  bool frames_until(const std::function<bool()>& done) {
    // At most 500 rounds of up to 10 ms, about 5 s of network waiting. Each round also advances
    // the engine by one sixtieth of a second.
    for (int i = 0; i < 500 && !done(); ++i) {
      app_->net().run_until(done, std::chrono::milliseconds(10));
      engine().frame(1.0 / 60);
    }
    // Asks once more, so a condition met by the very last frame still counts.
    return done();
  }

  // An unreadable record gives -1, which cannot be mistaken for zero requests.
  int requests_to(const std::string& path) {
    auto record = net::json_tree(server_->get("/requests?path=" + path).body);
    return record.ok() ? static_cast<int>(record.value["requests"].size()) : -1;
  }

  // A missing object, a missing button and a refused press all give false, so the result of find
  // can be passed in unchecked.
  bool press(engine::GameObject* obj) {
    auto* button = obj ? obj->get_component<engine::Button>() : nullptr;
    return button && button->press();
  }

  std::optional<testing_support::TestServer> server_;
  std::unique_ptr<app::App> app_;
};

TEST_F(LobbyServerTest, PointLobbyListsTheServersTablesAndAJoinOpensTheTable) {
  const std::string path = "/api/rummy/get_table_master";
  engine().load_scene("Join_Table");
  // The seated check finds the player free.
  ASSERT_TRUE(frames_until([&] { return requests_to(path) == 1; }));
  engine().frame(1.0 / 60);

  // The player count has to be chosen before Play, because the listing request sends it as
  // no_of_players.
  ASSERT_TRUE(press(engine().find("Players6")));
  ASSERT_TRUE(press(engine().find("PlayButton")));
  auto* lobby = engine().find_component<Quorvanta::APIManager>();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(frames_until([&] { return !lobby->listofroom.empty(); }));
  // Has to stop the test on a mismatch, since the second row is used next.
  ASSERT_EQ(lobby->listofroom.size(), 3u);
  engine::GameObject* row = lobby->listofroom[1].get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->child(0)->get_component<engine::Text>()->text(), "0.50");
  EXPECT_EQ(row->child(1)->get_component<engine::Text>()->text(), "40.00");
  EXPECT_EQ(row->child(2)->get_component<engine::Text>()->text(), "6");

  auto record = net::json_tree(server_->get("/requests?path=" + path).body);
  ASSERT_TRUE(record.ok());
  // Index 0 is the seated check made when the scene loaded; the listing that followed is index 1.
  const auto& listing = record.value["requests"][1];
  // Two different tokens travel: the API token in the header and the user's own token as the last
  // form field.
  EXPECT_EQ(listing["headers"]["token"], test_values::kApiToken);
  // The explicit array keeps the pairs in order. A bare list of string pairs would be turned into
  // a JSON object, which has no field order to compare.
  EXPECT_EQ(listing["fields"], nlohmann::json::array({{"user_id", "77"},
                                                       {"no_of_players", "6"},
                                                       {"token", test_values::kUserToken}}));

  // Child 4 of the row is its join button. The values of this row, 6 players and 40.00, are the
  // ones expected in the hand-off record below.
  ASSERT_TRUE(press(row->child(4)));
  engine().frame(1.0 / 60);
  EXPECT_EQ(engine().active_scene_name(), "Rummy_13");
  const auto& rum = engine().shared<Quorvanta::RummyScriptable>();
  EXPECT_EQ(rum.no_of_players, "6");
  EXPECT_EQ(rum.boot_value, "40.00");

  // The table asks the game server for a seat with what the lobby handed over.
  nlohmann::json seat_requests;
  // The predicate also keeps the events it fetched, so the checks below read the same answer that
  // ended the wait.
  ASSERT_TRUE(frames_until([&] {
    auto events = net::json_tree(server_->get("/events?nsp=/rummy&event=get-table").body);
    if (!events.ok()) return false;
    seat_requests = events.value["events"];
    return !seat_requests.empty();
  }));
  const auto& seat = seat_requests[0]["args"][0];
  EXPECT_EQ(seat["no_of_players"], "6");
  EXPECT_EQ(seat["boot_value"], "40.00");
  EXPECT_EQ(seat["user_id"], "77");
}

TEST_F(LobbyServerTest, ScriptedSeatedReplyTakesThePlayerToTheTable) {
  // With nothing in the wallet, reaching the table cannot depend on the player's balance.
  engine().shared<Quorvanta::Manager>().Wallet = "0";
  // Each lobby fills its own record type, so a case brings a function that reads the right one
  // after the scene has changed.
  struct Case {
    const char* lobby;
    const char* path;
    const char* table_scene;
    std::function<std::pair<std::string, std::string>()> record;  // players, boot
  } cases[] = {
      {"Join_Table(Pool)", "/api/RummyPool/get_table_master", "Pool_Rummy",
       [&] {
         const auto& r = engine().shared<Quorvanta::PoolrummyData>();
         return std::pair{r.no_of_players, r.boot_value};
       }},
      {"Join_Table(Deal)", "/api/RummyDeal/get_table_master", "DealRummy",
       [&] {
         const auto& r = engine().shared<Quorvanta::DRummy_Data>();
         return std::pair{r.no_of_players, r.boot_value};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobby);
    // Code 205 with table data stands for a seated player. The user_id 77 matches the session set
    // up in the fixture, and "times":1 limits the script to one reply.
    const std::string script = std::string(R"({"path":")") + c.path +
                               R"(","times":1,"body":{"code":205,"message":"","no_of_players":"6",)"
                               R"("table_data":[{"user_id":"77","no_of_players":"6",)"
                               R"("boot_value":"50.00"}]}})";
    ASSERT_EQ(server_->post("/reply", script).status, 200);
    engine().load_scene(c.lobby);
    EXPECT_TRUE(frames_until([&] { return engine().active_scene_name() == c.table_scene; }));
    // Deals tables are always entered with two seats.
    const std::string players = std::string(c.table_scene) == "DealRummy" ? "2" : "6";
    EXPECT_EQ(c.record(), (std::pair<std::string, std::string>{players, "50.00"}));
  }
}

}  // namespace
