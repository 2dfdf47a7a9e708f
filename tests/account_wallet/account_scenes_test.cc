#include "account_wallet/account_scenes.h"

#include <gtest/gtest.h>

#include "account_wallet/main_panel_api.h"
#include "account_wallet/profile_details.h"
#include "account_wallet/select_avatar.h"
#include "session_lobby/home_scene_fixture.h"
#include "session_lobby/main_controller.h"

namespace {

class AccountSceneTest : public test_support::HomeSceneTest {
 protected:
  AccountSceneTest() { account_wallet::add_account_scene_parts(engine); }
};

TEST_F(AccountSceneTest, TheHomeSceneHoldsTheProfileObjectAndHandsThePanelToTheMenu) {
  answer_state_check();
  open_home();
  run_frames(3);  // the state check answered: the login screen shows
  auto* menu = Quorvanta::MainController::Instance(engine);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->MainPanelDetial.Profile);
  EXPECT_FALSE(menu->MainPanelDetial.Profile->active_self());
  EXPECT_TRUE(menu->MainPanelDetial.Profile->is_descendant_of(object("LoginCanvas")));
  ASSERT_TRUE(menu->Bannerdetal.Prefab);

  // The profile object wakes with the home page (as after a login); its refresh builds the
  // banners on the menu's objects.
  object("LoginCanvas").set_active(true);
  object("HomePage").set_active(true);
  run_frames(1);
  auto* profile = Profile::ProfileDetails::Instance(engine);
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->game_object().is_descendant_of(object("HomePage")));
  http->reply_once("/api//User/profile",
                   net::FakeHttpClient::success(
                       R"({"code":200,"user_data":[{"id":"77","mobile":"9876543210"}],)"
                       R"("avatar":["a1.png","a2.png"],)"
                       R"("app_banner":[{"banner":"b1.png"},{"banner":"b2.png"}]})"));
  profile->start_step(profile->PostUserProfile("77", "", "1", test_values::kUserToken,
                                               test_values::kApiToken));
  run_frames(3);
  ASSERT_EQ(profile->BannerList.size(), 2u);
  EXPECT_EQ(profile->BannerList[0]->parent(), menu->Bannerdetal.Parent.get());

  // Opened by the menu, the panel wakes and its grid lists the refresh's avatars.
  menu->MainPanelDetial.Profile->set_active(true);
  run_frames(1);
  auto* panel = account_wallet::MainPanelAPI::Instance(engine);
  ASSERT_NE(panel, nullptr);
  panel->OnAvatar();
  run_frames(1);
  auto* grid = account_wallet::SelectAvatar::Instance(engine);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->NameList, (std::vector<std::string>{"a1.png", "a2.png"}));
}

}  // namespace
