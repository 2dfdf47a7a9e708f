#pragma once
// Drawing without a display: SDL's software renderer on a surface of its own. Tests read the
// pixels, `rummy --screenshot` writes them to a PNG, the benchmark times the drawing.
//
//   Offscreen screen(1920, 1080);
//   engine::Texture shot = screen.draw(engine);      // RGBA, top row first
//   write_screenshot(engine, "table.png");           // the same, as a PNG file

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/picture.h"
#include "window/scene_renderer.h"
#include "window/text.h"

namespace window {

class Offscreen {
 public:
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // False when the surface or the renderer could not be made (error() says why).
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws the scene; pixels() then reads them.
  void draw_only(engine::Engine& engine);
  engine::Texture pixels() const;
  engine::Texture draw(engine::Engine& engine) {
    draw_only(engine);
    return pixels();
  }

  // Null when !ok().
  SceneRenderer* scene_renderer() { return scene_.get(); }

 private:
  int width_, height_;
  SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::string error_;
};

// Draws the scene off-screen at this size and writes it to `path` as a PNG. None on success,
// else what failed.
std::optional<std::string> write_screenshot(engine::Engine& engine, const std::string& path,
                                            int width = 1920, int height = 1080);

}  // namespace window
