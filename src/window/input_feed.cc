/*
 * Translates a window event into calls on the engine's input queue and reports whether it was
 * used. The left button feeds two streams, mouse and touch, and held_ keeps the touch one paired:
 * begun on press, moved while held, then ended or cancelled once. The last pointer position is
 * remembered for events handled without one of their own.
 */
#include "window/input_feed.h"

#include <optional>

namespace window {

namespace {

std::optional<engine::Key> key_of(SDL_Keycode k) {
  switch (k) {
    case SDLK_TAB:
      return engine::Key::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::kReturn;
    case SDLK_BACKSPACE:
      return engine::Key::kBackspace;
    case SDLK_ESCAPE:
      return engine::Key::kEscape;
    default:
      return std::nullopt;
  }
}

// The engine's mouse buttons: 0 left, 1 right, 2 middle.
int button_of(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // No engine button: handle() leaves such an event unused and the remembered position
      // unchanged.
      return -1;
  }
}

}  // namespace

bool InputFeed::handle(const SDL_Event& e, engine::Input& input, const Letterbox& box) {
  auto at = [&](int x, int y) {
    return box.window_to_design({static_cast<float>(x), static_cast<float>(y)});
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      const int b = button_of(e.button.button);
      if (b < 0) return false;
      last_ = at(e.button.x, e.button.y);
      input.queue_mouse_down(last_, b);
      if (b == 0) {
        held_ = true;
        input.queue_touch(engine::TouchPhase::kBegan, last_);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      last_ = at(e.motion.x, e.motion.y);
      input.queue_mouse_move(last_);
      // Without a held left button a motion is only a mouse move, as no touch has begun.
      if (held_) input.queue_touch(engine::TouchPhase::kMoved, last_);
      return true;
    case SDL_MOUSEBUTTONUP: {
      const int b = button_of(e.button.button);
      if (b < 0) return false;
      last_ = at(e.button.x, e.button.y);
      input.queue_mouse_up(last_, b);
      // After a focus loss has cancelled the touch, a late release still sends the mouse up but no
      // second touch end.
      if (b == 0 && held_) {
        held_ = false;
        input.queue_touch(engine::TouchPhase::kEnded, last_);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // Wheel up (away from the player) shows earlier rows: the content moves down.
      float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // One notch up is queued as -1. A flipped wheel reports the opposite sign, which the line
      // above undoes first.
      input.queue_scroll(last_, -notches);
      return true;
    }
    case SDL_TEXTINPUT:
      input.queue_text(e.text.text);
      return true;
    case SDL_KEYDOWN:
      if (auto k = key_of(e.key.keysym.sym)) {
        input.queue_key_down(*k);  // repeats too, so a held Backspace keeps erasing
        return true;
      }
      return false;
    case SDL_KEYUP:
      if (auto k = key_of(e.key.keysym.sym)) {
        input.queue_key_up(*k);
        return true;
      }
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        quit_ = true;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_) {
        // A press that the window will never see released ends here.
        held_ = false;
        // Focus events carry no position, so the last known one is used. The touch is cancelled
        // rather than ended.
        input.queue_mouse_up(last_, 0);
        input.queue_touch(engine::TouchPhase::kCanceled, last_);
        return true;
      }
      return false;
    case SDL_QUIT:
      quit_ = true;
      return true;
    default:
      return false;
  }
}

}  // namespace window
