// Input: queued events become one snapshot per frame, read the same by everyone in that frame.

#include "engine/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// The left button and the pointer as one frame shows them: `down` and `up` mark a change in this
// frame, `held` is the state at its end.
struct MouseState {
  bool down, held, up;
  Vec2 position;
};

MouseState mouse(const Input& in) {
  return {in.get_mouse_button_down(0), in.get_mouse_button(0), in.get_mouse_button_up(0),
          in.mouse_position()};
}

// Compares field by field, so a failure names the part that differs, and `when` says which frame
// it was.
void expect_mouse(const Input& in, MouseState want, const std::string& when) {
  SCOPED_TRACE(when);
  const MouseState got = mouse(in);
  EXPECT_EQ(got.down, want.down);
  EXPECT_EQ(got.held, want.held);
  EXPECT_EQ(got.up, want.up);
  EXPECT_EQ(got.position, want.position);
}

// The events queued before begin_frame make up that frame's snapshot. A press sets down and held,
// the next frame keeps held alone, the release sets up alone, and a frame without events keeps the
// last position.
TEST(InputTest, MouseButtonIsDownHeldAndUpForOneFrameEach) {
  Input in;
  in.queue_mouse_down({10, 20});
  in.begin_frame();
  expect_mouse(in, {true, true, false, {10, 20}}, "pressed");
  EXPECT_FALSE(in.get_mouse_button_down(1));
  in.queue_mouse_move({15, 25});
  in.begin_frame();
  expect_mouse(in, {false, true, false, {15, 25}}, "held and moved");
  in.queue_mouse_up({30, 40});
  in.begin_frame();
  expect_mouse(in, {false, false, true, {30, 40}}, "released");
  in.begin_frame();
  expect_mouse(in, {false, false, false, {30, 40}}, "after");
  // A button number that was never pressed reads as not held.
  EXPECT_FALSE(in.get_mouse_button(7));
}

// Both changes show, but held is false because the button is up again at the end of the frame.
// Code that looks at held alone would miss such a click. The position is that of the last event.
TEST(InputTest, ClickWithinOneFrameShowsPressAndRelease) {
  Input in;
  in.queue_mouse_down({1, 1});
  in.queue_mouse_up({2, 2});
  in.begin_frame();
  expect_mouse(in, {true, false, true, {2, 2}}, "same frame");
}

// Events queued before one frame, and what touch 0 must show after it. With a count of 0, the
// expected phase and position are those of a default touch.
struct TouchStep {
  std::vector<std::pair<TouchPhase, Vec2>> queued;
  int count;
  TouchPhase phase;
  Vec2 position;
};

// A lifted or cancelled finger still counts as one touch in the frame that reports it and is gone
// in the next. In the one-frame tap, frame 0 shows kBegan already at the latest position (3, 5),
// kEnded waits for frame 1, and frame 2 has no touch.
TEST(InputTest, TouchPhasesFollowTheFinger) {
  const struct {
    const char* name;
    std::vector<TouchStep> frames;
  } cases[] = {
      {"press, hold, move, lift",
       {{{{TouchPhase::kBegan, {5, 5}}}, 1, TouchPhase::kBegan, {5, 5}},
        {{}, 1, TouchPhase::kStationary, {5, 5}},
        {{{TouchPhase::kMoved, {8, 9}}}, 1, TouchPhase::kMoved, {8, 9}},
        {{{TouchPhase::kEnded, {8, 9}}}, 1, TouchPhase::kEnded, {8, 9}},
        {{}, 0, TouchPhase::kBegan, {0, 0}}}},
      {"tap within one frame is not lost",
       {{{{TouchPhase::kBegan, {3, 4}}, {TouchPhase::kMoved, {3, 5}}, {TouchPhase::kEnded, {3, 5}}},
         1, TouchPhase::kBegan, {3, 5}},
        {{}, 1, TouchPhase::kEnded, {3, 5}},
        {{}, 0, TouchPhase::kBegan, {0, 0}}}},
      {"cancelled",
       {{{{TouchPhase::kBegan, {1, 1}}}, 1, TouchPhase::kBegan, {1, 1}},
        {{{TouchPhase::kCanceled, {1, 1}}}, 1, TouchPhase::kCanceled, {1, 1}},
        {{}, 0, TouchPhase::kBegan, {0, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const TouchStep& step = c.frames[f];
      for (const auto& [phase, pos] : step.queued) in.queue_touch(phase, pos);
      in.begin_frame();
      ASSERT_EQ(in.touch_count(), step.count);
      EXPECT_EQ(in.get_touch(0).phase, step.phase);
      EXPECT_EQ(in.get_touch(0).position, step.position);
    }
  }
}

// What each frame's snapshot shows when typing and focus changes (a press, Tab) are queued
// together: typing never shares a frame with a focus change on its other side, and a press
// with its release, or text with its editing keys, still do.
TEST(InputTest, TypingAndAFocusChangeQueuedTogetherShowInTheOrderTheyCame) {
  // The expected snapshot of one frame. Pressed and released refer to the left button, and the
  // flags mean "went down" or "went up" in this frame, not "is held".
  struct Frame {
    std::string typed;
    bool pressed, released, tab, backspace;
  };
  const struct {
    const char* name;
    std::function<void(Input&)> queue;
    std::vector<Frame> frames;
  } cases[] = {
      {"text, a tap, text",
       [](Input& in) {
         // Typing, then a tap, then typing needs three frames. Shown together, "1234" and "22"
         // would read as one text in whichever field had the focus.
         in.queue_text("1234");
         in.queue_mouse_down({5, 5});
         in.queue_touch(TouchPhase::kBegan, {5, 5});
         in.queue_mouse_up({5, 5});
         in.queue_touch(TouchPhase::kEnded, {5, 5});
         in.queue_text("22");
       },
       {{"1234", false, false, false, false},
        {"", true, true, false, false},
        {"22", false, false, false, false},  // with the touch's end, which shows a frame later
        {"", false, false, false, false}}},
      {"a press, then text",
       [](Input& in) {
         // The press closes its frame to typing, so "9" moves to the next one, and Backspace goes
         // along with it.
         in.queue_mouse_down({5, 5});
         in.queue_text("9");
         in.queue_key_down(Key::kBackspace);
       },
       {{"", true, false, false, false}, {"9", false, false, false, true}}},
      {"text, Tab, text",
       [](Input& in) {
         // Tab moves the focus just as a press does, so it gets a frame between the two texts.
         in.queue_text("ab");
         in.queue_key_down(Key::kTab);
         in.queue_text("cd");
       },
       {{"ab", false, false, false, false},
        {"", false, false, true, false},
        {"cd", false, false, false, false}}},
      {"text and editing keys stay together, a click too",
       [](Input& in) {
         // No focus change comes between these, so one frame takes them all. The snapshot keeps
         // text and keys apart: the string is "abc" with Backspace down, not "ac".
         in.queue_text("ab");
         in.queue_key_down(Key::kBackspace);
         in.queue_text("c");
         in.queue_mouse_down({1, 1}, 1);  // the right button moves no focus
       },
       {{"abc", false, false, false, true}, {"", false, false, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    // Everything is queued before the first frame, so spreading it over several frames is the work
    // of begin_frame alone.
    c.queue(in);
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      in.begin_frame();
      const Frame& want = c.frames[f];
      EXPECT_EQ(in.input_string(), want.typed);
      EXPECT_EQ(in.get_mouse_button_down(0), want.pressed);
      EXPECT_EQ(in.get_mouse_button_up(0), want.released);
      EXPECT_EQ(in.get_key_down(Key::kTab), want.tab);
      EXPECT_EQ(in.get_key_down(Key::kBackspace), want.backspace);
    }
  }
}

// get_key_down is true in the frame of the press alone, while get_key stays true until the release
// has been taken in by a begin_frame.
TEST(InputTest, TabKeyIsDownForOneFrame) {
  Input in;
  in.queue_key_down(Key::kTab);
  in.begin_frame();
  EXPECT_TRUE(in.get_key_down(Key::kTab));
  EXPECT_TRUE(in.get_key(Key::kTab));
  EXPECT_FALSE(in.get_key_down(Key::kReturn));
  in.begin_frame();
  EXPECT_FALSE(in.get_key_down(Key::kTab));
  EXPECT_TRUE(in.get_key(Key::kTab));
  in.queue_key_up(Key::kTab);
  in.begin_frame();
  EXPECT_FALSE(in.get_key(Key::kTab));
}

// Reads the snapshot from its update.
class Reader : public engine::ComponentOf<Reader> {
 public:
  // One entry per update, so the index is the number of the frame.
  std::vector<bool> pressed;

 protected:
  void update() override { pressed.push_back(engine().input().get_mouse_button_down(0)); }
};

class InputFrameTest : public testing_support::EngineTest {};

TEST_F(InputFrameTest, EngineTakesTheSnapshotBeforeUpdates) {
  auto& reader = engine.create_object("Reader").add_component<Reader>();
  engine.input().queue_mouse_down({0, 0});
  run_frames(2);
  // The press is seen in the first update and gone in the second. Were the snapshot taken after
  // the updates, the list would be false, true.
  EXPECT_EQ(reader.pressed, (std::vector<bool>{true, false}));
}

}  // namespace
