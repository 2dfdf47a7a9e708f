// What a player sees and can use on the home scene and in the lobbies, reached by taps: the
// sharing buttons of the Share panel, one modal panel at a time, a caption at every field, the
// pop-up messages drawn over the screen for their time, and the chosen seat count and boot
// value of the lobbies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens_fixture.h"
#include "common/popup_message.h"
#include "engine/platform.h"
#include "engine/ui_graphics.h"
#include "engine/ui_kit.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/main_controller.h"
#include "support/popup_layer.h"

namespace {

using app_test::ScreensTest;
using engine::GameObject;
using net::FakeHttpClient;

class HomeScreensTest : public ScreensTest {
 public:
  HomeScreensTest() {
    auto& settings = engine.shared<common::Backend>().settings;
    settings.messaging_share_url = "https://chat.test/";
    settings.social_share_url = "https://social.test/";
    settings.game_link = "https://play.test/get";
    urls = std::make_shared<engine::RecordingUrlOpener>();
    engine.shared<engine::Platform>().url_opener = urls;
  }

  std::vector<std::string> popups_drawn() { return test_support::popups_drawn(engine); }

  std::shared_ptr<engine::RecordingUrlOpener> urls;
};

TEST_F(HomeScreensTest, TheSharePanelsButtonsEachOpenTheirSharingLink) {
  open_home();
  if (shown("DailyRewardPanel")) tap("RewardCloseButton");
  tap("ShareMenuButton");
  ASSERT_TRUE(shown("SharePanel"));
  struct Case {
    const char* button;
    const char* link_start;
  };
  const Case cases[] = {{"ShareMessaging", "https://chat.test/send?text="},
                        {"ShareSocial", "https://social.test/sharer/sharer.php?u="},
                        {"ShareEmail", "mailto:?subject="},
                        {"ShareSms", "sms:?body="}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::size_t before = urls->opened().size();
    tap(c.button, find("SharePanel"));
    ASSERT_EQ(urls->opened().size(), before + 1);
    EXPECT_EQ(urls->opened().back().rfind(c.link_start, 0), 0u) << urls->opened().back();
  }
  tap("CloseButton", find("SharePanel"));
  EXPECT_FALSE(shown("SharePanel"));
}

// Opened from the menu, a panel covers the menu and the header with its dimmer: the next menu
// button cannot be tapped through it, a panel opened by name closes the one before, and
// closing leaves the home page as it was, with no earlier panel behind.
TEST_F(HomeScreensTest, OneMenuPanelAtATimeAndClosingShowsTheHomePage) {
  http->reply("/api/Plan",
              FakeHttpClient::success(R"({"code":200,"message":"ok","PlanDetails":[{"id":"1"}]})"));
  open_home();
  if (shown("DailyRewardPanel")) tap("RewardCloseButton");
  const char* menu_panels[] = {"AddPanel", "SharePanel", "HistoryPanel", "DailyRewardPanel",
                               "Policies", "SettingPanel"};
  auto open_panels = [&] {
    std::vector<std::string> open;
    for (const char* p : menu_panels)
      if (shown(p)) open.push_back(p);
    return open;
  };

  tap("AddMenuButton");
  ASSERT_TRUE(shown("AddPanel"));
  for (const char* covered :
       {"ShareMenuButton", "HistoryMenuButton", "PoliciesButton", "PointRummyButton"}) {
    SCOPED_TRACE(covered);
    GameObject* button = find(covered);
    ASSERT_NE(button, nullptr);
    const auto box = engine::ui_box(*button);
    ASSERT_TRUE(box);
    EXPECT_NE(engine::widget_at(engine, box->rect.center()), find(covered));
  }
  // The header's name and coins lie above the panel's plate, whole.
  GameObject* add_plate = find("Plate", find("AddPanel"));
  ASSERT_NE(add_plate, nullptr);
  const auto plate = engine::ui_box(*add_plate);
  for (const char* header : {"UserName", "UserCoins"}) {
    SCOPED_TRACE(header);
    const auto box = engine::ui_box(*find(header));
    ASSERT_TRUE(box && plate);
    EXPECT_GE(box->rect.y, plate->rect.y + plate->rect.height);
  }

  auto* menu = Quorvanta::MainController::Instance(engine);
  ASSERT_NE(menu, nullptr);
  for (const char* name : {"Shop", "Share", "History", "Add", "DailyBonus"}) {
    SCOPED_TRACE(name);
    menu->OnAddShopPanel(name);
    run_frames(3);
    EXPECT_EQ(open_panels().size(), 1u) << testing::PrintToString(open_panels());
  }
  if (shown("RewardCloseButton")) tap("RewardCloseButton");
  EXPECT_TRUE(open_panels().empty()) << testing::PrintToString(open_panels());
  EXPECT_TRUE(shown("HomePage"));
  tap("HistoryMenuButton");
  tap("CloseButton", find("HistoryPanel"));
  EXPECT_TRUE(open_panels().empty()) << testing::PrintToString(open_panels());
  EXPECT_TRUE(shown("AddMenuButton"));
}

TEST_F(HomeScreensTest, TheHistoryPanelSaysItIsEmpty) {
  open_home();
  if (shown("DailyRewardPanel")) tap("RewardCloseButton");
  tap("HistoryMenuButton");
  GameObject* empty = find("Empty", find("HistoryPanel"));
  ASSERT_NE(empty, nullptr);
  ASSERT_TRUE(empty->active_in_hierarchy());
  EXPECT_FALSE(empty->get_component<engine::Text>()->text().empty());
}

// Every field a player can type into has a caption at its left on its row.
TEST_F(HomeScreensTest, EveryFieldOfTheLoginAndHomeFormsHasACaption) {
  auto check_fields = [&](const char* screen) {
    SCOPED_TRACE(screen);
    std::vector<engine::InputField*> fields;
    engine.scene_root().get_components_in_children(fields, false);
    int checked = 0;
    for (engine::InputField* f : fields) {
      GameObject& field = f->game_object();
      if (!field.active_in_hierarchy()) continue;
      ++checked;
      SCOPED_TRACE(field.name());
      const auto box = engine::ui_box(field);
      ASSERT_TRUE(box);
      bool captioned = false;
      GameObject* parent = field.parent();
      for (std::size_t i = 0; parent && i < parent->child_count(); ++i) {
        GameObject* other = parent->child(i);
        auto* text = other->get_component<engine::Text>();
        if (!text || text->text().empty() || !other->active_in_hierarchy()) continue;
        const auto t = engine::ui_box(*other);
        const float mid = t->rect.y + t->rect.height / 2;
        captioned |= t->rect.x + t->rect.width <= box->rect.x + 0.5f && mid > box->rect.y &&
                     mid < box->rect.y + box->rect.height;
      }
      EXPECT_TRUE(captioned);
    }
    EXPECT_GT(checked, 0);
  };
  open_home(/*signed_in=*/false);
  check_fields("login");
  tap("OpenSignUpButton");
  run_for(1);
  check_fields("sign-up");
  tap("BackToLoginButton");
  run_for(1);
  tap("OpenForgotButton");
  run_for(1);
  check_fields("forgotten password");

  engine.load_scene("SampleScene");
  Quorvanta::store_identity(engine.shared<engine::Platform>(), "9876543210", "77",
                            test_values::kStoredToken);
  run_for(4);
  if (shown("DailyRewardPanel")) tap("RewardCloseButton");
  for (const char* tab : {"ProfileTab", "BankTab", "KycTab", "PasswordTab"}) {
    tap(tab);
    check_fields(tab);
  }
}

// The welcome bonus's coins message reaches the player: drawn in the pop-up layer, over the
// home page, for the 3 s it is given, then gone.
TEST_F(HomeScreensTest, TheWelcomeBonusMessageIsDrawnOverTheScreenForItsTime) {
  http->reply("/api/User/welcome_bonus",
              FakeHttpClient::success(
                  R"({"message":"ok","collected_days":0,"welcome_bonus":[{"coin":"10"}],"code":200})"));
  http->reply("/api/User/collect_welcome_bonus",
              FakeHttpClient::success(R"({"message":"10 coins added","coin":"10","code":200})"));
  open_home();
  ASSERT_TRUE(shown("DailyRewardPanel"));
  tap("CollectButton");
  run_frames(2);
  EXPECT_FALSE(shown("DailyRewardPanel"));
  EXPECT_EQ(popups_drawn(), std::vector<std::string>{"10 coins added"});
  GameObject* layer = engine.persistent_root().find_child("PopupLayer");
  ASSERT_NE(layer, nullptr);
  GameObject* plate = layer->find_child("Popup0");
  ASSERT_NE(plate, nullptr);
  const auto box = engine::ui_box(*plate);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->rect.center().x, engine::kDesignWidth / 2.0f, 1);
  EXPECT_NEAR(box->rect.center().y, engine::kDesignHeight / 2.0f, 1);
  EXPECT_GE(plate->get_component_in_children<engine::Text>(false)->font_size(), 32);
  // Over every canvas of the scene.
  std::vector<engine::Canvas*> canvases;
  engine.scene_root().get_components_in_children(canvases, true);
  for (engine::Canvas* c : canvases)
    EXPECT_GT(engine::ui_box(*plate)->sorting_order, c->sorting_order());
  // The screen under the message still takes taps.
  tap("PoliciesButton");
  EXPECT_TRUE(shown("Policies"));
  run_for(2.4);
  EXPECT_EQ(popups_drawn().size(), 1u);
  run_for(0.6);
  EXPECT_TRUE(popups_drawn().empty());
}

// A refused join's message is drawn over the lobby, and stays up across the scene loads of
// the run, as the messages belong to the app.
TEST_F(HomeScreensTest, ALobbysRefusalIsDrawnOverTheLobby) {
  engine.shared<Quorvanta::Manager>().Wallet = "5";
  engine.shared<Quorvanta::Manager>().TokenLogIn = test_values::kApiToken;
  http->reply("/api/rummy/get_table_master", FakeHttpClient::success(R"({"code":200,
      "message":"Success","table_data":[
      {"id":"1","point_value":"0.10","boot_value":"80.00","online_members":"12","no_of_players":"2"}]})"));
  engine.load_scene("Join_Table");
  run_frames(3);
  tap("PlayButton");
  run_frames(3);
  tap("Join");
  run_frames(2);
  EXPECT_EQ(engine.active_scene_name(), "Join_Table");
  EXPECT_EQ(popups_drawn(), std::vector<std::string>{"Insufficent Balance. please add the fund....."});
}

// The lobbies show which seat count and boot value are chosen, from the start (the seat count
// the lobby sends) and after each press.
TEST_F(HomeScreensTest, TheLobbiesMarkTheChosenSeatCountAndBootValue) {
  auto chosen = [&](const char* name) {
    GameObject* o = find(name);
    auto* image = o ? o->get_component<engine::Image>() : nullptr;
    return image && image->color() == engine::kit::look::kChosen;
  };
  for (const char* scene : {"Join_Table", "Join_Table(Pool)"}) {
    SCOPED_TRACE(scene);
    engine.load_scene(scene);
    run_frames(3);
    EXPECT_TRUE(chosen("Players2"));
    EXPECT_FALSE(chosen("Players6"));
    tap("Players6");
    EXPECT_TRUE(chosen("Players6"));
    EXPECT_FALSE(chosen("Players2"));
  }
  engine.load_scene("Join_Table(Deal)");
  run_frames(3);
  for (const char* name : {"Boot100", "Boot500", "Boot1000", "Players2", "Players6"})
    EXPECT_FALSE(chosen(name)) << name;
  tap("Boot500");
  tap("Players6");
  EXPECT_TRUE(chosen("Boot500"));
  EXPECT_FALSE(chosen("Boot100"));
  EXPECT_TRUE(chosen("Players6"));
  EXPECT_EQ(engine.shared<Quorvanta::DRummy_Data>().boot_value, "500");
  tap("Boot1000");
  EXPECT_TRUE(chosen("Boot1000"));
  EXPECT_FALSE(chosen("Boot500"));
  // The choice is the record's: it reads the same on the next visit.
  engine.load_scene("Join_Table(Deal)");
  run_frames(3);
  EXPECT_TRUE(chosen("Boot1000"));
  EXPECT_TRUE(chosen("Players6"));
}

}  // namespace
