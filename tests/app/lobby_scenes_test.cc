// The app registers the three rummy lobbies, each with its lobby component.
#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "common/backend.h"
#include "engine/ui_layout.h"
#include "net/fake_http_client.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/deal_round_manager.h"
#include "support/offline_settings.h"

namespace {

// These tests load lobby scenes through the app and inspect the lobby component each scene
// creates. The first walks one app through three scenes and tells the two component types apart by
// which lookup returns null. The second puts a fake HTTP client behind the shared backend, has the
// lobby request its tables, and compares the resulting rows' boxes with the list's clip rectangle
// and the header.
TEST(AppLobbyScenes, EachLobbySceneBuildsItsLobby) {
  app::App app(test_support::offline_settings(std::string(128, 'a')));
  struct Case {
    const char* scene;
    const char* lobbyname;  // nullptr: the Deals lobby
  } cases[] = {{"Join_Table", "Rummy"}, {"Join_Table(Pool)", "Pool"}, {"Join_Table(Deal)", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    app.engine().load_scene(c.scene);
    app.engine().frame(1.0 / 60);
    ASSERT_EQ(app.engine().active_scene_name(), c.scene);
    // Both lookups are repeated after each load, as the previous scene's component must not be
    // reused. With the Deals scene last, the null check below also shows that the Pool lobby is
    // gone.
    auto* list_lobby = app.engine().find_component<Quorvanta::APIManager>();
    auto* deal_lobby = app.engine().find_component<Quorvanta::DealRoundManager>();
    if (c.lobbyname) {
      ASSERT_NE(list_lobby, nullptr);
      EXPECT_EQ(list_lobby->lobbyname, c.lobbyname);
      EXPECT_TRUE(list_lobby->tableprefab && list_lobby->tableparent && list_lobby->table &&
                  list_lobby->numberUI);
    } else {
      EXPECT_EQ(list_lobby, nullptr);
      EXPECT_NE(deal_lobby, nullptr);
    }
  }
}

}  // namespace

// Every listed table can be seen and pressed: its row lies inside the list's rectangle, below
// the header, from the first row on.
TEST(AppLobbyScenes, ListedTablesShowInsideTheListBelowItsHeader) {
  app::App app(test_support::offline_settings(std::string(128, 'a')));
  auto http = std::make_shared<net::FakeHttpClient>(app.net());
  // The fake client and its reply are set before the scene loads, so a request made during loading
  // or later gets the canned tables.
  app.engine().shared<common::Backend>().http = http;
  http->reply("/api/rummy/get_table_master", net::FakeHttpClient::success(R"({"code":200,
      "message":"Success","table_data":[
      {"id":"1","point_value":"0.10","boot_value":"8.00","online_members":"12","no_of_players":"2"},
      {"id":"2","point_value":"0.50","boot_value":"40.00","online_members":"7","no_of_players":"2"},
      {"id":"3","point_value":"1.00","boot_value":"80.00","online_members":"3","no_of_players":"2"}]})"));
  app.engine().load_scene("Join_Table");
  for (int i = 0; i < 3; ++i) app.engine().frame(1.0 / 60);
  auto* lobby = app.engine().find_component<Quorvanta::APIManager>();
  ASSERT_NE(lobby, nullptr);
  lobby->SendLobbyRequest();
  // The wait ends as soon as three rows exist and gives up after five frames; the assertion after
  // it guards the indexing below.
  for (int i = 0; i < 5 && lobby->listofroom.size() < 3; ++i) app.engine().frame(1.0 / 60);
  ASSERT_EQ(lobby->listofroom.size(), 3u);
  const auto header = engine::ui_box(*app.engine().find("Header"));
  ASSERT_TRUE(header);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto row = engine::ui_box(*lobby->listofroom[i]);
    // The clip is asserted because the next lines dereference it.
    ASSERT_TRUE(row && row->clip);
    EXPECT_GE(row->rect.y, row->clip->y);
    EXPECT_LE(row->rect.y + row->rect.height, row->clip->y + row->clip->height);
    // Here y grows upwards, so y plus height is a row's top edge and the header's y is its bottom
    // edge. With a header at y 500, a row at y 440 and 60 high just touches it and passes; the
    // 0.01 absorbs float rounding.
    EXPECT_LE(row->rect.y + row->rect.height, header->rect.y + 0.01f) << "below the header";
  }
}
