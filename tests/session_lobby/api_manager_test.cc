// The Point and Pool lobbies and the Ludo table list: the seated check on entry, the listings,
// the joins with their balance rule, and the refusals.
#include "session_lobby/api_manager.h"

#include <gtest/gtest.h>

#include "common/log_scan.h"
#include "lobby_fixture.h"

namespace {

using net::FakeHttpClient;
using test_support::code_reply;
using test_support::fields_of;
using test_support::kLudoPath;
using test_support::kPointPath;
using test_support::kPoolPath;
using test_support::point_list;
using test_support::pool_list;
using test_support::seated_reply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Pop-ups are compared with this text in full and the log is searched for it, so its spelling and
// dots must match what the lobby shows.
constexpr const char* kRefusal = "Insufficent Balance. please add the fund.....";

// Adds nothing to LobbyTest but a suite name of its own; the scene, session and fake client
// helpers are inherited.
class APIManagerTest : public test_support::LobbyTest {};

// Entering a lobby sends the seated check by itself, and a 205 reply moves the player straight on
// to the table. Each lobby fills its own record, rum() for Point and pool() for Pool, before the
// table scene is up.
TEST_F(APIManagerTest, SeatedPlayerIsTakenToTheTableOnEntryWithoutBalanceRule) {
  struct Case {
    const char* lobby;
    const char* path;
    const char* table_scene;
    const char* players;  // handed over
    const char* line;     // logged on the way
  } cases[] = {
      // Point takes the seat row's count, Pool the table's count at the top of the reply.
      {"Join_Table", kPointPath, "Rummy_13", "6",
       "RES_Check + no_of_players + for code 205 + player number is 6"},
      {"Join_Table(Pool)", kPoolPath, "Pool_Rummy", "4", "Pool Rummy Is Open............."},
  };
  session().Wallet = "0";  // far below the boot value
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobby);
    // Both records and the request list are reset, so values or requests left by the Point case
    // cannot satisfy the Pool case.
    rum() = {};
    pool() = {};
    http->clear_requests();
    // Queued before entry, because entering is what sends the request. The reply holds both
    // counts: Point hands over the 6 of the seat row, Pool the 4 of the table.
    http->reply_once(c.path, FakeHttpClient::success(seated_reply("4", "6", "80.00")));
    const std::size_t mark = test_log::capture().lines().size();
    enter(c.lobby);

    EXPECT_EQ(engine.active_scene_name(), c.table_scene);
    const auto& record_players = std::string(c.path) == kPointPath ? rum().no_of_players
                                                                   : pool().no_of_players;
    const auto& record_boot =
        std::string(c.path) == kPointPath ? rum().boot_value : pool().boot_value;
    EXPECT_EQ(record_players, c.players);
    EXPECT_EQ(record_boot, "80.00");
    auto sent = http->requests_to(c.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.at(0).name, "Token");
    EXPECT_EQ(sent[0].headers.at(0).value, test_values::kApiToken);
    // Nobody has used the chooser yet, so the check asks with the default of 2 players. The user's
    // token goes in the form, while the API token goes in the header.
    EXPECT_EQ(fields_of(sent[0]), (Fields{{"user_id", "77"},
                                          {"no_of_players", "2"},
                                          {"token", test_values::kUserToken}}));
    const auto lines = test_log::lines_since(mark);
    EXPECT_TRUE(test_log::any_contains(lines, "RES_Check + user_id: 77 no_of_players: 2"));
    EXPECT_TRUE(test_log::any_contains(lines, c.line));
  }
}

// On entry both lobbies go home on 411 and stay put on 200 or 406. They differ only in the 406
// message, which Point shows and Pool does not.
TEST_F(APIManagerTest, SeatedCheckRoutesRefusalAndExpiredSession) {
  keep_internet_check();
  struct Case {
    const char* lobby;
    const char* path;
    int code;
    const char* scene_after;
    bool popup;  // the server's message shown
  } cases[] = {
      {"Join_Table", kPointPath, 406, "Join_Table", true},
      {"Join_Table", kPointPath, 411, "OPTHomePage", false},
      {"Join_Table", kPointPath, 200, "Join_Table", false},
      {"Join_Table(Pool)", kPoolPath, 406, "Join_Table(Pool)", false},
      {"Join_Table(Pool)", kPoolPath, 411, "OPTHomePage", false},
      {"Join_Table(Pool)", kPoolPath, 200, "Join_Table(Pool)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lobby) + " " + std::to_string(c.code));
    engine.load_scene("OPTHomePage");
    run_frames(1);
    http->reply_once(c.path, FakeHttpClient::success(code_reply(c.code, "Table is full")));
    enter(c.lobby);
    EXPECT_EQ(engine.active_scene_name(), c.scene_after);
    const auto up = popups();
    EXPECT_EQ(std::find(up.begin(), up.end(), "Table is full") != up.end(), c.popup);
    run_for(3);  // the pop-up is gone before the next case
  }
}

// The second reply is shorter than the first, so rows that were added to the old ones instead of
// replacing them would show up in the count.
TEST_F(APIManagerTest, EveryListingReplacesTheRowsOfTheLastOne) {
  struct Case {
    const char* lobby;
    const char* path;
    std::string first, second;  // list replies
    // Expected texts of each row in child order. Point's third column is the chosen seat count, so
    // it reads 6 after Players6 and 2 after the later choice; Pool numbers its rows from 1 again
    // for each listing.
    std::vector<std::vector<std::string>> first_rows, second_rows;
  } cases[] = {
      {"Join_Table", kPointPath,
       point_list({{"0.10", "8.00", "12"}, {"0.50", "40.00", "7"}, {"1.00", "80.00", "3"}}),
       point_list({{"5.00", "400.00", "1"}}),
       // point value, boot value, the seat count chosen, online
       {{"0.10", "8.00", "6", "12"}, {"0.50", "40.00", "6", "7"}, {"1.00", "80.00", "6", "3"}},
       {{"5.00", "400.00", "2", "1"}}},
      {"Join_Table(Pool)", kPoolPath,
       pool_list({{"101", "10.00", "9"}, {"201", "50.00", "4"}}),
       pool_list({{"501", "5.00", "2"}}),
       // number, pool, entry fee, online
       {{"1", "Pool-101", "10.00", "9"}, {"2", "Pool-201", "50.00", "4"}},
       {{"1", "Pool-501", "5.00", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobby);
    enter(c.lobby);
    EXPECT_TRUE(shown("NumberUI"));
    EXPECT_FALSE(shown("TableList"));

    // Set only after entry, so the list answers the Play button and not the seated check, which
    // goes to the same path.
    http->reply(c.path, FakeHttpClient::success(c.first));
    ASSERT_TRUE(press("Players6"));
    ASSERT_TRUE(press("PlayButton"));
    run_frames(2);
    auto first = rows();
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(first.size(), c.first_rows.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(texts(*first[i], 4), c.first_rows[i]);
    EXPECT_FALSE(shown("NumberUI"));
    EXPECT_TRUE(shown("TableList"));
    EXPECT_EQ(first[0]->local_scale().x, 1.0f);
    EXPECT_EQ(first[0]->parent(), lobby().tableparent.get());

    // The chooser is hidden by now; a second listing comes from the lobby itself.
    engine::Ref<engine::GameObject> old_row(first[0]);
    http->reply(c.path, FakeHttpClient::success(c.second));
    lobby().playerselectbutton("2");
    lobby().SendLobbyRequest();
    run_frames(2);
    auto second = rows();
    ASSERT_EQ(second.size(), c.second_rows.size());
    EXPECT_EQ(texts(*second[0], 4), c.second_rows[0]);
    // The Ref turns false once its object is destroyed, so the old row is really gone and not
    // merely hidden.
    EXPECT_FALSE(old_row);
    // Counts the children of the list itself, so leftovers that rows() might pass over would be
    // caught too.
    EXPECT_EQ(lobby().tableparent->child_count(), c.second_rows.size());

    // The remaining row's button acts on that row.
    ASSERT_TRUE(press_join(0));
    run_frames(1);
    // The balance rule applies to this join, so the fixture's wallet has to cover the 400.00 of
    // the Point row, or the player would stay in the lobby.
    EXPECT_NE(engine.active_scene_name(), c.lobby);
  }
  // These boot values come from the second listings. An 8.00 or 10.00 here would mean that the
  // button still acted on a row of the first one.
  EXPECT_EQ(rum().boot_value, "400.00");
  EXPECT_EQ(pool().boot_value, "5.00");
}

// A 200 reply without tables leaves the chooser up and the list hidden, so the player can pick
// another seat count.
TEST_F(APIManagerTest, EmptyListingBuildsNoRowsAndKeepsTheChooser) {
  for (const auto& [lobby_scene, path] :
       {std::pair{"Join_Table", kPointPath}, std::pair{"Join_Table(Pool)", kPoolPath}}) {
    SCOPED_TRACE(lobby_scene);
    enter(lobby_scene);
    http->reply(path, FakeHttpClient::success(code_reply(200)));
    ASSERT_TRUE(press("PlayButton"));
    run_frames(2);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(shown("NumberUI"));
    EXPECT_FALSE(shown("TableList"));
  }
}

// A 205 reply to a listing seats the player just as it does on entry, here with an empty wallet. A
// 411 is different: entry goes home on it, but these two listings stay in the lobby without a
// message.
TEST_F(APIManagerTest, ListingRoutesSeatedRefusedAndExpiredReplies) {
  keep_internet_check();
  session().Wallet = "0";
  struct Case {
    const char* lobby;
    const char* path;
    std::string reply;
    const char* scene_after;
    const char* popup;  // nullptr: none
  } cases[] = {
      {"Join_Table", kPointPath, seated_reply("4", "6", "80.00"), "Rummy_13", nullptr},
      {"Join_Table", kPointPath, code_reply(406, "Try later"), "Join_Table", "Try later"},
      // The lists do not test for an expired session.
      {"Join_Table", kPointPath, code_reply(411, "gone"), "Join_Table", nullptr},
      {"Join_Table(Pool)", kPoolPath, seated_reply("4", "6", "80.00"), "Pool_Rummy", nullptr},
      {"Join_Table(Pool)", kPoolPath, code_reply(406, "Try later"), "Join_Table(Pool)", nullptr},
      {"Join_Table(Pool)", kPoolPath, code_reply(411, "gone"), "Join_Table(Pool)", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lobby) + " " + c.reply);
    rum() = {};
    pool() = {};
    enter(c.lobby);
    // Queued after entry, so the reply is used up by the Play button's request and not by the
    // seated check.
    http->reply_once(c.path, FakeHttpClient::success(c.reply));
    ASSERT_TRUE(press("PlayButton"));
    run_frames(2);
    EXPECT_EQ(engine.active_scene_name(), c.scene_after);
    const auto up = popups();
    if (c.popup)
      EXPECT_EQ(up, std::vector<std::string>{c.popup});
    else
      EXPECT_TRUE(up.empty());
    run_for(3);
  }
  EXPECT_EQ(rum().no_of_players, "");  // cleared by the last cases, set by none of them
}

// The wallet must be at least the boot value, compared as numbers: 100.10 equals 100.1, and 1000
// covers 999.99 although it sorts lower as text. If either side is not a plain number the join is
// refused, including 1e1 and a leading space, which common parsers accept.
TEST_F(APIManagerTest, JoinWritesTheRecordThenAppliesTheBalanceRule) {
  struct Case {
    const char* wallet;
    const char* boot;
    bool joins;
  } cases[] = {
      {"100.1", "100.1", true},  // equal joins
      {"100.10", "100.1", true},
      {"1000", "999.99", true},
      {"100.09", "100.1", false},  // one hundredth short
      {"99.99", "100", false},
      {"abc", "10", false},  // a wallet that is not a number
      {"", "10", false},
      {"100", "1e1", false},  // a boot value that is not a number
      {"100", "", false},
      {"100", " 10", false},
  };
  for (const auto& [lobby_scene, path, table_scene] :
       {std::tuple{"Join_Table", kPointPath, "Rummy_13"},
        std::tuple{"Join_Table(Pool)", kPoolPath, "Pool_Rummy"}}) {
    const bool point = std::string(path) == kPointPath;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lobby_scene) + " wallet '" + c.wallet + "' boot '" + c.boot + "'");
      // Has to be set before entry, because the lobby takes its copy of the wallet when it starts.
      session().Wallet = c.wallet;
      rum() = {};
      pool() = {};
      enter(lobby_scene);
      http->reply(path, FakeHttpClient::success(point ? point_list({{"1", c.boot, "3"}})
                                                      : pool_list({{"101", c.boot, "3"}})));
      ASSERT_TRUE(press("PlayButton"));
      run_frames(2);
      // Taken after the listing, so the refusal looked for below must have been logged by the join
      // itself.
      const std::size_t mark = test_log::capture().lines().size();
      ASSERT_TRUE(press_join(0));
      run_frames(1);

      // Written before the rule, kept when the join is refused.
      EXPECT_EQ(point ? rum().boot_value : pool().boot_value, c.boot);
      EXPECT_EQ(point ? rum().no_of_players : pool().no_of_players, "2");
      EXPECT_EQ(engine.active_scene_name(), c.joins ? table_scene : lobby_scene);
      if (c.joins) {
        EXPECT_TRUE(popups().empty());
        // After a successful join the lobby scene is gone, so the pop-up timing below applies to
        // refusals only.
        continue;
      }
      EXPECT_EQ(popups(), std::vector<std::string>{kRefusal});
      EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), kRefusal));
      // Pins how long the message stays: still up after 2.9 seconds, gone after another 0.1. The
      // lobby is then clear for the next case.
      run_for(2.9);
      EXPECT_EQ(popups().size(), 1u);
      run_for(0.1);
      EXPECT_TRUE(popups().empty());
    }
  }
}

// The rows are listed with 6 chosen, then the choice changes to 2 before the join. Point hands
// over the 6 its row still shows, Pool the 2 that is current at the press.
TEST_F(APIManagerTest, PointHandsOverTheSeatCountShownWhilePoolTakesTheCurrentOne) {
  for (const auto& [lobby_scene, path, expected] :
       {std::tuple{"Join_Table", kPointPath, "6"}, std::tuple{"Join_Table(Pool)", kPoolPath, "2"}}) {
    SCOPED_TRACE(lobby_scene);
    enter(lobby_scene);
    const bool point = std::string(path) == kPointPath;
    http->reply(path, FakeHttpClient::success(point ? point_list({{"1", "10", "3"}})
                                                    : pool_list({{"101", "10", "3"}})));
    ASSERT_TRUE(press("Players6"));
    ASSERT_TRUE(press("PlayButton"));
    run_frames(2);
    lobby().playerselectbutton("2");
    ASSERT_TRUE(press_join(0));
    run_frames(1);
    EXPECT_EQ(point ? rum().no_of_players : pool().no_of_players, expected);
  }
}

TEST_F(APIManagerTest, WalletIsTakenOnceWhenTheLobbyStarts) {
  // Below the boot value of 10, so the join depends on which wallet is read: this one refuses, the
  // later 1000 would let the player in.
  session().Wallet = "5";
  enter("Join_Table");
  http->reply(kPointPath, FakeHttpClient::success(point_list({{"1", "10", "3"}})));
  ASSERT_TRUE(press("PlayButton"));
  run_frames(2);
  session().Wallet = "1000";  // a top-up while the lobby is open
  ASSERT_TRUE(press_join(0));
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "Join_Table");
  EXPECT_EQ(popups(), std::vector<std::string>{kRefusal});
}

// Each bad body is sent twice, once to the seated check and once to a listing. Both times the
// player must stay in the lobby, with the records untouched and no rows built.
TEST_F(APIManagerTest, SeatlessOrMalformedSeatedReplyIsLoggedAndKeepsThePlayerInTheLobby) {
  struct Case {
    const char* what;
    std::string body;
    const char* line;
  } cases[] = {
      {"205 without a seat", code_reply(205), "names no seat"},
      {"seat value not text", R"({"code":205,"table_data":[{"boot_value":80}]})",
       "could not be read"},
      {"seats not a list", R"({"code":205,"table_data":{"boot_value":"80"}})",
       "could not be read"},
      // Fine as a list reply, not as a seated one.
      {"table count not text", R"({"code":205,"no_of_players":6,"table_data":[{"boot_value":"8"}]})",
       "could not be read"},
      {"not JSON", "<html>busy</html>", "could not be read"},
  };
  for (const auto& [lobby_scene, path] :
       {std::pair{"Join_Table", kPointPath}, std::pair{"Join_Table(Pool)", kPoolPath}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lobby_scene) + ": " + c.what);
      // Marker values no reply contains, so a record that was cleared or half written shows up as
      // well as one that was filled.
      rum() = {"", "", "kept", "kept"};
      pool() = {"kept", "kept"};
      const std::size_t mark = test_log::capture().lines().size();
      // Answers the seated check only; the listing needs its own copy, queued after entry.
      http->reply_once(path, FakeHttpClient::success(c.body));
      enter(lobby_scene);
      // And the same reply to a listing.
      http->reply_once(path, FakeHttpClient::success(c.body));
      ASSERT_TRUE(press("PlayButton"));
      run_frames(2);
      EXPECT_EQ(engine.active_scene_name(), lobby_scene);
      EXPECT_EQ(rum().boot_value, "kept");
      EXPECT_EQ(pool().boot_value, "kept");
      EXPECT_TRUE(rows().empty());
      EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), c.line));
    }
  }
}

// Two lobbies each try the seated check and a listing, which makes four attempts and four logged
// errors.
TEST_F(APIManagerTest, NothingIsSentWithoutTheApiAccessToken) {
  session().TokenLogIn.clear();
  const std::size_t mark = test_log::capture().lines().size();
  enter("Join_Table");        // seated check
  ASSERT_TRUE(press("PlayButton"));  // list
  enter("Join_Table(Pool)");
  ASSERT_TRUE(press("PlayButton"));
  run_frames(2);
  EXPECT_TRUE(http->requests().empty());
  const auto lines = test_log::lines_since(mark);
  // An exact count, so an attempt that fails silently or logs its error twice is caught as well.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("Error: TokenLogIn is null.") != std::string::npos;
                          }),
            4);
  // The line that lists the request's fields must be absent too, so the token is tested before the
  // request is logged.
  EXPECT_FALSE(test_log::any_contains(lines, "RES_Check + user_id"));
}

// The Deal lobby is covered here as well, although its listings and joins are not exercised in
// this suite.
TEST_F(APIManagerTest, BackButtonGoesHome) {
  for (const char* lobby_scene : {"Join_Table", "Join_Table(Pool)", "Join_Table(Deal)"}) {
    SCOPED_TRACE(lobby_scene);
    enter(lobby_scene);
    ASSERT_TRUE(press("BackButton"));
    run_frames(1);
    EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  }
}

// The Ludo list lives in another game's scene; a small one stands in for it here.
class LudoListTest : public test_support::LobbyTest {
 protected:
  // The scene is registered in the constructor, so it is known to the engine before a test body
  // enters it. It has no chooser and no play button, which is why the tests call SendLobbyRequest
  // directly.
  LudoListTest() {
    engine.register_scene("LudoTables", [](engine::Engine&, engine::GameObject& root) {
      auto& list = root.create_child("List");
      auto& lobby = root.create_child("Lobby").add_component<Quorvanta::APIManager>();
      // The same component class serves Ludo; this name is what sets it apart, so it is given
      // while the scene is being built.
      lobby.lobbyname = "Ludo";
      auto& holder = root.create_child("Templates");
      auto& row = holder.create_child("Row");
      // Child order matters: the tests read the first three children as texts, in this order.
      for (const char* name : {"Number", "BootValue", "Online"})
        row.create_child(name).add_component<engine::Text>();
      // Fourth child, so its index is 3, the second argument the Ludo test passes to press_join.
      row.create_child("Join").add_component<engine::Button>();
      // Keeps the template row out of sight and inactive, while the lobby can still copy it
      // through tableprefab.
      holder.set_active(false);
      lobby.tableprefab = row;
      lobby.tableparent = list;
    });
  }
};

// Ludo differs from the other lobbies in three ways shown here: entry sends no request, the row
// leaves out the point value, and the join goes to the Ludo scene.
TEST_F(LudoListTest, ListsTablesAndJoinsTheLudoScene) {
  enter("LudoTables");
  EXPECT_TRUE(http->requests().empty());  // no seated check for Ludo
  http->reply(kLudoPath, FakeHttpClient::success(test_support::point_list(
                             {{"0", "10.00", "5"}, {"0", "100.00", "2"}})));
  lobby().SendLobbyRequest();
  run_frames(2);
  auto all = rows();
  ASSERT_EQ(all.size(), 2u);
  // The first column is a running number from 1, not the "0" that the reply gives as point value.
  EXPECT_EQ(texts(*all[0], 3), (std::vector<std::string>{"1", "10.00", "5"}));
  EXPECT_EQ(texts(*all[1], 3), (std::vector<std::string>{"2", "100.00", "2"}));
  auto sent = http->requests_to(kLudoPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(fields_of(sent[0]), (Fields{{"user_id", "77"},
                                        {"no_of_players", "2"},
                                        {"token", test_values::kUserToken}}));
  session().Wallet = "0";  // no balance rule
  // Row index 1 is the second table, the one with a boot value of 100.00, and 3 is the place of
  // the Join button among the row's children.
  ASSERT_TRUE(press_join(1, 3));
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "Ludo");
}

// A failed transfer only writes a log line and leaves the player where they are, so the same lobby
// can send again. The 411 that follows goes home, unlike the Point and Pool listings, which ignore
// that code.
TEST_F(LudoListTest, FailedTransferIsLoggedAndExpiredSessionGoesHome) {
  keep_internet_check();
  enter("LudoTables");
  const std::size_t mark = test_log::capture().lines().size();
  // Serves one request only, so the second listing gets the 411 reply instead of this failure.
  http->reply_once(kLudoPath, FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
  lobby().SendLobbyRequest();
  run_frames(2);
  EXPECT_TRUE(
      test_log::any_contains(test_log::lines_since(mark), "RES_Check + Error: ConnectionError"));
  EXPECT_EQ(engine.active_scene_name(), "LudoTables");

  http->reply_once(kLudoPath, FakeHttpClient::success(code_reply(411)));
  lobby().SendLobbyRequest();
  run_frames(2);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
}

}  // namespace
