#pragma once
// Delayed and repeated calls, apart from the timed steps: deactivating an object does not stop
// them; destroying the owner component drops them, and cancel() stops one.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object.h"

namespace engine {

class Invoker {
 public:
  using Id = std::uint64_t;

  // Calls `fn` on the first frame at or past `delay` seconds from now; with `interval` > 0 it
  // repeats every `interval` seconds after that until cancelled.
  Id invoke(double now, double delay, std::function<void()> fn, Ref<Component> owner = {},
            double interval = 0);
  void cancel(Id id);
  void cancel_all(const Component* owner);
  bool pending(Id id) const;
  void run_due(double now);

 private:
  struct Call {
    Id id;
    double due;
    double interval;
    bool owned;
    Ref<Component> owner;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  Id next_id_ = 1;
};

}  // namespace engine
