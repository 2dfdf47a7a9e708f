/*
 * Checks the profile object, which turns a refresh reply into labels, pictures, session fields and
 * a banner carousel, and the small header with name, coins and sound toggle. The usual path is to
 * build the object, post a refresh with a canned reply, run the frames for the reply and its
 * picture downloads, and then read the widgets. The carousel moves on by a timer, so its tests
 * step the engine clock and compare which banner is shown over which background. Session values
 * and the scene name decide what a refresh may change, and they have to be set before it runs.
 */
#include "account_wallet/profile_details.h"

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "account_wallet/profile_panel.h"
#include "common/secret_values.h"
#include "engine/audio.h"
#include "session_lobby/game_module.h"
#include "session_lobby/main_controller.h"
#include "session_lobby/new_audio_manager.h"
#include "session_lobby/setting_details.h"

namespace account_test {
namespace {

using Profile::ProfileDetails;

// A refresh reply for the player with `banners` banners ("b0.png", ...).
std::string refresh_reply(int banners, int code = 200, const std::string& pic = "p1.png") {
  std::string list;
  for (int i = 0; i < banners; ++i) {
    // The comma goes before each entry but the first, so 0 banners give an empty list and the JSON
    // stays valid.
    if (i) list += ",";
    list += R"({"id":")" + std::to_string(i) + R"(","banner":"b)" + std::to_string(i) +
            R"(.png","updatedDate":null})";
  }
  // The player's row is present whatever the code, so a refused reply carries the same data as an
  // accepted one and tests can see which parts are still used. The Aadhaar, PAN and account
  // numbers are in there to give the log check something to find.
  return R"({"code":)" + std::to_string(code) +
         R"(,"message":"ok","user_data":[{"id":"77","name":"Asha","mobile":"9876543210",
         "profile_pic":")" + pic + R"(","wallet":"1500","winning_wallet":"300",
         "adhar_card":")" + kAadhaar + R"(","bank_detail":")" + kAccount + R"("}],
         "user_kyc":[{"aadhar_no":")" + kAadhaar + R"(","pan_no":")" + kPan + R"("}],
         "avatar":["a1.png","a2.png"],"app_banner":[)" + list + "]}";
}

// Serves the pictures that the replies refer to. The object itself is not built here, because the
// scene, the game mode and the session must be chosen first.
class ProfileObjectTest : public AccountTest {
 protected:
  ProfileObjectTest() {
    // Only b0.png to b4.png are served, which covers replies with up to five banners.
    for (int i = 0; i < 5; ++i)
      serve_picture("uploads/banner/b" + std::to_string(i) + ".png",
                    picture(1, 1, static_cast<std::uint8_t>(10 * i)));
    serve_picture("data/post/p1.png", picture(2, 2, 77));
  }

  // Stores the new object in built, which showing() reads, without destroying the previous one. A
  // test that builds twice has to destroy built.root and run a frame first.
  ProfileDetails& build(std::string scene = "main", std::string gamemode = "") {
    built = account_wallet::build_profile_object(engine.scene_root(), scene, gamemode);
    return *built.profile;
  }

  // reply_once lets two refreshes in one test get different bodies. The path has a double slash,
  // just as the object requests it, and a key with a single slash would not be the same text. The
  // three frames leave time for the reply and for the downloads it starts.
  void refresh(ProfileDetails& p, const std::string& reply) {
    http->reply_once("/api//User/profile", net::FakeHttpClient::success(reply));
    p.start_step(p.PostUserProfile("77", "fcm-1", "7", test_values::kUserToken,
                                   test_values::kApiToken));
    run_frames(3);
  }

  // (banner on show, banner whose picture the background shows); -1 when none.
  std::pair<int, int> showing() {
    auto& p = *built.profile;
    int shown = -1, background = -1;
    // Keeps the last active banner, so if 0 and 2 were both visible the result would be 2.
    for (std::size_t i = 0; i < p.BannerList.size(); ++i)
      if (p.BannerList[i]->active_self()) shown = static_cast<int>(i);
    auto& bg = built.background->get_component<engine::Image>()->sprite();
    // Finds the background by texture identity, not by colour: the sprite must share the very
    // texture of a banner. If the background has no sprite the loop does not run and the result
    // stays -1.
    for (std::size_t i = 0; bg && i < p.BannerList.size(); ++i) {
      auto& s = p.BannerList[i]->child(0)->get_component<engine::Image>()->sprite();
      if (s && s->texture == bg->texture) background = static_cast<int>(i);
    }
    return {shown, background};
  }

  account_wallet::ProfileObject built;
};

// The order is fcm, app_version, id, token, unlike in the uploads, which begin with the player's
// id. The arguments given to PostUserProfile are the ones that must arrive.
TEST_F(ProfileObjectTest, RefreshPostsItsFieldsAndKeepsTheReply) {
  auto& p = build();
  refresh(p, refresh_reply(0));
  auto sent = http->requests_to("/api//User/profile");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(names_of(sent[0].fields), (std::vector<std::string>{"fcm", "app_version", "id", "token"}));
  EXPECT_EQ(field(sent[0].fields, "id"), "77");
  EXPECT_EQ(field(sent[0].fields, "token"), test_values::kUserToken);
  EXPECT_EQ(sent[0].headers.at(0).value, test_values::kApiToken);
  EXPECT_EQ(p.ProfileAPI.avatar, (std::vector<std::string>{"a1.png", "a2.png"}));
  EXPECT_EQ(p.mobiletext->text(), "9876543210");
  EXPECT_EQ(session().profilepic, "p1.png");
  ASSERT_TRUE(p.ProfilePic->sprite());
  EXPECT_TRUE(test_log::any_contains(log_lines(), "URL : "));
  EXPECT_TRUE(test_log::any_contains(log_lines(), "ID 77"));
  expect_clean_log({kAadhaar, kPan, kAccount});
}

// The carousel on the manual clock: (banner shown, background) after the first advance and
// every 5 s after it.
TEST_F(ProfileObjectTest, CarouselShowsOneBannerEveryFiveSeconds) {
  struct Row {
    int banners;
    std::vector<std::pair<int, int>> expected;  // at 0, 5, 10, 15 s
  };
  // With three banners the first advance goes from 0 to 1 and leaves 0 in the background; then
  // come 2 over 1 and 0 over 2, and 1 over 0 starts the round again. A single banner is its own
  // background, and with none there is nothing to show and no index to run past.
  const Row rows[] = {
      {3, {{1, 0}, {2, 1}, {0, 2}, {1, 0}}},
      {1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {0, {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.banners);
    if (built.root) built.root->destroy();
    run_frames(1);
    auto& p = build();
    refresh(p, refresh_reply(row.banners));
    ASSERT_EQ(p.MaxCount, row.banners);
    // The first advance is made by hand; the later ones must come from the object's own timer
    // while the clock runs.
    p.IncreaseIndex();
    for (std::size_t step = 0; step < row.expected.size(); ++step) {
      SCOPED_TRACE(step * 5);
      if (step) run_for(5.0);
      EXPECT_EQ(showing(), row.expected[step]);
    }
    if (row.banners == 0) {
      EXPECT_EQ(p.Count, 0);
    }
  }
}

// The second reply is stored in full, five banners in ProfileAPI, but the carousel keeps the three
// it was built with. In game mode no carousel is built at all, and IsBanner is still true
// afterwards.
TEST_F(ProfileObjectTest, TheCarouselIsBuiltOnceAndNeverInGameMode) {
  auto& p = build();
  refresh(p, refresh_reply(3));
  refresh(p, refresh_reply(5));
  EXPECT_EQ(p.MaxCount, 3);
  EXPECT_EQ(p.BannerList.size(), 3u);
  EXPECT_EQ(p.ProfileAPI.app_banner.size(), 5u);

  built.root->destroy();
  run_frames(1);
  auto& game = build("main", "game");
  refresh(game, refresh_reply(3));
  EXPECT_EQ(game.MaxCount, 0);
  EXPECT_TRUE(game.IsBanner);
}

// The first advance at 0 s puts the next one at 5 s. The one made by hand at 2 s must cancel that
// and set 7 s instead: nothing has moved at 6 s, and at 7.1 s banner 0 is over 2.
TEST_F(ProfileObjectTest, AnAdvanceWithTouchCancelsThePendingOne) {
  auto& p = build();
  p.TouchBool = true;
  refresh(p, refresh_reply(3));
  p.IncreaseIndex();
  run_for(2.0);
  p.IncreaseIndex();  // a swipe: 2 over 1, and the next advance 5 s from now
  EXPECT_EQ(showing(), (std::pair{2, 1}));
  run_for(4.0);
  EXPECT_EQ(showing(), (std::pair{2, 1}));
  run_for(1.1);
  EXPECT_EQ(showing(), (std::pair{0, 2}));
}

// Which refresh downloads the player's picture and writes its name into the session.
TEST_F(ProfileObjectTest, PictureRuleFollowsGameIndexSceneAndCode) {
  struct Row {
    const char* what;
    int bet_place_index;
    std::string scene;
    int code;
    bool downloaded;
    bool name_written;
  };
  // Each row changes one thing against the first. An index of -1 or a refused code stops both the
  // download and the name, while another scene stops only the name.
  const Row rows[] = {
      {"home scene", 0, "main", 200, true, true},
      {"no game button", -1, "main", 200, false, false},
      {"another scene", 0, "table", 200, true, false},
      {"refused reply", 0, "main", 406, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (built.root) built.root->destroy();
    run_frames(1);
    http->clear_requests();
    // A value that differs from the reply's "p1.png", so a name left alone can be told from one
    // written.
    session().profilepic = "before.png";
    session().BetPlaceIndex = row.bet_place_index;
    auto& p = build(row.scene);
    refresh(p, refresh_reply(0, row.code));
    EXPECT_EQ(http->requests_to("/data/post/p1.png").size(), row.downloaded ? 1u : 0u);
    EXPECT_EQ(p.ProfilePic->sprite().has_value(), row.downloaded);
    EXPECT_EQ(session().profilepic, row.name_written ? "p1.png" : "before.png");
    // The mobile label is filled in every row, the refused reply included, so it does not depend
    // on the picture rule.
    EXPECT_EQ(p.mobiletext->text(), "9876543210");
  }
}

// With a BetPlaceIndex of 3 the refresh also takes both balances into the session and the roulette
// label, and passes a picture on to the settings panel.
TEST_F(ProfileObjectTest, RouletteButtonTakesTheBalances) {
  auto& settings_object = engine.create_object("SettingPanel");
  auto& settings = settings_object.add_component<Quorvanta::SettingDetials>();
  settings.ProfilePic =
      engine::Ref<engine::Image>(settings_object.add_component<engine::Image>());
  session().BetPlaceIndex = 3;
  auto& p = build();
  // A texture known by its address, put in place before the refresh, so the last two checks can
  // tell it from the downloaded one.
  const auto before = std::make_shared<const engine::Texture>(picture(1, 1, 200));
  p.ProfilePic->set_sprite(engine::Sprite::whole(before, {0, 0}));
  refresh(p, refresh_reply(0));
  EXPECT_EQ(session().Wallet, "1500");
  EXPECT_EQ(session().winning_wallet, "300");
  EXPECT_EQ(p.RoultteWallet->text(), "1500");
  // The settings panel took the picture shown when the reply came, not the one downloaded.
  ASSERT_TRUE(settings.ProfilePic->sprite());
  EXPECT_EQ(settings.ProfilePic->sprite()->texture, before);
  EXPECT_NE(p.ProfilePic->sprite()->texture, before);
}

// In the home scene the carousel runs on the main menu's banner objects.
TEST_F(ProfileObjectTest, TheCarouselUsesTheMainMenusBannerObjects) {
  // The menu has to exist before the object is built, because the build is where the two are tied
  // together.
  auto& menu = engine.create_object("MainController").add_component<Quorvanta::MainController>();
  auto& p = build();
  EXPECT_EQ(menu.Bannerdetal.Prefab.get(), built.banner_template.get());
  // Compares addresses: banners() must hand out the menu's own record and not a copy, or the two
  // would drift apart as the carousel moves.
  EXPECT_EQ(&p.banners(), &menu.Bannerdetal);
  refresh(p, refresh_reply(3));
  p.IncreaseIndex();
  run_for(5.0);
  EXPECT_EQ(menu.Bannerdetal.NumberLess, 1);
  EXPECT_EQ(showing(), (std::pair{2, 1}));
}

// Without the home scene's module the refresh downloads nothing but still builds the banners.
TEST_F(ProfileObjectTest, WithoutTheGameModuleNothingIsDownloaded) {
  engine.find_any("GameModule")->destroy();
  run_frames(1);
  auto& p = build();
  refresh(p, refresh_reply(3));
  EXPECT_EQ(p.MaxCount, 3);
  EXPECT_TRUE(http->requests_to("/data/post/p1.png").empty());
  EXPECT_TRUE(http->requests_to("/uploads/banner/b0.png").empty());
  EXPECT_TRUE(test_log::any_contains(log_lines(), "no GameModule"));
  p.IncreaseIndex();
  // Only the banner on show is compared, since no banner picture was downloaded and there is no
  // texture by which to recognise a background.
  EXPECT_EQ(showing().first, 1);
}

// An empty user_data list ends the processing early. The banner entry is stored with the reply,
// but no carousel is built from it and the labels stay empty.
TEST_F(ProfileObjectTest, AReplyWithoutPlayerRowOnlyStoresTheReply) {
  auto& p = build();
  refresh(p, R"({"code":200,"user_data":[],"app_banner":[{"banner":"b0.png"}]})");
  EXPECT_EQ(p.ProfileAPI.app_banner.size(), 1u);
  EXPECT_EQ(p.MaxCount, 0);
  EXPECT_TRUE(p.IsBanner);
  EXPECT_EQ(p.mobiletext->text(), "");
}

// With IsProfileImage and CountImage 1 two pictures are put in place, the second clears the
// flag, and a third changes nothing.
TEST_F(ProfileObjectTest, PlayerPictureCountsDown) {
  auto& p = build();
  p.picture().IsProfileImage = true;
  p.picture().CountImage = 1;
  serve_picture("data/post/x.png", picture(1, 1, 5));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Emptied in each pass, so a sprite found below was put there by this pass's download.
    // img_Sprite is not emptied and so still has its picture in the third pass.
    p.ProfilePic->set_sprite(std::nullopt);
    Quorvanta::GameModule::Instance(engine)->DownloadImage("x.png", p.ProfilePic);
    run_frames(3);
    EXPECT_EQ(p.ProfilePic->sprite().has_value(), i < 2);
    EXPECT_EQ(p.picture().IsProfileImage, i < 1);
    EXPECT_EQ(p.img_Sprite->sprite().has_value(), true);
  }
  // The counter is one object shared through the engine, so whoever changes it changes it for the
  // profile object as well.
  EXPECT_EQ(&engine.shared<common::ProfilePictureState>(), &p.picture());
}

TEST_F(ProfileObjectTest, ProfileViewTakesTheSessionFields) {
  auto& p = build();
  session().Name = "Asha";
  session().profilepic = "p1.png";
  session().adhar_card_no = kAadhaar;
  session().acc_no = kAccount;
  session().upi_id = "asha@upi";
  // Set to something other than acc_no, because the bank label must show this field and not the
  // account number.
  session().bank_detail_field = "bank detail";
  // A text that cannot be decoded must not stop the view: the labels and the downloaded picture
  // are still filled in, and only profileimg2 stays empty.
  session().Avatar_Img = "not base64 at all";
  p.clickprofile();
  run_frames(3);
  EXPECT_EQ(p.names->text(), "Asha");
  EXPECT_EQ(p.adharnum->text(), kAadhaar);
  EXPECT_EQ(p.upi->text(), "asha@upi");
  EXPECT_EQ(p.banknum->text(), "bank detail");
  EXPECT_TRUE(p.profileimg->sprite().has_value());
  EXPECT_FALSE(p.profileimg2->sprite().has_value());
  EXPECT_TRUE(test_log::any_contains(log_lines(), " DownloadImage In out"));
}

// The labels are written by the GameController, which is called here directly without any refresh.
// The name goes to two of them, and the id has its space before the colon, unlike in the header.
TEST_F(ProfileObjectTest, OnProfileWritesTheHeaderLabels) {
  auto& p = build();
  session().Name = "Asha";
  session().Wallet = "250";
  Quorvanta::GameController::Instance(engine)->OnProfile();
  EXPECT_EQ(p.ProfileName->text(), "Asha");
  EXPECT_EQ(p.ProfileID->text(), "ID :77");
  EXPECT_EQ(p.Wallet->text(), "250");
  EXPECT_EQ(p.NameTxt->text(), "Asha");
}

class HeaderTest : public AccountTest {};

TEST_F(HeaderTest, ShowsNameIdCoinsAndPicture) {
  serve_picture("data/post/me.png", picture(2, 2, 1));
  struct Row {
    std::string wallet, shown;
  };
  // Below 1000 the amount is shown as it is. From there on it is divided by 1000: 1500 gives
  // "1.5k" and 12345 gives "12.3k". The smaller range keeps its zero ("1.0k"), while 10000 gives
  // "10k".
  for (const Row& row : {Row{"999", "999"}, Row{"1000", "1.0k"}, Row{"1500", "1.5k"},
                         Row{"10000", "10k"}, Row{"12345", "12.3k"}}) {
    SCOPED_TRACE(row.wallet);
    session().Id = "17";
    session().Wallet = row.wallet;
    // Emptied for each header, so the "me.png" expected below must have been written during this
    // pass.
    session().profilepic = "";
    auto header = account_wallet::build_profile_header(engine.scene_root());
    run_frames(2);
    EXPECT_EQ(header->userID->text(), "ID: 17");
    EXPECT_EQ(header->username->text(), "Asha");
    EXPECT_EQ(header->userCoins->text(), row.shown);
    EXPECT_EQ(session().profilepic, "me.png");
    EXPECT_TRUE(header->profileimage->sprite().has_value());
    header->game_object().destroy();
    run_frames(1);
  }
}

// On means the music is off; without a music player the toggle is left as it is.
TEST_F(HeaderTest, TheSoundToggleFollowsTheMusicSwitch) {
  struct Row {
    bool music;
    bool is_sound;
    bool toggle_on;
  };
  // The first two rows show that the toggle is the opposite of isSound. The last one has isSound
  // off as well, but no player, so the toggle stays off instead of turning on.
  for (const Row& row : {Row{true, true, false}, Row{true, false, true}, Row{false, false, false}}) {
    SCOPED_TRACE(std::to_string(row.music) + std::to_string(row.is_sound));
    engine::GameObject* player = nullptr;
    if (row.music) {
      player = &engine.create_object("BgMusic");
      auto& source = player->add_component<engine::AudioSource>();
      auto& music = player->add_component<Quorvanta::NewAudioManager>();
      music.bgAudio = engine::Ref<engine::AudioSource>(&source);
    }
    session().isSound = row.is_sound;
    auto header = account_wallet::build_profile_header(engine.scene_root());
    run_frames(1);
    EXPECT_EQ(header->toggle->is_on(), row.toggle_on);
    EXPECT_EQ(static_cast<bool>(header->audiomanager), row.music);
    header->toggle->press();
    run_frames(1);
    // The press reaches the music switch only when there is a player.
    EXPECT_EQ(session().isSound, row.music ? !header->toggle->is_on() : row.is_sound);
    header->game_object().destroy();
    // The player is removed as well, or the row without music would still find the one from the
    // row before.
    if (player) player->destroy();
    run_frames(1);
  }
}

}  // namespace
}  // namespace account_test
