/*
 * Draws one engine frame into a memory surface and hands the pixels back or saves them as a PNG.
 * The constructor builds surface, software renderer and scene renderer in that order, and stops at
 * the first failure with error_ set and renderer_ still null, which ok() tests. Drawing and
 * reading are separate steps that share the surface.
 */
#include "window/offscreen.h"

#include <cstring>
#include <fstream>

#include "engine/png_codec.h"

namespace window {

Offscreen::Offscreen(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error_ = "screen size out of range";
    return;
  }
  // RGBA32 is bytes in R, G, B, A order on either endianness, so pixels() can copy rows without
  // converting them.
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_);
}

Offscreen::~Offscreen() {
  // surface_ is a member, so it is freed after this body and outlives the renderer that draws into
  // it.
  scene_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void Offscreen::draw_only(engine::Engine& engine) {
  if (!ok()) return;
  scene_->draw(engine, width_, height_);
  // SDL queues render commands; without the flush, pixels() could read the surface before they
  // ran.
  SDL_RenderFlush(renderer_);
}

engine::Texture Offscreen::pixels() const {
  engine::Texture out;
  if (!surface_) return out;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
  const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
  // Row by row, since the surface's pitch may be larger than width * 4.
  for (int y = 0; y < height_; ++y)
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * width_ * 4,
                src + static_cast<std::size_t>(y) * surface_->pitch,
                static_cast<std::size_t>(width_) * 4);
  // The surface's alpha is whatever blending left; a screenshot is opaque.
  for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return out;
}

std::optional<std::string> write_screenshot(engine::Engine& engine, const std::string& path,
                                            int width, int height) {
  Offscreen screen(width, height);
  if (!screen.ok()) return "cannot draw off-screen: " + screen.error();
  const engine::Texture shot = screen.draw(engine);
  const auto png = engine::encode_png(shot);
  if (!png.value) return "cannot encode the picture";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.value->data()),
            static_cast<std::streamsize>(png.value->size()));
  // Closing flushes the buffer first, so the one test below catches a failed open, write or flush.
  out.close();
  if (!out) return "cannot write " + path;
  return std::nullopt;
}

}  // namespace window
