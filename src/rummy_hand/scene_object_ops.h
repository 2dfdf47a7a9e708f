#pragma once
// The small switches the hand code flips on its scene objects: shown or hidden, touchable or
// not, drawn above or below. Each takes an object that may be absent and then does nothing.

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite_renderer.h"

namespace rummy_hand {

inline void show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

inline void set_collider(engine::GameObject* object, bool on) {
  if (auto* collider = object ? object->get_component<engine::BoxCollider2D>() : nullptr)
    collider->set_enabled(on);
}

inline void set_sorting_order(engine::GameObject& object, int order) {
  if (auto* renderer = object.get_component<engine::SpriteRenderer>())
    renderer->set_sorting_order(order);
}

}  // namespace rummy_hand
