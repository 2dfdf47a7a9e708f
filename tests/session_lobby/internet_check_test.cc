#include "session_lobby/internet_check.h"

#include <gtest/gtest.h>

#include "common/popup_message.h"
#include "engine/platform.h"
#include "session_lobby/session_fixture.h"
#include "session_lobby/stored_keys.h"

namespace {

using Quorvanta::InternetCheck;

// Counts its wake-ups, to see that objects beside a kept one still come to life.
class Probe : public engine::ComponentOf<Probe> {
 public:
  int* awakened = nullptr;

 protected:
  void awake() override {
    if (awakened) ++*awakened;
  }
};

class InternetCheckTest : public test_support::SessionTest {
 protected:
  InternetCheckTest() {
    // Each scene carries its own InternetCheck (as the home scene does) and an object after it.
    auto builder = [this](engine::Engine& e, engine::GameObject& root) {
      e.create_object("InternetCheck", &root).add_component<InternetCheck>();
      e.create_object("After", &root).add_component<Probe>().awakened = &awakened;
    };
    engine.register_scene("Main", builder);
    engine.register_scene("OPTHomePage", builder);
  }
  std::vector<std::string> popups_shown() {
    std::vector<std::string> texts;
    for (const auto& m : engine.shared<common::PopupMessages>().recent()) texts.push_back(m.text);
    return texts;
  }
  int awakened = 0;
};

TEST_F(InternetCheckTest, OneInstancePerRunKeptAcrossSceneLoads) {
  engine.load_scene("Main");
  run_frames(1);
  InternetCheck* first = InternetCheck::Instance(engine);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(awakened, 1);
  first->done = true;

  engine.load_scene("OPTHomePage");
  run_frames(2);
  EXPECT_EQ(InternetCheck::Instance(engine), first);
  EXPECT_TRUE(first->done);
  EXPECT_EQ(awakened, 2);
  // The home scene's own copy removed itself.
  std::vector<InternetCheck*> all;
  engine.persistent_root().get_components_in_children(all, true);
  engine.scene_root().get_components_in_children(all, true);
  EXPECT_EQ(all.size(), 1u);

  // A second app in the same process has an instance of its own.
  engine::Engine other;
  EXPECT_EQ(InternetCheck::Instance(other), nullptr);
}

TEST_F(InternetCheckTest, StatusLoopRaisesTheFlagWithinTwoFrames) {
  InternetCheck& check = add_internet_check();
  EXPECT_FALSE(check.IsConnection);
  run_frames(1);  // start
  EXPECT_FALSE(check.IsConnection);
  run_frames(1);
  EXPECT_TRUE(check.IsConnection);
  run_for(30);
  EXPECT_TRUE(check.IsConnection);
}

TEST_F(InternetCheckTest, OnlyCode411GoesHomeAndNothingIsEmptied) {
  InternetCheck& check = add_internet_check();
  engine.load_scene("Main");
  run_frames(2);
  auto& platform = engine.shared<engine::Platform>();
  Quorvanta::store_identity(platform, "9876543210", "77", test_values::kStoredToken);
  session().Name = "Asha";

  for (int code : {200, 0, 100, 403, 406, 205}) {
    SCOPED_TRACE(code);
    InternetCheck::Instance(engine)->checkinvalid(code);
    run_frames(2);
    EXPECT_EQ(engine.active_scene_name(), "Main");
  }

  InternetCheck::Instance(engine)->checkinvalid(411);
  EXPECT_EQ(engine.active_scene_name(), "Main");  // loaded at the end of the frame
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  run_for(0.5);  // the step's short wait ends on the kept object
  EXPECT_EQ(session().Name, "Asha");
  EXPECT_EQ(session().Token, test_values::kUserToken);
  const auto stored = Quorvanta::read_stored_identity(platform);
  EXPECT_EQ(stored.mobile, "9876543210");
  EXPECT_EQ(stored.id, "77");
  EXPECT_EQ(stored.token, test_values::kStoredToken);
  EXPECT_EQ(&check, InternetCheck::Instance(engine));
}

TEST_F(InternetCheckTest, PendingPopUpSetBeforeASceneLoadShowsOnceAfterIt) {
  engine.load_scene("Main");
  run_frames(2);
  InternetCheck* check = InternetCheck::Instance(engine);
  ASSERT_NE(check, nullptr);

  // As a table's status poll does on a 403, right before it leaves the table.
  check->timeoutfromgame = true;
  engine.load_scene("OPTHomePage");
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  run_for(1);
  EXPECT_EQ(popups_shown(), std::vector<std::string>{"You have been TimedOut from the game"});
  EXPECT_FALSE(check->timeoutfromgame);
  auto& popups = engine.shared<common::PopupMessages>();
  EXPECT_EQ(popups.visible(engine.time()).size(), 1u);
  run_for(2.5);
  EXPECT_TRUE(popups.visible(engine.time()).empty());

  check->balanaceamount = "Insufficent Balance. please add the fund.....";
  check->insufficentbalance = true;
  check->showtoastmessage("hello");
  run_for(1);
  EXPECT_EQ(popups_shown(), (std::vector<std::string>{"You have been TimedOut from the game",
                                                       "hello", check->balanaceamount}));
  EXPECT_FALSE(check->insufficentbalance);
}

}  // namespace
