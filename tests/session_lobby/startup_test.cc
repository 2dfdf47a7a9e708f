// Start-up: the loader, the first-visit bar, the state check with its restricted panel, the
// automatic login from the stored identity and its refusals, and a later visit.

#include <gtest/gtest.h>

#include "common/popup_message.h"
#include "engine/audio.h"
#include "engine/ui_slider.h"
#include "session_lobby/new_audio_manager.h"
#include "session_lobby/home_scene_fixture.h"
#include "session_lobby/loading_home.h"

namespace {

using Quorvanta::InternetCheck;
using test_support::code_reply;
using test_support::kProfilePath;
using test_support::player_reply;

class StartupTest : public test_support::HomeSceneTest {
 protected:
  // Looked up on each call, because every load of the scene builds a new slider.
  engine::Slider& bar() { return *object("LoadingSlider").get_component<engine::Slider>(); }
};

// The stale token must be replaced on the loader's first frame, before the next scene sends a
// request with it.
TEST_F(StartupTest, LoaderSetsTheAccessTokenAndShowsTheLoadOfMain) {
  session().TokenLogIn = "stale";
  engine.load_scene(Quorvanta::kLoaderScene);
  run_frames(1);
  EXPECT_EQ(session().TokenLogIn, test_values::kApiToken);
  auto& slider = *object("Slider_OBj").get_component<engine::Slider>();
  EXPECT_FLOAT_EQ(slider.max_value(), 1);
  run_frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  run_frames(1);  // the engine reports 0.45 of the 0.9 it reaches once loaded
  EXPECT_EQ(engine.active_scene_name(), "Main");
  run_frames(3);
  // What the loader kept: one InternetCheck for the run, under LoadingInstance.
  std::vector<InternetCheck*> checks;
  // Looks under both roots with inactive objects included: a copy brought by the new scene must be
  // gone, not just switched off.
  engine.persistent_root().get_components_in_children(checks, true);
  engine.scene_root().get_components_in_children(checks, true);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_TRUE(checks[0]->game_object().is_descendant_of(engine.persistent_root()));
  ASSERT_NE(Quorvanta::LoadingInstance::instance(engine), nullptr);
  EXPECT_TRUE(checks[0]->IsConnection);
}

// The toggle shows the opposite of the switch: sound off gives toggle on. Each case gets its own
// recording audio and goes through the loader again, while the kept music player has to follow the
// new value.
TEST_F(StartupTest, MusicToggleFollowsTheSoundSwitchAtStartUp) {
  struct Case {
    bool sound;
    bool toggle_on;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.sound);
    auto audio = std::make_shared<engine::RecordingAudio>();
    platform().audio = audio;
    session().isSound = c.sound;
    answer_state_check();
    engine.load_scene(Quorvanta::kLoaderScene);
    run_frames(6);
    ASSERT_EQ(engine.active_scene_name(), "Main");
    auto* music = Quorvanta::NewAudioManager::instance(engine);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(manager().audiomanager.get(), music);
    EXPECT_EQ(manager().toggle->is_on(), c.toggle_on);
    EXPECT_EQ(music->bgAudio->is_playing(), c.sound);
    // The toggle reaches the music player: on stops the music.
    manager().toggle->set_is_on(!c.toggle_on);
    EXPECT_EQ(session().isSound, c.toggle_on);
    EXPECT_EQ(music->bgAudio->is_playing(), c.toggle_on);
    session().isSound = true;
  }
}

TEST_F(StartupTest, CloseAsksTheAppToQuit) {
  answer_state_check();
  open_home();
  object("LoadingHome").get_component<Quorvanta::LoadingHome>()->close();
  EXPECT_TRUE(engine.quit_requested());
}

// Follows the first visit by time: the request at wake, the answer one frame later, then a bar
// that stands at 0.5 after one second and is full after two. The canvases swap only when the bar
// is full.
TEST_F(StartupTest, WithoutStoredIdentityOneStateCheckThenTheLoginPanelAndTheBarInTwoSeconds) {
  session().TokenLogIn = "stale";
  answer_state_check();
  open_home("Main");
  ASSERT_EQ(sent(kProfilePath).size(), 1u);  // out at wake
  const auto check = sent(kProfilePath)[0];
  EXPECT_EQ(fields_of(check), (std::vector<std::pair<std::string, std::string>>{
                                  {"fcm", ""}, {"app_version", "1"}, {"id", ""}, {"token", ""}}));
  ASSERT_EQ(check.headers.size(), 1u);
  EXPECT_EQ(check.headers[0].value, "stale");  // the header as the session holds it then

  run_frames(1);  // answered; the bar starts
  // The answer to the state check is followed by the access token replacing the stale one that was
  // sent.
  EXPECT_EQ(session().TokenLogIn, test_values::kApiToken);
  EXPECT_TRUE(object("LoginPanel").active_self());
  EXPECT_FALSE(object("HomePage").active_self());
  // The login panel's own flag is already set here, but its canvas stays hidden behind the loader
  // until the bar is done.
  EXPECT_TRUE(shown("LoaderCanvas"));
  EXPECT_FALSE(shown("LoginCanvas"));

  run_for(1);
  EXPECT_NEAR(bar().value(), 0.5, 0.01);
  run_for(0.95);
  // At 1.95 seconds the bar is still short of its end, so done must not be set yet.
  EXPECT_LT(bar().value(), 1);
  EXPECT_FALSE(InternetCheck::Instance(engine)->done);
  run_for(0.05);
  EXPECT_FLOAT_EQ(bar().value(), 1);
  EXPECT_TRUE(InternetCheck::Instance(engine)->done);
  EXPECT_FALSE(shown("LoaderCanvas"));
  EXPECT_TRUE(shown("LoginCanvas"));
  EXPECT_TRUE(shown("Banner"));
  EXPECT_TRUE(shown("LogInPnl"));
  // Ten idle seconds must not bring another request: the check belongs to the opening of the
  // scene, not to a timer.
  run_for(10);
  EXPECT_EQ(sent(kProfilePath).size(), 1u);
  EXPECT_EQ(platform().device.sleep_timeout, engine::kSleepNever);
  EXPECT_EQ(platform().device.orientation, engine::ScreenOrientation::kLandscapeLeft);
}

// An identity is stored on purpose: without the restriction it would lead to an automatic login,
// so the single request shows that the login was held back.
TEST_F(StartupTest, RestrictedAppShowsOnlyTheRestrictedPanel) {
  store_identity();
  answer_state_check(code_reply(100, "restricted"));
  open_home();
  run_frames(5);
  EXPECT_TRUE(object("Restrictpanelopen").active_self());
  EXPECT_EQ(sent(kProfilePath).size(), 1u);  // no automatic login
  EXPECT_EQ(manager().id, "");               // the stored number was not read
  EXPECT_FALSE(object("HomePage").active_self());
}

// Even with a stored identity, a failed check leads to no login and no second attempt within the
// three seconds.
TEST_F(StartupTest, FailedStateCheckLeavesTheScreenAsBuilt) {
  store_identity();
  http->reply_once(kProfilePath, net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError));
  open_home();
  run_for(3);
  EXPECT_EQ(sent(kProfilePath).size(), 1u);
  EXPECT_TRUE(object("LoginPanel").active_self());
  EXPECT_FALSE(object("HomePage").active_self());
  EXPECT_FALSE(object("Restrictpanelopen").active_self());
}

// The home page opens on the strength of the stored identity, one frame before the login is
// answered; the name, id and coins follow with the reply.
TEST_F(StartupTest, AutomaticLoginTakesTheStoredIdentityAndFillsTheHomePage) {
  store_identity("9876543210");
  answer_state_check();
  // The token in the row differs from the stored one, so the check on the session below can tell
  // which of the two was kept.
  http->reply(kProfilePath, net::FakeHttpClient::success(player_reply("200", "row-token-x")));
  open_home();
  run_frames(1);  // state check answered: the home page shows before the login is answered
  EXPECT_FALSE(object("LoginPanel").active_self());
  EXPECT_TRUE(object("HomePage").active_self());
  EXPECT_EQ(object("MobileText").get_component<engine::Text>()->text(), "9876543210");
  ASSERT_EQ(sent(kProfilePath).size(), 2u);
  EXPECT_EQ(fields_of(sent(kProfilePath)[1]),
            (std::vector<std::pair<std::string, std::string>>{{"fcm", ""},
                                                              {"app_version", "1"},
                                                              {"id", "77"},
                                                              {"token", test_values::kStoredToken}}));
  run_frames(2);
  EXPECT_EQ(session().Token, test_values::kStoredToken);  // the store's, not the row's
  EXPECT_EQ(session().Mobile, "9876543210");
  EXPECT_EQ(session().Name, "Asha");
  EXPECT_EQ(session().Password, "");
  EXPECT_EQ(session().avatarimg, (std::vector<std::string>{"a1.png"}));
  EXPECT_EQ(object("UserName").get_component<engine::Text>()->text(), "Asha");
  EXPECT_EQ(object("UserID").get_component<engine::Text>()->text(), "ID: 77");
  EXPECT_EQ(object("UserCoins").get_component<engine::Text>()->text(), "1.5k");
  EXPECT_EQ(manager().phonenumber->text(), "9876543210");
  EXPECT_EQ(manager().entername->text(), "Asha");
  EXPECT_EQ(session().profilepic, "p77.png");
  // The picture named in the row is fetched once, as a request of its own.
  EXPECT_EQ(sent("/data/post/p77.png").size(), 1u);
  EXPECT_EQ(message(manager().LogInDetail.Mgs), "");
}

// Only 411 ends the session: the stored keys and the session's name go and the login panel
// returns. With 406 the same kind of message appears, but the home page and the identity stay.
TEST_F(StartupTest, RefusedAutomaticLoginShowsTheCodeAnd411LogsOut) {
  struct Case {
    int code;
    bool logged_out;
  };
  const Case cases[] = {{411, true}, {406, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    store_identity();
    // A plain preference beside the protected keys, to show that logging out clears that store
    // too.
    platform().preferences->set_int(Quorvanta::kAudio, 1);
    session().Name = "Asha";
    answer_state_check();
    // Queued after the answer to the state check, so it is the one the automatic login receives.
    http->reply_once(kProfilePath, net::FakeHttpClient::success(code_reply(c.code, "Session gone")));
    open_home();
    run_frames(2);
    const auto& mgs = manager().LogInDetail.Mgs;
    EXPECT_EQ(message(mgs), std::to_string(c.code) + " : Code : - : Session gone");
    EXPECT_EQ(message_color(mgs), (engine::Color{1, 0, 0, 1}));
    // Joined by "or": after 411 this proves that all four keys are gone, while after 406 it proves
    // only that at least one is left.
    const bool keys_left = platform().protected_store->has_key(Quorvanta::kMymobile) ||
                           platform().protected_store->has_key(Quorvanta::kMyid) ||
                           platform().protected_store->has_key(Quorvanta::kMytoken) ||
                           platform().preferences->has_key(Quorvanta::kAudio);
    EXPECT_EQ(keys_left, !c.logged_out);
    EXPECT_EQ(session().Name.empty(), c.logged_out);
    EXPECT_EQ(object("LoginPanel").active_self(), c.logged_out);
    EXPECT_EQ(object("HomePage").active_self(), !c.logged_out);
    // Holds for both cases: logging out must leave the access token in place for the next login.
    EXPECT_EQ(session().TokenLogIn, test_values::kApiToken);
    // The message stands for four seconds: still there at 3.9, gone at 4.0.
    run_for(3.9);
    EXPECT_NE(message(mgs), "");
    run_for(0.1);
    EXPECT_EQ(message(mgs), "");
  }
}

// The done flag outlives the scene, so the second visit shows the login canvas after one frame
// instead of after two seconds. Skipping the bar does not skip the requests: three more go out,
// making six.
TEST_F(StartupTest, LaterVisitSkipsTheBarAndChecksAgain) {
  store_identity();
  http->reply(kProfilePath, net::FakeHttpClient::success(player_reply()));
  open_home("Main");
  run_for(2.5);
  ASSERT_TRUE(InternetCheck::Instance(engine)->done);
  // The state check, the automatic login and the home page's own fetch once it shows.
  EXPECT_EQ(sent(kProfilePath).size(), 3u);

  open_home();  // back from a table
  run_frames(1);
  EXPECT_FALSE(shown("LoaderCanvas"));
  EXPECT_TRUE(shown("LoginCanvas"));
  run_frames(2);
  EXPECT_EQ(sent(kProfilePath).size(), 6u);
  EXPECT_TRUE(object("HomePage").active_self());
}

// Builders are registered once and run for every build of the scene, so two visits give two calls.
// Each call gets the parts of the scene being built and must not keep them for the next.
TEST_F(StartupTest, OtherPartsAddToEveryBuildOfTheHomeScene) {
  int builds = 0;
  engine.shared<Quorvanta::HomeSceneParts>().builders.push_back(
      [&builds](engine::Engine& e, Quorvanta::HomeScene& home) {
        ++builds;
        // Inside the lambda an ASSERT leaves only that call. The test goes on, and the missing
        // panel then shows up below.
        ASSERT_TRUE(home.home_page);
        ASSERT_TRUE(home.manager);
        EXPECT_EQ(home.manager->homepage.get(), home.home_page.get());
        ASSERT_TRUE(home.menu);
        ASSERT_TRUE(home.details);
        auto& profile = e.create_object("ProfilePanel", home.login_canvas.get());
        home.menu->MainPanelDetial.Profile = engine::Ref<engine::GameObject>(profile);
      });
  open_home("Main");
  open_home();
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(object("ProfilePanel").is_descendant_of(object("LoginCanvas")));
  // After the second visit the controller has to point to the panel of the new scene, not to the
  // one that went with the first.
  EXPECT_EQ(Quorvanta::MainController::Instance(engine)->MainPanelDetial.Profile.get(),
            &object("ProfilePanel"));
}

// The bar is run to its end first, so that a value below 0.1 after the fetch can only mean that it
// was started again.
TEST_F(StartupTest, SettingsFetchWritesTheCopyrightAndRunsTheBarWithTheBuiltInLogo) {
  session().Id = "77";
  session().Token = test_values::kUserToken;
  answer_state_check();
  http->reply("/api/user/setting",
              net::FakeHttpClient::success(
                  R"({"code":200,"message":"ok","setting":{"logo":"",)"
                  R"("copyright_project_name":"Rummy","copyright_company_name":"Demo Games"}})"));
  open_home();
  run_for(2.5);
  ASSERT_TRUE(InternetCheck::Instance(engine)->done);
  Quorvanta::LoadingHome& loading = *object("LoadingHome").get_component<Quorvanta::LoadingHome>();
  loading.OnUserSetting();
  ASSERT_EQ(sent("/api/user/setting").size(), 1u);
  EXPECT_EQ(fields_of(sent("/api/user/setting")[0]),
            (std::vector<std::pair<std::string, std::string>>{{"user_id", "77"},
                                                              {"token", test_values::kUserToken}}));
  // Time for the reply to be handled and the bar to be restarted, yet short enough that the bar
  // has hardly moved.
  run_frames(2);
  EXPECT_EQ(object("Copyright").get_component<engine::Text>()->text(), "Rummy | Demo Games");
  EXPECT_TRUE(object("AppLogo").active_self());
  EXPECT_FALSE(object("DynamicAppLogo").active_self());
  EXPECT_LT(bar().value(), 0.1);  // the bar runs again from its start
  run_for(2);
  EXPECT_FLOAT_EQ(bar().value(), 1);
}

}  // namespace
