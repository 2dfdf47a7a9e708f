#pragma once
// Boxes and rays in world units, for sprite bounds and picking. The camera looks along +z, so a
// smaller z is nearer the viewer.

#include <cmath>

#include "engine/math.h"

namespace engine {

// An axis-aligned box; min <= max on every axis.
struct Bounds {
  Vec3 min, max;

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  // Edges count as inside, so a point on the seam of two touching boxes hits both.
  bool contains_xy(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }

  // The box of `size` (negative parts count as positive) centred on `center`.
  static Bounds around(Vec3 center, Vec3 size) {
    Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    return {center - half, center + half};
  }
};

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

}  // namespace engine
