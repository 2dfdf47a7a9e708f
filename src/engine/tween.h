#pragma once
// Tweens of position, anchored position, size and scale. Each advances once per frame (the
// engine's tween step): the first step shows the start value, and the last puts the object
// exactly on its target before the completion call runs.

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

enum class Ease { kLinear, kSmoothStep, kOutQuad, kOutBack };

float apply_ease(Ease ease, float t);

class TweenRunner {
 public:
  using Id = unsigned long;
  enum class Property { kPosition, kLocalPosition, kAnchoredPosition, kSize, kScale };

  Id move(GameObject& obj, Vec3 to, double duration, Ease ease = Ease::kLinear,
          std::function<void()> done = {});
  Id move_local(GameObject& obj, Vec3 to, double duration, Ease ease = Ease::kLinear,
                std::function<void()> done = {});
  Id move_anchored(GameObject& obj, Vec2 to, double duration, Ease ease = Ease::kLinear,
                   std::function<void()> done = {});
  Id resize(GameObject& obj, Vec2 to, double duration, Ease ease = Ease::kLinear,
            std::function<void()> done = {});
  Id scale_to(GameObject& obj, Vec3 to, double duration, Ease ease = Ease::kLinear,
              std::function<void()> done = {});
  void cancel(Id id);
  // Cancels every tween of `obj` (its completion calls do not run).
  void cancel_all(const GameObject& obj);
  bool running(Id id) const;
  std::size_t count() const { return tweens_.size(); }

  void advance(double dt);

 private:
  struct Tween {
    Id id;
    Ref<GameObject> target;
    Property property;
    Vec3 from, to;
    double duration, elapsed = 0;
    Ease ease;
    std::function<void()> done;
    bool started = false;
    bool cancelled = false;
  };
  Id add(GameObject& obj, Property p, Vec3 to, double duration, Ease ease,
         std::function<void()> done);
  static Vec3 read(const GameObject& obj, Property p);
  static void write(GameObject& obj, Property p, Vec3 v);

  std::vector<Tween> tweens_;
  Id next_id_ = 1;
};

}  // namespace engine
