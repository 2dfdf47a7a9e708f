// The shared screen shapes: whatever a builder lays with them lies where a player looks for it.

#include "engine/ui_kit.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui_layout.h"

namespace {

using engine::GameObject;
using engine::ScreenRect;
namespace kit = engine::kit;

// Edges that touch count as inside, and the margin shrinks the outer box on all four sides: with
// an outer span of 0 to 100 and a margin of 10, the inner box must lie within 10 to 90.
bool inside(const ScreenRect& inner, const ScreenRect& outer, float margin = 0) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
         inner.x + inner.width <= outer.x + outer.width - margin &&
         inner.y + inner.height <= outer.y + outer.height - margin;
}

class UiKit : public ::testing::Test {
 protected:
  UiKit() : canvas(engine.create_object("Canvas")) { canvas.add_component<engine::Canvas>(); }
  ScreenRect box(const GameObject& o) { return engine::ui_box(o)->rect; }

  // Must stay declared before the canvas reference: members initialise in declaration order, and
  // the constructor calls the engine to create the object that the reference binds to.
  engine::Engine engine;
  GameObject& canvas;
};

TEST_F(UiKit, APanelKeepsItsTitleCloseAndBodyInsideItsPlateWithTheMargin) {
  for (const engine::Vec2 size : {engine::Vec2{1500, 900}, engine::Vec2{700, 420}}) {
    const kit::Panel p = kit::panel(canvas, "P", "Title", size);
    p.root->set_active(true);
    const ScreenRect plate = box(*p.plate);
    EXPECT_FLOAT_EQ(plate.width, size.x);
    // The margin is eased by 0.01 so that float rounding in the layout cannot fail a part that
    // sits exactly on it.
    for (const GameObject* o : {&p.title->game_object(), &p.close->game_object(), p.body})
      EXPECT_TRUE(inside(box(*o), plate, kit::look::kMargin - 0.01f)) << o->name();
    // The title row is above the body.
    EXPECT_GE(box(p.title->game_object()).y, box(*p.body).y + box(*p.body).height - 0.01f);
    // Close hides the whole modal panel, dimmer and all.
    p.close->press();
    EXPECT_FALSE(p.root->active_self());
  }
}

TEST_F(UiKit, RowsLayTheirCellsUnderTheHeaderColumns) {
  const kit::Column columns[] = {{"Date", "Date", 300}, {"Amount", "Amount", 200, kit::kRight}};
  GameObject& header = kit::header_row(canvas, columns, {0, 200});
  GameObject& row = kit::row(canvas, "Row", columns, 0, true);
  for (std::size_t i = 0; i < 2; ++i) {
    // Child i belongs to column i in both rows. Only x and width are compared, since header and
    // row lie at different heights.
    const ScreenRect h = box(*header.child(i)), r = box(*row.child(i));
    EXPECT_FLOAT_EQ(h.x, r.x);
    EXPECT_FLOAT_EQ(h.width, r.width);
  }
  EXPECT_EQ(row.child(1)->get_component<engine::Text>()->alignment(),
            engine::TextAnchor::kMiddleRight);
  EXPECT_LE(box(*header.child(0)).x + box(*header.child(0)).width, box(*header.child(1)).x);
}

TEST_F(UiKit, LaidItemsAreEquallySpacedAndDoNotOverlap) {
  GameObject* items[3] = {&kit::place(canvas, "A", {}, {}), &kit::place(canvas, "B", {}, {}),
                          &kit::place(canvas, "C", {}, {})};
  // The pitch is the 200 width plus the 20 gap, centred on the origin, so the x positions are
  // -220, 0 and 220.
  kit::lay_row(items, {0, 0}, {200, 80}, 20);
  EXPECT_FLOAT_EQ(items[1]->anchored_position().x, 0);
  EXPECT_FLOAT_EQ(items[2]->anchored_position().x - items[1]->anchored_position().x, 220);
  // Here the pitch is 80 + 20 = 100 and y grows upwards, so the first item is on top at 100 and
  // the last at -100.
  kit::lay_column(items, {0, 0}, {200, 80}, 20);
  EXPECT_FLOAT_EQ(items[0]->anchored_position().y, 100);
  EXPECT_FLOAT_EQ(items[2]->anchored_position().y, -100);
}

}  // namespace

namespace {

TEST(UiKitChosenMarks, TheChoiceThatHoldsIsMarkedEachFrameTheOthersPlain) {
  engine::Engine engine;
  GameObject& holder = engine.create_object("Choices");
  holder.add_component<engine::Canvas>();
  std::string current = "6";
  GameObject* two = &kit::button(holder, "Players2", "2 Players", {-200, 0}).game_object();
  GameObject* six = &kit::button(holder, "Players6", "6 Players", {200, 0}).game_object();
  auto& marks = holder.add_component<kit::ChosenMarks>();
  // Each condition holds a reference to the current string, so later assignments show without
  // touching the marks, but a copy of the value pointer, because the loop variable is gone after
  // its iteration.
  for (auto [button, value] : {std::pair{two, "2"}, std::pair{six, "6"}})
    marks.choices.push_back(
        {engine::Ref<GameObject>(*button), [&current, value] { return current == value; }});
  auto colour = [](GameObject* o) { return o->get_component<engine::Image>()->color(); };
  // The marks are brought up to date by the frame, so each change of the current choice needs one
  // before the colours are read.
  engine.frame(1.0 / 60);
  EXPECT_EQ(marks.chosen(), six);
  EXPECT_EQ(colour(six), kit::look::kChosen);
  EXPECT_EQ(colour(two), kit::look::kPlate);
  current = "2";  // chosen elsewhere (a reply, an earlier visit): the mark follows
  engine.frame(1.0 / 60);
  EXPECT_EQ(colour(two), kit::look::kChosen);
  EXPECT_EQ(colour(six), kit::look::kPlate);
  // With no condition true there is no chosen button, and the mark of the previous choice must be
  // taken off as well.
  current = "none";
  engine.frame(1.0 / 60);
  EXPECT_EQ(marks.chosen(), nullptr);
  EXPECT_EQ(colour(two), kit::look::kPlate);
}

}  // namespace
