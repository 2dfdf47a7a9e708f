#include "common/popup_message.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using PopupTest = testing_support::EngineTest;

TEST_F(PopupTest, ShownForItsTimeAcrossSceneLoads) {
  engine.register_scene("A", [](engine::Engine&, engine::GameObject&) {});
  common::show_popup(engine, "three seconds");
  common::show_popup(engine, "one second", 1.0);
  auto& popups = engine.shared<common::PopupMessages>();
  EXPECT_EQ(popups.visible(engine.time()),
            (std::vector<std::string>{"three seconds", "one second"}));

  engine.load_scene("A");
  run_for(0.5);
  EXPECT_EQ(popups.visible(engine.time()).size(), 2u);
  run_for(1.0);
  EXPECT_EQ(popups.visible(engine.time()), std::vector<std::string>{"three seconds"});
  run_for(1.6);
  EXPECT_TRUE(popups.visible(engine.time()).empty());
  ASSERT_EQ(popups.recent().size(), 2u);
}

TEST_F(PopupTest, KeepsOnlyTheLatestMessages) {
  auto& popups = engine.shared<common::PopupMessages>();
  for (std::size_t i = 0; i < common::PopupMessages::kKept + 5; ++i)
    popups.show(0, std::to_string(i));
  ASSERT_EQ(popups.recent().size(), common::PopupMessages::kKept);
  EXPECT_EQ(popups.recent().front().text, "5");
}

}  // namespace
