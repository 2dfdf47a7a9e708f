/*
 * Keeps delayed calls in one list and runs the due ones. Cancelling only empties a call's
 * function; run_due erases the entry after its loop, so indexes hold while calls run.
 */
#include "engine/invoker.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/task.h"

namespace engine {

Invoker::Id Invoker::invoke(double now, double delay, std::function<void()> fn,
                            Ref<Component> owner, double interval) {
  const Id id = next_id_++;
  // Lets run_due tell a destroyed owner, which drops the call, from no owner at all.
  const bool owned = static_cast<bool>(owner);
  calls_.push_back({id, now + delay, interval, owned, owner, std::move(fn)});
  return id;
}

void Invoker::cancel(Id id) {
  for (auto& c : calls_)
    if (c.id == id) c.fn = nullptr;
}

void Invoker::cancel_all(const Component* owner) {
  for (auto& c : calls_)
    if (c.owned && c.owner.get() == owner) c.fn = nullptr;
}

bool Invoker::pending(Id id) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.id == id && c.fn; });
}

void Invoker::run_due(double now) {
  // Calls added while running wait for the next frame.
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!calls_[i].fn) continue;
    if (calls_[i].owned && !calls_[i].owner) {
      calls_[i].fn = nullptr;
      continue;
    }
    if (now + StepScheduler::kTimeSlack < calls_[i].due) continue;
    // A copy, because fn may cancel itself or add calls that reallocate the list.
    std::function<void()> fn = calls_[i].fn;
    // Counts from due, not now: due 1.0, interval 0.5, run at 2.2 gives 1.5, so missed repeats
    // catch up one per frame.
    if (calls_[i].interval > 0)
      calls_[i].due += calls_[i].interval;
    else
      calls_[i].fn = nullptr;
    try {
      fn();
    } catch (const std::exception& e) {
      log::error(std::string("delayed call failed: ") + e.what());
    } catch (...) {
      log::error("delayed call failed");
    }
  }
  std::erase_if(calls_, [](const Call& c) { return !c.fn; });
}

}  // namespace engine
