/*
 * Moves object properties from a start value to a target over time. The public starters all go
 * through add(), which queues a Tween; advance() then reads, eases and writes each live one
 * through read() and write(). Ending, cancelling and losing the target all just set the cancelled
 * flag, and advance() erases flagged entries in one sweep before it runs the completion calls.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

float apply_ease(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::kLinear: return t;
    case Ease::kSmoothStep: return t * t * (3 - 2 * t);
    case Ease::kOutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::kOutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

TweenRunner::Id TweenRunner::add(GameObject& obj, Property p, Vec3 to, double duration, Ease ease,
                                 std::function<void()> done) {
  // The start value stays empty here, as advance() fills it in on the first run.
  Tween t{next_id_++, Ref<GameObject>(obj), p, {}, to, duration, 0, ease, std::move(done)};
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

TweenRunner::Id TweenRunner::move(GameObject& o, Vec3 to, double d, Ease e,
                                  std::function<void()> f) {
  return add(o, Property::kPosition, to, d, e, std::move(f));
}
TweenRunner::Id TweenRunner::move_local(GameObject& o, Vec3 to, double d, Ease e,
                                        std::function<void()> f) {
  return add(o, Property::kLocalPosition, to, d, e, std::move(f));
}
TweenRunner::Id TweenRunner::move_anchored(GameObject& o, Vec2 to, double d, Ease e,
                                           std::function<void()> f) {
  return add(o, Property::kAnchoredPosition, {to.x, to.y, 0}, d, e, std::move(f));
}
TweenRunner::Id TweenRunner::resize(GameObject& o, Vec2 to, double d, Ease e,
                                    std::function<void()> f) {
  return add(o, Property::kSize, {to.x, to.y, 0}, d, e, std::move(f));
}
TweenRunner::Id TweenRunner::scale_to(GameObject& o, Vec3 to, double d, Ease e,
                                      std::function<void()> f) {
  return add(o, Property::kScale, to, d, e, std::move(f));
}

// Only marks the tween, so count() still includes it until the next advance() while running() is
// false at once. An unknown or finished id does nothing.
void TweenRunner::cancel(Id id) {
  for (auto& t : tweens_)
    if (t.id == id) t.cancelled = true;
}

void TweenRunner::cancel_all(const GameObject& obj) {
  for (auto& t : tweens_)
    if (t.target.get() == &obj) t.cancelled = true;
}

bool TweenRunner::running(Id id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.id == id && !t.cancelled; });
}

// Two-dimensional properties travel as a Vec3 with z 0, so one interpolation serves them all;
// write() drops the z again.
Vec3 TweenRunner::read(const GameObject& o, Property p) {
  switch (p) {
    case Property::kPosition: return o.position();
    case Property::kLocalPosition: return o.local_position();
    case Property::kAnchoredPosition: return {o.anchored_position().x, o.anchored_position().y, 0};
    case Property::kSize: return {o.size().x, o.size().y, 0};
    case Property::kScale: return o.local_scale();
  }
  return {};
}

void TweenRunner::write(GameObject& o, Property p, Vec3 v) {
  switch (p) {
    case Property::kPosition: o.set_position(v); break;
    case Property::kLocalPosition: o.set_local_position(v); break;
    case Property::kAnchoredPosition: o.set_anchored_position({v.x, v.y}); break;
    case Property::kSize: o.set_size({v.x, v.y}); break;
    case Property::kScale: o.set_local_scale(v); break;
  }
}

// The first call's dt is not counted. With duration 0.5 and dt 0.25, the three calls see k = 0,
// 0.5 and 1. If two tweens drive the same property, the one added later is written last and wins.
void TweenRunner::advance(double dt) {
  // Tweens added by a completion call begin next frame.
  const std::size_t n = tweens_.size();
  std::vector<std::function<void()>> finished;
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.cancelled) continue;
    GameObject* obj = t.target.get();
    if (!obj) {
      t.cancelled = true;
      continue;
    }
    if (!t.started) {
      // The start value is read when the tween first runs, so a tween queued behind a move
      // starts from where the object really is.
      t.started = true;
      t.from = read(*obj, t.property);
    } else {
      t.elapsed += dt;
    }
    const float k = t.duration <= 0 ? 1.f : static_cast<float>(t.elapsed / t.duration);
    // The tolerance ends a tween whose summed frame times round to just under its duration,
    // instead of leaving it one more frame.
    if (k >= 1.f - 1e-6f) {
      write(*obj, t.property, t.to);
      t.cancelled = true;
      if (t.done) finished.push_back(std::move(t.done));
      continue;
    }
    const float e = apply_ease(t.ease, k);
    write(*obj, t.property, t.from + (t.to - t.from) * e);
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
  // The calls run after the loop and the erase because one may start new tweens, and growing
  // tweens_ would invalidate the reference t. Each is caught separately, so one that throws does
  // not hold back the others.
  for (auto& fn : finished) {
    try {
      fn();
    } catch (const std::exception& ex) {
      log::error(std::string("tween completion failed: ") + ex.what());
    } catch (...) {
      log::error("tween completion failed");
    }
  }
}

}  // namespace engine
