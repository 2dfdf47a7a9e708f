// The table status poll against testserver/ over loopback: the game server's "trigger" leads to
// the status request with its fields and header, the reply lays out the seats, two replies
// whose transfers end in the other order (scripted, and the game server's own held back) leave
// the table in the state of the later one, and a 403 reply in each variant leaves the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/backend.h"
#include "common/popup_message.h"
#include "integration/table_wire.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_table/chaal_slider.h"
#include "session_lobby/internet_check.h"

namespace {

using namespace table_wire;
using rummy_table::TableConnection;

constexpr char kUserId[] = "9302";
constexpr char kToken[] = "table-status-token";
constexpr char kAccess[] = "status-access-token";
constexpr char kPath[] = "/api/rummy/status";

class TableStatusWire : public TableWireTest {
 protected:
  void SetUp() override {
    TableWireTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sign_in({kUserId, kToken, "Status", "2500"});
    app_->engine().shared<Quorvanta::Manager>().TokenLogIn = kAccess;
  }

  void open_point_table() { open(kPoint); }
  json requests() { return TableWireTest::requests(kPath); }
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


TEST_F(TableStatusWire, TheGameServersRepliesApplyInTheOrderTheirTransfersEnd) {
  // The table deals 2 s after the player sits; the player's turn then lasts long enough.
  ASSERT_EQ(control_post("/game/settings", {{"seed", 11}, {"thinkMs", 0}, {"timerSpeed", 10},
                                            {"startSeconds", 20}, {"turnSeconds", 1000}}),
            200);
  open_point_table();
  ASSERT_TRUE(run_until([&] { return state() && state()->table_users.size() == 2; }));
  run_until([] { return false; }, 200ms);  // the seat's own trigger is answered
  ASSERT_EQ(state()->game_status, 0);
  const std::size_t before = requests().size();

  // A poll while the table waits, held back by the server for 4 s; meanwhile the deal.
  ASSERT_EQ(control_post("/game/status-delays", {{"delays", {4000}}, {"path", kPath}}), 200);
  ASSERT_EQ(control_post("/emit", {{"nsp", kPoint.nsp}, {"event", "trigger"},
                                   {"data", "call_status"}}),
            200);
  ASSERT_TRUE(run_until([&] { return requests().size() == before + 1; }));
  const auto held_at = std::chrono::steady_clock::now();
  ASSERT_TRUE(run_until([&] { return state()->game_status == 1; })) << "no deal";
  const std::string game = state()->active_game_id;
  EXPECT_FALSE(game.empty());
  EXPECT_EQ(state()->chaal, kUserId);
  EXPECT_EQ(connection_->gameID, game);

  // The held reply ends last and is the state: the table as it was before the deal. No
  // time-out cut the transfer short and nothing was asked again.
  ASSERT_TRUE(run_until([&] { return state()->game_status == 0; }, 8s)) << "the held reply";
  EXPECT_GE(std::chrono::steady_clock::now() - held_at, 3900ms);
  EXPECT_EQ(state()->active_game_id, "");
  EXPECT_EQ(state()->chaal, "0");
  EXPECT_EQ(connection_->gameID, game) << "an empty game id does not replace it";
  EXPECT_TRUE(connection_->join->game_object().active_self()) << "the waiting banner again";
  run_until([] { return false; }, 300ms);
  EXPECT_EQ(state()->game_status, 0);
  EXPECT_EQ(count(kPoint.nsp, "my-card"), 1u);
  EXPECT_EQ(server_table()["status"], 1) << "the server's table still runs";
}

// A player whose seat went elsewhere (another device left the table) is told 403 by the next
// status reply: the time-out message, the leave request, and home (Point and Pool on the leave
// reply; Deals at once, as the reply's table has no seat of the player's).
class NotOnTable : public TableWireTest, public ::testing::WithParamInterface<Table> {};

TEST_P(NotOnTable, TheStatusReplyLeavesTheTableWithTheTimeOutMessage) {
  const Table& t = GetParam();
  engine::Engine& e = app_->engine();
  engine::GameObject& kept = e.create_object("InternetCheck");
  kept.add_component<Quorvanta::InternetCheck>();
  e.dont_destroy_on_load(kept);
  sign_in({"9303", "not-on-table-token", "Gone", "1000"});
  open(t);
  ASSERT_TRUE(run_until([&] { return state() && state()->table_users.size() == 2; }));
  run_until([] { return false; }, 200ms);
  const rummy_table::CachetaGameData seated_state = *state();

  // The same player leaves from a second link.
  std::unique_ptr<net::SocketIo> other = common::open_socket(e, t.nsp);
  ASSERT_TRUE(other);
  other->open();
  ASSERT_TRUE(run_until([&] { return other->connected(); }));
  other->emit("leave-table", {{"user_id", "9303"}, {"token", "not-on-table-token"},
                              {"no_of_players", nullptr}, {"boot_value", nullptr}});
  ASSERT_TRUE(run_until([&] { return count(t.nsp, "leave-table") == 1; }));
  other->close();
  run_until([] { return false; }, 100ms);
  EXPECT_EQ(scene(), t.scene);
  // The table's own leave reply is held back, so that the table is seen before it goes.
  ASSERT_EQ(control_post("/game/faults", {{"nsp", t.nsp}, {"event", "leave-table"},
                                          {"action", "delay"}, {"delayMs", 700}}),
            200);
  ASSERT_EQ(control_post("/emit", {{"nsp", t.nsp}, {"event", "trigger"}, {"data", "call_status"}}),
            200);

  const bool deals = std::string(t.variant) == "deal";
  if (deals) {
    // Deals reads the reply as a table without its seat and goes home at once; the leave
    // request still goes out.
    ASSERT_TRUE(run_until([&] { return scene() == rummy_table::kHomeScene; })) << "not home";
    EXPECT_TRUE(run_until([&] { return count(t.nsp, "leave-table") == 2; })) << "no leave request";
  } else {
    ASSERT_TRUE(run_until([&] { return count(t.nsp, "leave-table") == 2; })) << "no leave request";
    EXPECT_EQ(scene(), t.scene) << "home only on the leave reply";
    ASSERT_NE(state(), nullptr);
    if (t.point) {
      // Point keeps the state it had; the leave permission was granted.
      EXPECT_EQ(state()->table_users.size(), seated_state.table_users.size());
      auto* point = dynamic_cast<rummy_table::CachetaConnection*>(connection_.get());
      ASSERT_NE(point, nullptr);
      EXPECT_TRUE(point->isexitonplaying());
    } else {
      // Pool holds the 403 reply's view as the state.
      EXPECT_EQ(state()->code, 403);
      EXPECT_TRUE(state()->table_users.empty());
    }
  }
  ASSERT_TRUE(run_until([&] { return scene() == rummy_table::kHomeScene; })) << "not home";
  run_until([] { return false; }, 100ms);
  EXPECT_EQ(e.shared<common::PopupMessages>().visible(now()),
            std::vector<std::string>{Quorvanta::InternetCheck::kTimedOutMessage});
  // Point's table leaves once more as it goes.
  EXPECT_TRUE(run_until([&] { return count(t.nsp, "leave-table") == (t.point ? 3u : 2u); }));
  EXPECT_EQ(requests(t.status_path).back()["fields"][0], json::array({"user_id", "9303"}));
}

INSTANTIATE_TEST_SUITE_P(AllTables, NotOnTable, ::testing::Values(kPoint, kPool, kDeals),
                         variant_name);

}  // namespace
