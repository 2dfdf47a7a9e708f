#pragma once
// 2D picking: which touch area lies under a point. Only enabled BoxCollider2D components on
// active objects take part (objects queued for destruction do not).
//
//   Ray ray = find_main_camera(engine)->screen_point_to_ray(input.mouse_position());
//   if (auto hit = raycast(engine, ray)) pressed = hit->object;
//
// Among the boxes hit, the nearest to the camera wins: the smallest front z for raycast_2d,
// the shortest distance along the ray for raycast. Boxes at the same distance (cards lying in
// one plane) are told apart by the sorting order of the object's SpriteRenderer, highest first
// (an object without one counts as 0), and then by tree order, the later object winning,
// because it is the one drawn on top.

#include <optional>

#include "engine/collider.h"
#include "engine/geometry.h"

namespace engine {

class Engine;

struct RaycastHit {
  BoxCollider2D* collider = nullptr;  // valid until the end of the frame
  GameObject* object = nullptr;
  Vec3 point;  // where the ray meets the box (raycast_2d: the point on the box's front face)
  float distance = 0;
};

std::optional<RaycastHit> raycast_2d(Engine& engine, Vec2 world_point);
// A ray that starts inside a box hits it at distance 0; boxes behind the origin are missed.
std::optional<RaycastHit> raycast(Engine& engine, const Ray& ray);

}  // namespace engine
