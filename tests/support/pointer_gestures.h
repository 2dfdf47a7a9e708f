#pragma once
// Pointer gestures as the window feeds them (mouse and first touch together), at design
// pixels: a tap, a drag, and where a world point or a UI object is seen on the screen. The
// caller gives the pointer phase sink and one frame, so a recorder can see every phase and a
// driver can let its network run between frames.
//
//   auto phase = [&](const std::string& p, engine::Vec2 at) { queue_pointer(input, p, at); };
//   testing_support::tap_at(phase, [&] { engine.frame(1.0 / 60); }, *ui_point(button));
//   testing_support::drag_at(phase, frame, design_point_of(engine, card->position()), to);

#include <functional>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui_layout.h"

namespace testing_support {

using PointerPhase = std::function<void(const std::string& phase, engine::Vec2 at)>;
using OneFrame = std::function<void()>;

// A press and release on one point, a frame each, then a frame.
inline void tap_at(const PointerPhase& pointer, const OneFrame& frame, engine::Vec2 p) {
  pointer("down", p);
  frame();
  pointer("up", p);
  frame();
  frame();
}

// A press, a few moves on the way, the release at `to`; a frame each, then a frame.
inline void drag_at(const PointerPhase& pointer, const OneFrame& frame, engine::Vec2 from,
                    engine::Vec2 to) {
  pointer("down", from);
  frame();
  for (int i = 1; i <= 4; ++i) {
    const float t = static_cast<float>(i) / 4;
    pointer("move", {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    frame();
  }
  pointer("up", to);
  frame();
  frame();
}

// Where a UI object is seen: the centre of its box (inside the list that clips it); none when
// it is not on the screen.
inline std::optional<engine::Vec2> ui_point(const engine::GameObject* obj) {
  if (!obj || !obj->active_in_hierarchy()) return std::nullopt;
  const auto box = engine::ui_box(*obj);
  if (!box) return std::nullopt;
  const engine::ScreenRect r = box->clip ? box->rect.intersect(*box->clip) : box->rect;
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  return r.center();
}

// A world point as the screen shows it through the scene's main camera (none without one).
inline std::optional<engine::Vec2> design_point_of(engine::Engine& engine, engine::Vec3 world) {
  const engine::Camera* camera = engine::find_main_camera(engine);
  if (!camera) return std::nullopt;
  return engine::world_to_design(*camera, world);
}

}  // namespace testing_support
