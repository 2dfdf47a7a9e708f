// Where UI objects lie on the design screen, and what a player's press, release and wheel do
// to them: clicks on what is drawn topmost, labels pressing their buttons, panels shielding,
// focus moving with presses, world-placed canvases, and the wheel within a list's rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_button.h"
#include "engine/ui_events.h"
#include "engine/ui_focus.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_list.h"
#include "engine/ui_toggle.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class UiEventsTest : public testing_support::EngineTest {
 protected:
  GameObject& canvas(int sorting_order = 0) {
    GameObject& c = engine.create_object("Canvas");
    c.add_component<Canvas>().set_sorting_order(sorting_order);
    return c;
  }
  GameObject& box(GameObject& parent, const std::string& name, Vec2 size, Vec2 at = {}) {
    GameObject& o = parent.create_child(name);
    o.set_size(size);
    o.set_anchored_position(at);
    return o;
  }
  Button& button(GameObject& parent, const std::string& name, Vec2 size, Vec2 at,
                 std::vector<std::string>& clicks) {
    GameObject& o = box(parent, name, size, at);
    auto& b = o.add_component<Button>();
    b.on_click().connect([&clicks, name] { clicks.push_back(name); });
    return b;
  }
  void click(Vec2 at, Vec2 release_at) {
    engine.input().queue_mouse_down(at);
    run_frames(1);
    engine.input().queue_mouse_up(release_at);
    run_frames(1);
  }
  void click(Vec2 at) { click(at, at); }
};

TEST_F(UiEventsTest, RectanglesFollowAnchorsPivotsAndScalesOnTheDesignScreen) {
  GameObject& c = canvas();
  GameObject& panel = box(c, "Panel", {800, 400}, {100, -50});
  panel.set_local_scale({0.5f, 0.5f, 1});
  GameObject& child = box(panel, "Child", {200, 100}, {300, 0});
  child.set_pivot({0, 1});  // upper-left corner on its origin
  auto& label = child.add_component<Text>();
  label.set_font_size(40);

  const auto p = ui_box(panel);
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->rect.x, 960 + 100 - 200);
  EXPECT_FLOAT_EQ(p->rect.y, 540 - 50 - 100);
  EXPECT_FLOAT_EQ(p->rect.width, 400);
  const auto k = ui_box(child);
  ASSERT_TRUE(k);
  // Origin: the panel's centre plus 300 * 0.5; scales multiply down the tree.
  EXPECT_FLOAT_EQ(k->rect.x, 1060 + 150);
  EXPECT_FLOAT_EQ(k->rect.y + k->rect.height, 490);
  EXPECT_FLOAT_EQ(k->rect.width, 100);
  EXPECT_FLOAT_EQ(k->text_scale, 0.5f);
  EXPECT_FALSE(k->world_space);
}

TEST_F(UiEventsTest, AWorldCanvasFollowsItsObjectThroughTheCamera) {
  GameObject& cam = engine.create_object("Main Camera");
  cam.set_position({0, 0, -10});
  auto& camera = cam.add_component<Camera>();
  camera.set_orthographic_size(5);
  camera.set_screen_size(1920, 1080);
  GameObject& c = engine.create_object("TextOverCard");
  c.add_component<Canvas>().set_world_space(true);
  c.set_size({1, 0.3f});
  c.set_position({2, 1, 0});
  // 108 design pixels per unit: 1080 / (2 * 5).
  const auto b = ui_box(c);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->drawn_among_sprites());
  EXPECT_NEAR(b->rect.center().x, 960 + 2 * 108, 1e-3f);
  EXPECT_NEAR(b->rect.center().y, 540 + 108, 1e-3f);
  EXPECT_NEAR(b->rect.width, 108, 1e-3f);
  EXPECT_NEAR(b->rect.height, 0.3f * 108, 1e-3f);
}

TEST_F(UiEventsTest, APressAndReleaseOnTheSameWidgetClickTheTopmostOne) {
  std::vector<std::string> clicks;
  GameObject& low = canvas(0);
  GameObject& high = canvas(5);
  button(low, "Under", {400, 200}, {}, clicks);
  button(high, "Over", {100, 100}, {}, clicks);  // a later canvas over it
  box(*low.child(0), "Caption", {300, 40}, {0, -70}).add_component<Text>().set_text("Under");

  click({960, 540});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over"})) << "the higher canvas wins";
  click({960 + 120, 540});
  click({960, 540 - 70});  // its caption presses it
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Under"}));
  click({960 + 120, 540}, {960 + 500, 540});  // released off the button: no click
  click({100, 100});                          // nothing there
  EXPECT_EQ(clicks.size(), 3u);

  // A panel drawn over a button shields it; a touch clicks like the mouse.
  GameObject& shield = box(high, "Shield", {1000, 1000});
  shield.add_component<Image>();
  click({960 + 120, 540});
  engine.input().queue_touch(TouchPhase::kBegan, {960, 540});
  run_frames(1);
  engine.input().queue_touch(TouchPhase::kEnded, {960, 540});
  run_frames(1);
  EXPECT_EQ(clicks.size(), 3u);
  shield.set_active(false);
  engine.input().queue_touch(TouchPhase::kBegan, {960, 540});
  run_frames(1);
  engine.input().queue_touch(TouchPhase::kEnded, {960, 540});
  run_frames(1);
  EXPECT_EQ(clicks.back(), "Over");
}

TEST_F(UiEventsTest, TogglesFlipAndUnreachableWidgetsIgnoreClicks) {
  GameObject& c = canvas();
  auto& toggle = box(c, "Sound", {100, 100}, {-300, 0}).add_component<Toggle>();
  std::vector<std::string> clicks;
  Button& b = button(c, "Play", {100, 100}, {300, 0}, clicks);
  click({660, 540});
  EXPECT_TRUE(toggle.is_on());
  click({660, 540});
  EXPECT_FALSE(toggle.is_on());
  b.set_interactable(false);
  click({1260, 540});
  b.set_interactable(true);
  b.set_enabled(false);
  click({1260, 540});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, APressFocusesAFieldAndAPressElsewhereEndsItsEdit) {
  GameObject& c = canvas();
  auto& mobile = box(c, "Mobile", {600, 80}, {0, 100}).add_component<InputField>();
  auto& password = box(c, "Password", {600, 80}, {0, -100}).add_component<InputField>();
  std::vector<std::string> ends;
  mobile.on_end_edit().connect([&](std::string t) { ends.push_back("mobile " + t); });
  password.on_end_edit().connect([&](std::string t) { ends.push_back("password " + t); });

  click({960, 640});
  EXPECT_TRUE(mobile.is_selected());
  engine.input().queue_text("98765");
  run_frames(1);
  EXPECT_EQ(mobile.text(), "98765");
  click({960, 440});  // the other field: the first one's edit ends
  EXPECT_TRUE(password.is_selected());
  EXPECT_EQ(ends, (std::vector<std::string>{"mobile 98765"}));
  engine.input().queue_text("pw");
  run_frames(1);
  click({100, 100});  // nowhere: the edit ends and nothing is focused
  EXPECT_EQ(engine.shared<UiFocus>().selected(), nullptr);
  EXPECT_EQ(ends.back(), "password pw");
  engine.input().queue_text("lost");
  run_frames(1);
  EXPECT_EQ(password.text(), "pw");
  EXPECT_EQ(mobile.text(), "98765");
}

TEST_F(UiEventsTest, TheWheelScrollsTheListUnderThePointerWithinItsRows) {
  GameObject& c = canvas();
  GameObject& list_obj = box(c, "Statement", {600, 200});
  auto& list = list_obj.add_component<ScrollList>();
  for (int i = 0; i < 5; ++i) box(list_obj, "Row", {600, 100}).add_component<Image>();
  std::vector<std::string> clicks;
  // The rows stack from the list's top, and the wheel moves them up by whole steps.
  EXPECT_FLOAT_EQ(ui_box(*list_obj.child(1))->rect.y, 540 + 100 - 200);
  engine.input().queue_scroll({960, 540}, 1);
  run_frames(1);
  EXPECT_FLOAT_EQ(list.scroll_offset(), kWheelStepPixels);
  EXPECT_FLOAT_EQ(ui_box(*list_obj.child(1))->rect.y, 540 + 100 - 200 + kWheelStepPixels);
  // Never past the last row, never above the first.
  engine.input().queue_scroll({960, 540}, 10);
  run_frames(1);
  EXPECT_FLOAT_EQ(list.scroll_offset(), 500 - 200);
  engine.input().queue_scroll({960, 540}, -20);
  run_frames(1);
  EXPECT_FLOAT_EQ(list.scroll_offset(), 0);
  engine.input().queue_scroll({100, 100}, 1);  // not over the list
  run_frames(1);
  EXPECT_FLOAT_EQ(list.scroll_offset(), 0);
  // A row scrolled out of the list cannot be pressed where it would lie.
  Button& hidden_row = list_obj.child(4)->add_component<Button>();
  hidden_row.on_click().connect([&] { clicks.push_back("row 5"); });
  const Vec2 row5 = ui_box(*list_obj.child(4))->rect.center();
  ASSERT_FALSE(ui_box(list_obj)->rect.contains(row5));
  click(row5);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(widget_at(engine, row5), nullptr);
}

}  // namespace
}  // namespace engine
