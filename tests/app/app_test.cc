// The app's wiring: every scene it names can be built, and the screen description reflects
// what is shown.

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "common/backend.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "session_lobby/manager.h"
#include "support/offline_settings.h"

namespace {

// Each test builds its own app::App from offline settings carrying a token of 128 'a' characters,
// so no state passes from one test to the next. Most then load a scene by name, step the engine by
// hand in frames of 1/60 s and look objects up by name, while the last test hands the stepping to
// run_for. The first test loads no scene, because what it checks is already in place once the
// constructor returns.
common::DeploymentSettings local_settings() {
  return test_support::offline_settings(std::string(128, 'a'));
}

TEST(AppTest, WiresTheSessionAndTheNetwork) {
  app::App app(local_settings());
  EXPECT_EQ(app.engine().shared<Quorvanta::Manager>().TokenLogIn, std::string(128, 'a'));
  EXPECT_NE(app.engine().shared<common::Backend>().http, nullptr);
}

TEST(AppTest, EveryTableSceneBuildsWithItsInactiveHandManager) {
  app::App app(local_settings());
  for (const char* name : {"Rummy_13", "Pool_Rummy", "DealRummy"}) {
    SCOPED_TRACE(name);
    app.engine().load_scene(name);
    app.engine().frame(1.0 / 60);
    EXPECT_EQ(app.engine().active_scene_name(), name);
    // The manager is found although it is inactive, so find_any also reaches objects that are
    // switched off.
    engine::GameObject* manager = app.engine().find_any("GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->active_self());
  }
}

TEST(AppTest, StartUpScenesBuildAndTheLoaderLeadsToTheHomeScene) {
  app::App app(local_settings());
  app.engine().load_scene("SampleScene");
  // Nothing here asks for "Main": the loader scene has to move on by itself within these four
  // frames.
  for (int i = 0; i < 4; ++i) app.engine().frame(1.0 / 60);
  EXPECT_EQ(app.engine().active_scene_name(), "Main");
  EXPECT_NE(app.engine().find_any("LoginPanel"), nullptr);
  app.engine().load_scene("OPTHomePage");
  app.engine().frame(1.0 / 60);
  EXPECT_EQ(app.engine().active_scene_name(), "OPTHomePage");
  EXPECT_NE(app.engine().find_any("HomePage"), nullptr);
}

TEST(AppTest, ScreenDescriptionListsShownTextsAndButtons) {
  app::App app(local_settings());
  app.engine().load_scene("Rummy_13");
  app.engine().frame(1.0 / 60);
  auto& label = app.engine().create_object("Note").add_component<engine::Text>();
  label.set_text("Your turn");
  // This button is given no text, so the "Play" expected below can only come from the object's
  // name.
  app.engine().create_object("Play").add_component<engine::Button>();
  auto& hidden = app.engine().create_object("Hidden");
  hidden.add_component<engine::Text>().set_text("secret panel");
  // The text is set before hiding, so its absence from the description is due to the inactive
  // object and not to an empty label.
  hidden.set_active(false);

  const std::string screen = app::describe_screen(app.engine());
  EXPECT_NE(screen.find("scene \"Rummy_13\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"Your turn\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"Play\""), std::string::npos) << screen;
  EXPECT_EQ(screen.find("secret panel"), std::string::npos) << screen;
}

}  // namespace

namespace {

class QuitOnSecondFrame : public engine::ComponentOf<QuitOnSecondFrame> {
 public:
  int updates = 0;

 protected:
  void update() override {
    // The count rises before the comparison: the first update makes it 1 and passes, the second
    // makes it 2 and asks to quit.
    if (++updates == 2) engine().request_quit();
  }
};

// A quit asked for by a component ends the loop after that frame, long before the time given.
TEST(AppTest, RunLoopStopsAtAQuitRequest) {
  app::App app(local_settings());
  auto& quitter = app.engine().create_object("Quit").add_component<QuitOnSecondFrame>();
  app.run_for(30.0, 120);
  EXPECT_TRUE(app.engine().quit_requested());
  EXPECT_EQ(quitter.updates, 2);
  // The frame that asked to quit is still counted, and no third one starts.
  EXPECT_EQ(app.engine().frame_count(), 2u);
}

}  // namespace
