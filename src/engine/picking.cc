/*
 * Finds the collider nearest to a world point or along a ray. Both entry points pass a test for
 * one box to a shared search, which gathers colliders from the persistent and scene roots and
 * settles ties by sorting order, then by tree order.
 */
#include "engine/picking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"

namespace engine {
namespace {

struct Candidate {
  RaycastHit hit;
  int order = 0;
};

// The best collider that `test` hits (`test` fills distance and point), by the rule above.
template <class Test>
std::optional<RaycastHit> nearest(Engine& engine, Test test) {
  std::vector<BoxCollider2D*> colliders;
  engine.persistent_root().get_components_in_children(colliders);
  // Gathered after the persistent objects, so a scene collider wins a full tie against one of
  // those.
  engine.scene_root().get_components_in_children(colliders);
  std::optional<Candidate> best;
  for (BoxCollider2D* c : colliders) {
    // The gathering already left out inactive objects; this drops disabled colliders and those
    // waiting to be destroyed.
    if (!c->is_active_and_enabled() || c->is_destroying()) continue;
    RaycastHit hit;
    if (!test(c->world_bounds(), hit)) continue;
    hit.collider = c;
    hit.object = &c->game_object();
    auto* renderer = hit.object->get_component<SpriteRenderer>();
    // Without a sprite the order is 0, which loses to 1 and beats -1 at equal distance.
    Candidate cand{hit, renderer ? renderer->sorting_order() : 0};
    // Later in tree order wins a full tie, hence >= on the order.
    if (!best || cand.hit.distance < best->hit.distance ||
        (cand.hit.distance == best->hit.distance && cand.order >= best->order)) {
      best = cand;
    }
  }
  if (!best) return std::nullopt;
  return best->hit;
}

// Slab test: the entry distance of the ray into the box, or none.
std::optional<float> ray_box(const Ray& ray, const Bounds& b) {
  // Starting at 0 rejects boxes behind the origin and gives distance 0 when the ray starts inside
  // one.
  float t_in = 0;
  float t_out = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z};
  const float hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, so it must already lie between
    // them; dividing would fail here.
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    // From 10 with direction -1, a box from 2 to 5 gives 8 and 5, swapped to enter at 5 and leave
    // at 8.
    if (t1 > t2) std::swap(t1, t2);
    t_in = std::max(t_in, t1);
    t_out = std::min(t_out, t2);
    if (t_in > t_out) return std::nullopt;
  }
  return t_in;
}

}  // namespace

std::optional<RaycastHit> raycast_2d(Engine& engine, Vec2 world_point) {
  return nearest(engine, [&](const Bounds& b, RaycastHit& hit) {
    if (!b.contains_xy(world_point)) return false;
    // The lowest z counts as nearest: a box starting at -1 wins over one at 0, whatever their
    // sorting orders.
    hit.distance = b.min.z;
    hit.point = {world_point.x, world_point.y, b.min.z};
    return true;
  });
}

std::optional<RaycastHit> raycast(Engine& engine, const Ray& ray) {
  Vec3 d = ray.direction;
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
  // With unit length the ray parameter is a world distance: direction (0, 0, 2) towards a face 10
  // away gives 10, not 5.
  Ray unit{ray.origin, d * (1 / len)};
  return nearest(engine, [&](const Bounds& b, RaycastHit& hit) {
    auto t = ray_box(unit, b);
    if (!t) return false;
    hit.distance = *t;
    hit.point = unit.origin + unit.direction * *t;
    return true;
  });
}

}  // namespace engine
