/*
 * Converts between screen pixels and world points for an orthographic view, and picks the camera
 * in use. Both conversions scale by the same view size, so with a positive screen size and a view
 * size other than zero they undo each other.
 */
#include "engine/camera.h"

#include <vector>

#include "engine/engine.h"

namespace engine {

float Camera::aspect() const {
  return pixel_height_ > 0 ? static_cast<float>(pixel_width_) / static_cast<float>(pixel_height_)
                           : 1.0f;
}

// With the defaults (1920 x 1080, half height 5) the view is 10 high and about 17.78 wide: pixel
// (960, 540) gives the camera's own x and y, pixel (1920, 1080) lies about 8.89 right and 5 up of
// it.
Vec3 Camera::screen_to_world(Vec3 screen) const {
  Vec3 cam = game_object().position();
  float w = pixel_width_ > 0 ? static_cast<float>(pixel_width_) : 1.0f;
  float h = pixel_height_ > 0 ? static_cast<float>(pixel_height_) : 1.0f;
  float view_h = 2 * orthographic_size_;
  float view_w = view_h * aspect();
  return {cam.x + (screen.x / w - 0.5f) * view_w, cam.y + (screen.y / h - 0.5f) * view_h,
          cam.z + screen.z};
}

Vec3 Camera::world_to_screen(Vec3 world) const {
  Vec3 cam = game_object().position();
  float view_h = 2 * orthographic_size_;
  float view_w = view_h * aspect();
  // A camera that sees nothing puts every point in the middle of the screen.
  float nx = view_w != 0 ? (world.x - cam.x) / view_w : 0;
  float ny = view_h != 0 ? (world.y - cam.y) / view_h : 0;
  return {(nx + 0.5f) * static_cast<float>(pixel_width_),
          (ny + 0.5f) * static_cast<float>(pixel_height_), world.z - cam.z};
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
  return {screen_to_world({screen.x, screen.y, 0}), forward()};
}

Camera* find_main_camera(Engine& engine) {
  std::vector<Camera*> cameras;
  engine.persistent_root().get_components_in_children(cameras);
  engine.scene_root().get_components_in_children(cameras);
  for (Camera* c : cameras)
    if (c->is_active_and_enabled() && !c->is_destroying()) return c;
  return nullptr;
}

}  // namespace engine
