// The UI canvas drawn off-screen: button texts inside their buttons and aligned as asked,
// password masking, the caret, scroll lists clipping their rows, pictures as they arrive and a
// placeholder while they have not, toggles and sliders showing their values.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_list.h"
#include "engine/ui_slider.h"
#include "engine/ui_toggle.h"
#include "pixels.h"
#include "support/engine_fixture.h"
#include "window/offscreen.h"

namespace {

using namespace window_testing;

// The high threshold on all three channels separates white text from coloured plates. The plate
// colour {0.1, 0.3, 0.8} used below comes out with blue near 204 but red near 26, so it does not
// count.
bool white(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

// Edges are inclusive pixel positions. The inverted start values let the first match set all four
// edges. With no match they stay inverted and n is 0, so n tells whether the edges mean anything.
struct Bounds {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN, n = 0;
};
// The edges come back in coordinates of the whole picture, not relative to r, which is why callers
// subtract r.x to get a distance inside a widget.
template <class Pred>
Bounds bounds_of(const engine::Texture& t, const window::WindowRect& r, Pred pred) {
  Bounds b;
  for_each_pixel(t, r, [&](int x, int y, Rgb p) {
    if (!pred(p)) return;
    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x),
    b.y1 = std::max(b.y1, y), ++b.n;
  });
  return b;
}

// A screen canvas with no camera in the scene: the plain backdrop, at 1920 x 1080 (one window
// pixel per design pixel).
class UiRender : public testing_support::EngineTest {
 protected:
  // At the default position a widget sits in the middle of the canvas, so a 520 wide one spans x
  // from 700 to 1220.
  engine::GameObject& widget(const std::string& name, engine::Vec2 size,
                             engine::Vec2 at = {0, 0}) {
    engine::GameObject& o = canvas.create_child(name);
    o.set_size(size);
    o.set_anchored_position(at);
    return o;
  }
  engine::Texture draw() { return screen.draw(engine); }
  // Looks the object up among the items the renderer has drawn, so draw() has to come first, and
  // again after a change of size or position.
  window::WindowRect rect_of(const engine::GameObject& o) {
    // An object that drew nothing of its own has no item. The expectation records the failure with
    // its name, and the empty rectangle lets the test go on without a null dereference.
    const window::DrawnItem* item = screen.scene_renderer()->drawn_item(o);
    EXPECT_NE(item, nullptr) << o.name();
    return item ? item->rect : window::WindowRect{};
  }

  // Built by a lambda called on the spot, so the Canvas component is in place before a test body
  // runs. Here "engine." is the fixture's member inherited from the base class, while "engine::"
  // is the namespace.
  engine::GameObject& canvas = [this]() -> engine::GameObject& {
    engine::GameObject& c = engine.create_object("Canvas");
    c.add_component<engine::Canvas>();
    return c;
  }();
  // The size keeps one window pixel per design pixel. The exact pixel counts in the tests, such as
  // 600 * 120, hold only at this scale.
  window::Offscreen screen{1920, 1080};
};

TEST_F(UiRender, AButtonsTextLiesInsideTheButtonWhereItsAlignmentPutsIt) {
  engine::GameObject& button = widget("PlayButton", {520, 140});
  button.add_component<engine::Image>().set_color({0.1f, 0.3f, 0.8f, 1});
  button.add_component<engine::Button>();
  engine::GameObject& label_object = button.create_child("Text");
  // The label is as large as the button, so its alignment works over the button's full width.
  label_object.set_size({520, 140});
  auto& label = label_object.add_component<engine::Text>();
  label.set_text("Play now");
  label.set_font_size(48);
  label.set_color({1, 1, 1, 1});

  struct Case {
    engine::TextAnchor anchor;
    // A limit of 1.0 on the left or 0.0 on the right leaves that end free. For the centred case on
    // 520 pixels, the text must start by 208 and reach at least 312.
    float left_at_most, right_at_least;  // fractions of the width the text's ends reach
  };
  const Case cases[] = {{engine::TextAnchor::kMiddleLeft, 0.02f, 0.0f},
                        {engine::TextAnchor::kMiddleCenter, 0.4f, 0.6f},
                        {engine::TextAnchor::kMiddleRight, 1.0f, 0.98f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    label.set_alignment(c.anchor);
    const engine::Texture shot = draw();
    const window::WindowRect r = rect_of(button);
    EXPECT_NEAR(r.width, 520, 0.5f);
    EXPECT_NEAR(r.x + r.width / 2, 960, 0.5f);
    // Every bright pixel of the screen is the text, and it is all inside the button.
    const Bounds text = bounds_of(shot, whole(shot), white);
    // Fatal on purpose: without any white pixel the edges below would still hold their INT_MAX and
    // INT_MIN start values.
    ASSERT_GT(text.n, 200) << "the text was drawn";
    EXPECT_GE(text.x0, r.x);
    EXPECT_LE(text.x1, r.x + r.width);
    EXPECT_GE(text.y0, r.y);
    EXPECT_LE(text.y1, r.y + r.height);
    EXPECT_LE(text.x0 - r.x, c.left_at_most * r.width);
    EXPECT_GE(text.x1 - r.x, c.right_at_least * r.width);
    // Vertically in the middle.
    EXPECT_NEAR((text.y0 + text.y1) / 2.0f, r.y + r.height / 2, 12);
  }
  // A button without an image or text of its own gets a plate and its name as caption.
  label_object.set_active(false);
  // The image is disabled, not removed, and the label object is inactive, so the button has to
  // fall back on its own plate and caption.
  button.get_component<engine::Image>()->set_enabled(false);
  const engine::Texture plain = draw();
  const Bounds caption = bounds_of(plain, whole(plain), white);
  EXPECT_GT(caption.n, 100) << "\"Play\"";
  EXPECT_GE(caption.x0, rect_of(button).x);
  EXPECT_LE(caption.x1, rect_of(button).x + rect_of(button).width);
  // A long name on a small button is made smaller to fit on one line, never wrapped.
  button.set_name("DeclareBackButton");
  button.set_size({120, 100});
  const engine::Texture small = draw();
  const window::WindowRect r = rect_of(button);
  const Bounds fitted = bounds_of(small, whole(small), white);
  EXPECT_GT(fitted.n, 50) << "\"Declare Back\"";
  EXPECT_GE(fitted.x0, r.x);
  EXPECT_LE(fitted.x1, r.x + r.width);
  // The limit is 40 pixels of ink on a button 100 high.
  EXPECT_LT(fitted.y1 - fitted.y0, 0.4f * r.height) << "one line";
}

TEST_F(UiRender, PasswordsAreDrawnMaskedAndTheFocusedFieldShowsABlinkingCaret) {
  engine::GameObject& obj = widget("Password", {600, 90});
  auto& field = obj.add_component<engine::InputField>();
  field.set_text("secret");
  field.set_content_type(engine::ContentType::kPassword);
  // Drawn before the field is focused, so no caret gets into the comparison with the stars.
  const engine::Texture masked = draw();
  const window::WindowRect r = rect_of(obj);
  // The type changes before the stars are set, so they are drawn as plain text. Six stars stand
  // for the six letters of "secret".
  field.set_content_type(engine::ContentType::kStandard);
  field.set_text("******");
  const engine::Texture stars = draw();
  field.set_text("secret");
  const engine::Texture clear = draw();
  EXPECT_EQ(differing(masked, stars, r), 0) << "the password shows as its stars";
  // Guards the check above, which two blank fields would also pass.
  EXPECT_GT(differing(masked, clear, r), 50);

  // Focused: a caret right after the text for half a second, then none for half a second.
  field.select();
  run_frames(1);
  const engine::Texture on = draw();
  // Half a second moves the blink from its visible half to its hidden half.
  run_for(0.5);
  const engine::Texture off = draw();
  // Matches the caret and the text alike, so the caret shows up as ink reaching further right than
  // the text alone.
  auto ink = [](Rgb p) { return near(p, {20, 20, 24, 255}, 12); };
  const Bounds caret = bounds_of(on, r, ink);
  const Bounds text_only = bounds_of(off, r, ink);
  EXPECT_GT(caret.x1, text_only.x1) << "the caret stands right of the text";
  EXPECT_LE(caret.x1 - text_only.x1, 8);
  int changed_columns = 0;
  // Compares the two pictures in strips one pixel wide over the field's height. Each strip that
  // differs adds one, so the sum is the width of what blinked.
  for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x)
    changed_columns += differing(on, off, {static_cast<float>(x), r.y, 1, r.height}) > 0;
  EXPECT_GT(changed_columns, 0);
  EXPECT_LE(changed_columns, 4) << "only the caret blinks";
}

TEST_F(UiRender, AScrollListShowsItsRowsOnlyInsideItselfAndScrolls) {
  engine::GameObject& list_obj = widget("Statement", {600, 200});
  auto& list = list_obj.add_component<engine::ScrollList>();
  // Four rows of 120 make 480 pixels of content in a view of 200: red from 0, green from 120, blue
  // from 240 and yellow from 360.
  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  for (const engine::Color c : colours) {
    engine::GameObject& row = list_obj.create_child("Row");
    row.set_size({600, 120});
    row.add_component<engine::Image>().set_color(c);
  }
  auto red = [](Rgb p) { return p.r > 240 && p.g < 20 && p.b < 20; };
  auto blue = [](Rgb p) { return p.b > 240 && p.r < 20 && p.g < 20; };
  // Each row colour has at least one full channel, so this finds a row pixel whichever row it
  // belongs to.
  auto any_row = [](Rgb p) { return std::max({p.r, p.g, p.b}) > 240; };

  const engine::Texture top = draw();
  // The list itself draws nothing: its rectangle is where its rows may show.
  const window::WindowRect view =
      screen.scene_renderer()->letterbox().to_window(engine::ui_box(list_obj)->rect);
  EXPECT_EQ(count(top, whole(top), any_row), count(top, view, any_row)) << "nothing outside";
  // Exact equality means the rows fill the view without gaps: 120 pixels of red, then the first 80
  // of green.
  EXPECT_EQ(count(top, view, any_row), 600 * 200);
  EXPECT_EQ(count(top, view, red), 600 * 120) << "the first row at the top";
  EXPECT_EQ(count(top, view, blue), 0);

  // An offset of 240 skips red and green. The view then covers 240 to 440 of the content, which is
  // blue in full and 80 pixels of yellow.
  list.set_scroll_offset(240);
  const engine::Texture scrolled = draw();
  EXPECT_EQ(count(scrolled, whole(scrolled), any_row), 600 * 200);
  EXPECT_EQ(count(scrolled, view, red), 0);
  EXPECT_EQ(count(scrolled, view, blue), 600 * 120);
}

TEST_F(UiRender, PicturesAreDrawnAsTheyArriveAndAMissingOneShowsAPlaceholder) {
  engine::GameObject& obj = widget("ProfilePicture", {200, 200});
  auto& raw = obj.add_component<engine::RawImage>();
  const engine::Texture waiting = draw();
  const window::WindowRect r = rect_of(obj);
  // The placeholder is made of two greys, and each has to cover more than 2000 of the 40000
  // pixels.
  EXPECT_GT(count(waiting, r, [](Rgb p) { return near(p, {96, 102, 112, 255}, 4); }), 2000);
  EXPECT_GT(count(waiting, r, [](Rgb p) { return near(p, {136, 142, 152, 255}, 4); }), 2000);

  // A single flat colour, so stretching 4 x 4 pixels to 200 x 200 blends nothing and the whole
  // rectangle can be counted exactly.
  raw.set_texture(std::make_shared<engine::Texture>(engine::Texture::filled(4, 4, 250, 0, 250, 255)));
  const engine::Texture arrived = draw();
  EXPECT_EQ(count(arrived, r, [](Rgb p) { return near(p, {250, 0, 250, 255}, 2); }), 200 * 200);
}

TEST_F(UiRender, TogglesAndSlidersShowTheirValues) {
  // The toggle spans x from 510 to 610 and the slider from 760 to 1560, so neither can disturb the
  // other's counts.
  engine::GameObject& toggle_obj = widget("SoundToggle", {100, 100}, {-400, 0});
  auto& toggle = toggle_obj.add_component<engine::Toggle>();
  engine::GameObject& slider_obj = widget("Timer", {800, 40}, {200, 0});
  auto& slider = slider_obj.add_component<engine::Slider>();
  slider.set_min_value(0);
  slider.set_max_value(1);
  slider.set_value(0.25f);
  auto green = [](Rgb p) { return near(p, {40, 160, 80, 255}, 6); };
  auto yellow = [](Rgb p) { return near(p, {240, 190, 40, 255}, 6); };

  const engine::Texture off = draw();
  const window::WindowRect t = rect_of(toggle_obj), s = rect_of(slider_obj);
  EXPECT_EQ(count(off, t, green), 0);
  const Bounds quarter = bounds_of(off, s, yellow);
  // A quarter of 800 puts the end of the fill about 200 pixels from the slider's left edge.
  EXPECT_NEAR(quarter.x1 - s.x, 0.25f * s.width, 3);

  toggle.set_is_on(true);
  slider.set_value(1);
  const engine::Texture on = draw();
  EXPECT_GT(count(on, t, green), 500);
  EXPECT_NEAR(bounds_of(on, s, yellow).x1 - s.x, s.width, 3);
}

}  // namespace

namespace {

TEST_F(UiRender, AButtonIsDrawnInItsStateHoveredPressedAndOutOfReach) {
  engine::GameObject& obj = widget("Login", {400, 120});
  obj.add_component<engine::Image>();  // white, so the pixel is the state's tint
  auto& button = obj.add_component<engine::Button>();
  // Draws afresh on each call and samples 10 pixels in from the rectangle's corner, on the bare
  // image and away from the button's middle.
  auto centre = [&] {
    const engine::Texture shot = draw();
    const window::WindowRect r = rect_of(obj);
    return pixel(shot, static_cast<int>(r.x + 10), static_cast<int>(r.y + 10));
  };
  struct Case {
    const char* state;
    std::function<void()> set;
    Rgb expected;
  };
  // The steps build on each other and must keep this order: the press needs the pointer where
  // "hovered" left it, and the release needs the press. The button covers 760 to 1160 by 480 to
  // 600, so {100, 100} is outside and {960, 540} is its middle.
  const Case cases[] = {
      {"plain", [this] {
         engine.input().queue_mouse_move({100, 100});
         run_frames(1);
       }, {255, 255, 255}},
      {"hovered", [this] {
         engine.input().queue_mouse_move({960, 540});
         run_frames(1);
       }, {230, 235, 255}},
      {"pressed", [this] {
         engine.input().queue_mouse_down({960, 540});
         run_frames(1);
       }, {189, 189, 189}},
      {"released", [this] {
         // The pointer is still over the button after the release, so the hover tint is expected
         // again, not plain white.
         engine.input().queue_mouse_up({960, 540});
         run_frames(1);
       }, {230, 235, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.set();
    const Rgb p = centre();
    EXPECT_NEAR(p.r, c.expected.r, 2);
    EXPECT_NEAR(p.g, c.expected.g, 2);
    EXPECT_NEAR(p.b, c.expected.b, 2);
  }
  // Out of reach: greyed and see-through, the same whether hovered or not.
  button.set_interactable(false);
  // The pointer still rests on the button from the last case, so this is the hovered sample. The
  // upper limit of 170 also keeps it apart from the pressed tint of 189.
  const Rgb out = centre();
  EXPECT_LT(out.r, 170);
  EXPECT_GT(out.r, 110);
  engine.input().queue_mouse_move({100, 100});
  run_frames(1);
  const Rgb away = centre();
  EXPECT_EQ(out.r, away.r);
  EXPECT_EQ(out.b, away.b);
}

}  // namespace
