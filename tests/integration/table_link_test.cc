// The table scenes' link against the game tables of testserver/ over loopback: the seat request
// on polling and the upgrade, a dropped link that reconnects and asks again, a refused seat that
// leaves and goes home on the leave reply, Point's leave permission, and the socket gone from
// the server once the table is left.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/backend.h"
#include "common/popup_message.h"
#include "integration/table_wire.h"
#include "net/socketio_client.h"

namespace {

using namespace table_wire;
using rummy_table::TableConnection;

constexpr char kUserId[] = "9301";
constexpr char kToken[] = "table-wire-token";

class TableWire : public TableWireTest {
 protected:
  // A player the server knows, signed in on this client, asking for a two-seat table at 10.
  void sign_in(const std::string& wallet) { TableWireTest::sign_in({kUserId, kToken, "Wire", wallet}); }

  static json seat_record() {
    return {{"user_id", kUserId}, {"token", kToken}, {"no_of_players", "2"}, {"boot_value", "10"}};
  }
};

TEST_F(TableWire, SeatRequestGoesOutOnPollingAndTheLinkUpgrades) {
  sign_in("1000");
  open(kPoint);
  ASSERT_TRUE(run_until([&] { return seated(); })) << "no seat";
  const json record = events(kPoint.nsp, "get-table");
  ASSERT_EQ(record["events"].size(), 1u);
  EXPECT_EQ(record["events"][0]["args"], json::array({seat_record()}));
  ASSERT_EQ(record["connections"].size(), 1u);
  EXPECT_EQ(record["connections"][0]["transport"], "polling");
  ASSERT_FALSE(connection_->socketResponse.table_data.empty());
  EXPECT_FALSE(connection_->socketResponse.table_data[0].table_id.empty());

  EXPECT_TRUE(run_until([&] {
    const json c = clients(kPoint.nsp);
    return c.size() == 1 && c[0]["transport"] == "websocket";
  })) << clients(kPoint.nsp).dump();
  EXPECT_EQ(connection_text(), "");
}

TEST_F(TableWire, ADroppedLinkReconnectsAndAsksForTheSeatAgain) {
  sign_in("1000");
  open(kPool);
  ASSERT_TRUE(run_until([&] { return seated(); }));
  ASSERT_EQ(server_->post("/drop", json{{"nsp", kPool.nsp}}.dump()).status, 200);
  ASSERT_TRUE(run_until([&] { return connection_text() == "Disconnected"; }));
  // Forgotten before the reconnection (at least 0.5 s after the drop) can bring the next seat
  // reply: once the server has the second request, its reply may already be in.
  connection_->socketResponse = {};
  ASSERT_TRUE(run_until([&] { return seated() && count(kPool.nsp, "get-table") == 2; }, 10s));
  const json record = events(kPool.nsp, "get-table");
  EXPECT_EQ(record["events"][1]["args"], json::array({seat_record()}));
  EXPECT_NE(record["events"][0]["socketId"], record["events"][1]["socketId"]);
  EXPECT_EQ(connection_text(), "Disconnected") << "a later connect does not clear it";
}

class RefusedSeat : public TableWire, public ::testing::WithParamInterface<Table> {};

TEST_P(RefusedSeat, LeavesOneAndAHalfSecondsLaterAndGoesHomeOnlyOnTheLeaveReply) {
  const Table& t = GetParam();
  sign_in("5");  // less than the stake
  // The leave reply is held back, so that the table is seen waiting for it.
  ASSERT_EQ(server_->post("/game/faults", json{{"nsp", t.nsp}, {"event", "leave-table"},
                                               {"action", "delay"}, {"delayMs", 700}}.dump())
                .status,
            200);
  open(t);
  ASSERT_TRUE(run_until([&] { return connection_->socketResponse.code == 406; }));
  const std::string message = connection_->socketResponse.message;
  EXPECT_FALSE(message.empty());
  const auto& popups = app_->engine().shared<common::PopupMessages>();
  EXPECT_EQ(popups.visible(now()), std::vector<std::string>{message});
  // The engine time at which the refusal was handled, when its message went up: the loop above
  // may have run one more frame after the reply came in between two frames.
  ASSERT_FALSE(popups.recent().empty());
  const double refused_at = popups.recent().back().shown_at;

  ASSERT_TRUE(run_until([&] { return count(t.nsp, "leave-table") == 1; }));
  EXPECT_GE(now() - refused_at, 1.5 - 1e-6);
  EXPECT_LT(now() - refused_at, 2.5);
  EXPECT_EQ(events(t.nsp, "leave-table")["events"][0]["args"][0],
            (json{{"user_id", kUserId}, {"token", kToken}, {"no_of_players", nullptr},
                  {"boot_value", nullptr}}));
  EXPECT_EQ(scene(), t.scene) << "home only when the server answers";

  ASSERT_TRUE(run_until([&] { return scene() == rummy_table::kHomeScene; }));
  EXPECT_FALSE(connection_);
  // The server sees the client go; Point's table said it leaves once more on its way out.
  EXPECT_TRUE(run_until([&] { return clients(t.nsp).empty(); })) << clients(t.nsp).dump();
  EXPECT_EQ(count(t.nsp, "leave-table"), t.point ? 2u : 1u);
  EXPECT_EQ(server_->post("/emit", json{{"nsp", t.nsp}, {"event", "leave-table"},
                                        {"data", {{"code", 200}}}}.dump())
                .body,
            R"({"sent":0})");
}

INSTANTIATE_TEST_SUITE_P(AllTables, RefusedSeat, ::testing::Values(kPoint, kPool, kDeals),
                         variant_name);

TEST_F(TableWire, PointLeavesOnlyWithThePermissionAndClosesItsLink) {
  sign_in("1000");
  open(kPoint);
  ASSERT_TRUE(run_until([&] { return seated(); }));
  connection_->CALL_Leave_table();
  // A later emit on the same socket arrives after anything sent before it.
  connection_->socketResponse = {};
  connection_->API_CALL_get_table();
  ASSERT_TRUE(run_until([&] { return seated(); }));
  EXPECT_EQ(count(kPoint.nsp, "leave-table"), 0u) << "no leave request without the permission";

  connection_->leave();
  ASSERT_TRUE(run_until([&] { return scene() == rummy_table::kHomeScene; }));
  EXPECT_TRUE(run_until([&] { return clients(kPoint.nsp).empty(); })) << clients(kPoint.nsp).dump();
  const json record = events(kPoint.nsp, "leave-table");
  EXPECT_EQ(record["events"].size(), 2u) << "the leave, and the one sent as the table goes";
  ASSERT_EQ(record["connections"].size(), 1u);
  EXPECT_EQ(record["connections"][0]["connected"], false);
  // The server no longer has the player at a table.
  const json tables = json::parse(server_->get("/game/tables").body, nullptr, false);
  for (const json& table : tables["tables"])
    for (const json& seat : table["seats"])
      EXPECT_FALSE(seat.is_object() && seat["user_id"] == kUserId) << table.dump();
}

// The table's own way out: Point sends the leave as its scene closes (the connection is
// disabled, then its link closed in the same call); at Pool and Deals the leave control is
// pressed and the scene closes in the same frame. Either way the server must hear the leave
// before the socket goes, and free the seat, on the WebSocket and on polling.
class LeaveAsTheSceneCloses : public TableWire,
                              public ::testing::WithParamInterface<std::tuple<Table, bool>> {};

TEST_P(LeaveAsTheSceneCloses, ReachesTheServerAndFreesTheSeat) {
  const auto& [t, websocket] = GetParam();
  sign_in("1000");
  if (!websocket) {
    app_->engine().shared<common::Backend>().make_socket = [this](const std::string& nsp) {
      net::SocketIoOptions options;
      options.upgrade = false;
      return net::make_own_socket(app_->net(), server_->url(), nsp, options);
    };
  }
  open(t);
  ASSERT_TRUE(run_until([&] { return seated(); }));
  const std::string transport = websocket ? "websocket" : "polling";
  ASSERT_TRUE(run_until([&] {
    const json c = clients(t.nsp);
    return c.size() == 1 && c[0]["transport"] == transport;
  })) << clients(t.nsp).dump();
  run_for(0.1);  // nothing of the seat request left in flight

  if (!t.point) connection_->leave();
  app_->engine().load_scene(rummy_table::kHomeScene);
  frame();
  ASSERT_TRUE(run_until([&] { return clients(t.nsp).empty(); })) << clients(t.nsp).dump();
  EXPECT_EQ(count(t.nsp, "leave-table"), 1u);
  const json record = events(t.nsp, "leave-table");
  ASSERT_EQ(record["connections"].size(), 1u);
  EXPECT_EQ(record["connections"][0].value("reason", ""), "client namespace disconnect");
  const json tables = json::parse(server_->get("/game/tables").body, nullptr, false);
  for (const json& table : tables["tables"])
    for (const json& seat : table["seats"])
      EXPECT_FALSE(seat.is_object() && seat["user_id"] == kUserId) << table.dump();
}

INSTANTIATE_TEST_SUITE_P(
    AllTables, LeaveAsTheSceneCloses,
    ::testing::Combine(::testing::Values(kPoint, kPool, kDeals), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Table, bool>>& p) {
      return variant_name(::testing::TestParamInfo<Table>(std::get<0>(p.param), p.index)) +
             (std::get<1>(p.param) ? "WebSocket" : "Polling");
    });

}  // namespace
