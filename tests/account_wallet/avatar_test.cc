/*
 * Tests the two ways to choose a profile picture: the panel's avatar grid, which sends the chosen
 * picture's name, and the separate chooser, which sends the picture itself as Base64 text. Each
 * test scripts the server's replies, presses buttons or calls the panel's handlers, and runs
 * frames so that requests and delays can advance. It then reads the sent form fields, the session
 * and the objects' state. The grid takes its names from the profile object's last reply, the
 * chooser from the session, so the second fixture adds its own list to the first one's setup.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "account_wallet/picture_rules.h"
#include "account_wallet/profile_panel.h"
#include "common/secret_values.h"
#include "engine/ui_button.h"

namespace account_test {
namespace {

using account_wallet::MainPanelAPI;
using account_wallet::SelectAvatar;

class AvatarTest : public AccountTest {
 protected:
  AvatarTest() {
    // The shades are 30, 60 and 90 for a1, a2 and a3, so a test can tell by pixels which picture
    // it got: picture(2, 1, 60) is a2.png.
    for (int i = 1; i <= 3; ++i)
      serve_picture("data/post/a" + std::to_string(i) + ".png",
                    picture(2, 1, static_cast<std::uint8_t>(30 * i)));
    profile = account_wallet::build_profile_object(engine.scene_root());
    profile.profile->ProfileAPI.avatar = {"a1.png", "a2.png", "a3.png"};
    built = account_wallet::build_profile_panel(engine.scene_root());
  }

  SelectAvatar& grid() { return *built.avatar_grid; }
  // A tile's first child is the mark that shows it as selected. The tiles must have been built, so
  // run the grid's frames first.
  bool mark_shown(std::size_t tile) { return grid().AvatarList.at(tile)->child(0)->active_self(); }

  account_wallet::ProfileObject profile;
  account_wallet::ProfilePanel built;
};

TEST_F(AvatarTest, TheSelectedAvatarIsSentByNameAndRefreshesTheProfile) {
  http->reply("/api/user/update_profile", net::FakeHttpClient::success(ok_reply()));
  // The doubled slash belongs to the address this refresh uses. The chooser's refresh has a single
  // slash, so each needs its own scripted reply.
  http->reply("/api//User/profile", net::FakeHttpClient::success(R"({"code":200})"));
  auto& state = profile.profile->picture();
  // Start values that differ from the true and 1 expected below, so those checks cannot pass on
  // state that nobody touched.
  state.IsProfileImage = false;
  state.CountImage = -3;
  built.panel->OnAvatar();
  // The grid selects its first avatar 0.2 s after it shows. A press before that would be undone,
  // so the wait has to be longer.
  run_for(0.3);
  ASSERT_EQ(grid().NameList, (std::vector<std::string>{"a1.png", "a2.png", "a3.png"}));
  EXPECT_EQ(grid().texture2Ds.size(), 3u);
  grid().AvatarList[1]->get_component<engine::Button>()->press();
  EXPECT_EQ(grid().IndexSelect, 1);
  built.panel->OnProfile_Image();
  run_frames(2);

  auto sent = http->requests_to("/api/user/update_profile");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(names_of(sent[0].fields),
            (std::vector<std::string>{"user_id", "token", "name", "mobile", "avatar"}));
  EXPECT_EQ(field(sent[0].fields, "avatar"), "a2.png");
  EXPECT_EQ(field(sent[0].fields, "name"), "Asha");
  EXPECT_EQ(field(sent[0].fields, "mobile"), "9876543210");
  // An accepted avatar closes the grid and starts one profile refresh; a refused one does neither,
  // as the next test checks.
  EXPECT_FALSE(built.panel->Avatars->active_self());
  EXPECT_TRUE(state.IsProfileImage);
  EXPECT_EQ(state.CountImage, 1);
  auto refresh = http->requests_to("/api//User/profile");
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(field(refresh[0].fields, "id"), "77");
  EXPECT_EQ(field(refresh[0].fields, "fcm"), "fcm-1");
  EXPECT_TRUE(test_log::any_contains(log_lines(), "Image profile"));
}

TEST_F(AvatarTest, ARefusedAvatarChangesNothing) {
  // The HTTP exchange itself succeeds; the refusal is the 406 inside the reply's body.
  http->reply("/api/user/update_profile", net::FakeHttpClient::success(ok_reply("no", 406)));
  built.panel->OnAvatar();
  run_for(0.3);
  built.panel->OnProfile_Image();
  run_frames(2);
  // No tile was pressed, so the name sent is that of the default selection, place 0.
  EXPECT_EQ(field(http->requests_to("/api/user/update_profile").at(0).fields, "avatar"), "a1.png");
  EXPECT_TRUE(built.panel->Avatars->active_self());
  EXPECT_TRUE(http->requests_to("/api//User/profile").empty());
}

TEST_F(AvatarTest, ShowingTheGridAgainSelectsTheFirstAvatarAfterAFifthOfASecond) {
  built.panel->OnAvatar();
  run_for(0.3);
  grid().AvatarList[2]->get_component<engine::Button>()->press();
  EXPECT_TRUE(mark_shown(2));
  EXPECT_FALSE(mark_shown(0));
  // Hiding the grid first makes the next OnAvatar a new showing, which starts the delay again.
  built.panel->Avatars->set_active(false);
  built.panel->OnAvatar();
  // At 0.1 s the old selection still stands; at 0.1 + 0.15 = 0.25 s the 0.2 s delay has passed and
  // place 0 is selected.
  run_for(0.1);
  EXPECT_EQ(grid().IndexSelect, 2);
  run_for(0.15);
  EXPECT_EQ(grid().IndexSelect, 0);
  EXPECT_TRUE(mark_shown(0));
  EXPECT_FALSE(mark_shown(2));
}

TEST_F(AvatarTest, TheAvatarChoiceAreaShowsOnTheFirstPressAndHidesOnTheSecond) {
  built.panel->OnProfileSet();
  EXPECT_TRUE(built.panel->AvatarPanel->active_self());
  built.panel->OnProfileSet();
  EXPECT_FALSE(built.panel->AvatarPanel->active_self());
}

TEST_F(AvatarTest, NoGridOrNoAvatarsIsRefusedWithALogLine) {
  built.panel->OnProfile_Image();  // the grid has not been shown: no grid yet
  EXPECT_TRUE(test_log::any_contains(log_lines(), "no avatar grid"));
  // Cleared before the grid first opens, so the grid exists but place 0 lies outside an empty
  // list. This is a different refusal from the missing grid above.
  profile.profile->ProfileAPI.avatar.clear();
  built.panel->OnAvatar();
  run_for(0.3);
  built.panel->OnProfile_Image();
  run_frames(2);
  EXPECT_TRUE(test_log::any_contains(log_lines(), "no avatar at the selected place"));
  EXPECT_TRUE(http->requests_to("/api/user/update_profile").empty());
}

class AvatarSelectTest : public AvatarTest {
 protected:
  // Runs after the panel is built but before show() wakes the chooser, which is early enough for
  // its tiles.
  AvatarSelectTest() { session().avatarimg = {"a1.png", "a2.png"}; }
  account_wallet::AvatarSelect& choice() { return *built.avatar_select; }
  void show() {
    built.panel->ClickProfie(account_wallet::kPicturesPage);
    choice().game_object().set_active(true);
  }
  // Tiles stand in the order of the session's list, so tile(1) is a2.png.
  engine::GameObject& tile(std::size_t i) { return *choice().content->child(i); }
};

TEST_F(AvatarSelectTest, ConfirmKeepsUploadsAndClosesWithTheChosenPicture) {
  http->reply("/api/user/update_profile", net::FakeHttpClient::success(ok_reply()));
  http->reply("/api/User/profile",
              net::FakeHttpClient::success(R"({"code":200,"user_data":[{"profile_pic":"new.png"}]})"));
  show();
  run_frames(2);
  ASSERT_EQ(choice().content->child_count(), 2u);
  EXPECT_EQ(tile(1).name(), "a2.png");
  tile(1).get_component<engine::Button>()->press();
  EXPECT_EQ(choice().avatarnametochange, "a2.png");
  // The chosen tile's picture is dimmed to half opacity while the others stay opaque.
  EXPECT_FLOAT_EQ(tile(1).child(0)->get_component<engine::Image>()->color().a, 0.5f);
  EXPECT_FLOAT_EQ(tile(0).child(0)->get_component<engine::Image>()->color().a, 1.0f);
  choice().confirm();
  // Enough frames for the upload and for the profile refresh that follows its reply.
  run_frames(4);

  const std::string stored = platform().preferences->get_string("ProfileImage");
  EXPECT_EQ(decode_field(stored).pixels, picture(2, 1, 60).pixels);
  EXPECT_EQ(session().Avatar_Img, stored);
  auto sent = http->requests_to("/api/user/update_profile");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(names_of(sent[0].fields),
            (std::vector<std::string>{"user_id", "token", "name", "mobile", "profile_pic"}));
  EXPECT_EQ(field(sent[0].fields, "profile_pic"), stored);
  auto refresh = http->requests_to("/api/User/profile");
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(names_of(refresh[0].fields),
            (std::vector<std::string>{"fcm", "app_version", "id", "token"}));
  // This refresh sends "1", not the session's App_version, which the fixture set to "7".
  EXPECT_EQ(field(refresh[0].fields, "app_version"), "1");
  EXPECT_EQ(session().profilepic, "new.png");
  ASSERT_TRUE(choice().profileimg->sprite());
  // The chooser stays open for a while after confirming: still there after 1.0 s, gone by 1.3 s.
  run_for(1.0);
  EXPECT_TRUE(choice().game_object().active_self());
  run_for(0.3);
  EXPECT_FALSE(choice().game_object().active_self());
  expect_clean_log({stored});
}

TEST_F(AvatarSelectTest, ConfirmWithoutAChoiceSendsNothing) {
  show();
  run_frames(2);
  choice().confirm();
  // Longer than the 1.3 s in which a confirmed chooser closes, so one still open here is not just
  // waiting.
  run_for(2.0);
  EXPECT_TRUE(http->requests_to("/api/user/update_profile").empty());
  EXPECT_TRUE(choice().game_object().active_self());
}

TEST_F(AvatarSelectTest, APictureArrivingAfterTheChoiceBecomesTheProfilePicture) {
  show();  // the downloads are on their way
  // The tile can be pressed before its picture has arrived; the choice is remembered and applied
  // when the download ends.
  tile(0).get_component<engine::Button>()->press();
  EXPECT_FALSE(choice().img->sprite().has_value());
  run_frames(2);
  ASSERT_TRUE(choice().img->sprite());
  EXPECT_EQ(choice().img->sprite()->texture->pixels, picture(2, 1, 30).pixels);
}

TEST_F(AvatarSelectTest, TheStoredPictureIsShownAndADamagedOneIgnored) {
  struct Row {
    std::string stored;
    bool shown;
  };
  const Row rows[] = {
      {account_wallet::png_base64(picture(3, 3, 99)), true},
      {"%%%not-base64", false},
      {engine::base64_encode(std::string("not a png")), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    // The old panel goes first, and the new one is built only after the preference is set, so each
    // row starts from its own stored text.
    built.root->destroy();
    run_frames(1);
    platform().preferences->set_string("ProfileImage", row.stored);
    built = account_wallet::build_profile_panel(engine.scene_root());
    show();
    EXPECT_EQ(choice().img->sprite().has_value(), row.shown);
    // A damaged text is left in the preferences as it was, neither erased nor replaced.
    EXPECT_EQ(platform().preferences->get_string("ProfileImage"), row.stored);
  }
}

}  // namespace
}  // namespace account_test
