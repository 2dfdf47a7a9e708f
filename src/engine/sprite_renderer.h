#pragma once
// SpriteRenderer: the picture an object shows in the 2D world (a card face, the deck, a badge),
// with its tint and its place in the drawing order. The front end draws renderers in rising
// sorting order; picking uses the order to tell overlapping objects apart.

#include <optional>

#include "engine/geometry.h"
#include "engine/object.h"
#include "engine/picture.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

  int sorting_order() const { return sorting_order_; }
  void set_sorting_order(int order) { sorting_order_ = order; }

  // The area the sprite covers: its size in units times the object's lossy scale, placed so
  // that the pivot lies on the object's position (z is the object's). None without a sprite.
  std::optional<Bounds> world_bounds() const;

 private:
  std::optional<Sprite> sprite_;
  Color color_;
  int sorting_order_ = 0;
};

}  // namespace engine
