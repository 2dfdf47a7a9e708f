/*
 * Moves an object by a coroutine that sets a position, waits a frame and repeats, with the easing
 * curve turning elapsed time into distance covered.
 */
#include "rummy_hand/glide.h"

#include "engine/engine.h"

namespace rummy_hand {

float ease_value(Ease ease, float t) {
  t = engine::clamp01(t);
  // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625, a slower start than linear.
  if (ease == Ease::kSmoothstep) return t * t * (3.0f - 2.0f * t);
  return t;
}

engine::Task<> glide(engine::Ref<engine::GameObject> object, engine::Vec3 target, double seconds,
                     Ease ease) {
  if (!object) co_return;
  const engine::Vec3 start = object->position();
  double elapsed = 0;
  // The slack keeps frame times summed in floating point from costing an extra frame.
  while (seconds > 0 && elapsed + engine::StepScheduler::kTimeSlack < seconds) {
    const float t = static_cast<float>(elapsed / seconds);
    object->set_position(start + (target - start) * ease_value(ease, t));
    co_await engine::next_frame();
    // The object may have been destroyed during the wait.
    if (!object) co_return;
    elapsed += object->engine().delta_time();
  }
  object->set_position(target);
}

}  // namespace rummy_hand
