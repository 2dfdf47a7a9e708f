// Tab walks a form's fields in order and wraps.

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui_focus.h"
#include "engine/ui_input_field.h"
#include "session_lobby/tab_navigation.h"
#include "support/engine_fixture.h"

namespace {

// Three fields hang under the object that carries the TabNavigation, and its list holds them in
// the order Mobile, Password, Code. A fourth field, Other, is left out of the list, and one frame
// runs so that each test starts on a form already stepped once.
class TabNavigationTest : public testing_support::EngineTest {
 protected:
  TabNavigationTest() {
    auto& form = engine.create_object("Form");
    tabs = &form.add_component<Quorvanta::TabNavigation>();
    for (const char* name : {"Mobile", "Password", "Code"}) {
      auto& f = engine.create_object(name, &form).add_component<engine::InputField>();
      tabs->inputFields.emplace_back(&f);
    }
    other = &engine.create_object("Other").add_component<engine::InputField>();
    run_frames(1);
  }
  // Press and release go into separate frames, so Tab is up again when the next call starts.
  // Returns the name of the object selected afterwards, or an empty string when none is.
  std::string tab_from(engine::GameObject* selected) {
    engine.shared<engine::UiFocus>().select(selected);
    engine.input().queue_key_down(engine::Key::kTab);
    run_frames(1);
    engine.input().queue_key_up(engine::Key::kTab);
    run_frames(1);
    auto* now = engine.shared<engine::UiFocus>().selected();
    return now ? now->name() : "";
  }
  engine::GameObject* field(int i) { return &tabs->inputFields[i]->game_object(); }

  Quorvanta::TabNavigation* tabs = nullptr;
  engine::InputField* other = nullptr;
};

TEST_F(TabNavigationTest, NextFieldOrBackToTheFirst) {
  EXPECT_EQ(tab_from(field(0)), "Password");
  EXPECT_EQ(tab_from(field(1)), "Code");
  EXPECT_EQ(tab_from(field(2)), "Mobile") << "the last wraps to the first";
  EXPECT_EQ(tab_from(&other->game_object()), "Mobile") << "a field not in the list";
  EXPECT_EQ(tab_from(nullptr), "Mobile") << "nothing selected";
  EXPECT_EQ(tab_from(&tabs->game_object()), "Mobile") << "no input field";
}

TEST_F(TabNavigationTest, HoldingTabMovesOnce) {
  engine.shared<engine::UiFocus>().select(field(0));
  engine.input().queue_key_down(engine::Key::kTab);
  // No key-up is queued, so Tab stays down. Moving once a frame would make five steps from Mobile
  // and end on Code; four frames would end on Password and hide that.
  run_frames(5);
  EXPECT_EQ(engine.shared<engine::UiFocus>().selected()->name(), "Password");
}

}  // namespace
