#pragma once
// An orthographic camera: the view is 2 * orthographic_size units high and as wide as the
// screen's aspect makes it, centred on the camera object's position, looking along +z.
// Screen points are pixels with (0, 0) at the lower-left corner and y up; front ends that get
// y down from their window flip it before they queue pointer events.
//
//   Camera* cam = find_main_camera(engine);
//   Vec3 world = cam->screen_to_world({input.mouse_position().x, input.mouse_position().y, 0});

#include "engine/geometry.h"
#include "engine/object.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
 public:
  float orthographic_size() const { return orthographic_size_; }
  void set_orthographic_size(float half_height) { orthographic_size_ = half_height; }
  int pixel_width() const { return pixel_width_; }
  int pixel_height() const { return pixel_height_; }
  void set_screen_size(int width, int height) {
    pixel_width_ = width;
    pixel_height_ = height;
  }

  static Vec3 forward() { return {0, 0, 1}; }

  // Screen x, y in pixels and z as the distance in front of the camera -> world point.
  Vec3 screen_to_world(Vec3 screen) const;
  // World point -> screen x, y in pixels and z as the distance in front of the camera.
  Vec3 world_to_screen(Vec3 world) const;
  // The ray through a screen point, from the camera's plane along forward().
  Ray screen_point_to_ray(Vec2 screen) const;

 private:
  float aspect() const;

  float orthographic_size_ = 5;
  int pixel_width_ = 1920;
  int pixel_height_ = 1080;
};

// The camera the scene views through: the first enabled camera on an active object, in tree
// order (persistent objects first). Null when there is none.
Camera* find_main_camera(Engine& engine);

}  // namespace engine
