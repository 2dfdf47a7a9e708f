#pragma once
// BoxCollider2D: the touch area of an object for picking. Centre and size are in the object's
// own units, so they follow its position and lossy scale. The z parts give the box a depth;
// picking reads the front face (smallest z) as its distance from the camera.
//
//   card.add_component<BoxCollider2D>().set_size({0.5f, 1.41f, 0.2f});

#include "engine/geometry.h"
#include "engine/object.h"

namespace engine {

class BoxCollider2D : public ComponentOf<BoxCollider2D> {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c) { center_ = c; }
  Vec3 size() const { return size_; }
  void set_size(Vec3 s) { size_ = s; }

  Bounds world_bounds() const;

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 0};
};

}  // namespace engine
