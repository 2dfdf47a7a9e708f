/*
 * Turns a box given in an object's own units into bounds in world space.
 */
#include "engine/collider.h"

namespace engine {

Bounds BoxCollider2D::world_bounds() const {
  Vec3 scale = game_object().lossy_scale();
  return Bounds::around(game_object().position() + engine::scale(center_, scale),
                        engine::scale(size_, scale));
}

}  // namespace engine
