// The bet game's remains: the player's-picture rule, the banner download, the cancel request
// and the place-bet address chooser.

#include <gtest/gtest.h>

#include "common/account_records.h"
#include "engine/png_codec.h"
#include "engine/ui_graphics.h"
#include "session_fixture.h"
#include "session_lobby/game_module.h"

namespace {

// Encodes a real picture so that the module's own decoding runs. The tests give each picture a
// different width and use that width to tell which download ended up on an image.
std::string png_bytes(int w, int h) {
  auto png = engine::encode_png(engine::Texture::filled(w, h, 10, 20, 30, 255));
  return std::string(png.value->begin(), png.value->end());
}

class GameModuleTest : public test_support::SessionTest {
 protected:
  GameModuleTest() {
    auto& obj = engine.create_object("GameModule");
    module = &obj.add_component<Quorvanta::GameModule>();
    img = &engine.create_object("Pic").add_component<engine::Image>();
    profile_second = &engine.create_object("Second").add_component<engine::Image>();
    // The profile rule has a second target besides the image passed to DownloadImage. It is set up
    // front, so the tests can see when a picture is also copied there.
    picture().img_Sprite = engine::Ref<engine::Image>(profile_second);
  }
  common::ProfilePictureState& picture() { return engine.shared<common::ProfilePictureState>(); }

  // Downloads `name` into `img` and runs until the step is over.
  void download(const std::string& name) {
    module->DownloadImage(name, engine::Ref<engine::Image>(img));
    run_frames(3);
  }

  Quorvanta::GameModule* module = nullptr;
  engine::Image* img = nullptr;
  engine::Image* profile_second = nullptr;
};

TEST_F(GameModuleTest, CounterOneLetsTwoPicturesThroughAndNotAThird) {
  http->reply("/data/post/a.png", net::FakeHttpClient::success(png_bytes(2, 2)));
  http->reply("/data/post/b.png", net::FakeHttpClient::success(png_bytes(3, 3)));
  http->reply("/data/post/c.png", net::FakeHttpClient::success(png_bytes(4, 4)));
  picture().IsProfileImage = true;
  // Traced from 1: a.png is shown and the counter drops to 0, b.png is shown and drops it to -1.
  // Going below zero ends the run: the flag is cleared, so c.png changes neither the image nor the
  // counter.
  picture().CountImage = 1;

  download("a.png");
  ASSERT_TRUE(img->sprite());
  EXPECT_EQ(img->sprite()->texture->width, 2);
  EXPECT_TRUE(picture().IsProfileImage);
  EXPECT_EQ(picture().CountImage, 0);

  download("b.png");
  EXPECT_EQ(img->sprite()->texture->width, 3);
  // The picture that takes the counter below zero is also kept in the shared state and put on the
  // second image, so other screens can show it without another download.
  ASSERT_TRUE(picture().sSprite);
  EXPECT_EQ(picture().sSprite->texture->width, 3);
  ASSERT_TRUE(profile_second->sprite());
  EXPECT_EQ(profile_second->sprite()->texture->width, 3);
  EXPECT_FALSE(picture().IsProfileImage);
  EXPECT_EQ(picture().CountImage, -1);

  download("c.png");
  EXPECT_EQ(img->sprite()->texture->width, 3) << "a third download changes nothing";
  EXPECT_EQ(picture().CountImage, -1);
}

TEST_F(GameModuleTest, AFailedOrRefusedDownloadLeavesThePictureAndCounter) {
  http->reply("/data/post/a.png", net::FakeHttpClient::success(png_bytes(2, 2)));
  picture().IsProfileImage = true;
  // Starts at 3 and ends at 2: the one good download lowers it, the 404 and the refused name do
  // not.
  picture().CountImage = 3;
  download("a.png");
  download("missing.png");   // 404 from the fake
  download("../secret.png");  // not one path segment: never fetched
  EXPECT_EQ(img->sprite()->texture->width, 2);
  EXPECT_EQ(picture().CountImage, 2);
  // The picture alone could not tell a refused name from a 404, as both leave it unchanged. The
  // request list shows that the refused name did not go out at all.
  for (const auto& r : http->requests()) EXPECT_EQ(r.url.find("secret"), std::string::npos);
}

TEST_F(GameModuleTest, BannerGoesOnItsImageWithoutTheCounter) {
  http->reply("/uploads/banner/b1.png", net::FakeHttpClient::success(png_bytes(5, 1)));
  // With the flag off, DownloadImage would not go through the profile rule, but the banner must
  // appear all the same. It must also leave sSprite empty, or the player's picture would be
  // replaced by a banner.
  picture().IsProfileImage = false;
  module->DownloadImageBanner("b1.png", engine::Ref<engine::Image>(img));
  run_frames(3);
  ASSERT_TRUE(img->sprite());
  EXPECT_EQ(img->sprite()->texture->width, 5);
  // The banner's sprite has its pivot on the left edge, so a change of width moves its right side
  // and not its start.
  EXPECT_EQ(img->sprite()->pivot.x, 0.0f);
  EXPECT_FALSE(picture().sSprite);
}

TEST_F(GameModuleTest, CancelBetPostsAnEmptyFormWithTheTokenHeader) {
  http->reply("/api/DragonTiger/cancel_bet", net::FakeHttpClient::success(R"({"code":200})"));
  module->OnCancelBet();
  run_frames(3);
  ASSERT_EQ(http->requests().size(), 1u);
  const auto& r = http->requests()[0];
  EXPECT_EQ(r.method, "POST");
  // The form carries no fields at all; the session's token travels in the one header, which is how
  // the request is tied to the player.
  EXPECT_TRUE(r.fields.empty());
  ASSERT_EQ(r.headers.size(), 1u);
  EXPECT_EQ(r.headers[0].name, "Token");
  EXPECT_EQ(r.headers[0].value, session().TokenLogIn);
}

TEST_F(GameModuleTest, ActiveGameShowsTheBetGamesController) {
  auto& controller = engine.create_object("SocketController");
  // Starts hidden, so that the controller being active afterwards can only come from
  // OnGetActiveGame().
  controller.set_active(false);
  module->SocketdDetail.SocketController = engine::Ref<engine::GameObject>(&controller);
  module->OnGetActiveGame();
  EXPECT_TRUE(controller.active_self());
  EXPECT_EQ(Quorvanta::GameModule::Instance(engine), module);
  EXPECT_EQ(module->MainController.get(), &module->game_object());
}

class UrlManagerTest : public test_support::SessionTest {
 protected:
  UrlManagerTest() {
    urls = &engine.create_object("UrlManager").add_component<Quorvanta::UrlManager>();
    // Makes entries 0 to 22, so 22 is the last valid index and 23 the first one past the end.
    // Entry 13 starts hidden because choosing it has to show its message as well.
    for (int i = 0; i < 23; ++i) {
      auto& m = engine.create_object("Mgs" + std::to_string(i));
      m.add_component<engine::Text>().set_text("bet placed");
      if (i == 13) m.set_active(false);
      urls->Mgs.emplace_back(&m);
    }
  }
  std::string label(int i) { return urls->Mgs[i]->get_component<engine::Text>()->text(); }
  Quorvanta::UrlManager* urls = nullptr;
};

TEST_F(UrlManagerTest, EachIndexChoosesItsAddress) {
  const std::string base = kApiBase;
  // Indexes 0, 1, 2 and 13 have an address of their own. Of the others tried, 4, 12, 14 and 22
  // give the bare "api/" address, while 3 and the two out-of-range values, 23 and -1, leave the
  // old one in place.
  struct Case {
    int index;
    std::string expected;  // "" = unchanged
  } cases[] = {
      {0, base + "api/SevenUp/place_bet"},  {1, base + "api/AnderBahar/place_bet"},
      {2, base + "api/baccarat/place_bet"}, {3, ""},
      {4, base + "api/"},                   {12, base + "api/"},
      {13, base + "api/DragonTiger/place_bet"}, {14, base + "api/"},
      {22, base + "api/"},                  {23, ""},
      {-1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Reset for each case; otherwise an index that changes nothing would show the address of the
    // case before it.
    urls->UrlBetPlace = "before";
    urls->OnUrlManagerBet(c.index);
    EXPECT_EQ(urls->UrlBetPlace, c.expected.empty() ? "before" : c.expected);
  }
  EXPECT_TRUE(urls->Mgs[13]->active_self()) << "13 shows its message";
}

TEST_F(UrlManagerTest, UnchangedAddressStillEmptiesItsLabelAndAllLabelsTwoSecondsLater) {
  urls->UrlBetPlace = "before";
  urls->OnUrlManagerBet(3);
  EXPECT_EQ(urls->UrlBetPlace, "before");
  EXPECT_EQ(label(3), "");
  EXPECT_EQ(label(4), "bet placed");
  // The chosen entry is also remembered in Mgss, even for index 3, which has no address.
  EXPECT_EQ(urls->Mgss.get(), urls->Mgs[3].get());
  // The two waits add up to 2.1 seconds and lie on either side of the two-second mark. Until then
  // only the chosen label is empty; after it all 23 are, including those that were not chosen.
  run_for(1.9);
  EXPECT_EQ(label(4), "bet placed");
  run_for(0.2);
  for (int i = 0; i < 23; ++i) EXPECT_EQ(label(i), "") << i;
}

}  // namespace
