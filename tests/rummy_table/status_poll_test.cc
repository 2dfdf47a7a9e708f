// The status poll on a scripted socket and a scripted REST API: the request on each "trigger",
// the reply read field by field, the turn flags (Point's deferral, and a stale reply never
// handing back a turn), "my-card" once per game, the seats, badges, draw flights, the open
// pile, and the "not on the table" reply of each variant.

#include <gtest/gtest.h>

#include "common/log_scan.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "rummy_table/chaal_slider.h"
#include "rummy_table/seat_layout.h"
#include "rummy_table/status_reader.h"
#include "support/test_pictures.h"
#include "status_replies.h"
#include "table_fixture.h"

namespace rummy_table::testing {
namespace {

using nlohmann::json;
using rummy_hand::RummyVariant;

class StatusPoll : public TableFixture, public ::testing::WithParamInterface<RummyVariant> {
 protected:
  void SetUp() override {
    engine.register_scene(kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    engine.shared<Quorvanta::Manager>().TokenLogIn = "api-access";
    open_table(GetParam());
    seat();
  }
  bool is_point() const { return GetParam() == RummyVariant::kPoint; }
  // One "trigger" answered with `reply`; the reply is applied on the frame after the request.
  void poll(const json& reply, const std::string& trigger = "call_status") {
    http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(reply.dump()));
    server().deliver_event("trigger", trigger);
    run_frames(3);
  }
  ChaalSlider& slider(int seat) { return *table().profiles[seat]->get_component<ChaalSlider>(); }
  std::string seat_text(int seat, std::size_t child) {
    return table().profiles[seat]->child(0)->child(0)->child(child)->get_component<engine::Text>()->text();
  }
  engine::GameObject& pile() { return *engine.find("Discard_Area"); }
};

TEST_P(StatusPoll, RequestOnEveryTriggerOnceASeatIsKnown) {
  poll(running(), "call_status");
  poll(running(), "6001");
  poll(running(), "next-game");
  const auto sent = http->requests_to(status_path(GetParam()));
  ASSERT_EQ(sent.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> first = {
      {"user_id", "77"}, {"table_id", "12"}, {"game_id", ""}, {"token", kUserToken}};
  ASSERT_EQ(sent[0].fields.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(sent[0].fields[i].name, first[i].first);
    EXPECT_EQ(sent[0].fields[i].value, first[i].second);
  }
  bool header = false;
  for (const auto& h : sent[0].headers) header |= h.name == "Token" && h.value == "api-access";
  EXPECT_TRUE(header);
  // A trigger's id becomes the game id; the reply's game id then replaces it.
  EXPECT_EQ(sent[1].fields[2].value, "6001");
  EXPECT_EQ(sent[2].fields[2].value, "next-game");
  EXPECT_EQ(table().gameID, "5012");
}

TEST_P(StatusPoll, NoRequestBeforeTheSeatReply) {
  open_table(GetParam());  // a fresh table, no "get-table" reply yet
  server().deliver_connect();
  server().deliver_event("trigger", "call_status");
  run_frames(3);
  EXPECT_TRUE(http->requests_to(status_path(GetParam())).empty());
}

TEST_P(StatusPoll, OwnTurnFlagsAfterHalfASecondAtPointAtOnceElsewhere) {
  json mine = running();
  mine["chaal"] = "77";
  gm().getcard = false;
  http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(mine.dump()));
  server().deliver_event("trigger", "call_status");
  run_frames(2);  // request, then the reply applied
  EXPECT_TRUE(slider(0).ischaal);
  EXPECT_FALSE(slider(1).ischaal);
  if (is_point()) {
    run_for(0.45);
    EXPECT_FALSE(gm().ischaal);
    EXPECT_FALSE(gm().getcard);
    run_for(0.05);
  }
  EXPECT_TRUE(gm().ischaal);
  EXPECT_TRUE(gm().getcard);

  // Another player's turn clears only the turn flag.
  poll(running());
  EXPECT_FALSE(gm().ischaal);
  EXPECT_TRUE(gm().getcard);
  EXPECT_TRUE(slider(1).ischaal);
}

// The "trigger"s sent while the link is down are lost: the table state is asked for again
// once the seat is back after a reconnection, so a turn that passed on meanwhile is seen.
TEST_P(StatusPoll, AReconnectionAsksForTheTableStateOnceTheSeatIsBack) {
  const auto requests = [&] { return http->requests_to(status_path(GetParam())).size(); };
  json mine = running();
  mine["chaal"] = "77";
  poll(mine);
  run_for(0.6);
  ASSERT_TRUE(gm().ischaal);
  const std::size_t before = requests();

  server().deliver_disconnect();
  run_frames(1);
  server().deliver_connect("sid-2");
  run_frames(3);
  EXPECT_EQ(requests(), before) << "nothing to ask before the seat is back";
  http->reply_once(status_path(GetParam()), net::FakeHttpClient::success(running().dump()));
  server().deliver_event("get-table", "{\"code\":");
  run_frames(3);
  EXPECT_EQ(requests(), before) << "an unreadable seat reply names no table";
  server().deliver_event("get-table", R"({"code":200,"message":"ok","table_data":[{"table_id":"12"}]})");
  run_frames(3);
  ASSERT_EQ(requests(), before + 1);
  EXPECT_EQ(http->requests_to(status_path(GetParam())).back().fields[1].value, "12");
  EXPECT_FALSE(gm().ischaal) << "the turn that passed on while the link was down";
  EXPECT_TRUE(slider(1).ischaal);

  // Another seat reply on the same link is no reconnection.
  server().deliver_event("get-table", R"({"code":200,"message":"ok","table_data":[{"table_id":"12"}]})");
  run_frames(3);
  EXPECT_EQ(requests(), before + 1);
}

TEST_P(StatusPoll, DealtCardsAreAskedForOncePerGame) {
  json waiting = running();
  waiting["game_status"] = 0;
  poll(waiting);
  EXPECT_EQ(count_of("my-card"), 0u);
  for (int i = 0; i < 3; ++i) poll(running());
  ASSERT_EQ(count_of("my-card"), 1u);
  EXPECT_EQ(last("my-card")["gameid"], "5012");
  // One player left in the game: nothing of the game is applied.
  table().gamestarted = false;  // as the new-game reset leaves it
  json alone = running();
  alone["game_users"] = json::array({{{"user_id", "77"}}});
  poll(alone);
  EXPECT_EQ(count_of("my-card"), 1u);
  poll(running());
  EXPECT_EQ(count_of("my-card"), 2u);
}

TEST_P(StatusPoll, OneMistypedFieldCostsOnlyThatField) {
  json reply = running();
  reply["active_game_id"] = 5013;   // a number where the state keeps text
  reply["round"] = "second";        // text where it keeps a number
  reply["chaal"] = 77;
  poll(reply);
  ASSERT_EQ(table().gameDataList.size(), 1u);
  const CachetaGameData& state = table().gameDataList[0];
  EXPECT_EQ(state.active_game_id, "5013");
  EXPECT_EQ(state.round, 0);
  EXPECT_EQ(state.chaal, "77");
  EXPECT_EQ(state.table_users.size(), 2u);
  EXPECT_EQ(state.joker, "RSA");
  // The game-over view reads the same ids as numbers.
  const auto final_view = read_each_field<RootObject2>(reply.dump());
  ASSERT_TRUE(final_view);
  EXPECT_EQ(final_view->active_game_id, 5013);
  EXPECT_FALSE(read_each_field<RootObject2>("[1,2]"));
}

TEST_P(StatusPoll, SeatsPutThePlayerFirstAndShowCoinsAndEmptyPlaces) {
  json reply = running();
  reply["table_users"] = {seat_of("88", "A", "12500"), seat_of("0"), seat_of("77", "Asha", "1500"),
                          seat_of("91", "C", "999")};
  poll(reply);
  EXPECT_EQ(seat_text(0, 1), "Asha");
  EXPECT_EQ(seat_text(0, 0), "1.5k");
  EXPECT_EQ(seat_text(1, 1), "A");
  EXPECT_EQ(seat_text(1, 0), "12.5k");
  EXPECT_EQ(seat_text(3, 1), "C");
  EXPECT_EQ(seat_text(3, 0), "999");
  EXPECT_FALSE(table().profiles[2]->child(0)->active_self());
  EXPECT_TRUE(table().profiles[2]->child(1)->active_self());
  EXPECT_FALSE(slider(2).enabled());
  EXPECT_EQ(slider(3).id, "91");
  EXPECT_EQ(table().placementdata.front().user_id, "77");
  EXPECT_EQ(engine.active_scene_name(), scene_of(GetParam()));

  // More places than seats: the extra ones are not shown, nothing is read past the seats.
  json crowded = running();
  for (int i = 0; i < 8; ++i) crowded["table_users"].push_back(seat_of(std::to_string(100 + i), "X"));
  poll(crowded);
  EXPECT_EQ(slider(5).id, "103");
}

TEST_P(StatusPoll, SeatPicturesAreFetchedByNameAndASeatWithoutOneAsksForNothing) {
  http->reply("/data/post/ravi.png",
              net::FakeHttpClient::success(test_pictures::png(3, 3, {9, 9, 9})));
  json reply = running();
  reply["table_users"] = {seat_of("77", "Asha"), seat_of("88", "Ravi"), seat_of("91", "C")};
  reply["table_users"][1]["profile_pic"] = "ravi.png";
  reply["table_users"][2]["profile_pic"] = "../x.png";
  const std::size_t mark = test_log::capture().lines().size();
  poll(reply);
  poll(reply);

  // Every reply fetches the named picture again; the empty name is no picture at all.
  std::size_t pictures = 0;
  for (const auto& r : http->requests()) pictures += r.path.starts_with("/data/post/");
  EXPECT_EQ(http->requests_to("/data/post/ravi.png").size(), 2u);
  EXPECT_EQ(pictures, 2u);
  const auto* ravi = seat::component_at<engine::Image>(table().profiles[1].get(), seat::kPicture);
  ASSERT_TRUE(ravi && ravi->sprite());
  EXPECT_EQ(ravi->sprite()->rect.width, 3);

  // Only the refused name is logged, once per reply; no bare "Error: " for the empty one.
  std::size_t refused = 0;
  for (const std::string& line : test_log::lines_since(mark)) {
    refused += line.find("not fetched") != std::string::npos;
    EXPECT_FALSE(line.ends_with("Error: ")) << line;
  }
  EXPECT_EQ(refused, 2u);
}

TEST_P(StatusPoll, WithoutTheOwnSeatPointAndDealsGoHome) {
  json reply = running();
  reply["table_users"] = {seat_of("88", "A"), seat_of("91", "B")};
  poll(reply);
  run_frames(1);
  if (GetParam() == RummyVariant::kPool) {
    EXPECT_EQ(engine.active_scene_name(), "Pool_Rummy");
    EXPECT_EQ(slider(0).id, "88");
  } else {
    EXPECT_EQ(engine.active_scene_name(), kHomeScene);
  }
}

TEST_P(StatusPoll, BadgesShowWhoDroppedAndWhoIsInTheGame) {
  json reply = running();
  reply["table_users"].push_back(seat_of("91", "Late"));
  reply["game_users"] = {{{"user_id", "88"}, {"packed", "1"}}, {{"user_id", "77"}, {"packed", "0"}}};
  poll(reply);
  auto badge = [&](int seat, int child) { return table().profiles[seat]->child(0)->child(child)->active_self(); };
  EXPECT_TRUE(badge(1, 4)) << "dropped";
  EXPECT_FALSE(badge(0, 4));
  EXPECT_FALSE(badge(0, 3));
  EXPECT_FALSE(badge(1, 3));
  EXPECT_TRUE(badge(2, 3)) << "not in the game: still waiting";
  EXPECT_TRUE(table().iamagameuser);
}

TEST_P(StatusPoll, AnOpponentsDrawFliesOnceFromWhereItWasTaken) {
  poll(running());
  slider(0).start = true;
  auto flights_under = [&](const char* holder) {
    engine::GameObject* at = engine.find(holder);
    std::size_t n = 0;
    for (std::size_t i = 0; i < at->child_count(); ++i)
      n += at->child(i)->name() == "BackCard(Clone)" && !at->child(i)->is_destroying();
    return n;
  };
  json drew = running();
  drew["last_card"] = {{"user_id", "88"}, {"is_drop_card", "0"}, {"isDeleted", "0"}};
  poll(drew);
  EXPECT_EQ(flights_under("placeholderCard"), 1u);
  poll(drew);  // the same drawer again: shown already
  run_for(0.6);
  EXPECT_EQ(flights_under("placeholderCard"), 0u) << "the flight ends and its card goes";
  EXPECT_EQ(table().currentchaalid, "88");

  drew["last_card"] = {{"user_id", "77"}, {"is_drop_card", "1"}, {"isDeleted", "0"}};
  poll(drew);  // the player's own draw: no flight
  drew["last_card"] = {{"user_id", "88"}, {"is_drop_card", "1"}, {"isDeleted", "0"}};
  poll(drew);
  EXPECT_EQ(flights_under("Discard_Area"), 1u) << "the pile's redraw keeps the flight";
  EXPECT_EQ(pile().child(1)->name(), "bl9(Clone)");
}

TEST_P(StatusPoll, TheOpenPileShowsTheTopCardAndRecordsEachNewOne) {
  poll(running());
  EXPECT_EQ(table().cardsdropped, std::vector<std::string>{"BL9"});
  ASSERT_EQ(pile().child_count(), 2u);
  EXPECT_EQ(pile().child(0)->name(), "Glow");
  engine::GameObject& top = *pile().child(1);
  EXPECT_EQ(top.name(), "bl9(Clone)");
  EXPECT_EQ(top.local_scale(), (engine::Vec3{1.5f, 1.2f, 0}));
  EXPECT_FALSE(top.get_component<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(top.get_component<engine::SpriteRenderer>()->sorting_order(), 19);
  EXPECT_TRUE(table().rummymanager->active_self()) << "the first top card starts the deal";

  poll(running());  // the same card: nothing new
  EXPECT_EQ(table().cardsdropped.size(), 1u);
  json next = running();
  next["drop_card"] = {{{"card", "RP4"}}, {{"card", "BL9"}}};
  gm().placeholderclicked = true;  // just tapped the closed deck: the pile is left as it is
  poll(next);
  EXPECT_EQ(table().cardsdropped.size(), 1u);
  gm().placeholderclicked = false;
  poll(next);
  EXPECT_EQ(table().cardsdropped, (std::vector<std::string>{"BL9", "RP4"}));
  EXPECT_EQ(pile().child(1)->name(), "rp4(Clone)");

  next["drop_card"] = {{{"card", "ZZ1"}}};  // no such card: the pile stays empty
  poll(next);
  EXPECT_EQ(pile().child_count(), 1u);
  next["drop_card"] = json::array();
  poll(next);
  EXPECT_EQ(table().cardsdropped.size(), 3u);
}

TEST_P(StatusPoll, NotOnTheTableStartsLeavingInEachVariant) {
  poll(running());
  json gone = {{"code", 403}, {"message", "You are not on the table"}, {"game_status", 0},
               {"table_users", {seat_of("77", "Asha")}}};
  poll(gone);
  EXPECT_EQ(count_of("leave-table"), 1u);
  EXPECT_EQ(engine.active_scene_name(), scene_of(GetParam())) << "home on the leave reply";
  ASSERT_EQ(table().gameDataList.size(), 1u);
  // Point keeps its last state; Pool and Deals apply the reply as a state all the same.
  EXPECT_EQ(table().gameDataList[0].active_game_id, is_point() ? "5012" : "");
  EXPECT_EQ(table().gameDataList[0].code, is_point() ? 200 : 403);
}

TEST_P(StatusPoll, AFailedTransferChangesNothing) {
  poll(running());
  http->reply_once(status_path(GetParam()),
                   net::FakeHttpClient::failure(net::HttpOutcome::kProtocolError, 500, "{}"));
  json later = running();
  later["chaal"] = "77";
  server().deliver_event("trigger", "call_status");
  run_for(1);
  EXPECT_EQ(table().gameDataList[0].chaal, "88");
  EXPECT_FALSE(gm().ischaal);
}

INSTANTIATE_TEST_SUITE_P(AllTables, StatusPoll, ::testing::ValuesIn(kAllTables), variant_test_name);

// Only Point defers the own turn's flags.
class PointStatusPoll : public StatusPoll {};

TEST_P(PointStatusPoll, AStaleReplyNeverHandsBackATurnThatMovedOn) {
  json mine = running();
  mine["chaal"] = "77";
  poll(mine);
  poll(running());  // within the 0.5 s: the turn moved on
  run_for(1);
  EXPECT_FALSE(gm().ischaal);
  EXPECT_FALSE(gm().getcard);
}

INSTANTIATE_TEST_SUITE_P(Point, PointStatusPoll, ::testing::Values(RummyVariant::kPoint),
                         variant_test_name);

}  // namespace
}  // namespace rummy_table::testing
