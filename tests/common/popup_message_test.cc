/*
 * Checks popup messages in two parts: the shared list that decides which messages are visible at a
 * given engine time, and the persistent layer that draws them. Messages go in through show_popup,
 * and the layer picks them up when a frame runs, so the drawing test runs frames before it looks
 * at the screen objects. List and layer both belong to the engine and not to a scene, which is why
 * a scene load leaves them in place.
 */
#include "common/popup_message.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui_graphics.h"
#include "engine/ui_layout.h"
#include "support/engine_fixture.h"

namespace {

using PopupTest = testing_support::EngineTest;

TEST_F(PopupTest, ShownForItsTimeAcrossSceneLoads) {
  engine.register_scene("A", [](engine::Engine&, engine::GameObject&) {});
  common::show_popup(engine, "three seconds");
  common::show_popup(engine, "one second", 1.0);
  auto& popups = engine.shared<common::PopupMessages>();
  // Visible messages come in the order they were shown, oldest first.
  EXPECT_EQ(popups.visible(engine.time()),
            (std::vector<std::string>{"three seconds", "one second"}));

  engine.load_scene("A");
  run_for(0.5);
  EXPECT_EQ(popups.visible(engine.time()).size(), 2u);
  // 1.5 seconds in total: past the one-second message, not yet past the default time. The next
  // step brings it to 3.1, past both.
  run_for(1.0);
  EXPECT_EQ(popups.visible(engine.time()), std::vector<std::string>{"three seconds"});
  run_for(1.6);
  EXPECT_TRUE(popups.visible(engine.time()).empty());
  // Expired messages stay in the recent list; running out of time affects only what is visible.
  ASSERT_EQ(popups.recent().size(), 2u);
}

TEST_F(PopupTest, KeepsOnlyTheLatestMessages) {
  auto& popups = engine.shared<common::PopupMessages>();
  // Shows "0" up to kKept + 4, five more than fit. The oldest five, "0" to "4", drop out, which
  // leaves "5" at the front.
  for (std::size_t i = 0; i < common::PopupMessages::kKept + 5; ++i)
    popups.show(0, std::to_string(i));
  ASSERT_EQ(popups.recent().size(), common::PopupMessages::kKept);
  EXPECT_EQ(popups.recent().front().text, "5");
}

}  // namespace

// The layer draws the messages up, newest at the centre of the screen and the others above
// it, none over another; it survives scene loads and is made once.
TEST_F(PopupTest, TheLayerDrawsTheMessagesUpCentredAndApart) {
  engine.register_scene("A", [](engine::Engine&, engine::GameObject&) {});
  common::install_popup_layer(engine);
  common::install_popup_layer(engine);
  std::size_t layers = 0;
  // Adds the comparison's true or false as 1 or 0, so a second layer from the repeated install
  // would give 2.
  for (std::size_t i = 0; i < engine.persistent_root().child_count(); ++i)
    layers += engine.persistent_root().child(i)->name() == "PopupLayer";
  EXPECT_EQ(layers, 1u);
  engine::GameObject& layer = *engine.persistent_root().find_child("PopupLayer");

  // Lists text and rectangle of the plates now on screen, in child order. Inactive plates are
  // skipped because they are not drawn, and rfind with position 0 tests whether the name starts
  // with "Popup".
  auto drawn = [&] {
    std::vector<std::pair<std::string, engine::ScreenRect>> out;
    for (std::size_t i = 0; i < layer.child_count(); ++i) {
      engine::GameObject* plate = layer.child(i);
      if (!plate->active_in_hierarchy() || plate->name().rfind("Popup", 0) != 0) continue;
      out.emplace_back(plate->get_component_in_children<engine::Text>()->text(),
                       engine::ui_box(*plate)->rect);
    }
    return out;
  };
  run_frames(1);
  EXPECT_TRUE(drawn().empty());
  common::show_popup(engine, "first");
  run_frames(1);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_NEAR(drawn()[0].second.center().y, engine::kDesignHeight / 2.0f, 0.5f);
  EXPECT_NEAR(drawn()[0].second.center().x, engine::kDesignWidth / 2.0f, 0.5f);

  common::show_popup(engine, "second", 1.0);
  engine.load_scene("A");
  run_frames(2);
  const auto two = drawn();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].first, "second");
  EXPECT_EQ(two[1].first, "first");
  // y grows upwards here, so the newest plate's top edge must not pass the older one's bottom
  // edge. With y 100 and height 40, the older plate may start at 140 or above.
  EXPECT_LE(two[0].second.y + two[0].second.height, two[1].second.y) << "apart, newest lower";
  // Together they stay centred.
  EXPECT_NEAR((two[0].second.y + two[1].second.y + two[1].second.height) / 2,
              engine::kDesignHeight / 2.0f, 0.5f);
  run_for(1.0);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].first, "first");
  // Since "first" was shown, 3.0 seconds and three single frames have gone by, just over its
  // default time.
  run_for(2.0);
  EXPECT_TRUE(drawn().empty());
}
