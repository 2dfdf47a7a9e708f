/*
 * Opens an SDL window with a renderer and drives the engine in it. run() paces the frames, and
 * each step() feeds events to the engine, advances it, draws the scene and presents it. Either a
 * quit event or the engine's own request ends the loop.
 */
#include "window/window.h"

#include <chrono>
#include <thread>

#include "engine/log.h"

namespace window {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: ") + SDL_GetError());
  // From here on a failed return destroys `w`, whose destructor cleans up whatever was already
  // made.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
  w->scene_ = std::make_unique<SceneRenderer>(w->renderer_);
  SDL_StartTextInput();
  return w;
}

// Runs for half-opened windows too, hence the null checks. The order matters: textures, renderer,
// window, then SDL's subsystems.
Window::~Window() {
  scene_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Uses the window size, not the output size: SDL reports the mouse in window units, and on a
// high-DPI screen a 1280 x 720 window may have 2560 x 1440 output pixels.
Letterbox Window::event_letterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::fit(w, h);
}

bool Window::step(engine::Engine& engine, double dt) {
  const Letterbox box = event_letterbox();
  SDL_Event e;
  while (SDL_PollEvent(&e)) feed_.handle(e, engine.input(), box);
  if (feed_.quit_requested()) engine.request_quit();
  // A quit that came with the events skips the frame; one raised during the frame is noticed after
  // presenting.
  if (engine.quit_requested()) return false;
  engine.frame(dt);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  scene_->draw(engine, w, h);
  SDL_RenderPresent(renderer_);
  return !engine.quit_requested();
}

void Window::run(engine::Engine& engine, double seconds, double fps) {
  using Clock = std::chrono::steady_clock;
  const auto frame_time =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const auto start = Clock::now();
  auto last = start;
  // Zero or negative `seconds` means no time limit.
  while (seconds <= 0 || Clock::now() - start < std::chrono::duration<double>(seconds)) {
    // Counts from the start of the last frame, without catching up. At 60 fps (16.7 ms), a frame
    // that took 25 ms is followed at once by the next, with a `dt` of about 0.025.
    std::this_thread::sleep_until(last + frame_time);
    const auto now = Clock::now();
    if (!step(engine, std::chrono::duration<double>(now - last).count())) break;
    last = now;
  }
}

}  // namespace window
