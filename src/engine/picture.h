#pragma once
// Pictures as the client holds them: a Texture of RGBA8 pixels and a Sprite, a part of a
// texture placed around a pivot. Sprites may also stand without pixels (scene data in a
// headless run): then only the rect gives the size.
//
//   auto tex = std::make_shared<const Texture>(std::move(*decode_png(bytes).value));
//   image.set_sprite(Sprite::whole(tex, {0.5f, 0.5f}));
//
// Pixel rows are kept top row first, as PNG stores them; a sprite's rect is measured in pixels
// from the texture's lower-left corner.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// Pictures larger than this on a side are refused before any pixel memory is taken, so that a
// forged header cannot ask for gigabytes (no picture of the client comes near it).
inline constexpr std::uint32_t kMaxPictureSide = 8192;
inline constexpr std::uint64_t kMaxPicturePixels =
    static_cast<std::uint64_t>(kMaxPictureSide) * kMaxPictureSide;

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, R G B A

  // A texture of the given size filled with one colour (bytes).
  static Texture filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a);
  // True when the sizes are positive and the pixel buffer matches them.
  bool valid() const;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Sprite {
  static constexpr float kPixelsPerUnit = 100;

  std::string name;
  std::shared_ptr<const Texture> texture;  // may be null
  Rect rect;                               // in texture pixels
  Vec2 pivot{0.5f, 0.5f};                  // within the rect: (0, 0) lower left, (1, 1) upper right
  float pixels_per_unit = kPixelsPerUnit;

  // A sprite over the whole texture (a null texture gives an empty rect).
  static Sprite whole(std::shared_ptr<const Texture> texture, Vec2 pivot, std::string name = {});
  // A sprite with no texture that the window paints itself from its name (the logo, the
  // speaker, the seat's ring and person).
  static Sprite painted(std::string name);
  // Size in world units at scale 1.
  Vec2 world_size() const;
};

}  // namespace engine
