// Window events into the engine's input queue: the mouse as the first touch, the wheel, typed
// text and keys, typing then moving to the next field at once, losing the focus mid-press, and
// closing the window.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_focus.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "session_lobby/tab_navigation.h"
#include "pixels.h"
#include "window/input_feed.h"
#include "window/letterbox.h"

namespace {

using namespace window_testing;

// Every case runs the same checks on the box that fit() returns, so a wrong sign or offset in
// either direction of the mapping shows up.
TEST(Letterbox, FitsTheDesignScreenAndMapsThePointerBackThroughTheSameTransform) {
  struct Case {
    int w, h;
    float scale, offset_x, offset_y;
  };
  // The smaller of w/1920 and h/1080 is the scale, and the slack on the other axis is split into
  // two equal bars. 1000 x 1000 gives a drawn height of 562.5 and an offset_y of 218.75; 2000 x
  // 900 gives a drawn width of 1600 and an offset_x of 200.
  const Case cases[] = {
      {1920, 1080, 1, 0, 0},
      {1280, 720, 2.0f / 3, 0, 0},
      {1000, 1000, 1000.0f / 1920, 0, (1000 - 1080 * 1000.0f / 1920) / 2},  // bars above, below
      {2000, 900, 900.0f / 1080, (2000 - 1920 * 900.0f / 1080) / 2, 0},     // bars at the sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const window::Letterbox box = window::Letterbox::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_NEAR(box.offset_x, c.offset_x, 1e-3f);
    EXPECT_NEAR(box.offset_y, c.offset_y, 1e-3f);
    // The design screen's corners (y up) land on the drawn area's corners (y down).
    const window::WindowRect area = box.design_area();
    const engine::Vec2 top_left = box.design_to_window({0, 1080});
    const engine::Vec2 bottom_right = box.design_to_window({1920, 0});
    EXPECT_NEAR(top_left.x, area.x, 1e-3f);
    EXPECT_NEAR(top_left.y, area.y, 1e-3f);
    EXPECT_NEAR(bottom_right.x, area.x + area.width, 1e-3f);
    EXPECT_NEAR(bottom_right.y, area.y + area.height, 1e-3f);
    for (const engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{960, 540},
                                 engine::Vec2{1900.5f, 12.25f}}) {
      // There and back must be the identity. The tolerance is wider than above because going back
      // divides by the scale, which enlarges float rounding when the window is smaller than the
      // design screen.
      const engine::Vec2 back = box.window_to_design(box.design_to_window(p));
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    // A design rectangle and its window rectangle hold the same point.
    const window::WindowRect r = box.to_window({100, 200, 300, 50});
    // One window pixel in from the corner is 1/scale design units, at most 1.92 here, so the point
    // lies well inside the 300 x 50 rectangle and the check does not hang on how contains() treats
    // an edge.
    const engine::Vec2 inside = box.window_to_design({r.x + 1, r.y + 1});
    EXPECT_TRUE((engine::ScreenRect{100, 200, 300, 50}.contains(inside)));
  }
}

// Tests send SDL events first and then run a frame, because the engine's per-frame answers (down,
// up, touch phase, scroll, typed text) are read after the frame that takes the events in.
class Feed : public ::testing::Test {
 protected:
  // The window is 1280 x 720: two thirds of the design screen, no bars.
  void send(const SDL_Event& e) { feed.handle(e, engine.input(), box); }
  void frame() { engine.frame(1.0 / 60); }
  engine::Input& input() { return engine.input(); }

  engine::Engine engine;
  window::InputFeed feed;
  window::Letterbox box = window::Letterbox::fit(1280, 720);
};

TEST_F(Feed, TheLeftButtonIsTheMouseAndTheFirstTouchThroughPressDragAndRelease) {
  // The window's middle: 640 / (2/3) = 960 across, and (720 - 360) / (2/3) = 540 up, since the
  // design screen counts y from the bottom.
  send(mouse_button(true, 640, 360));
  frame();
  EXPECT_TRUE(input().get_mouse_button_down(0));
  ASSERT_EQ(input().touch_count(), 1);
  EXPECT_EQ(input().get_touch(0).phase, engine::TouchPhase::kBegan);
  EXPECT_FLOAT_EQ(input().get_touch(0).position.x, 960);
  EXPECT_FLOAT_EQ(input().get_touch(0).position.y, 540);

  // No event is sent before this frame, so the touch has to persist by itself and turn from began
  // to stationary.
  frame();
  EXPECT_EQ(input().get_touch(0).phase, engine::TouchPhase::kStationary) << "held";
  EXPECT_TRUE(input().get_mouse_button(0));

  send(mouse_motion(0, 0));  // the window's top-left corner is the design screen's top-left
  frame();
  EXPECT_EQ(input().get_touch(0).phase, engine::TouchPhase::kMoved);
  EXPECT_FLOAT_EQ(input().mouse_position().x, 0);
  EXPECT_FLOAT_EQ(input().mouse_position().y, 1080);

  send(mouse_button(false, 0, 0));
  frame();
  EXPECT_TRUE(input().get_mouse_button_up(0));
  EXPECT_EQ(input().get_touch(0).phase, engine::TouchPhase::kEnded);
  // An ended touch stays readable for the one frame that reports its end and is gone in the next.
  frame();
  EXPECT_EQ(input().touch_count(), 0);

  // Moving without a press is no touch; the right button is the mouse's only.
  send(mouse_motion(100, 100));
  send(mouse_button(true, 100, 100, SDL_BUTTON_RIGHT));
  frame();
  EXPECT_EQ(input().touch_count(), 0);
  EXPECT_TRUE(input().get_mouse_button_down(1));
  // Only the left button makes the feed hold a press, so a right press still down leaves this
  // false.
  EXPECT_FALSE(feed.holding());
}

TEST_F(Feed, LosingTheWindowFocusMidPressCancelsTheTouch) {
  send(mouse_button(true, 10, 10));
  frame();
  send(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  frame();
  // The touch ends as cancelled, not ended, so that code waiting for a completed tap can tell them
  // apart, while the mouse button simply reads as released.
  EXPECT_EQ(input().get_touch(0).phase, engine::TouchPhase::kCanceled);
  EXPECT_TRUE(input().get_mouse_button_up(0));
  EXPECT_FALSE(feed.holding());
  // The release that arrives later makes no second end.
  send(mouse_button(false, 10, 10));
  frame();
  frame();
  EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(Feed, TheWheelScrollsAtThePointerTowardsLaterRowsWhenTurnedTowardsThePlayer) {
  send(mouse_motion(640, 360));
  send(wheel(-2));  // towards the player
  frame();
  // SDL's wheel y is negative towards the player and the engine's delta has the opposite sign: -2
  // becomes 2.
  EXPECT_FLOAT_EQ(input().scroll_delta(), 2);
  EXPECT_FLOAT_EQ(input().mouse_position().x, 960);
  send(wheel(1));
  send(wheel(-1, /*flipped=*/true));  // natural scrolling: the same turn reads the other way
  // Both turns add up within one frame: wheel(1) gives -1, and the flipped -1 is first turned into
  // 1 and so gives another -1, in total -2.
  frame();
  EXPECT_FLOAT_EQ(input().scroll_delta(), -2);
  frame();
  EXPECT_FLOAT_EQ(input().scroll_delta(), 0);
}

TEST_F(Feed, TypedTextAndTheEditingKeysReachTheInput) {
  send(text_input("R\xc3\xa4"));
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the 5
  // would become part of the last byte's escape.
  send(text_input("\xe2\x82\xb9" "5"));
  send(key(true, SDLK_BACKSPACE));
  send(key(true, SDLK_KP_ENTER));
  frame();
  // Two text events in one frame are joined in order, and their multi-byte UTF-8 characters come
  // through whole.
  EXPECT_EQ(input().input_string(), "R\xc3\xa4\xe2\x82\xb9" "5");
  EXPECT_TRUE(input().get_key_down(engine::Key::kBackspace));
  // The keypad's Enter is reported as the same key as Return.
  EXPECT_TRUE(input().get_key_down(engine::Key::kReturn));
  send(key(true, SDLK_TAB));
  frame();
  EXPECT_TRUE(input().get_key_down(engine::Key::kTab));
  send(key(false, SDLK_TAB));
  send(key(true, SDLK_a));  // letters come as text, not as keys
  frame();
  EXPECT_FALSE(input().get_key(engine::Key::kTab));
  EXPECT_TRUE(input().get_key(engine::Key::kBackspace)) << "still held";
  // Typed text lasts for one frame only, and the letter key sent without a text event adds none.
  EXPECT_EQ(input().input_string(), "");
}

// A deposit form's two fields, the UTR above the amount, with Tab walking them; the player
// types and moves on faster than a frame.
TEST(FeedTyping, TextStaysWithTheFieldThatHadTheFocusWhenItWasTyped) {
  struct Case {
    const char* what;
    // Appends the events that move the focus on; tap_amount is a left press on the amount field,
    // which the Tab case ignores.
    std::function<void(std::vector<SDL_Event>&, SDL_Event tap_amount)> move_on;
    const char* utr;
    const char* amount;
  };
  const Case cases[] = {
      {"a tap on the next field",
       [](std::vector<SDL_Event>& events, SDL_Event tap) {
         events.push_back(tap);
         tap.type = SDL_MOUSEBUTTONUP;
         tap.button.state = SDL_RELEASED;
         events.push_back(tap);
       },
       "12345678901", "2200"},
      {"a press held on the next field",
       [](std::vector<SDL_Event>& events, SDL_Event tap) { events.push_back(tap); },
       "12345678901", "2200"},
      {"Tab", [](std::vector<SDL_Event>& events,
                 SDL_Event) { events.push_back(key(true, SDLK_TAB)); },
       "12345678901", "2200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine and feed for each case, so no focus, text or held button carries over from the
    // one before.
    engine::Engine engine;
    window::InputFeed feed;
    const window::Letterbox box = window::Letterbox::fit(1280, 720);
    engine::GameObject& form = engine.create_object("Canvas");
    form.add_component<engine::Canvas>();
    auto field = [&](const char* name, float y) -> engine::InputField& {
      engine::GameObject& o = form.create_child(name);
      o.set_size({600, 80});
      o.set_anchored_position({0, y});
      return o.add_component<engine::InputField>();
    };
    engine::InputField& utr = field("UTR", 100);
    engine::InputField& amount = field("Amount", -100);
    // The order of this list is the order Tab walks: from the UTR to the amount.
    form.add_component<Quorvanta::TabNavigation>().inputFields = {utr, amount};
    engine.frame(1.0 / 60);
    utr.select();

    // The canvas middle is (960, 540) and the field sits 100 below it, so it covers y from 400 to
    // 480. The window point (640, 426.67) is rounded to 427 in the event, which maps back to
    // 439.5, still inside.
    const engine::Vec2 at = box.design_to_window({960, 440});  // the amount field's middle
    std::vector<SDL_Event> events;
    events.push_back(mouse_motion(at.x, at.y));
    events.push_back(text_input("123456789"));
    events.push_back(text_input("01"));
    c.move_on(events, mouse_button(true, at.x, at.y));
    events.push_back(text_input("2200"));
    // Every event is handed over before any frame runs. The digits typed before and after the move
    // therefore wait together, and only their order relative to the tap or Tab tells which field
    // owns them.
    for (const SDL_Event& e : events) feed.handle(e, engine.input(), box);
    // Several frames, since the test fixes only the final state and not the frame in which each
    // event takes effect.
    for (int i = 0; i < 4; ++i) engine.frame(1.0 / 60);

    EXPECT_EQ(utr.text(), c.utr);
    EXPECT_EQ(amount.text(), c.amount);
    EXPECT_TRUE(amount.is_selected());
  }
}

TEST(FeedTyping, BackspaceAndReturnAfterATapAreTheNextFieldsOwn) {
  engine::Engine engine;
  window::InputFeed feed;
  const window::Letterbox box = window::Letterbox::fit(1280, 720);
  engine::GameObject& form = engine.create_object("Canvas");
  form.add_component<engine::Canvas>();
  std::vector<std::string> ends;
  auto field = [&](const char* name, float y, const char* text) -> engine::InputField& {
    engine::GameObject& o = form.create_child(name);
    o.set_size({600, 80});
    o.set_anchored_position({0, y});
    auto& f = o.add_component<engine::InputField>();
    f.set_text(text);
    // Each end of editing is logged with its field's name, so the list checks the order and the
    // number of ends as well as the texts.
    f.on_end_edit().connect([&ends, name](const std::string& t) {
      ends.push_back(std::string(name) + " " + t);
    });
    return f;
  };
  engine::InputField& utr = field("UTR", 100, "");
  engine::InputField& amount = field("Amount", -100, "500");
  engine.frame(1.0 / 60);
  utr.select();

  const engine::Vec2 at = box.design_to_window({960, 440});
  // The Backspace must wait for the tap's change of focus: applied too early it would shorten 4321
  // to 432 and leave 500 whole.
  for (const SDL_Event& e :
       {text_input("4321"), mouse_button(true, at.x, at.y), mouse_button(false, at.x, at.y),
        key(true, SDLK_BACKSPACE), key(false, SDLK_BACKSPACE), key(true, SDLK_RETURN)})
    feed.handle(e, engine.input(), box);
  for (int i = 0; i < 4; ++i) engine.frame(1.0 / 60);

  EXPECT_EQ(utr.text(), "4321");
  EXPECT_EQ(amount.text(), "50");
  // Exactly two ends: the tap ends the UTR and Return ends the amount. A Return that also reached
  // the UTR could add a third.
  EXPECT_EQ(ends, (std::vector<std::string>{"UTR 4321", "Amount 50"}));
}

TEST_F(Feed, ClosingTheWindowAsksToQuit) {
  // The window's close event and SDL's own quit event must both count; the lambda is called on the
  // spot to build the second.
  for (const SDL_Event& e : {window_event(SDL_WINDOWEVENT_CLOSE), [] {
         SDL_Event q{};
         q.type = SDL_QUIT;
         return q;
       }()}) {
    // A feed of its own for each event, so the first request cannot answer for the second.
    window::InputFeed fresh;
    EXPECT_FALSE(fresh.quit_requested());
    EXPECT_TRUE(fresh.handle(e, engine.input(), box));
    EXPECT_TRUE(fresh.quit_requested());
  }
}

}  // namespace
