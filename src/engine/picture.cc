/*
 * Builds textures and sprites, checks that a pixel buffer matches its sizes and turns a sprite's
 * pixel rect into world units.
 */
#include "engine/picture.h"

namespace engine {

Texture Texture::filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a) {
  Texture t;
  if (width <= 0 || height <= 0) return t;
  t.width = width;
  t.height = height;
  // Both sides are widened before the product is taken, so it is not computed in int; 2 by 3
  // pixels give 24 bytes.
  t.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < t.pixels.size(); i += 4) {
    t.pixels[i] = r;
    t.pixels[i + 1] = g;
    t.pixels[i + 2] = b;
    t.pixels[i + 3] = a;
  }
  return t;
}

bool Texture::valid() const {
  return width > 0 && height > 0 &&
         pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

Sprite Sprite::painted(std::string name) {
  Sprite s;
  s.name = std::move(name);
  return s;
}

Sprite Sprite::whole(std::shared_ptr<const Texture> texture, Vec2 pivot, std::string name) {
  Sprite s;
  s.name = std::move(name);
  // The size must be read here, before the move below empties the pointer.
  if (texture) {
    s.rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  }
  s.texture = std::move(texture);
  s.pivot = pivot;
  return s;
}

Vec2 Sprite::world_size() const {
  // Avoids dividing by zero; otherwise a 200 by 50 rect at 100 pixels per unit measures 2 by 0.5.
  if (pixels_per_unit <= 0) return {};
  return {rect.width / pixels_per_unit, rect.height / pixels_per_unit};
}

}  // namespace engine
