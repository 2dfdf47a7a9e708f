// The table connection on a scripted socket: set-up, the seat request on every connect, the
// disconnect label, the leave paths with Point's permission, the link dropped with the table,
// and the table's small controls.

#include <gtest/gtest.h>

#include "session_lobby/new_audio_manager.h"
#include "engine/ui_toggle.h"
#include "rummy_table/chaal_slider.h"
#include "table_fixture.h"

namespace rummy_table::testing {
namespace {

using rummy_hand::RummyVariant;

// Point breaks out of the switch to the final return, so every variant is named without a default
// and the function still returns on every path.
const char* namespace_of(RummyVariant v) {
  switch (v) {
    case RummyVariant::kPool:
      return kPoolNamespace;
    case RummyVariant::kDeals:
      return kDealsNamespace;
    case RummyVariant::kPoint:
      break;
  }
  return kPointNamespace;
}

// Runs each test once per variant. SetUp opens the table but delivers no connect, so a test
// decides itself when the link comes up: through deliver_connect, or through seat() where it needs
// a seated player.
class TableLink : public TableFixture, public ::testing::WithParamInterface<RummyVariant> {
 protected:
  void SetUp() override {
    // The home scene has an empty builder: the tests only compare the active scene's name, so
    // going home needs a scene to land in but nothing inside it.
    engine.register_scene(kHomeScene, [](engine::Engine&, engine::GameObject&) {});
    open_table(GetParam());
  }
  bool is_point() const { return GetParam() == RummyVariant::kPoint; }
  std::string connection_text() {
    return table().connectiontext ? table().connectiontext->text() : "<none>";
  }
  // Compared as a whole JSON object, so a missing, extra or differently typed field fails the
  // test; the numbers travel as text.
  nlohmann::json seat_record() const {
    return {{"user_id", "77"}, {"token", kUserToken}, {"no_of_players", "6"}, {"boot_value", "100"}};
  }
  // Has the same four keys as the seat request, but the last two are JSON null. A null value is
  // not equal to an absent key, so the keys have to be sent.
  nlohmann::json leave_record() const {
    return {{"user_id", "77"}, {"token", kUserToken}, {"no_of_players", nullptr},
            {"boot_value", nullptr}};
  }
};

TEST_P(TableLink, EveryConnectAsksForTheSeat) {
  EXPECT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->nsp, namespace_of(GetParam()));
  EXPECT_EQ(server().open_calls(), 1);
  EXPECT_TRUE(server().emits().empty()) << "nothing goes out before the connect";

  server().deliver_connect("sid-1");
  run_frames(1);
  // ASSERT rather than EXPECT, because the next lines index into emits() and must not run on an
  // empty list.
  ASSERT_EQ(emitted(), std::vector<std::string>{"get-table"});
  EXPECT_EQ(server().emits()[0].object, seat_record());
  EXPECT_TRUE(server().emits()[0].while_connected);

  // A dropped link says so, and keeps saying it after the reconnection asks again.
  server().deliver_disconnect("transport close");
  run_frames(1);
  EXPECT_EQ(connection_text(), "Disconnected");
  EXPECT_FALSE(table().ControllerDetail.IsConnection);
  server().deliver_connect("sid-2");
  run_frames(1);
  ASSERT_EQ(emitted(), (std::vector<std::string>{"get-table", "get-table"}));
  EXPECT_EQ(server().emits()[1].object, seat_record());
  EXPECT_EQ(connection_text(), "Disconnected");
}

TEST_P(TableLink, ConnectErrorCountsAsADisconnectAtPointOnly) {
  // The error comes before any connect, so the label can only have been set by the error itself.
  server().deliver_connect_error("timeout");
  run_frames(1);
  EXPECT_EQ(connection_text(), is_point() ? "Disconnected" : "");
}

TEST_P(TableLink, ARefusedSeatLeavesOneAndAHalfSecondsLaterAndGoesHomeOnTheLeaveReply) {
  server().deliver_connect();
  run_frames(1);
  server().deliver_event("get-table",
                         R"({"code":406,"message":"Insufficent Balance. please add the fund....."})");
  run_frames(1);
  ASSERT_FALSE(table().rummymanager->active_self()) << "no cards yet: the hand is switched off";
  EXPECT_EQ(popups(), std::vector<std::string>{"Insufficent Balance. please add the fund....."});
  EXPECT_EQ(table().socketResponse.code, 406);
  // Brackets the delay: at about 1.4 s after the refusal nothing has been sent, at about 1.6 s
  // exactly one request has.
  run_for(1.4);
  EXPECT_EQ(count_of("leave-table"), 0u);
  run_for(0.2);
  ASSERT_EQ(count_of("leave-table"), 1u);
  EXPECT_EQ(last("leave-table"), leave_record());

  // Home only when the server answers.
  run_for(2);
  EXPECT_EQ(engine.active_scene_name(), scene_of(GetParam()));
  // Taken before the leave reply changes the scene, so the checks at the end can still read this
  // link's close count and dropped flag once the table is gone.
  std::shared_ptr<OpenedLink> link = links.back();
  server().deliver_event("leave-table", R"({"code":200,"message":"left","table_data":[]})");
  run_frames(2);
  EXPECT_EQ(engine.active_scene_name(), kHomeScene);
  // Point's table asks once more as it goes; every table lets go of its link.
  EXPECT_EQ(count_of("leave-table"), is_point() ? 2u : 1u);
  // Exactly one close, although the link ends as part of a scene change.
  EXPECT_EQ(link->fake->close_calls(), 1);
  EXPECT_TRUE(link->dropped);
}

// The code is the text "406" where the refusal test sends the number 406. This reply is dropped as
// a whole, unlike a status reply, where a mistyped field costs only itself. The 2 s run outlasts
// the 1.5 s leave delay, so a leave that was merely scheduled would show up.
TEST_P(TableLink, AnUnreadableSeatReplyChangesNothing) {
  server().deliver_connect();
  run_frames(1);
  server().deliver_event("get-table", R"({"code":"406"})");
  run_for(2);
  EXPECT_EQ(count_of("leave-table"), 0u);
  EXPECT_TRUE(popups().empty());
}

// At Point, CALL_Leave_table sends nothing until leave() has been called, and leave() sends a
// request of its own. The count after the three calls therefore goes 0, 1, 2 at Point and 1, 2, 3
// at Pool and Deals.
TEST_P(TableLink, PointSendsTheLeaveRequestOnlyWithThePermission) {
  server().deliver_connect();
  run_frames(1);
  table().CALL_Leave_table();
  EXPECT_EQ(count_of("leave-table"), is_point() ? 0u : 1u);
  table().leave();
  EXPECT_EQ(count_of("leave-table"), is_point() ? 1u : 2u);
  // Granted once, it stays.
  table().CALL_Leave_table();
  EXPECT_EQ(count_of("leave-table"), is_point() ? 2u : 3u);
  EXPECT_EQ(last("leave-table"), leave_record());
}

TEST_P(TableLink, AnUnreadableLeaveReplyKeepsTheScene) {
  seat();
  server().deliver_event("leave-table", "not json");
  run_frames(2);
  EXPECT_EQ(engine.active_scene_name(), scene_of(GetParam()));
  EXPECT_TRUE(table().socketResponse.table_data.empty());
}

TEST_P(TableLink, DisablingTheTableClosesAndSilencesItsLink) {
  seat();
  std::shared_ptr<OpenedLink> first = links.back();
  // No frame runs before the next checks, so the leave request and the close must both happen
  // inside set_active. Letting go of the link may take one more frame.
  engine.find("Manager")->set_active(false);
  // Point says it leaves; then the link is closed and let go.
  EXPECT_EQ(count_of("leave-table"), is_point() ? 1u : 0u);
  // The leave request must be the last thing sent on the link, since nothing can follow the close.
  if (is_point()) {
    EXPECT_EQ(server().emits().back().event, "leave-table");
  }
  EXPECT_EQ(first->fake->close_calls(), 1);
  run_frames(1);
  EXPECT_TRUE(first->dropped);

  // Events still arriving on it reach nothing.
  first->fake->deliver_event("rummy_timer", "25");
  // On a live link this reply would load the home scene, and the timer event above would set
  // chaaltimer to 25.
  first->fake->deliver_event("leave-table", R"({"code":200})");
  first->fake->deliver_connect("late");
  run_frames(2);
  EXPECT_EQ(table().chaaltimer, 0);
  EXPECT_EQ(engine.active_scene_name(), scene_of(GetParam()));
  EXPECT_EQ(count_of("get-table"), 1u) << "an old link never asks for the seat again";

  // Enabled again: a new link, and only the new one speaks for the table.
  engine.find_any("Manager")->set_active(true);
  ASSERT_EQ(links.size(), 2u);
  server().deliver_connect("sid-new");
  first->fake->deliver_connect("old-again");
  run_frames(1);
  EXPECT_EQ(emitted(), std::vector<std::string>{"get-table"});
  // At Point the old link's last message is still the leave request from the disable, so its late
  // connect added no seat request.
  EXPECT_EQ(first->fake->emits().back().event, is_point() ? "leave-table" : "get-table");
}

TEST_P(TableLink, TimerTriggerAndStartGame) {
  seat();
  server().deliver_event("rummy_timer", "25");
  run_frames(1);
  EXPECT_EQ(table().sockettimertext->text(), "socket timer: 25");
  EXPECT_EQ(table().chaaltimer, 25);
  EXPECT_EQ(table().join->text(), is_point() ? "Lets Start!!!" : "");
  // Text that is not a number is still shown as it came, while chaaltimer keeps its last good
  // value, 25.
  server().deliver_event("rummy_timer", "soon");
  run_frames(1);
  EXPECT_EQ(table().sockettimertext->text(), "socket timer: soon");
  EXPECT_EQ(table().chaaltimer, 25);

  // The id arrives as the number 7 and is kept as the text "7". Deals takes no id from this event
  // and stays empty until a "trigger" brings one.
  server().deliver_event("start-game", R"({"code":200,"game_id":7,"table_amount":"100"})");
  run_frames(1);
  EXPECT_EQ(table().gameID, GetParam() == RummyVariant::kDeals ? "" : "7");
  server().deliver_event("trigger", "9001");
  run_frames(1);
  EXPECT_EQ(table().gameID, "9001");
  // "call_status" only asks for a poll; it must not overwrite the id "9001" set by the trigger
  // before it.
  server().deliver_event("trigger", "call_status");
  run_frames(1);
  EXPECT_EQ(table().gameID, "9001");
}

// No connect is delivered here, so the seat has to be filled from the session alone. Child 0 is
// the occupied view of a seat and child 1 the empty one.
TEST_P(TableLink, OwnSeatIsFilledFromTheSession) {
  engine::GameObject& seat = *table().profiles[0];
  EXPECT_TRUE(seat.child(0)->active_self());
  EXPECT_FALSE(seat.child(1)->active_self());
  EXPECT_EQ(seat.child(0)->child(0)->child(1)->get_component<engine::Text>()->text(), "Asha");
  EXPECT_EQ(seat.child(0)->child(0)->child(0)->get_component<engine::Text>()->text(), "1.5k");
  const auto& frame = seat.child(0)->child(1)->get_component<engine::Image>()->sprite();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->name, "circle");
  // The seat pictures show the mask from the scene's start until pictures arrive.
  run_frames(1);
  for (const auto& image : table().profileimage) {
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "mask");
  }
}

TEST_P(TableLink, TheWaitingBannerShowsFromSetUpAtPoolAndDeals) {
  EXPECT_EQ(table().join->game_object().active_self(), !is_point());
  EXPECT_EQ(table().join2->active_self(), !is_point());
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableLink, ::testing::ValuesIn(kAllTables),
                         variant_test_name);

// ------------------------------------------------------------------ seat layout

class SeatLayout : public TableFixture {};

// The player count is compared as text: "2" hides the seats from index 2 on, while "02" does not.
// Deals shows them all even with "2".
TEST_F(SeatLayout, OnlyATwoSeatTableHidesSeats) {
  struct Case {
    RummyVariant variant;
    const char* players;
    bool two_seats;
  };
  const Case cases[] = {
      {RummyVariant::kPoint, "2", true},  {RummyVariant::kPool, "2", true},
      {RummyVariant::kDeals, "2", false}, {RummyVariant::kPoint, "02", false},
      {RummyVariant::kPoint, "", false},  {RummyVariant::kPool, "6", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(scene_of(c.variant)) + " with \"" + c.players + "\"");
    // The count goes into all three session records, so each case holds whichever one its variant
    // reads.
    engine.shared<Quorvanta::RummyScriptable>().no_of_players = c.players;
    engine.shared<Quorvanta::PoolrummyData>().no_of_players = c.players;
    engine.shared<Quorvanta::DRummy_Data>().no_of_players = c.players;
    open_table(c.variant);
    const auto& seats = table().profiles;
    ASSERT_EQ(seats.size(), static_cast<std::size_t>(kSeatCount));
    for (std::size_t i = 2; i < seats.size(); ++i) EXPECT_EQ(seats[i]->active_self(), !c.two_seats) << i;
    // Comparing two booleans checks both directions: seat 1 moves to this place at a two-seat
    // table and must not be there otherwise.
    EXPECT_EQ(seats[1]->position() == (engine::Vec3{-0.15f, 3.99f, 0}), c.two_seats);
    server().deliver_connect();
    run_frames(1);
    // The count is sent unchanged, so "02" and the empty string reach the server as they are.
    EXPECT_EQ(last("get-table")["no_of_players"], c.players);
  }
}

// ------------------------------------------------------------------ controls

class TableControls : public TableFixture {};

// The toggle means mute, so it is the inverse of isSound: with sound on it starts off, and one
// press turns it on and isSound to false. The music object is needed for the press to reach the
// session, as the next test shows.
TEST_F(TableControls, TheMuteToggleStartsFromTheSessionAndGoesToTheMusic) {
  auto& music_object = engine.create_object("Music");
  music_object.add_component<Quorvanta::NewAudioManager>();
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    auto& session = engine.shared<Quorvanta::Manager>();
    session.isSound = sound;
    open_table(RummyVariant::kPoint);
    engine::Toggle& toggle = *table().toggle;
    EXPECT_EQ(toggle.is_on(), !sound);
    EXPECT_EQ(session.isSound, sound) << "showing the state does not act on it";
    toggle.press();
    EXPECT_EQ(session.isSound, !sound);
  }
}

TEST_F(TableControls, WithoutMusicTheToggleDoesNothing) {
  open_table(RummyVariant::kPool);
  engine::Toggle& toggle = *table().toggle;
  EXPECT_FALSE(toggle.is_on());
  toggle.press();
  EXPECT_TRUE(toggle.is_on());
  EXPECT_TRUE(engine.shared<Quorvanta::Manager>().isSound);
}

// The second closing press comes 0.2 s into the close and starts it over. At 0.4 s after that
// press, 0.6 s after the first, the panels are still active; had the press been ignored, they
// would be gone. At 0.55 s they are off, so the press did not reopen them either.
TEST_F(TableControls, TheInformationPanelOpensClosesAndClosesAgainWhilePressedClosing) {
  // Pool is left out because its openclosepanel acts on the object passed in; here null is passed
  // and the table's own two panels move.
  for (RummyVariant v : {RummyVariant::kPoint, RummyVariant::kDeals}) {
    SCOPED_TRACE(scene_of(v));
    open_table(v);
    engine::GameObject& back = *table().backPanel;
    engine::GameObject& target = *table().targetPanel;
    table().openclosepanel(nullptr);
    EXPECT_TRUE(back.active_self());
    EXPECT_TRUE(target.active_self());
    run_for(0.55);
    EXPECT_EQ(back.anchored_position(), (engine::Vec2{210, -130}));
    EXPECT_EQ(back.size(), (engine::Vec2{310, 350}));
    EXPECT_EQ(target.anchored_position(), (engine::Vec2{190, -230}));
    EXPECT_EQ(target.size(), (engine::Vec2{290, 275}));
    EXPECT_EQ(target.local_scale(), (engine::Vec3{1, 1, 1}));

    table().openclosepanel(nullptr);
    run_for(0.2);
    EXPECT_TRUE(target.active_self()) << "still closing";
    table().openclosepanel(nullptr);  // closes again, from where it is
    run_for(0.4);
    EXPECT_TRUE(target.active_self());
    run_for(0.15);
    EXPECT_FALSE(back.active_self());
    EXPECT_FALSE(target.active_self());
    EXPECT_EQ(target.local_scale(), (engine::Vec3{0, 0, 0}));
  }
}

// The flip is immediate, with no frame run between a call and its check. The last call passes if
// it returns without crashing.
TEST_F(TableControls, PoolsInformationPanelFlipsTheGivenObject) {
  open_table(RummyVariant::kPool);
  engine::GameObject& target = *table().targetPanel;
  table().openclosepanel(&target);
  EXPECT_TRUE(target.active_self());
  EXPECT_FALSE(table().backPanel->active_self());
  table().openclosepanel(&target);
  EXPECT_FALSE(target.active_self());
  table().openclosepanel(nullptr);  // nothing to flip
}

}  // namespace
}  // namespace rummy_table::testing
