#pragma once
// Card glides: a timed step that moves one object to a target, one step per frame.
//
//   co_await glide(card, slot->position(), 0.1, Ease::kSmoothstep);   // deal-in
//   co_await glide(drawn, slot13->position(), 0.5, Ease::kLinear);    // a drawn card
//
// The start is where the object stands when the glide begins. Every frame the object is put at
// start + (target - start) * ease(t), t being the time since the start over the duration,
// clamped to [0, 1]; then one frame is waited and its frame time added. Once t has reached 1
// the object is put exactly on the target. The first frame shows the object at its start, so
// even a glide shorter than a frame takes one frame. A duration of zero or less puts the object
// on the target at once. The glide ends early, without moving anything further, when the object
// is destroyed.
//
// Run it awaited from a component's timed step (or started as one): it stops with that step.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"

namespace rummy_hand {

enum class Ease {
  kLinear,      // t
  kSmoothstep,  // 3t^2 - 2t^3
};

float ease_value(Ease ease, float t);

engine::Task<> glide(engine::Ref<engine::GameObject> object, engine::Vec3 target, double seconds,
                     Ease ease);

}  // namespace rummy_hand
