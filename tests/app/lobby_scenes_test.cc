// The app registers the three rummy lobbies, each with its lobby component.
#include <gtest/gtest.h>

#include "app/app.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/deal_round_manager.h"

namespace {

TEST(AppLobbyScenes, EachLobbySceneBuildsItsLobby) {
  common::DeploymentSettings settings;
  settings.api_base = "http://127.0.0.1:9/";
  settings.api_access_token = std::string(128, 'a');
  settings.allow_plain_http = true;
  app::App app(settings);
  struct Case {
    const char* scene;
    const char* lobbyname;  // nullptr: the Deals lobby
  } cases[] = {{"Join_Table", "Rummy"}, {"Join_Table(Pool)", "Pool"}, {"Join_Table(Deal)", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    app.engine().load_scene(c.scene);
    app.engine().frame(1.0 / 60);
    ASSERT_EQ(app.engine().active_scene_name(), c.scene);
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
