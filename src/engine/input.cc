#include "engine/input.h"

namespace engine {

namespace {

Input::Event event(Input::Event::Type type, Vec2 position = {}) {
  Input::Event e;
  e.type = type;
  e.position = position;
  return e;
}

// A press (which focuses the field under it or ends the focused one's edit) or Tab (which
// forms use to walk their fields).
bool moves_focus(const Input::Event& e) {
  using Type = Input::Event::Type;
  return (e.type == Type::kMouseDown && e.button == 0) ||
         (e.type == Type::kTouch && e.phase == TouchPhase::kBegan) ||
         (e.type == Type::kKeyDown && e.key == Key::kTab);
}

// What the focused field takes: text, Backspace and Return.
bool edits(const Input::Event& e) {
  using Type = Input::Event::Type;
  return e.type == Type::kText ||
         (e.type == Type::kKeyDown && (e.key == Key::kBackspace || e.key == Key::kReturn));
}

}  // namespace

void Input::queue_mouse_down(Vec2 p, int b) {
  Event e = event(Event::Type::kMouseDown, p);
  e.button = b;
  queue_.push_back(std::move(e));
}
void Input::queue_mouse_up(Vec2 p, int b) {
  Event e = event(Event::Type::kMouseUp, p);
  e.button = b;
  queue_.push_back(std::move(e));
}
void Input::queue_mouse_move(Vec2 p) { queue_.push_back(event(Event::Type::kMouseMove, p)); }
void Input::queue_touch(TouchPhase phase, Vec2 p) {
  Event e = event(Event::Type::kTouch, p);
  e.phase = phase;
  queue_.push_back(std::move(e));
}
void Input::queue_key_down(Key k) {
  Event e = event(Event::Type::kKeyDown);
  e.key = k;
  queue_.push_back(std::move(e));
}
void Input::queue_key_up(Key k) {
  Event e = event(Event::Type::kKeyUp);
  e.key = k;
  queue_.push_back(std::move(e));
}
void Input::queue_text(std::string text) {
  Event e = event(Event::Type::kText);
  e.text = std::move(text);
  queue_.push_back(std::move(e));
}
void Input::queue_scroll(Vec2 p, float amount) {
  Event e = event(Event::Type::kScroll, p);
  e.amount = amount;
  queue_.push_back(std::move(e));
}

void Input::begin_frame() {
  typed_.clear();
  down_.fill(false);
  scroll_ = 0;
  up_.fill(false);
  keys_down_.fill(false);
  // A touch that ended last frame is gone; one still down is stationary until it moves.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled;
  });
  for (auto& t : touches_) t.phase = TouchPhase::kStationary;

  bool touch_began = false;
  // The focused field takes a frame's text after the frame's presses have moved the focus, so
  // text and a focus change that came in the other order go to separate frames: what was typed
  // stays with the field that had the focus then.
  bool edited = false, focus_moved = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.type == Event::Type::kTouch && touch_began &&
        (e.phase == TouchPhase::kEnded || e.phase == TouchPhase::kCanceled))
      break;  // a tap within one frame: show it began now and ended next frame
    if (moves_focus(e)) {
      if (edited) break;
      focus_moved = true;
    } else if (edits(e)) {
      if (focus_moved) break;
      edited = true;
    }
    queue_.pop_front();
    switch (e.type) {
      case Event::Type::kMouseDown:
        if (!valid(e.button)) break;
        mouse_ = e.position;
        down_[e.button] = held_[e.button] = true;
        break;
      case Event::Type::kMouseUp:
        if (!valid(e.button)) break;
        mouse_ = e.position;
        up_[e.button] = true;
        held_[e.button] = false;
        break;
      case Event::Type::kMouseMove:
        mouse_ = e.position;
        break;
      case Event::Type::kTouch:
        if (e.phase == TouchPhase::kBegan || touches_.empty()) {
          touches_.assign(1, Touch{e.phase, e.position});
          touch_began = e.phase == TouchPhase::kBegan;
        } else if (touch_began) {
          touches_[0].position = e.position;  // moved in the frame it began: still began
        } else {
          touches_[0] = Touch{e.phase, e.position};
        }
        break;
      case Event::Type::kKeyDown:
        keys_down_[static_cast<int>(e.key)] = keys_held_[static_cast<int>(e.key)] = true;
        break;
      case Event::Type::kKeyUp:
        keys_held_[static_cast<int>(e.key)] = false;
        break;
      case Event::Type::kText:
        typed_ += e.text;
        break;
      case Event::Type::kScroll:
        mouse_ = e.position;
        scroll_ += e.amount;
        break;
    }
  }
}

}  // namespace engine
