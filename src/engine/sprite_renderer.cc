#include "engine/sprite_renderer.h"

#include <algorithm>

namespace engine {

std::optional<Bounds> SpriteRenderer::world_bounds() const {
  if (!sprite_) return std::nullopt;
  Vec3 pos = game_object().position();
  Vec3 scale = game_object().lossy_scale();
  Vec2 size = sprite_->world_size();
  float w = size.x * scale.x;
  float h = size.y * scale.y;
  // The pivot's share of the size lies to the left of (below) the position; a negative scale
  // mirrors the picture about it.
  float x0 = pos.x - sprite_->pivot.x * w;
  float y0 = pos.y - sprite_->pivot.y * h;
  Bounds b{{std::min(x0, x0 + w), std::min(y0, y0 + h), pos.z},
           {std::max(x0, x0 + w), std::max(y0, y0 + h), pos.z}};
  return b;
}

}  // namespace engine
