#pragma once
// What the app's pop-up layer draws now, for the tests of screens that show messages.
//
//   EXPECT_EQ(test_support::popups_drawn(engine), std::vector<std::string>{"10 coins added"});
//   test_support::expect_popup_layer_on_top(engine);

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_graphics.h"

namespace test_support {

// The texts of the pop-up plates shown now ("Popup0" the newest first); none without the layer.
inline std::vector<std::string> popups_drawn(engine::Engine& engine) {
  std::vector<std::string> out;
  engine::GameObject* layer = engine.persistent_root().find_child("PopupLayer");
  if (!layer || !layer->active_in_hierarchy()) return out;
  for (std::size_t i = 0; i < layer->child_count(); ++i) {
    engine::GameObject* plate = layer->child(i);
    if (!plate->active_in_hierarchy() || plate->name().rfind("Popup", 0) != 0) continue;
    if (auto* text = plate->get_component_in_children<engine::Text>(false))
      out.push_back(text->text());
  }
  return out;
}

// Fails for a missing layer and for every canvas of the scene drawn over it.
inline void expect_popup_layer_on_top(engine::Engine& engine) {
  engine::GameObject* layer = engine.persistent_root().find_child("PopupLayer");
  ASSERT_NE(layer, nullptr) << "no pop-up layer";
  const auto* own = layer->get_component<engine::Canvas>();
  ASSERT_NE(own, nullptr);
  std::vector<engine::Canvas*> canvases;
  engine.scene_root().get_components_in_children(canvases, true);
  for (const engine::Canvas* c : canvases)
    EXPECT_LT(c->sorting_order(), own->sorting_order())
        << c->game_object().name() << " is drawn over the pop-up";
}

}  // namespace test_support
