#pragma once
// Pointer and key input as one snapshot per frame. Front ends and tests queue events; the
// engine's input step turns the queue into this frame's snapshot, so every reader in a frame
// sees the same state.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 position;
};

enum class Key { kTab, kReturn, kEscape, kBackspace };

class Input {
 public:
  // --- the queue (front end, tests) ---
  void queue_mouse_down(Vec2 position, int button = 0);
  void queue_mouse_up(Vec2 position, int button = 0);
  void queue_mouse_move(Vec2 position);
  // Touches: one finger is all the client reads; a began touch stays down until ended. A touch
  // that begins and ends within one frame's events shows as began, and as ended next frame.
  void queue_touch(TouchPhase phase, Vec2 position);
  void queue_key_down(Key key);
  void queue_key_up(Key key);
  // Text typed on a keyboard (UTF-8), as a front end's text-input event hands it over. Typing
  // (text, Backspace, Return) and a focus change (a press, Tab) queued after it are never in
  // one frame: the later one waits for the next frame, so the text goes to the field that had
  // the focus when it was typed.
  void queue_text(std::string text);
  // A wheel turn at a pointer position: positive scrolls the content up (towards later rows).
  void queue_scroll(Vec2 position, float amount);

  // --- the snapshot ---
  bool get_mouse_button_down(int button) const { return valid(button) && down_[button]; }
  bool get_mouse_button(int button) const { return valid(button) && held_[button]; }
  bool get_mouse_button_up(int button) const { return valid(button) && up_[button]; }
  Vec2 mouse_position() const { return mouse_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  Touch get_touch(int index) const {
    return index >= 0 && index < touch_count() ? touches_[static_cast<std::size_t>(index)]
                                               : Touch{};
  }
  bool get_key_down(Key key) const { return keys_down_[static_cast<int>(key)]; }
  bool get_key(Key key) const { return keys_held_[static_cast<int>(key)]; }
  // The text typed this frame, in typing order; the selected input field takes it.
  const std::string& input_string() const { return typed_; }
  // This frame's wheel turns, summed.
  float scroll_delta() const { return scroll_; }

  // Applies the queued events (the engine calls this once per frame).
  void begin_frame();

  // One queued event.
  struct Event {
    enum class Type {
      kMouseDown,
      kMouseUp,
      kMouseMove,
      kTouch,
      kKeyDown,
      kKeyUp,
      kText,
      kScroll
    } type = Type::kMouseMove;
    Vec2 position;
    int button = 0;
    TouchPhase phase = TouchPhase::kBegan;
    Key key = Key::kTab;
    std::string text;
    float amount = 0;
  };

 private:
  static bool valid(int button) { return button >= 0 && button < 3; }

  std::deque<Event> queue_;
  std::array<bool, 3> down_{}, held_{}, up_{};
  Vec2 mouse_;
  std::vector<Touch> touches_;
  std::array<bool, 4> keys_down_{}, keys_held_{};
  std::string typed_;
  float scroll_ = 0;
};

}  // namespace engine
