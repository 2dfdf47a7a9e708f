// The main menu: the game buttons by index, the coming-soon notices, the Add and Shop rows,
// the menu panels, the bet game's canvases and PanelOff.

#include <gtest/gtest.h>

#include "common/account_records.h"
#include "session_lobby/game_module.h"
#include "session_lobby/home_page_fixture.h"
#include "session_lobby/main_controller.h"

namespace {

using Quorvanta::MainController;
using Quorvanta::Mainpanel;
using test_support::code_reply;

// Each test starts on a home page shown with a 406 reply. Buttons made by the helper press the
// real Mainpanel code, and what they do is read from the session, from the shared menu() and from
// the active scene name.
class MainMenuTest : public test_support::HomePageTest {
 protected:
  void SetUp() override {
    // The scenes are registered before the base SetUp runs, with builders that create nothing,
    // because the tests read only the name of the scene that became active.
    for (const char* scene : {"Join_Table", "Join_Table(Deal)", "Join_Table(Pool)", "Ludo_Join_Table",
                              "7UpDown", "DNT", "Baccarat"})
      engine.register_scene(scene, [](engine::Engine&, engine::GameObject&) {});
    test_support::HomePageTest::SetUp();
    show_home(code_reply(406, "not now"));
  }
  MainController& menu() { return *MainController::Instance(engine); }
  // A game button of the menu with this index.
  Mainpanel& game_button(int index) {
    // Each call adds another button below HomePage, so the home page has to be in place before the
    // helper is used.
    auto& obj = engine.create_object("GameButton", &object("HomePage"));
    auto& b = obj.add_component<Mainpanel>();
    b.Index = index;
    // The notice starts hidden, so finding it active later proves that the press showed it.
    auto& notice = engine.create_object("ComingSoon", &obj);
    notice.set_active(false);
    b.comingsoon = engine::Ref<engine::GameObject>(notice);
    return b;
  }
  std::size_t rows() { return object("AddRows").child_count(); }
  // A comma goes before each plan but the first, so plans(3) lists the ids 0, 1 and 2 and plans(0)
  // gives an empty list.
  static std::string plans(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","coin":"100","price":"10"})";
    return R"({"code":200,"message":"ok","PlanDetails":[)" + list + "]}";
  }
};

TEST_F(MainMenuTest, GameButtonsOnATableOfIndices) {
  struct Case {
    int index;
    // The value 99 stands for "left alone", because the loop writes 99 into the session before
    // each press.
    int stored;            // BetPlaceIndex afterwards
    const char* scene;     // loaded, or nullptr
    bool menu_notice;      // the shared coming-soon panel
    bool own_notice;       // the button's own notice
  };
  // Scene buttons store their own index. Indices 4, 5, 7 and 12 all store 12 and raise the shared
  // panel, while 17 and 33 store 0 and raise the button's own notice. 34 and -1 lie outside the
  // handled indices: nothing is stored, shown or loaded.
  const Case cases[] = {
      {8, 8, "Join_Table", false, false},       {22, 22, "Join_Table(Deal)", false, false},
      {23, 23, "Join_Table(Pool)", false, false}, {29, 29, "Ludo_Join_Table", false, false},
      {0, 0, "7UpDown", false, false},          {10, 10, "DNT", false, false},
      {26, 26, "Baccarat", false, false},       {4, 12, nullptr, true, false},
      {5, 12, nullptr, true, false},            {7, 12, nullptr, true, false},
      {12, 12, nullptr, true, false},           {17, 0, nullptr, false, true},
      {33, 0, nullptr, false, true},            {34, 99, nullptr, false, false},
      {-1, 99, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    session().BetPlaceIndex = 99;
    Mainpanel& b = game_button(c.index);
    const engine::Ref<engine::GameObject> own = b.comingsoon;
    b.OnMaonPanel();
    EXPECT_EQ(session().BetPlaceIndex, c.stored);
    EXPECT_EQ(menu().ComingSoonPanel->active_self(), c.menu_notice);
    EXPECT_EQ(own->active_self(), c.own_notice);
    // The index and the notices are checked straight after the press, but the scene name only
    // after a frame has run.
    run_frames(1);
    EXPECT_EQ(engine.active_scene_name(), c.scene ? c.scene : Quorvanta::kHomeScene);
    if (c.scene) {
      // The loaded scene has taken the place of the home page, so the page is shown again before
      // the next button is made below it.
      visit();
      show_home(code_reply(406, "not now"));
      continue;
    }
    // Counting the frame already run, a notice must still be up after about 1.95 seconds and be
    // gone once two seconds have passed. For the rows without a notice both panels simply stay
    // hidden.
    run_for(1.95);
    EXPECT_EQ(menu().ComingSoonPanel->active_self(), c.menu_notice);
    EXPECT_EQ(own->active_self(), c.own_notice);
    run_for(0.05);
    EXPECT_FALSE(menu().ComingSoonPanel->active_self());
    EXPECT_FALSE(own->active_self());
  }
}

TEST_F(MainMenuTest, TheScenesButtonsCarryTheirIndices) {
  // This press goes through the scene's own button instead of the helper, so the index 8 has to
  // come from the scene's data.
  ASSERT_TRUE(press("PointRummyButton"));
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "Join_Table");
  EXPECT_EQ(session().BetPlaceIndex, 8);
}

TEST_F(MainMenuTest, TwoQuickComingSoonPressesHideTwoSecondsAfterTheFirst) {
  Mainpanel& b = game_button(4);
  b.OnMaonPanel();
  run_for(1);
  // The second press comes at one second and must not restart the wait: if it did, the panel would
  // still be up at two seconds and go only at three.
  b.OnMaonPanel();
  run_for(1);
  EXPECT_FALSE(menu().ComingSoonPanel->active_self());
}

TEST_F(MainMenuTest, ShopListsOneRowPerPlanAndAddAlwaysTwenty) {
  http->reply("/api/Plan", net::FakeHttpClient::success(plans(3)));
  // Shop is opened twice on the same answer. The second pass must still find 3 rows, not 6, so the
  // old rows have to be cleared before the new ones are added.
  for (int pass = 0; pass < 2; ++pass) {
    menu().OnAddShopPanel("Shop");
    run_frames(2);
    EXPECT_EQ(rows(), 3u);
    EXPECT_TRUE(shown("AddPanel"));
    EXPECT_EQ(menu().PlanOutPut.PlanDetails.size(), 3u);
  }
  ASSERT_EQ(sent("/api/Plan").size(), 2u);
  // The comparison is of ordered lists, so user_id has to be sent before token.
  EXPECT_EQ(fields_of(sent("/api/Plan")[0]),
            (std::vector<std::pair<std::string, std::string>>{{"user_id", "77"},
                                                              {"token", test_values::kUserToken}}));
  // The three Shop rows must go here too, giving 20 rows and not 23; the number does not follow
  // the three plans still held from the last reply.
  menu().OnAddShopPanel("Add");
  run_frames(1);
  EXPECT_EQ(rows(), 20u);
  EXPECT_EQ(menu().NamePanel, "Add");
  menu().OnAddPanelBack();
  EXPECT_FALSE(shown("AddPanel"));
  EXPECT_TRUE(menu().Gameplay->active_self());  // closing Add shows the bet game's table
}

TEST_F(MainMenuTest, RefusedOrFailedPlanListShowsNothing) {
  // The first result arrives as a good HTTP transfer whose code refuses the request, the second
  // never arrives at all. Both must end the same way: no panel and no rows.
  for (net::HttpResult r : {net::FakeHttpClient::success(code_reply(406, "no")),
                            net::FakeHttpClient::failure(net::HttpOutcome::kConnectionError)}) {
    http->reply_once("/api/Plan", r);
    menu().OnAddShopPanel("Shop");
    run_frames(2);
    EXPECT_FALSE(shown("AddPanel"));
    EXPECT_FALSE(menu().CanvasWin->active_self());
    EXPECT_EQ(rows(), 0u);
  }
}

TEST_F(MainMenuTest, MenuPanelsOpenByName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Share", "SharePanel"}, {"History", "HistoryPanel"}, {"DailyBonus", "DailyRewardPanel"}};
  for (const auto& [name, panel] : cases) {
    SCOPED_TRACE(name);
    // The panel is hidden first, so that a panel which was already open cannot pass the check.
    object(panel).set_active(false);
    menu().OnAddShopPanel(name);
    EXPECT_TRUE(object(panel).active_self());
    EXPECT_EQ(menu().NamePanel, name);
  }
  menu().OnAddShopPanel("WithDraw");
  EXPECT_EQ(menu().NamePanel, "WithDraw");
  // This covers the whole test: neither WithDraw nor the three names in the loop may ask the
  // server for plans.
  EXPECT_TRUE(sent("/api/Plan").empty());
}

TEST_F(MainMenuTest, BetGameOpensAndTheConfirmedLeaveClosesIt) {
  auto& picture = engine.shared<common::ProfilePictureState>();
  // The picture is set before the bet game opens, since opening is what hands it to the profile
  // image. The name "me" lets the check below recognise it.
  picture.sSprite = engine::Sprite{};
  picture.sSprite->name = "me";
  game_button(13).OnMaonPanel();
  EXPECT_EQ(session().BetPlaceIndex, 13);
  EXPECT_FALSE(menu().CanvasLogin->active_self());
  EXPECT_TRUE(menu().CanvasGameplay->active_self());
  EXPECT_TRUE(menu().CanvasWin->active_self());
  EXPECT_EQ(picture.CountImage, 7);
  auto* module = Quorvanta::GameModule::Instance(engine);
  EXPECT_TRUE(module->SocketdDetail.SocketController->active_self());
  EXPECT_EQ(module->GetActiveGameDetail.thisProfileImage->sprite()->name, "me");

  menu().OnMainPanelBack();
  EXPECT_TRUE(menu().BackDetail.PanelBack->active_self());
  menu().namePanel("Yes");
  menu().OnBack(1);  // not the leave button: only the confirmation and the timer go
  EXPECT_FALSE(menu().BackDetail.PanelBack->active_self());
  EXPECT_FALSE(menu().TimerScript->active_self());
  EXPECT_TRUE(menu().CanvasGameplay->active_self());
  // No new answer is given before this call: after the single "Yes" above, the argument 0 is what
  // makes OnBack leave the game.
  menu().OnBack(0);
  EXPECT_TRUE(menu().CanvasLogin->active_self());
  EXPECT_FALSE(menu().CanvasGameplay->active_self());
  EXPECT_FALSE(module->SocketdDetail.SocketController->active_self());
  // The stop panel is checked by its scale and not by its active flag; at a scale of zero it has
  // no size on screen.
  EXPECT_EQ(menu().WinNextStopDetail.StopPanel->local_scale(), (engine::Vec3{0, 0, 0}));
}

TEST_F(MainMenuTest, PanelOffHidesItsObjectTwoSecondsAfterItIsEnabled) {
  auto& target = engine.create_object("Target", &object("HomePage"));
  auto& holder = engine.create_object("Holder", &object("HomePage"));
  // The holder is inactive while the component is added, so PanelOff is not enabled before Obj is
  // set. The two seconds count from set_active(true) below.
  holder.set_active(false);
  holder.add_component<Quorvanta::PanelOff>().Obj = engine::Ref<engine::GameObject>(target);
  holder.set_active(true);
  run_for(1.95);
  EXPECT_TRUE(target.active_self());
  run_for(0.05);
  EXPECT_FALSE(target.active_self());
}

}  // namespace
