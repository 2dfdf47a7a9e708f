#pragma once
// Window: the desktop front end. One SDL window that shows the scene, letterboxed at any size,
// and feeds the player's pointer and keys into the engine's input queue. It drives the engine's
// own frame (there is no second loop order): events, engine.frame(dt), draw, present.
//
//   std::string error;
//   auto win = window::Window::open("Rummy", 1280, 720, &error);
//   if (win) win->run(app.engine());     // until the player closes the window

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "window/input_feed.h"
#include "window/scene_renderer.h"

namespace window {

class Window {
 public:
  // Null (and `error` says why) when there is no display or SDL cannot make a window.
  static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                      std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs frames on the real clock, about `fps` a second, until the engine is asked to quit
  // (closing the window asks it) or, when `seconds` is positive, that much time has passed.
  void run(engine::Engine& engine, double seconds = 0, double fps = 60);
  // One frame of `dt` seconds: the window's events, the engine's frame, the drawing. False once
  // the engine has been asked to quit.
  bool step(engine::Engine& engine, double dt);

  // The letterbox of the window's own coordinates (what its mouse events use).
  Letterbox event_letterbox() const;
  SceneRenderer& scene_renderer() { return *scene_; }
  SDL_Window* sdl_window() { return window_; }
  bool closed() const { return feed_.quit_requested(); }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  InputFeed feed_;
};

}  // namespace window
