#pragma once
// InputFeed: window events into the engine's input queue. The left mouse button is also the
// first touch (press, drag, release), so code that reads touches and code that reads the mouse
// both see the player; positions go through the letterbox to design pixels (y up). The wheel
// scrolls, typed text (UTF-8) goes to the focused field, Tab, Return, Backspace and Escape are
// keys, and closing the window asks the app to quit.
//
//   InputFeed feed;
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) feed.handle(e, engine.input(), Letterbox::fit(w, h));
//   if (feed.quit_requested()) ...

#include <SDL.h>

#include "engine/input.h"
#include "window/letterbox.h"

namespace window {

class InputFeed {
 public:
  // `box` maps the event's window coordinates. Returns whether the event was one it used.
  bool handle(const SDL_Event& event, engine::Input& input, const Letterbox& box);

  bool quit_requested() const { return quit_; }
  bool holding() const { return held_; }

 private:
  bool held_ = false;
  bool quit_ = false;
  engine::Vec2 last_;
};

}  // namespace window
